// The 700-series driver's request sequences as the simulated unit logs them: identification
// with the channels' availability, preparation over the hardware rates, start with and
// without outputs, stop, pause, restart, digital outputs, synchronisation and the failures.
#include "Zvo704TestBench.h"

#include "ZvoLogCapture.h"

#include <cmath>

namespace {

using wiredtest::Req;

class Zvo704Requests : public wiredtest::Zvo704Test
{
};

// Stop first (digital outputs off, sampling and outputs stopped, synchronisation lines
// released), then the identification, the availability and, after each output's block,
// the option status.
TEST_F(Zvo704Requests, IdentificationSequenceAndIdentity)
{
    NewBus(7);
    zvotest::LogCapture log;
    CZvo704Device device(0);
    EXPECT_EQ(device.m_model, 7);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 0, 0, 8},
                                            {10, 0, 0, 8},
                                            {3, 0, 0, 8},
                                            {13, 0, 0, 8},
                                            {12, 0, 0, 8},
                                            {0, 0x0BF0, 0, 64},
                                            {1, 0x0BF0, 0, 8},
                                            {12, 0x0BF0, 0, 8}}));
    EXPECT_EQ(device.GetDeviceName(), "ZVO704");
    EXPECT_EQ(device.m_serial_number, "SIMB50N0000F5");
    EXPECT_EQ(device.m_firmware_level, 5);
    EXPECT_EQ(device.m_sync_family, 1);
    EXPECT_TRUE(device.m_option_flag);
    EXPECT_TRUE(log.Texts(wxLOG_Message).empty());
    EXPECT_FALSE(device.m_usb.IsDeviceOpened()); // closed until a recording checks it
    // Each output's block went out fired, with the words of construction.
    const auto blocks = m_sim->GetUsbUnit()->GetOutCapture();
    ASSERT_EQ(blocks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[static_cast<size_t>(i)][0], 16 + i);
        EXPECT_EQ(wiredtest::BlockField(blocks[static_cast<size_t>(i)], 39, 2), 1u); // sample period
        EXPECT_EQ(blocks[static_cast<size_t>(i)][42], 8);                            // rate code
    }
}

// The availability word decides the outputs set up and whether the toolkit's log hears of
// it: a complete standard unit says nothing, an edition always speaks.
TEST_F(Zvo704Requests, AvailabilityByModel)
{
    struct Case
    {
        int model;
        int available; // -1: the availability request refused
        int outputs;   // blocks written
        const char* message;
        unsigned masks;
        const char* name;
    };
    const Case cases[] = {
        {7, 0x000F, 4, nullptr, 0x000F, "ZVO704"},
        {8, 0x00FF, 8, nullptr, 0x00FF, "ZVO708"},
        {9, 0xFFFF, 16, nullptr, 0xFFFF, "ZVO716"},
        {202, 0x000F, 4, "Channels available f", 0x000F, "Corvan4_K9"},
        {203, 0x00FF, 8, "Channels available ff", 0x00FF, "Corvan8_K9"},
        {204, 0xFFFF, 16, "Channels available ffff", 0xFFFF, "Corvan16_K9"},
        {8, 0x000F, 8, "Channels available f", 0x000F, "ZVO708"},
        {9, 0x00FF, 16, "Channels available ff", 0x00FF, "ZVO716"},
        {7, 0x0007, 4, "Channels available 7", 0x0007, "ZVO704"},
        {7, -1, 4, "Channels available 0", 0x0000, "ZVO704"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " 0x" << std::hex << c.available);
        NewBus(c.model);
        if (c.available < 0)
            m_sim->Refuse(1);
        else
            m_sim->SetAvailability(static_cast<uint16_t>(c.available));
        zvotest::LogCapture log;
        CZvo704Device device(0);
        EXPECT_EQ(device.m_model, c.model);
        EXPECT_EQ(device.GetDeviceName(), c.name);
        EXPECT_EQ(m_sim->GetUsbUnit()->GetOutCapture().size(), static_cast<size_t>(c.outputs));
        const std::vector<wxString> messages = log.Texts(wxLOG_Message);
        if (c.message)
            EXPECT_EQ(messages, std::vector<wxString>{c.message});
        else
            EXPECT_TRUE(messages.empty());
        // The masks hold the availability until the first device set-up.
        EXPECT_EQ(device.m_analog_used.to_ullong(), c.masks);
        EXPECT_EQ(device.m_dac_used.to_ullong(), c.masks);
    }
}

TEST_F(Zvo704Requests, UnitsThatAreNotIdentified)
{
    NewBus(9);
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvo704Device>(17);
    // The refused unit was sent no block.
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetOutCapture().empty());
}

