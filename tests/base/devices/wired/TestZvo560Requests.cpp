// The model-17 driver's request sequences as the simulated unit logs them: identification,
// gain and filters, preparation, stop, pause, restart, digital outputs, synchronisation and
// the failures.
#include "Zvo560TestBench.h"

#include "CAcquisitionModule.h"

#include <cmath>

namespace {

using wiredtest::Req;
using wiredtest::Use;

class Zvo560Requests : public wiredtest::Zvo560Test
{
};

// Identification of the default simulated unit (firmware 5: 8-byte replies) in the first
// mode: ECG1, low-pass 30 Hz (index 3), 0.5 Hz high-pass (0x20), gain 4 (0x14).
TEST_F(Zvo560Requests, IdentificationSequenceAndIdentity)
{
    CZvo560Device device(0);
    EXPECT_EQ(device.m_model, 17);
    EXPECT_EQ(Requests(), (std::vector<Req>{{0, 0x0BF0, 0, 64},
                                            {3, 0x7FFF, 0, 8},
                                            {6, 0x7FFF, 0, 8},
                                            {11, 3, 0x34, 8},
                                            {11, 12, 60, 8}}));
    EXPECT_EQ(device.m_serial_number, "SIMB50N0000F5");
    EXPECT_EQ(device.GetDeviceName(), "ZVO560");
    EXPECT_EQ(device.m_hw_variant, 50);
    EXPECT_EQ(device.m_firmware_level, 5);
    EXPECT_FALSE(device.m_lp_index_workaround);
    EXPECT_EQ(device.m_analog_used.to_ulong(), 0xFFu);
    EXPECT_FALSE(device.m_usb.IsDeviceOpened()); // closed until a recording checks it
}

TEST_F(Zvo560Requests, IdentificationTexts)
{
    using Case = wiredtest::IdentificationCase;
    const Case cases[] = {
        {"ZVB12N3456F5", "ZVB12N3456F5", 12, 5, 8, false},
        {"ZVB12N3456F4", "ZVB12N3456F4", 12, 4, 8, true},
        {"B7N1F2", "B7N1F2", 7, 2, 0, true},
        {"F3", "F3", 0, 3, 8, true},
        {"NO NUMBERS", "NO NUMBERS", 0, 0, 0, true}, // an "N" but no "B", no "F"
        {"N12B34", "N12B34", 0, 0, 0, true},          // the "N" before the "B"
        {"BxN1Fy", "BxN1Fy", 0, 0, 0, true},          // letters where the numbers stand
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLM", 0, 0, 0, true}, // 13 characters at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_sim->SetIdentification(c.text);
        ClearLog();
        CZvo560Device device(0);
        wiredtest::ExpectIdentity(device, c);
        EXPECT_EQ(device.m_lp_index_workaround, c.workaround);
        ASSERT_GE(Requests().size(), 2u);
        EXPECT_EQ(Requests()[1], (Req{3, 0x7FFF, 0, c.reply_length}));
    }
}

// Only every second byte from byte 4 on carries the text; a zero byte ends it.
TEST_F(Zvo560Requests, IdentificationReadsEverySecondByte)
{
    m_sim->SetReply(0, wiredtest::InterleavedReply("AB12N3F6", 4, 'x', 'x'));
    CZvo560Device device(0);
    wiredtest::ExpectSerialBoardFirmware(device, "AB12N3F6", 12, 6);
}

TEST_F(Zvo560Requests, UnitsThatAreNotIdentified)
{
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvo560Device>(7);
}

// Gain and filters over the five modes: (11, low-pass index, high-pass bits | gain bits).
TEST_F(Zvo560Requests, InputModes)
{
    struct Case
    {
        int mode;
        int lp_index;
        int bits;
        float full_scale;
    };
    const Case cases[] = {
        {0, 3, 0x20 | 0x14, 12.5f},  // ECG1 0.5-30Hz
        {1, 11, 0x00 | 0x14, 12.5f}, // ECG2 0.05-150Hz: no high-pass bits
        {2, 29, 0x60 | 0x14, 12.5f}, // EMG 5-10kHz
        {3, 3, 0x20 | 0x18, 5.0f},   // EEG 0.5-30Hz
        {4, 21, 0x20 | 28, 2.5f},    // ERG 0.5-2kHz
    };
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    CAnalogInChannel& input = device->m_analog_channels[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(input.SetCurrentChannelMode(c.mode), 0);
        ClearLog();
        EXPECT_EQ(device->SetInputMode(), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{11, c.lp_index, c.bits, 8}}));
        float slope = 0;
        float offset = 0;
        input.GetCalibration(slope, offset);
        EXPECT_FLOAT_EQ(slope, 2 * c.full_scale / 65535.0f);
        EXPECT_FLOAT_EQ(offset, -c.full_scale);
    }
}

