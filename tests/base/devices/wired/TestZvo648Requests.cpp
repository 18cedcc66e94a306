// The bio-amplifier recorder's request sequences as the simulated unit logs them:
// identification by firmware, filter clock, coupling and gain of both bio-amplifier inputs
// with their calibration, the preparation and the start's skip, stop, pause and restart,
// digital outputs, synchronisation with the model-17 units, refusals, and the emulated unit
// with its channel table.
#include "Zvo648TestBench.h"

#include "CDeviceFactory.h"
#include "CSequenceMessage.h"
#include "CZvo560Device.h"

#include <cmath>
#include <cstring>

namespace {

using wiredtest::Req;
using wiredtest::Use648;

// The filter and gain requests of both inputs: clock count and range, then the coupling and
// gain word, input 1 then input 2.
std::vector<Req> InputModeRequests(int length, const Req& clock1, int word1, const Req& clock2, int word2)
{
    return {{11, clock1.value, clock1.index, length},
            {12, word1, 0, length},
            {11, clock2.value, clock2.index + 256, length},
            {12, word2, 256, length}};
}

std::vector<Req> Joined(std::vector<Req> first, const std::vector<Req>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// "DC" on both inputs: 10 kHz low-pass (clock range 9, count 958), coupling 0x80, gain bits 4,
// the low bit set.
std::vector<Req> DcModeRequests(int length)
{
    return InputModeRequests(length, {11, 958, 9, 0}, 0x85, {11, 958, 9, 0}, 0x85);
}

class Zvo648Requests : public wiredtest::Zvo648Test
{
protected:
    static const CChannelMode& Current(CZvo648Device& device, int input)
    {
        return *device.m_analog_channels.at(static_cast<size_t>(input)).GetChannelInfoPointer(-1);
    }
};

TEST_F(Zvo648Requests, IdentificationByFirmware)
{
    struct Case
    {
        const char* identification;
        int firmware;
        int reply_length;
        // The calibration of "DC": value at count 65535, value and count at the low end.
        float full;
        float low_value;
        float low_count;
    };
    const Case cases[] = {
        {"SIMB50N0000F3", 3, 0, 1111.1111f, 0.0f, 32768.0f},
        {"SIMB50N0000F4", 4, 8, 1111.1111f, 0.0f, 32768.0f},
        {"SIMB12N0007F2", 2, 0, 1111.1111f, 0.0f, 32768.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identification);
        NewBus(c.identification);
        CZvo648Device device(0);
        EXPECT_EQ(device.m_model, 16);
        EXPECT_EQ(device.GetDeviceName(), "ZVO648");
        EXPECT_EQ(device.m_serial_number, c.identification);
        EXPECT_EQ(device.m_firmware_level, c.firmware);
        EXPECT_EQ(device.m_hw_variant, 0); // no board number is read
        EXPECT_EQ(device.m_reply_length, c.reply_length);
        const int n = c.reply_length;
        EXPECT_EQ(Requests(), Joined({{0, 0x0BF0, 0, 64}, {6, 0x7FFF, 0, n}, {6, 0, 1, n}}, DcModeRequests(n)));
        EXPECT_EQ(device.m_analog_used.to_ullong(), 0xFFu);
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
        for (int input = 0; input < 2; ++input) {
            const CChannelMode& dc = Current(device, input);
            EXPECT_NEAR(dc.m_unit_value1, c.full, 1e-3);
            EXPECT_EQ(dc.m_raw_value1, 65535.0f);
            EXPECT_EQ(dc.m_unit_value2, c.low_value);
            EXPECT_EQ(dc.m_raw_value2, c.low_count);
        }
    }
}

// Firmware 1 has one trim pair, adjusted twice at identification: each time the trims are
// read, both inputs measured and the pair written in one request. The simulated inputs
// balance at trims 60 and 40: from 46, 46 they move to 53, 43 and then to 56, 42.
TEST_F(Zvo648Requests, FirmwareOneAdjustsItsTrimPairTwice)
{
    NewBus("SIMB50N0000F1");
    m_sim->SetTrimBalance(0, 60);
    m_sim->SetTrimBalance(1, 40);
    CZvo648Device device(0);
    ASSERT_EQ(device.m_model, 16);
    EXPECT_EQ(device.m_reply_length, 0);
    const std::vector<Req> requests = Requests();
    std::vector<Req> trims;
    for (const Req& r : requests) {
        if (r.request == 15)
            trims.push_back(r);
    }
    EXPECT_EQ(trims, (std::vector<Req>{{15, 43 * 256 + 53, 0, 0}, {15, 42 * 256 + 56, 0, 0}}));
    const SimZvo648Unit::State state = m_sim->GetState();
    EXPECT_EQ(state.trims[0], 56);
    EXPECT_EQ(state.trims[1], 42);
    // The last requests are the gains of the first modes; the calibration is that of firmware 1.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(std::vector<Req>(requests.end() - 4, requests.end()), DcModeRequests(0));
    EXPECT_EQ(Current(device, 0).m_unit_value2, -1000.0f);
    EXPECT_EQ(Current(device, 0).m_raw_value2, 0.0f);
}

TEST_F(Zvo648Requests, UnitsThatAreNotIdentified)
{
    NewBus();
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvo648Device>(17);
}

// Each mode of the bio-amplifier inputs: the filter clock of its low-pass, the coupling and
// gain word of its high-pass and mode number, and its full scale by firmware (below 2 from
// -F at count 0 to F at 65535; from 2 on from 0 at mid-scale to 10 F / 9 at 65535). Input 2
// takes the next mode of the list, so that each input's request carries its own mode.
TEST_F(Zvo648Requests, InputModesByFirmware)
{
    struct ModeRow
    {
        uint16_t clock;
        uint16_t range;
        int word;
        float full_scale;
    };
    const ModeRow modes[] = {
        {958, 9, 0x85, 1000.0f}, // "DC"
        {629, 1, 0x79, 5.0f},    // "0.3-30Hz 5mV"
        {913, 3, 0x39, 5.0f},    // "0.03-150Hz  5mV"
        {958, 9, 0xB9, 5.0f},    // "3-10KHz  5mV"
        {629, 1, 0x7D, 2.5f},    // "0.3-30Hz  2.5mV"
    };
    for (const char* identification : {"SIMB50N0000F1", "SIMB50N0000F2", "SIMB50N0000F5"}) {
        auto device = Identified(identification);
        const bool mid_scale = device->m_firmware_level >= 2;
        const int n = device->m_reply_length;
        for (int mode = 0; mode < 5; ++mode) {
            SCOPED_TRACE(testing::Message() << identification << " mode " << mode);
            const int next = (mode + 1) % 5;
            ASSERT_EQ(device->m_analog_channels[0].SetCurrentChannelMode(mode), 0);
            ASSERT_EQ(device->m_analog_channels[1].SetCurrentChannelMode(next), 0);
            ClearLog();
            EXPECT_EQ(device->SetInputMode(), 0);
            const ModeRow& a = modes[mode];
            const ModeRow& b = modes[next];
            EXPECT_EQ(Requests(),
                      InputModeRequests(n, {11, a.clock, a.range, 0}, a.word, {11, b.clock, b.range, 0}, b.word));
            for (int input = 0; input < 2; ++input) {
                const CChannelMode& current = Current(*device, input);
                const float f = modes[input == 0 ? mode : next].full_scale;
                EXPECT_NEAR(current.m_unit_value1, mid_scale ? f * 10.0f / 9.0f : f, 1e-4 * f);
                EXPECT_EQ(current.m_raw_value1, 65535.0f);
                EXPECT_EQ(current.m_unit_value2, mid_scale ? 0.0f : -f);
                EXPECT_EQ(current.m_raw_value2, mid_scale ? 32768.0f : 0.0f);
            }
        }
    }
}

// Filter clocks at the edges of the range table, and coupling words of other high-pass
// settings, mode numbers and options (a mode with options clears the low bit of an input
// in use).
TEST_F(Zvo648Requests, FilterClocksAndCouplingWords)
{
    struct Case
    {
        int low_pass;
        int high_pass;
        int mode_number;
        unsigned options;
        bool in_use;
        Req clock; // value, range
        int word;
    };
    const Case cases[] = {
        {20, 0, 0, 0, true, {11, 984, 0, 0}, 0x85},            // below the first range
        {21, 0, 3, 0, true, {11, 21, 1, 0}, 0x91},             // 2100 ≥ 2077: range 1; DC keeps the gain
        {680301, 30, 0, 0, true, {11, 2047, 0, 0}, 0x05},      // beyond the last range start: range 0
        {340101, 3000, 0, 0, true, {11, 0xFFFE, 15, 0}, 0xC5}, // the last range
        {30, 300, 2, 1, true, {11, 629, 1, 0}, 0x68},          // options on an input in use: low bit clear
        {30, 300, 2, 1, false, {11, 629, 1, 0}, 0x69},         // an input not in use keeps it
        {30, 2000, 4, 0, true, {11, 629, 1, 0}, 0x15},         // another high-pass: no coupling bits
    };
    auto device = Identified();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low_pass << " Hz, high-pass " << c.high_pass << ", mode "
                                        << c.mode_number);
        CChannelMode* mode = device->m_analog_channels[0].GetChannelInfoPointer(-1);
        mode->m_lp_filter = c.low_pass;
        mode->m_hp_filter = c.high_pass;
        mode->m_mode_number = c.mode_number;
        mode->m_options = c.options;
        device->m_analog_used.set(0, c.in_use);
        ClearLog();
        EXPECT_EQ(device->SetInputMode(), 0);
        const std::vector<Req> requests = Requests();
        ASSERT_EQ(requests.size(), 4u);
        EXPECT_EQ(requests[0], (Req{11, c.clock.value, c.clock.index, 8}));
        EXPECT_EQ(requests[1], (Req{12, c.word, 0, 8}));
    }
}

