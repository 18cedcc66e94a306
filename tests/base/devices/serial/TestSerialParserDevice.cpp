// The serial parser device: its channel, the start of recording, the read passes with their
// requests, the stop, and a run against the simulated balance.
#include "CDeviceSleep.h"
#include "DeviceReadPass.h"
#include "CSerialSetupHook.h"
#include "SerialPortList.h"
#include "CSimBalance.h"
#include "CzvoSerialParserDevice.h"
#include "ZvoFakeSerialPorts.h"
#include "ZvoLogCapture.h"
#include "ZvoPtyPeer.h"
#include "ZvoSimSerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using zvotest::FakeSerialPorts;
using zvotest::ScopedSerialService;
using zvotest::WaitUntil;

namespace {

using Parser = CzvoSerialParserDevice;

// Replaces the list, so calling it again does not add the channel twice. The pointer refers to the
// device's own channel and is valid as long as the device.
void UseChannel(Parser& device, int oversampling = 1)
{
    device.m_used_analog_channels = {&device.m_analog_channels[0]};
    device.m_oversampling = oversampling;
}

// Pauses take no time while the test runs.
class NoPauses
{
public:
    NoPauses() { CDeviceSleep::SetScale(0); }
    ~NoPauses() { CDeviceSleep::SetScale(1); }
};

} // namespace

TEST(SerialParserDevice, OneChannelThatPassesTheNumberUnchanged)
{
    Parser device;
    EXPECT_EQ(device.GetDeviceIndex(), 10005);
    EXPECT_EQ(device.GetDeviceName(), "SerialParser");
    ASSERT_EQ(device.m_analog_channels.size(), 1u);
    EXPECT_EQ(device.m_analog_channels[0].GetLabel(), "SP");
    EXPECT_TRUE(device.m_dac_channels.empty());
    EXPECT_TRUE(device.m_din_channels.empty());
    EXPECT_EQ(device.m_value, 0.0);
    EXPECT_EQ(device.m_serial_data.m_port, CSerialData::NO_PORT);
    // 12.25 is exact in a float, so comparing for equality is allowed.
    device.m_value = 12.25;
    UseChannel(device, 4);
    const std::vector<float> values = zvotest::ReadPass(device, 3, 3);
    // Three values for three frames, although the oversampling is 4. The pass returns two places
    // more than the capacity, and their -999 shows that nothing was written beyond it.
    EXPECT_EQ(values, (std::vector<float>{12.25f, 12.25f, 12.25f, -999.0f, -999.0f}));
    EXPECT_EQ(device.StartAcquisition(0), 0);
    EXPECT_EQ(device.Stop(), 0);
}

TEST(SerialParserDevice, FramesStopAtTheCapacity)
{
    Parser device;
    device.m_value = 3;
    UseChannel(device);
    // Five frames are asked for but there is room for two. With no frames asked for, the six
    // places, four of capacity and two beyond, all keep the filler.
    EXPECT_EQ(zvotest::ReadPass(device, 2, 5), (std::vector<float>{3, 3, -999.0f, -999.0f}));
    EXPECT_EQ(zvotest::ReadPass(device, 4, 0), std::vector<float>(6, -999.0f));
}

