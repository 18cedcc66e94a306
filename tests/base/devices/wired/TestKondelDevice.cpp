// The Kondel recorder: its tables, the set-up of a start as the simulated unit received it,
// the audio output and the digital lines, and recordings of every frame.
#include "AfeTableCheck.h"
#include "CKeyStateQuery.h"
#include "CKondelModeTable.h"
#include "CSequenceMessage.h"
#include "CZvoKondelDevice.h"
#include "SimKondelUnit.h"
#include "WiredTestBench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace kondel_device_test {

using wiredtest::Req;
using wiredtest::Row;

// 2^24 - 1, the top of an unsigned 24-bit count; a float holds whole numbers up to 2^24 exactly,
// so nothing is rounded here.
constexpr float F24 = 16777215.0f;

// After the title, the unit and the two limits come two calibration points, each a value and its
// count: 200 mV at F24 and -200 mV at 0, about 0.0000238 mV per count. Rows built here differ in
// title, filters, options and mode type alone.
Row Bio(const char* title, int high_pass, int low_pass, unsigned options, int mode_type)
{
    return {title, "mV", 200, -200, 200, F24, -200, 0, 4, 0x0060, high_pass, low_pass, options, mode_type};
}

// Same counts as a Bio row, but the unit is uV, so the calibration values are 1000 times larger
// while the limits stay 200 and -200. Inputs 1 and 2 share this row.
const Row EEG = {"EEG", "uV", 200, -200, 200000, F24, -200000, 0, 4, 0x0060, 500, 35, 1, 114};
// Value 1 at count 1 and 0 at 0: readings are the raw counts, which lets the recording tests
// compare samples with what the simulated unit sent.
const Row ADC = {"ADC", "mV", 2400, -2400, 1, 1, 0, 0, 8, 0x0010, 0, 10000, 0, 101};

// The order matters: a row's position is the number given to SetCurrentChannelMode, so 3 is
// respiration, 4 skin conductance, 7 the calibration signal and 8 ADC. Inserting a row shifts the
// modes the tests below pick.
const std::vector<Row> INPUT_1 = {
    Bio("ECG", 700, 25, 1, 114),
    Bio("EMG", 70000, 10000, 1, 114),
    Bio("EOG", 0, 35, 0, 101),
    {"Respiration ", "#", 1200, -1200, -1, 8192001, 0, 8192000, 1, 0x0010, 0, 5, 1, 119},
    {"GSR ", "uS", 50, 0, 1, 8388610, 0, 8388608, 1, (1u << 20) + 0x0B10, -1, 3, 0, 102},
    EEG,
    Bio("InputShorted", 0, 10000, 0, 112),
    Bio("CalSignal", 0, 10000, 0, 113),
    ADC,
};
// No respiration or skin conductance here, so the later modes sit two places lower than on input
// 1: EEG is 3, InputShorted 4, CalSignal 5 and ADC 6. EMG also has option 0 instead of 1.
const std::vector<Row> INPUT_2 = {
    Bio("ECG", 700, 25, 1, 114),
    Bio("EMG", 70000, 10000, 0, 114),
    Bio("EOG", 0, 35, 0, 101),
    EEG,
    Bio("InputShorted", 0, 10000, 0, 112),
    Bio("CalSignal", 0, 10000, 0, 113),
    ADC,
};
// Zero does not lie at count 0: 1677722 and 15099494 are 10 % and 90 % of the 24-bit range, so 25
// PSI span 13421772 counts.
const std::vector<Row> PRESSURE = {{"Pressure", "PSI", 10000, 0, 25, 15099494, 0, 1677722, 1, 0, 0, 25, 0, 101}};
// The slope is negative: 1 V lies 1536 counts below the zero at 8388608.
const std::vector<Row> PULSE = {{"Pulse", "V", 4, -4, 1, 8387072, 0, 8388608, 1, 0, 0, 5, 0, 118}};
const std::vector<Row> SPO2 = {{"SPO2", "#", 10, -10, 1, 1, 0, 0, 1, 0, 0, 1, 0, 117}};
const std::vector<Row> EVENT = {{"Event", "#", 10, -10, 1, 8388608, 0, 0, 1, 0, -1, -1, 0, 0}};
// Full output, 100, is count 63, hence the 63 counts used to work out the expected audio reading
// in AllChannelsInOutputOrder.
const std::vector<Row> RECORD = {{"Record", "Volts", 3, 0, 100, 63, 0, 0, 1, 0, -1, -1, 0, 0}};