// A refused filter or gain request ends SetInputMode with 9; the calibration of that input
// stays as it was.
TEST_F(Zvo648Requests, RefusedInputModeRequests)
{
    for (uint8_t refused : {11, 12}) {
        SCOPED_TRACE(int(refused));
        auto device = Identified("SIMB50N0000F5");
        ASSERT_EQ(device->m_analog_channels[0].SetCurrentChannelMode(1), 0);
        m_sim->Refuse(refused, 1);
        EXPECT_EQ(device->SetInputMode(), 9);
        EXPECT_EQ(Requests().size(), refused == 11 ? 1u : 2u);
        EXPECT_EQ(Current(*device, 0).m_unit_value1, 20.0f); // as the table pushed it
        EXPECT_EQ(Current(*device, 0).m_raw_value2, 0.0f);
    }
}

// The preparation: both outputs programmed (to rest, as they do not start with the
// recording), gains, channel set-up with the inputs' mask, bit 0 for output 1 and bit 1 for
// the status word (output 2 or the digital input), the delay over the inputs in use, and the
// role request after which the unit streams. No stop request, and the digital outputs stay.
TEST_F(Zvo648Requests, PreparationOfTheChannelsInUse)
{
    struct Case
    {
        Use648 use;
        double speed;
        int oversampling;
        Req setup;
        int delay;
        int bytes_per_sec;
    };
    const Case cases[] = {
        {{0x3, false, false, false}, 1000, 1, {1, 0, 0x3, 8}, 2 - 200, 4000},
        {{0x3FF, true, true, true}, 100, 10, {1, 3, 0x3FF, 8}, 10 - 200, 20000},
        {{0x4, false, false, true}, 2000, 1, {1, 2, 0x4, 8}, 1 - 100, 4000},
        {{0x1, false, true, false}, 5000, 1, {1, 2, 0x1, 8}, 1 - 40, 10000},
        {{0x2, true, false, false}, 20000, 1, {1, 1, 0x2, 8}, 1 - 10, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.use.inputs.to_ullong() << " at " << std::dec << c.speed);
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, c.use, c.speed), 0);
        ASSERT_EQ(device->m_oversampling, c.oversampling);
        device->m_dout_value = 0x5A;
        ClearLog();
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        const uint16_t delay = static_cast<uint16_t>(c.delay);
        const std::vector<Req> outputs = {{6, 0x7FFF, 0, 8}, {6, 0, 1, 8}};
        const std::vector<Req> start = {c.setup, {2, 0, delay, 8}, {4, 0, 0, 8}};
        EXPECT_EQ(Requests(), Joined(Joined(outputs, DcModeRequests(8)), start));
        EXPECT_EQ(device->m_inter_sample_delay, delay);
        EXPECT_EQ(device->m_bytes_per_sec, c.bytes_per_sec);
        EXPECT_EQ(device->m_dout_value, 0x5A);
        EXPECT_TRUE(Blocks().empty());
        // The unit streams what the set-up named.
        const SimZvo648Unit::State state = m_sim->GetState();
        EXPECT_TRUE(state.sampling);
        EXPECT_EQ(state.analog_words, static_cast<int>(c.use.inputs.count()));
        EXPECT_EQ(state.output_word, c.use.output1);
        EXPECT_EQ(state.status_word, c.use.output2 || c.use.digital);
        EXPECT_DOUBLE_EQ(state.sub_samples_per_second, c.speed * c.oversampling);
    }
}

