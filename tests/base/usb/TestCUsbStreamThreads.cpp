// Streaming through the reader thread: ring, hand-overs, pause, failures.
#include "UsbTestBus.h"

#include <cstring>
#include <functional>
#include <future>

using namespace usbtest;
using Op = SimUsbUnit::Op;
using Clock = std::chrono::steady_clock;

namespace {

// Whole milliseconds, rounded down: 95.9 ms counts as 95. The steady clock keeps a change of the
// system time out of the measurements.
long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

// Fixture for streams with known content. Open prepares a unit that sends the test pattern, the
// Take methods read it back through the ring, and ExpectPattern compares the bytes with the stream
// position they should come from, so lost, repeated or reordered bytes show up.
class CUsbStreamThreads : public UsbTest
{
protected:
    // The rate is in bytes per second, and 0 streams without pacing. The limit counts all bytes
    // since the start of the stream; -1 sets none and 0 holds the unit silent until a test raises
    // it.
    std::shared_ptr<SimUsbUnit> Open(CUSB& usb, double rate, int64_t limit = -1)
    {
        auto unit = AddUnit(17);
        unit->SetStreamPattern(Mod251Pattern);
        unit->SetStreamRate(rate);
        unit->SetStreamLimit(limit);
        EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        return unit;
    }

    // Takes n bytes out of the ring in chunks, as a consumer of frames would.
    std::vector<uint8_t> Take(CUSB& usb, size_t n, int chunk = 1000)
    {
        // No limit is adjusted between reads, so the unit's own rate must be slow enough, or its
        // limit low enough, for the ring not to overrun.
        return TakeInChunks(usb, n, chunk, std::chrono::seconds(10), [](size_t) {});
    }

    // Takes n bytes as Take does while the unit streams unpaced, allowed only half a ring
    // ahead of what was taken: the ring wraps however slowly this thread runs, and never
    // overruns.
    std::vector<uint8_t> TakeWithCredit(CUSB& usb, SimUsbUnit& unit, size_t n, int chunk)
    {
        // At most half the ring can be unread at a time. This holds only if the unit was opened
        // with limit 0; otherwise it would run ahead before the first call sets the limit.
        const size_t credit = CUSB::RING_SIZE / 2;
        // The limit is a running total, not an amount per read. With a ring of 1 MiB it starts at
        // 512 KiB, moves up with every chunk taken and stops at n, so nothing is sent beyond what
        // the test reads.
        return TakeInChunks(usb, n, chunk, std::chrono::seconds(60), [&unit, n, credit](size_t got) {
            unit.SetStreamLimit(static_cast<int64_t>(std::min(n, got + credit)));
        });
    }

    // n bytes read in chunks until they are all there or the time is up; before each read,
    // before_read learns how many bytes have come.
    static std::vector<uint8_t> TakeInChunks(CUSB& usb, size_t n, int chunk, std::chrono::seconds timeout,
                                             const std::function<void(size_t)>& before_read)
    {
        // The result has its full size from the start; after a time-out the part that did not come
        // stays zero and the check at the end reports it.
        std::vector<uint8_t> out(n);
        size_t got = 0;
        const auto end = Clock::now() + timeout;
        while (got < n && Clock::now() < end) {
            before_read(got);
            // The last chunk is cut to what is left: 2621440 bytes in chunks of 999 end with a
            // read of 64.
            const int want = static_cast<int>(std::min<size_t>(chunk, n - got));
            // ReadData gives all the bytes asked for or takes none, so a refused read can be
            // repeated after a short sleep without losing anything.
            if (usb.ReadData(out.data() + got, want) == 0)
                got += want;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(got, n);
        return out;
    }

    // First is the stream position of bytes[0]. A mismatch ends only this helper, so one wrong
    // byte gives one message and the calling test goes on.
    static void ExpectPattern(const std::vector<uint8_t>& bytes, uint64_t first)
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], PatternByte(first + i)) << "at " << i;
    }
};

