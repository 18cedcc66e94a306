// The termios port service over pseudo-terminal lines, the system's listing and the ports
// named by PLURIMOND_SERIAL_PORTS.
#include "CListedSerialPorts.h"
#include "CPosixSerialPortService.h"
#include "CSerial.h"
#include "CSerialPortProvider.h"
#include "CSimSerialInstruments.h"
#include "CSystemSerialPorts.h"
#include "ZvoLogCapture.h"
#include "ZvoPtyPeer.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zvotest::PtyPeer;
using zvotest::ScopedSerialService;
using zvotest::WaitUntil;

namespace {

// Everything waiting at a port, read until count bytes came.
std::string ReadAtLeast(ISerialPortService& service, int index, size_t count)
{
    std::string bytes;
    // comRead returns at once, so the bytes are gathered over repeated polls. The result of
    // WaitUntil is dropped on purpose: if the wait runs out, the caller gets the short string and
    // its own comparison fails with the bytes that did come. The cast relies on comRead giving 0,
    // not a negative count, when nothing waits.
    WaitUntil([&] {
        char buffer[256];
        const int n = service.comRead(index, buffer, sizeof buffer);
        bytes.append(buffer, static_cast<size_t>(n));
        return bytes.size() >= count;
    });
    return bytes;
}

// Answers every message with the baud rate its line was opened at.
class BaudEcho : public ISimSerialInstrument
{
public:
    // The content is ignored and each call writes one answer, so a message delivered in two pieces
    // would be answered twice. The tests send a single byte, which cannot be split.
    void OnReceived(const uint8_t*, size_t, CPseudoTerminal& line) override
    {
        const std::string answer = std::to_string(line.GetBaudRate());
        line.Write(answer.data(), answer.size());
    }
    void OnTick(int64_t, CPseudoTerminal&) override {}
};

// Holds a factory in the static instrument registry for the length of a scope. The destructor
// registers nullptr under the same name, so this test's factory is not left there for later tests.
class RegisteredInstrument
{
public:
    explicit RegisteredInstrument(const wxString& name) : m_name(name)
    {
        CSimSerialInstruments::Register(name, [] { return std::make_unique<BaudEcho>(); });
    }
    ~RegisteredInstrument() { CSimSerialInstruments::Register(m_name, nullptr); }

private:
    wxString m_name;
};

} // namespace

// Port indexes are positions in the latest listing, so no index is valid until comEnumerate has
// run. comOpen reports failure as 0 and success as any other value.
TEST(SerialPortService, OpensRawAtTheRateAndNeverBlocks)
{
    PtyPeer peer;
    CPosixSerialPortService service(ScopedSerialService::Lister({&peer}));
    EXPECT_EQ(service.comOpen(0, 9600), 0) << "before any listing";
    EXPECT_EQ(service.comGetPortName(0), nullptr);
    ASSERT_EQ(service.comEnumerate(), 1);
    EXPECT_STREQ(service.comGetPortName(0), "pty0");
    EXPECT_EQ(service.comGetPortName(1), nullptr);
    // The wrong indexes and the odd rate are tried before the real open, which then shows that a
    // refused call leaves the port usable.
    EXPECT_EQ(service.comOpen(1, 9600), 0);
    EXPECT_EQ(service.comOpen(-1, 9600), 0);
    EXPECT_EQ(service.comOpen(0, 12345), 0) << "not a standard rate";
    ASSERT_NE(service.comOpen(0, 9600), 0);

    // Both ends of a pseudo-terminal share one set of line settings, so the peer can read back
    // what the service configured.
    const CPseudoTerminal::LineSettings line = peer.Settings();
    EXPECT_EQ(line.baud, 9600);
    EXPECT_EQ(line.data_bits, 8);
    EXPECT_FALSE(line.parity);
    EXPECT_FALSE(line.two_stop_bits);
    EXPECT_FALSE(line.hardware_flow);
    EXPECT_FALSE(line.software_flow);
    EXPECT_FALSE(line.echo);
    // In canonical mode the terminal would hold input back until a line end came, and a reply
    // without one would never be seen.
    EXPECT_FALSE(line.canonical);
    EXPECT_FALSE(line.signals);
    EXPECT_FALSE(line.translates_input_cr_lf);
    EXPECT_FALSE(line.processes_output);
    // With both the minimum and the timeout at 0, a terminal read hands over what is there and
    // does not wait for more.
    EXPECT_EQ(line.min_bytes, 0);
    EXPECT_EQ(line.timeout, 0);

    // Nothing waits: the read returns at once.
    char buffer[16];
    EXPECT_EQ(service.comRead(0, buffer, sizeof buffer), 0);
    EXPECT_EQ(service.comGetSpaceUsedInRxBuffer(0), 0);

    // CR and LF pass untouched both ways.
    ASSERT_EQ(peer.Write("ab\r\ncd\n"), 7);
    ASSERT_TRUE(WaitUntil([&] { return service.comGetSpaceUsedInRxBuffer(0) == 7; }));
    ASSERT_EQ(service.comRead(0, buffer, sizeof buffer), 7);
    // The count alone is not enough: turning CR into LF on input would still give seven bytes, so
    // the text is compared too.
    EXPECT_EQ(std::string(buffer, 7), "ab\r\ncd\n");
    EXPECT_EQ(service.comWrite(0, "x\ny\r", 4), 4);
    // Output processing would expand LF to CR LF, and the first four bytes at the peer would then
    // be x, CR, LF, y.
    EXPECT_EQ(peer.Read(4), "x\ny\r");

    ASSERT_EQ(peer.Write("zzz"), 3);
    // Waits until all three bytes have arrived before clearing. Bytes still on their way would
    // land after the clear and spoil the zero expected below.
    ASSERT_TRUE(WaitUntil([&] { return service.comGetSpaceUsedInRxBuffer(0) == 3; }));
    service.comClearRxBuffer(0);
    EXPECT_EQ(service.comGetSpaceUsedInRxBuffer(0), 0);

    // Opening again at another rate.
    ASSERT_NE(service.comOpen(0, 115200), 0);
    // The port was not closed in between: a second open of the same index must replace the rate of
    // 9600, not keep it.
    EXPECT_EQ(peer.Settings().baud, 115200);

    service.comClose(0);
    // On a closed port the calls give 0 instead of failing loudly, and a second comClose must do
    // no harm.
    EXPECT_EQ(service.comWrite(0, "a", 1), 0);
    EXPECT_EQ(service.comRead(0, buffer, sizeof buffer), 0);
    EXPECT_EQ(service.comGetSpaceUsedInRxBuffer(0), 0);
    service.comClose(0);
}

