// The ECG R-wave detector: the smoothed MOBD series, the R search and the block pass.
#include "CAutoMarkCalculation.h"
#include "CECGClassifierData.h"
#include "CECGSetupValues.h"
#include "CMobdStream.h"
#include "EcgTestSettings.h"
#include "EcgTrains.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zvotest::EcgTrain;
using zvotest::EcgWave;
using zvotest::EveryInterval;
using zvotest::R_WAVE;

namespace {

using Indices = std::vector<int>;

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Differences of 1 from start on (the sample before start counts as 0), so that the
// product of four of them is 10000 from start + 4 on.
std::deque<float> RampFrom(size_t n, int start)
{
    std::deque<float> x(n, 0.0f);
    for (size_t i = static_cast<size_t>(start); i < n; ++i)
        x[i] = static_cast<float>(i - static_cast<size_t>(start) + 1);
    return x;
}

} // namespace

// Each value adds a quarter of the value two before and half of the one before, also when
// they lie before start; the differences start from 0 at start, so the product appears
// four samples later.
TEST(ECGMobdSeries, SmoothsOverThePreviousOutputsAcrossStart)
{
    const std::deque<float> x = RampFrom(20, 10);
    std::deque<float> out(20, 0.0f);
    out[8] = 4;
    out[9] = 8;
    CAutoMarkCalculation engine;
    ASSERT_EQ(engine.CalcMOBD_ECGData(x, out, 5, 0, 0, 10), 0);
    const float expected[] = {5, 4.5f, 3.5f, 2.875f, 10002.3125f};
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(10 + k)], expected[k]) << 10 + k;
    EXPECT_EQ(out[15], 0.0f);

    std::vector<float> in(x.begin(), x.end());
    std::vector<float> array_out(20, 0.0f);
    array_out[8] = 4;
    array_out[9] = 8;
    ASSERT_EQ(engine.CalcMOBD_ECGData(in.data(), array_out.data(), 5, 0, 0, 10), 0);
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(array_out[static_cast<size_t>(10 + k)], expected[k]);

    // Below index 3 a value is its product alone.
    std::deque<float> early(6, 100.0f);
    ASSERT_EQ(engine.CalcMOBD_ECGData(std::deque<float>(6, 1.0f), early, 3, 0, 0, 0), 0);
    EXPECT_EQ(early[0], 0.0f);
    EXPECT_EQ(early[2], 0.0f);
}

// A range whose largest value is below the target is scaled up to it; one at or above it
// stays as it is. The count is clamped to the series.
TEST(ECGMobdSeries, ScalesUpToTheTarget)
{
    const std::deque<float> x = EcgTrain(300, {100, 200}, {R_WAVE});
    CAutoMarkCalculation engine;
    std::deque<float> plain;
    ASSERT_EQ(engine.CalcMOBD_ECGData(x, plain, 300, 0, 0, 0), 0);
    ASSERT_EQ(plain.size(), 300u);
    const float largest = *std::max_element(plain.begin(), plain.end());
    ASSERT_GT(largest, 0.0f);
    std::deque<float> scaled;
    engine.CalcMOBD_ECGData(x, scaled, 1000, 4.0 * largest, 0, 0);
    std::deque<float> lower;
    engine.CalcMOBD_ECGData(x, lower, 300, 0.5 * largest, 0, 0);
    for (size_t i = 0; i < 300; ++i) {
        EXPECT_NEAR(scaled[i], 4.0f * plain[i], 4e-6 * largest) << i;
        EXPECT_EQ(lower[i], plain[i]) << i;
    }
    std::deque<float> untouched(300, -2.0f);
    EXPECT_EQ(engine.CalcMOBD_ECGData(x, untouched, 10, 1, 0, 300), 0);
    EXPECT_EQ(untouched, std::deque<float>(300, -2.0f));
}

