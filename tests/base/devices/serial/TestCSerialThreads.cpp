// The receive thread over a pseudo-terminal line: bursts, stops and ends while bytes
// arrive, a refused thread and an overrun.
#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CSerial.h"
#include "CTraceLog.h"
#include "ZvoPtyPeer.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using zvotest::PtyPeer;
using zvotest::ScopedSerialService;
using zvotest::WaitUntil;

namespace {

uint8_t PatternByte(uint64_t i)
{
    return static_cast<uint8_t>(i % 251);
}

// Writes the counting pattern to the line until told to stop, or until it has written
// `limit` bytes.
class EndlessWriter
{
public:
    explicit EndlessWriter(PtyPeer& peer, uint64_t limit = UINT64_MAX)
        : m_thread([this, &peer, limit] {
              std::vector<uint8_t> chunk(8192);
              while (!m_stop.load()) {
                  if (m_written >= limit) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                      continue;
                  }
                  const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), limit - m_written));
                  for (size_t i = 0; i < n; ++i)
                      chunk[i] = PatternByte(m_written + i);
                  const int written = peer.Line().Write(chunk.data(), n, 20);
                  if (written > 0)
                      m_written += static_cast<uint64_t>(written);
              }
          })
    {
    }
    ~EndlessWriter() { Stop(); }
    void Stop()
    {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    uint64_t m_written = 0; // the writer's own
    std::thread m_thread;
};

} // namespace

class CSerialThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDeviceSleep::SetScale(0.2);
        std::vector<int> ports;
        serial->DetectComPorts(ports);
        ASSERT_TRUE(serial->Open(0, 115200, 0));
    }
    void TearDown() override
    {
        serial.reset();
        CDeviceSleep::SetScale(1);
        CDeviceThreadStarter::RefuseNextStarts(0);
        log_filename.clear();
    }

    // Takes the next line, waiting for it.
    wxString NextLine()
    {
        wxString line;
        EXPECT_TRUE(WaitUntil([&] { return serial->GetLine(line) > 0; }));
        return line;
    }
    std::string NextBytes(int n)
    {
        std::string bytes(static_cast<size_t>(n), '\0');
        EXPECT_TRUE(WaitUntil(
            [&] { return serial->CopyDataReceivedFromDevice(reinterpret_cast<unsigned char*>(&bytes[0]), n) == 0; }));
        return bytes;
    }

    PtyPeer peer;
    ScopedSerialService service{&peer};
    std::unique_ptr<CSerial> serial = std::make_unique<CSerial>();
};

// Lines announce how many raw bytes follow; the reader takes both while the peer writes
// bursts well beyond one port read. The lines end with LF alone: a line taken between the
// CR and the LF of a pair split over two reads leaves the LF unread, so with CR LF the raw
// bytes after a line would depend on where the reads happen to split.
TEST_F(CSerialThreads, BurstsArriveWholeWhileLinesAndBytesAreTaken)
{
    constexpr int FRAMES = 2000;
    std::string stream;
    for (int seq = 0; seq < FRAMES; ++seq) {
        const int n = seq * 37 % 200 + 1;
        stream += "S=" + std::to_string(seq) + ",N=" + std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i)
            stream += static_cast<char>('A' + (seq + i) % 26);
    }
    ASSERT_EQ(serial->StartRecordingDataFromDevice(), 0);
    EXPECT_TRUE(serial->IsReceiving());
    std::thread writer([&] {
        constexpr size_t BURST = 10000;
        for (size_t at = 0; at < stream.size(); at += BURST)
            peer.Write(stream.substr(at, BURST));
    });
    for (int seq = 0; seq < FRAMES; ++seq) {
        const int n = seq * 37 % 200 + 1;
        const wxString line = NextLine();
        ASSERT_EQ(line, wxString::Format("S=%d,N=%d", seq, n));
        const std::string bytes = NextBytes(n);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(bytes[static_cast<size_t>(i)], static_cast<char>('A' + (seq + i) % 26)) << seq << " " << i;
    }
    writer.join();
    EXPECT_EQ(serial->StopRecording(), 0);
    EXPECT_EQ(serial->GetNumOfBytesAvailable(), 0);
    EXPECT_EQ(serial->GetOverrunBytes(), 0);
}

