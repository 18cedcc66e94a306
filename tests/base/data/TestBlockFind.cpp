// The sample searches of Find on short synthetic signals: hysteresis between the two
// levels, equal peaks, searches that start at either end or outside the block, flat
// signals at each level and gaps in the samples.
#include "BlockFixtures.h"
#include "CBlock.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// One analog channel at `rate` holding the samples, its store table brought up to date.
std::unique_ptr<CBlock> BlockOf(const std::vector<float>& samples, double rate = 1)
{
    auto block = std::make_unique<CBlock>(0);
    block->m_acq_settings = zvotest::Settings(1, 0, 0, {0});
    block->m_acq_settings.m_speed = rate;
    block->m_acq_settings.m_num_points = static_cast<int64_t>(samples.size());
    block->SetupDataChannels();
    for (float v : samples)
        block->m_analog_channels[0].AppendToOfflineDisplayData(v);
    CAcquisitionSettings document = block->m_acq_settings;
    block->UpdateChannelData(document, nullptr);
    return block;
}

// Two peaks with low 1 and high 5: the first with its top at 3, the second with two equal
// tops at 7 and 8.
const std::vector<float> PEAKS = {0, 0, 6, 8, 7, 0, 0, 9, 9, 3, 0, 0};
// The same upside down (high 9, low 5): troughs with bottoms at 3 and at 7 and 8.
const std::vector<float> TROUGHS = {10, 10, 4, 2, 3, 10, 10, 1, 1, 7, 10, 10};
// A dip to low 2 samples into the peak, then a higher hump: one peak.
const std::vector<float> EARLY_DIP = {0, 6, 0, 8, 0, 0, 0, 0};
// The same dip 6 samples after the start: it ends the peak.
const std::vector<float> LATE_DIP = {0, 0, 0, 0, 0, 6, 0, 8, 0};
// Both read backwards, for the searches towards the start.
const std::vector<float> EARLY_DIP_BACKWARDS = {0, 0, 0, 0, 8, 0, 6, 0};
const std::vector<float> LATE_DIP_BACKWARDS = {0, 8, 0, 6, 0, 0, 0, 0, 0};
// A block of one sample, above the high level.
const std::vector<float> ONE_SAMPLE = {9};

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
// A peak at 3 with gaps (not a number) inside it and before its rise, another at 8 and 9.
const std::vector<float> GAPS = {0, 0, NOT_A_NUMBER, 8, 7, NOT_A_NUMBER, 0, 0, 9, 9, NOT_A_NUMBER, 0};
// Flat signals at and between the levels high 5 and low 1.
const std::vector<float> AT_LOW(8, 1);
const std::vector<float> AT_HIGH(8, 5);
const std::vector<float> BETWEEN(8, 3);