// Shared by the emulated unit, its rebuilt tables and the identified unit, so all three must give
// the same tables. A failed ASSERT leaves this helper but not the test that called it.
void ExpectTables(CZvoKondelDevice& device)
{
    EXPECT_EQ(device.GetDeviceName(), "KONDEL");
    const std::vector<const std::vector<Row>*> inputs = {&INPUT_1, &INPUT_2, &PRESSURE, &PULSE, &SPO2, &EVENT};
    // The size must match before the loop indexes the device's channels by the expected list.
    ASSERT_EQ(device.m_analog_channels.size(), inputs.size());
    for (size_t k = 0; k < inputs.size(); ++k) {
        SCOPED_TRACE(k);
        wiredtest::ExpectRows(device.m_analog_channels[k], *inputs[k]);
    }
    ASSERT_EQ(device.m_dac_channels.size(), 1u);
    wiredtest::ExpectRows(device.m_dac_channels[0], RECORD);
    EXPECT_EQ(device.m_dac_channels[0].GetLabel(), "Audio");
    ASSERT_EQ(device.m_din_channels.size(), 1u);
    EXPECT_EQ(device.m_din_channels[0].GetLabel(), "LED");
}

// Every table, the settings and the output's limits of an emulated unit; a second build
// rebuilds them from scratch.
TEST(KondelTables, InputsOutputAndLimits)
{
    CZvoKondelDevice device(-1, 46);
    ExpectTables(device);
    wiredtest::ExpectSamplingTable(device, {0, 4, 3, 3, 1000.0f, 1000.0f, 1000.0f, false});
    // These two are the values before a start; PreStartSetup replaces both, as StartRequests
    // shows.
    EXPECT_EQ(device.m_bytes_per_sec, 100);
    EXPECT_EQ(device.m_start_mask_word, 10);
    // Eleven bytes are filled and the rest of the 64 must be zero. RegisterBlockPerMode shows
    // which of them follow the modes: bytes 1, 3, 4, 8 and 10.
    const uint8_t block[] = {0x03, 0xA0, 0x10, 0x60, 0x60, 0x20, 0x00, 0x00, 0xC2, 0x03, 0x00};
    for (size_t k = 0; k < 64; ++k)
        EXPECT_EQ(device.m_register_image[k], k < 11 ? block[k] : 0) << k;

    const DAC_Common_Limits& limits = device.m_dac_channels[0].GetCommonLimits();
    EXPECT_EQ(limits.max_delay, 1000.0f);
    EXPECT_EQ(limits.min_amplitude, 0.0f);
    EXPECT_EQ(limits.max_amplitude, 100.0f);
    EXPECT_EQ(limits.amplitude_resolution, 0.001f);
    EXPECT_EQ(limits.max_pulses, 330);
    EXPECT_EQ(limits.update_period, 0.00005f);
    // 3.275 is 65500 update periods of 0.00005, which still fits in 16 bits.
    EXPECT_EQ(limits.max_time, 3.275f);
    EXPECT_EQ(limits.max_pulse_time, 3.275f);
    EXPECT_EQ(limits.max_repeats, 30000);
    EXPECT_EQ(limits.max_intertrain, 3.275f);
    EXPECT_EQ(limits.num_transitions, 2240);
    EXPECT_EQ(limits.protocol_mask, 0x00010001u);
    EXPECT_EQ(limits.capability_flags, 0x0000FF7Fu);

    // Spoils the tables first: a changed mode and two inputs too many. A rebuild that appended to
    // the old lists, or left them alone, would fail the size check in ExpectTables.
    device.m_analog_channels[0].SetCurrentChannelMode(4);
    device.m_analog_channels.resize(8);
    EXPECT_EQ(device.CommonInitialization(0), 0);
    ExpectTables(device);
}

// ---- Against the simulated unit ---------------------------------------------------------

