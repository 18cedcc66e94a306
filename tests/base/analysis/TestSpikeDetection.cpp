// The spike search: peaks, half-height widths, waveform windows and the running summaries.
#include "CAutoMarkCalculation.h"
#include "CSpikeClassifierData.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <vector>

// Named, so that its helpers never meet those of the other tests compiled with it.
namespace spiketest {

const double kSpikeNaN = std::numeric_limits<double>::quiet_NaN();

// A flat series with the given samples set: each spike is written around its peak.
std::deque<float> SpikeSeries(size_t n, const std::map<int, std::vector<float>>& spikes, float baseline = 0)
{
    std::deque<float> x(n, baseline);
    for (const auto& [first, samples] : spikes) {
        for (size_t k = 0; k < samples.size(); ++k)
            x[static_cast<size_t>(first) + k] = samples[k];
    }
    return x;
}

// Thresholds 5 and 2 (upper, lower) and the window length in seconds.
std::vector<double> SpikeSettings(double window_seconds, double upper = 5, double lower = 2)
{
    return {0, 0, 0, upper, lower, window_seconds};
}

struct SpikeRun
{
    std::vector<int> peaks;
    std::vector<CSpikeClassifierData> records;
    std::vector<std::deque<float>> waveforms;
    int code = -1;
};

SpikeRun FindSpikes(const std::deque<float>& x, const std::vector<double>& settings, float rate, int64_t start = 0,
                    int64_t stop = -1, double offset = 0, CProgressSink* progress = nullptr)
{
    SpikeRun run;
    CAutoMarkCalculation engine;
    run.code = engine.FindSpike_Location(x, run.peaks, run.records, run.waveforms, rate, start, stop, settings,
                                         progress, offset);
    return run;
}

// The spikes without the two summaries.
size_t SpikeCount(const SpikeRun& run)
{
    return run.records.size() >= 2 ? run.records.size() - 2 : 0;
}

// W = trunc(length * rate), or a tenth of a second when that is below one sample, and the
// peak at C = W / 2 with the samples before and after it; an odd window's last sample is 0.
TEST(SpikeSearch, WindowSizesAndContents)
{
    struct Case
    {
        const char* what;
        double seconds;
        float rate;
        size_t size;
        int64_t half;
    };
    const Case cases[] = {
        {"even", 0.002, 10000, 20, 10},
        {"odd", 0.0015, 10000, 15, 7},
        {"no length: a tenth of a second", 0.0, 1000, 100, 50},
        {"below one sample", 0.0004, 1000, 100, 50},
        {"one sample", 0.001, 1000, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Peaks at 400, 700 and 1000 (the last closes the list); each sample near a peak
        // is its own index, so that a window's contents show where they came from.
        std::deque<float> x(1200, 0.0f);
        for (int peak : {400, 700, 1000})
            for (int k = -60; k <= 60; ++k)
                x[static_cast<size_t>(peak + k)] = k == 0 ? 100.0f : static_cast<float>(peak + k) / 1000.0f;
        const SpikeRun run = FindSpikes(x, SpikeSettings(c.seconds), c.rate);
        ASSERT_EQ(run.peaks, (std::vector<int>{400, 700, 1000}));
        ASSERT_EQ(SpikeCount(run), 2u);
        ASSERT_EQ(run.waveforms.size(), 2u);
        for (size_t s = 0; s < 2; ++s) {
            const std::deque<float>& w = run.waveforms[s];
            const int64_t n = run.peaks[s];
            ASSERT_EQ(w.size(), c.size);
            for (int64_t k = 0; k < static_cast<int64_t>(c.size); ++k) {
                const int64_t from = n - c.half + k;
                const bool covered = k < std::max<int64_t>(2 * c.half, 1);
                const float expected = covered ? x[static_cast<size_t>(from)] : 0.0f;
                EXPECT_EQ(w[static_cast<size_t>(k)], expected) << "sample " << k;
            }
            EXPECT_EQ(run.records[s].m_block_index, n);
            EXPECT_EQ(run.records[s].m_height, 100.0);
        }
    }
}

// The samples above half the peak, forward from the peak over the C samples after it
// and backward over C + 1, the peak itself counting twice; microseconds at the rate.
TEST(SpikeSearch, HalfHeightWidths)
{
    struct Case
    {
        const char* what;
        std::vector<float> around; // the samples from peak - 3 to peak + 3
        double baseline;
        double upper;
        double lower;
        int samples;
    };
    const Case cases[] = {
        {"isolated: neighbours at half the peak", {0, 0, 5, 10, 5, 0, 0}, 0, 8, 2, 2},
        {"broad", {1, 1, 8, 10, 9, 4, 1}, 0, 8, 2, 2 + 2},
        {"broad beyond the window: C forward, C + 1 backward", {9, 9, 9, 10, 9, 9, 9}, 0, 9.5, 2, 2 + 3},
        {"negative peak", {-10, -10, -6, -2, -6, -10, -10}, -10, -3, -8, 0},
    };
    const float rate = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Window 0.005 s: W = 5, C = 2.
        const std::deque<float> x =
            SpikeSeries(100, {{20 - 3, c.around}, {60 - 3, c.around}}, static_cast<float>(c.baseline));
        const SpikeRun run = FindSpikes(x, SpikeSettings(0.005, c.upper, c.lower), rate);
        ASSERT_EQ(run.peaks, (std::vector<int>{20, 60}));
        ASSERT_EQ(SpikeCount(run), 1u);
        EXPECT_DOUBLE_EQ(run.records[0].m_width, c.samples * 1e6 / rate);
    }
}

// The window must fit: a peak whose window would run past the block's end gets nothing, a
// peak at the first index where it fits does; the search starts after half a window. The
// last peak of the list is never classified.
TEST(SpikeSearch, PeaksNearTheEndsAndTheLastPeak)
{
    // W = 20, C = 10, a series of 100: a peak fits from 11 to 90.
    const std::vector<float> spike = {0, 10, 0};
    struct Case
    {
        const char* what;
        std::vector<int> peaks;
        std::vector<int> found;
        std::vector<int64_t> classified;
    };
    const Case cases[] = {
        {"one peak: none classified", {50}, {50}, {}},
        {"the last fitting index", {40, 90, 95}, {40, 90, 95}, {40, 90}},
        {"one past it", {40, 91, 95}, {40, 91, 95}, {40}},
        {"before half a window: not searched", {5, 30, 60}, {30, 60}, {30}},
        {"at the search start: not a maximum after it", {11, 30, 60}, {30, 60}, {30}},
        {"just after the search start", {12, 30, 60}, {12, 30, 60}, {12, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, std::vector<float>> spikes;
        for (int p : c.peaks)
            spikes[p - 1] = spike;
        const SpikeRun run = FindSpikes(SpikeSeries(100, spikes), SpikeSettings(0.02), 1000);
        EXPECT_EQ(run.peaks, c.found);
        ASSERT_EQ(SpikeCount(run), c.classified.size());
        ASSERT_EQ(run.waveforms.size(), c.classified.size());
        for (size_t k = 0; k < c.classified.size(); ++k)
            EXPECT_EQ(run.records[k].m_block_index, c.classified[k]);
    }
}

// Start and stop limit the search; the position counts the block's time offset.
TEST(SpikeSearch, RangeAndRecordingPosition)
{
    const std::vector<float> spike = {0, 10, 0};
    const std::deque<float> x = SpikeSeries(400, {{49, spike}, {99, spike}, {149, spike}, {199, spike}, {249, spike}});
    const SpikeRun run = FindSpikes(x, SpikeSettings(0.01), 1000, 80, 220, 2.5005);
    EXPECT_EQ(run.peaks, (std::vector<int>{100, 150, 200}));
    ASSERT_EQ(SpikeCount(run), 2u);
    // trunc(2.5005 s * 1000 + N)
    EXPECT_EQ(run.records[0].m_position, 2600);
    EXPECT_EQ(run.records[1].m_position, 2650);
    EXPECT_EQ(run.records[0].m_type_code, 0);
    EXPECT_EQ(run.records[0].m_reserved, 0);

    // A negative start counts as 0, a negative stop as the end.
    const SpikeRun all = FindSpikes(x, SpikeSettings(0.01), 1000, -5, -1);
    EXPECT_EQ(all.peaks, (std::vector<int>{50, 100, 150, 200, 250}));
}

// The summaries: fresh ones (1e9 and -1e9) without spikes; over two calls for two blocks
// exactly two, spanning the spikes of both, their other fields as the first call left them.
TEST(SpikeSearch, SummariesOverTwoBlocks)
{
    const SpikeRun none = FindSpikes(std::deque<float>(100, 0.0f), SpikeSettings(0.01), 1000);
    ASSERT_EQ(none.records.size(), 2u);
    EXPECT_EQ(none.records[0].m_height, 1e9);
    EXPECT_EQ(none.records[0].m_width, 1e9);
    EXPECT_EQ(none.records[0].m_reserved, 1e9);
    EXPECT_EQ(none.records[1].m_height, -1e9);
    EXPECT_EQ(none.records[1].m_width, -1e9);
    EXPECT_EQ(none.records[1].m_reserved, -1e9);
    EXPECT_EQ(none.records[1].m_block_index, 0);

    // Block one: heights 8 and 12 (widths 2 samples); block two: height 6 with width 4
    // samples, and 20 with width 2.
    const std::deque<float> one = SpikeSeries(300, {{49, {0, 8, 0}}, {99, {0, 12, 0}}, {149, {0, 9, 0}}});
    const std::deque<float> two = SpikeSeries(300, {{48, {0, 4, 6, 4, 0}}, {99, {0, 20, 0}}, {149, {0, 9, 0}}});
    std::vector<int> peaks;
    std::vector<CSpikeClassifierData> records;
    std::vector<std::deque<float>> waveforms;
    CAutoMarkCalculation engine;
    const std::vector<double> settings = SpikeSettings(0.01);
    ASSERT_EQ(engine.FindSpike_Location(one, peaks, records, waveforms, 1000, 0, -1, settings, nullptr, 0.0), 0);
    ASSERT_EQ(engine.FindSpike_Location(two, peaks, records, waveforms, 1000, 0, -1, settings, nullptr, 0.3), 0);
    EXPECT_EQ(peaks, (std::vector<int>{50, 100, 150}));
    ASSERT_EQ(records.size(), 6u);
    ASSERT_EQ(waveforms.size(), 4u);
    const double heights[] = {8, 12, 6, 20};
    const int64_t positions[] = {50, 100, 350, 400};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(records[k].m_height, heights[k]);
        EXPECT_EQ(records[k].m_position, positions[k]);
    }
    const CSpikeClassifierData& low = records[4];
    const CSpikeClassifierData& high = records[5];
    EXPECT_EQ(low.m_height, 6);
    EXPECT_EQ(high.m_height, 20);
    EXPECT_DOUBLE_EQ(low.m_width, 2000);
    EXPECT_DOUBLE_EQ(high.m_width, 4000);
    EXPECT_EQ(low.m_reserved, 1e9);
    EXPECT_EQ(high.m_reserved, -1e9);
    EXPECT_EQ(low.m_position, 0);
}

// A search into the windows an earlier search left (its records gone, as the document's
// pass leaves them) gives the windows a search into nothing gives: fewer and shorter
// windows than before, and more and longer ones.
TEST(SpikeSearch, WindowsWrittenOverAnEarlierSearchsAreTheNewOnes)
{
    const std::deque<float> many =
        SpikeSeries(400, {{49, {0, 8, 0}}, {99, {0, 12, 3, 0}}, {149, {0, 9, 0}}, {249, {0, 7, 0}}, {349, {0, 6, 0}}});
    const std::deque<float> few = SpikeSeries(400, {{79, {0, 4, 6, 4, 0}}, {199, {0, 20, 0}}, {299, {0, 9, 0}}});
    struct Case
    {
        const char* name;
        const std::deque<float>* earlier;
        double earlier_window;
        const std::deque<float>* later;
        double later_window;
    };
    const Case cases[] = {
        {"fewer and shorter", &many, 0.03, &few, 0.01},
        {"more and longer", &few, 0.01, &many, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpikeRun run = FindSpikes(*c.earlier, SpikeSettings(c.earlier_window), 1000);
        ASSERT_GT(SpikeCount(run), 0u);
        run.records.clear();
        CAutoMarkCalculation engine;
        ASSERT_EQ(engine.FindSpike_Location(*c.later, run.peaks, run.records, run.waveforms, 1000, 0, -1,
                                            SpikeSettings(c.later_window), nullptr, 0.0),
                  0);
        const SpikeRun fresh = FindSpikes(*c.later, SpikeSettings(c.later_window), 1000);
        EXPECT_EQ(run.waveforms, fresh.waveforms);
        EXPECT_EQ(run.waveforms.size(), SpikeCount(fresh));
    }
}

// The texts in order: the stages, the count of peaks found and of spikes to classify,
// some of every tenth spike's texts (only those due for a repaint are made), and the end;
// the window repaints at the first text and then at most every 50 ms, never per spike.
TEST(SpikeSearch, StatusTextsInOrder)
{
    std::map<int, std::vector<float>> spikes;
    for (int k = 0; k < 12; ++k)
        spikes[49 + 50 * k] = {0, 10, 0};
    const std::deque<float> x = SpikeSeries(700, spikes);
    zvotest::UiRecorder ui;
    const SpikeRun run = FindSpikes(x, SpikeSettings(0.01), 1000, 0, -1, 0, &ui);
    ASSERT_EQ(SpikeCount(run), 11u);
    std::vector<wxString> stages = {"Finding Spikes", "Detecting Peaks", "Found cycle# 12", "Detected 11 spikes"};
    ASSERT_GE(ui.texts.size(), stages.size() + 1);
    EXPECT_EQ(std::vector<wxString>(ui.texts.begin(), ui.texts.begin() + 4), stages);
    EXPECT_EQ(ui.texts.back(), "Done: Detecting Spikes");
    const std::vector<wxString> classifying(ui.texts.begin() + 4, ui.texts.end() - 1);
    const wxString every_tenth[] = {"Calculating Classifier Parameters for cycle# 0",
                                    "Calculating Classifier Parameters for cycle# 10"};
    size_t next = 0;
    for (const wxString& text : classifying) {
        while (next < 2 && every_tenth[next] != text)
            ++next;
        EXPECT_LT(next++, 2u) << text << " is not one of the tenth spikes' texts in order";
    }
    EXPECT_GE(ui.yields, 1);
    EXPECT_LE(ui.yields, static_cast<int>(ui.texts.size()));

    // Without a peak the count is 0, not -1.
    zvotest::UiRecorder quiet;
    FindSpikes(std::deque<float>(100, 0.0f), SpikeSettings(0.01), 1000, 0, -1, 0, &quiet);
    EXPECT_EQ(quiet.texts, (std::vector<wxString>{"Finding Spikes", "Detecting Peaks", "Detected 0 spikes",
                                                  "Done: Detecting Spikes"}));
}

// Damaged settings and rates: the window comes from a saturating conversion and is made
// only for a peak that fits, so no value costs memory or reads outside the series.
TEST(SpikeSearch, DamagedWindowLengthsAndRates)
{
    std::map<int, std::vector<float>> spikes;
    for (int k = 0; k < 5; ++k)
        spikes[99 + 100 * k] = {0, 10, 0};
    const std::deque<float> x = SpikeSeries(600, spikes);
    struct Case
    {
        const char* what;
        double seconds;
        float rate;
        size_t spikes;
        size_t window;
    };
    const Case cases[] = {
        {"huge", 1e300, 1000, 0, 0},
        {"huge but finite in samples", 1e15, 1000, 0, 0},
        {"infinite", std::numeric_limits<double>::infinity(), 1000, 0, 0},
        {"not a number: a tenth of a second", kSpikeNaN, 1000, 4, 100},
        {"negative: a tenth of a second", -3, 1000, 4, 100},
        {"a window longer than the series", 1.0, 1000, 0, 0},
        {"rate below ten: an empty window", 0, 5, 4, 0},
        {"rate 0", 0.01, 0, 0, 0},
        {"negative rate", 0.01, -1000, 0, 0},
        {"rate not a number", 0.01, static_cast<float>(kSpikeNaN), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpikeRun run = FindSpikes(x, SpikeSettings(c.seconds), c.rate);
        EXPECT_EQ(run.code, 0);
        ASSERT_EQ(SpikeCount(run), c.spikes);
        ASSERT_EQ(run.records.size(), c.spikes + 2);
        ASSERT_EQ(run.waveforms.size(), c.spikes);
        for (const std::deque<float>& w : run.waveforms)
            EXPECT_EQ(w.size(), c.window);
        for (size_t k = 0; k < c.spikes; ++k)
            EXPECT_TRUE(std::isfinite(run.records[k].m_width));
    }
    // An empty record reads as zeros: a tenth of a second, thresholds 0 and 0.
    const SpikeRun empty = FindSpikes(x, {}, 1000);
    EXPECT_EQ(empty.code, 0);
    ASSERT_EQ(empty.records.size() - 2, empty.waveforms.size());
}

} // namespace spiketest