TEST(BlockFind, SearchesFindTheirSamples)
{
    struct Case
    {
        const char* what;
        const std::vector<float>* signal;
        int kind;
        double from;
        bool found;
        double at;
    };
    const Case cases[] = {
        {"next max from the start", &PEAKS, 5, 0, true, 3},
        {"next max from inside a peak skips it; equal tops give the earliest", &PEAKS, 5, 3, true, 7},
        {"next max with no peak left", &PEAKS, 5, 8, false, 8},
        {"next max from the end", &PEAKS, 5, 12, false, 12},
        {"a dip within five samples does not end the peak", &EARLY_DIP, 5, 0, true, 3},
        {"a dip from five samples on does", &LATE_DIP, 5, 0, true, 5},
        {"previous max, equal tops give the latest", &PEAKS, 6, 11, true, 8},
        {"previous max before the second peak", &PEAKS, 6, 6, true, 3},
        {"previous max from time 0", &PEAKS, 6, 0, false, 0},
        {"previous max: a dip within five samples of the start does not end the peak", &EARLY_DIP_BACKWARDS, 6, 7, true,
         4},
        {"previous max: a dip from five samples on does", &LATE_DIP_BACKWARDS, 6, 8, true, 3},
        {"one sample: no next max", &ONE_SAMPLE, 5, 0, false, 0},
        {"one sample: no previous max", &ONE_SAMPLE, 6, 3, false, 3},
        {"one sample: the previous rise falls back to sample 0", &ONE_SAMPLE, 11, 3, true, 0},
        {"next min", &TROUGHS, 7, 0, true, 3},
        {"next min from inside a trough", &TROUGHS, 7, 3, true, 7},
        {"previous min, equal bottoms give the latest", &TROUGHS, 8, 11, true, 8},
        {"previous min from time 0", &TROUGHS, 8, 0, false, 0},
        {"next positive crossing", &PEAKS, 9, 0, true, 2},
        {"next positive crossing from inside a peak", &PEAKS, 9, 3, true, 7},
        {"next negative crossing", &PEAKS, 10, 0, true, 5},
        {"next negative crossing with none left", &PEAKS, 10, 10, false, 10},
        {"previous positive crossing", &PEAKS, 11, 11, true, 8},
        {"previous positive crossing from time 0", &PEAKS, 11, 0, true, 0},
        {"previous positive crossing with none before", &PEAKS, 11, 1, true, 0},
        {"previous negative crossing", &PEAKS, 12, 8, true, 6},
        {"previous negative crossing with none before", &TROUGHS, 12, 1, true, 0},
        {"kind 4 is no sample search", &PEAKS, 4, 2, false, 2},
        {"kind 13 neither", &PEAKS, 13, 2, false, 2},
        {"a gap before the rise is no positive crossing", &GAPS, 9, 0, true, 3},
        {"a gap after the fall is no negative crossing", &GAPS, 10, 3, true, 6},
        {"a gap inside a peak neither ends it nor wins", &GAPS, 5, 0, true, 3},
        {"previous max over a gap: the latest of the equal tops", &GAPS, 6, 11, true, 9},
        {"previous positive crossing over a gap", &GAPS, 11, 11, true, 9},
        {"previous negative crossing", &GAPS, 12, 9, true, 7},
        {"flat at low: no peak", &AT_LOW, 5, 0, false, 0},
        {"flat at low: no rising crossing", &AT_LOW, 9, 0, false, 0},
        {"flat at low: no falling crossing", &AT_LOW, 10, 0, false, 0},
        {"flat at low: the previous rise falls back to sample 0", &AT_LOW, 11, 5, true, 0},
        {"flat at low: the previous fall falls back to sample 0", &AT_LOW, 12, 5, true, 0},
        {"flat at low: no previous max", &AT_LOW, 6, 5, false, 5},
        {"flat at high: no peak", &AT_HIGH, 5, 0, false, 0},
        {"flat at high: no trough", &AT_HIGH, 7, 0, false, 0},
        {"flat at high: no falling crossing", &AT_HIGH, 10, 0, false, 0},
        {"flat at high: no previous min", &AT_HIGH, 8, 7, false, 7},
        {"flat at high: the previous rise falls back to sample 0", &AT_HIGH, 11, 7, true, 0},
        {"flat between the levels: no peak", &BETWEEN, 5, 0, false, 0},
        {"flat between the levels: no trough", &BETWEEN, 7, 0, false, 0},
        {"flat between the levels: no previous max", &BETWEEN, 6, 7, false, 7},
        {"next max from N", &PEAKS, 5, 12, false, 12},
        {"next min from beyond N", &PEAKS, 7, 20, false, 20},
        {"next positive crossing from N", &PEAKS, 9, 12, false, 12},
        {"next negative crossing from beyond N", &PEAKS, 10, 13, false, 13},
        {"previous max from N", &PEAKS, 6, 12, true, 8},
        {"previous max from beyond N", &PEAKS, 6, 40, true, 8},
        {"previous positive crossing from beyond N", &PEAKS, 11, 40, true, 8},
        {"previous negative crossing from N", &PEAKS, 12, 12, true, 6},
        {"next max from time 0", &PEAKS, 5, 0, true, 3},
        {"previous min from time 0", &PEAKS, 8, 0, false, 0},
        {"previous negative crossing from time 0", &PEAKS, 12, 0, true, 0},
        {"a time before the block: next max", &PEAKS, 5, -1, false, -1},
        {"a time before the block: next crossing", &PEAKS, 9, -1, false, -1},
        {"a time before the block: previous crossing", &PEAKS, 11, -1, false, -1},
        {"a time before the block: previous max", &PEAKS, 6, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CBlock> block = BlockOf(*c.signal);
        const bool troughs = c.signal == &TROUGHS;
        double time = c.from;
        EXPECT_EQ(block->FindAndPlaceCursors(time, 0, c.kind, troughs ? 9.0f : 5.0f, troughs ? 5.0f : 1.0f), c.found);
        EXPECT_DOUBLE_EQ(time, c.at);
    }
}

TEST(BlockFind, TimesAreSecondsOfTheBlock)
{
    std::unique_ptr<CBlock> block = BlockOf(PEAKS, 100);
    double time = 0.035;
    ASSERT_TRUE(block->FindAndPlaceCursors(time, 0, 5, 5, 1));
    EXPECT_DOUBLE_EQ(time, 0.07);
    // A channel the block lacks finds nothing.
    time = 0;
    EXPECT_FALSE(block->FindAndPlaceCursors(time, 3, 5, 5, 1));
    EXPECT_FALSE(block->FindAndPlaceCursors(time, -1, 5, 5, 1));
    EXPECT_FALSE(block->FindAndPlaceCursors(time, 300, 5, 5, 1));
    EXPECT_EQ(time, 0);
}

} // namespace