TEST(SerialParserDevice, SetUpTakesTheRecordButNotThePresetOnOkOnly)
{
    Parser device;
    device.m_serial_data.m_preset = 0;
    bool answer = false;
    // The hook changes the record before it answers, so after a refusal the device's own record
    // must show none of it. After an accepted answer port and command are taken over, while the
    // preset stays 0 although the hook wrote 1.
    CSerialSetupHook::Install(CSerialSetupHook::AskDevice(), [&](CSerialData& data, bool& enable) {
        data.m_port = 2;
        data.m_command = wxT("SI");
        data.m_preset = 1;
        enable = false;
        return answer;
    });
    bool enabled = true;
    EXPECT_EQ(device.SetupExtDevice(enabled), 0);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(device.m_serial_data.m_port, CSerialData::NO_PORT);
    answer = true;
    EXPECT_EQ(device.SetupExtDevice(enabled), 0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(device.m_serial_data.m_port, 2);
    EXPECT_EQ(device.m_serial_data.m_command, "SI");
    EXPECT_EQ(device.m_serial_data.m_preset, 0);
    CSerialSetupHook::Uninstall();
}

TEST(SerialParserDevice, ParseDataWithoutArgumentsLetsTheNumberRunToTheLineEnd)
{
    Parser device;
    struct Case
    {
        const char* line;
        double value;
    };
    // The number may run to the end of the line, so "WT 12.5" gives 12.5 with no blank behind it.
    // A line without a number gives 0 and not the value before it: "ERR" follows 12.5 here.
    const Case cases[] = {{"WT 12.5 kg", 12.5}, {"WT 12.5", 12.5}, {"ERR", 0}, {"", 0}, {"W -3e1", -30}};
    for (const Case& c : cases) {
        device.m_line = c.line;
        EXPECT_DOUBLE_EQ(device.ParseData(), c.value) << c.line;
    }
}

// A device recording on a port in memory: what the test feeds reaches the receive ring, what
// the device sends is kept.
class ParserPasses : public ::testing::Test
{
protected:
    // Prepares the record without starting, so a test can still change the port or the mode before
    // it calls Start.
    void SetUp() override
    {
        zvotest::ListSerialPorts();
        device.m_serial_data.m_port = 0;
        device.m_serial_data.m_command = wxT("SI");
        device.m_serial_data.m_stop_command = wxT("SX");
        UseChannel(device);
    }
    // Several tests have stopped the device already, so a second stop must do no harm.
    void TearDown() override { device.Stop(); }

    void Start()
    {
        ASSERT_EQ(device.PreStartSetup(nullptr), 0);
        // Replies are collected by a receive thread; if it were not running, Arrive would wait for
        // bytes that never reach the ring.
        ASSERT_TRUE(device.m_serial.IsReceiving());
    }
    // Feeds the bytes and waits until the receive thread has them in the ring.
    void Arrive(const std::string& bytes)
    {
        // The count is taken before feeding, so bytes still in the ring from earlier are allowed
        // for. The wait is for the exact sum, so no read pass may run meanwhile.
        const int before = device.m_serial.GetNumOfBytesAvailable();
        fake->Feed(0, bytes);
        ASSERT_TRUE(WaitUntil(
            [&] { return device.m_serial.GetNumOfBytesAvailable() == before + static_cast<int>(bytes.size()); }));
    }
    // Counts the whole command with both terminators in what was sent. The one sent at the start
    // is included, so a device that has just started gives 1.
    int Requests() const
    {
        const std::string sent = fake->Sent(0);
        int n = 0;
        for (size_t at = sent.find("SI\r\n"); at != std::string::npos; at = sent.find("SI\r\n", at + 1))
            ++n;
        return n;
    }

    // Destroyed in reverse order: the device first, then the service and the ports, and last this
    // guard, which keeps pauses short until the device is gone.
    NoPauses pauses;
    std::shared_ptr<FakeSerialPorts> fake = std::make_shared<FakeSerialPorts>(1);
    ScopedSerialService service{fake};
    Parser device;
};

TEST_F(ParserPasses, TheFirstPortOfTheListServesAndTheCommandGoesOutOnce)
{
    Start();
    EXPECT_TRUE(fake->IsOpen(0));
    EXPECT_EQ(fake->OpenedBaud(0), 9600);
    EXPECT_EQ(fake->Sent(0), "SI\r\n");
    EXPECT_EQ(device.m_command_to_send, "SI\r\n");
    EXPECT_EQ(device.m_stop_command_to_send, "SX\r\n");
}

TEST_F(ParserPasses, AnAcceptedReplyIsHeldAndAsksForTheNext)
{
    Start();
    Arrive("S S     12.34 g\r\n");
    EXPECT_EQ(zvotest::ReadPass(device, 2, 2), (std::vector<float>{12.34f, 12.34f, -999.0f, -999.0f}));
    EXPECT_DOUBLE_EQ(device.m_value, 12.34);
    // One request from the start and one prompted by the accepted reply.
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(device.m_polls_without_reply, 0);
}

TEST_F(ParserPasses, TheNewestCompleteLineWinsAndOnlyTheFirstMustBeLong)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        double value;
        int requests; // after the start's
    };
    // The minimum reply length is 10 and a first line must be longer: "S S  8.0 g" has exactly 10
    // characters and is dropped, "S S  1.00 g" has 11 and passes. Later lines are taken at any
    // length, and the newest decides even without a number: ERR gives 0, not the 6 before it. One
    // pass sends at most one request, however many lines it took.
    const Case cases[] = {
        {"newest wins", "S S  1.00 g\r\nS S  2.00 g\r\nS S  3.00 g\r\n", 3, 1},
        {"short newest taken", "S S  4.00 g\r\nS 5 g\r\n", 5, 1},
        {"short newest without number", "S S  6.00 g\r\nERR\r\n", 0, 1},
        {"short first line dropped", "S 7 g\r\n", 0, 0},
        {"exactly the minimum dropped", "S S  8.0 g\r\n", 0, 0},
        {"incomplete line waits", "S S  9.00 g", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a recording of its own, so that an incomplete line cannot become the start
        // of the next reply.
        device.Stop();
        fake->Feed(0, ""); // nothing left over
        // The value is held from one recording to the next, so it has to be cleared by hand.
        device.m_value = 0;
        Start();
        // Taken after the start, so the command sent there is not counted for the case.
        const int before = Requests();
        Arrive(c.bytes);
        zvotest::ReadPass(device, 1, 1);
        EXPECT_DOUBLE_EQ(device.m_value, c.value);
        EXPECT_EQ(Requests() - before, c.requests);
    }
}