namespace {

// Thresholds on the MOBD scale as the ECG analysis makes them: the largest value over the
// series divided by the sensitivity, and half of that.
struct MobdThresholds
{
    MobdThresholds(const std::deque<float>& x, double sensitivity)
        : upper(static_cast<float>(zvotest::MobdMaximum(x) / sensitivity)), lower(0.5f * upper)
    {
    }
    float upper;
    float lower;
};

} // namespace

// A clean train gives one R index per beat, the thresholds in either order; a flat series
// never arms; a train that ends in a quiet stretch gets no R wave there.
TEST(ECGRSearch, OneRWavePerBeat)
{
    const std::vector<int> beats = EveryInterval(1000, 1000, 10000);
    const std::deque<float> train = EcgTrain(10000, beats, {R_WAVE, {-100, 0.15, 30}, {200, 0.3, 60}});
    const MobdThresholds t(train, 2);
    const Indices expected(beats.begin(), beats.end());
    Indices found = {3};
    EXPECT_EQ(CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.upper, t.lower, 0, -1, 301, nullptr, 0, 35),
              0);
    EXPECT_EQ(found, expected);
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.lower, t.upper, 0, -1, 301, nullptr, 0, 35);
    EXPECT_EQ(found, expected);
    // Start and stop bound the search.
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.upper, t.lower, 2500, 6500, 301, nullptr, 0, 35);
    EXPECT_EQ(found, (Indices{3000, 4000, 5000, 6000}));
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.upper, t.lower, 5000, 5000, 301, nullptr, 0, 35);
    EXPECT_TRUE(found.empty());

    // A QRS window below one sample still looks back at the arming sample, so that each
    // R index lies at its own beat and not after the previous one.
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.upper, t.lower, 0, -1, 301, nullptr, 0, 0);
    ASSERT_EQ(found.size(), beats.size());
    for (size_t i = 0; i < beats.size(); ++i)
        EXPECT_NEAR(found[i], beats[i], 5) << i;

    // Every difference of a flat series is 0 after its first sample: nothing arms, and the
    // search ends without looking back over the last samples.
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(std::deque<float>(5000, 0.7f), found, 1, 0.5f, 0, -1, 301, nullptr, 0,
                                                  35);
    EXPECT_TRUE(found.empty());
}

// The last rise of a series that gets to its end below the upper threshold is no R wave:
// the search ends there instead of taking the largest of the last samples.
TEST(ECGRSearch, ARiseThatEndsBelowTheThresholdEndsTheSearch)
{
    const std::vector<int> beats = {1000, 2000, 3000};
    for (double tail : {0.0, 0.4}) {
        // A slow, low wave close to the end: the largest sample of the last QRS window.
        std::deque<float> train = EcgTrain(4000, beats, {R_WAVE});
        const std::deque<float> bump = EcgTrain(4000, {3980}, {{0, tail, 40}});
        for (size_t i = 0; i < train.size(); ++i)
            train[i] += bump[i];
        const MobdThresholds t(train, 2);
        Indices found;
        CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.upper, t.lower, 0, -1, 301, nullptr, 0, 35);
        EXPECT_EQ(found, (Indices{1000, 2000, 3000})) << "tail " << tail;
    }
}

// A P wave higher than its R wave inside the QRS look-back is taken for the R wave unless
// the P allowance lets the search move on to the later, lower wave.
TEST(ECGRSearch, PWaveLargerThanRWave)
{
    const std::vector<int> beats = EveryInterval(1000, 1000, 6000);
    const std::deque<float> train = EcgTrain(6000, beats, {R_WAVE, {-60, 1.5, 30}});
    const MobdThresholds t(train, 2);
    Indices with_allowance;
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, with_allowance, t.upper, t.lower, 0, -1, 301, nullptr, 100,
                                                  80);
    EXPECT_EQ(with_allowance, Indices(beats.begin(), beats.end()));
    Indices without;
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, without, t.upper, t.lower, 0, -1, 301, nullptr, 0, 80);
    Indices p_waves;
    for (int r : beats)
        p_waves.push_back(r - 60);
    EXPECT_EQ(without, p_waves);
}