// The role code of the unit's place in a chain, as the model-17 units send it.
TEST_F(Zvo648Requests, RoleCodeOfTheChain)
{
    struct Case
    {
        bool sync;
        bool first;
        int position;
        int role;
    };
    const Case cases[] = {{false, true, 1, 0}, {true, true, 1, 1},  {true, true, 0, 0},
                          {true, false, 3, 2}, {true, false, 2, 3}, {true, false, 1, 0}};
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use648{}, 1000), 0);
    for (const Case& c : cases) {
        device->m_sync_enabled = c.sync;
        device->m_first_device = c.first;
        device->m_chain_position = c.position;
        ClearLog();
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(Requests().back(), (Req{4, c.role, 0, 8}));
    }
}

// A refused set-up, delay or role request ends the preparation with 9 and a trace line: the
// unit would stream in the wrong layout or at the wrong rate.
TEST_F(Zvo648Requests, RefusedPreparationRequests)
{
    struct Case
    {
        uint8_t refused;
        const char* line;
    };
    const Case cases[] = {
        {1, "CZvo648Device::PreStartSetup: Failed to Setup Hardware Channels\n"},
        {2, "CZvo648Device::PreStartSetup: Failed to Set InterSample Delay\n"},
        {4, "CZvo648Device::PreStartSetup: Failed to Start Hardware\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.refused));
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, Use648{}, 1000), 0);
        StartTrace();
        m_sim->Refuse(c.refused, 1);
        EXPECT_EQ(device->PreStartSetup(nullptr), 9);
        EXPECT_EQ(Requests().back().request, c.refused);
        EXPECT_NE(TraceText().find(c.line), std::string::npos) << TraceText();
        log_filename.clear();
    }
}