// Low-pass index and high-pass bits by firmware, board and filter values.
TEST_F(Zvo560Requests, FilterCodesByFirmwareAndBoard)
{
    struct Case
    {
        const char* identification;
        int high_pass;
        int low_pass;
        int lp_index;
        int hp_bits;
    };
    const Case cases[] = {
        {"SIMB50N0000F4", 500, 50, 6, 0x20},      // firmware below 5 skips index 5
        {"SIMB50N0000F4", 500, 300, 14, 0x20},    // and index 13
        {"SIMB50N0000F5", 500, 50, 5, 0x20},      // firmware 5 sends them
        {"SIMB50N0000F5", 500, 300, 13, 0x20},
        {"SIMB50N0000F5", 500, 20001, 0xFFFF, 0x20}, // no setting that high
        {"SIMB50N0000F5", 500, 20000, 30, 0x20},
        {"SIMB49N0000F5", 2000, 30, 3, 0x20},     // boards to 49 have no 2 Hz: 0.5 Hz
        {"SIMB50N0000F5", 2000, 30, 3, 0xE0},
        {"SIMB50N0000F5", 30000, 30, 3, 0xA0},
        {"SIMB50N0000F5", 100000, 30, 3, 0xE0},
        {"SIMB50N0000F5", -1, 30, 3, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.identification << " hp " << c.high_pass << " lp " << c.low_pass);
        m_sim->SetIdentification(c.identification);
        auto device = Identified();
        ASSERT_EQ(device->CheckDevice(), 0);
        ASSERT_NE(wiredtest::WithFilters(*device, c.high_pass, c.low_pass), nullptr);
        EXPECT_EQ(device->SetInputMode(), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{11, c.lp_index, c.hp_bits | 0x14, 8}}));
    }
}

TEST_F(Zvo560Requests, RefusedGainAndFilters)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    float slope_before = 0;
    float offset = 0;
    device->m_analog_channels[0].SetCurrentChannelMode(3);
    device->m_analog_channels[0].SetCurrentSlopeOffset(-1, 1.0f, 1.0f, 0.0f, 0.0f);
    device->m_analog_channels[0].GetCalibration(slope_before, offset);
    m_sim->Refuse(11, 1);
    EXPECT_EQ(device->SetInputMode(), 9);
    float slope = 0;
    device->m_analog_channels[0].GetCalibration(slope, offset);
    EXPECT_FLOAT_EQ(slope, slope_before); // the calibration stays
}