// A narrow QRS sampled at 100 per second, each beat's apex at another fraction of a sample
// (a record's beats fall anywhere between two samples): four successive differences span
// 40 ms, the whole complex, and for an apex between two samples one of them is near 0, so
// the product of a beat can be a hundredth of another's and the threshold misses it. A
// product over the differences of about 11 ms, one at this rate, keeps every beat.
TEST(ECGRSearch, EveryBeatAtOneHundredSamplesPerSecondWhereverItsApexFalls)
{
    constexpr double rate = 100;
    constexpr int beats = 200;
    std::deque<float> x;
    std::vector<int64_t> apex;
    const double interval = 0.83 * rate; // 72 bpm
    for (int b = 0; b < beats; ++b)
        apex.push_back(int64_t(std::lround(interval * (b + 1) + 0.5 * b / beats)));
    const int64_t n = int64_t(interval * (beats + 2));
    for (int64_t i = 0; i < n; ++i) {
        double v = 0;
        for (int b = 0; b < beats; ++b) {
            // Apex times step through the fractions of a sample; the R wave's half-width is
            // 12 ms, with a Q and an S dip beside it.
            const double t = (double(i) - (interval * (b + 1) + 0.5 * b / beats)) / rate;
            if (std::fabs(t) < 0.2)
                v += std::exp(-0.5 * std::pow(t / 0.012, 2)) - 0.15 * std::exp(-0.5 * std::pow((t + 0.03) / 0.01, 2)) -
                     0.2 * std::exp(-0.5 * std::pow((t - 0.03) / 0.01, 2)) +
                     0.25 * std::exp(-0.5 * std::pow((t - 0.25) / 0.04, 2));
        }
        x.push_back(float(v));
    }
    const std::vector<double> settings = zvotest::HumanEcgSettings();
    const int spacing = 2 * (int(60 * rate / settings[CAutoMarkCalculation::ECG_MAX_RATE]) / 2) + 1;
    const int qrs = int(settings[CAutoMarkCalculation::ECG_QRS_WIDTH] * rate / 1000);
    auto score = [&](float stream_rate) {
        double largest = 0;
        CMobdStream mobd(stream_rate);
        for (float v : x)
            largest = std::max(largest, double(mobd.Consume(v)));
        const float upper = float(largest / CECGSetupValues().sensitivity);
        Indices found;
        CAutoMarkCalculation::FindECGrIndicesFromMOBD(x, found, upper, 0.5f * upper, 0, -1, spacing, nullptr, 0, qrs,
                                                      stream_rate);
        return zvotest::ScoreBeats(std::vector<int64_t>(found.begin(), found.end()), apex, int64_t(0.05 * rate));
    };
    EXPECT_EQ(CMobdStream::DifferencesAt(rate), 1);
    const zvotest::EcgBeatScore at_rate = score(float(rate));
    EXPECT_GE(at_rate.Sensitivity(), 0.995);
    EXPECT_GE(at_rate.Predictivity(), 0.995);
    // The four differences of a stream without a rate lose beats on the same lead.
    EXPECT_LT(score(0).Sensitivity(), 0.99);
}