class KondelTest : public wiredtest::WiredTest
{
protected:
    // The base class goes first because the unit is attached to its m_bus. Keys and unit must both
    // be in place before a test constructs a device, since the constructor already looks for the
    // unit.
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        // The finder offers the unit only while Shift and Control are held.
        CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
        m_sim = std::make_shared<SimKondelUnit>(usbtest::VENDOR, usbtest::ProductOf(SimKondelUnit::MODEL));
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    // The constructor runs the identification; clearing the log afterwards makes Requests() start
    // with what the test itself causes.
    std::unique_ptr<CZvoKondelDevice> Identified()
    {
        auto device = std::make_unique<CZvoKondelDevice>(0);
        m_sim->GetUsbUnit()->ClearLog();
        return device;
    }
    std::vector<Req> Requests() const { return wiredtest::RequestsOf(*m_sim->GetUsbUnit()); }
    // Bit k of inputs stands for input k + 1: 0x4 is input 3 and 0x3F is all six. Modes have to be
    // chosen before this call in the tests that need them.
    int Prepare(CDevice& device, unsigned long long inputs, bool audio, bool digital, double speed)
    {
        wiredtest::Channels channels;
        channels.analog = std::bitset<64>(inputs);
        channels.outputs = std::bitset<32>(audio ? 1 : 0);
        channels.digital = digital;
        return PrepareAlone(device, channels, speed);
    }
    // Delay and duration are in seconds, and protocol 0 is Off. This changes the device's
    // settings; the requests follow from PreStartSetup, StartDacs or SendDacParameters.
    static void SetAudio(CZvoKondelDevice& device, int protocol, float delay, float duration, float hz, float percent)
    {
        CDacChannelSettings settings;
        settings.m_protocol = protocol;
        settings.m_delay = delay;
        settings.m_on_time = duration;
        settings.m_time_flags.set(0); // the tone's frequency is entered
        settings.m_frequency = hz;
        settings.m_amplitude = percent;
        device.m_dac_channels[0].SetDacParameters(&settings);
    }

    // The test's handle on the unit: it refuses requests, limits the stream and reads back what
    // the unit received.
    std::shared_ptr<SimKondelUnit> m_sim;
};

TEST_F(KondelTest, Identification)
{
    // Must precede the construction, which is when the serial number is read.
    m_sim->SetIdentification("KDA1B2N345F78");
    auto device = Identified();
    EXPECT_EQ(device->m_model, 46);
    EXPECT_EQ(device->m_serial_number, "KDA1B2N345F78");
    EXPECT_EQ(device->m_firmware_level, 5);
    // Identification leaves the unit closed, so a later start has to open it again.
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    ExpectTables(*device);
}

// Without Shift and Control the finder does not offer the unit: 7, "None".
TEST_F(KondelTest, FoundOnlyWithShiftAndControl)
{
    // One of the two keys is not enough. The constructor reports nothing itself, so failure shows
    // as model -1 and as the 7 of InitializeDevice; the same object recovers once both keys are
    // held.
    CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_SHIFT; });
    CZvoKondelDevice device(0);
    EXPECT_EQ(device.m_model, -1);
    EXPECT_EQ(device.GetDeviceName(), "None");
    EXPECT_EQ(device.InitializeDevice(), 7);
    CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
    EXPECT_EQ(device.InitializeDevice(), 0);
    EXPECT_EQ(device.m_model, 46);
}

TEST_F(KondelTest, RefusedIdentificationIs13)
{
    m_sim->Refuse(kondel::REQ_IDENTIFY);
    CZvoKondelDevice device(0);
    EXPECT_EQ(device.m_model, -1);
    EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    // The constructor has no result to check, so the code is taken from a second attempt with the
    // model set by hand.
    device.m_model = 46;
    EXPECT_EQ(device.InitializeDevice(), 13);
}