// The sample timer of each hardware rate R (oversampling × speed): period 100000 / R in
// 10 µs, reload 2 × period - 1, divided by a factor that multiplies the oversampling at the
// slowest rates; the rate code of the blocks; the data rate from R.
TEST_F(Zvo704Requests, PreparationOverTheHardwareRates)
{
    struct Case
    {
        float rate;
        int period;
        int reload;
        int code;
        int factor;
    };
    const Case cases[] = {
        {5, 20000, 39999, 120, 1}, {7, 14285, 28569, 120, 1}, {10, 10000, 999, 40, 20}, {20, 5000, 999, 40, 10},
        {50, 2000, 999, 40, 4},    {100, 1000, 1999, 40, 1},  {200, 500, 999, 40, 1},   {300, 333, 665, 8, 1},
        {500, 200, 399, 32, 1},    {1000, 100, 199, 24, 1},   {2000, 50, 99, 16, 1},    {5000, 20, 39, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        auto device = Identified(7);
        ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
        device->m_oversampling = 1;
        device->m_speed = c.rate;
        ClearLog();
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(device->m_sample_period, c.period);
        EXPECT_EQ(device->m_timer_reload, c.reload);
        EXPECT_EQ(device->m_rate_code, c.code);
        EXPECT_EQ(device->m_oversampling, c.factor);
        EXPECT_EQ(device->m_channel_off_mask, 0xFFF0);
        EXPECT_EQ(device->m_bytes_per_sec, static_cast<int>(c.rate) * 4 * 4);
        EXPECT_EQ(Requests(), (std::vector<Req>{{11, 0, 4, 8}, {9, c.reload, 0xFFF0, 8}}));
        // Every output got its neutral block with the new words.
        const auto blocks = Blocks();
        ASSERT_EQ(blocks.size(), 4u);
        for (const auto& block : blocks) {
            EXPECT_EQ(wiredtest::BlockField(block, 39, 2), static_cast<uint32_t>(c.period));
            EXPECT_EQ(block[42], c.code);
        }
        // The unit samples at 200000 / (reload + 1): the rate asked for (times the factor),
        // up to the whole periods of its timer.
        EXPECT_DOUBLE_EQ(m_sim->GetState().sub_samples_per_second, 200000.0 / (c.reload + 1));
        EXPECT_NEAR(m_sim->GetState().sub_samples_per_second, c.rate * c.factor, c.rate * c.factor * 2e-3);
    }
}

// The channels in use: the words per sub-sample count inputs and recorded outputs, the
// off mask holds the others, the option of the unit becomes wValue 1 of request 11.
TEST_F(Zvo704Requests, ChannelSetupOfTheChannelsInUse)
{
    struct Case
    {
        int inputs;
        int outputs;
        bool option;
        Req setup;
        int off_mask;
    };
    const Case cases[] = {
        {4, 0, false, {11, 0, 4, 8}, 0xFFF0},
        {2, 4, false, {11, 0, 6, 8}, 0xFFF0},
        {1, 0, true, {11, 1, 1, 8}, 0xFFFE},
        {3, 1, false, {11, 0, 4, 8}, 0xFFF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs " << c.outputs << " outputs");
        NewBus(7);
        m_sim->SetOptionStatus(c.option);
        CZvo704Device device(0);
        EXPECT_EQ(device.m_option_flag, !c.option);
        ASSERT_EQ(Prepare(device, c.inputs, c.outputs, 1000.0), 0);
        ClearLog();
        ASSERT_EQ(device.PreStartSetup(nullptr), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{c.setup, {9, 199, c.off_mask, 8}}));
        EXPECT_EQ(m_sim->GetState().words, c.setup.index);
    }
}

// A rate below one sample per second, or beyond an int, is never divided by: 9, and
// nothing reaches the unit.
TEST_F(Zvo704Requests, NoRateSendsNothing)
{
    auto device = Identified(7);
    ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
    ClearLog();
    for (float speed : {0.0f, 0.5f, -10.0f, NAN, 3e9f}) {
        device->m_oversampling = 1;
        device->m_speed = speed;
        EXPECT_EQ(device->PreStartSetup(nullptr), 9) << speed;
    }
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
}

TEST_F(Zvo704Requests, RefusedChannelSetup)
{
    auto device = Identified(7);
    ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
    m_sim->Refuse(11, 1);
    ClearLog();
    EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    EXPECT_EQ(Requests(), (std::vector<Req>{{11, 0, 4, 8}}));
}

// Without outputs the start still sends request 5, with every bit set (none starts); with
// them each output's block goes out first and the four outputs start.
TEST_F(Zvo704Requests, StartWithAndWithoutOutputs)
{
    for (int start_all : {0, 1}) {
        SCOPED_TRACE(start_all);
        auto device = Identified(7);
        ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        ClearLog();
        ASSERT_EQ(device->StartAcquisition(start_all), 0);
        EXPECT_TRUE(device->m_usb.IsRecording());
        EXPECT_EQ(Requests(), (std::vector<Req>{{5, 1, start_all ? 0xFFF0 : 0xFFFF, 8}}));
        EXPECT_EQ(Blocks().size(), start_all ? 4u : 0u);
        EXPECT_EQ(m_sim->GetState().running_outputs, start_all ? 0x000F : 0);
        EXPECT_EQ(device->Stop(), 0);
    }
}

TEST_F(Zvo704Requests, StopSequence)
{
    auto device = Identified(7);
    ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_EQ(device->StartAcquisition(1), 0);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(device->m_usb.IsRecording());
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 0, 0, 8}, {10, 0, 0, 8}, {3, 0, 0, 8}, {13, 0, 0, 8}, {12, 0, 0, 8}}));
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_FALSE(m_sim->GetState().sampling);
    EXPECT_EQ(m_sim->GetState().running_outputs, 0);
    EXPECT_FALSE(device->m_dac_block_cache[0].IsEmpty()); // the blocks stay for the next start

    // A refused stop of sampling or of the outputs returns 9 before the buffer is freed.
    for (uint8_t refused : {uint8_t(10), uint8_t(3)}) {
        SCOPED_TRACE(int(refused));
        ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        m_sim->Refuse(refused, 1);
        ClearLog();
        EXPECT_EQ(device->Stop(), 9);
        EXPECT_NE(device->m_raw_buffer, nullptr);
        EXPECT_EQ(Requests().size(), refused == 10 ? 2u : 3u);
    }

    ExpectConvertersStop(*device, {10, 0, 0, 8});
}