// One input at 1000 samples per second, oversampled 10 times: the unit runs at 10000 per
// second, so the delay word is 1 - 20 = -19 and 20000 bytes per second are announced.
TEST_F(Zvo560Requests, PreparationOfOneInputAt1000PerSecond)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
    EXPECT_EQ(device->m_oversampling, 10);
    EXPECT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x8000, 0x8000, 8},
                                            {6, 0x7FFF, 0, 8}, // the output's protocol: "Off"
                                            {11, 3, 0x34, 8},
                                            {1, 0, 1, 8},
                                            {2, 0, 0xFFED, 8},
                                            {4, 0, 0, 8}}));
    EXPECT_EQ(device->m_inter_sample_delay, 0xFFED);
    EXPECT_EQ(device->m_bytes_per_sec, 20000);
    EXPECT_TRUE(device->m_dac_params_sent);
    const SimZvo560Unit::State state = m_sim->GetState();
    EXPECT_DOUBLE_EQ(state.sub_samples_per_second, 10000.0);
    EXPECT_EQ(state.analog_words + state.output_words + state.digital_words, 1);

    // Prepared again before a stop: the protocol is not sent a second time.
    ClearLog();
    EXPECT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Requests().size(), 5u);
}

TEST_F(Zvo560Requests, ChannelSetupWordsAndRoles)
{
    struct Case
    {
        Use use;
        int value;
        int index;
    };
    const Case uses[] = {
        {{true, false, false}, 0, 1},
        {{true, true, false}, 1, 1},
        {{true, true, true}, 3, 1},
        {{false, false, true}, 2, 0},
    };
    for (const Case& c : uses) {
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, c.use, 1000.0), 0);
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        const std::vector<Req> sent = Requests();
        ASSERT_EQ(sent.size(), 6u);
        EXPECT_EQ(sent[3], (Req{1, c.value, c.index, 8}));
    }

    struct Role
    {
        bool enabled;
        bool first;
        int position;
        int code;
    };
    const Role roles[] = {
        {false, true, 1, 0}, {true, true, 1, 1}, {true, true, 0, 0},
        {true, false, 3, 2}, {true, false, 2, 3}, {true, false, 0, 0},
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(testing::Message() << r.enabled << r.first << r.position);
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
        device->m_sync_enabled = r.enabled;
        device->m_first_device = r.first;
        device->m_chain_position = r.position;
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(Requests().back(), (Req{4, r.code, 0, 8}));
    }
}

// A refused set-up request ends the preparation with 9; the gain and role requests are not
// checked.
TEST_F(Zvo560Requests, RefusedPreparationRequests)
{
    struct Case
    {
        int refused;
        int code;
        size_t sent;
    };
    const Case cases[] = {{3, 9, 1}, {1, 9, 4}, {2, 9, 5}, {11, 0, 6}, {4, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
        m_sim->Refuse(static_cast<uint8_t>(c.refused), 1);
        EXPECT_EQ(device->PreStartSetup(nullptr), c.code);
        EXPECT_EQ(Requests().size(), c.sent);
    }
}

// A hardware rate below one sample per second is never divided by: 9, and nothing reaches
// the unit.
TEST_F(Zvo560Requests, NoRateSendsNothing)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
    for (float speed : {0.0f, 0.05f, -10.0f, NAN}) {
        device->m_speed = speed;
        EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    }
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
}

TEST_F(Zvo560Requests, StopSequence)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x8000, 0x8000, 8}, {14, 0, 0, 8}, {13, 0, 0, 8}}));
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_EQ(device->m_raw_buffer_size, 0u);
    EXPECT_FALSE(device->m_dac_params_sent);
    EXPECT_TRUE(device->m_usb.IsDeviceOpened()); // open until the test or the destructor

    // A refused stop returns 9 before anything is cleared.
    ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    m_sim->Refuse(3, 1);
    EXPECT_EQ(device->Stop(), 9);
    EXPECT_NE(device->m_raw_buffer, nullptr);
    EXPECT_TRUE(device->m_dac_params_sent);

    ExpectConvertersStop(*device, {3, 0x8000, 0x8000, 8});
}

TEST_F(Zvo560Requests, PauseAndRestartWhileStreaming)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_EQ(device->StartAcquisition(0), 0);
    ClearLog();
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_TRUE(device->m_usb.IsPaused());
    EXPECT_FALSE(m_sim->GetState().sampling);
    EXPECT_EQ(device->Restart(0xFFFF), 0);
    EXPECT_FALSE(device->m_usb.IsPaused());
    EXPECT_TRUE(m_sim->GetState().sampling);
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x7FFF, 0, 8}, {1, 0, 1, 8}}));
    // Both went to the unit from the reader thread.
    const auto log = m_sim->GetUsbUnit()->GetLog();
    for (const auto& t : log) {
        if (t.op == SimUsbUnit::Op::Control) {
            EXPECT_NE(t.thread, std::this_thread::get_id());
        }
    }
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(device->m_usb.IsRecording());
}