// The register block of request 51 for combinations of the modes of inputs 1 and 2.
TEST_F(KondelTest, RegisterBlockPerMode)
{
    // In ch1 and ch2 the last digit follows the mode: 0 normal, 1 shorted, 5 calibration signal.
    // The calibration signal turns config2 into 0xA3 on input 1, but not on input 2 alone.
    // Respiration and skin conductance keep resp1 at 0xC2 and set gpio to 0x03; the other modes of
    // input 1 give 0x02 and 0x00.
    const struct
    {
        int mode1, mode2; // -1: input not enabled
        uint8_t config2, ch1, ch2, resp1, gpio;
    } cases[] = {
        {0, 0, 0xA0, 0x60, 0x60, 0x02, 0x00},   // ECG, ECG
        {7, 4, 0xA3, 0x65, 0x61, 0x02, 0x00},   // calibration signal, shorted
        {3, 0, 0xA0, 0x60, 0x60, 0xC2, 0x03},   // respiration
        {4, -1, 0xA0, 0x60, 0x60, 0xC2, 0x03},  // skin conductance
        {6, 5, 0xA0, 0x61, 0x65, 0x02, 0x00},   // shorted, calibration signal on input 2 alone
        {-1, 4, 0xA0, 0x60, 0x61, 0xC2, 0x00},  // input 1 off: its defaults stay
        {-1, -1, 0xA0, 0x60, 0x60, 0xC2, 0x00}, // nothing of inputs 1 and 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode1 << "/" << c.mode2);
        // A new device per case keeps the modes and register bytes of one row out of the next.
        auto device = Identified();
        // Input 3 is on in all rows, so the last one still has something to record.
        unsigned long long inputs = 0x4; // input 3
        if (c.mode1 >= 0) {
            device->m_analog_channels[0].SetCurrentChannelMode(c.mode1);
            inputs |= 1;
        }
        if (c.mode2 >= 0) {
            device->m_analog_channels[1].SetCurrentChannelMode(c.mode2);
            inputs |= 2;
        }
        ASSERT_EQ(Prepare(*device, inputs, false, false, 1000), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        const SimKondelUnit::State state = m_sim->GetState();
        ASSERT_FALSE(state.registers_sent.empty());
        // The simulated unit lives through all cases and collects their blocks, so the last entry
        // is the one of this start.
        const auto& sent = state.registers_sent.back();
        // The index equals the number of filled bytes, although the transfer carries all 64.
        EXPECT_EQ(sent.index, 11);
        const uint8_t expected[] = {0x03, c.config2, 0x10, c.ch1, c.ch2, 0x20, 0x00, 0x00, c.resp1, 0x03, c.gpio};
        for (size_t k = 0; k < 64; ++k)
            EXPECT_EQ(sent.block[k], k < 11 ? expected[k] : 0) << k;
        ASSERT_FALSE(state.starts_sent.empty());
        EXPECT_EQ(state.starts_sent.back().block, sent.block);
        EXPECT_EQ(device->Stop(), 0);
    }
}

// The channel word, the unit rate of requests 50 and 53 and the reader's data rate.
TEST_F(KondelTest, StartRequests)
{
    // The word holds the inputs in its low bits, plus 0x2000 for digital, 0x4000 for audio and
    // 0x8000 for starting with the recording: 0x3F with all three gives 0xE03F. The data rate is
    // channels times unit rate times 4 bytes. At speed 100 the unit still runs at 1000 with
    // oversampling 10, so three inputs give 12000 bytes per second, not 1200.
    const struct
    {
        unsigned long long inputs;
        bool audio, digital, start_with_recording;
        double speed;
        int oversampling;
        uint16_t word;
        int bytes_per_second;
    } cases[] = {
        {0x5, true, false, false, 1000, 1, 0x4005, 3 * 1000 * 4},
        {0x7, false, false, false, 100, 10, 0x0007, 3 * 1000 * 4},
        {0x3F, true, true, true, 1000, 1, 0xE03F, 8 * 1000 * 4},
        {0x0, false, true, false, 1, 1000, 0x2000, 1 * 1000 * 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, c.inputs, c.audio, c.digital, c.speed), 0);
        EXPECT_EQ(device->m_oversampling, c.oversampling);
        device->m_start_option = c.start_with_recording ? 1 : 0;
        // Drops whatever Prepare sent, so requests[0] is the first request of PreStartSetup.
        m_sim->GetUsbUnit()->ClearLog();
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(device->m_start_mask_word, c.word);
        EXPECT_EQ(device->m_bytes_per_sec, c.bytes_per_second);
        const SimKondelUnit::State state = m_sim->GetState();
        EXPECT_EQ(state.rate, 1000);
        EXPECT_EQ(state.channel_word, c.word);
        EXPECT_EQ(state.second_rate, 1000);
        const std::vector<Req> requests = Requests();
        // At least three, not exactly: with audio on, its own requests come between the register
        // block and the two start requests.
        ASSERT_GE(requests.size(), 3u);
        EXPECT_EQ(requests[0], (Req{51, 0, 11, 64}));
        EXPECT_EQ(requests[requests.size() - 2], (Req{50, 1000, c.word, 64}));
        EXPECT_EQ(requests.back(), (Req{53, 1000, 0, 64}));
        for (const SimUsbUnit::Transaction& t : m_sim->GetUsbUnit()->GetLog()) {
            // The whole set-up goes through control transfers; type 0x40 is a vendor request from
            // host to device.
            EXPECT_NE(t.op, SimUsbUnit::Op::BulkOut);
            if (t.op == SimUsbUnit::Op::Control)
                EXPECT_EQ(t.setup.request_type, 0x40);
        }
        EXPECT_EQ(device->Stop(), 0);
    }
}

