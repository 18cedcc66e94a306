// The serial monitor: mark texts of bursts, the burst's end by the line's quiet, the idle
// pass's pause, the connection and the set-up, and a run on its own thread.
#include "CDeviceSleep.h"
#include "CSerialSetupHook.h"
#include "SerialPortList.h"
#include "CzvoSerialMonitorDevice.h"
#include "ZvoFakeSerialPorts.h"
#include "ZvoIndependentDeviceEvents.h"
#include "ZvoLogCapture.h"
#include "ZvoPtyPeer.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using zvotest::FakeSerialPorts;
using zvotest::ScopedSerialService;
using zvotest::WaitUntil;

namespace {

using Monitor = CzvoSerialMonitorDevice;

// A monitor whose queued marks are kept, from whichever thread queues them.
class CaughtMonitor : public CzvoSerialMonitorDevice
{
public:
    // Takes ownership of the event and frees it on return instead of passing it to an event loop,
    // so the tests need none running. Just the text is kept.
    void QueueEvent(wxEvent* event) override
    {
        std::unique_ptr<wxEvent> owned(event);
        auto* mark = dynamic_cast<wxThreadEvent*>(event);
        std::lock_guard<std::mutex> guard(m_lock);
        // An event of another type or id is kept as a text no test expects, so it breaks the
        // comparison of marks instead of passing unseen.
        if (mark && mark->GetEventType() == wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK && mark->GetId() == -1)
            m_marks.push_back(mark->GetString());
        else
            m_marks.push_back(wxT("unexpected event"));
    }
    // Returns a copy made under the lock, because the monitor's thread may add a mark while the
    // test looks at the list.
    std::vector<wxString> Marks()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_marks;
    }

private:
    std::mutex m_lock;
    std::vector<wxString> m_marks;
};

// Pauses take no time; each is seen, and may feed the port.
class WatchedPauses
{
public:
    // The observer holds the address of this object, so the object must stay where it was built
    // until the destructor removes the observer. The function itself is copied, but what it refers
    // to must outlive this object.
    explicit WatchedPauses(std::function<void(int)> at_pause = nullptr)
    {
        CDeviceSleep::SetScale(0);
        CDeviceSleep::SetObserver([this, at_pause](int ms) {
            // The length asked for is recorded, not the scaled one, so a pause of 16 shows as 16
            // although it takes no time. There is no lock: these tests run the passes on their own
            // thread.
            pauses.push_back(ms);
            if (at_pause)
                at_pause(ms);
        });
    }
    ~WatchedPauses()
    {
        CDeviceSleep::SetObserver(nullptr);
        CDeviceSleep::SetScale(1);
    }
    std::vector<int> pauses;
};

// A monitor on the first of two ports in memory, connected at its speed.
class MonitorPasses : public ::testing::Test
{
protected:
    // May be called again while connected: the interval is then worked out anew for the new speed,
    // but the port stays open as it was.
    void Connect(long baud = 9600)
    {
        zvotest::ListSerialPorts();
        monitor.m_port = 0;
        monitor.m_baud_rate = baud;
        ASSERT_EQ(monitor.ConnectToDevice(true), 0);
    }

    // Declared before the service, which is built from it; the monitor comes last and so is
    // destroyed while its port still exists.
    std::shared_ptr<FakeSerialPorts> fake = std::make_shared<FakeSerialPorts>(2);
    ScopedSerialService service{fake};
    CaughtMonitor monitor;
};

} // namespace

