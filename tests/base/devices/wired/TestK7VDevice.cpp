// The K7V line: its tables for every model, identification, the image of a start as the
// simulated unit received it, and a recording of every frame.
#include "AfeTableCheck.h"
#include "AfeTestBench.h"
#include "CzvoK7VDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace k7v_device_test {

using wiredtest::Joined;
using wiredtest::Req;
using wiredtest::Row;

constexpr float F16 = 65535.0f;
constexpr unsigned GSR_CODE = (1u << 20) + 0x0B10;

Row Dc(const char* title, float range, int gain, unsigned code)
{
    return {title, "mV", range, -range, range, F16, -range, 0, gain, code, 0, 10000, 0, 4};
}
Row Band(const char* title, int high_pass, int low_pass, unsigned options = 0)
{
    return {title, "mV", 25, -25, 25, F16, -25, 0, 1, 0x560, high_pass, low_pass, options, 4};
}
Row Resp(const char* title, int high_pass)
{
    return {title, "mV", 1200, -1200, 1200, F16, -1200, 0, 1, 0x810, high_pass, 10, 1, 102};
}

const std::vector<Row> DC = {
    Dc("DC-10kHz 12mV", 12.5f, 0, 0x460), Dc("DC-10kHz 25mV", 25, 1, 0x560),     Dc("DC-10kHz 50mV", 50, 2, 0x660),
    Dc("DC-10kHz 100mV", 100, 3, 0x760),  Dc("DC-10kHz 200mV", 200, 4, 0x860),   Dc("DC-10kHz 400mV", 400, 5, 0x800),
    Dc("DC-10kHz 800mV", 800, 6, 0x830),  Dc("DC-10kHz 1200mV", 1200, 7, 0x820), Dc("DC-10kHz 2400mV", 2400, 8, 0x810),
};
const Row GSR = {"GSR", "uS", 50, 0, 1, 1, 0, 0, 1, GSR_CODE, -1, 8, 0, 102};
const Row TM_VYR = {"TM-VYR", "deg C", 1200, -1200, -642.4154052734375f, 1, -644, 0, 1, GSR_CODE, -1, 8, 2, 104};
const Row GN_VYR = {"GN-VYR", "ohm", 25, -25, 10000, 48900, 0, 47000, 1, 0x560, 0, 1000, 2, 105};

const std::vector<Row> K7V_FIRST = {GSR,
                                    Resp("Resp 0.01-10", 10),
                                    Resp("Resp 0.02-10", 20),
                                    Resp("Resp 0.05-10", 50),
                                    Resp("Resp 0.1-10", 100),
                                    TM_VYR,
                                    GN_VYR};
const std::vector<Row> GSR_ONLY = {
    GSR, Resp("Resp1 ", 10), Resp("Resp2", 20), Resp("Resp3", 50), Resp("Resp4", 100), TM_VYR, GN_VYR};
const std::vector<Row> AMPLIFIER =
    Joined(Joined({Band("0.5-30Hz 25mV", 500, 30), Band("0.1-150Hz 25mV", 100, 150), Band("5-10kHz 25mV", 5000, 10000),
                   Band("100-10kHz 25mV", 100000, 10000)},
                  DC),
           {Band("ECG", 500, 30, 1),
            {"TM-VYR ohm", "ohm", 25, -25, 10000, 48900, 0, 47000, 1, 0x560, 0, 10, 2, 105},
            {"EM-VYR", "#", 25, -25, 1, 32917, 0, F16, 1, 0x810, 0, 10000, 2, 105},
            GN_VYR,
            {"RM-VYR", "#", 25, -25, 25, F16, -25, 0, 1, 0x560, 0, 3, 0, 107}});
const std::vector<Row> VYR = Joined(AMPLIFIER, {Band("EMG 25mV", 100000, 10000, 2)});
const std::vector<Row> ECG12 =
    Joined(Joined({Band("0.5-30Hz 25mV", 500, 30), Band("0.1-150Hz 25mV", 100, 150)}, DC),
           {Band("Human ECG", 500, 30, 1), Band("0.5-150Hz 25mV", 500, 150), Band("1-150Hz 25mV", 1000, 150),
            Band("0.5-300Hz 25mV", 500, 300), Band("1-300Hz 25mV", 1000, 300)});
const std::vector<Row> ECG6 = {Band("Human ECG", 500, 30, 1), Band("Rodent ECG", 1000, 150), DC[1], DC[2], DC[3]};

