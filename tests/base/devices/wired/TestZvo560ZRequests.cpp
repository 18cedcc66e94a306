// The model-30 driver's request sequences as the simulated unit logs them: identification
// by firmware, the one microvolt mode's gain and filters with its reversed calibration, the
// preparation and its failure lines, the emulated unit and the factory.
#include "Zvo560ZTestBench.h"

#include "CDeviceFactory.h"

#include <cmath>

namespace {

using wiredtest::Req;

class Zvo560ZRequests : public wiredtest::Zvo560ZTest
{
};

// The calibrated value of a raw count in the input's current mode.
float ZebrafishValueOf(CZvo560ZDevice& device, float count)
{
    float slope = 0;
    float offset = 0;
    device.m_analog_channels[0].GetCalibration(slope, offset);
    return count * slope + offset;
}

// "ZebraFish": low-pass 2000 Hz is index 21, 0.5 Hz high-pass 0x20, gain 6 gives 28; no
// closing filter request after the gain command.
TEST_F(Zvo560ZRequests, IdentificationByFirmware)
{
    struct Case
    {
        const char* text;
        int board;
        int firmware;
        int reply_length;
    };
    const Case cases[] = {
        {"SIMB50N0000F5", 50, 5, 8},
        {"SIMB50N0000F3", 50, 3, 8},
        {"SIMB12N0000F2", 12, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_sim->SetIdentification(c.text);
        ClearLog();
        CZvo560ZDevice device(0);
        EXPECT_EQ(device.m_model, 30);
        EXPECT_EQ(device.GetDeviceName(), "ZVO560Z");
        EXPECT_EQ(device.m_serial_number, c.text);
        EXPECT_EQ(device.m_hw_variant, c.board);
        EXPECT_EQ(device.m_firmware_level, c.firmware);
        EXPECT_EQ(device.m_reply_length, c.reply_length);
        const int length = c.reply_length;
        EXPECT_EQ(
            Requests(),
            (std::vector<Req>{
                {0, 0x0BF0, 0, 64}, {3, 0x7FFF, 0, length}, {6, 0x7FFF, 0, length}, {11, 21, 0x20 | 28, length}}));
        EXPECT_EQ(device.m_analog_used.to_ulong(), 0xFFu);
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
        // The input is inverted: plus full scale at count 0.
        EXPECT_NEAR(ZebrafishValueOf(device, 0.0f), 500.0f, 1e-3f);
        EXPECT_NEAR(ZebrafishValueOf(device, 65535.0f), -500.0f, 1e-3f);
    }
}

TEST_F(Zvo560ZRequests, UnitsThatAreNotIdentified)
{
    // A model-17 unit is not a model 30.
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvo560ZDevice>(17);
}

// Low-pass indices are sent as found (no workaround on any firmware), high-pass bits as for
// model 17, full scale from the microvolt table, always reversed.
TEST_F(Zvo560ZRequests, GainAndFilterCodes)
{
    struct Case
    {
        const char* identification;
        int high_pass;
        int low_pass;
        int gain;
        int lp_index;
        int bits;
        float full_scale;
    };
    const Case cases[] = {
        {"SIMB50N0000F4", 500, 50, 6, 5, 0x20 | 28, 500.0f},    {"SIMB50N0000F3", 500, 300, 6, 13, 0x20 | 28, 500.0f},
        {"SIMB49N0000F5", 2000, 30, 1, 3, 0x20 | 8, 25000.0f}, // no 2 Hz on boards to 49
        {"SIMB50N0000F5", 2000, 30, 2, 3, 0xE0 | 12, 10000.0f}, {"SIMB50N0000F5", 5000, 30, 3, 3, 0x60 | 16, 5000.0f},
        {"SIMB50N0000F5", 500, 30, 4, 3, 0x20 | 20, 2500.0f},   {"SIMB50N0000F5", 500, 30, 5, 3, 0x20 | 24, 1000.0f},
        {"SIMB50N0000F5", 500, 30, 7, 3, 0x20 | 32, 50000.0f}, // outside the table
        {"SIMB50N0000F5", 500, 30, 0, 3, 0x20 | 4, 50000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.identification << " lp " << c.low_pass << " gain " << c.gain);
        m_sim->SetIdentification(c.identification);
        auto device = Identified();
        ASSERT_EQ(device->CheckDevice(), 0);
        CChannelMode* mode = wiredtest::WithFilters(*device, c.high_pass, c.low_pass);
        ASSERT_NE(mode, nullptr);
        mode->m_mode_number = c.gain;
        EXPECT_EQ(device->SetInputMode(), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{11, c.lp_index, c.bits, 8}}));
        EXPECT_NEAR(ZebrafishValueOf(*device, 0.0f), c.full_scale, c.full_scale * 1e-6f);
        EXPECT_NEAR(ZebrafishValueOf(*device, 65535.0f), -c.full_scale, c.full_scale * 1e-6f);
    }
}

TEST_F(Zvo560ZRequests, RefusedGainAndFilters)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    device->m_analog_channels[0].SetCurrentSlopeOffset(-1, 1.0f, 1.0f, 0.0f, 0.0f);
    StartTrace();
    m_sim->Refuse(11, 1);
    EXPECT_EQ(device->SetInputMode(), 9);
    EXPECT_NEAR(ZebrafishValueOf(*device, 1.0f), 1.0f, 1e-6f); // the calibration stays
    EXPECT_NE(TraceText().find("CZvo560ZDevice::SetInputMode : Failed to Set Filter Values. \n"), std::string::npos);
}