TEST_F(CUsbStreamThreads, PacketSizeFollowsTheRateAndReadsTakeWholeEndpointPackets)
{
    struct Case
    {
        int bytes_per_sec;
        uint16_t max_packet;
        uint16_t packet;
        // Length of each bulk read: the packet size rounded up to whole endpoint packets.
        uint32_t read_length;
    };
    // The packet grows from 128 to 256 at 25600 bytes per second and to 512 at 38400. Rounding
    // shows where the sizes do not fit: 128 becomes 192 with endpoint packets of 96, and 512 with
    // packets of 512.
    const Case cases[] = {
        {25599, 64, 128, 128},  {25600, 64, 256, 256},  {38399, 64, 256, 256}, {38400, 64, 512, 512},
        {25599, 512, 128, 512}, {38400, 512, 512, 512}, {800, 96, 128, 192},
    };
    for (const Case& c : cases) {
        m_bus = std::make_shared<SimUsbHost>();
        CUSB usb(m_bus);
        auto unit = Open(usb, 2e6);
        // The list is a copy, so the changed endpoint has to be set back on the unit. Closing and
        // opening again afterwards puts the new size in place before the stream starts.
        auto interfaces = unit->GetInterfaces();
        interfaces[0].endpoints[0].max_packet_size = c.max_packet;
        unit->SetInterfaces(interfaces);
        usb.CloseUsbDev();
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        unit->ClearLog();
        ASSERT_EQ(usb.StartRecordingDataFromDevice(c.bytes_per_sec, 0), 0);
        EXPECT_EQ(usb.GetPacketSize(), c.packet);
        // Several reads are awaited so that the length is checked beyond the first one.
        EXPECT_TRUE(WaitFor([&] { return Count(unit->GetLog(), Op::BulkIn) >= 3; }));
        usb.StopRecording();
        for (const auto& t : unit->GetLog()) {
            if (t.op == Op::BulkIn) {
                EXPECT_EQ(t.length, c.read_length) << c.bytes_per_sec;
                EXPECT_EQ(t.pipe, 1);
            }
        }
    }
}

TEST_F(CUsbStreamThreads, SkippedBytesAreNeverDelivered)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 0, 0);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(1000, 6), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // The count starts below zero by the bytes to skip, so a consumer that waits for a positive
    // count needs no special case.
    EXPECT_EQ(usb.GetNumOfBytesAvailable(), -6);
    unit->SetStreamLimit(100);
    // Of 100 bytes sent the first 6 pay off the negative count and 94 remain; the first byte
    // delivered is therefore the one at position 6.
    ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() == 94; }));
    ExpectPattern(Take(usb, 94), 6);
    usb.StopRecording();
}

TEST_F(CUsbStreamThreads, ReadDataTakesOnlyWhatIsThere)
{
    CUSB usb(m_bus);
    Open(usb, 0, 50);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(1000, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() == 50; }));
    uint8_t bytes[64];
    // The filling shows below that a refused read leaves the caller's buffer alone.
    std::memset(bytes, 0xEE, sizeof bytes);
    // One byte more than the ring holds gives 20 and takes nothing, so the 50 bytes are still
    // there for the later read.
    EXPECT_EQ(usb.ReadData(bytes, 51), 20);
    EXPECT_EQ(bytes[0], 0xEE);
    EXPECT_EQ(usb.GetNumOfBytesAvailable(), 50);
    EXPECT_EQ(usb.ReadData(bytes, 0), 0);
    EXPECT_EQ(usb.ReadData(bytes, 50), 0);
    EXPECT_EQ(usb.GetNumOfBytesAvailable(), 0);
    ExpectPattern(std::vector<uint8_t>(bytes, bytes + 50), 0);
    usb.StopRecording();
}

TEST_F(CUsbStreamThreads, StreamWrapsAroundTheRingInOrder)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 0, 0);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(400000, 0), 0);
    // 2.5 MiB in chunks of 999 bytes: the ring wraps twice, and chunks span its end.
    const size_t total = CUSB::RING_SIZE * 5 / 2;
    // The chunk size does not divide the ring size: 1049 chunks make 1047951 bytes, so the next
    // one crosses the 1 MiB mark after 625 bytes.
    const std::vector<uint8_t> bytes = TakeWithCredit(usb, *unit, total, 999);
    usb.StopRecording();
    ExpectPattern(bytes, 0);
    // No error means the ring did not overrun; the pattern check alone would not tell how the
    // stream ended.
    EXPECT_EQ(usb.GetThreadError(), 0);
}