// The default image of a model: the line's bytes, then the model's changes.
std::array<uint8_t, 65> DefaultImage(uint8_t lead_off, uint8_t bias, uint8_t respiration, uint8_t config_more)
{
    std::array<uint8_t, 65> image{};
    const uint8_t head[] = {0x00, 0xC3, 0x22, 0xCE, lead_off};
    std::copy(std::begin(head), std::end(head), image.begin());
    for (int k = 5; k <= 12; ++k)
        image[k] = 0x60;
    image[13] = image[14] = bias;
    image[20] = 0x0F;
    image[22] = respiration;
    image[23] = config_more;
    image[24] = 0x08;
    image[25] = 0xD1;
    for (int k = 26; k <= 33; ++k)
        image[k] = 0x08;
    return image;
}

struct ModelCase
{
    int model;
    const char* name;
    std::vector<const std::vector<Row>*> inputs;
    std::array<uint8_t, 65> image;
};

std::vector<ModelCase> Models()
{
    const auto k7v = DefaultImage(0x03, 0x00, 0xF2, 0x20);
    const auto ecg = DefaultImage(0x03, 0x03, 0x00, 0x00);
    const auto vyr = DefaultImage(0x02, 0x00, 0x00, 0x00);
    const std::vector<const std::vector<Row>*> k7v_inputs = {&K7V_FIRST, &AMPLIFIER, &AMPLIFIER, &AMPLIFIER};
    return {
        {24, "ZV-K7V", k7v_inputs, k7v},
        {25, "ZV-ECG12v2", std::vector<const std::vector<Row>*>(8, &ECG12), ecg},
        {26, "ZV-VYR8v2", std::vector<const std::vector<Row>*>(8, &VYR), vyr},
        {27, "ZV-VYR4v2", std::vector<const std::vector<Row>*>(4, &VYR), vyr},
        {34, "ZV-GSR", {&GSR_ONLY}, k7v},
        {36, "ZV-ECG6", {&ECG6, &ECG6}, ecg},
        // Any other number builds model 24.
        {0, "ZV-K7V", k7v_inputs, k7v},
        {35, "ZV-K7V", k7v_inputs, k7v},
        {100, "ZV-K7V", k7v_inputs, k7v},
        {-1, "ZV-K7V", k7v_inputs, k7v},
    };
}

// Name, settings, image defaults and every row of every input, per model; an emulated unit.
TEST(K7VTables, EveryModel)
{
    for (const ModelCase& expected : Models()) {
        SCOPED_TRACE(expected.model);
        CzvoK7VDevice device(-1, expected.model);
        EXPECT_EQ(device.GetDeviceName(), expected.name);
        wiredtest::ExpectSamplingTable(device, {2, 2, 0, 0, 10000.0f, 1000.0f, 1000.0f, false});
        EXPECT_TRUE(device.m_din_channels.empty());
        EXPECT_TRUE(device.m_dac_channels.empty());
        EXPECT_EQ(device.m_start_value, 1);
        EXPECT_EQ(device.m_bytes_per_sec, 100);
        EXPECT_EQ(device.m_start_mask_word, 10);
        std::array<uint8_t, 65> image{};
        std::copy(std::begin(device.m_register_image), std::end(device.m_register_image), image.begin());
        EXPECT_EQ(image, expected.image);
        ASSERT_EQ(device.m_analog_channels.size(), expected.inputs.size());
        for (size_t input = 0; input < expected.inputs.size(); ++input) {
            SCOPED_TRACE(input);
            wiredtest::ExpectRows(device.m_analog_channels[input], *expected.inputs[input]);
        }
    }
}

// A second build for another model resizes the inputs and rebuilds every table.
TEST(K7VTables, RebuildForAnotherModel)
{
    CzvoK7VDevice device(-1, 25);
    device.m_analog_channels[0].SetCurrentChannelMode(3);
    EXPECT_EQ(device.CommonInitialization(36), 0);
    EXPECT_EQ(device.GetDeviceName(), "ZV-ECG6");
    ASSERT_EQ(device.m_analog_channels.size(), 2u);
    wiredtest::ExpectRows(device.m_analog_channels[0], ECG6);
    EXPECT_EQ(device.m_register_image[13], 0x03);
}

// ---- Against the simulated unit ---------------------------------------------------------