// As model 17: stop, the output's protocol, gain and filters, channel set-up, delay word
// (1 - 20 at 10000 sub-samples per second), role; the failure lines carry this class.
TEST_F(Zvo560ZRequests, Preparation)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, true, 1000.0), 0);
    EXPECT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x8000, 0x8000, 8},
                                            {6, 0x7FFF, 0, 8},
                                            {11, 21, 0x3C, 8},
                                            {1, 2, 1, 8},
                                            {2, 0, 0xFFED, 8},
                                            {4, 0, 0, 8}}));
    EXPECT_EQ(device->m_bytes_per_sec, 20000);

    const RefusedStep cases[] = {
        {3, 1, "CZvo560ZDevice::PreStartSetup: Failed to Stop Recording\n"},
        {1, 3, "CZvo560ZDevice::PreStartSetup: Failed to Setup Hardware Channels\n"},
        {2, 4, "CZvo560ZDevice::PreStartSetup: Failed to Set InterSample Delay\n"},
    };
    for (const RefusedStep& c : cases)
        ExpectRefusedPreparation(*device, c);

    // A rate below one sample per second reaches nothing.
    ClearLog();
    device->m_speed = 0.0f;
    EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    EXPECT_TRUE(Requests().empty());
}

// The emulated unit: the channel table with the calibration it pushed, never the bus; any
// other model builds no channels.
TEST_F(Zvo560ZRequests, EmulatedUnit)
{
    CZvo560ZDevice emulated(-1, 30);
    EXPECT_EQ(emulated.GetDeviceName(), "ZVO560Z");
    ASSERT_EQ(emulated.m_analog_channels.size(), 1u);
    ASSERT_EQ(emulated.m_dac_channels.size(), 1u);
    EXPECT_EQ(emulated.m_din_channels.size(), 1u);
    wiredtest::ExpectSamplingTable(emulated, {2, 2, 1, 0, 200000.0f, 10000.0f, 100.0f, true});

    CAnalogInChannel& input = emulated.m_analog_channels[0];
    EXPECT_EQ(input.GetCurrentChannelMode(), 0);
    CChannelMode* mode = input.GetChannelInfoPointer(-1);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->m_name, "ZebraFish");
    EXPECT_EQ(mode->m_unit, "uV");
    EXPECT_EQ(mode->m_hp_filter, 500);
    EXPECT_EQ(mode->m_lp_filter, 2000);
    EXPECT_EQ(mode->m_mode_number, 6);
    EXPECT_EQ(mode->m_mode_type, 7);
    EXPECT_NEAR(ZebrafishValueOf(emulated, 65535.0f), 500.0f, 1e-3f);
    EXPECT_NEAR(ZebrafishValueOf(emulated, 0.0f), -500.0f, 1e-3f);

    CDacChannel& output = emulated.m_dac_channels[0];
    CChannelMode* record = output.GetChannelInfoPointer(-1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_name, "Record");
    EXPECT_EQ(record->m_unit, "Volts");

    EXPECT_EQ(emulated.SetInputMode(), 9); // the emulated unit takes no command
    EXPECT_EQ(emulated.TestDevice(), 0);   // no unit: nothing asked, nothing sent
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());

    CZvo560ZDevice other(-1, 17);
    EXPECT_TRUE(other.m_analog_channels.empty());
    EXPECT_TRUE(other.m_dac_channels.empty());
}

// The factory makes the driver for model 30, connected and emulated.
TEST_F(Zvo560ZRequests, Factory)
{
    std::unique_ptr<CDevice> connected = CDeviceFactory::CreateDevice(30, 0);
    ASSERT_NE(connected, nullptr);
    EXPECT_NE(dynamic_cast<CZvo560ZDevice*>(connected.get()), nullptr);
    EXPECT_EQ(connected->m_model, 30);
    std::unique_ptr<CDevice> emulated = CDeviceFactory::CreateEmulatedDevice(30, -1);
    ASSERT_NE(emulated, nullptr);
    EXPECT_EQ(emulated->GetDeviceName(), "ZVO560Z");
}

// The stimulator output as model 17's: the same block for the same protocol, fired again
// while unchanged, stopped with (6, 0x7FFF, 0); the trace lines carry this class.
TEST_F(Zvo560ZRequests, StimulatorAsModel17)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    CDacChannelSettings protocol = wiredtest::TestProtocol(1, 0.009f);
    device->m_dac_channels[0].SetDacParameters(&protocol);
    ClearLog();
    EXPECT_EQ(device->StartDacs(1, true, false), 0);
    const auto blocks = m_sim->GetUsbUnit()->GetOutCapture();
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].size(), 64u);
    EXPECT_EQ(wiredtest::BlockField(blocks[0], 1, 2), 25u); // 1 ms in 40 µs steps
    EXPECT_TRUE(Requests().empty());

    StartTrace();
    m_sim->Refuse(7, 1);
    EXPECT_EQ(device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 1, 0, 8}}));
    EXPECT_EQ(m_sim->GetUsbUnit()->GetOutCapture().size(), 1u);
    EXPECT_NE(TraceText().find("CZvo560ZDevice::SendDacParameters: Error Refiring DAC\n"), std::string::npos);

    ClearLog();
    EXPECT_EQ(device->StopDacs(1), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));
    EXPECT_TRUE(device->m_dac_block_cache.IsEmpty());

    SimUsbUnit::Faults faults = m_sim->GetUsbUnit()->GetFaults();
    faults.bulk_out_fails = true;
    m_sim->GetUsbUnit()->SetFaults(faults);
    EXPECT_EQ(device->StartDacs(1, true, false), 31);
    EXPECT_NE(TraceText().find("CZvo560ZDevice::SendDacParameters: Error Sending Dac Parameters\n"), std::string::npos);
}

} // namespace