TEST_F(ParserPasses, ASilentInstrumentIsAskedAgainEveryEleventhPass)
{
    Start();
    // Sets a known start for the count: ten silent passes raise it to 10 without a request, the
    // eleventh sends one and puts it back to 0, and eleven more bring the third.
    device.m_polls_without_reply = 0;
    for (int pass = 1; pass <= 10; ++pass)
        zvotest::ReadPass(device, 1, 1);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(device.m_polls_without_reply, 10);
    zvotest::ReadPass(device, 1, 1);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(device.m_polls_without_reply, 0);
    for (int pass = 1; pass <= 11; ++pass)
        zvotest::ReadPass(device, 1, 1);
    EXPECT_EQ(Requests(), 3);
}

TEST_F(ParserPasses, ContinuousModeSendsTheCommandOnceAndTheStopAtTheEnd)
{
    device.m_serial_data.m_continuous = true;
    Start();
    Arrive("S S     12.34 g\r\n");
    zvotest::ReadPass(device, 1, 1);
    // Eleven silent passes would bring a new request in single-value mode; here the sent bytes
    // must stay a single command.
    for (int pass = 0; pass < 11; ++pass)
        zvotest::ReadPass(device, 1, 1);
    EXPECT_DOUBLE_EQ(device.m_value, 12.34);
    EXPECT_EQ(fake->Sent(0), "SI\r\n");
    EXPECT_EQ(device.Stop(), 0);
    // The stop command goes out while the port is still open, so it must be sent before the port
    // is closed.
    EXPECT_EQ(fake->Sent(0), "SI\r\nSX\r\n");
    EXPECT_FALSE(fake->IsOpen(0));
    EXPECT_FALSE(device.m_serial.IsReceiving());
}

TEST_F(ParserPasses, SingleValueModeStopsWithoutAStopCommand)
{
    Start();
    EXPECT_EQ(device.Stop(), 0);
    // The stop command is set for this device, but outside continuous mode it is not sent.
    EXPECT_EQ(fake->Sent(0), "SI\r\n");
    EXPECT_FALSE(fake->IsOpen(0));
}

