// The serial connection over ports in memory: the receive ring, lines, text reads, sending
// and the port state.
#include "CDeviceThreadStarter.h"
#include "CSerial.h"
#include "CTraceLog.h"
#include "ZvoFakeSerialPorts.h"
#include "ZvoPtyPeer.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zvotest::FakeSerialPorts;
using zvotest::ScopedSerialService;

namespace {

// The length widened to 64 bits, so the cases below can compute offsets such as RING - 3 and hand
// them to Skip and Filler.
constexpr int64_t RING = CSerial::RING_LENGTH;

// The letters a to z over and over, so byte 26 is 'a' again. The pattern holds no CR or LF, so
// filler never ends a line in the ring.
std::string Filler(int64_t n)
{
    std::string bytes(static_cast<size_t>(n), 'x');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

} // namespace

TEST(CSerial, NewConnectionIsClosedAt115200OnPort1)
{
    CSerial serial;
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_FALSE(serial.IsReceiving());
    EXPECT_TRUE(serial.IsThreadStopped());
    EXPECT_EQ(serial.GetBaudRate(), 115200);
    EXPECT_EQ(serial.GetPortNumber(), 1);
    EXPECT_EQ(serial.GetNumOfBytesAvailable(), 0);
    EXPECT_TRUE(serial.GetErrorMessage().empty());
    // Closing succeeds on a connection that never opened, and again right after, so a caller need
    // not check IsOpen first.
    EXPECT_TRUE(serial.Close());
    EXPECT_TRUE(serial.Close());
}

// A connection whose ring is fed by drain passes on the test's own thread: the receive
// thread is refused, which leaves the ring sized and cleared and nothing else touching it.
class CSerialRing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<int> ports;
        // Open takes an index into the last listing and fails without one, so the listing comes
        // first.
        serial.DetectComPorts(ports);
        ASSERT_TRUE(serial.Open(0, 9600, 0));
        CDeviceThreadStarter::RefuseNextStarts(1);
        ASSERT_EQ(serial.StartRecordingDataFromDevice(), 23);
    }
    // The refusal count is static and outlives the fixture; a leftover one would refuse a thread
    // in a later test.
    void TearDown() override { CDeviceThreadStarter::RefuseNextStarts(0); }

    // Puts the bytes on port 0 and runs passes until the port has none waiting. The passes run on
    // this thread, so the ring is settled when Feed returns.
    void Feed(const std::string& bytes)
    {
        fake->Feed(0, bytes);
        while (serial.GetSpaceUsedInRxBuffer() > 0)
            serial.RecordDataFromDevice();
    }
    // Moves the write and read positions on by n and leaves nothing unread, since it copies out as
    // many bytes as it feeds. After Skip(RING - 3) only three slots remain before the ring's end,
    // so the next "HELLO" is stored as "HEL" at the end and "LO" at the start.
    void Skip(int64_t n)
    {
        Feed(Filler(n));
        std::vector<unsigned char> sink(static_cast<size_t>(n));
        ASSERT_EQ(serial.CopyDataReceivedFromDevice(sink.data(), static_cast<int>(n)), 0);
    }

    std::shared_ptr<FakeSerialPorts> fake = std::make_shared<FakeSerialPorts>(1);
    // Members are destroyed in reverse order: the connection goes first, while the service it was
    // opened through is still in place.
    ScopedSerialService service{fake};
    CSerial serial;
};

