// The 800- and 900-series driver's request sequences as the simulated unit logs them:
// identification by firmware, preparation with up to 64 inputs, stop, pause, restart,
// digital outputs, the synchronisation it takes no part in, and the failures.
#include "Zvo8xxTestBench.h"

#include <cmath>

namespace {

using wiredtest::Req;

class Zvo8xxRequests : public wiredtest::Zvo8xxTest
{
};

TEST_F(Zvo8xxRequests, IdentificationByModelAndFirmware)
{
    struct Case
    {
        int model;
        const char* identification;
        const char* name;
        int firmware;
        int reply_length;
    };
    const Case cases[] = {
        {12, "SIMB50N0000F5", "ZVO808", 5, 8}, {13, "SIMB50N0000F2", "ZVO816", 2, 8},
        {14, "SIMB50N0000F1", "ZVO832", 1, 0}, {15, "SIMB50N0000", "ZVO864", 0, 0},
        {48, "SIMB50N0000F3", "ZVO908", 3, 8}, {49, "SIMB50N0000F5", "ZVO916", 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        NewBus(c.model);
        m_sim->SetIdentification(c.identification);
        CZvo8xxDevice device(0);
        EXPECT_EQ(device.m_model, c.model);
        EXPECT_EQ(device.GetDeviceName(), c.name);
        EXPECT_EQ(device.m_serial_number, c.identification);
        EXPECT_EQ(device.m_firmware_level, c.firmware);
        EXPECT_EQ(device.m_hw_variant, 0); // no board number is read
        EXPECT_EQ(device.m_reply_length, c.reply_length);
        // Only the stimulator goes off: no halt, no gain or filter request.
        EXPECT_EQ(Requests(), (std::vector<Req>{{0, 0x0BF0, 0, 64}, {6, 0x7FFF, 0, c.reply_length}}));
        EXPECT_EQ(device.m_analog_used.to_ullong(), 0xFFu);
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    }
}

TEST_F(Zvo8xxRequests, UnitsThatAreNotIdentified)
{
    NewBus(13);
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvo8xxDevice>(7);
}

// The preparation: the protocol once after a stop, then channel set-up, inter-sample delay
// and start. The channel set-up carries inputs 1 to 16; the delay and the data rate count
// every input in use.
TEST_F(Zvo8xxRequests, PreparationOfTheChannelsInUse)
{
    struct Case
    {
        int model;
        int inputs;
        bool output;
        bool digital;
        double speed;
        Req setup;
        int delay;
        int bytes_per_sec;
    };
    const Case cases[] = {
        {12, 8, false, false, 1000, {1, 0, 0xFF, 8}, 8 - 200, 16000},
        {12, 2, true, true, 1000, {1, 3, 0x3, 8}, 2 - 200, 4000},
        {13, 16, true, false, 5000, {1, 1, 0xFFFF, 8}, 16 - 40, 160000},
        {14, 20, false, false, 1000, {1, 0, 0xFFFF, 8}, 20 - 200, 40000},
        {15, 64, false, true, 1562.5, {1, 2, 0xFFFF, 8}, 64 - 128, 1562 * 64 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << ": " << c.inputs << " inputs");
        auto device = Identified(c.model);
        ASSERT_EQ(Prepare(*device, c.inputs, c.output, c.digital, c.speed), 0);
        ASSERT_EQ(device->m_oversampling, 1);
        ClearLog();
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        const uint16_t delay = static_cast<uint16_t>(c.delay);
        EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}, c.setup, {2, 0, delay, 8}, {4, 0, 0, 8}}));
        EXPECT_EQ(Blocks().size(), 1u); // the output's protocol, "Off"
        EXPECT_EQ(device->m_inter_sample_delay, delay);
        EXPECT_EQ(device->m_bytes_per_sec, c.bytes_per_sec);
        EXPECT_TRUE(device->m_dac_params_sent);

        // Prepared again before a stop: the protocol is not sent a second time.
        ClearLog();
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{c.setup, {2, 0, delay, 8}, {4, 0, 0, 8}}));
    }
}