TEST_F(ParserPasses, WithoutAPortTheStartAsksAndGoesOnWithTheHeldValue)
{
    device.m_serial_data.m_port = CSerialData::NO_PORT;
    device.m_value = 4.5;
    int asked = 0;
    int answer_port = CSerialData::NO_PORT;
    CSerialSetupHook::Install(CSerialSetupHook::AskDevice(), [&](CSerialData& data, bool& enable) {
        ++asked;
        EXPECT_TRUE(enable);
        // The flag comes in as true, and switching it off here does not cancel the start: the
        // device goes on to its port and the next start asks again.
        enable = false;
        data.m_port = answer_port;
        return true;
    });
    {
        zvotest::LogCapture log;
        EXPECT_EQ(device.PreStartSetup(nullptr), 0);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(fake->IsOpen(0));
        EXPECT_EQ(log.Texts(wxLOG_Message), std::vector<wxString>{wxT("Unable to connect to Serial Port -1")});
        // A failed connection does not stop the recording; the frames carry the value held before.
        EXPECT_EQ(zvotest::ReadPass(device, 1, 1)[0], 4.5f);
        device.Stop();
    }
    // The first answer gave no port, so the second start has to ask again. This time it gets port
    // 0 and keeps it, which is why the third start does not ask.
    answer_port = 0;
    EXPECT_EQ(device.PreStartSetup(nullptr), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(fake->IsOpen(0));
    // Once it has a port, a start asks no more.
    device.Stop();
    EXPECT_EQ(device.PreStartSetup(nullptr), 0);
    EXPECT_EQ(asked, 2);
    CSerialSetupHook::Uninstall();
}

TEST_F(ParserPasses, APortThatDoesNotOpenIsReported)
{
    // The list has one port, so 3 cannot be opened. Nothing may be sent then, not even the start
    // command.
    device.m_serial_data.m_port = 3;
    zvotest::LogCapture log;
    EXPECT_EQ(device.PreStartSetup(nullptr), 0);
    EXPECT_FALSE(device.m_serial.IsReceiving());
    EXPECT_EQ(log.Texts(wxLOG_Message), std::vector<wxString>{wxT("Unable to connect to Serial Port 3")});
    EXPECT_TRUE(fake->Sent(0).empty());
}

TEST(SerialParserDevice, RecordsTheSimulatedBalanceOnItsSerialLine)
{
    NoPauses pauses;
    zvotest::SimSerialPort<CSimBalance> port;
    struct Case
    {
        bool cr;
        bool lf;
        const char* heard;
    };
    const Case cases[] = {{true, true, "SI\r\n"}, {false, true, "SI\n"}, {true, false, "SI\r"}};
    // A new device begins at 0, and each case waits for a reading above the last one of the case
    // before. The loop therefore depends on the simulated weight reaching a larger value each
    // time.
    double last = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        Parser device;
        device.m_serial_data.m_port = 0;
        device.m_serial_data.m_command = wxT("SI");
        device.m_serial_data.m_append_cr = c.cr;
        device.m_serial_data.m_append_lf = c.lf;
        UseChannel(device);
        // The instrument keeps what it heard over all cases, so this marks where the present one
        // begins.
        const std::string before = port.instrument->Heard();
        ASSERT_EQ(device.PreStartSetup(nullptr), 0);
        // An exact comparison is possible because no read pass has run yet, and it is the passes
        // that send further requests.
        ASSERT_TRUE(WaitUntil([&] { return port.instrument->Heard() == before + c.heard; }));
        // The passes have to run inside the wait: the receive thread just fills the ring, and a
        // line is taken out and parsed during a pass.
        ASSERT_TRUE(WaitUntil([&] {
            zvotest::ReadPass(device, 1, 1);
            return device.m_value > last;
        }));
        last = device.m_value;
        EXPECT_NEAR(device.m_value, 12.34, 1.0);
        // The accepted reply asked for the next one. (On a slow machine ten silent passes may
        // have asked again too: the instrument hears the whole command two times or more.)
        const auto commands_heard = [&] {
            const std::string heard = port.instrument->Heard();
            const std::string command = c.heard;
            // A tail that is no whole number of commands may be one still arriving, so it counts
            // as 0 and the wait tries again: "SI\nS" has four bytes, which three does not divide,
            // while "SI\nSI\n" counts as two.
            if (heard.compare(0, before.size(), before) != 0 || (heard.size() - before.size()) % command.size() != 0)
                return 0;
            size_t count = 0;
            for (size_t at = before.size(); at < heard.size(); at += command.size()) {
                // The length alone proves nothing, so each slice must also match the command; one
                // wrong byte makes the count 0.
                if (heard.compare(at, command.size(), command) != 0)
                    return 0;
                ++count;
            }
            return static_cast<int>(count);
        };
        EXPECT_TRUE(WaitUntil([&] { return commands_heard() >= 2; })) << port.instrument->Heard();
        device.Stop();
    }
}

TEST(SerialParserDevice, BareCommandsReachTheInstrumentWithoutTerminators)
{
    NoPauses pauses;
    zvotest::SimSerialPort<CSimBalance> port;
    Parser device;
    device.m_serial_data.m_port = 0;
    device.m_serial_data.m_command = wxT("SI");
    device.m_serial_data.m_append_cr = false;
    device.m_serial_data.m_append_lf = false;
    ASSERT_EQ(device.PreStartSetup(nullptr), 0);
    // No read pass runs in this test, so no second request can follow and the comparison with a
    // bare "SI" stays true.
    EXPECT_TRUE(WaitUntil([&] { return port.instrument->Heard() == "SI"; }));
    // The two characters arrived, but without a terminator the instrument does not count them as a
    // command.
    EXPECT_EQ(port.instrument->Commands(), 0);
    device.Stop();
}
