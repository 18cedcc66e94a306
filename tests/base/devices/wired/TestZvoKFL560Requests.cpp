// The model-23 driver's request sequences as the simulated unit logs them: identification,
// the rate table and the set-up bits of the preparation, stops, pause, restart, digital
// outputs, the calls that send nothing, the failures, the emulated unit with its flow input,
// and the factory.
#include "ZvoKFL560TestBench.h"

#include "CDeviceFactory.h"
#include "ZvoKFL560Requests.h"

#include <cmath>

namespace {

using wiredtest::Req;

class ZvoKFL560Requests : public wiredtest::ZvoKFL560Test
{
};

constexpr Req FLOW_OFF_REQUEST = {6, 0x3800, 0, 8};

// The text from byte 4 on: only the firmware number counts; then the output goes off at 0 V
// and the unit is closed.
TEST_F(ZvoKFL560Requests, Identification)
{
    const struct
    {
        const char* text;
        int firmware;
    } cases[] = {{"SIMB50N0000F5", 5}, {"KFL560F2", 2}, {"KFLB7N12", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_sim->SetIdentification(c.text);
        ClearLog();
        CZvoKFL560Device device(0);
        EXPECT_EQ(device.m_model, 23);
        EXPECT_EQ(device.GetDeviceName(), "KF-560");
        EXPECT_EQ(device.m_serial_number, c.text);
        EXPECT_EQ(device.m_firmware_level, c.firmware);
        EXPECT_EQ(device.m_hw_variant, 0);
        EXPECT_EQ(device.m_analog_used.to_ullong(), 0xFFu);
        EXPECT_TRUE(device.m_dac_used.none());
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
        EXPECT_EQ(Requests(), (std::vector<Req>{{0, 0x0BF0, 0, 64}, FLOW_OFF_REQUEST}));
    }
}

TEST_F(ZvoKFL560Requests, UnitsThatAreNotIdentified)
{
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvoKFL560Device>(31);
}

// R = oversampling × speed per input; the table's rates, and 1000 per second for every
// other one. The default protocol "Off" sends the off request first.
TEST_F(ZvoKFL560Requests, RateTable)
{
    struct Case
    {
        int inputs;
        double speed;
        int hardware_rate;
        int value;
        int index;
    };
    const Case cases[] = {
        {4, 20000, 20000, 0x880A, 3}, {1, 100, 1000, 0x88C8, 6},  {1, 1000, 1000, 0x88C8, 6},
        {1, 2000, 2000, 0x8864, 6},   {2, 5000, 5000, 0x8828, 5}, {3, 10000, 10000, 0x8814, 4},
        {1, 4000, 4000, 0x88C8, 6},   {1, 250, 1000, 0x88C8, 6},  {4, 15000, 15000, 0x88C8, 6},
    };
    auto device = Identified();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs at " << c.speed);
        ASSERT_EQ(Prepare(*device, c.inputs, false, false, c.speed), 0);
        EXPECT_EQ(static_cast<int>(device->m_oversampling * device->m_speed), c.hardware_rate);
        ClearLog();
        const int starts_before = m_sim->GetState().start_requests;
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        const int bits = (1 << c.inputs) - 1;
        EXPECT_EQ(Requests(),
                  (std::vector<Req>{FLOW_OFF_REQUEST, {1, 0, bits, 8}, {2, c.value, c.index, 8}, {4, 0, 0, 8}}));
        EXPECT_EQ(device->m_bytes_per_sec, c.hardware_rate * c.inputs * 2);
        EXPECT_EQ(device->m_inter_sample_delay, static_cast<uint16_t>(c.inputs - 200000 / c.hardware_rate));
        const SimZvoKFL560Unit::State state = m_sim->GetState();
        EXPECT_TRUE(state.sampling);
        EXPECT_EQ(state.start_requests, starts_before + 1);
        EXPECT_DOUBLE_EQ(state.sub_samples_per_second, 200000.0 / (c.value & 0xFF));
        ASSERT_EQ(device->Stop(), 0);
    }
    const struct
    {
        int rate;
        int value;
        int index;
    } rows[] = {{50000, 0x8804, 2}, {100000, 0x8802, 1}, {200000, 0x8801, 1}, {0, 0x88C8, 6}, {-5, 0x88C8, 6}};
    for (const auto& r : rows) {
        EXPECT_EQ(CZvoKFL560Device::RateValue(r.rate), r.value) << r.rate;
        EXPECT_EQ(CZvoKFL560Device::RateIndex(r.rate), r.index) << r.rate;
    }
}

// The analog inputs in bits 0 to 3, the recorded output 0x10, the digital input 0x20; the
// unit streams what they name.
TEST_F(ZvoKFL560Requests, SetUpBits)
{
    struct Case
    {
        int inputs;
        bool output;
        bool digital;
        int index;
    };
    const Case cases[] = {{1, false, false, 0x01}, {4, false, false, 0x0F}, {2, true, true, 0x33},
                          {1, true, false, 0x11},  {1, false, true, 0x21},  {0, true, false, 0x10}};
    auto device = Identified();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_EQ(Prepare(*device, c.inputs, c.output, c.digital, 1000.0), 0);
        ClearLog();
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(device->m_channel_setup_index, c.index);
        EXPECT_EQ(device->m_channel_setup_value, 0);
        EXPECT_EQ(m_sim->GetState().setup_index, c.index);
        ASSERT_EQ(device->Stop(), 0);
    }
}

