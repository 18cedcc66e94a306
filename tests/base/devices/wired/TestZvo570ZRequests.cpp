// The model-31 driver's request sequences as the simulated unit logs them: identification
// by firmware, the input modes with the excitation word, the preparation with its drain
// read, stops, pause and restart, digital outputs, the stimulator and synchronisation calls
// that send nothing, the failures, the emulated unit and the factory.
#include "Zvo570ZTestBench.h"

#include "CDeviceFactory.h"

#include <cmath>

namespace {

using wiredtest::Req;

class Zvo570ZRequests : public wiredtest::Zvo570ZTest
{
};

float ImpedanceValueOf(CZvo570ZDevice& device, short count)
{
    CAnalogInChannel& input = device.m_analog_channels[0];
    input.ClockDataIn_Signed_int16(count);
    return static_cast<float>(input.GetCurrentValue());
}

// The text is 14 characters from byte 2 on; the halt and the first mode's input mode
// (6, 0, 0) follow.
TEST_F(Zvo570ZRequests, IdentificationByFirmware)
{
    using Case = wiredtest::IdentificationCase;
    const Case cases[] = {
        {"SIMB50N0000F5", "SIMB50N0000F5", 50, 5, 8},
        {"ZEBRAB12N345F3", "ZEBRAB12N345F3", 12, 3, 8},
        {"ZEBRAB12N345F2xyz", "ZEBRAB12N345F2", 12, 2, 0}, // 14 characters at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_sim->SetIdentification(c.text);
        ClearLog();
        CZvo570ZDevice device(0);
        EXPECT_EQ(device.m_model, 31);
        EXPECT_EQ(device.GetDeviceName(), "ZV-560F");
        wiredtest::ExpectIdentity(device, c);
        EXPECT_EQ(Requests(),
                  (std::vector<Req>{{0, 0x0BF0, 0, 64}, {4, 0x7FFF, 0, c.reply_length}, {6, 0, 0, c.reply_length}}));
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    }

    // The byte at 2 is the first character, the one at 3 is skipped.
    m_sim->SetReply(0, wiredtest::InterleavedReply("AB12N3F6", 2, 0, 'x'));
    CZvo570ZDevice scripted(0);
    wiredtest::ExpectSerialBoardFirmware(scripted, "AB12N3F6", 12, 6);
}

TEST_F(Zvo570ZRequests, UnitsThatAreNotIdentified)
{
    m_sim->Refuse(0);
    ExpectUnitsNotIdentified<CZvo570ZDevice>(30);
}

// One input at 1000 per second, oversampled 10 times: R = 10000, the delay word 20, 20000
// bytes per second; the pipe is read once (128 bytes) after the delay word.
TEST_F(Zvo570ZRequests, PreparationWithTheDrainRead)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, true, 1000.0), 0);
    EXPECT_EQ(device->m_oversampling, 10);
    EXPECT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Requests(),
              (std::vector<Req>{{4, 0x8000, 0x8000, 8}, {6, 0, 0, 8}, {2, 0, 1, 8}, {3, 20, 0, 8}, {5, 0, 0, 8}}));
    EXPECT_EQ(device->m_inter_sample_delay, 20);
    EXPECT_EQ(device->m_bytes_per_sec, 20000);
    const std::vector<SimUsbUnit::Transaction> log = m_sim->GetUsbUnit()->GetLog();
    std::vector<SimUsbUnit::Op> ops;
    for (const SimUsbUnit::Transaction& t : log) {
        if (t.op == SimUsbUnit::Op::Control || t.op == SimUsbUnit::Op::BulkIn)
            ops.push_back(t.op);
    }
    const std::vector<SimUsbUnit::Op> order = {SimUsbUnit::Op::Control, SimUsbUnit::Op::Control,
                                               SimUsbUnit::Op::Control, SimUsbUnit::Op::Control,
                                               SimUsbUnit::Op::BulkIn,  SimUsbUnit::Op::Control};
    EXPECT_EQ(ops, order);
    for (const SimUsbUnit::Transaction& t : log) {
        if (t.op == SimUsbUnit::Op::BulkIn)
            EXPECT_EQ(t.length, 128u);
    }
    const SimZvo570ZUnit::State state = m_sim->GetState();
    EXPECT_DOUBLE_EQ(state.sub_samples_per_second, 10000.0);
    EXPECT_TRUE(state.sampling);
}

// "Impedance" sends 100000 / (5 × delay word) with code word 1; "ZebraFish" and "Grounded"
// send 0 with code words 0 and 4.
TEST_F(Zvo570ZRequests, InputModes)
{
    struct Case
    {
        int mode;
        double speed;
        int excitation;
        int code;
    };
    const Case cases[] = {
        {0, 1000.0, 0, 0},     {1, 1000.0, 1000, 1}, // delay 20
        {1, 10000.0, 1000, 1},                       // R 10000 again (ratio 1)
        {1, 100.0, 1000, 1},                         // R 10000 (ratio 100)
        {2, 1000.0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.speed);
        auto device = Identified();
        ASSERT_EQ(device->m_analog_channels[0].SetCurrentChannelMode(c.mode), 0);
        ASSERT_EQ(Prepare(*device, true, c.speed), 0);
        ClearLog();
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        ASSERT_GE(Requests().size(), 2u);
        EXPECT_EQ(Requests()[1], (Req{6, c.excitation, c.code, 8}));
        EXPECT_EQ(m_sim->GetState().mode_code, c.code);
    }

    // A zero delay word gives no excitation instead of a division by zero; the refused
    // request is not looked at.
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    ASSERT_EQ(device->m_analog_channels[0].SetCurrentChannelMode(1), 0);
    device->m_inter_sample_delay = 0;
    EXPECT_EQ(device->SetInputMode(), 0);
    device->m_inter_sample_delay = 7;
    m_sim->Refuse(6, 1);
    EXPECT_EQ(device->SetInputMode(), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0, 1, 8}, {6, 2857, 1, 8}}));
}