class K7VRequests : public wiredtest::AfeTest
{
protected:
    void PlugK7V(int model)
    {
        m_sim = std::make_shared<SimAfeUnit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }
    std::unique_ptr<CzvoK7VDevice> IdentifiedK7V()
    {
        auto device = std::make_unique<CzvoK7VDevice>(0);
        ClearLog();
        return device;
    }
    std::vector<uint8_t> LastImage() const
    {
        const auto images = m_sim->Images();
        return images.empty() ? std::vector<uint8_t>() : images.back();
    }
};

// Every model of the line is identified with the tables of the model it reports.
TEST_F(K7VRequests, IdentificationPerModel)
{
    for (int model : {24, 25, 26, 27, 34, 36}) {
        SCOPED_TRACE(model);
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        PlugK7V(model);
        m_sim->SetIdentification("ZVA1B2N345F78");
        CzvoK7VDevice device(0);
        EXPECT_EQ(device.m_model, model);
        EXPECT_EQ(device.GetDeviceName(), CzvoK7VDevice::ModelProfile(model).display_name);
        EXPECT_EQ(device.m_analog_channels.size(),
                  static_cast<size_t>(CzvoK7VDevice::ModelProfile(model).channels.num_inputs));
        EXPECT_EQ(device.m_serial_number, "ZVA1B2N345F78");
        EXPECT_EQ(device.m_firmware_level, 78);
        EXPECT_EQ(device.m_analog_used.to_ullong(), 0xFFu);
        EXPECT_TRUE(device.m_dac_used.none());
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
        const std::vector<Req> expected = {{3, 0, 0, 8}, {0, 0x0BF0, 0, 64}, {2, 0, 0, 64}};
        EXPECT_EQ(Requests(), expected);
        EXPECT_EQ(device.TestDevice(), CDevice(-1).TestDevice());
    }
}

// Another model: 7, "None", model -1; a refused identification: 13, model -1, closed.
TEST_F(K7VRequests, WrongModelAndRefusedIdentification)
{
    Plug(wiredtest::afemodels::NESBRA);
    CzvoK7VDevice other(0);
    EXPECT_EQ(other.m_model, -1);
    EXPECT_EQ(other.GetDeviceName(), "None");
    EXPECT_EQ(other.InitializeDevice(), 7);

    m_bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(m_bus);
    PlugK7V(25);
    m_sim->Refuse(afe::REQ_IDENTIFY);
    CzvoK7VDevice refused(0);
    EXPECT_EQ(refused.m_model, -1);
    EXPECT_FALSE(refused.m_usb.IsDeviceOpened());
    EXPECT_EQ(refused.InitializeDevice(), 13);
}

// An emulated unit never touches the bus, whatever it is asked.
TEST_F(K7VRequests, EmulatedUnitSendsNothing)
{
    PlugK7V(25);
    CzvoK7VDevice device(-1, 25);
    device.m_speed = 1000;
    device.m_oversampling = 1;
    EXPECT_EQ(device.PreStartSetup(nullptr), 7);
    EXPECT_EQ(device.Stop(), 0);
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
}