// A rate below one sample per second is never divided by: 9, and nothing reaches the unit.
TEST_F(Zvo648Requests, NoRateSendsNothing)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use648{}, 1000), 0);
    for (float speed : {0.0f, 0.5f, -1.0f, NAN}) {
        device->m_speed = speed;
        EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    }
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
}

// The transport drops the unit's first sub-sample: two bytes per input, output-1 word and
// status or digital word; the first delivered word is then sub-sample 0 of the unit.
TEST_F(Zvo648Requests, StartSkipsTheFirstSubSample)
{
    struct Case
    {
        Use648 use;
        int skip;
    };
    const Case cases[] = {
        {{0x3, false, true, false}, 6},    {{0x3, true, true, true}, 8},    {{0x1, false, false, true}, 4},
        {{0x3FF, true, false, false}, 22}, {{0x1, false, false, false}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skip);
        auto device = Identified();
        m_sim->SetAnalogSource([](int input, uint64_t sub) { return static_cast<uint32_t>(1000 * input + sub); });
        m_sim->SetSampleLimit(50);
        ASSERT_EQ(Prepare(*device, c.use, 1000), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        ASSERT_EQ(device->StartAcquisition(0), 0);
        const int bytes = c.skip * 50;
        ASSERT_TRUE(usbtest::WaitFor([&] { return device->m_usb.GetNumOfBytesAvailable() >= bytes; }));
        EXPECT_EQ(device->m_usb.GetBytesReceived(), static_cast<uint64_t>(bytes + c.skip));
        uint8_t first[2] = {};
        ASSERT_EQ(device->m_usb.ReadData(first, 2), 0);
        int input = 0;
        while (!c.use.inputs.test(static_cast<size_t>(input)))
            ++input;
        EXPECT_EQ(first[0] | (first[1] << 8), 1000 * input);
        EXPECT_EQ(device->Stop(), 0);
    }
}

// Stop: the stream ends, output 1 goes to 0 V and output 2 off, the unit halts and is asked
// for its identification, and the link closes; digital outputs then answer 8. A refused halt
// gives 9 with the link open and the read buffer kept.
TEST_F(Zvo648Requests, StopSequence)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use648{0x3, true, true, true}, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_EQ(device->StartAcquisition(0), 0);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}, {6, 0, 1, 8}, {3, 0x7FFF, 0, 8}, {0, 0x0BF0, 0, 64}}));
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    EXPECT_FALSE(device->m_usb.IsRecording());
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_FALSE(m_sim->GetState().sampling);
    EXPECT_EQ(device->SetDOutput(1), 8);
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(device->Restart(0), 0);
    EXPECT_EQ(Requests().size(), 4u);

    ASSERT_EQ(Prepare(*device, Use648{}, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    m_sim->Refuse(3, 1);
    EXPECT_EQ(device->Stop(), 9);
    EXPECT_TRUE(device->m_usb.IsDeviceOpened());
    EXPECT_NE(device->m_raw_buffer, nullptr);
    EXPECT_EQ(device->Stop(), 0);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0); // closed: nothing is sent
    EXPECT_TRUE(Requests().empty());
}

