/*
 * Checks CDataChannel in memory: the store of calibrated samples, the ring written during a
 * recording, and the calibration that leads from raw input to both. Tests feed a channel from
 * Recording() through Write() or the scope calls and compare its contents with Store() and Ring().
 * Pausing, resuming, emptying and recalibrating may only leave a request, which takes effect at a
 * later write or when the ring is removed, so the order of calls matters. While a channel holds,
 * new samples wait outside the store.
 */
#include "CChannelUnitsSettings.h"
#include "ZvoChannelTestSupport.h"
#include "CDataChannel.h"
#include "COnlineRingAccess.h"

#include <bitset>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace {

using zvotest::Units;

using zvotest::Store;

std::vector<float> Ring(const CDataChannel& channel, int from, int count)
{
    std::vector<float> values;
    for (int i = from; i < from + count; ++i)
        values.push_back(COnlineRingAccess::Load(channel.GetOnlineBuffer()[i]));
    return values;
}

std::vector<float> Sequence(float first, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + static_cast<float>(i));
    return values;
}

// A channel of mapped index 3, recording into a ring of n values.
CDataChannel Recording(int n, int mode = 1)
{
    CDataChannel channel(3);
    channel.CreateOnlineCircularBuffer(n, mode);
    return channel;
}

// Positions start at 0 again with each call, so a second call overwrites the ring's first slots,
// while the store takes samples in order of arrival. n should be the ring's size and must not be
// 0.
void Write(CDataChannel& channel, float first, int count, int n)
{
    for (int i = 0; i < count; ++i)
        channel.WriteDataToOnlineBuffer(first + static_cast<float>(i), i % n);
}

} // namespace

TEST(DataChannel, CategoryByMappedIndex)
{
    // The ranges are tested at their edges: 65 to 95 is category 1, 96 to 127 is category 2, and
    // the other indexes here give 0.
    const std::pair<int, int> cases[] = {{64, 0}, {65, 1}, {95, 1}, {96, 2}, {127, 2}, {128, 0}, {-1, 0}, {0, 0}};
    for (const auto& c : cases) {
        const CDataChannel channel(c.first);
        EXPECT_EQ(channel.GetChannelCategory(), c.second) << c.first;
        EXPECT_EQ(channel.GetChannelIndex(), c.first);
    }
    EXPECT_EQ(CDataChannel().GetChannelIndex(), -1);
}

TEST(DataChannel, RingSizesAndPreload)
{
    struct SizeCase
    {
        int n, mode;
        size_t size;
    };
    // Mode 2 takes three segments of n values, mode 1 a single one, and 10 slots come on top: 3 *
    // 1000 + 10 = 3010. A negative n counts as 0, and mode 0 sizes like mode 1.
    const SizeCase sizes[] = {{1000, 1, 1010}, {1000, 2, 3010}, {0, 1, 10}, {-5, 1, 10}, {7, 0, 17}};
    for (const SizeCase& c : sizes) {
        CDataChannel channel(0);
        channel.CreateOnlineCircularBuffer(c.n, c.mode);
        ASSERT_EQ(channel.GetOnlineBuffer().size(), c.size) << c.n << " " << c.mode;
        for (float v : channel.GetOnlineBuffer())
            ASSERT_EQ(v, 0.0f);
    }

    struct PreloadCase
    {
        int shown;
        std::vector<float> ring; // positions 0 ... 4 of a ring of N = 5
    };
    // Too few values are placed at the end of the N positions, with zeros before them. Of seven
    // values the first five are taken, and 6 and 7 are left out.
    const PreloadCase preloads[] = {{3, {0, 0, 1, 2, 3}}, {7, {1, 2, 3, 4, 5}}, {0, {0, 0, 0, 0, 0}}};
    for (const PreloadCase& c : preloads) {
        CDataChannel channel(0);
        channel.CreateOnlineCircularBuffer(5, 1);
        std::deque<float> shown;
        for (int i = 1; i <= c.shown; ++i)
            shown.push_back(static_cast<float>(i));
        channel.PreloadOnlineBuffer(shown);
        EXPECT_EQ(Ring(channel, 0, 5), c.ring) << c.shown;
    }

    // A ring made again keeps what it held; a reset ring takes no preload.
    CDataChannel channel(0);
    channel.CreateOnlineCircularBuffer(4, 1);
    channel.WriteDataToOnlineBuffer(9, 1);
    channel.CreateOnlineCircularBuffer(8, 2);
    EXPECT_EQ(channel.GetOnlineBuffer().size(), 34u);
    EXPECT_EQ(Ring(channel, 0, 3), (std::vector<float>{0, 9, 0}));
    channel.ResetOnlineCircularBuffer();
    std::deque<float> shown{1, 2};
    channel.PreloadOnlineBuffer(shown);
    EXPECT_TRUE(channel.GetOnlineBuffer().empty());
    // Without a ring the write still reaches the store, which now has the 9 and this 1.
    channel.WriteDataToOnlineBuffer(1, 0);
    EXPECT_EQ(channel.GetNumPointsInChannel(), 2u);
}