// With nothing but a slow unit rate the reader still gets 128 bytes per second.
TEST_F(KondelTest, DataRateNeverBelow128)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x1, false, false, 1000), 0);
    // Set by hand after Prepare, which would raise the oversampling to keep the unit at 1000. One
    // input at 10 samples/s needs 1 * 10 * 4 = 40 bytes per second, and no input needs 0; both are
    // raised to 128.
    device->m_oversampling = 1;
    device->m_speed = 10;
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(device->m_bytes_per_sec, 128);
    device->m_analog_used.reset();
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(device->m_bytes_per_sec, 128);
    EXPECT_EQ(device->Stop(), 0);
}

// A refused second start request: 9.
TEST_F(KondelTest, RefusedSecondStartIs9)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x1, false, false, 1000), 0);
    m_sim->Refuse(kondel::REQ_RATE);
    EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    m_sim->Refuse(kondel::REQ_START);
    // A count of 0 lifts the refusal, so now the first start request alone is refused.
    m_sim->Refuse(kondel::REQ_RATE, 0);
    EXPECT_EQ(device->PreStartSetup(nullptr), 0); // the first start's answer is not read
}

// The audio protocol: timing (delay, sound duration in ms), then the tone (Hz, amplitude
// code); Off sends request 61 with wIndex 1; StartDacs and StopDacs.
TEST_F(KondelTest, AudioRequests)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x1, true, false, 1000), 0);
    // 0.5 s and 0.2 s become 500 and 200 ms. Half of the 63 amplitude steps is 31.5, cut to 31.
    SetAudio(*device, 16, 0.5f, 0.2f, 1000, 50);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    std::vector<SimKondelUnit::Sent> audio = m_sim->GetState().audio_sent;
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_EQ(audio[0].request, 60);
    EXPECT_EQ(audio[0].value, 500);
    EXPECT_EQ(audio[0].index, 200);
    EXPECT_EQ(audio[1].request, 59);
    EXPECT_EQ(audio[1].value, 1000);
    EXPECT_EQ(audio[1].index, 31);
    EXPECT_EQ(audio[1].block[1], 0xA0); // the register block rides along
    // Input 1 is in its first mode, ECG, so this byte has already changed from the default 0xC2.
    EXPECT_EQ(audio[1].block[8], 0x02);

    EXPECT_EQ(device->StartDacs(1, true, false), 0);
    EXPECT_EQ(device->StopDacs(1), 0);
    SetAudio(*device, 0, 0, 0, 0, 0);
    EXPECT_EQ(device->SendDacParameters(0, false, false), 0);
    audio = m_sim->GetState().audio_sent;
    // Two from the start and five since. Entries 2 and 3 are not compared; then come 62 for the
    // start of the sound, 61 with wIndex 0 for its stop and 61 with wIndex 1 for Off.
    ASSERT_EQ(audio.size(), 7u);
    EXPECT_EQ(audio[4].request, 62);
    EXPECT_EQ(audio[5].request, 61);
    EXPECT_EQ(audio[5].index, 0);
    EXPECT_EQ(audio[6].request, 61);
    EXPECT_EQ(audio[6].index, 1);
    EXPECT_EQ(device->Stop(), 0);
}