TEST(SerialMonitorDevice, DefaultsAndTheTextOfEachBurst)
{
    const Monitor monitor;
    EXPECT_EQ(monitor.m_device_index, 10015);
    EXPECT_EQ(monitor.m_port, -1);
    EXPECT_EQ(monitor.m_baud_rate, 9600);
    EXPECT_EQ(monitor.m_poll_interval_ms, 5);
    EXPECT_FALSE(monitor.IsConnected());

    struct Case
    {
        // A string with its own length, since two of the cases contain a zero byte that would end
        // a plain C text.
        std::string bytes;
        const char* text; // empty: no mark
    };
    // One closing CR or LF is dropped, so "12\r\n" keeps its CR, and a zero byte ends the text. A
    // lone CR or LF makes no mark. Other single bytes are shown as text or as hex: 0x15 and 0x7d
    // are text, 0x3 and 0x7e are hex.
    const Case cases[] = {
        {"OK\n", "SP: OK"},
        {"A", "SP: A"},
        {"\x15", "SP: \x15"},
        {"}", "SP: }"},
        {"~", "SP: Byte: 0x7e"},
        {"\x03", "SP: Byte: 0x3"},
        {std::string(1, '\0'), "SP: Byte: 0x0"},
        {"\xff", "SP: Byte: 0xff"},
        {"\r", ""},
        {"\n", ""},
        {"12\r\n", "SP: 12\r"},
        {"12\r", "SP: 12"},
        {"\r\n", "SP: \r"},
        {std::string("a\0b", 3), "SP: a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        uint8_t buffer[Monitor::LINE_BUFFER_SIZE];
        // The rest of the buffer is left unset, so the end of the text must come from the length
        // passed on and not from a zero found behind it.
        std::copy(c.bytes.begin(), c.bytes.end(), buffer);
        EXPECT_EQ(Monitor::MarkText(buffer, static_cast<int>(c.bytes.size())), wxString::FromUTF8(c.text));
    }
}

TEST(SerialMonitorDevice, TextBeyondASCIIFollowsTheLocale)
{
    uint8_t buffer[Monitor::LINE_BUFFER_SIZE];
    // The literal is split because a C straight after \xb0 would be read as another hex digit of
    // the escape.
    const std::string degrees = "21\xc2\xb0"
                                "C\n";
    {
        zvotest::ScopedNumericLocale utf8("C.UTF-8");
        // Where the locale is not installed the checks are skipped, not failed.
        if (utf8.IsOk()) {
            std::copy(degrees.begin(), degrees.end(), buffer);
            EXPECT_EQ(Monitor::MarkText(buffer, static_cast<int>(degrees.size())), wxString::FromUTF8("SP: 21\xc2\xb0"
                                                                                                      "C"));
            // Bytes that are no text of the locale give the prefix alone.
            const std::string broken = "21\xc2\n";
            // 0xc2 opens a two-byte character, and the newline behind it cannot complete one, so
            // the whole text fails to convert, the valid "21" included.
            std::copy(broken.begin(), broken.end(), buffer);
            EXPECT_EQ(Monitor::MarkText(buffer, static_cast<int>(broken.size())), "SP: ");
        }
    }
}

TEST_F(MonitorPasses, TheIntervalFollowsTheSpeed)
{
    struct Case
    {
        long baud;
        int interval;
    };
    // The values fit 20000 divided by the speed, cut to whole milliseconds and never below 1: 1200
    // gives 16.67 and so 16, while 115200 gives 0.17 and so 1.
    for (const Case& c : {Case{9600, 2}, Case{1200, 16}, Case{300, 66}, Case{19200, 1}, Case{115200, 1}}) {
        Connect(c.baud);
        EXPECT_EQ(monitor.m_poll_interval_ms, c.interval) << c.baud;
        EXPECT_EQ(fake->OpenedBaud(0), 9600); // an open port is not opened again
    }
}

TEST_F(MonitorPasses, AnIdlePassPausesOneInterval)
{
    Connect(1200);
    WatchedPauses watched;
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(monitor.RecordDataFromDevice(), 0);
    EXPECT_EQ(watched.pauses, (std::vector<int>{16, 16, 16}));
    EXPECT_TRUE(monitor.Marks().empty());
}

TEST_F(MonitorPasses, GapsShorterThanTheIntervalMakeOneMarkLongerOnesTwo)
{
    Connect(9600);
    // Bytes arriving during the burst's pauses belong to it.
    std::vector<std::string> during = {"LO", " ", "\n"};
    WatchedPauses watched([&](int) {
        if (!during.empty()) {
            fake->Feed(0, during.front());
            during.erase(during.begin());
        }
    });
    fake->Feed(0, "HEL");
    EXPECT_EQ(monitor.RecordDataFromDevice(), 0);
    EXPECT_EQ(monitor.Marks(), std::vector<wxString>{"SP: HELLO "});
    // Three pauses each bring bytes and prolong the burst; the fourth brings none and ends it. The
    // newline alone does not end it, or the fourth pause would be missing.
    EXPECT_EQ(watched.pauses, (std::vector<int>{2, 2, 2, 2}));
    // A gap of a whole quiet interval ends the mark; what comes after is the next one.
    fake->Feed(0, "AB\n");
    // The pieces are used up by now, so the first pause of this pass is quiet and the pass ends
    // with its mark.
    monitor.RecordDataFromDevice();
    fake->Feed(0, "CD\n");
    monitor.RecordDataFromDevice();
    EXPECT_EQ(monitor.Marks(), (std::vector<wxString>{"SP: HELLO ", "SP: AB", "SP: CD"}));
}

TEST_F(MonitorPasses, ALongBurstBecomesSeveralMarks)
{
    Connect(9600);
    WatchedPauses watched;
    // One pass takes at most 199 bytes, so 300 need two passes: 199 and then the remaining 101.
    // Nothing is lost between them.
    fake->Feed(0, std::string(300, 'x'));
    monitor.RecordDataFromDevice();
    monitor.RecordDataFromDevice();
    const std::vector<wxString>& marks = monitor.Marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], wxT("SP: ") + wxString(199, 'x'));
    EXPECT_EQ(marks[1], wxT("SP: ") + wxString(101, 'x'));
}