TEST(DataChannel, StoringWritesStoreAndRing)
{
    CDataChannel channel = Recording(4);
    channel.SetCalibrationFunction(Units(2, 1), 3);
    EXPECT_EQ(channel.WriteDataToOnlineBuffer(5, 2), 11.0f);
    // Without an open buffer file the saving variant stores the calibrated input too.
    EXPECT_EQ(channel.WriteAndSaveDataToOnlineBuffer(3, 3), 7.0f);
    EXPECT_EQ(Store(channel), (std::vector<float>{11, 7}));
    EXPECT_EQ(Ring(channel, 0, 4), (std::vector<float>{0, 0, 11, 7}));
    // A position outside the ring stores the sample and leaves the ring alone.
    channel.WriteDataToOnlineBuffer(1, 99);
    channel.WriteDataToOnlineBuffer(1, -1);
    EXPECT_EQ(channel.GetNumPointsInChannel(), 4u);
    // The scope variant writes to the ring only; its values reach the store later through
    // OnSweepAcquired.
    EXPECT_EQ(channel.WriteScopeDataToOnlineBuffer(2, 1, 0), 5.0f);
    EXPECT_EQ(channel.GetNumPointsInChannel(), 4u);
    EXPECT_EQ(Ring(channel, 1, 1), (std::vector<float>{5}));
}

TEST(DataChannel, PauseResumeAndStopTable)
{
    // Ways a pause can end. Pending means that no sample was written after the request, so it has
    // not been acted on yet.
    enum End
    {
        RESUME_AND_STORE,
        STOP_PAUSED,
        STOP_PAUSE_PENDING,
        STOP_RESUME_PENDING,
        PAUSE_TWICE
    };
    for (const End end : {RESUME_AND_STORE, STOP_PAUSED, STOP_PAUSE_PENDING, STOP_RESUME_PENDING, PAUSE_TWICE}) {
        CDataChannel channel = Recording(50);
        Write(channel, 0, 100, 50);
        channel.PauseData();
        if (end == STOP_PAUSE_PENDING) {
            channel.DeleteOnlineCircularBuffer();
            EXPECT_EQ(Store(channel), Sequence(0, 100));
            EXPECT_EQ(channel.GetPauseState(), CDataChannel::PAUSE_STORING);
            continue;
        }
        // These writes take up the pause: the 20 samples are held aside and the store stays at
        // 100.
        Write(channel, 100, 20, 50);
        EXPECT_EQ(channel.GetPauseState(), CDataChannel::PAUSE_HOLDING) << end;
        EXPECT_EQ(channel.GetNumPointsInChannel(), 100u) << end;
        if (end == PAUSE_TWICE) {
            // A second pause must neither drop nor release the held samples. One resume is then
            // enough, and the next write brings the store to 100 + 20 + 5 + 1 = 126.
            channel.PauseData();
            Write(channel, 120, 5, 50);
            channel.ResumeData();
            Write(channel, 125, 1, 50);
            EXPECT_EQ(Store(channel), Sequence(0, 126));
            continue;
        }
        if (end == RESUME_AND_STORE || end == STOP_RESUME_PENDING)
            channel.ResumeData();
        if (end == RESUME_AND_STORE) {
            Write(channel, 120, 1, 50);
            EXPECT_EQ(Store(channel), Sequence(0, 121));
        } else {
            // Removing the ring also moves the held samples into the store, with or without a
            // resume; otherwise the last 20 would be lost.
            channel.DeleteOnlineCircularBuffer();
            EXPECT_EQ(Store(channel), Sequence(0, 120)) << end;
        }
        EXPECT_EQ(channel.GetPauseState(), CDataChannel::PAUSE_STORING) << end;
    }
}