// A delay or duration beyond 65.535 s is cut to 65535 ms instead of wrapping.
TEST(KondelAudio, MillisecondsClamped)
{
    // The request fields are 16 bits wide: unclamped, 65.536 s would wrap to 0 and 100 s to 34464.
    // Negative times become 0.
    EXPECT_EQ(CZvoKondelDevice::Milliseconds(0.5f), 500);
    EXPECT_EQ(CZvoKondelDevice::Milliseconds(65.535f), 65535);
    EXPECT_EQ(CZvoKondelDevice::Milliseconds(65.536f), 65535);
    EXPECT_EQ(CZvoKondelDevice::Milliseconds(100.0f), 65535);
    EXPECT_EQ(CZvoKondelDevice::Milliseconds(-1.0f), 0);
}

// The digital lines from the device's first line on; a refused byte: 9, the old state.
TEST_F(KondelTest, DigitalOutputs)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x1, false, false, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(device->m_dout_value, 0);
    m_sim->GetUsbUnit()->ClearLog();

    // With a reset message and no first line chosen yet, the call succeeds without sending
    // anything.
    CSequenceMessage message;
    message.Reset();
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_TRUE(Requests().empty());

    device->m_first_dout = 0;
    message.m_dout_on = 0x4;
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(device->m_dout_value, 0x4);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0x4);

    // Message bits are now shifted down by 8: 0x100 is the device's bit 0. All lines are kept, so
    // 0x4 becomes 0x5.
    device->m_first_dout = 8;
    message.m_dout_on = 0x100;
    message.m_dout_keep = 0xFFFFFFFF;
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(device->m_dout_value, 0x5);
    message.m_dout_on = 0;
    // Clears message bit 10, the device's bit 2: 0x5 becomes 0x1.
    message.m_dout_keep = ~0x400u;
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(device->m_dout_value, 0x1);

    // The new value would be 0x3, but m_dout_value changes only when the unit accepts the byte, so
    // it keeps matching the lines.
    m_sim->Refuse(kondel::REQ_DOUT);
    message.m_dout_on = 0x200;
    message.m_dout_keep = 0xFFFFFFFF;
    EXPECT_EQ(device->ChangeOutputSetting(message), 9);
    EXPECT_EQ(device->m_dout_value, 0x1);
    EXPECT_EQ(device->SetDOutput(3), 9);
    EXPECT_EQ(device->Stop(), 0);
}

// Stop: 9 and the raw buffer kept when the halt is refused; StopADConly 0 on a closed unit.
TEST_F(KondelTest, StopAndHalt)
{
    auto device = Identified();
    // StopADConly answers 1 when it halted the unit and 0 otherwise, unlike Stop, where 0 is
    // success. Here the unit is closed and no request goes out.
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_TRUE(Requests().empty());
    ASSERT_EQ(Prepare(*device, 0x1, false, false, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_EQ(device->StartAcquisition(0), 0);
    m_sim->Refuse(kondel::REQ_HALT);
    EXPECT_EQ(device->Stop(), 9);
    EXPECT_NE(device->m_raw_buffer.get(), nullptr);
    EXPECT_EQ(device->StopADConly(), 0);
    m_sim->Refuse(kondel::REQ_HALT, 0);
    EXPECT_EQ(device->StopADConly(), 1);
    // A Stop that failed can be repeated; this one succeeds and releases the raw buffer.
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(device->m_raw_buffer.get(), nullptr);
    EXPECT_EQ(Requests().back(), (Req{52, 0x7FFF, 0, 64}));
}

class KondelRecording : public KondelTest
{
protected:
    // On entry frames is the number wanted, on return the number delivered, so callers set it
    // again before each read. The event frame and the text are dropped.
    int Read(CZvoKondelDevice& device, std::vector<float>& values, int& frames)
    {
        long event_frame = -1;
        wxString text;
        return device.ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, m_run, text);
    }
    void TearDown() override
    {
        // A test that leaves early on a failed ASSERT skips its own reset, and the observer would
        // then still point at this fixture.
        CDeviceSleep::SetObserver(nullptr);
        KondelTest::TearDown();
    }
    // ReadData may wait while this is 1; setting it to 0 ends the wait.
    std::atomic<int> m_run{1};
};

// Every channel at 1000 samples/s: the stream's order analog, digital, audio comes out as
// analog, audio, digital; every frame in order (the counter on input 6).
TEST_F(KondelRecording, AllChannelsInOutputOrder)
{
    auto device = Identified();
    device->m_analog_channels[0].SetCurrentChannelMode(8); // ADC: counts one to one
    ASSERT_EQ(Prepare(*device, 0x3F, true, true, 1000), 0);
    ASSERT_EQ(device->m_oversampling, 1);
    constexpr int FRAMES = 2000;
    // The unit sends 2000 frames and no more. The macro is needed because a failed ASSERT inside
    // the helper would not end this test.
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, FRAMES));
    // Room for 250 frames of 8 values: six inputs, audio, digital. Eight full reads take the 2000
    // frames.
    std::vector<float> values(8 * 250);
    const CAnalogInChannel& counter = device->m_analog_channels[5];
    const float audio = 63 * device->m_dac_channels[0].GetSlope() + device->m_dac_channels[0].GetOffset();
    int read = 0;
    while (read < FRAMES) {
        int frames = 250;
        ASSERT_EQ(Read(*device, values, frames), 0);
        for (int k = 0; k < frames; ++k) {
            const float* frame = &values[8 * k];
            ASSERT_NEAR(frame[0], static_cast<float>(SimKondelUnit::KNOWN_WORD), 1.0f);
            ASSERT_NEAR(frame[5], (read + k) * counter.GetSlope() + counter.GetOffset(), 1e-4) << read + k;
            ASSERT_NEAR(frame[6], audio, 1e-3);
            ASSERT_EQ(frame[7], static_cast<float>(SimKondelUnit::DIGITAL_WORD & 0xFF));
        }
        read += frames;
    }
    EXPECT_NEAR(audio, 100.0f, 1e-3);
    EXPECT_EQ(device->Stop(), 0);
}