TEST_F(CSerialRing, BytesAndLinesComeOutInArrivalOrder)
{
    struct Step
    {
        enum Kind
        {
            FEED,
            COPY,
            LINE
        } kind;
        std::string bytes; // fed, or expected out
        int n = 0;         // bytes asked for by a copy
        // For a copy, 0 when it was served and 20 when more was asked for than is unread. For a
        // line, its length without the line end, or 0 when no complete line waits.
        int result = 0;
    };
    struct Case
    {
        const char* name;
        int64_t skipped; // bytes passed through first, to move the positions
        std::vector<Step> steps;
        // Bytes still unread after the last step, which shows whether line ends were consumed too.
        int left;
    };
    using K = Step;
    // Put into the line before each GetLine; a call that finds no line must leave it as it is.
    const std::string unchanged = "unchanged";
    // A line end at offset 0 is skipped, but one at offset 1 counts as text: in "A\r\n" the CR is
    // kept and the LF at offset 2 ends the line, giving "A\r" and 2. With RING - 5 skipped, HELLO
    // fills the last five slots, CR and LF wrap to the start, and only X stays unread. The bytes
    // from 0x80 come out of GetLine as '?' but out of a copy unchanged. Their literal is split
    // before the A, which would otherwise be read as a further digit of \xC3.
    const Case cases[] = {
        {"exact count", 0, {{K::FEED, "ABCDE"}, {K::COPY, "ABCDE", 5, 0}}, 0},
        {"one more than unread", 0, {{K::FEED, "ABCDE"}, {K::COPY, "", 6, 20}, {K::COPY, "ABCDE", 5, 0}}, 0},
        {"nothing asked", 0, {{K::FEED, "AB"}, {K::COPY, "", 0, 0}, {K::COPY, "", -1, 0}}, 2},
        {"CR LF after the line", 0, {{K::FEED, "AB\r\n"}, {K::LINE, "AB", 0, 2}}, 0},
        {"CR at offset 1 belongs to the line", 0, {{K::FEED, "A\r\n"}, {K::LINE, "A\r", 0, 2}}, 0},
        {"LF at offset 1 belongs to the line", 0, {{K::FEED, "A\nBC\n"}, {K::LINE, "A\nBC", 0, 4}}, 0},
        {"line ends alone are consumed", 0, {{K::FEED, "\r\n\r\n"}, {K::LINE, unchanged, 0, 0}}, 0},
        {"no line end consumes nothing", 0, {{K::FEED, "ABC"}, {K::LINE, unchanged, 0, 0}}, 3},
        {"line end at offset 0 is skipped",
         0,
         {{K::FEED, "\nAB\rCD\n"}, {K::LINE, "AB", 0, 2}, {K::LINE, "CD", 0, 2}},
         0},
        {"every line end between lines is skipped",
         0,
         {{K::FEED, "AB\r\n\r\nCD\n"}, {K::LINE, "AB", 0, 2}, {K::LINE, "CD", 0, 2}, {K::LINE, unchanged, 0, 0}},
         0},
        {"a line waits for its end",
         0,
         {{K::FEED, "AB"}, {K::LINE, unchanged, 0, 0}, {K::FEED, "C\n"}, {K::LINE, "ABC", 0, 3}},
         0},
        {"a line, then its bytes",
         0,
         {{K::FEED, "N=3\n\x01\x02\x03"}, {K::LINE, "N=3", 0, 3}, {K::COPY, "\x01\x02\x03", 3, 0}},
         0},
        {"bytes from 0x80",
         0,
         {{K::FEED, "\x80\xC3"
                    "A\xFF\n\x80\xFF"},
          {K::LINE, "??A?", 0, 4},
          {K::COPY, "\x80\xFF", 2, 0}},
         0},
        {"line straddling the end", RING - 3, {{K::FEED, "HELLO\r\n"}, {K::LINE, "HELLO", 0, 5}}, 0},
        {"line end straddling the end", RING - 5, {{K::FEED, "HELLO\r\nX"}, {K::LINE, "HELLO", 0, 5}}, 1},
        {"bytes straddling the end", RING - 4, {{K::FEED, "0123456789"}, {K::COPY, "0123456789", 10, 0}}, 0},
        {"a whole ring received wraps the writer", RING, {{K::FEED, "AB\n"}, {K::LINE, "AB", 0, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one connection, so each starts by closing it and running the set-up
        // again, which gives a cleared ring with its positions at the start.
        TearDown();
        serial.Close();
        SetUp();
        if (c.skipped > 0)
            Skip(c.skipped);
        for (const Step& step : c.steps) {
            if (step.kind == K::FEED) {
                Feed(step.bytes);
            } else if (step.kind == K::COPY) {
                // A case asks for -1 bytes, which as a size_t would be a huge length. With an
                // empty string &out[0] is still a valid address.
                std::string out(static_cast<size_t>(std::max(step.n, 0)), '\0');
                EXPECT_EQ(serial.CopyDataReceivedFromDevice(reinterpret_cast<unsigned char*>(&out[0]), step.n),
                          step.result);
                // A refused copy is judged by its code alone; that it took nothing shows in the
                // next step, which still gets all five bytes.
                if (step.result == 0)
                    EXPECT_EQ(out, step.bytes);
            } else {
                wxString line = unchanged;
                EXPECT_EQ(serial.GetLine(line), step.result);
                EXPECT_EQ(line, wxString::FromUTF8(step.bytes));
            }
        }
        EXPECT_EQ(serial.GetNumOfBytesAvailable(), c.left);
    }
}

TEST_F(CSerialRing, ARingWithoutStorageHoldsNothing)
{
    Feed("AB\nCD");
    ASSERT_EQ(serial.GetNumOfBytesAvailable(), 5);
    // Closed: whatever the counters said, nothing is unread.
    serial.Close();
    unsigned char byte = 0;
    wxString line = "unchanged";
    EXPECT_EQ(serial.GetNumOfBytesAvailable(), 0);
    EXPECT_EQ(serial.GetLine(line), 0);
    EXPECT_EQ(line, "unchanged");
    EXPECT_EQ(serial.CopyDataReceivedFromDevice(&byte, 1), 20);
    // Asking for nothing succeeds even without storage, while asking for one byte answers 20.
    EXPECT_EQ(serial.CopyDataReceivedFromDevice(&byte, 0), 0);

    // Never sized.
    CSerial fresh;
    EXPECT_EQ(fresh.GetLine(line), 0);
    EXPECT_EQ(fresh.CopyDataReceivedFromDevice(&byte, 1), 20);
    EXPECT_EQ(fresh.GetNumOfBytesAvailable(), 0);
}

TEST_F(CSerialRing, ReceptionOnAPortThatNeverOpenedStoresNothing)
{
    // Port 0 is open through the fixture's connection, but not through this one. The refused start
    // still sizes its ring, so the ring stays empty only because a pass takes nothing without an
    // open port.
    CSerial closed;
    CDeviceThreadStarter::RefuseNextStarts(1);
    ASSERT_EQ(closed.StartRecordingDataFromDevice(), 23);
    fake->Feed(0, "AB\n");
    closed.RecordDataFromDevice();
    wxString line;
    EXPECT_EQ(closed.GetNumOfBytesAvailable(), 0);
    EXPECT_EQ(closed.GetLine(line), 0);
}

TEST_F(CSerialRing, AStartClearsTheRingAndThePort)
{
    // Leaves four unread bytes in the ring and seven more at the port, so the start has both to
    // discard.
    Feed("OLD\n");
    fake->Feed(0, "pending");
    const int clears = fake->Clears(0);
    CDeviceThreadStarter::RefuseNextStarts(1);
    ASSERT_EQ(serial.StartRecordingDataFromDevice(), 23);
    EXPECT_EQ(fake->Clears(0), clears + 1);
    EXPECT_EQ(serial.GetSpaceUsedInRxBuffer(), 0);
    EXPECT_EQ(serial.GetNumOfBytesAvailable(), 0);
    Feed("NEW\n");
    wxString line;
    // The length 3 shows that nothing of "OLD" or "pending" came before the new line.
    EXPECT_EQ(serial.GetLine(line), 3);
    EXPECT_EQ(line, "NEW");
}

// A reader that falls behind loses its oldest bytes to newer ones; the loss is counted.
TEST_F(CSerialRing, AnOverrunOverwritesTheOldestBytesAndCountsThem)
{
    // Exactly one ring of bytes fits without loss; the ten that follow overwrite the ten oldest.
    Feed(Filler(RING));
    EXPECT_EQ(serial.GetOverrunBytes(), 0);
    Feed("0123456789");
    EXPECT_EQ(serial.GetOverrunBytes(), 10);
    // The unread count is not capped at the ring's length: it goes on counting bytes that have
    // been overwritten.
    EXPECT_EQ(serial.GetNumOfBytesAvailable(), RING + 10);
}

class CSerialPorts : public ::testing::Test
{
protected:
    // Tests that open a port call this first, because a connection that has listed nothing refuses
    // every index.
    void Detect()
    {
        std::vector<int> ports;
        serial.DetectComPorts(ports);
        ASSERT_EQ(ports, (std::vector<int>{0, 1}));
    }

    std::shared_ptr<FakeSerialPorts> fake = std::make_shared<FakeSerialPorts>(2);
    ScopedSerialService service{fake};
    CSerial serial;
};

TEST_F(CSerialPorts, OpeningFollowsTheLastListing)
{
    EXPECT_FALSE(serial.Open(0, 9600, 0)) << "before any listing";
    Detect();
    EXPECT_EQ(serial.GetComPortName(1), "fake1");
    EXPECT_EQ(serial.GetComPortName(2), "");
    EXPECT_FALSE(serial.Open(2, 9600, 0));
    EXPECT_FALSE(serial.IsOpen());
    ASSERT_TRUE(serial.Open(1, 19200, wxString("8N1")));
    EXPECT_EQ(serial.GetPortNumber(), 1);
    EXPECT_EQ(serial.GetBaudRate(), 19200);
    EXPECT_EQ(fake->OpenedBaud(1), 19200);
    // Another port: the first is given back.
    serial.SetPortNumber(0);
    serial.SetBaudRate(4800);
    // Open without arguments uses the stored port number and baud rate, so both setters must run
    // before it.
    ASSERT_TRUE(serial.Open());
    EXPECT_FALSE(fake->IsOpen(1));
    EXPECT_TRUE(fake->IsOpen(0));
    EXPECT_EQ(fake->OpenedBaud(0), 4800);
    EXPECT_TRUE(serial.Close());
    EXPECT_FALSE(fake->IsOpen(0));
    EXPECT_FALSE(serial.IsOpen());
}

TEST_F(CSerialPorts, AListingWithoutPortsLeavesTheCallersListAlone)
{
    // Takes the place of the fixture's two-port service until the test ends.
    ScopedSerialService none{std::make_shared<FakeSerialPorts>(0)};
    // The 7 must survive: a caller that passes a filled list cannot tell from it that no port was
    // found.
    std::vector<int> ports = {7};
    serial.DetectComPorts(ports);
    EXPECT_EQ(ports, std::vector<int>{7});
    EXPECT_EQ(serial.GetComPortName(0), "");
}

TEST_F(CSerialPorts, DirectReadsTakeWhatWaitsAtThePort)
{
    Detect();
    unsigned char bytes[8] = {};
    EXPECT_EQ(serial.GetSpaceUsedInRxBuffer(), 0) << "closed";
    fake->Feed(0, "XY");
    // Answers 0 although two bytes wait at the port. They are not lost: once the port is open,
    // both are counted.
    EXPECT_EQ(serial.ReadData(bytes, 8), 0) << "closed";
    ASSERT_TRUE(serial.Open(0, 9600, 0));
    EXPECT_EQ(serial.GetSpaceUsedInRxBuffer(), 2);
    EXPECT_EQ(serial.ReadData(bytes, 1), 1);
    EXPECT_EQ(bytes[0], 'X');
    EXPECT_EQ(serial.ReadData(bytes, 0), 0);
    fake->Feed(0, "Z");
    // Discards the Y left over from the one-byte read as well as the new Z.
    EXPECT_TRUE(serial.ClearRxBuffer());
    EXPECT_EQ(serial.GetSpaceUsedInRxBuffer(), 0);
    EXPECT_EQ(serial.GetNumOfBytesAvailable(), 0) << "direct reads never touch the ring";
}

TEST_F(CSerialPorts, TextReadsKeepSevenBitCharactersOnly)
{
    struct Case
    {
        const char* name;
        std::string waiting;
        int max;
        int result;
        const char* text;
        const char* echoed;
    };
    // The first input needs its explicit length, since a string built from the literal alone would
    // end at the zero byte. A read that finds nothing empties the text but echoes a dot. The last
    // case is limited by the 4096-byte buffer, not by max; its null text means that the result is
    // compared with a run of 'q' and the echo is not checked.
    const Case cases[] = {
        {"zero and high bytes become blanks", std::string("\0A\xC3", 3), 100, 3, " A ", " A "},
        {"nothing waits", "", 100, 0, "", "."},
        {"at most max", "ABCDEF", 4, 4, "ABCD", "ABCD"},
        {"at most one buffer", std::string(5000, 'q'), 10000, 4096, nullptr, nullptr},
    };
    Detect();
    ASSERT_TRUE(serial.Open(0, 9600, 0));
    std::vector<wxString> echoed;
    serial.SetLogSink([&](const wxString& text) { echoed.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case limited to four characters leaves "EF" at the port, which would otherwise lead
        // the next case's text.
        serial.ClearRxBuffer();
        fake->Feed(0, c.waiting);
        echoed.clear();
        wxString text = "old";
        EXPECT_EQ(serial.ReadData(text, c.max, true), c.result);
        if (c.text) {
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(echoed, std::vector<wxString>{c.echoed});
        } else {
            EXPECT_EQ(text, wxString(static_cast<size_t>(c.result), 'q'));
        }
    }
    // Without echo nothing goes to the sink.
    echoed.clear();
    serial.ClearRxBuffer();
    fake->Feed(0, "B");
    wxString text;
    EXPECT_EQ(serial.ReadData(text, 10, false), 1);
    EXPECT_TRUE(echoed.empty());
    // LogText reaches the sink directly, whatever echo setting the last read had.
    serial.LogText("note");
    EXPECT_EQ(echoed, std::vector<wxString>{"note"});
}

TEST_F(CSerialPorts, SendingReportsWhatWasWritten)
{
    Detect();
    EXPECT_EQ(serial.SendData("closed"), 0);
    EXPECT_FALSE(serial.WriteByte('c'));
    ASSERT_TRUE(serial.Open(0, 9600, 0));
    EXPECT_EQ(serial.SendData(wxString()), 0);
    EXPECT_EQ(fake->Sent(0), "");
    // The result counts bytes, not characters: this single character goes out as two bytes of
    // UTF-8.
    EXPECT_EQ(serial.SendData(wxString::FromUTF8("\xC3\xA9")), 2);
    EXPECT_EQ(fake->Sent(0), "\xC3\xA9");
    // Bytes from 0x80 pass through SendCharData as they are, with no text conversion.
    const unsigned char command[] = {0x7D, 0x81, 0x0D};
    EXPECT_EQ(serial.SendCharData(command, 3), 3);
    EXPECT_EQ(serial.SendCharData(command, 0), 0);
    EXPECT_TRUE(serial.WriteByte('w'));
    EXPECT_TRUE(serial.WriteCommByte('c'));
    EXPECT_EQ(fake->Sent(0), "\xC3\xA9\x7D\x81\x0D"
                             "wc");
    // A port that takes nothing: the byte was not written.
    fake->RefuseWrites(0, true);
    EXPECT_FALSE(serial.WriteByte('x'));
    EXPECT_FALSE(serial.WriteCommByte('x'));
    EXPECT_EQ(serial.SendData("x"), 0);
}

TEST_F(CSerialPorts, TheStopTracesItsEntryAndAnIntactGuard)
{
    zvotest::TempDir dir;
    log_filename = dir.File("trace.log");
    struct Case
    {
        const char* name;
        bool sized;
        const char* trace;
    };
    const Case cases[] = {
        {"no reception ever", false, "CSerial::Stop() entered\n"},
        {"after a start", true,
         "CSerial::StartRecordingDataFromDevice:\nCSerial::Stop() entered\nCSerial::Stop() circular buffer valid\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole file is compared, so what an earlier case traced has to go first.
        wxRemoveFile(log_filename);
        CSerial fresh;
        if (c.sized) {
            // A refused start is enough here: it traces its own line and sizes the ring, and the
            // stop then adds its line about the buffer.
            CDeviceThreadStarter::RefuseNextStarts(1);
            fresh.StartRecordingDataFromDevice();
        }
        EXPECT_EQ(fresh.StopRecording(), 0);
        // Read while the connection still exists, so nothing its destruction might trace can get
        // into the comparison.
        EXPECT_EQ(zvotest::FileBytes(log_filename), c.trace);
    }
    // The name is global; left set, it would send the traces of later tests to this test's
    // directory.
    log_filename.clear();
    CDeviceThreadStarter::RefuseNextStarts(0);
}

TEST_F(CSerialPorts, AResetRestoresTheStartValuesWithoutClosingThePort)
{
    Detect();
    ASSERT_TRUE(serial.Open(0, 9600, 0));
    // This is the connection's own member, not a smart pointer's reset: the object lives on with
    // its start values and no longer counts as open, while the port underneath stays open.
    serial.reset();
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_EQ(serial.GetBaudRate(), 115200);
    EXPECT_EQ(serial.GetPortNumber(), 1);
    EXPECT_TRUE(fake->IsOpen(0)) << "the owner closes first";
}
