// What every wired driver takes from the wired base, run over each driver through the base:
// the emulated unit's channel table without a unit and its guard against the bus, the pauses
// through the clock seam, and identification replies that come short or not at all.
#include "WiredTestBench.h"

#include "CDeviceFactory.h"
#include "CSequenceMessage.h"
#include "CWiredDevice.h"
#include "SimDLKUnit.h"
#include "SimPO2Unit.h"
#include "SimZvo376Unit.h"
#include "SimZvo472Unit.h"
#include "SimZvo560Unit.h"
#include "SimZvo560ZUnit.h"
#include "SimZvo570ZUnit.h"
#include "SimPavonStimUnit.h"
#include "SimZvo648Unit.h"
#include "SimZvo704Unit.h"
#include "SimZvo8xxUnit.h"
#include "SimZvoKFL560Unit.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- Emulated units of every model the factory builds ------------------------------------------

struct EmulatedRow
{
    int model;
    const char* name;
    size_t inputs;
    size_t outputs;
    size_t digital_inputs;
    // The codes of the operations that differ between the command sets.
    int check;
    int start;
    int start_dacs;
    int digital_outputs;
    int restart;
    // The preparation's code; -1: the check's (a driver that prepares as CDevice does gives 0).
    int prepare = -1;
};

std::ostream& operator<<(std::ostream& out, const EmulatedRow& row)
{
    return out << "model " << row.model;
}

// The older command set checks nothing and answers its own way; the others' check finds no
// unit at a negative index (7), and a digital output needs an open unit (8).
const EmulatedRow EMULATED_ROWS[] = {
    {17, "ZVO560", 1, 1, 1, 7, 7, 0, 8, 0},         {30, "ZVO560Z", 1, 1, 1, 7, 7, 0, 8, 0},
    {31, "ZV-560F", 1, 0, 0, 7, 7, 0, 8, 0},        {23, "KF-560", 4, 1, 1, 7, 7, 0, 8, 0},
    {16, "ZVO648", 10, 2, 1, 7, 7, 0, 8, 0},        {7, "ZVO704", 4, 4, 0, 7, 7, 0, 8, 0},
    {8, "ZVO708", 8, 8, 0, 7, 7, 0, 8, 0},          {9, "ZVO716", 16, 16, 0, 7, 7, 0, 8, 0},
    {202, "Corvan4_K9", 4, 4, 0, 7, 7, 0, 8, 0},    {203, "Corvan8_K9", 8, 8, 0, 7, 7, 0, 8, 0},
    {204, "Corvan16_K9", 16, 16, 0, 7, 7, 0, 8, 0}, {206, "VORAND 6300", 4, 4, 0, 7, 7, 0, 8, 0},
    {12, "ZVO808", 8, 1, 1, 7, 7, 0, 8, 0},         {13, "ZVO816", 16, 1, 1, 7, 7, 0, 8, 0},
    {14, "ZVO832", 32, 1, 1, 7, 7, 0, 8, 0},        {15, "ZVO864", 64, 1, 1, 7, 7, 0, 8, 0},
    {48, "ZVO908", 8, 1, 1, 7, 7, 0, 8, 0},         {49, "ZVO916", 16, 1, 1, 7, 7, 0, 8, 0},
    {3, "ZVO472", 4, 1, 0, 0, 9, 0, 11, 7},         {5, "ZVO372", 4, 1, 0, 0, 9, 0, 11, 7},
    {4, "ZVO376", 8, 2, 1, 0, 9, 8, 8, 0},          {200, "ZVO376", 8, 2, 1, 0, 9, 8, 8, 0},
    {10, "DLK800", 4, 0, 1, 7, 7, 0, 8, 0, 0},      {11, "804", 4, 0, 1, 7, 7, 0, 8, 0, 0},
    {201, "DLK800", 4, 0, 1, 7, 7, 0, 8, 0, 0},     {6, "PO2-560", 2, 0, 0, 7, 7, 0, 0, 0, 0},
    {44, "Pavon-Stimulation", 6, 6, 0, 7, 7, 0, 0, 0},
};

class WiredEmulatedUnits : public wiredtest::WiredTest, public ::testing::WithParamInterface<EmulatedRow>
{
};