// An open line belongs to its device, not to its index, so a new listing may move it to another
// index without closing it.
TEST(SerialPortService, AnOpenPortFollowsItsDeviceAcrossListings)
{
    PtyPeer first;
    PtyPeer second;
    // The service keeps its own copy of the lister. Sharing the vector through a pointer lets the
    // test change what the next comEnumerate finds.
    auto listed = std::make_shared<std::vector<SerialPortEntry>>(
        std::vector<SerialPortEntry>{{"A", first.Path()}, {"B", second.Path()}});
    CPosixSerialPortService service([listed] { return *listed; });
    ASSERT_EQ(service.comEnumerate(), 2);
    ASSERT_NE(service.comOpen(1, 9600), 0);
    // This pointer is held across the next listing, in which its port moves, to check that the
    // text behind it survives.
    const char* old_name = service.comGetPortName(1);

    *listed = {{"B", second.Path()}};
    ASSERT_EQ(service.comEnumerate(), 1);
    EXPECT_STREQ(old_name, "B") << "a name handed out stays valid";
    // B was opened at index 1 and now stands at index 0. The write succeeds without another
    // comOpen, so the open line moved along with the entry.
    EXPECT_EQ(service.comWrite(0, "moved", 5), 5);
    EXPECT_EQ(second.Read(5), "moved");

    // No longer listed: closed.
    listed->clear();
    ASSERT_EQ(service.comEnumerate(), 0);
    EXPECT_EQ(service.comWrite(0, "gone", 4), 0);
}

TEST(SerialPortService, AHungUpLineReadsAndWritesNothing)
{
    PtyPeer peer;
    CPosixSerialPortService service(ScopedSerialService::Lister({&peer}));
    ASSERT_EQ(service.comEnumerate(), 1);
    ASSERT_NE(service.comOpen(0, 9600), 0);
    // After the hang-up the port is still listed and open on the service's side. Its calls give 0,
    // the same result as on an idle line, so a caller can't tell the two apart by these values.
    peer.HangUp();
    char buffer[8];
    EXPECT_EQ(service.comRead(0, buffer, sizeof buffer), 0);
    EXPECT_EQ(service.comWrite(0, "a", 1), 0);
    EXPECT_EQ(service.comGetSpaceUsedInRxBuffer(0), 0);
    service.comClose(0);
}