TEST_F(MonitorPasses, ConnectionWithoutAPortOrWithARefusedOne)
{
    zvotest::LogCapture log;
    monitor.m_port = -1;
    // No port is a valid choice for the monitor: the start succeeds and logs nothing.
    EXPECT_EQ(monitor.PreStartSetup(nullptr), 0);
    EXPECT_FALSE(monitor.IsConnected());
    EXPECT_TRUE(log.entries.empty());
    zvotest::ListSerialPorts();
    monitor.m_port = 5;
    // A port beyond the list gives the error 17, and the argument false keeps it quiet. The start
    // below tries the same port, logs the message and still returns 0, so a recording is not held
    // up.
    EXPECT_EQ(monitor.ConnectToDevice(false), 17);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(monitor.PreStartSetup(nullptr), 0);
    EXPECT_EQ(log.Texts(wxLOG_Message), std::vector<wxString>{"Unable to connect to Serial Port 5"});
    monitor.m_port = 1;
    EXPECT_EQ(monitor.PreStartSetup(nullptr), 0);
    EXPECT_TRUE(fake->IsOpen(1));
    // Called by hand, as no thread runs here; this is the step that closes the port.
    EXPECT_EQ(monitor.OnExitingThread(), 0);
    EXPECT_FALSE(fake->IsOpen(1));
}

TEST(SerialMonitorDevice, SetUpOnOkOnlyAndSpeedsOfZeroKeepTheLastOne)
{
    Monitor monitor;
    struct Answer
    {
        bool ok;
        int port;
        long speed;
    } answer{false, 0, 0};
    wxString asked_name;
    long asked_speed = 0;
    // The hook writes its answers and flips the flag even when it refuses, so the checks after the
    // refusal show that none of this reaches the monitor.
    CSerialSetupHook::Install(
        [&](const wxString& name, int& port, bool& enable, long& speed) {
            asked_name = name;
            asked_speed = speed;
            port = answer.port;
            speed = answer.speed;
            enable = !enable;
            return answer.ok;
        },
        CSerialSetupHook::AskParser());
    bool enabled = false;
    answer = {false, 2, 19200};
    monitor.SetupExtDevice(enabled);
    EXPECT_EQ(asked_name, "Serial Port Monitor");
    EXPECT_EQ(asked_speed, 9600);
    EXPECT_EQ(monitor.m_port, -1);
    EXPECT_EQ(monitor.m_baud_rate, 9600);
    EXPECT_FALSE(enabled);
    answer = {true, 2, 19200};
    monitor.SetupExtDevice(enabled);
    EXPECT_EQ(monitor.m_port, 2);
    EXPECT_EQ(monitor.m_baud_rate, 19200);
    EXPECT_TRUE(enabled);
    // A speed of 0 means no choice was made: the port is taken from the answer, while 19200 stays
    // from the one before.
    answer = {true, 1, 0};
    monitor.SetupExtDevice(enabled);
    EXPECT_EQ(monitor.m_port, 1);
    EXPECT_EQ(monitor.m_baud_rate, 19200);
    CSerialSetupHook::Uninstall();
}

// The monitor on its own thread over a serial line: each line the peer writes becomes a
// mark, the stop ends the thread and closes the port, and the next recording reconnects.
TEST(SerialMonitorDevice, RecordsMarksFromASerialLineOnItsThread)
{
    // The pauses keep their real length in this test, and the marks come from the monitor's own
    // thread, so results must be waited for.
    zvotest::PtyPeer peer;
    ScopedSerialService service({&peer});
    zvotest::ListSerialPorts();
    CaughtMonitor monitor;
    monitor.m_port = 0;
    monitor.m_baud_rate = 115200;
    for (int recording = 0; recording < 2; ++recording) {
        SCOPED_TRACE(recording);
        ASSERT_EQ(monitor.PreStartSetup(nullptr), 0);
        ASSERT_TRUE(monitor.IsConnected());
        EXPECT_EQ(peer.Settings().baud, 115200);
        ASSERT_EQ(monitor.StartAcquisition(0), 0);
        peer.Write(std::string("START\n"));
        // Marks add up over both recordings, hence one more in each round. The wait has to come
        // before the stop, which ends the thread that makes them.
        ASSERT_TRUE(WaitUntil([&] { return monitor.Marks().size() == static_cast<size_t>(recording + 1); }));
        EXPECT_EQ(monitor.Stop(), 0);
        EXPECT_FALSE(monitor.IsConnected());
        EXPECT_TRUE(monitor.m_thread_stopped.load());
    }
    EXPECT_EQ(monitor.Marks(), (std::vector<wxString>{"SP: START", "SP: START"}));
}