TEST_F(Zvo570ZRequests, RefusedPreparationAndNoRate)
{
    const RefusedStep cases[] = {
        {4, 1, "CZvo570ZDevice::PreStartSetup: Failed to Stop Recording\n"},
        {2, 3, "CZvo570ZDevice::PreStartSetup: Failed to Setup Hardware Channels\n"},
        {3, 4, "CZvo570ZDevice::PreStartSetup: Failed to Set InterSample Delay\n"},
    };
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, true, 1000.0), 0);
    for (const RefusedStep& c : cases)
        ExpectRefusedPreparation(*device, c);
    ExpectNoPreparationWithoutARate(*device);
}

// Stop, pause, restart and digital outputs with the unit's numbers; the stimulator and
// synchronisation calls send nothing.
TEST_F(Zvo570ZRequests, StopsPauseRestartAndCallsThatSendNothing)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, true, 1000.0), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ClearLog();
    EXPECT_EQ(device->StartDacs(0xFF, true, true), 0);
    EXPECT_EQ(device->StopDacs(0xFF), 0);
    EXPECT_FALSE(device->SyncStatus(true, true, false));
    EXPECT_FALSE(device->SyncStatus(false, false, true));
    EXPECT_EQ(device->TestDevice(), 0);
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());

    EXPECT_EQ(device->SetDOutput(0x1A5), 0);
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(device->Restart(1), 0);
    EXPECT_EQ(device->StopADConly(), 1);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(Requests(),
              (std::vector<Req>{
                  {8, 0xA5, 0, 8}, {4, 0x7FFF, 0, 8}, {2, 0, 1, 8}, {4, 0x8000, 0x8000, 8}, {4, 0x8000, 0x8000, 8}}));
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0xA5);

    m_sim->Refuse(4);
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->Stop(), 9);
}

// Signed counts in every mode: ZebraFish and Grounded -5000/65535 µV per count from 0,
// Impedance from about 0.620 kOhm.
TEST_F(Zvo570ZRequests, SignedCalibration)
{
    CZvo570ZDevice emulated(-1, 31);
    const float impedance_offset = 10398484.0f / 16777216.0f;
    const float impedance_slope = 10449551.0f / 16777216.0f - impedance_offset;
    const struct
    {
        int mode;
        short count;
        float value;
    } cases[] = {
        {0, 0, 0.0f},
        {0, 32767, -2499.96f},
        {0, -32768, 2500.04f},
        {2, -32768, 2500.04f},
        {1, 0, impedance_offset},
        {1, 1000, impedance_offset + 1000 * impedance_slope},
        {1, -32768, impedance_offset - 32768 * impedance_slope},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.count);
        ASSERT_EQ(emulated.m_analog_channels[0].SetCurrentChannelMode(c.mode), 0);
        EXPECT_NEAR(ImpedanceValueOf(emulated, c.count), c.value, 0.01f);
    }
}

TEST_F(Zvo570ZRequests, EmulatedUnitAndFactory)
{
    CZvo570ZDevice emulated(-1, 31);
    EXPECT_EQ(emulated.GetDeviceName(), "ZV-560F");
    ASSERT_EQ(emulated.m_analog_channels.size(), 1u);
    EXPECT_TRUE(emulated.m_dac_channels.empty());
    EXPECT_TRUE(emulated.m_din_channels.empty());
    EXPECT_EQ(emulated.m_num_din_lines, 0);
    EXPECT_EQ(emulated.m_sync_family, 0);
    EXPECT_FLOAT_EQ(emulated.m_max_speed, 100000.0f);
    EXPECT_FLOAT_EQ(emulated.m_single_device_rate, 10000.0f);
    CAnalogInChannel& input = emulated.m_analog_channels[0];
    EXPECT_EQ(input.GetCurrentChannelMode(), 0);
    const struct
    {
        const char* name;
        const char* unit;
        unsigned code;
        int high_pass;
    } modes[] = {{"ZebraFish", "uV", 0, 500}, {"Impedance", "kOhm", 1, 0}, {"Grounded", "uV", 4, 500}};
    for (int k = 0; k < 3; ++k) {
        CChannelMode* mode = input.GetChannelInfoPointer(k);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->m_name, modes[k].name);
        EXPECT_EQ(mode->m_unit, modes[k].unit);
        EXPECT_EQ(mode->m_usb_code, modes[k].code);
        EXPECT_EQ(mode->m_hp_filter, modes[k].high_pass);
        EXPECT_EQ(mode->m_lp_filter, 2000);
        EXPECT_EQ(mode->m_mode_type, 0);
    }
    EXPECT_EQ(emulated.SetInputMode(), 0);
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
    CZvo570ZDevice other(-1, 30);
    EXPECT_TRUE(other.m_analog_channels.empty());

    std::unique_ptr<CDevice> connected = CDeviceFactory::CreateDevice(31, 0);
    ASSERT_NE(connected, nullptr);
    EXPECT_NE(dynamic_cast<CZvo570ZDevice*>(connected.get()), nullptr);
    EXPECT_EQ(connected->m_model, 31);
    std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(31, -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDeviceName(), "ZV-560F");
}

} // namespace
