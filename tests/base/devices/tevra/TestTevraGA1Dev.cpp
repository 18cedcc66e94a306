// The gas-analyser module: its six channels and their conversions, the pump speed, the
// sampling port and the sensor polls through a simulated host unit.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraGA1Dev.h"
#include "ModuleChannelSupport.h"
#include "ZvoErrorCodes.h"

#include "CUSB.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using moduletest::ModeNames;
using wiredtest::Req;

// Drives one gas module over a real CUSB link to a simulated host, so a test can check both what a
// call returns and what reached the other side. Letter 'j' builds the module with an O2 and a CO2
// sensor, letter 'i' the one with O2 only. Module port 1 is used throughout. Passing nullptr as
// the link gives an emulated module, which has its own expected results.
class TevraGA1 : public hosttest::ModuleHostTest
{
protected:
    void SetUp() override
    {
        // The host has to be on the bus before the link opens. A fatal failure here makes gtest
        // skip the test body but still run TearDown, where resetting an empty pointer does no
        // harm.
        hosttest::ModuleHostTest::SetUp();
        AddHost(22);
        m_sim->SetPortLetters({'d', 'j'});
        m_link = std::make_unique<CUSB>(m_bus);
        ASSERT_EQ(m_link->OpenUsbDev(usbtest::VENDOR, 0), 22);
    }
    void TearDown() override
    {
        // The link was made on the bench's m_bus, so it goes before the base fixture takes the
        // bench apart.
        m_link.reset();
        hosttest::ModuleHostTest::TearDown();
    }

    // The commands the gas sensor on port 1 took (polls included).
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const SimGasSensor::Command& c : m_sim->GetGasCommands(1))
            commands.push_back(std::to_string(c.command) + "(" + std::to_string(c.param1) + "," +
                               std::to_string(c.param2) + ")");
        return commands;
    }

    std::unique_ptr<CUSB> m_link;
};