TEST_F(Zvo648Requests, StopADConlyClearsBothCaches)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    const uint8_t block[64] = {1};
    device->m_dac_block_cache.Store(block, 64);
    device->m_hv_block_cache.Store(block, 64);
    ExpectConvertersStop(*device, {3, 0x7FFF, 0, 8}, [&] {
        EXPECT_TRUE(device->m_dac_block_cache.IsEmpty());
        EXPECT_TRUE(device->m_hv_block_cache.IsEmpty());
    });
}

// Pause halts the unit; Restart sends the channel set-up again, after which the halted
// unit streams on.
TEST_F(Zvo648Requests, PauseAndRestartWhileStreaming)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use648{0x3, false, false, true}, 1000), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPauseAndRestart(*device, {{3, 0x7FFF, 0, 8}, {1, 2, 0x3, 8}}));
    EXPECT_EQ(device->Stop(), 0);
}

// The unit takes the byte of its digital outputs with the halves exchanged.
TEST_F(Zvo648Requests, DigitalOutputs)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    ClearLog();
    EXPECT_EQ(device->SetDOutput(0x12), 0);
    EXPECT_EQ(device->m_dout_value, 0x12);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0x12);
    EXPECT_EQ(device->SetDOutput(0x1F0), 0);
    m_sim->Refuse(5, 1);
    EXPECT_EQ(device->SetDOutput(3), 9);
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 0x21, 0, 8}, {5, 0x0F, 0, 8}, {5, 0x30, 0, 8}}));

    // A change of the lines from a sequence message, from the device's first line on.
    CSequenceMessage message;
    message.m_dout_on = 0x300;
    message.m_dout_keep = 0xFFFFFFFF;
    device->m_first_dout = 8;
    device->m_dout_value = 0x10;
    ClearLog();
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 0x31, 0, 8}}));
}

// The unit chains with the model-17 units: its Sync In hangs on the Sync Out of a ZVO560
// before it on the bus, and it sends the same synchronisation requests.
TEST_F(Zvo648Requests, SynchronisesWithTheModel17Units)
{
    m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim:m17,m16"));
    ASSERT_NE(m_bus, nullptr);
    CUsbHostProvider::Set(m_bus);
    CZvo560Device head(0);
    CZvo648Device unit(1);
    ASSERT_EQ(head.m_model, 17);
    ASSERT_EQ(unit.m_model, 16);
    EXPECT_FALSE(unit.SyncStatus(false, true, true));  // the head's Sync Out not driven yet
    EXPECT_FALSE(head.SyncStatus(false, true, false)); // driven low
    EXPECT_TRUE(unit.SyncStatus(false, true, true));
    EXPECT_TRUE(unit.SyncStatus(true, true, false));
    const std::vector<Req> requests = wiredtest::RequestsOf(*m_bus->GetUnit(1));
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(std::vector<Req>(requests.end() - 3, requests.end()),
              (std::vector<Req>{{13, 0, 0, 8}, {14, 3, 0, 8}, {13, 3, 0, 8}}));
}

// An output change that starts both outputs starts each once: output 1 fires its block, and
// output 2's train block is written (which starts it).
TEST_F(Zvo648Requests, OutputChangeStartsEachOutputOnce)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    SetProtocol(*device, 0, wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_PULSE, 0.009f));
    SetProtocol(*device, 1, wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_HV_TRAIN, 0.009f));
    CSequenceMessage message;
    message.Reset();
    message.m_dac_changes[0] = 1;
    message.m_dac_changes[1] = 1;
    ClearLog();
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}, {7, 1, 0, 8}}));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0][0], 0); // output 1's parameter block
    EXPECT_EQ(blocks[1][0], 1); // output 2's train
    EXPECT_TRUE(m_sim->GetState().train_playing);

    // Stopping both: output 1 to 0 V, output 2 off, each once.
    message.m_dac_changes[0] = 2;
    message.m_dac_changes[1] = 2;
    ClearLog();
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}, {6, 0, 1, 8}}));
    EXPECT_FALSE(m_sim->GetState().train_playing);
}

