// The acquisition module drives its independent devices after its sampled devices: prepared
// after them, started after them on a thread of their own, stopped after them.
#include "AcqTestBench.h"
#include "../devices/serial/ScriptedIndependentDevice.h"

#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "ZvoPtyPeer.h"

using acqtest::AcqTest;
using acqtest::UnitScript;

class AcqIndependentThreads : public AcqTest
{
protected:
    // The monitor reports its calls into the same log as the units, prefixed with "I.", so one
    // vector comparison checks the order across both kinds of device.
    void SetUp() override
    {
        AcqTest::SetUp();
        CDeviceSleep::SetScale(0.2);
        monitor.on_call = [this](const char* operation) { m_bench.log.push_back(std::string("I.") + operation); };
    }
    void TearDown() override
    {
        // The module holds a pointer to monitor, a member of this fixture, so it is stopped before
        // the fixture goes away. The two static settings are then put back so that they do not
        // reach the next test.
        m_module.Stop();
        CDeviceThreadStarter::RefuseNextStarts(0);
        CDeviceSleep::SetScale(1);
        AcqTest::TearDown();
    }

    // A and B in use, B answering code to operation, and the monitor listed.
    void TwoUnitsAndTheMonitor(const std::string& operation = "", int code = 0)
    {
        UnitScript a;
        a.id = "A";
        UnitScript b;
        b.id = "B";
        if (!operation.empty())
            b.codes[operation] = code;
        ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL}, {a, b}), 0);
        Unit(0)->m_in_use = true;
        Unit(1)->m_in_use = true;
        m_module.m_independent_devices = {&monitor};
        m_bench.log.clear();
    }
    int Start()
    {
        int pressure = 0;
        return m_module.Start(1, nullptr, pressure);
    }

    ScriptedIndependentDevice monitor;
};

TEST_F(AcqIndependentThreads, TheMonitorRecordsFromAfterTheUnitsStartUntilAfterTheyStop)
{
    TwoUnitsAndTheMonitor();
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(m_bench.log, (std::vector<std::string>{"B.PreStartSetup", "A.PreStartSetup", "I.PreStartSetup",
                                                     "B.StartAcquisition", "A.StartAcquisition"}));
    EXPECT_TRUE(monitor.m_recording.load());
    // Recording passes happen on the monitor's own thread, so the test polls for the first one
    // instead of expecting it as soon as Start returns.
    ASSERT_TRUE(zvotest::WaitUntil([&] { return monitor.Passes() > 0; }));
    m_bench.log.clear();
    EXPECT_EQ(m_module.Stop(), 0);
    EXPECT_EQ(m_bench.log, (std::vector<std::string>{"B.Stop", "A.Stop", "I.Stop"}));
    EXPECT_TRUE(monitor.m_thread_stopped.load());
    EXPECT_EQ(monitor.Exits(), 1);
}

TEST_F(AcqIndependentThreads, AFailureBeforeTheMonitorsTurnLeavesItIdle)
{
    struct Case
    {
        const char* name;
        std::string operation;
        int prestart_code;
        int result;
        std::vector<std::string> log;
    };
    // B is called before A, so a code on B ends the phase before A is reached. In the second case
    // the operation is empty: the 9 passed below goes unused and the result is the monitor's own
    // 12.
    const Case cases[] = {
        {"a unit's preparation", "PreStartSetup", 0, 9, {"B.PreStartSetup"}},
        {"the monitor's preparation", "", 12, 12, {"B.PreStartSetup", "A.PreStartSetup", "I.PreStartSetup"}},
        {"a unit's start",
         "StartAcquisition",
         0,
         9,
         {"B.PreStartSetup", "A.PreStartSetup", "I.PreStartSetup", "B.StartAcquisition"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoUnitsAndTheMonitor(c.operation, 9);
        monitor.prestart_code = c.prestart_code;
        EXPECT_EQ(Start(), c.result);
        EXPECT_EQ(m_bench.log, c.log);
        EXPECT_FALSE(monitor.m_recording.load());
        EXPECT_EQ(monitor.Passes(), 0);
        // Each case reuses the same module and monitor, so the module is stopped before the next
        // set-up.
        m_module.Stop();
    }
}

TEST_F(AcqIndependentThreads, ARefusedMonitorThreadEndsTheStartWith23)
{
    TwoUnitsAndTheMonitor();
    // Only the thread start is refused. Both units have already had StartAcquisition by then, and
    // 23 comes back although neither of them failed.
    CDeviceThreadStarter::RefuseNextStarts(1);
    EXPECT_EQ(Start(), 23);
    EXPECT_FALSE(monitor.m_recording.load());
    EXPECT_EQ(m_bench.Calls("StartAcquisition"), (std::vector<std::string>{"B", "A"}));
}