TEST_F(CUsbStreamThreads, ShortPacketsArriveInOrder)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 0, 5000);
    SimUsbUnit::Faults f;
    // Every transfer brings 100 bytes although 512 are asked for. The total of 5000 makes 50 such
    // packets, so no odd rest would upset the check of the log.
    f.short_packet = 100;
    unit->SetFaults(f);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(50000, 0), 0);
    ExpectPattern(Take(usb, 5000, 333), 0);
    usb.StopRecording();
    for (const auto& t : unit->GetLog()) {
        // Reads that timed out empty after the last byte are left out.
        if (t.op == Op::BulkIn && t.transferred > 0) {
            EXPECT_EQ(t.transferred, 100u);
        }
    }
}

TEST_F(CUsbStreamThreads, PartialTimeOutsKeepTheirBytes)
{
    CUSB usb(m_bus);
    // 1000 bytes, then the unit sends nothing more: the last read times out with 488.
    auto unit = Open(usb, 0, 1000);
    // This rate gives packets of 512, so 1000 bytes arrive as one full read and one partial read.
    ASSERT_EQ(usb.StartRecordingDataFromDevice(50000, 0), 0);
    ExpectPattern(Take(usb, 1000), 0);
    // Running out of data is not an error: the reader goes on and the stream counts as running.
    EXPECT_TRUE(usb.IsRecording());
    const auto start = Clock::now();
    usb.StopRecording();
    EXPECT_LT(MsSince(start), 500); // the stop waits for one read at most
}

TEST_F(CUsbStreamThreads, PauseDropsTheRingAndRestartDeliversTheNewBytesInOrder)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 1e6);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
    ExpectPattern(Take(usb, 3000), 0);
    ASSERT_EQ(usb.Pause(), 0);
    EXPECT_TRUE(usb.IsPaused());
    // The pause takes effect on the reader's side, so the emptied ring has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() <= 0; }, 200));
    uint8_t none[4];
    // A paused stream answers like a ring with too few bytes, with 20.
    EXPECT_EQ(usb.ReadData(none, 1), 20);
    // Requests are still carried out while paused.
    uint8_t reply[2];
    const auto asked = Clock::now();
    EXPECT_TRUE(usb.UsbVendorCmdRead(3, 0x7FFF, 0, 2, reply));
    EXPECT_LT(MsSince(asked), 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The bytes after the restart are checked from this position, so none may be streamed and
    // dropped between this line and the end of the pause.
    const uint64_t resume_at = unit->GetBytesStreamed();
    ASSERT_EQ(usb.ReStart(), 0);
    EXPECT_FALSE(usb.IsPaused());
    ExpectPattern(Take(usb, 20000), resume_at);
    usb.StopRecording();
    // A restart with no stream running is accepted and gives 0.
    EXPECT_EQ(usb.ReStart(), 0);
}

TEST_F(CUsbStreamThreads, StopOfAPausedStreamLiftsThePauseFirst)
{
    CUSB usb(m_bus);
    Open(usb, 1e5);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
    usb.Pause();
    const auto start = Clock::now();
    EXPECT_EQ(usb.StopRecording(), 0);
    // The lower bound shows that lifting the pause is a step of its own that takes time; stopping
    // a running stream has only an upper bound in these tests.
    EXPECT_GE(MsSince(start), 200);
    EXPECT_FALSE(usb.IsPaused());
    EXPECT_TRUE(usb.IsThreadStopped());
}

TEST_F(CUsbStreamThreads, OverrunEndsTheStreamWithOneEventAndKeepsTheRing)
{
    CUSB usb(m_bus);
    // Unpaced and without a limit, while nobody reads: the ring is bound to fill up.
    Open(usb, 0);
    EventCounter events;
    usb.SetNextHandler(&events);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(400000, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !usb.IsRecording(); }));
    // This 17 is the error code of the thread, not the model number; a lost unit gives the same
    // code.
    EXPECT_EQ(usb.GetThreadError(), 17);
    // Recording ends before the thread is necessarily done, so its end is awaited separately.
    EXPECT_TRUE(WaitFor([&] { return usb.IsThreadStopped(); }));
    // Nothing unread was overwritten: the ring holds the first MiB of the stream.
    EXPECT_LE(usb.GetNumOfBytesAvailable(), static_cast<int>(CUSB::RING_SIZE));
    // What was received stays readable after the failure. The last 4096 bytes are left out because
    // the stream may end a little before the ring is completely full.
    ExpectPattern(Take(usb, CUSB::RING_SIZE - 4096, 65536), 0);
    const auto start = Clock::now();
    EXPECT_EQ(usb.StopRecording(), 0);
    EXPECT_LT(MsSince(start), 100);
    // The event is queued by the stream and handled only here, on this thread. Stopping first
    // shows that the stop does not add a second event.
    usb.ProcessPendingEvents();
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.last_id, -1);
    // The counter is declared after usb and destroyed before it, so it has to be detached here.
    usb.SetNextHandler(nullptr);
}