// A port is listed when its class folder has a device entry. tty0 has none and is left out; ttyS0
// has one, but its node here is a plain file that can't answer as a serial port. The ACM and USB
// ports are listed although no node exists for them in the dev folder.
TEST(SerialPortService, SystemListingTakesDevicesBackedByHardware)
{
    zvotest::TempDir dir;
    const std::string root = std::string(dir.Path().utf8_str());
    const std::string classes = root + "/class";
    const std::string dev = root + "/dev";
    for (const char* folder : {"class/ttyUSB0/device", "class/ttyACM10/device", "class/ttyACM2/device",
                               "class/ttyS0/device", "class/tty0", "dev"})
        wxFileName::Mkdir(dir.File(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // A legacy port whose node answers no UART query.
    wxFFile(dir.File("dev/ttyS0"), "w").Write("x");
    const std::vector<SerialPortEntry> ports = CSystemSerialPorts::List(classes, dev);
    // The order is part of the check: ACM2 comes before ACM10 because the numbers are compared by
    // value, and ACM comes before USB by letters.
    EXPECT_EQ(ports, (std::vector<SerialPortEntry>{{dev + "/ttyACM2", dev + "/ttyACM2"},
                                                   {dev + "/ttyACM10", dev + "/ttyACM10"},
                                                   {dev + "/ttyUSB0", dev + "/ttyUSB0"}}));
    EXPECT_TRUE(CSystemSerialPorts::List(root + "/none", dev).empty());
}

TEST(SerialPortService, PathsSortWithTheirNumbersByValue)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool before;
    };
    // Runs of digits compare as numbers: 2 is before 10, and in ttyS9x the 9 against 10 decides
    // before the x is reached. Equal paths give false both ways, as sorting needs. ttyS01 and
    // ttyS1 have the same value, so a further rule must order them, or two different paths would
    // count as equal.
    const Case cases[] = {
        {"/dev/ttyS2", "/dev/ttyS10", true},   {"/dev/ttyS10", "/dev/ttyS2", false},
        {"/dev/ttyACM0", "/dev/ttyS0", true},  {"/dev/ttyS1", "/dev/ttyS1", false},
        {"/dev/ttyUSB", "/dev/ttyUSB0", true}, {"/dev/ttyS01", "/dev/ttyS1", true},
        {"/dev/ttyS9x", "/dev/ttyS10", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSystemSerialPorts::PathBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

TEST(SerialPortServiceThreads, ListedPortsTakeDevicesAndSimulatedInstruments)
{
    RegisteredInstrument instrument("baud-echo");
    PtyPeer peer;
    zvotest::TempDir dir;
    wxFFile(dir.File("plain.txt"), "w").Write("x");
    // The capture has to exist before MakeService, which gives its warnings while it reads the
    // list.
    zvotest::LogCapture log;
    // Split at the commas this gives seven entries. The plain file, the unknown instrument and the
    // bare sim: account for the three warnings; the two empty entries at the end are passed over
    // silently. The peer and baud-echo remain, in the order written and with the blanks around the
    // name removed.
    const wxString value =
        dir.File("plain.txt") + "," + wxString::FromUTF8(peer.Path()) + ", sim:baud-echo ,sim:unknown,sim:,,";
    std::shared_ptr<ISerialPortService> service = CSerialPortProvider::MakeService(value);
    EXPECT_EQ(log.Texts(wxLOG_Warning).size(), 3u);
    ASSERT_EQ(service->comEnumerate(), 2);
    EXPECT_EQ(std::string(service->comGetPortName(0)), peer.Path());
    EXPECT_STREQ(service->comGetPortName(1), "sim:baud-echo");

    // The instrument sees the rate the program chose.
    ASSERT_NE(service->comOpen(1, 4800), 0);
    ASSERT_EQ(service->comWrite(1, "?", 1), 1);
    EXPECT_EQ(ReadAtLeast(*service, 1, 4), "4800");
    // The same line at the next listing.
    ASSERT_EQ(service->comEnumerate(), 2);
    ASSERT_EQ(service->comWrite(1, "?", 1), 1);
    EXPECT_EQ(ReadAtLeast(*service, 1, 4), "4800");
    service->comClose(1);
}

TEST(SerialPortService, TheEnvironmentNamesThePortsOfEveryConnection)
{
    PtyPeer peer;
    zvotest::ScopedEnv env("PLURIMOND_SERIAL_PORTS", wxString::FromUTF8(peer.Path()));
    // Drops any service the provider already holds, so that the next use builds one from the
    // variable set above. The variable must therefore be set first.
    CSerialPortProvider::Set(nullptr);
    {
        // The inner block ends the connection before the provider is cleared again below.
        CSerial serial;
        std::vector<int> ports;
        serial.DetectComPorts(ports);
        ASSERT_EQ(ports, std::vector<int>{0});
        EXPECT_EQ(serial.GetComPortName(0), wxString::FromUTF8(peer.Path()));
        ASSERT_TRUE(serial.Open(0, 57600, 0));
        EXPECT_EQ(peer.Settings().baud, 57600);
        EXPECT_EQ(serial.SendData("hello\r"), 6);
        EXPECT_EQ(peer.Read(6), "hello\r");
    }
    // Without this the provider would keep a service for a line that ends with this test.
    CSerialPortProvider::Set(nullptr);
}

// Being a character device is enough to be listed, so no warning comes. /dev/null has no terminal
// settings, so the refusal comes only at comOpen.
TEST(SerialPortService, ACharacterDeviceThatIsNoTerminalDoesNotOpen)
{
    ASSERT_TRUE(CListedSerialPorts::IsCharacterDevice("/dev/null"));
    zvotest::LogCapture log;
    std::shared_ptr<ISerialPortService> service = CSerialPortProvider::MakeService("/dev/null");
    EXPECT_TRUE(log.Texts(wxLOG_Warning).empty());
    ASSERT_EQ(service->comEnumerate(), 1);
    EXPECT_EQ(service->comOpen(0, 9600), 0);
}