// A refused request of the preparation ends it with 9 and a trace line.
TEST_F(Zvo8xxRequests, RefusedPreparationRequests)
{
    const RefusedStep cases[] = {
        {1, 1, "CZvo8xxDevice::PreStartSetup: Failed to Setup Hardware Channels\n"},
        {2, 2, "CZvo8xxDevice::PreStartSetup: Failed to Set InterSample Delay\n"},
        {4, 3, "CZvo8xxDevice::PreStartSetup: Failed to Start Hardware\n"},
    };
    for (const RefusedStep& c : cases) {
        auto device = Identified(12);
        ASSERT_EQ(Prepare(*device, 8, false, false, 1000), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        ExpectRefusedPreparation(*device, c);
    }
}

// A rate below one sample per second is never divided by: 9, and nothing reaches the unit.
TEST_F(Zvo8xxRequests, NoRateSendsNothing)
{
    auto device = Identified(12);
    ASSERT_EQ(Prepare(*device, 8, false, false, 1000), 0);
    for (float speed : {0.0f, 0.5f, -1.0f, NAN}) {
        device->m_speed = speed;
        EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    }
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
}

TEST_F(Zvo8xxRequests, StopSequence)
{
    auto device = Identified(12);
    ASSERT_EQ(Prepare(*device, 8, true, false, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    // No synchronisation request: the family takes no part in it.
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x7FFF, 0, 8}}));
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_FALSE(device->m_dac_params_sent);
    EXPECT_TRUE(device->m_dac_block_cache.IsEmpty());
    EXPECT_FALSE(m_sim->GetState().sampling);

    ASSERT_EQ(Prepare(*device, 8, true, false, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    m_sim->Refuse(3, 1);
    EXPECT_EQ(device->Stop(), 9);
    EXPECT_NE(device->m_raw_buffer, nullptr);
    EXPECT_TRUE(device->m_dac_params_sent);
    EXPECT_FALSE(device->m_dac_block_cache.IsEmpty());

    ExpectConvertersStop(*device, {3, 0x7FFF, 0, 8}, [&] { EXPECT_TRUE(device->m_dac_block_cache.IsEmpty()); });
}

TEST_F(Zvo8xxRequests, PauseRestartDigitalOutputsAndSynchronisation)
{
    auto device = Identified(12);
    ASSERT_EQ(Prepare(*device, 8, false, true, 1000), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPauseAndRestart(*device, {{3, 0x7FFF, 0, 8}, {1, 2, 0xFF, 8}}));
    EXPECT_EQ(device->Stop(), 0);

    ClearLog();
    EXPECT_EQ(device->SetDOutput(0x1A5), 0);
    m_sim->Refuse(5, 1);
    EXPECT_EQ(device->SetDOutput(3), 9);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0xA5);
    EXPECT_FALSE(device->SyncStatus(true, true, false));
    EXPECT_FALSE(device->SyncStatus(false, true, true));
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 0xA5, 0, 8}, {5, 3, 0, 8}}));
}

// A unit that is gone, and an emulated unit: nothing reaches a bus.
TEST_F(Zvo8xxRequests, ClosedAndEmulatedUnitsSendNothing)
{
    auto device = Identified(12);
    ASSERT_EQ(Prepare(*device, 8, true, true, 1000), 0);
    m_bus->Unplug(0);
    CZvo8xxDevice emulated(-1, 15);
    for (CZvo8xxDevice* unit : {device.get(), &emulated}) {
        SCOPED_TRACE(unit->GetDeviceIndex());
        EXPECT_EQ(unit->PreStartSetup(nullptr), unit == device.get() ? 7 : 9);
        EXPECT_EQ(unit->StartAcquisition(0), 7);
        ExpectCallsWithoutAUnit(*unit, 1);
    }
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Blocks().empty());
}

} // namespace