// An emulated unit and a unit that is gone: nothing reaches a bus.
TEST_F(Zvo648Requests, ClosedAndEmulatedUnitsSendNothing)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use648{0x3, true, true, true}, 1000), 0);
    m_bus->Unplug(0);
    CZvo648Device emulated(-1, 16);
    ASSERT_EQ(Prepare(emulated, Use648{0x3, true, true, true}, 1000), 0);
    for (CZvo648Device* unit : {device.get(), &emulated}) {
        SCOPED_TRACE(unit->GetDeviceIndex());
        EXPECT_EQ(unit->PreStartSetup(nullptr), 7);
        EXPECT_EQ(unit->StartAcquisition(0), 7);
        ExpectCallsWithoutAUnit(*unit, 3);
        EXPECT_EQ(unit->TestDevice(), 0); // no unit: nothing asked, nothing sent
    }
    int trim1 = 46;
    int trim2 = 46;
    EXPECT_EQ(emulated.CalculateOffset(trim1, trim2), 100);
    EXPECT_EQ(emulated.FindOffset(), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Blocks().empty());
}

// The emulated unit built by the factory: ten inputs (two bio-amplifier inputs with five
// modes, eight ±10 V inputs), the voltage and the current output with their limits, one
// digital input, eight lines each way, and the model's rates.
TEST_F(Zvo648Requests, EmulatedChannelTable)
{
    const std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(16, -1);
    auto* device = dynamic_cast<CZvo648Device*>(made.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetDeviceName(), "ZVO648");
    ASSERT_EQ(device->m_analog_channels.size(), 10u);
    ASSERT_EQ(device->m_dac_channels.size(), 2u);
    EXPECT_EQ(device->m_din_channels.size(), 1u);
    wiredtest::ExpectSamplingTable(*device, {2, 2, 8, 8, 200000.0f, 1000.0f, 1000.0f, true});

    // The counts run over the whole range.
    const std::vector<wiredtest::MillivoltMode> bio = {
        {"DC", 1000, 1000, 0, 37, 0, 10000},
        {"0.3-30Hz 5mV", 20, 20, 6, 155, 300, 30},
        {"0.03-150Hz  5mV", 20, 20, 6, 153, 30, 150},
        {"3-10KHz  5mV", 20, 20, 6, 155, 3000, 10000},
        {"0.3-30Hz  2.5mV", 10, 10, 7, 163, 300, 30},
    };
    ASSERT_EQ(bio.size(), 5u);
    for (size_t input = 0; input < 2; ++input) {
        wiredtest::ExpectMillivoltModes(device->m_analog_channels[input], bio, 2);
    }
    for (size_t input = 2; input < 10; ++input) {
        ASSERT_EQ(device->m_analog_channels[input].m_modes.size(), 1u);
        const CChannelMode& mode = device->m_analog_channels[input].m_modes[0];
        EXPECT_EQ(mode.m_name, "Record");
        EXPECT_EQ(mode.m_unit, "Volts");
        EXPECT_EQ(mode.m_mode_type, 0);
        EXPECT_EQ(mode.m_lp_filter, -1);
    }
    const CChannelMode& volts = device->m_dac_channels[0].m_modes.at(0);
    EXPECT_EQ(volts.m_unit, "Volts");
    EXPECT_EQ(volts.m_unit_value2, -10.0f);
    const CChannelMode& current = device->m_dac_channels[1].m_modes.at(0);
    EXPECT_EQ(current.m_unit, "mA");
    EXPECT_EQ(current.m_range_max, 20.0f);
    EXPECT_EQ(current.m_range_min, 0.0f);
    EXPECT_EQ(current.m_unit_value1, 10.0f);
    EXPECT_EQ(current.m_raw_value1, 4096.0f);
    EXPECT_EQ(current.m_raw_value2, 2048.0f);
    EXPECT_EQ(
        std::memcmp(&device->m_dac_channels[0].GetCommonLimits(), &dac_648_common_limits, sizeof(DAC_Common_Limits)),
        0);
    EXPECT_EQ(
        std::memcmp(&device->m_dac_channels[1].GetCommonLimits(), &dac_648HV_common_limits, sizeof(DAC_Common_Limits)),
        0);

    // Another model builds no channels.
    CZvo648Device other(-1, 17);
    EXPECT_TRUE(other.m_analog_channels.empty());
    EXPECT_TRUE(other.m_dac_channels.empty());
    EXPECT_EQ(other.m_sync_family, 2);
}

} // namespace