// The image of a start per current mode: the code word's bytes per input, the input-1 flag
// above 0xFFFF, the bias bits of options code 2, the lead-off bits and byte 4 of mode type
// 105, the rate byte; then the start with the divider, the dropped block and the role.
TEST_F(K7VRequests, ImageOfAStartPerMode)
{
    const struct
    {
        int model;
        std::vector<int> modes; // current mode per input
        std::vector<std::pair<size_t, uint8_t>> bytes;
    } cases[] = {
        // Model 24: GSR on input 1 (0x100B10), 0.5-30 Hz elsewhere.
        {24, {0, 0, 0, 0}, {{5, 0x10}, {26, 0x0B}, {34, 1}, {6, 0x60}, {27, 0x05}, {13, 0}, {14, 0}, {4, 0x03}}},
        // Model 24, input 1 "GN-VYR" (105, options 2), input 3 "EM-VYR" (105), input 4 "DC 2400".
        {24,
         {6, 0, 15, 12},
         {{5, 0x60},
          {26, 0x05},
          {34, 0},
          {7, 0x10},
          {28, 0x08},
          {8, 0x10},
          {29, 0x08},
          {13, 0x05},
          {14, 0x05},
          {15, 0x05},
          {16, 0x05},
          {4, 0x13}}},
        // Model 26: "EMG 25mV" (options 2) on input 2, none in lead-off: byte 4 the model's 0x02.
        {26, {0, 18, 0, 0, 0, 0, 0, 0}, {{13, 0x02}, {14, 0x02}, {15, 0}, {16, 0}, {4, 0x02}}},
        // Model 25: its default bias bytes are cleared at the start.
        {25, {0, 0, 0, 0, 0, 0, 0, 0}, {{13, 0}, {14, 0}, {4, 0x03}, {12, 0x60}, {33, 0x05}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        PlugK7V(c.model);
        auto device = IdentifiedK7V();
        for (size_t i = 0; i < c.modes.size(); ++i)
            ASSERT_EQ(device->m_analog_channels[i].SetCurrentChannelMode(c.modes[i]), 0) << i;
        const unsigned long long all = (1ull << c.modes.size()) - 1;
        ASSERT_EQ(Prepare(*device, all, 1000), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        const std::vector<uint8_t> image = LastImage();
        ASSERT_EQ(image.size(), 64u);
        for (const auto& [at, value] : c.bytes)
            EXPECT_EQ(image[at], value) << "byte " << at;
        EXPECT_EQ(image[1], afe::DataRateByte(1000));
        EXPECT_EQ(device->m_bytes_per_sec, static_cast<int>(c.modes.size()) * 1000 * 2);
        const std::vector<Req> expected = {{1, 200, static_cast<int>(all), 8}, {4, 0, 0, 8}};
        EXPECT_EQ(Requests(), expected);
        EXPECT_EQ(device->Stop(), 0);
    }
}

// Lead-off detection leaves with the mode that asked for it: the next start rebuilds
// bytes 4, 15 and 16 from the modes then current.
TEST_F(K7VRequests, LeadOffClearedWhenTheModeChanges)
{
    PlugK7V(27);
    auto device = IdentifiedK7V();
    ASSERT_EQ(device->m_analog_channels[1].SetCurrentChannelMode(14), 0); // "TM-VYR ohm"
    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(LastImage()[4], 0x13);
    EXPECT_EQ(LastImage()[15], 0x02);
    EXPECT_EQ(device->Stop(), 0);
    ASSERT_EQ(device->m_analog_channels[1].SetCurrentChannelMode(0), 0);
    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(LastImage()[4], 0x02);
    EXPECT_EQ(LastImage()[15], 0x00);
    EXPECT_EQ(LastImage()[16], 0x00);
    EXPECT_EQ(device->Stop(), 0);
}

// The line's synchronisation line is the EEG unit's request 5.
TEST_F(K7VRequests, SyncLine)
{
    PlugK7V(25);
    auto device = IdentifiedK7V();
    device->SyncStatus(true, true, false);
    const std::vector<Req> requests = Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), (Req{5, 3, 0, 8}));
}

// Model 25 with eight inputs at 10000 samples/s: every frame in order (the counter on the
// last input), the others their known words; then the halt.
TEST_F(K7VRequests, EightInputRecordingLosesNoFrame)
{
    PlugK7V(25);
    auto device = IdentifiedK7V();
    for (CAnalogInChannel& input : device->m_analog_channels)
        ASSERT_EQ(input.SetCurrentChannelMode(10), 0); // "DC-10kHz 2400mV": no filter
    ASSERT_EQ(Prepare(*device, 0xFF, 10000), 0);
    EXPECT_EQ(device->m_oversampling, 1);
    constexpr int FRAMES = 3000;
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, FRAMES));
    std::atomic<int> run{1};
    std::vector<float> values(8 * 500);
    int read = 0;
    const CAnalogInChannel& counter = device->m_analog_channels[7];
    const CAnalogInChannel& first = device->m_analog_channels[0];
    while (read < FRAMES) {
        int frames = 500;
        long event_frame = -1;
        wxString text;
        ASSERT_EQ(device->ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, run, text), 0);
        for (int k = 0; k < frames; ++k) {
            ASSERT_NEAR(values[8 * k + 7], (read + k) * counter.GetSlope() + counter.GetOffset(), 1e-2) << read + k;
            ASSERT_NEAR(values[8 * k], 0x8000 * first.GetSlope() + first.GetOffset(), 1e-2);
        }
        read += frames;
    }
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(Requests().back(), (Req{3, 0x7FFF, 0, 8}));
}

} // namespace k7v_device_test
