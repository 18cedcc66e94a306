// The requests and register images of the analog-front-end drivers as a simulated unit
// records them: identification, the set-up before a start, stop, pause and restart, the
// synchronisation line.
#include "AfeTestBench.h"

#include "CChannelMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using wiredtest::Req;

using namespace wiredtest::afemodels;

class AfeRequests : public wiredtest::AfeTest
{
protected:
    // The image of the last block on the bulk OUT pipe.
    std::vector<uint8_t> LastImage() const
    {
        const auto images = m_sim->Images();
        return images.empty() ? std::vector<uint8_t>() : images.back();
    }

    // Prepared alone for the inputs at speed, then the converter rate set to `rate` (speed
    // `rate`, no oversampling).
    std::unique_ptr<CzvoAfeDevice> PreparedAtRate(int model, unsigned long long inputs, int rate)
    {
        auto device = Identified(model);
        EXPECT_EQ(Prepare(*device, inputs, 500), 0);
        device->m_oversampling = 1;
        device->m_speed = static_cast<float>(rate);
        return device;
    }

    // The lead-off bytes of an image: control, positive and negative inputs.
    static void ExpectLeadOff(const std::vector<uint8_t>& image, int control, int positive, int negative)
    {
        ASSERT_EQ(image.size(), 64u);
        EXPECT_EQ(image[4], control);
        EXPECT_EQ(image[15], positive);
        EXPECT_EQ(image[16], negative);
    }

    // A reply to the identification with character c + k at byte 2 + 2k.
    static std::vector<uint8_t> IdentificationReply(const char* text)
    {
        std::vector<uint8_t> reply(64, 0);
        for (size_t k = 0; text[k] != 0 && 2 + 2 * k < reply.size(); ++k)
            reply[2 + 2 * k] = static_cast<uint8_t>(text[k]);
        return reply;
    }
};