TEST_F(CUsbStreamThreads, LostUnitEndsTheStreamWithOneEvent)
{
    struct Case
    {
        const char* name;
        bool unplug;
        int64_t stall_after;
        // Control requests the unit will refuse; one is enough to end a stream.
        int refusals;
    };
    const Case cases[] = {
        {"unplug", true, -1, 0},
        {"stall", false, 3000, 0},
        {"refused request", false, -1, 1},
    };
    for (const Case& c : cases) {
        m_bus = std::make_shared<SimUsbHost>();
        CUSB usb(m_bus);
        auto unit = Open(usb, 100000);
        EventCounter events;
        usb.SetNextHandler(&events);
        ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
        // The fault is set only once data flows, so the test sees the loss of a running stream and
        // not a failed start.
        ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() > 1000; }));
        SimUsbUnit::Faults f;
        f.bulk_in_stall_after = c.stall_after;
        f.control_refusals = c.refusals;
        unit->SetFaults(f);
        if (c.unplug)
            m_bus->Unplug(0);
        if (c.refusals > 0) {
            uint8_t reply[2];
            // The caller learns of the refusal from the result, and the stream ends as well, as
            // the wait below expects.
            EXPECT_FALSE(usb.UsbVendorCmdRead(9, 0, 0, 2, reply)) << c.name;
        }
        ASSERT_TRUE(WaitFor([&] { return !usb.IsRecording(); })) << c.name;
        EXPECT_EQ(usb.GetThreadError(), 17) << c.name;
        EXPECT_EQ(usb.StopRecording(), 0);
        EXPECT_TRUE(usb.IsThreadStopped());
        // The connection stays marked open; the driver's stop request finds out.
        EXPECT_TRUE(usb.IsDeviceOpened());
        usb.ProcessPendingEvents();
        EXPECT_EQ(events.count, 1) << c.name;
        usb.SetNextHandler(nullptr);
    }
}