TEST_F(TevraGA1, SixChannelsAfterTheHostsAndTheirConversions)
{
    SimGasSensor::Script warm;
    m_sim->SetGasScript(1, warm);
    // Ten host inputs already stand in the list, so the module's channels land at indices 10 to
    // 15, and module channel k is found at 10 + k.
    std::vector<CAnalogInChannel> inputs(10);
    std::vector<CDacChannel> outputs;
    CTevraGA1Dev module(1, 'j', m_link.get());
    EXPECT_TRUE(module.m_is_gas_module);
    EXPECT_EQ(module.ConfigureChannels(&inputs, &outputs), 0);
    EXPECT_EQ(module.m_name, "Tevra-GA2");
    EXPECT_EQ(module.m_first_channel, 10);
    EXPECT_EQ(module.m_num_channels, 6);
    ASSERT_EQ(inputs.size(), 16u);
    const char* labels[] = {"O2", "CO2", "PHR", "Te", "P", "Ti"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(inputs[static_cast<size_t>(10 + k)].GetLabel(), labels[k]);
    EXPECT_EQ(ModeNames(inputs[10]), (std::vector<std::string>{"O2 Filtered", "Oxygen"}));
    EXPECT_EQ(ModeNames(inputs[11]), (std::vector<std::string>{"CO2 Filtered", "CO2"}));
    EXPECT_EQ(inputs[10].GetChModeType(), 101);
    EXPECT_EQ(inputs[13].GetChModeType(), 100);
    EXPECT_EQ(inputs[13].GetDefaultName(), "TM-640");
    // Configured: the pump runs at 720 and the warm-up was asked about.
    EXPECT_EQ(module.m_pump_speed, 720);
    // The order is part of the check: the pump speed is sent first, the warm-up question second.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"7(720,0)", "9(0,3)"}));
    // The conversion gives 759.8, and the field holds it with the fraction dropped, not rounded to
    // 760.
    EXPECT_EQ(module.m_barometric_pressure, 759); // 1013 hPa

    // O2 and CO2 have their zero at raw 32768. O2 takes 20 counts per unit: (33186 - 32768) / 20 =
    // 20.9. CO2 takes 1000: (37768 - 32768) / 1000 = 5. Channel 12 passes its raw value through,
    // channel 14 turns hPa into mmHg, and channel 15 divides by 100.
    const struct
    {
        int channel;
        double raw;
        double value;
        double tolerance;
    } cases[] = {{10, 32768, 0, 1e-4}, {10, 33186, 20.9, 1e-3}, {11, 32768, 0, 1e-4},   {11, 33768, 1, 1e-4},
                 {11, 37768, 5, 1e-3}, {12, 7, 7, 1e-4},        {14, 1013, 759.8, 0.1}, {15, 2500, 25, 1e-3}};
    for (const auto& c : cases)
        EXPECT_NEAR(moduletest::ValueOf(inputs[static_cast<size_t>(c.channel)], c.raw), c.value, c.tolerance)
            << c.channel << " " << c.raw;
    EXPECT_EQ(module.m_cmd_block[0], 0);
}

TEST_F(TevraGA1, PumpSpeedSteps)
{
    CTevraGA1Dev module(1, 'i', m_link.get());
    // This module is not configured first, so the starting speed is set by hand; the first step
    // counts from it.
    module.m_pump_speed = 720;
    // Each row starts from the speed the row before left, so their order matters. Small or
    // negative values are added (720 + 10 = 730, 4999 - 4918 = 81), while 81 and 4999 are taken as
    // the new speed. 50, 80 and 5000 change nothing, and neither does 29 at 4999, where the sum
    // would be 5028.
    const std::pair<int, int> steps[] = {{10, 730}, {-20, 710},   {50, 710},  {5000, 710}, {81, 81},
                                         {80, 81},  {4999, 4999}, {29, 4999}, {-4918, 81}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        ClearLog();
        EXPECT_EQ(module.SetPumpSpeed(step.first, true), step.second);
        EXPECT_EQ(module.m_pump_speed, step.second);
        const std::vector<SimModuleHostUnit::RelayFrame> frames = m_sim->GetRelayFrames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(wiredtest::BlockField(frames.back().block, 0, 2), 7u);
        // A step that changes nothing still sends a frame, carrying the speed in force: after 5000
        // the block holds 710.
        EXPECT_EQ(wiredtest::BlockField(frames.back().block, 2, 2), static_cast<uint32_t>(step.second));
        EXPECT_EQ(wiredtest::BlockField(frames.back().block, 6, 2), 0u);
        // No answer is asked for; the pump is given 20 ms.
        EXPECT_EQ(Requests().size(), 2u);
        EXPECT_EQ(m_pauses, std::vector<int>{20});
    }
    CTevraGA1Dev emulated(1, 'i', nullptr);
    emulated.m_pump_speed = 720;
    // 900 would be a valid speed, but without a link the call gives -1 and the stored speed stays
    // as it was.
    EXPECT_EQ(emulated.SetPumpSpeed(900, false), -1);
    EXPECT_EQ(emulated.m_pump_speed, 720);
    // The preparation sends the speed in force again.
    ClearLog();
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    EXPECT_EQ(module.PreStartSetup(100, 100, &inputs, &outputs, 0, 0), 0);
    // 81 is what the last step of the table left behind.
    EXPECT_EQ(wiredtest::BlockField(m_sim->GetRelayFrames().back().block, 2, 2), 81u);
}

TEST_F(TevraGA1, SamplingPortIsARequestToTheHost)
{
    CTevraGA1Dev module(1, 'i', m_link.get());
    ClearLog();
    EXPECT_EQ(module.SetSamplingPort(GAS_PORT_ROOM_AIR), 0);
    EXPECT_EQ(module.SetSamplingPort(GAS_PORT_SAMPLE_INLET), 0);
    // Room air goes out as 8 and the sample inlet as 7, each in a single request 100. Unlike the
    // pump speed, this does not pass through a relayed block.
    EXPECT_EQ(Requests(), (std::vector<Req>{{100, 8, 1, 8}, {100, 7, 1, 8}}));
    CTevraGA1Dev emulated(1, 'i', nullptr);
    EXPECT_EQ(emulated.SetSamplingPort(GAS_PORT_ROOM_AIR), CODE_NO_DEVICE);
}

TEST_F(TevraGA1, PollsReadTheSensorsOfTheirKind)
{
    SimGasSensor::Script script;
    script.o2 = {20.9f};
    script.co2 = {5.0f};
    m_sim->SetGasScript(1, script);
    for (int letter : {'i', 'j'}) {
        SCOPED_TRACE(static_cast<char>(letter));
        CTevraGA1Dev module(1, letter, m_link.get());
        // -7 and a raised busy flag match nothing in the script, so a value the poll wrote can be
        // told from one it left alone.
        float co2 = -7;
        float o2 = -7;
        bool co2_busy = true;
        bool o2_busy = true;
        // Both letters share one simulated sensor, so the commands of this poll are counted as a
        // difference.
        const size_t before = m_sim->GetGasCommands(1).size();
        EXPECT_EQ(module.PollSensors(co2, o2, co2_busy, o2_busy), 0);
        EXPECT_FLOAT_EQ(o2, 20.9f);
        EXPECT_FALSE(o2_busy);
        const size_t commands = m_sim->GetGasCommands(1).size() - before;
        if (letter == 'j') {
            EXPECT_FLOAT_EQ(co2, 5.0f);
            EXPECT_FALSE(co2_busy);
            EXPECT_EQ(commands, 2u);
        } else {
            // A GA1 has no CO2 sensor: the caller's values stay.
            EXPECT_FLOAT_EQ(co2, -7);
            EXPECT_TRUE(co2_busy);
            EXPECT_EQ(commands, 1u);
        }
    }
}

// A poll whose answer never came keeps what was read before, and says so.
TEST_F(TevraGA1, AFailedPollKeepsTheReadings)
{
    CTevraGA1Dev module(1, 'j', m_link.get());
    float co2 = 1.5f;
    float o2 = 16.0f;
    bool co2_busy = true;
    bool o2_busy = true;
    // Request 103 is the one that fetches an answer, so the command itself still goes out and only
    // its reply is lost.
    m_sim->Refuse(103, 1);
    EXPECT_EQ(module.PollSensors(co2, o2, co2_busy, o2_busy), CODE_COMMAND_FAILED);
    EXPECT_FLOAT_EQ(co2, 1.5f);
    EXPECT_FLOAT_EQ(o2, 16.0f);
    EXPECT_TRUE(co2_busy);
    EXPECT_TRUE(o2_busy);
}

TEST_F(TevraGA1, FactoryReset)
{
    CTevraGA1Dev module(1, 'j', m_link.get());
    ClearLog();
    module.ResetSprintToFactoryDefaults();
    // The reset travels as command 8 with 10 in its second parameter, and the long pause has to be
    // the last one, after the command.
    EXPECT_EQ(Commands().back(), "8(0,10)");
    EXPECT_EQ(m_pauses.back(), 1000);
}

} // namespace