// A refused set-up, rate or start request stops the preparation with 9; so does a rate the
// unit cannot be set to, before any request.
TEST_F(ZvoKFL560Requests, RefusedPreparationAndNoRate)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 1, false, false, 1000.0), 0);
    for (uint8_t refused : {uint8_t(1), uint8_t(2), uint8_t(4)}) {
        SCOPED_TRACE(int(refused));
        m_sim->Refuse(refused, 1);
        ClearLog();
        EXPECT_EQ(device->PreStartSetup(nullptr), 9);
        const std::vector<Req> sent = Requests();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().request, refused);
    }
    ExpectNoPreparationWithoutARate(*device);
}

// Stop, pause and the short stop use (3, 0x3800, 0); restart sends the channel set-up again;
// synchronisation sends nothing.
TEST_F(ZvoKFL560Requests, StopsPauseRestartAndDigitalOutputs)
{
    auto device = Identified();
    EXPECT_EQ(device->SetDOutput(3), 8);
    ASSERT_EQ(Prepare(*device, 2, true, false, 1000.0), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ClearLog();
    EXPECT_FALSE(device->SyncStatus(true, true, false));
    EXPECT_FALSE(device->SyncStatus(false, false, true));
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());

    EXPECT_EQ(device->SetDOutput(0x1A5), 0);
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_FALSE(m_sim->GetState().sampling);
    EXPECT_EQ(device->Restart(1), 0);
    EXPECT_TRUE(m_sim->GetState().sampling);
    EXPECT_EQ(device->StopADConly(), 1);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(
        Requests(),
        (std::vector<Req>{{5, 0xA5, 0, 8}, {3, 0x3800, 0, 8}, {1, 0, 0x13, 8}, {3, 0x3800, 0, 8}, {3, 0x3800, 0, 8}}));
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0xA5);
    EXPECT_FALSE(device->m_dac_params_sent);

    m_sim->Refuse(5, 1);
    EXPECT_EQ(device->SetDOutput(1), 9);
    m_sim->Refuse(3);
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->Stop(), 9);
}

// Three ±5 V inputs, the flow input in L/s with the same count mapping, the output's 12-bit
// read-back; nothing is ever sent.
TEST_F(ZvoKFL560Requests, EmulatedUnitAndFactory)
{
    CZvoKFL560Device emulated(-1, 23);
    EXPECT_EQ(emulated.m_model, 23);
    EXPECT_EQ(emulated.GetDeviceName(), "KF-560");
    EXPECT_EQ(emulated.m_sync_family, 0);
    EXPECT_EQ(emulated.m_num_din_lines, 4);
    EXPECT_EQ(emulated.m_num_dout_lines, 4);
    EXPECT_FLOAT_EQ(emulated.m_max_speed, 20000.0f);
    EXPECT_FLOAT_EQ(emulated.m_single_device_rate, 1000.0f);
    EXPECT_FLOAT_EQ(emulated.m_chain_rate, 1000.0f);
    EXPECT_FALSE(emulated.m_speed_shared);
    ASSERT_EQ(emulated.m_analog_channels.size(), 4u);
    ASSERT_EQ(emulated.m_dac_channels.size(), 1u);
    ASSERT_EQ(emulated.m_din_channels.size(), 1u);
    const struct
    {
        unsigned count;
        float value;
    } counts[] = {{0, -5.0f}, {32768, 5.0f * 1.0f / 65535.0f}, {65535, 5.0f}};
    for (size_t k = 0; k < 4; ++k) {
        CAnalogInChannel& input = emulated.m_analog_channels[k];
        CChannelMode* mode = input.GetChannelInfoPointer(0);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->m_name, "Record");
        EXPECT_EQ(mode->m_unit, k == 3 ? "L/s" : "Volts") << k;
        EXPECT_EQ(input.GetChannelInfoPointer(1), nullptr);
        for (const auto& c : counts) {
            unsigned short count = static_cast<unsigned short>(c.count);
            input.ClockDataIn_int16(count);
            EXPECT_NEAR(input.GetCurrentValue(), c.value, 1e-4) << k << " " << c.count;
        }
    }
    CDacChannel& output = emulated.m_dac_channels[0];
    EXPECT_EQ(output.GetChannelInfoPointer(0)->m_unit, "Volts");
    const DAC_Common_Limits& limits = output.GetCommonLimits();
    EXPECT_FLOAT_EQ(limits.update_period, 0.0001f);
    EXPECT_EQ(limits.max_pulses, 100);
    EXPECT_EQ(limits.max_repeats, 250);
    EXPECT_EQ(limits.num_transitions, 256);
    EXPECT_EQ(limits.protocol_mask, 543u);
    EXPECT_EQ(limits.capability_flags, 0x6E03u);
    for (const auto& c : {std::pair<unsigned, float>{0, -5.0f}, {4095, 5.0f}, {0x800, 10.0f * 2048 / 4095 - 5.0f}}) {
        unsigned short count = static_cast<unsigned short>(c.first);
        output.ClockDataIn_int16(count);
        EXPECT_NEAR(output.GetCurrentValue(), c.second, 1e-4) << c.first;
    }
    EXPECT_EQ(emulated.SendDacParameters(0, true, false), 0);
    EXPECT_EQ(emulated.StartDacs(1, true, false), 0);
    EXPECT_EQ(emulated.StopDacs(1), 0);
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
    CZvoKFL560Device other(-1, 30);
    EXPECT_TRUE(other.m_analog_channels.empty());

    std::unique_ptr<CDevice> connected = CDeviceFactory::CreateDevice(23, 0);
    ASSERT_NE(connected, nullptr);
    EXPECT_NE(dynamic_cast<CZvoKFL560Device*>(connected.get()), nullptr);
    EXPECT_EQ(connected->m_model, 23);
    std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(23, -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDeviceName(), "KF-560");
    EXPECT_EQ(made->m_model, 23);
}

} // namespace