TEST_F(Zvo704Requests, PauseAndRestartWhileStreaming)
{
    auto device = Identified(7);
    ASSERT_EQ(Prepare(*device, 4, 0, 1000.0), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPauseAndRestart(*device, {{10, 0, 0, 8}, {3, 0, 0, 8}, {9, 199, 0xFFF0, 8}}));
    EXPECT_FALSE(device->m_usb.IsPaused());
    for (const auto& t : m_sim->GetUsbUnit()->GetLog()) {
        if (t.op == SimUsbUnit::Op::Control) {
            EXPECT_NE(t.thread, std::this_thread::get_id()); // from the reader thread
        }
    }
    EXPECT_EQ(device->Stop(), 0);

    // Without the stream the refusal of the outputs' stop shows.
    ASSERT_EQ(device->CheckDevice(), 0);
    m_sim->Refuse(3, 1);
    EXPECT_EQ(device->Pause(), 9);
}

TEST_F(Zvo704Requests, DigitalOutputs)
{
    auto device = Identified(7);
    ExpectDigitalOutputs(*device, 7);
}

// Sync Out set-up (13) and the status with Sync In (12) of two units: the second unit's
// Sync In hangs on the first unit's Sync Out and reads set while that line is driven low.
TEST_F(Zvo704Requests, Synchronisation)
{
    NewBus(7);
    auto second = AddSim704(7);
    second->WireSyncInFrom(*m_sim);
    CZvo704Device head(0);
    CZvo704Device follower(1);
    ClearLog();
    second->GetUsbUnit()->ClearLog();

    EXPECT_FALSE(head.SyncStatus(false, true, false));
    EXPECT_TRUE(follower.SyncStatus(false, true, true)); // head driven low
    EXPECT_FALSE(head.SyncStatus(true, true, false));
    EXPECT_FALSE(follower.SyncStatus(false, true, false)); // head high
    EXPECT_FALSE(head.SyncStatus(false, false, false));
    EXPECT_FALSE(follower.SyncStatus(false, false, true)); // not driven
    EXPECT_EQ(
        Requests(),
        (std::vector<Req>{{13, 2, 0, 8}, {12, 2, 0, 8}, {13, 3, 0, 8}, {12, 3, 0, 8}, {13, 0, 0, 8}, {12, 0, 0, 8}}));
    EXPECT_EQ(wiredtest::RequestsOf(*second->GetUsbUnit()),
              (std::vector<Req>{{12, 0, 0, 8}, {13, 2, 0, 8}, {12, 2, 0, 8}, {12, 0, 0, 8}}));
}

// A unit that is gone, and an emulated unit: the operations that need the unit give their
// codes and nothing reaches a bus.
TEST_F(Zvo704Requests, ClosedAndEmulatedUnitsSendNothing)
{
    auto device = Identified(7);
    ASSERT_EQ(Prepare(*device, 4, 4, 1000.0), 0);
    m_bus->Unplug(0);
    CZvo704Device emulated(-1, 9);
    for (CZvo704Device* unit : {device.get(), &emulated}) {
        SCOPED_TRACE(unit->GetDeviceIndex());
        EXPECT_EQ(unit->PreStartSetup(nullptr), unit == device.get() ? 7 : 9);
        EXPECT_EQ(unit->StartAcquisition(1), 7);
        ExpectCallsWithoutAUnit(*unit, 0xF);
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(emulated.m_dac_block_cache[0].GetLength(), 0u);
}

} // namespace