TEST(DataChannel, EmptyingAndSweepsWhileHoldingWaitForTheResume)
{
    CDataChannel channel = Recording(4);
    Write(channel, 0, 6, 4);
    channel.PauseData();
    Write(channel, 6, 1, 4);
    // The trigger empties the store while the display holds: the store stays as shown.
    channel.ClearChannelData();
    Write(channel, 7, 2, 4);
    EXPECT_EQ(Store(channel), Sequence(0, 6));
    channel.ResumeData();
    Write(channel, 9, 1, 4);
    // The emptying came between 6 and 7, so it takes the six shown samples and the held 6 with it.
    // What was written afterwards remains: 7, 8 and the new 9.
    EXPECT_EQ(Store(channel), Sequence(7, 3));

    CDataChannel scope = Recording(4);
    for (int i = 0; i < 4; ++i)
        scope.WriteScopeDataToOnlineBuffer(static_cast<float>(i), i, 0);
    scope.OnSweepAcquired(4, 0, false);
    scope.PauseData();
    for (int i = 0; i < 4; ++i)
        scope.WriteScopeDataToOnlineBuffer(static_cast<float>(10 + i), i, 0);
    // The second sweep is held, so the store goes on showing the first. Once released it replaces
    // the store instead of adding to it, which leaves 10 to 13 alone.
    scope.OnSweepAcquired(4, 0, false);
    EXPECT_EQ(Store(scope), Sequence(0, 4));
    scope.ResumeData();
    scope.DeleteOnlineCircularBuffer();
    EXPECT_EQ(Store(scope), Sequence(10, 4));
}

TEST(DataChannel, CalibrationChangeTable)
{
    struct CalibrationCase
    {
        const char* name;
        int index;
        double slope, offset;
        bool force;
        int result;
        bool changed;
        float value; // the stored 5.0 afterwards
    };
    // A change takes each stored value back to raw with the old pair and applies the new one: (5 -
    // 1) / 2 = 2, then 2 * 4 + 0 = 8. A slope of 0 could not be undone later and is refused, as
    // are values that are not finite. Code 22 also answers an index that is not the channel's.
    const CalibrationCase cases[] = {
        {"other index", 4, 4, 0, true, 22, false, 5.0f},
        {"same, not forced", 3, 2, 1, false, 0, false, 5.0f},
        {"same, forced", 3, 2, 1, true, 0, true, 5.0f},
        {"new", 3, 4, 0, false, 0, true, 8.0f},
        {"new offset only", 3, 2, 3, false, 0, true, 7.0f},
        {"inverted", 3, -2, 1, false, 0, true, -3.0f},
        {"slope 0", 3, 0, 5, true, 22, false, 5.0f},
        {"slope NaN", 3, std::nan(""), 0, true, 22, false, 5.0f},
        {"offset infinite", 3, 1, std::numeric_limits<double>::infinity(), true, 22, false, 5.0f},
    };
    for (const CalibrationCase& c : cases) {
        CDataChannel channel(3);
        channel.SetCalibrationFunction(Units(2, 1), 3);
        channel.AppendToOfflineDisplayData(2.0);
        std::vector<const std::deque<float>*> stores(256);
        std::bitset<256> changed;
        // Fetching the store clears the changed mark, so the mark checked below comes from
        // ChangeCalibration alone.
        channel.GetDisplayDataVector(stores, changed, nullptr);
        EXPECT_EQ(channel.ChangeCalibration(Units(c.slope, c.offset), c.index, c.force), c.result) << c.name;
        EXPECT_EQ(channel.IsDataChanged(), c.changed) << c.name;
        EXPECT_EQ(Store(channel), (std::vector<float>{c.value})) << c.name;
        EXPECT_EQ(channel.GetSlope(), c.result == 0 ? c.slope : 2.0) << c.name;
    }

    CDataChannel channel(3);
    channel.SetCalibrationFunction(Units(2, 1), 3);
    // The index is taken over although the pair is refused: the channel is 5 from now on, with
    // slope 2 and offset 1 still in force.
    EXPECT_EQ(channel.SetCalibrationFunction(Units(0, 7), 5), 22);
    EXPECT_EQ(channel.GetChannelIndex(), 5);
    EXPECT_EQ(channel.GetSlope(), 2.0);
    EXPECT_EQ(channel.GetOffset(), 1.0);
    EXPECT_EQ(channel.GetCalibratedData(3.0f), 7.0f);
}