TEST_F(CSerialThreads, AStopWhileBytesArriveKeepsAWholePrefix)
{
    ASSERT_EQ(serial->StartRecordingDataFromDevice(), 0);
    // Half the ring at most: on a loaded machine the test may look only after the writer
    // has gone far ahead, and a ring written over is a counted overrun, not this case.
    EndlessWriter writer(peer, CSerial::RING_LENGTH / 2);
    ASSERT_TRUE(WaitUntil([&] { return serial->GetNumOfBytesAvailable() >= 20000; }));
    EXPECT_EQ(serial->StopRecording(), 0);
    EXPECT_TRUE(serial->IsThreadStopped());
    EXPECT_FALSE(serial->IsReceiving());
    // The thread is gone: the ring holds what it held, in order from the first byte.
    const int held = serial->GetNumOfBytesAvailable();
    std::vector<unsigned char> bytes(static_cast<size_t>(held));
    ASSERT_EQ(serial->CopyDataReceivedFromDevice(bytes.data(), held), 0);
    for (int i = 0; i < held; ++i)
        ASSERT_EQ(bytes[static_cast<size_t>(i)], PatternByte(static_cast<uint64_t>(i))) << i;
    EXPECT_EQ(serial->GetNumOfBytesAvailable(), 0);
    EXPECT_EQ(serial->GetOverrunBytes(), 0);
    writer.Stop();
}

// The ring goes only after the thread has ended.
TEST_F(CSerialThreads, CloseAndDestructionDuringReceptionEndTheThreadFirst)
{
    EndlessWriter writer(peer);
    ASSERT_EQ(serial->StartRecordingDataFromDevice(), 0);
    ASSERT_TRUE(WaitUntil([&] { return serial->GetNumOfBytesAvailable() > 0; }));
    EXPECT_TRUE(serial->Close());
    EXPECT_TRUE(serial->IsThreadStopped());
    EXPECT_EQ(serial->GetNumOfBytesAvailable(), 0);

    std::vector<int> ports;
    serial->DetectComPorts(ports);
    ASSERT_TRUE(serial->Open(0, 115200, 0));
    ASSERT_EQ(serial->StartRecordingDataFromDevice(), 0);
    ASSERT_TRUE(WaitUntil([&] { return serial->GetNumOfBytesAvailable() > 0; }));
    serial.reset();
    writer.Stop();
}

TEST_F(CSerialThreads, ARefusedThreadIsReportedAndTheNextStartWorks)
{
    CDeviceThreadStarter::RefuseNextStarts(1);
    EXPECT_EQ(serial->StartRecordingDataFromDevice(), 23);
    EXPECT_FALSE(serial->IsReceiving());
    EXPECT_TRUE(serial->IsThreadStopped());
    EXPECT_EQ(serial->StopRecording(), 0);

    ASSERT_EQ(serial->StartRecordingDataFromDevice(), 0);
    peer.Write("AB\r\n");
    EXPECT_EQ(NextLine(), "AB");
}

TEST_F(CSerialThreads, AnOverrunIsCountedAndTracedOnce)
{
    zvotest::TempDir dir;
    log_filename = dir.File("trace.log");
    ASSERT_EQ(serial->StartRecordingDataFromDevice(), 0);
    const std::vector<uint8_t> flood(CSerial::RING_LENGTH + 5000, 'f');
    ASSERT_EQ(peer.Write(flood), static_cast<int>(flood.size()));
    ASSERT_TRUE(WaitUntil([&] { return serial->GetNumOfBytesAvailable() == static_cast<int>(flood.size()); }));
    EXPECT_EQ(serial->StopRecording(), 0);
    EXPECT_EQ(serial->GetOverrunBytes(), 5000);
    serial.reset();
    const std::string trace = zvotest::FileBytes(log_filename);
    const std::string line = "CSerial: receive ring overrun, 5000 bytes overwritten\n";
    const size_t at = trace.find(line);
    ASSERT_NE(at, std::string::npos) << trace;
    EXPECT_EQ(trace.find(line, at + 1), std::string::npos);
}