// Built by the factory with a negative index, a unit of each model is a wired driver with its
// model's channel table; set up and driven through every operation it never lists the bus.
TEST_P(WiredEmulatedUnits, TableWithoutAUnitAndNothingSent)
{
    const EmulatedRow& row = GetParam();
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateEmulatedDevice(row.model, -1);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<CWiredDevice*>(device.get()), nullptr);
    EXPECT_EQ(device->GetDeviceName(), row.name);
    EXPECT_EQ(device->m_analog_channels.size(), row.inputs);
    EXPECT_EQ(device->m_dac_channels.size(), row.outputs);
    EXPECT_EQ(device->m_din_channels.size(), row.digital_inputs);
    EXPECT_EQ(m_bus->GetListingCount(), 0);

    wiredtest::Channels use;
    use.analog.set(0);
    use.outputs.set(0, row.outputs > 0);
    use.digital = row.digital_inputs > 0;
    ASSERT_EQ(PrepareAlone(*device, use, 1000.0), 0);
    std::atomic<int> run{1};
    std::vector<float> values(64);
    long event_frame = -1;
    wxString event_text;
    int frames = 0;
    CSequenceMessage message;
    message.Reset();
    message.m_dac_changes[0] = 1;
    message.m_dout_on = 1;
    EXPECT_EQ(device->CheckDevice(), row.check);
    EXPECT_EQ(device->PreStartSetup(nullptr), row.prepare < 0 ? row.check : row.prepare);
    EXPECT_EQ(device->Start(1), row.start);
    EXPECT_EQ(device->ReadData(values.data(), 64, frames, event_frame, run, event_text), -3);
    EXPECT_EQ(device->StartDacs(1, true, true), row.start_dacs);
    EXPECT_EQ(device->StopDacs(1), 0);
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(device->SetDOutput(1), row.digital_outputs);
    EXPECT_FALSE(device->SyncStatus(true, true, false));
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(device->Restart(0), row.restart);
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->TestDevice(), 0);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(event_frame, -1);
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, WiredEmulatedUnits, ::testing::ValuesIn(EMULATED_ROWS));

// ---- Real units on the simulated bus ------------------------------------------------------------

using SimMaker = std::function<std::shared_ptr<SimWiredUnit>(int model)>;

template <class Unit> SimMaker Maker()
{
    return [](int model) -> std::shared_ptr<SimWiredUnit> {
        if constexpr (std::is_constructible_v<Unit, int, uint16_t, uint16_t>)
            return std::make_shared<Unit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        else
            return std::make_shared<Unit>(usbtest::VENDOR, usbtest::ProductOf(model));
    };
}

// How a unit tells who it is: a text one character in every second byte from `first` on, or
// the older units' 8-byte block of firmware and date.
enum class Identity
{
    Text,
    DateBlock,
};

struct UnitRow
{
    int model;
    SimMaker make;
    Identity identity;
    uint8_t request;
    size_t first;
    // The pauses of a stop, in milliseconds as asked.
    std::vector<int> stop_pauses;
    // A unit the older command set leaves open after the identification.
    bool open_after;
};

std::ostream& operator<<(std::ostream& out, const UnitRow& row)
{
    return out << "model " << row.model;
}

const UnitRow UNIT_ROWS[] = {
    {17, Maker<SimZvo560Unit>(), Identity::Text, 0, 4, {100}, false},
    {30, Maker<SimZvo560ZUnit>(), Identity::Text, 0, 4, {100}, false},
    {31, Maker<SimZvo570ZUnit>(), Identity::Text, 0, 2, {100}, false},
    {23, Maker<SimZvoKFL560Unit>(), Identity::Text, 0, 4, {100}, false},
    {16, Maker<SimZvo648Unit>(), Identity::Text, 0, 4, {100}, false},
    {9, Maker<SimZvo704Unit>(), Identity::Text, 0, 4, {100}, false},
    {12, Maker<SimZvo8xxUnit>(), Identity::Text, 0, 4, {100}, false},
    {3, Maker<SimZvo472Unit>(), Identity::DateBlock, 0x48, 0, {100, 5}, true},
    {4, Maker<SimZvo376Unit>(), Identity::DateBlock, 0x48, 0, {100}, false},
    // The 800-family recorder switches its outputs off and waits again before its stop.
    {10, Maker<SimDLKUnit>(), Identity::Text, 0x54, 4, {100, 100}, true},
    {6, Maker<SimPO2Unit>(), Identity::Text, 0x54, 4, {100}, false},
    {44, Maker<SimPavonStimUnit>(), Identity::Text, 0, 2, {10}, false},
};