// Nesbra and Tamrel take 13 characters from byte 4 on, the EEG unit 14 from byte 2 on; the
// firmware level is the number after the last "F"; the halt, the identification and the
// request after it, then the unit is closed with all eight inputs enabled.
TEST_F(AfeRequests, IdentificationPerModel)
{
    const struct
    {
        int model;
        const char* name;
        const char* serial;
        int firmware;
    } cases[] = {
        {NESBRA, "Nesbra", "ZVA1B2N345F78", 78},
        {TAMREL, "Tamrel", "ZVA1B2N345F78", 78},
        {EEG, "ZV-EEG", "XZVA1B2N345F78", 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Plug(c.model);
        m_sim->SetReply(afe::REQ_IDENTIFY, IdentificationReply("XZVA1B2N345F78"));
        auto device = wiredtest::MakeAfeDriver(c.model, 0);
        EXPECT_EQ(device->m_model, c.model);
        EXPECT_EQ(device->GetDeviceName(), c.name);
        EXPECT_EQ(device->m_serial_number, c.serial);
        EXPECT_EQ(device->m_firmware_level, c.firmware);
        EXPECT_EQ(device->m_analog_used.to_ullong(), 0xFFu);
        EXPECT_TRUE(device->m_dac_used.none());
        EXPECT_FALSE(device->m_usb.IsDeviceOpened());
        const std::vector<Req> expected = {{3, 0, 0, 8}, {0, 0x0BF0, 0, 64}, {2, 0, 0, 64}};
        EXPECT_EQ(Requests(), expected);
    }
}

TEST_F(AfeRequests, FirmwareLevelOfTheIdentificationText)
{
    const struct
    {
        const char* text;
        int firmware;
    } cases[] = {{"SIMB50N0000F5", 5}, {"AF1F23", 23}, {"123ABC", 123}, {"ABC", 0}, {"ABCF", 0}, {"F9X", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Plug(NESBRA);
        m_sim->SetIdentification(c.text);
        auto device = wiredtest::MakeAfeDriver(NESBRA, 0);
        EXPECT_EQ(device->m_serial_number, c.text);
        EXPECT_EQ(device->m_firmware_level, c.firmware);
    }
}

// A unit of another model: 7, "None", model -1, nothing asked of it.
TEST_F(AfeRequests, AnotherModelIsNone)
{
    Plug(NESBRA);
    CzvoEEGDevice device(0);
    EXPECT_EQ(device.m_model, -1);
    EXPECT_EQ(device.GetDeviceName(), "None");
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    EXPECT_EQ(device.InitializeDevice(), 7);
}

// A refused identification: 13 after the driver's own stop (the halt), model -1, closed.
TEST_F(AfeRequests, RefusedIdentificationStopsTheUnit)
{
    Plug(TAMREL);
    m_sim->Refuse(afe::REQ_IDENTIFY);
    CzvoTamrelDevice device(0);
    EXPECT_EQ(device.m_model, -1);
    EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    const std::vector<Req> expected = {{3, 0, 0, 8}, {0, 0x0BF0, 0, 64}, {3, 0x7FFF, 0, 8}};
    EXPECT_EQ(Requests(), expected);
    device.m_model = TAMREL;
    ClearLog();
    EXPECT_EQ(device.InitializeDevice(), 13);
}

// An emulated unit never touches the bus, and has its tables and image but no
// identification.
TEST_F(AfeRequests, EmulatedUnitSendsNothing)
{
    for (int model : {NESBRA, TAMREL, EEG}) {
        SCOPED_TRACE(model);
        Plug(model);
        auto device = wiredtest::MakeAfeDriver(model, -1, model);
        EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
        EXPECT_EQ(device->m_firmware_level, 0);
        EXPECT_FALSE(device->m_analog_channels.empty());
        EXPECT_NE(device->m_register_image[1], 0);
        device->m_speed = 500;
        device->m_oversampling = 1;
        EXPECT_EQ(device->PreStartSetup(nullptr), 7);
        EXPECT_EQ(device->SetInputMode(), 9);
        EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
    }
}

// The data-rate byte is the slowest converter rate not below the rate asked for; the
// divider is 200000 / rate.
TEST_F(AfeRequests, DataRateByteAndDivider)
{
    Plug(NESBRA);
    const struct
    {
        int rate;
        uint8_t code;
    } cases[] = {{16000, 0xC1}, {8001, 0xC1}, {8000, 0xC2}, {4001, 0xC2}, {4000, 0xC3}, {2001, 0xC3},
                 {2000, 0xC4},  {1001, 0xC4}, {1000, 0xC5}, {501, 0xC5},  {500, 0xC6},  {100, 0xC6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto device = PreparedAtRate(NESBRA, 0xF, c.rate);
        ClearLog();
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(LastImage().at(1), c.code);
        EXPECT_EQ(device->m_start_value, 200000 / c.rate);
        EXPECT_EQ(device->m_bytes_per_sec, 4 * c.rate * 4);
        ASSERT_FALSE(Requests().empty());
        EXPECT_EQ(Requests().front(), (Req{1, 200000 / c.rate, 0xF, 8}));
        device->Stop();
    }
}

// A Nesbra recording at 1000 samples/s is oversampled 4 times: converter rate 4000, byte
// 0xC3, divider 50; the image goes first, then the start, the dropped block and the role.
TEST_F(AfeRequests, NesbraStartInOrder)
{
    Plug(NESBRA);
    auto device = Identified(NESBRA);
    ASSERT_EQ(Prepare(*device, 0x6, 1000), 0);
    EXPECT_EQ(device->m_oversampling, 4);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    std::vector<SimUsbUnit::Op> ops;
    for (const SimUsbUnit::Transaction& t : m_sim->GetUsbUnit()->GetLog()) {
        if (t.op == SimUsbUnit::Op::BulkOut || t.op == SimUsbUnit::Op::BulkIn || t.op == SimUsbUnit::Op::Control)
            ops.push_back(t.op);
    }
    using Op = SimUsbUnit::Op;
    const std::vector<Op> order = {Op::BulkOut, Op::Control, Op::BulkIn, Op::Control};
    EXPECT_EQ(ops, order);
    const std::vector<Req> expected = {{1, 50, 0x6, 8}, {4, 0, 0, 8}};
    EXPECT_EQ(Requests(), expected);
    ASSERT_EQ(m_sim->Images().size(), 1u);
    EXPECT_EQ(LastImage().size(), 64u);
    EXPECT_EQ(LastImage().at(1), 0xC3);
    EXPECT_EQ(device->m_bytes_per_sec, 2 * 4000 * 4);
    EXPECT_EQ(device->m_dout_value, 0);
    // In a chain the role goes with request 4.
    device->m_sync_enabled = true;
    device->m_chain_position = 2;
    ClearLog();
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Requests().back(), (Req{4, 2, 0, 8}));
}

// The code word of each input's current mode: its low byte to the input's set-up byte, its
// second byte to the unit's second byte, and a word above 0xFFFF on input 1 sets the
// extension byte.
TEST_F(AfeRequests, PerInputBytesFromTheCodeWords)
{
    Plug(NESBRA);
    auto device = Identified(NESBRA);
    device->m_analog_channels[1].SetCurrentChannelMode(2); // 400mV: 0x00
    device->m_analog_channels[2].SetCurrentChannelMode(3); // 800mV: 0x30
    device->m_analog_channels[3].SetCurrentChannelMode(5); // 2400mV: 0x10
    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    std::vector<uint8_t> image = LastImage();
    ASSERT_EQ(image.size(), 64u);
    const uint8_t setup[] = {0x10, 0x00, 0x30, 0x10, 0x60, 0x60, 0x60, 0x60};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(image[5 + k], setup[k]) << k;
        EXPECT_EQ(image[26 + k], k < 4 ? 0x00 : 0x08) << k;
    }
    EXPECT_EQ(image[34], 0);

    // A mode with a wide code word on input 1.
    CAnalogInChannel& first = device->m_analog_channels[0];
    first.SetNumChModes(1, 0);
    const Channel_Mode wide = {1, -1, 1, 1, 0, 0, 1, wxString(), wxString(), 0x12345};
    first.PushChannelModeSetting(wide, "#", "wide", 0, 0, 0, 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    image = LastImage();
    EXPECT_EQ(image[5], 0x45);
    EXPECT_EQ(image[26], 0x23);
    EXPECT_EQ(image[34], 1);
}

// The Tamrel accessory mode switches DC lead-off detection on for its input; leaving it
// switches it off again at the next start.
TEST_F(AfeRequests, TamrelLeadOffFollowsTheAccessoryMode)
{
    Plug(TAMREL);
    auto device = Identified(TAMREL);
    device->m_analog_channels[3].SetCurrentChannelMode(5); // EM-640
    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    std::vector<uint8_t> image = LastImage();
    ExpectLeadOff(image, 0x13, 0x08, 0x08);
    EXPECT_EQ(image[8], 0x10);
    EXPECT_EQ(image[29], 0x08);

    device->m_analog_channels[3].SetCurrentChannelMode(0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    image = LastImage();
    ExpectLeadOff(image, 0x03, 0x00, 0x00);
    EXPECT_EQ(image[8], 0x60);
    EXPECT_EQ(image[29], 0x00);
}

// The Nesbra unit never sets lead-off, whatever its modes.
TEST_F(AfeRequests, NesbraKeepsLeadOffOff)
{
    Plug(NESBRA);
    auto device = Identified(NESBRA);
    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    const std::vector<uint8_t> image = LastImage();
    ExpectLeadOff(image, 0x03, 0x00, 0x00);
}

// EEG: the lead-off mode on input 1 puts every EEG input into lead-off with AC detection;
// the unit's own bytes and the fixed data rate stay; back on a band mode it is all off. The
// start names the mask in two words, then the clock.
TEST_F(AfeRequests, EegLeadOffAndModePropagation)
{
    Plug(EEG);
    auto device = Identified(EEG);
    device->m_analog_channels[0].SetCurrentChannelMode(2);
    ASSERT_EQ(Prepare(*device, 0xFFFFFF, 500), 0);
    EXPECT_EQ(device->m_oversampling, 1);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    std::vector<uint8_t> image = LastImage();
    EXPECT_EQ(image[1], 0x95);
    ExpectLeadOff(image, 0x01, 0xFF, 0x00);
    for (int k = 5; k <= 12; ++k)
        EXPECT_EQ(image[k], 0x60) << k;
    for (size_t k = 0; k < 24; ++k)
        EXPECT_EQ(device->m_analog_channels[k].GetCurrentChannelMode(), k < 22 ? 2 : 0) << k;
    EXPECT_EQ(device->m_analog_channels[5].GetDefaultName(), "Lead OFF");
    const std::vector<Req> expected = {{1, 0x00FF, 0xFFFF, 8}, {7, 400, 0, 8}, {4, 0, 0, 8}};
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(device->m_bytes_per_sec, 24 * 500 * 4);

    device->m_analog_channels[0].SetCurrentChannelMode(0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    image = LastImage();
    ExpectLeadOff(image, 0x03, 0x00, 0x00);
}

// The EEG clock never goes beyond the unit's top speed.
TEST_F(AfeRequests, EegClockCappedAtItsTopSpeed)
{
    Plug(EEG);
    auto device = PreparedAtRate(EEG, 0x3, 2000);
    device->m_max_speed = 500;
    ClearLog();
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    const std::vector<Req> expected = {{1, 0, 0x3, 8}, {7, 400, 0, 8}, {4, 0, 0, 8}};
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(device->m_bytes_per_sec, 2 * 500 * 4);
}

// A refused image write: 9 and nothing started; the same for SetInputMode.
TEST_F(AfeRequests, RefusedImageWriteStartsNothing)
{
    for (int model : {NESBRA, TAMREL, EEG}) {
        SCOPED_TRACE(model);
        Plug(model);
        auto device = Identified(model);
        ASSERT_EQ(Prepare(*device, 0x3, 500), 0);
        FailBlockWrites(*m_sim->GetUsbUnit(), true);
        EXPECT_EQ(device->PreStartSetup(nullptr), 9);
        EXPECT_EQ(device->SetInputMode(), 9);
        for (const Req& r : Requests())
            EXPECT_NE(r.request, afe::REQ_START);
        EXPECT_FALSE(m_sim->GetState().sampling);
        FailBlockWrites(*m_sim->GetUsbUnit(), false);
        EXPECT_EQ(device->SetInputMode(), 0);
        device->Stop();
    }
}

// A unit unplugged after identification: 7 before anything is sent, the image unchanged.
TEST_F(AfeRequests, UnpluggedUnitGivesSevenBeforeAnything)
{
    Plug(NESBRA);
    auto device = Identified(NESBRA);
    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    device->m_register_image[1] = 0x00;
    m_bus->Unplug(0);
    EXPECT_EQ(device->PreStartSetup(nullptr), 7);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_sim->Images().empty());
    EXPECT_EQ(device->m_register_image[1], 0x00);
}

// A refused halt in Stop: 9 and the read buffer kept; taken: 0 and the buffer freed.
// StopADConly: 1 when the halt went through, 0 when refused.
TEST_F(AfeRequests, StopAndHalt)
{
    Plug(EEG);
    auto device = Identified(EEG);
    ASSERT_EQ(Prepare(*device, 0x1, 500), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_TRUE(device->m_raw_buffer);
    m_sim->Refuse(afe::REQ_HALT, 2);
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->Stop(), 9);
    EXPECT_TRUE(device->m_raw_buffer);
    EXPECT_EQ(device->StopADConly(), 1);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(device->m_raw_buffer);
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x7FFF, 0, 8}}));
}