// The product's differences span about 11 ms: four at 360 per second and above, fewer at
// slower rates, never none; a stream without a rate takes four.
TEST(ECGRSearch, TheProductSpansTheSameTimeAtEveryRate)
{
    const std::pair<double, int> cases[] = {{100, 1}, {128, 1},  {150, 2}, {200, 2}, {250, 3}, {300, 3},
                                            {360, 4}, {1000, 4}, {10, 1},  {0, 4},   {-5, 4},  {NaN, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CMobdStream::DifferencesAt(c.first), c.second) << c.first;
    // One difference at 100 per second: a ramp of slope 1 per sample gives 10000 per sample
    // once its first difference is in, smoothed by three quarters of the previous value.
    CMobdStream one(100);
    const std::deque<float> ramp = RampFrom(8, 0);
    std::vector<float> got;
    for (float v : ramp)
        got.push_back(one.Consume(v));
    EXPECT_FLOAT_EQ(got[0], 0.0f);
    EXPECT_FLOAT_EQ(got[1], 10000.0f);
    EXPECT_FLOAT_EQ(got[2], 10000.0f + 0.75f * 10000.0f);
}

TEST(ECGRSearch, ReportsEachRWaveOnTheLabel)
{
    zvotest::UiRecorder ui;
    const std::deque<float> train = EcgTrain(4000, {1000, 2000, 3000}, {R_WAVE});
    const MobdThresholds t(train, 2);
    Indices found;
    CAutoMarkCalculation::FindECGrIndicesFromMOBD(train, found, t.upper, t.lower, 0, -1, 301, &ui, 0, 35);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Found cycle# 1", "Found cycle# 2", "Found cycle# 3"}));
    // The first text repaints; the others only once 50 ms have passed.
    EXPECT_GE(ui.yields, 1);
    EXPECT_LE(ui.yields, 3);
}

namespace {

constexpr float RATE = 1000.0f;

// Settings at 1000 samples/s: a = 20, pre = 120, post = 1000, q = 35, tEnd = 320 and a
// minimum R-R spacing of 2 * 150 + 1, with the thresholds made from the series.
std::vector<double> BlockSettings(const std::deque<float>& x)
{
    std::vector<double> s = zvotest::InitialEcgSettings();
    s[CAutoMarkCalculation::ECG_MAX_RATE] = 200;
    const MobdThresholds t(x, 2);
    s[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = t.upper;
    s[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = t.lower;
    return s;
}

struct BlockPass
{
    std::vector<CECGClassifierData> records;
    std::vector<std::deque<float>> waveforms;
    int Run(const std::deque<float>& x, const std::vector<double>& settings, int64_t start = 0, int64_t stop = -1,
            double offset = 0, int block = 0, double block_start = 0, CProgressSink* progress = nullptr,
            float rate = RATE)
    {
        CAutoMarkCalculation engine;
        return engine.FindECG_R_Location(x, records, waveforms, rate, start, stop, settings, offset, block, progress,
                                         block_start);
    }
    size_t Cycles() const { return records.size() >= 2 ? records.size() - 2 : 0; }
    std::vector<int64_t> RIndices() const
    {
        std::vector<int64_t> r;
        for (size_t i = 0; i < Cycles(); ++i)
            r.push_back(records[i].m_r_index);
        return r;
    }
};

} // namespace

// At 60 beats per minute every record has the rate 60 and a window of post samples with
// the R wave at index pre; the cycles whose window does not fit at either end are skipped
// without a number, and the last R wave closes the last interval.
TEST(ECGBlockPass, RecordsAndWindowsOfAFixedRateTrain)
{
    const std::vector<int> beats = EveryInterval(500, 1000, 10000);
    const std::deque<float> x = EcgTrain(10000, beats, {R_WAVE, {-100, 0.2, 20}, {150, 0.3, 40}});
    struct Case
    {
        double max_pr;
        double duration;
        std::vector<int64_t> r;
        size_t post;
        size_t pre;
    };
    const Case cases[] = {
        {100, 1000, {500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500}, 1000, 120},
        // pre 620 skips the R wave at 500; a window of 2200 samples does not fit after 8500.
        {600, 2200, {1500, 2500, 3500, 4500, 5500, 6500, 7500}, 2200, 620},
        // A duration not longer than pre becomes pre + 1.
        {100, 50, {500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500}, 121, 120},
    };
    for (const Case& c : cases) {
        std::vector<double> s = BlockSettings(x);
        s[CAutoMarkCalculation::ECG_MAX_PR] = c.max_pr;
        s[CAutoMarkCalculation::ECG_CYCLE_DURATION] = c.duration;
        BlockPass pass;
        ASSERT_EQ(pass.Run(x, s, 0, -1, 12.5, 3, 100.0), 0);
        EXPECT_EQ(pass.RIndices(), c.r) << "max P-R " << c.max_pr;
        ASSERT_EQ(pass.waveforms.size(), c.r.size());
        for (size_t i = 0; i < c.r.size(); ++i) {
            const CECGClassifierData& rec = pass.records[i];
            EXPECT_EQ(rec.m_state, 1);
            EXPECT_DOUBLE_EQ(rec.m_rate, 60.0);
            EXPECT_EQ(rec.m_rr_rate, 0.0);
            EXPECT_EQ(rec.m_block_index, 3);
            EXPECT_EQ(rec.m_block_time_offset, 12.5);
            EXPECT_NEAR(rec.m_r_time, c.r[i] / 1000.0 + 100.0, 1e-9);
            EXPECT_EQ(rec.m_cycle_number, static_cast<int>(i) + 1);
            ASSERT_EQ(pass.waveforms[i].size(), c.post);
            EXPECT_EQ(pass.waveforms[i][c.pre], 1.0f);
            EXPECT_EQ(pass.waveforms[i][0], x[static_cast<size_t>(c.r[i]) - c.pre]);
        }
    }
}

// The seven classifier values of one window by the isoelectric-line setting: the mean of
// the whole window, the mean of the pre-P samples, or zero.
TEST(ECGBlockPass, ClassifierValuesByBaseline)
{
    const double base = 0.5;
    const std::vector<int> beats = EveryInterval(500, 1000, 3000);
    // R 1 high; P 0.2 high at index 40 of the window, after the 20 pre-P samples; T 0.3 high
    // at index 270.
    const std::deque<float> x = EcgTrain(3000, beats, {R_WAVE, {-80, 0.2, 10}, {150, 0.3, 20}}, base);
    double window_mean = 0;
    for (int i = 0; i < 1000; ++i)
        window_mean += x[static_cast<size_t>(380 + i)];
    window_mean /= 1000;
    struct Case
    {
        int mode;
        double baseline;
    };
    for (const Case& c : {Case{0, window_mean}, Case{1, base}, Case{2, 0.0}, Case{7, 0.0}}) {
        std::vector<double> s = BlockSettings(x);
        s[CAutoMarkCalculation::ECG_ISOELECTRIC_LINE] = c.mode;
        BlockPass pass;
        ASSERT_EQ(pass.Run(x, s), 0);
        ASSERT_EQ(pass.Cycles(), 2u);
        const CECGClassifierData& rec = pass.records[0];
        EXPECT_NEAR(rec.m_r_amplitude, base + 1 - c.baseline, 1e-6) << "mode " << c.mode;
        EXPECT_NEAR(rec.m_activity, 2 * (1 + 0.2 + 0.3), 1e-5);
        EXPECT_NEAR(rec.m_p_amplitude, base + 0.2 - c.baseline, 1e-6);
        EXPECT_NEAR(rec.m_t_amplitude, base + 0.3 - c.baseline, 1e-6);
        EXPECT_NEAR(rec.m_minimum, c.baseline - base, 1e-6);
        double squares = 0;
        for (float v : pass.waveforms[0])
            squares += (v - c.baseline) * (v - c.baseline);
        EXPECT_NEAR(rec.m_noise, std::sqrt(squares), 1e-9 * std::sqrt(squares));
    }
}

// A P window that ends before it begins gives the lowest point's height above the baseline.
TEST(ECGBlockPass, EmptyPAndTWindowsGiveTheLowestPoint)
{
    const std::vector<int> beats = EveryInterval(500, 1000, 3000);
    const std::deque<float> x = EcgTrain(3000, beats, {R_WAVE, {-100, 0.2, 10}, {150, 0.3, 20}}, 0.5);
    std::vector<double> s = BlockSettings(x);
    s[CAutoMarkCalculation::ECG_ISOELECTRIC_LINE] = 2;
    // a = 200 and pre = 300; q / 2 = 300 empties the P window (200 .. -1) and, with tEnd =
    // pre + 100, the T window (600 .. 399).
    s[CAutoMarkCalculation::ECG_PRE_P_BASELINE] = 200;
    s[CAutoMarkCalculation::ECG_QRS_WIDTH] = 600;
    s[CAutoMarkCalculation::ECG_MAX_RT] = 100;
    BlockPass pass;
    ASSERT_EQ(pass.Run(x, s), 0);
    ASSERT_GE(pass.Cycles(), 1u);
    EXPECT_NEAR(pass.records[0].m_p_amplitude, 0.5, 1e-6);
    EXPECT_NEAR(pass.records[0].m_t_amplitude, 0.5, 1e-6);
}

// The summaries continue over the calls made with one list, so that after several blocks
// they span every cycle; the list ends with exactly two of them.
TEST(ECGBlockPass, SummariesSpanEveryCall)
{
    const std::deque<float> slow = EcgTrain(6000, EveryInterval(500, 1000, 6000), {R_WAVE});
    const std::deque<float> fast = EcgTrain(6000, EveryInterval(500, 800, 6000), {{0, 2.0, 5}});
    BlockPass pass;
    ASSERT_EQ(pass.Run(slow, BlockSettings(slow), 0, -1, 0, 0), 0);
    const size_t first_block = pass.Cycles();
    ASSERT_EQ(first_block, 5u);
    ASSERT_EQ(pass.Run(fast, BlockSettings(fast), 0, -1, 6, 1), 0);
    ASSERT_EQ(pass.records.size(), first_block + 6 + 2);
    EXPECT_EQ(pass.waveforms.size(), first_block + 6);
    EXPECT_EQ(pass.records[first_block].m_block_index, 1);
    EXPECT_EQ(pass.records[first_block].m_cycle_number, 1);
    const CECGClassifierData& minimum = pass.records[pass.records.size() - 2];
    const CECGClassifierData& maximum = pass.records.back();
    EXPECT_DOUBLE_EQ(minimum.m_rate, 60.0);
    EXPECT_DOUBLE_EQ(maximum.m_rate, 75.0);
    for (int k = 0; k < CECGClassifierData::NUM_CLASSIFIER_VALUES; ++k) {
        double low = 1e300, high = -1e300;
        for (size_t i = 0; i < pass.Cycles(); ++i) {
            low = std::min(low, pass.records[i].GetClassifierValue(k));
            high = std::max(high, pass.records[i].GetClassifierValue(k));
        }
        EXPECT_EQ(minimum.GetClassifierValue(k), low) << "value " << k;
        EXPECT_EQ(maximum.GetClassifierValue(k), high) << "value " << k;
    }
}

// Without an R wave only the summaries are appended, at their starting values.
TEST(ECGBlockPass, NoRWaveLeavesTheStartingSummaries)
{
    zvotest::UiRecorder ui;
    const std::deque<float> flat(5000, 0.25f);
    std::vector<double> s = BlockSettings(EcgTrain(5000, {1000}, {R_WAVE}));
    BlockPass pass;
    ASSERT_EQ(pass.Run(flat, s, 0, -1, 0, 0, 0, &ui), 0);
    ASSERT_EQ(pass.records.size(), 2u);
    EXPECT_TRUE(pass.waveforms.empty());
    for (int k = 0; k < CECGClassifierData::NUM_CLASSIFIER_VALUES; ++k) {
        EXPECT_EQ(pass.records[0].GetClassifierValue(k), 1e9);
        EXPECT_EQ(pass.records[1].GetClassifierValue(k), (k == 0 || k == 3) ? 0.0 : -1e9);
    }
    EXPECT_EQ(pass.records[0].m_state, 0);
    EXPECT_EQ(ui.texts[3], "Detected 0 cycles");
}

// The sink's line on entry prefixes the pass's own texts, which follow in order, the first
// followed by a safe yield and later ones at most every 50 ms; the parameters are reported
// every ten cycles.
TEST(ECGBlockPass, LabelTextsInOrder)
{
    zvotest::UiRecorder ui;
    ui.label = "Block 2: ";
    const std::deque<float> x = EcgTrain(24000, EveryInterval(500, 1000, 24000), {R_WAVE});
    BlockPass pass;
    ASSERT_EQ(pass.Run(x, BlockSettings(x), 0, -1, 0, 0, 0, &ui), 0);
    const std::vector<wxString> expected = {"Calculating Derivative",
                                            "Detecting R waves",
                                            "Block 2:   : Finding Cycles",
                                            "Block 2: Detected 23 cycles",
                                            "Block 2:   :Calculating Parameters for cycle# 0",
                                            "Block 2:   :Calculating Parameters for cycle# 10",
                                            "Block 2:   :Calculating Parameters for cycle# 20",
                                            "Done: Detecting R waves"};
    EXPECT_EQ(ui.texts, expected);
    EXPECT_GE(ui.yields, 1);
    EXPECT_LE(ui.yields, static_cast<int>(expected.size()));
    // A silent sink shows nothing.
    ui.texts.clear();
    pass.Run(x, BlockSettings(x));
    EXPECT_TRUE(ui.texts.empty());
}

// The range: the ignored seconds of each block apply only with a data range other than the
// selection; a start inside the first half spacing moves to its end, so that an R wave
// there is never searched.
TEST(ECGBlockPass, RangeOfTheSearch)
{
    const std::deque<float> x = EcgTrain(8000, {140, 1140, 2140, 3140, 4140, 5140, 6140}, {R_WAVE});
    struct Case
    {
        double data_range;
        double ignore;
        int64_t start;
        int64_t stop;
        std::vector<int64_t> r;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, -1, {1140, 2140, 3140, 4140, 5140}, "start 0 moves past the R wave at 140"},
        {0, 2, 0, -1, {1140, 2140, 3140, 4140, 5140}, "ignored seconds need a block range"},
        {1, 2, 0, -1, {2140, 3140, 4140, 5140}, "the first two seconds ignored"},
        {2, 2, 0, 5000, {2140, 3140}, "stop"},
        {0, 0, 1500, 99999, {2140, 3140, 4140, 5140}, "a stop past the end"},
        {0, 0, 9000, -1, {1140, 2140, 3140, 4140, 5140}, "a start past the end becomes 0, then half + 1"},
    };
    for (const Case& c : cases) {
        std::vector<double> s = BlockSettings(x);
        s[CAutoMarkCalculation::ECG_MAX_PR] = 10; // pre = 30, so that a record at 140 could exist
        s[CAutoMarkCalculation::ECG_DATA_RANGE] = c.data_range;
        s[CAutoMarkCalculation::ECG_IGNORE_SECONDS] = c.ignore;
        BlockPass pass;
        ASSERT_EQ(pass.Run(x, s, c.start, c.stop), 0);
        EXPECT_EQ(pass.RIndices(), c.r) << c.what;
    }
}

// With "P wave may be larger than R wave" the pass gives the search the allowance of the
// maximum P-R interval.
TEST(ECGBlockPass, PAllowanceFromTheSettings)
{
    const std::vector<int> beats = EveryInterval(1000, 1000, 6000);
    const std::deque<float> x = EcgTrain(6000, beats, {R_WAVE, {-60, 1.5, 30}});
    std::vector<double> s = BlockSettings(x);
    s[CAutoMarkCalculation::ECG_QRS_WIDTH] = 80;
    s[CAutoMarkCalculation::ECG_P_LARGER_THAN_R] = 1;
    BlockPass with;
    with.Run(x, s);
    EXPECT_EQ(with.RIndices(), (std::vector<int64_t>{1000, 2000, 3000, 4000}));
    s[CAutoMarkCalculation::ECG_P_LARGER_THAN_R] = 0;
    BlockPass without;
    without.Run(x, s);
    EXPECT_EQ(without.RIndices(), (std::vector<int64_t>{940, 1940, 2940, 3940}));
}

// Settings read from a damaged file: sizes saturate and count from 0, a highest rate of 0 or
// less finds no cycle instead of dividing by zero, and a short record reads as zeros.
// Every pass still ends the list with its two summaries and one window per record.
TEST(ECGBlockPass, DamagedSettingsNeverBreakThePass)
{
    const std::deque<float> x = EcgTrain(6000, EveryInterval(500, 1000, 6000), {R_WAVE});
    const std::vector<double> good = BlockSettings(x);
    struct Case
    {
        int setting;
        double value;
        bool cycles;
    };
    const Case cases[] = {
        {CAutoMarkCalculation::ECG_MAX_RATE, 0, false},
        {CAutoMarkCalculation::ECG_MAX_RATE, -200, false},
        {CAutoMarkCalculation::ECG_MAX_RATE, NaN, false},
        {CAutoMarkCalculation::ECG_MAX_RATE, 1e-300, false},
        {CAutoMarkCalculation::ECG_MAX_RATE, 1e300, true},
        {CAutoMarkCalculation::ECG_CYCLE_DURATION, 1e30, false},
        {CAutoMarkCalculation::ECG_CYCLE_DURATION, NaN, true},
        {CAutoMarkCalculation::ECG_CYCLE_DURATION, -1000, true},
        {CAutoMarkCalculation::ECG_MAX_PR, 1e30, false},
        {CAutoMarkCalculation::ECG_MAX_PR, -1e12, true},
        {CAutoMarkCalculation::ECG_PRE_P_BASELINE, -50, true},
        {CAutoMarkCalculation::ECG_PRE_P_BASELINE, 1e30, false},
        // No QRS window: the search still looks back at the sample that armed it.
        {CAutoMarkCalculation::ECG_QRS_WIDTH, -10, true},
        // A window back to the series' start: every cycle finds the first R wave again.
        {CAutoMarkCalculation::ECG_QRS_WIDTH, 1e30, false},
        {CAutoMarkCalculation::ECG_MAX_RT, NaN, true},
        {CAutoMarkCalculation::ECG_IGNORE_SECONDS, 1e300, true},
        {CAutoMarkCalculation::ECG_UPPER_THRESHOLD, NaN, false},
        {CAutoMarkCalculation::ECG_ISOELECTRIC_LINE, 1, true},
    };
    for (const Case& c : cases) {
        std::vector<double> s = good;
        s[static_cast<size_t>(c.setting)] = c.value;
        s[CAutoMarkCalculation::ECG_DATA_RANGE] = 1;
        BlockPass pass;
        ASSERT_EQ(pass.Run(x, s), 0);
        ASSERT_GE(pass.records.size(), 2u);
        EXPECT_EQ(pass.waveforms.size(), pass.Cycles());
        EXPECT_EQ(pass.Cycles() > 0, c.cycles) << "setting " << c.setting << " = " << c.value;
    }
    for (const std::vector<double>& s : {std::vector<double>{}, std::vector<double>(42, NaN)}) {
        BlockPass pass;
        ASSERT_EQ(pass.Run(x, s), 0);
        EXPECT_EQ(pass.records.size(), 2u);
    }
    for (float rate : {0.0f, -1000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        BlockPass pass;
        ASSERT_EQ(pass.Run(x, good, 0, -1, 0, 0, 0, nullptr, rate), 0);
        EXPECT_EQ(pass.records.size(), 2u) << "rate " << rate;
    }
}