class WiredUnits : public wiredtest::WiredTest, public ::testing::WithParamInterface<UnitRow>
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        m_sim = GetParam().make(GetParam().model);
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }
    void TearDown() override
    {
        CDeviceSleep::SetObserver(nullptr);
        wiredtest::WiredTest::TearDown();
    }

    // The unit's identification reply with only its first `kept` bytes sent: the text
    // "SIMB50N0000F5", or firmware 5 of 2008-3-21.
    void AnswerShort(size_t kept)
    {
        const UnitRow& row = GetParam();
        uint8_t full[64] = {};
        if (row.identity == Identity::Text) {
            const char* text = "SIMB50N0000F5";
            for (size_t k = 0; text[k] != 0; ++k)
                full[row.first + 2 * k] = static_cast<uint8_t>(text[k]);
        } else {
            full[4] = 5;
            full[5] = 8;
            full[6] = 3;
            full[7] = 21;
        }
        std::vector<uint8_t> reply(full, full + sizeof(full));
        m_sim->SetHandler(0xC0, row.request,
                          [reply, kept](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
                              const size_t sent = std::min<size_t>(kept, setup.length);
                              std::copy_n(reply.begin(), sent, data);
                              transferred = static_cast<uint32_t>(sent);
                              return true;
                          });
    }

    std::shared_ptr<SimWiredUnit> m_sim;
};

// Every pause of a driver goes through the clock seam: an observer set there sees the pauses of
// the identification and of a stop, with the milliseconds the driver asked for, and none is
// made.
TEST_P(WiredUnits, PausesGoThroughTheClockSeam)
{
    std::mutex lock;
    std::vector<int> pauses;
    CDeviceSleep::SetScale(0);
    CDeviceSleep::SetObserver([&](int ms) {
        std::lock_guard<std::mutex> guard(lock);
        pauses.push_back(ms);
    });
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(GetParam().model, 0);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->m_model, GetParam().model);
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_FALSE(pauses.empty());
        pauses.clear();
    }
    EXPECT_EQ(device->Stop(), 0);
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(pauses, GetParam().stop_pauses);
}

// A reply shorter than asked is taken as far as it goes: the text up to its end, or the
// firmware and a date without month and day; nothing is read beyond it.
TEST_P(WiredUnits, ShortIdentificationReply)
{
    const UnitRow& row = GetParam();
    const bool text = row.identity == Identity::Text;
    // Five characters of the text, or the firmware byte and the year.
    AnswerShort(text ? row.first + 2 * 5 : 6);
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(row.model, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_model, row.model);
    EXPECT_EQ(device->m_serial_number, text ? "SIMB5" : "2008-0-0");
    EXPECT_EQ(device->m_firmware_level, text ? 0 : 5);
    EXPECT_EQ(device->m_usb.IsDeviceOpened(), row.open_after);
}

// A unit that answers its identification the whole way is identified the same way through
// the base: the text (firmware 5 at its end) or the firmware block.
TEST_P(WiredUnits, WholeIdentificationReply)
{
    const UnitRow& row = GetParam();
    AnswerShort(64);
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(row.model, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_model, row.model);
    EXPECT_EQ(device->m_serial_number, row.identity == Identity::Text ? "SIMB50N0000F5" : "2008-3-21");
    EXPECT_EQ(device->m_firmware_level, 5);
}

// A unit that never answers its identification is given up: no model, closed, the serial
// text left as it was.
TEST_P(WiredUnits, UnansweredIdentification)
{
    const UnitRow& row = GetParam();
    m_sim->Refuse(row.request);
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(row.model, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_model, -1);
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    EXPECT_EQ(device->m_serial_number, "None");
}

INSTANTIATE_TEST_SUITE_P(EveryDriver, WiredUnits, ::testing::ValuesIn(UNIT_ROWS));

} // namespace