// Pause halts the unit; Restart sends the start requests of the last set-up again.
TEST_F(AfeRequests, RestartRepeatsTheLastStart)
{
    const struct
    {
        int model;
        std::vector<Req> start;
    } cases[] = {
        {NESBRA, {{1, 50, 0x5, 8}}},
        {EEG, {{1, 0, 0x5, 8}, {7, 400, 0, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Plug(c.model);
        auto device = Identified(c.model);
        ASSERT_EQ(Prepare(*device, 0x5, c.model == EEG ? 500 : 1000), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        ClearLog();
        EXPECT_EQ(device->Pause(), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x7FFF, 0, 8}}));
        ClearLog();
        EXPECT_EQ(device->Restart(0), 0);
        EXPECT_EQ(Requests(), c.start);
        EXPECT_TRUE(m_sim->GetState().sampling);
        device->Stop();
    }
}

// Only the EEG unit has a synchronisation line: request 5 with drive in bit 0 and enable
// in bit 1 (0 asks), answered in byte 0. The others send nothing.
TEST_F(AfeRequests, SyncStatus)
{
    Plug(NESBRA);
    auto nesbra = Identified(NESBRA);
    EXPECT_FALSE(nesbra->SyncStatus(true, true, false));
    EXPECT_FALSE(nesbra->SyncStatus(false, true, true));
    EXPECT_TRUE(Requests().empty());

    Plug(EEG);
    auto eeg = Identified(EEG);
    m_sim->SetReply(afe::REQ_SYNC_LINE, {1});
    EXPECT_TRUE(eeg->SyncStatus(true, true, false));
    EXPECT_TRUE(eeg->SyncStatus(false, true, true));
    m_sim->SetReply(afe::REQ_SYNC_LINE, {0});
    EXPECT_FALSE(eeg->SyncStatus(false, true, false));
    const std::vector<Req> expected = {{5, 3, 0, 8}, {5, 0, 0, 8}, {5, 2, 0, 8}};
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(eeg->SetDOutput(0xFF), 0);
    EXPECT_EQ(Requests().size(), 3u);
}

} // namespace