TEST_F(CUsbStreamThreads, RequestsAndWritesDuringAStreamGoThroughTheReaderOnly)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 200000);
    // Replies count up from 0xA0, so a reply that is incomplete when the call returns would be
    // noticed.
    unit->SetControlHandler([](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
        if (setup.IsDeviceToHost()) {
            for (uint16_t i = 0; i < setup.length; ++i)
                data[i] = static_cast<uint8_t>(0xA0 + i);
            transferred = setup.length;
        }
        return true;
    });
    unit->ClearLog();
    ASSERT_EQ(usb.StartRecordingDataFromDevice(200000, 0), 0);
    // The requests must meet a reader that is already at work.
    ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() > 0; }));
    uint8_t reply[4] = {};
    // The reply is in the caller's buffer when the call returns.
    ASSERT_TRUE(usb.UsbVendorCmdRead(6, 0x1234, 0x0005, 4, reply));
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 4), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3}));
    uint8_t out[3] = {1, 2, 3};
    ASSERT_TRUE(usb.UsbVendorCmdWrite(7, 1, 0, 3, out));
    uint8_t block[64];
    std::memset(block, 0x5A, sizeof block);
    ASSERT_TRUE(usb.UsbDataWritePipe(64, block));
    std::memset(block, 0, sizeof block); // the caller's buffer is free at once
    // The write call returns once the data is queued, so the unit may get the block only later;
    // the stop must not come before it has.
    ASSERT_TRUE(WaitFor([&] { return unit->GetOutCapture().size() == 1; }));
    usb.StopRecording();

    EXPECT_EQ(unit->GetOutCapture()[0], std::vector<uint8_t>(64, 0x5A));
    const auto log = unit->GetLog();
    EXPECT_EQ(Count(log, Op::Control), 2);
    for (const auto& t : log) {
        if (t.op == Op::Control && t.setup.request == 7) {
            EXPECT_EQ(t.setup.request_type, 0x40);
            EXPECT_EQ(t.data, (std::vector<uint8_t>{1, 2, 3}));
        }
        if (t.op == Op::Control && t.setup.request == 6) {
            EXPECT_EQ(t.setup.request_type, 0xC0);
            EXPECT_EQ(t.setup.value, 0x1234);
            EXPECT_EQ(t.setup.index, 5);
            EXPECT_EQ(t.setup.length, 4);
        }
    }
    // The start claims the interface on the caller's thread; from then on only the reader
    // uses the unit.
    ASSERT_EQ(log.front().op, Op::OpenInterface);
    // The first entry, the claim, is left out. The remaining ones must come from a single thread
    // that is not this one.
    const auto threads = Threads(std::vector<SimUsbUnit::Transaction>(log.begin() + 1, log.end()));
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(CUsbStreamThreads, BusySlotGivesFalseAndALateReplyIsDropped)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 100000);
    // Set by the reader's thread and read by the test, hence atomic.
    std::atomic<bool> entered{false};
    unit->SetControlHandler([&](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
        if (setup.request == 1) {
            entered = true;
            // 1500 ms outlast the wait of a caller, so the first request gives up while the unit
            // is still working on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
        if (setup.IsDeviceToHost())
            std::memset(data, 0x11, setup.length);
        transferred = setup.length;
        return true;
    });
    ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
    uint8_t first[4];
    std::memset(first, 0xEE, sizeof first);
    // Needs a thread of its own, because the call blocks; without launch::async it could be put
    // off until get() and never occupy the slot.
    auto slow = std::async(std::launch::async, [&] { return usb.UsbVendorCmdRead(1, 0, 0, 4, first); });
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));

    // The write slot is free: one write is queued; the next waits 99 ms and gives up.
    uint8_t block[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(usb.UsbDataWritePipe(8, block));
    auto start = Clock::now();
    uint8_t other[8] = {2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_FALSE(usb.UsbDataWritePipe(8, other));
    EXPECT_GE(MsSince(start), 95);
    EXPECT_LT(MsSince(start), 400);

    // The request slot stays taken by the first request for more than 999 ms.
    start = Clock::now();
    uint8_t second[4] = {};
    // It starts soon after the first request was taken up and gives up after about a second, still
    // within the 1500 ms in which the reader is held.
    EXPECT_FALSE(usb.UsbVendorCmdRead(2, 0, 0, 4, second));
    EXPECT_GE(MsSince(start), 900);
    EXPECT_FALSE(slow.get());
    // The queued write can go out only after the slow request has let the reader go.
    ASSERT_TRUE(WaitFor([&] { return unit->GetOutCapture().size() == 1; }));
    // Leaves time for a late copy of the reply or a second write to show up before the checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The late reply never reached the first caller's buffer.
    EXPECT_EQ(first[0], 0xEE);
    // The queued write went out; the refused one did not.
    EXPECT_EQ(unit->GetOutCapture(), (std::vector<std::vector<uint8_t>>{std::vector<uint8_t>(8, 1)}));
    // A request that was given up must not block the slot for good: the next one gets its own
    // reply.
    EXPECT_TRUE(usb.UsbVendorCmdRead(3, 0, 0, 4, second));
    EXPECT_EQ(second[0], 0x11);
    usb.StopRecording();
}

TEST_F(CUsbStreamThreads, RequestWaitingAtTheStopFails)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 100000);
    std::atomic<bool> entered{false};
    unit->SetControlHandler([&](const UsbSetupPacket& setup, uint8_t*, uint32_t& transferred) {
        if (setup.request == 1) {
            entered = true;
            // Holds the reader long enough for the second request to queue up and the stop to
            // begin behind it.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        transferred = setup.length;
        return true;
    });
    ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
    uint8_t a[2];
    uint8_t b[2];
    auto carried_out = std::async(std::launch::async, [&] { return usb.UsbVendorCmdWrite(1, 0, 0, 2, a); });
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
    const auto start = Clock::now();
    auto waiting = std::async(std::launch::async, [&] { return usb.UsbVendorCmdRead(2, 0, 0, 2, b); });
    // Gives the second thread time to hand in its request before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    usb.StopRecording();
    // The stop lets a request that is under way finish, but fails the one that is still waiting.
    EXPECT_TRUE(carried_out.get());
    EXPECT_FALSE(waiting.get());
    // The waiting caller is released by the stop; it does not sit out its full wait of about a
    // second.
    EXPECT_LT(MsSince(start), 800);
    for (const auto& t : unit->GetLog())
        EXPECT_FALSE(t.op == Op::Control && t.setup.request == 2);
}

