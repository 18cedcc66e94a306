// Sorting spikes into their types, the type averages, the check marks and the stored type count.
#include "CSpikeClassifierData.h"
#include "SpikeSettings.h"
#include "SpikeSorting.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <vector>

namespace {

// It stands in for a bound, a measured value or a stored number, and the code under test must give
// a defined result for each.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

CSpikeClassifierData Spike(double height, double width, int code = 0)
{
    CSpikeClassifierData s;
    s.m_height = height;
    s.m_width = width;
    s.m_type_code = code;
    return s;
}

// The spikes followed by their two summary records.
std::vector<CSpikeClassifierData> WithSummaries(std::vector<CSpikeClassifierData> spikes)
{
    // The two summaries start at opposite far ends, so the first spike with ordinary values
    // replaces both. Codes 77 and 78 are no type of these tests, which makes any change to a
    // summary's code visible.
    CSpikeClassifierData minimum = Spike(1e9, 1e9, 77);
    CSpikeClassifierData maximum = Spike(-1e9, -1e9, 78);
    for (const CSpikeClassifierData& s : spikes) {
        // The argument order matters for a NaN: std::min and std::max return their first argument
        // when the comparison is false, so the running extreme survives a spike whose height or
        // width is not a number.
        minimum.m_height = std::min(minimum.m_height, s.m_height);
        minimum.m_width = std::min(minimum.m_width, s.m_width);
        maximum.m_height = std::max(maximum.m_height, s.m_height);
        maximum.m_width = std::max(maximum.m_width, s.m_width);
    }
    // The order is fixed, minimum first and maximum last, and the tests below find the summaries
    // by it.
    spikes.push_back(minimum);
    spikes.push_back(maximum);
    return spikes;
}

TEST(SpikeSorting, EachSpikeGoesToTheFirstTypeThatHoldsIt)
{
    // UnSorted, then Type A: heights [1, 2), widths [100, 200); Type B overlaps A and
    // reaches higher: heights [1.5, 3), widths [100, 400).
    const std::vector<SpikeTypeWindow> windows = {
        {9, 0, 900, 0}, {2, 1, 200, 100}, {3, 1.5, 400, 100}, {kNaN, 0, 1000, 0}};
    struct Case
    {
        const char* what;
        double height, width;
        int code;
    };
    // Lower bounds belong to a window and upper bounds do not. Height 2.0 therefore leaves A and
    // is taken by B, while width 200 at height 1.2 leaves A and is too low for B's 1.5, so it ends
    // as 0. The fourth window has NaN as its upper height, so no spike can be below it and code 3
    // never appears.
    const Case cases[] = {
        {"inside A", 1.2, 150, 1},
        {"on A's lower height bound", 1.0, 150, 1},
        {"on A's upper height bound: B", 2.0, 150, 2},
        {"on A's lower width bound", 1.2, 100, 1},
        {"on A's upper width bound", 1.2, 200, 0},
        {"inside both: the first", 1.7, 150, 1},
        {"only B", 2.5, 300, 2},
        {"on B's upper height bound", 3.0, 300, 0},
        {"a height that is not a number", kNaN, 150, 0},
        {"a width that is not a number", 1.2, kNaN, 0},
        {"below every type", 0.5, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An excluded spike is sorted afresh, its exclusion forgotten.
        std::vector<CSpikeClassifierData> records = WithSummaries({Spike(c.height, c.width, -2)});
        spikesorting::SortSpikesIntoTypes(records, windows);
        EXPECT_EQ(records[0].m_type_code, c.code);
        // For an ordinary spike the summaries carry its own height and width, so a loop that ran
        // over all records would give them the spike's type.
        EXPECT_EQ(records[1].m_type_code, 77);
        EXPECT_EQ(records[2].m_type_code, 78);
    }
}

TEST(SpikeSorting, WithoutSpikesOrTypesNothingIsSortedIn)
{
    std::vector<CSpikeClassifierData> summaries = WithSummaries({});
    spikesorting::SortSpikesIntoTypes(summaries, {{9, 0, 9, 0}, {9, 0, 9, 0}});
    EXPECT_EQ(summaries[0].m_type_code, 77);
    // Two records are the summaries alone, hence no spikes. For an empty vector an unsigned size
    // minus 2 would wrap round to a huge count, so that case has to give 0 as well.
    EXPECT_EQ(spikesorting::SpikeCount(summaries), 0u);
    EXPECT_EQ(spikesorting::SpikeCount({}), 0u);

    std::vector<CSpikeClassifierData> records = WithSummaries({Spike(1, 1, 3)});
    // With UnSorted as the only window, the old code 3 has no type left to stand for and is reset
    // to 0.
    spikesorting::SortSpikesIntoTypes(records, {{9, 0, 9, 0}});
    EXPECT_EQ(records[0].m_type_code, 0);
}

TEST(SpikeSorting, TheExtremesWindowSpansEverySpike)
{
    SpikeTypeWindow w{5, 5, 5, 5};
    // One record is too few to hold both summaries, so the call returns false and leaves the
    // window's fields as they were.
    EXPECT_FALSE(spikesorting::SpikeExtremesWindow({Spike(1, 1)}, w));
    EXPECT_EQ(w.height_max, 5);
    // No single spike has both the least height and the least width here: each bound comes from
    // the summaries, 1 to 4 in height and 100 to 300 in width.
    EXPECT_TRUE(spikesorting::SpikeExtremesWindow(WithSummaries({Spike(1, 300), Spike(4, 100)}), w));
    EXPECT_EQ(w.height_max, 4);
    EXPECT_EQ(w.height_min, 1);
    EXPECT_EQ(w.width_max, 300);
    EXPECT_EQ(w.width_min, 100);
}

TEST(SpikeSorting, EachTypeAveragesTheWaveformsOfItsSpikes)
{
    const std::vector<CSpikeClassifierData> records =
        WithSummaries({Spike(1, 1, 1), Spike(1, 1, 1), Spike(1, 1, 0), Spike(1, 1, -1), Spike(1, 1, 1)});
    const std::vector<std::deque<float>> waveforms = {{1, 2, 3}, {3, 4, 5}, {7, 7, 7}, {100, 100, 100}, {2}};
    // Each sum is divided by the number of the type's spikes, even where a window is too short to
    // reach the sample. For type 1 the sums are 1 + 3 + 2, 2 + 4 and 3 + 5, each divided by 3.
    const std::vector<std::deque<float>> averages = spikesorting::SpikeTypeAverages(records, waveforms, 3);
    ASSERT_EQ(averages.size(), 3u);
    // Type 1: three spikes, the last with one sample only; the excluded one counts nowhere.
    EXPECT_EQ(averages[1], (std::deque<float>{2, 2, 8.0f / 3.0f}));
    EXPECT_EQ(averages[0], (std::deque<float>{7, 7, 7}));
    // A type without spikes gets zeros at the common length, not the NaN that 0 / 0 would give.
    EXPECT_EQ(averages[2], (std::deque<float>{0, 0, 0}));
    // Without waveforms there is still one entry per type, but each is empty.
    EXPECT_TRUE(spikesorting::SpikeTypeAverages(records, {}, 2)[1].empty());
}

// Enough windows for several threads (each window of 2003 samples, some shorter, in deques
// that start at different places of their segments): every thread count gives each type the
// sums the test adds up itself, in the spikes' order, divided by the type's count.
TEST(SpikeSorting, TypeAveragesAreTheSameWhateverTheThreads)
{
    constexpr size_t SPIKES = 2200;
    constexpr size_t LENGTH = 2003;
    std::vector<CSpikeClassifierData> spikes;
    std::vector<std::deque<float>> waveforms;
    for (size_t i = 0; i < SPIKES; ++i) {
        // The codes run from -1 to 3, with 440 spikes each. With three types, -1 and 3 belong to
        // none and must be left out of every sum.
        spikes.push_back(Spike(1, 1, static_cast<int>(i % 5) - 1));
        std::deque<float> window;
        // Pushing this many samples in front and popping them again after the fill leaves the
        // values alone but moves the place where the deque begins.
        const size_t shift = i % 97;
        for (size_t k = 0; k < shift; ++k)
            window.push_front(0.0f);
        // One window in eleven, 200 in all, stops at 1403 samples. The first window is a full one.
        const size_t length = i % 11 == 5 ? LENGTH - 600 : LENGTH;
        for (size_t j = 0; j < length; ++j)
            window.push_back(static_cast<float>((i * 7919 + j * 104729) % 1000) / 7.0f - 60.0f);
        for (size_t k = 0; k < shift; ++k)
            window.pop_front();
        waveforms.push_back(std::move(window));
    }
    const std::vector<CSpikeClassifierData> records = WithSummaries(spikes);
    std::vector<std::vector<double>> sums(3, std::vector<double>(LENGTH, 0.0));
    std::vector<double> counts(3, 0.0);
    for (size_t i = 0; i < SPIKES; ++i) {
        const int code = spikes[i].m_type_code;
        // This check must come before the casts below, since -1 cast to size_t would index far
        // outside the sums.
        if (code < 0 || code > 2)
            continue;
        for (size_t j = 0; j < waveforms[i].size(); ++j)
            sums[static_cast<size_t>(code)][j] += static_cast<double>(waveforms[i][j]);
        // A short window counts in full, so the samples past its end are averaged as if they were
        // 0.
        counts[static_cast<size_t>(code)] += 1.0;
    }
    for (unsigned workers : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(workers);
        const std::vector<std::deque<float>> averages =
            spikesorting::SpikeTypeAverages(records, waveforms, 3, workers);
        ASSERT_EQ(averages.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            // An ASSERT, because the loop below indexes up to LENGTH and must not run on a shorter
            // average. The values are then compared exactly, with the division done in double and
            // narrowed to float last.
            ASSERT_EQ(averages[k].size(), LENGTH);
            for (size_t j = 0; j < LENGTH; ++j)
                ASSERT_EQ(averages[k][j], static_cast<float>(sums[k][j] / counts[k])) << "type " << k << " at " << j;
        }
    }
}

TEST(SpikeSorting, ACheckMarkGivesTheTypeItsSign)
{
    // The sign comes from the check mark alone and not from the code's present sign, so repeating
    // a mark changes nothing. Code 0 has no negative form and stays 0.
    EXPECT_EQ(spikesorting::CheckedTypeCode(2, false), -2);
    EXPECT_EQ(spikesorting::CheckedTypeCode(-2, false), -2);
    EXPECT_EQ(spikesorting::CheckedTypeCode(-2, true), 2);
    EXPECT_EQ(spikesorting::CheckedTypeCode(2, true), 2);
    EXPECT_EQ(spikesorting::CheckedTypeCode(0, false), 0);
}

TEST(SpikeSorting, TypeLabelsCountFromA)
{
    EXPECT_EQ(spikesorting::SpikeTypeLabel(1), "Type A");
    EXPECT_EQ(spikesorting::SpikeTypeLabel(4), "Type D");
    // The label adds the type to a single letter: type 27 is 26 places after A, which is the
    // character after Z in ASCII.
    EXPECT_EQ(spikesorting::SpikeTypeLabel(27), "Type [");
}

TEST(SpikeSettings, TheStoredTypeCountReadsNoMoreStringsThanThereAre)
{
    struct Case
    {
        const char* what;
        std::vector<double> settings;
        size_t strings, types;
        bool marks;
    };
    // The last number counts UnSorted as well, so a stored 4 means three type strings, and six
    // strings leave three more for their marks. Counts above the number of strings are cut to it:
    // 9 with two strings gives 2. This has to happen before a value such as 1e300 becomes an
    // integer, as that conversion is undefined.
    const Case cases[] = {
        {"three types, three marks", {1, 15, 1, 0, 0, 0.1, 4}, 6, 3, true},
        {"a count of 0", {1, 15, 1, 0, 0, 0.1, 0}, 3, 0, true},
        {"UnSorted only", {1, 15, 1, 0, 0, 0.1, 1}, 3, 0, true},
        {"a huge count", {1, 15, 1, 0, 0, 0.1, 1e300}, 4, 4, false},
        {"a count that is not a number", {1, 15, 1, 0, 0, 0.1, kNaN}, 3, 0, true},
        {"a negative count", {1, 15, 1, 0, 0, 0.1, -5}, 3, 0, true},
        {"more types than strings", {1, 15, 1, 0, 0, 0.1, 9}, 2, 2, false},
        {"types without marks", {1, 15, 1, 0, 0, 0.1, 3}, 3, 2, false},
        {"a short record", {1, 15, 1, 0, 0, 0.1}, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t types = spikesettings::StoredTypeStrings(c.settings, c.strings);
        EXPECT_EQ(types, c.types);
        // The capped count is passed on here, not the stored one. With no types there are no marks
        // to miss, so the answer is true.
        EXPECT_EQ(spikesettings::HasMarkTexts(c.strings, types), c.marks);
    }
}

TEST(SpikeSettings, StoredNumbersAreHeldInTheControlsRanges)
{
    // NaN would pass through a plain clamp, as it is neither below nor above a bound; here it
    // becomes the lower bound.
    EXPECT_EQ(spikesettings::StoredInRange(kNaN, 2, 100), 2);
    EXPECT_EQ(spikesettings::StoredInRange(1e300, 2, 100), 100);
    EXPECT_EQ(spikesettings::StoredInRange(-1e300, 0, 2), 0);
    // With integer bounds the fraction is dropped, 15.9 to 15, while with the double bounds below
    // 0.25 is kept.
    EXPECT_EQ(spikesettings::StoredInRange(15.9, 2, 100), 15);
    EXPECT_EQ(spikesettings::StoredInRange(kNaN, 0.0, 1000.0), 0.0);
    EXPECT_EQ(spikesettings::StoredInRange(2e4, 0.0, 10000.0), 10000.0);
    EXPECT_EQ(spikesettings::StoredInRange(0.25, 0.0, 1000.0), 0.25);
}

} // namespace
