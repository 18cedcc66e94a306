// The recording worker stores samples while the GUI thread pauses, resumes and
// recalibrates the channel. Run under ThreadSanitizer too.
#include "CChannelUnitsSettings.h"
#include "CDataChannel.h"
#include "COnlineRingAccess.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

constexpr int STORE_RING = 1000;
constexpr uint64_t MAX_SAMPLES = 4000000;
constexpr uint64_t PATTERN = 1 << 20; // raw values stay exact floats

struct Calibration
{
    double slope, offset;
};
// Powers of two and whole offsets keep every calibrated and re-mapped value exact.
const Calibration CALIBRATIONS[] = {{1, 0}, {2, 8}, {0.5, -16}, {4, 0}, {-1, 3}};

// The pattern restarts after PATTERN samples, and the sum runs in double before the single
// narrowing to float. Sample 1048577 has raw value 1, so slope 2 and offset 8 give 10.
float Expected(uint64_t i, const Calibration& c)
{
    return static_cast<float>(static_cast<double>(i % PATTERN) * c.slope + c.offset);
}

CChannelUnitsSettings Units(const Calibration& c)
{
    CChannelUnitsSettings units;
    units.m_slope = c.slope;
    units.m_offset = c.offset;
    return units;
}

// The store's samples from first to end follow the pattern under calibration c.
bool StoreFollows(const CDataChannel& channel, uint64_t first, uint64_t end, const Calibration& c)
{
    for (uint64_t i = first; i < end; ++i)
        if (channel.GetData(static_cast<long>(i)) != Expected(i, c))
            return false;
    return true;
}

} // namespace

TEST(DataChannelThreads, WriterStoresEverySampleOnceWhileGuiPausesResumesAndRecalibrates)
{
    CDataChannel channel(3);
    channel.SetCalibrationFunction(Units(CALIBRATIONS[0]), 3);
    channel.CreateOnlineCircularBuffer(STORE_RING, 1);

    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<uint64_t> written{0};
    std::thread worker([&] {
        uint64_t i = 0;
        while (!stop.load() && i < MAX_SAMPLES) {
            // written moves once per burst, after its samples went to the channel, so it can lag
            // by up to 500. An exact count needs the worker joined first.
            for (int burst = 0; burst < 500 && i < MAX_SAMPLES; ++burst, ++i)
                channel.WriteDataToOnlineBuffer(static_cast<float>(i % PATTERN), static_cast<int>(i % STORE_RING));
            written.store(i);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        done.store(true);
    });

    const auto wait_until = [&](auto condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // A finished worker ends the wait too, since written can no longer grow. The condition is
        // evaluated once more afterwards, so a state reached at the last moment still counts.
        while (!condition() && !done.load() && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        return condition();
    };

    size_t current = 0;
    int holds_checked = 0;
    uint64_t last_count = 0;
    for (int round = 0; round < 60; ++round) {
        const uint64_t before = written.load();
        wait_until([&] { return written.load() > before + 1000; });
        const uint64_t count = channel.GetNumPointsInChannel();
        EXPECT_GE(count, last_count);
        last_count = count;
        // Reads a ring slot while the worker may be storing into it. The value depends on timing
        // and is not compared; volatile keeps the load from being optimized away.
        volatile float seen = COnlineRingAccess::Load(channel.GetOnlineBuffer()[round % STORE_RING]);
        (void)seen;

        // Rounds 2, 5, 8 and so on switch the calibration while samples are still arriving; the
        // check during this round's hold then expects the newest samples under the new one.
        if (round % 3 == 2) {
            current = (current + 1) % std::size(CALIBRATIONS);
            ASSERT_EQ(channel.ChangeCalibration(Units(CALIBRATIONS[current]), 3, false), 0);
        }
        channel.PauseData();
        if (!wait_until([&] { return channel.GetPauseState() == CDataChannel::PAUSE_HOLDING; }))
            break;
        // Holding: the store is ours to read, and keeps its size.
        const uint64_t held = channel.GetNumPointsInChannel();
        // The counts are unsigned, so a store of fewer than 64 samples must start at 0 instead of
        // wrapping around.
        EXPECT_TRUE(StoreFollows(channel, held > 64 ? held - 64 : 0, held, CALIBRATIONS[current])) << round;
        if (round % 2 == 0) {
            current = (current + 1) % std::size(CALIBRATIONS);
            ASSERT_EQ(channel.ChangeCalibration(Units(CALIBRATIONS[current]), 3, false), 0);
            EXPECT_TRUE(StoreFollows(channel, 0, std::min<uint64_t>(held, 64), CALIBRATIONS[current])) << round;
        }
        // The worker keeps writing during the hold, so this wait makes sure that over 1000 more
        // samples arrived while the store stayed at held.
        const uint64_t later = written.load();
        wait_until([&] { return written.load() > later + 1000; });
        EXPECT_EQ(channel.GetNumPointsInChannel(), held);
        ++holds_checked;
        channel.ResumeData();
    }
    // The worker writes into the ring, so it has to end before the ring is deleted. After the
    // join, written is also the complete count.
    stop.store(true);
    worker.join();
    channel.DeleteOnlineCircularBuffer();

    EXPECT_GT(holds_checked, 10);
    const uint64_t total = written.load();
    ASSERT_EQ(channel.GetNumPointsInChannel(), total);
    // total stands for "none wrong"; the first mismatch replaces it and ends the loop, so a
    // failure names one index instead of flooding the log.
    uint64_t first_wrong = total;
    for (uint64_t i = 0; i < total && first_wrong == total; ++i)
        if (channel.GetData(static_cast<long>(i)) != Expected(i, CALIBRATIONS[current]))
            first_wrong = i;
    EXPECT_EQ(first_wrong, total) << "of " << total << " samples";
}