// Nothing asked and nothing there: -3. A read waiting for more frames than the unit sent,
// whose wait the run flag ends, delivers only the frames there.
TEST_F(KondelRecording, ReadRulesAndCutShortWait)
{
    auto device = Identified();
    device->m_analog_channels[1].SetCurrentChannelMode(6); // ADC: counts one to one
    ASSERT_EQ(Prepare(*device, 0x3, false, false, 1000), 0);
    // A limit of 0 starts the unit without any frames, so the first read finds nothing.
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, 0));
    std::vector<float> values(400);
    int frames = 0;
    EXPECT_EQ(Read(*device, values, frames), -3);
    EXPECT_EQ(frames, 0);

    m_sim->SetSampleLimit(10);
    // 10 frames of 2 channels at 4 bytes are 80 bytes. Waiting for all of them makes the 10 frames
    // expected below certain, however slow the reader is.
    ASSERT_TRUE(usbtest::WaitFor([&] { return device->m_usb.GetNumOfBytesAvailable() >= 80; }));
    // Installed after the data has arrived, so a pause of 10 ms ends the wait for the 90 frames
    // that will not come, not the arrival of the first ten.
    CDeviceSleep::SetObserver([this](int ms) {
        if (ms == 10)
            m_run.store(0);
    });
    frames = 100;
    EXPECT_EQ(Read(*device, values, frames), 0);
    ASSERT_EQ(frames, 10);
    // Input 2 carries the counter here and reads raw counts, so frame k must hold k.
    const CAnalogInChannel& counter = device->m_analog_channels[1];
    for (int k = 0; k < frames; ++k)
        ASSERT_NEAR(values[2 * k + 1], k * counter.GetSlope() + counter.GetOffset(), 1e-4) << k;
    CDeviceSleep::SetObserver(nullptr);
    EXPECT_EQ(device->Stop(), 0);
}

// Pause halts the unit, Restart sends the restart request and the stream resumes.
TEST_F(KondelRecording, PauseAndRestart)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x1, false, false, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_EQ(device->StartAcquisition(0), 0);
    // Compared as a difference, since the start may already have halted the unit.
    const int halts = m_sim->GetState().halts;
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(m_sim->GetState().halts, halts + 1);
    EXPECT_EQ(device->Restart(0), 0);
    EXPECT_EQ(m_sim->GetState().restarts, 1);
    EXPECT_TRUE(m_sim->GetState().sampling);
    EXPECT_EQ(device->Stop(), 0);
}

} // namespace kondel_device_test