TEST(DataChannel, CalibrationChangeWhileRecording)
{
    // Storing: the worker re-maps the store before its next sample.
    CDataChannel channel = Recording(10);
    channel.SetCalibrationFunction(Units(2, 1), 3);
    Write(channel, 0, 3, 10); // 1 3 5
    EXPECT_EQ(channel.ChangeCalibration(Units(4, 0), 3, false), 0);
    EXPECT_EQ(Store(channel), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(channel.ChangeCalibration(Units(4, 0), 3, false), 0); // already pending
    // The re-mapping has to come before the new sample. Were 12 stored first, it would be
    // re-mapped with the rest, to (12 - 1) / 2 * 4 = 22.
    EXPECT_EQ(channel.WriteDataToOnlineBuffer(3, 3), 12.0f);
    EXPECT_EQ(Store(channel), (std::vector<float>{0, 4, 8, 12}));

    // Holding: the GUI re-maps the store at once, the worker the samples held meanwhile.
    channel.PauseData();
    channel.WriteDataToOnlineBuffer(4, 4); // held as 16
    EXPECT_EQ(channel.ChangeCalibration(Units(1, 10), 3, false), 0);
    EXPECT_EQ(Store(channel), (std::vector<float>{10, 11, 12, 13}));
    EXPECT_EQ(channel.ChangeCalibration(Units(2, 0), 3, false), 0);
    EXPECT_EQ(Store(channel), (std::vector<float>{0, 2, 4, 6}));
    // The store has been through two changes by now, but the held 16 was made with slope 4 and
    // must be taken back with that: 16 / 4 = 4, then 4 * 2 = 8. Undoing the pair (1, 10) instead
    // would give (16 - 10) * 2 = 12.
    EXPECT_EQ(channel.WriteDataToOnlineBuffer(5, 5), 10.0f);
    channel.ResumeData();
    channel.WriteDataToOnlineBuffer(6, 6);
    EXPECT_EQ(Store(channel), (std::vector<float>{0, 2, 4, 6, 8, 10, 12}));

    // A change the worker never came to is taken when the ring goes.
    channel.ChangeCalibration(Units(1, 0), 3, false);
    channel.DeleteOnlineCircularBuffer();
    EXPECT_EQ(Store(channel), Sequence(0, 7));
    EXPECT_EQ(channel.GetSlope(), 1.0);
}

TEST(DataChannel, ScopeSweepsTable)
{
    struct SweepCase
    {
        const char* name;
        int n_ring;
        int n_sweep;
        // One past the sweep's last slot. The n_sweep values before it are copied in order, going
        // round the ring's end if needed: with 5 slots, a sweep of 3 and pos 1 the copy starts at
        // 1 - 3 + 5 = 3 and gives 3 4 0.
        int pos;
        std::vector<float> store;
    };
    // The ring holds 0 1 2 ... at positions 0 1 2 ...
    const SweepCase cases[] = {
        {"whole ring", 5, 5, 0, {0, 1, 2, 3, 4}},
        {"pos below n wraps", 5, 3, 1, {3, 4, 0}},
        {"pos at the end", 5, 2, 5, {3, 4}},
        {"longer than the ring", 4, 9, 1, {0, 1, 2, 3}},
        {"empty sweep", 5, 0, 2, {}},
        {"no ring", 0, 3, 0, {}},
    };
    // A sweep longer than the ring gives the slots from 0 on, here 0 1 2 3 and not 1 2 3 0 for pos
    // 1. An empty sweep still clears the store.
    for (const SweepCase& c : cases) {
        CDataChannel channel = Recording(c.n_ring);
        for (int i = 0; i < c.n_ring; ++i)
            channel.WriteScopeDataToOnlineBuffer(static_cast<float>(i), i, 0);
        // Position -1 is outside the ring, so the 99 enters the store without disturbing a slot.
        channel.WriteDataToOnlineBuffer(99, -1); // the sweep replaces what the store held
        EXPECT_EQ(channel.OnSweepAcquired(c.n_sweep, c.pos, false), 0) << c.name;
        EXPECT_EQ(Store(channel), c.store) << c.name;
    }
}

TEST(DataChannel, AveragedSweeps)
{
    const int n = 4;
    CDataChannel channel = Recording(n, 2);
    // Levels 1 and 3 add up to 4 with a mean of 2. The mean ends up in the store and in the slots
    // from 0, the running sum in those from 2 * n. The sweep itself is written with n as third
    // argument, where a plain one passes 0.
    for (float level : {1.0f, 3.0f}) {
        for (int i = 0; i < n; ++i)
            channel.WriteScopeDataToOnlineBuffer(level, i, n);
        channel.OnSweepAcquired(3, 3, true);
    }
    EXPECT_EQ(Store(channel), (std::vector<float>{2, 2, 2}));
    EXPECT_EQ(Ring(channel, 0, 3), (std::vector<float>{2, 2, 2}));
    EXPECT_EQ(Ring(channel, 2 * n, 3), (std::vector<float>{4, 4, 4}));
    // An averaged sweep on a ring made without the averaging segments reads nothing.
    CDataChannel plain = Recording(n, 1);
    plain.OnSweepAcquired(3, 3, true);
    EXPECT_EQ(plain.GetNumPointsInChannel(), 0u);
}

TEST(DataChannel, CopiesAndAssignment)
{
    CDataChannel source = Recording(10);
    source.SetCalibrationFunction(Units(2, 0), 3);
    Write(source, 0, 3, 10);
    source.PauseData();
    Write(source, 3, 2, 10);

    // The copy takes the store as shown, without the two held samples, and neither ring nor pause.
    // The ring length of 10 still goes along, and the copy is marked as changed.
    const CDataChannel copy(source);
    EXPECT_EQ(Store(copy), (std::vector<float>{0, 2, 4}));
    EXPECT_TRUE(copy.GetOnlineBuffer().empty());
    EXPECT_EQ(copy.GetOnlineBufferLength(), 10);
    EXPECT_TRUE(copy.IsDataChanged());
    EXPECT_EQ(copy.GetPauseState(), CDataChannel::PAUSE_STORING);
    EXPECT_EQ(copy.GetSlope(), 2.0);
    EXPECT_EQ(copy.GetChannelIndex(), 3);

    CDataChannel target(7);
    target.AppendToOfflineDisplayData(9);
    target = source;
    EXPECT_EQ(target.GetChannelIndex(), 3);
    EXPECT_EQ(Store(target), (std::vector<float>{0, 2, 4}));
    // Assigning a channel to itself must not empty the store before it is copied.
    target = target;
    EXPECT_EQ(target.GetNumPointsInChannel(), 3u);

    // The source goes on as it was.
    source.ResumeData();
    // Being copied must not end the source's pause: the held 6 and 8 come in only now, ahead of
    // the 10.
    Write(source, 5, 1, 10);
    EXPECT_EQ(Store(source), (std::vector<float>{0, 2, 4, 6, 8, 10}));
}

TEST(DataChannel, StoreAccessAndRefill)
{
    CDataChannel channel(3);
    channel.SetCalibrationFunction(Units(2, 1), 3);
    channel.AppendToOfflineDisplayData(1.0);
    const double raw[] = {5.5, 6.5};
    // AppendArray stores values as they are, whereas the single append calibrates: 1.0 became 3,
    // but 5.5 stays 5.5.
    channel.AppendArray(raw, 2);
    EXPECT_EQ(Store(channel), (std::vector<float>{3, 5.5f, 6.5f}));
    EXPECT_EQ(*channel.GetReadDataPointer(1), 5.5f);
    EXPECT_EQ(channel.GetReadDataPointer(3), nullptr);

    channel.ChangeCalibration(Units(4, 1), 3, false);
    std::vector<const std::deque<float>*> stores(256);
    std::vector<const std::deque<float>*> online_stores(256);
    const std::deque<float>* rings[256] = {};
    std::bitset<256> changed;
    int per_value[256] = {};
    // The call returns the channel's index and enters its data there. It also clears the mark, so
    // the next call reports the same store as unchanged.
    EXPECT_EQ(channel.GetDisplayDataVector(stores, changed, per_value), 3);
    EXPECT_TRUE(changed[3]);
    EXPECT_EQ(per_value[3], 1);
    EXPECT_EQ(channel.GetDisplayDataVector(stores, changed, per_value), 3);
    EXPECT_FALSE(changed[3]);
    channel.CreateOnlineCircularBuffer(5, 1);
    channel.GetOnlineDisplayDataVector(rings, online_stores);
    // The tables get pointers to the channel's own ring and store, not copies, so they must not
    // outlive the channel.
    EXPECT_EQ(rings[3], &channel.GetOnlineBuffer());
    EXPECT_EQ(online_stores[3], stores[3]);
    CDataChannel unmapped;
    unmapped.GetDisplayDataVector(stores, changed, per_value); // index -1 enters nothing

    long keep = 12;
    // The 99 makes no samples: the call drops store and ring together and sets keep to -1.
    EXPECT_EQ(channel.SetDataSize(99, keep), 0);
    EXPECT_EQ(keep, -1);
    EXPECT_EQ(channel.GetNumPointsInChannel(), 0u);
    EXPECT_TRUE(channel.GetOnlineBuffer().empty());

    struct CropCase
    {
        long first, end;
        std::vector<float> kept;
    };
    // The sample at end is not kept, and an end past the store is cut to its size. A negative
    // first counts as 0, so -1 to 2 keeps 0 1.
    const CropCase crops[] = {{2, 5, {2, 3, 4}}, {2, 20, {2, 3, 4, 5, 6, 7}}, {0, 0, {}}, {6, 3, {}}, {-1, 2, {0, 1}}};
    for (const CropCase& c : crops) {
        CDataChannel plain(0);
        for (int i = 0; i < 8; ++i)
            plain.AppendToOfflineDisplayData(i);
        plain.CropV2Data(c.first, c.end);
        EXPECT_EQ(Store(plain), c.kept) << c.first << " " << c.end;
    }
}

TEST(DataChannel, ImportFilterPassesTheStartUnchanged)
{
    CDataChannel channel(0);
    channel.SetCalibrationFunction(Units(2, 1), 0);
    EXPECT_EQ(channel.SetupImportFilter(1000, 250), 0);
    // The first 25 values are stored at once, calibrated but not filtered: input 3 gives 2 * 3 + 1
    // = 7.
    for (int i = 0; i < 25; ++i)
        channel.ImportandFilterData(static_cast<double>(i));
    EXPECT_EQ(channel.GetNumPointsInChannel(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(channel.GetData(i), 2.0f * i + 1) << i;

    // Past its start the low-pass keeps a steady level and removes the highest frequency.
    CDataChannel level(0), alternating(1);
    level.SetupImportFilter(1000, 100);
    alternating.SetupImportFilter(1000, 100);
    for (int i = 0; i < 200; ++i) {
        level.ImportandFilterData(1.0);
        alternating.ImportandFilterData(i % 2 ? 1.0 : -1.0);
    }
    EXPECT_NEAR(level.GetData(199), 1.0, 0.02);
    // The last input was 1.0, so a result near 0 shows that the swing between -1 and 1 is filtered
    // out and not just passed on.
    EXPECT_NEAR(alternating.GetData(199), 0.0, 0.02);
}