TEST_F(CUsbStreamThreads, BulkReadsDuringAStreamFail)
{
    CUSB usb(m_bus);
    Open(usb, 100000);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
    uint8_t buffer[256];
    long count = 9;
    EXPECT_FALSE(usb.UsbDataRead(128, buffer));
    // While a stream runs the IN pipe belongs to the reader, so direct reads are turned down and
    // the count stays as it was.
    EXPECT_FALSE(usb.UsbDataReadMultipleLoops(256, buffer, count));
    EXPECT_EQ(count, 9);
    usb.StopRecording();
}

TEST_F(CUsbStreamThreads, StartFailsWith66WhenTheInterfaceCannotOpen)
{
    CUSB usb(m_bus);
    auto unit = Open(usb, 100000);
    auto interfaces = unit->GetInterfaces();
    // The fault is set after the open has succeeded, so it is met only when the start claims the
    // interface.
    interfaces[0].fault_code = 66;
    unit->SetInterfaces(interfaces);
    // The interface's code is passed on as it is, and no thread is left running.
    EXPECT_EQ(usb.StartRecordingDataFromDevice(40000, 0), 66);
    EXPECT_FALSE(usb.IsRecording());
    EXPECT_TRUE(usb.IsThreadStopped());
    // The packet size is set before the claim: 40000 bytes per second gives 512 although the start
    // failed.
    EXPECT_EQ(usb.GetPacketSize(), 512);
    EXPECT_EQ(usb.StopRecording(), 0);
}

TEST_F(CUsbStreamThreads, TraceLinesOfStartAndStop)
{
    CUSB usb(m_bus);
    Open(usb, 100000);
    // Tracing starts after the open to keep its lines out; the text is compared as a whole, so any
    // extra line would fail the test.
    StartTrace();
    usb.StopRecording();
    // A stop without a stream writes one line; the line about the buffer appears only after a
    // start.
    EXPECT_EQ(TraceText(), "CUSB::Stop() entered\n");
    ASSERT_EQ(usb.StartRecordingDataFromDevice(1000, 0), 0);
    usb.StopRecording();
    // The log keeps growing, so the line of the first stop is still at the top.
    EXPECT_EQ(TraceText(), "CUSB::Stop() entered\n"
                           "CUSB::StartRecordingDataFromDevice: bytes_per_sec = 1000 \n"
                           "CUSB::Stop() entered\n"
                           "CUSB::Stop() circular buffer valid\n");
}

TEST_F(CUsbStreamThreads, CopiesOfAStreamingTransportAreClosedAndIdle)
{
    CUSB usb(m_bus);
    Open(usb, 10000);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(10000, 0), 0);
    // A copy shares the host and nothing else: it has no unit, thread or bytes of its own.
    CUSB copy(usb);
    EXPECT_FALSE(copy.IsDeviceOpened());
    EXPECT_FALSE(copy.IsRecording());
    EXPECT_TRUE(copy.IsThreadStopped());
    EXPECT_EQ(copy.GetModel(), -1);
    EXPECT_EQ(copy.GetDeviceIndex(), -1);
    EXPECT_EQ(copy.GetNumOfBytesAvailable(), 0);
    EXPECT_EQ(copy.GetHost(), usb.GetHost());
    CUSB assigned(m_bus);
    assigned = usb;
    EXPECT_FALSE(assigned.IsDeviceOpened());
    // 3 is the value of an unopened transport. The source has model 17, which writes on pipe 2, so
    // the pipe was not taken over.
    EXPECT_EQ(assigned.GetOutPipe(), 3);
    // Copying and assigning must not disturb the stream of the source.
    EXPECT_TRUE(usb.IsRecording());
    EXPECT_EQ(usb.StopRecording(), 0);
    EXPECT_TRUE(usb.GetErrorMessage().empty());
}

TEST_F(CUsbStreamThreads, CloseAndDestructionEndTheStreamFirst)
{
    auto unit = AddUnit(17);
    unit->SetStreamRate(1e6);
    {
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
        // Closing must end the reader first, since it is still using the interface being given
        // back.
        EXPECT_TRUE(usb.CloseUsbDev());
        EXPECT_FALSE(usb.IsRecording());
        EXPECT_TRUE(usb.IsThreadStopped());
        // A close during a stream counts as a clean one: the connection opens and streams again.
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
        // Data is flowing when the scope ends, so the destructor meets a running reader and must
        // stop it before it releases the handles.
        ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() > 0; }));
    }
    EXPECT_FALSE(unit->IsOpen());
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
}