TEST_F(Zvo560Requests, DigitalOutputs)
{
    auto device = Identified();
    ExpectDigitalOutputs(*device, 5);
}

// Sync Out set-up (14) and Sync In reading (13) of two wired units: the second unit's Sync In
// hangs on the first unit's Sync Out and reads set while that line is driven low.
TEST_F(Zvo560Requests, Synchronisation)
{
    auto second = AddSimUnit();
    second->WireSyncInFrom(*m_sim);
    auto head = Identified();
    CZvo560Device follower(1);
    second->GetUsbUnit()->ClearLog();

    EXPECT_FALSE(head->SyncStatus(false, true, false));
    EXPECT_TRUE(follower.SyncStatus(false, true, true)); // head driven low
    EXPECT_FALSE(head->SyncStatus(true, true, false));
    EXPECT_FALSE(follower.SyncStatus(false, true, false)); // head high
    EXPECT_FALSE(head->SyncStatus(false, false, false));
    EXPECT_FALSE(follower.SyncStatus(false, false, true)); // not driven
    EXPECT_EQ(Requests(), (std::vector<Req>{{14, 2, 0, 8}, {13, 2, 0, 8}, {14, 3, 0, 8}, {13, 3, 0, 8},
                                            {14, 0, 0, 8}, {13, 0, 0, 8}}));
    EXPECT_EQ(Requests(*second), (std::vector<Req>{{13, 0, 0, 8}, {14, 2, 0, 8}, {13, 2, 0, 8}, {13, 0, 0, 8}}));

    // A scripted reply byte is what the driver reads.
    m_sim->SetReply(13, {1});
    EXPECT_TRUE(head->SyncStatus(false, true, true));
}

// A unit that is gone: the operations that check it give 7 and send nothing.
TEST_F(Zvo560Requests, UnpluggedUnit)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, Use{}, 1000.0), 0);
    m_bus->Unplug(0);
    EXPECT_EQ(device->PreStartSetup(nullptr), 7);
    EXPECT_EQ(device->StartAcquisition(0), 7);
    EXPECT_FALSE(device->SyncStatus(true, true, false));
    EXPECT_EQ(device->SetDOutput(1), 8);
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(device->Restart(0), 0);
    EXPECT_EQ(device->StartDacs(1, true, true), 0);
    EXPECT_EQ(device->StopDacs(1), 0);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_TRUE(Requests().empty());
}

} // namespace

namespace {

// The simulated bus of the host selection: "sim:N" puts N units on it, chained Sync Out to
// Sync In in bus order, and the search orders them as a chain from the first.
TEST_F(Zvo560Requests, SimulatedBusOfTheHostSelection)
{
    struct Case
    {
        const char* choice;
        int units;
        std::vector<int> positions;
    };
    const Case cases[] = {{"sim:0", 0, {}}, {"sim", 1, {0}}, {"sim:3", 3, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        CUsbHostProvider::Set(CUsbHostProvider::MakeHost(c.choice));
        CAcquisitionModule module;
        ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(module.GetDevicesCount(), c.units);
        std::vector<int> positions;
        for (int k = 0; k < c.units; ++k) {
            CDevice* device = module.m_current_devices.at(static_cast<size_t>(k));
            EXPECT_EQ(device->m_serial_number, wxString::Format("SIMB50N%04dF5", k));
            EXPECT_TRUE(device->m_sync_enabled);
            positions.push_back(device->m_chain_position);
        }
        EXPECT_EQ(positions, c.positions);
    }
}

} // namespace
