// The electroretinogram measurement: grouping by pauses and recorded groups, baselines,
// averages over sweeps of unequal length, the a- and b-wave search, the oscillatory points,
// windows outside the data, groups without a sweep, the band-pass and the band repair.
#include "CERGGroupAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

using A = CERGGroupAnalysis;

// One sample per millisecond, so in these tests a sample index and a time in ms are the same
// number until a test changes the rate.
constexpr float RATE = 1000.0f;

// A flash response at 1000 samples per second: `offset` before the flash, an a-wave trough of
// depth `a` at 25 ms and a b-wave peak of height `b` at 80 ms, each a narrow bump.
std::deque<float> Sweep(size_t length, float offset, float a, float b)
{
    std::deque<float> s(length);
    for (size_t i = 0; i < length; ++i) {
        const double t = double(i);
        // At 25 the b-wave's bump has shrunk to exp(-121) and at 80 the a-wave's to exp(-336), so
        // the bumps do not disturb each other: the trough is offset - a and the peak offset + b.
        s[i] =
            float(offset - a * std::exp(-std::pow((t - 25.0) / 3.0, 2)) + b * std::exp(-std::pow((t - 80.0) / 5.0, 2)));
    }
    return s;
}

// The interval is in seconds and belongs to the pause before this sweep. A group of 0 stands for
// none recorded, which leaves the grouping to the pauses.
CERGClassifierData Record(double interval, int group = 0, int number = 0)
{
    CERGClassifierData r;
    r.start_interval = interval;
    r.group = group;
    r.number_in_group = number;
    return r;
}

// Owns the sweeps next to the analysis, which holds pointers to them, so both live equally long.
// Sweeps and records are matched by their position, which is why Add appends to both.
struct Fixture
{
    std::vector<std::deque<float>> store;
    A analysis;

    void Add(std::deque<float> sweep, CERGClassifierData record)
    {
        // No pointer is taken here: a later push_back may reallocate the vector and move the
        // deques, which would leave earlier pointers dangling.
        store.push_back(std::move(sweep));
        analysis.m_sweep_records.push_back(record);
    }
    // The pointers once every sweep is in.
    void Run()
    {
        // Cleared first, so a second Run points at each sweep once and at its present place.
        analysis.m_sweep_data.clear();
        for (const std::deque<float>& s : store)
            analysis.m_sweep_data.push_back(&s);
        analysis.m_sample_rate = RATE;
        // The groups must stand before the parameters, since averages and rows are kept per group.
        analysis.CreateRecordingGroupsIfMissing();
        analysis.CalculateParametersForAllGroups();
    }
};

// Both the group and the number within it count from 1, and the number starts again with each new
// group. The limit is strict: after intervals of 0, 10.0 and 10.001 s the third sweep alone opens
// group 2.
TEST(ERGGroupAnalysis, GroupsFollowPausesOfMoreThanTenSecondsOrTheRecordedGroups)
{
    struct Case
    {
        const char* what;
        std::vector<CERGClassifierData> records;
        std::vector<int> groups;
        std::vector<int> numbers;
        int num_groups;
    };
    std::vector<CERGClassifierData> bursts;
    std::vector<int> burst_groups, burst_numbers;
    // The 30 s stand at sweep 10 because the interval is the pause before it, so that sweep is the
    // first of group 2. The numbers run 1 to 10 twice.
    for (int i = 0; i < 20; ++i) {
        bursts.push_back(Record(i == 10 ? 30.0 : 1.0));
        burst_groups.push_back(i < 10 ? 1 : 2);
        burst_numbers.push_back(i % 10 + 1);
    }
    const Case cases[] = {
        {"two bursts 30 s apart", bursts, burst_groups, burst_numbers, 2},
        {"exactly 10 s does not split", {Record(0), Record(10.0), Record(10.001)}, {1, 1, 2}, {1, 2, 1}, 2},
        {"recorded groups stay over long pauses",
         {Record(0, 1, 1), Record(50, 1, 2), Record(60, 2, 1)},
         {1, 1, 2},
         {1, 2, 1},
         2},
        {"a gap in the recorded groups counts up to the largest",
         {Record(0, 1, 1), Record(1, 3, 1)},
         {1, 3},
         {1, 1},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        for (const CERGClassifierData& r : c.records)
            f.Add(Sweep(200, 0, 1, 1), r);
        f.Run();
        ASSERT_EQ(f.analysis.m_num_groups, c.num_groups);
        EXPECT_EQ(f.analysis.m_num_sweeps, c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(f.analysis.m_sweep_records[i].group, c.groups[i]) << i;
            EXPECT_EQ(f.analysis.m_sweep_records[i].number_in_group, c.numbers[i]) << i;
        }
    }
}

// Group 2 of the recorded groups 1 and 3 has no sweep, and a group whose sweeps are all
// left out has none either: neither is averaged nor measured, and nothing is a NaN.
TEST(ERGGroupAnalysis, AGroupWithoutAnIncludedSweepIsNotMeasured)
{
    Fixture f;
    f.Add(Sweep(200, 0, 10, 20), Record(0, 1, 1));
    CERGClassifierData left_out = Record(1, 3, 1);
    left_out.included = false;
    f.Add(Sweep(200, 0, 10, 20), left_out);
    f.Add(Sweep(200, 0, 10, 20), Record(1, 4, 1));
    f.Run();
    // The count follows the largest recorded number, 4, although group 2 has no sweep at all and
    // group 3 has just the one left out.
    ASSERT_EQ(f.analysis.m_num_groups, 4);
    // The analysis indexes groups from 0, so 1 and 2 are the recorded groups 2 and 3, and 0 and 3
    // further down are the groups 1 and 4.
    for (int g : {1, 2}) {
        SCOPED_TRACE(g);
        EXPECT_FALSE(f.analysis.IsMeasured(g));
        EXPECT_TRUE(f.analysis.m_group_averages[size_t(g)].empty());
        EXPECT_TRUE(f.analysis.m_op_group_averages[size_t(g)].empty());
        // An unmeasured group still has a row of full length, so a reader can index any column and
        // ask IsMissing instead of checking the size first.
        ASSERT_EQ(f.analysis.m_rows[size_t(g)].size(), A::ROW_LENGTH);
        for (size_t k = 0; k < A::ROW_LENGTH; ++k) {
            EXPECT_TRUE(f.analysis.IsMissing(g, k)) << k;
            EXPECT_FALSE(std::isnan(f.analysis.m_rows[size_t(g)][k])) << k;
        }
    }
    for (int g : {0, 3}) {
        EXPECT_TRUE(f.analysis.IsMeasured(g));
        EXPECT_FALSE(f.analysis.IsMissing(g, A::ROW_A_WAVE));
        EXPECT_NEAR(f.analysis.m_rows[size_t(g)][A::ROW_A_WAVE], -10.0, 1e-4);
    }
}

// Each sweep loses the mean of its own baseline window; a shorter sweep adds to the first
// part of the average only, which is still divided by the whole count.
TEST(ERGGroupAnalysis, BaselinesAndAveragesOverSweepsOfUnequalLength)
{
    Fixture f;
    f.Add(std::deque<float>(100, 5.0f), Record(0));
    f.Add(std::deque<float>(60, -3.0f), Record(1));
    // The window of 0 to 10 ms takes samples 0 to 9 and leaves out its end, so the ramp's baseline
    // is 45 / 10 = 4.5.
    std::deque<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i);
    f.Add(ramp, Record(1));
    f.analysis.m_settings.baseline_start = 0;
    f.analysis.m_settings.baseline_end = 10;
    f.Run();
    ASSERT_EQ(f.analysis.m_sweep_baselines.size(), 3u);
    EXPECT_DOUBLE_EQ(f.analysis.m_sweep_baselines[0], 5.0);
    EXPECT_DOUBLE_EQ(f.analysis.m_sweep_baselines[1], -3.0);
    EXPECT_DOUBLE_EQ(f.analysis.m_sweep_baselines[2], 4.5);
    ASSERT_EQ(f.analysis.m_max_sweep_length, 100);
    const std::deque<float>& average = f.analysis.m_group_averages[0];
    ASSERT_EQ(average.size(), 100u);
    // The two constant sweeps are 0 once their baselines are gone, so the ramp alone is left,
    // divided by 3. Samples 59 and 60 lie on either side of the short sweep's end: at 60 the value
    // is 55.5 / 3 = 18.5, where a divisor of 2 would give 27.75.
    for (size_t j : {0u, 59u, 60u, 99u})
        EXPECT_FLOAT_EQ(average[j], (float(j) - 4.5f) / 3.0f) << j;

    // A window that is empty, reversed or beyond the sweeps gives a baseline of 0.
    for (auto window : {std::pair<double, double>{10, 10}, {20, 5}, {500, 900}}) {
        f.analysis.m_settings.baseline_start = window.first;
        f.analysis.m_settings.baseline_end = window.second;
        f.analysis.CalculateBaselines();
        // The comparison with 0 also catches a NaN, which a mean over no samples would give as 0 /
        // 0.
        for (double b : f.analysis.m_sweep_baselines)
            EXPECT_EQ(b, 0.0);
    }
}

// The troughs of 40 and 60 average to -50 and the peaks of 100 and 140 to 120, so the b-wave from
// the trough is 120 + 50 = 170. The offsets 2 and -1 must go with the baselines: left in, their
// mean of 0.5 would give -49.5 and 120.5.
TEST(ERGGroupAnalysis, TheWavesOfTheAverageTheirTimesAndTheBWaveFromTheTrough)
{
    Fixture f;
    f.Add(Sweep(300, 2.0f, 40, 100), Record(0));
    f.Add(Sweep(300, -1.0f, 60, 140), Record(1));
    // The baseline window ends well before the a-wave, where each sweep is still flat at its
    // offset.
    f.analysis.m_settings.baseline_end = 5;
    f.Run();
    const std::vector<double>& row = f.analysis.m_rows[0];
    EXPECT_NEAR(row[A::ROW_A_WAVE], -50.0, 1e-3);
    EXPECT_EQ(row[A::ROW_A_INDEX], 25.0);
    EXPECT_DOUBLE_EQ(row[A::ROW_A_TIME], 25.0);
    EXPECT_NEAR(row[A::ROW_B_MAXIMUM], 120.0, 1e-3);
    EXPECT_EQ(row[A::ROW_B_INDEX], 80.0);
    EXPECT_DOUBLE_EQ(row[A::ROW_B_TIME], 80.0);
    EXPECT_NEAR(row[A::ROW_B_WAVE], 170.0, 2e-3);
    for (size_t k : {size_t(A::ROW_SELECTION), size_t(A::ROW_DELAY_BS), size_t(A::ROW_NOTES)})
        EXPECT_EQ(row[k], 0.0);

    // At 2000 samples per second a window in ms covers twice the samples: the b-wave at
    // sample 80 lies in 30 to 50 ms.
    f.analysis.m_sample_rate = 2000.0f;
    f.analysis.m_settings.peak_b_start = 30;
    f.analysis.m_settings.peak_b_end = 50;
    f.analysis.CalculateParametersForAllGroups();
    // The samples found are the same as before, but 25 / 2000 s is 12.5 ms and 80 / 2000 s is 40
    // ms. The a-wave's window is left at its default, which therefore has to cover 12.5 ms as well
    // as 25 ms.
    EXPECT_DOUBLE_EQ(f.analysis.m_rows[0][A::ROW_A_TIME], 12.5);
    EXPECT_DOUBLE_EQ(f.analysis.m_rows[0][A::ROW_B_TIME], 40.0);
}

// Windows beyond the data or reversed leave their values missing (not the search's start
// values); windows reaching below 0 are clipped at the sweep start.
TEST(ERGGroupAnalysis, WindowsOutsideTheDataLeaveTheirValuesMissing)
{
    struct Case
    {
        const char* what;
        double a0, a1, b0, b1;
        bool a_missing, b_missing;
    };
    // The sweep has 300 samples, so it ends at 300 ms. A window from -50 to 40 becomes 0 to 40 and
    // still holds the trough, while one from -50 to -10 has nothing left after clipping.
    const Case cases[] = {
        {"both inside", 10, 40, 60, 100, false, false},
        {"a beyond the sweep", 400, 500, 60, 100, true, false},
        {"b reversed", 10, 40, 100, 60, false, true},
        {"both empty", 30, 30, 900, 950, true, true},
        {"negative bounds clipped", -50, 40, -1000, 100, false, false},
        {"wholly negative", -50, -10, -100, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Add(Sweep(300, 0, 40, 100), Record(0));
        f.analysis.m_settings.peak_a_start = c.a0;
        f.analysis.m_settings.peak_a_end = c.a1;
        f.analysis.m_settings.peak_b_start = c.b0;
        f.analysis.m_settings.peak_b_end = c.b1;
        // A baseline window that begins before the sweep is clipped too, and must not disturb the
        // waves in any of the cases.
        f.analysis.m_settings.baseline_start = -20;
        f.Run();
        const std::vector<double>& row = f.analysis.m_rows[0];
        EXPECT_EQ(f.analysis.IsMissing(0, A::ROW_A_WAVE), c.a_missing);
        EXPECT_EQ(f.analysis.IsMissing(0, A::ROW_A_TIME), c.a_missing);
        EXPECT_EQ(f.analysis.IsMissing(0, A::ROW_B_TIME), c.b_missing);
        // The b-wave is measured from the trough to the peak, so it is missing as soon as either
        // of them is.
        EXPECT_EQ(f.analysis.IsMissing(0, A::ROW_B_WAVE), c.a_missing || c.b_missing);
        // The true values are -40 and 100, so a huge start value left over from a search would
        // break this bound.
        for (size_t k : {size_t(A::ROW_A_WAVE), size_t(A::ROW_B_MAXIMUM)})
            EXPECT_LT(std::fabs(row[k]), 1000.0) << k;
        if (!c.a_missing)
            EXPECT_NEAR(row[A::ROW_A_WAVE], -40.0, 1e-3);
        if (!c.b_missing)
            EXPECT_NEAR(row[A::ROW_B_MAXIMUM], 100.0, 1e-3);
    }
}

// An oscillatory copy with `peaks` positive lobes of falling height at 30, 50, 70 ... with
// dips between them, on 260 samples.
std::deque<float> Wavelets(int peaks)
{
    // Lobe 11 is centred at 250 and ends at 254, so 260 samples hold at most 12 peaks; a
    // thirteenth would write past the end.
    std::deque<float> op(260, 0.0f);
    for (int k = 0; k < peaks; ++k) {
        const int centre = 30 + 20 * k;
        const float height = 12.0f - float(k);
        // A tent that is full height at its centre and a fifth of it 4 samples away. The heights
        // fall from 12 by 1 per lobe.
        for (int j = -4; j <= 4; ++j)
            op[size_t(centre + j)] = height * float(5 - std::abs(j)) / 5.0f;
        // The dip after lobe k is deepest 10 samples past its centre, at -(k + 1), and is back at
        // 0 by 15, before the next lobe begins at 16. The last lobe has no dip after it.
        if (k + 1 < peaks)
            for (int j = 5; j <= 15; ++j)
                op[size_t(centre + j)] = -float(k + 1) * float(5 - std::abs(j - 10)) / 5.0f;
    }
    return op;
}

TEST(ERGGroupAnalysis, OscillatoryPointsAlternatePeaksAndTroughsInTimeOrder)
{
    struct Case
    {
        const char* what;
        int peaks;
        double percent;
        int reported;
    };
    // Three peaks with the two dips between them make 5 points. Eleven peaks would make 21, of
    // which 11 are reported. With six peaks of 12 down to 7, 80 % of the highest is 9.6: 12, 11
    // and 10 pass, 9 ends the search, and the dip before it is not reported. At 100 % even the
    // highest peak does not exceed the threshold.
    const Case cases[] = {
        {"three peaks give five points", 3, 20, 5},
        {"eleven peaks give eleven points", 11, 1, 11},
        {"100 % reports nothing", 3, 100, 0},
        {"the threshold ends the search", 6, 80, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Add(std::deque<float>(260, 0.0f), Record(0));
        f.analysis.m_settings.op_min_peak_percent = c.percent;
        f.Run();
        // The lobes go in after Run, which sets up the oscillatory averages itself. Measuring the
        // one group again then reads them as they stand here.
        f.analysis.m_op_group_averages[0] = Wavelets(c.peaks);
        f.analysis.CalculateParametersForCurrentGroup(0);
        const std::vector<double>& row = f.analysis.m_rows[0];
        for (int k = 0; k < A::MAX_OP_POINTS; ++k) {
            // Each point takes two neighbouring columns, the amplitude and then the time.
            const double amplitude = row[size_t(A::ROW_FIRST_OP_POINT + 2 * k)];
            const double time = row[size_t(A::ROW_FIRST_OP_POINT + 2 * k + 1)];
            // A point not found has the time -1, which no real point can have, so an amplitude of
            // 0 is not mistaken for a measured one.
            if (k >= c.reported) {
                EXPECT_EQ(amplitude, 0.0) << k;
                EXPECT_EQ(time, -1.0) << k;
                continue;
            }
            // Point k: peak k / 2 at 30 + 20 (k / 2), or the dip after it at 40 + 20 (k / 2).
            const int lobe = k / 2;
            const bool peak = k % 2 == 0;
            EXPECT_DOUBLE_EQ(time, peak ? 30.0 + 20 * lobe : 40.0 + 20 * lobe) << k;
            // For example, k = 3 is the dip after lobe 1: 60 ms and -2.
            EXPECT_FLOAT_EQ(float(amplitude), peak ? 12.0f - float(lobe) : -float(lobe + 1)) << k;
        }
    }
}

TEST(ERGGroupAnalysis, WindowsInMillisecondsTruncateAndClip)
{
    struct Case
    {
        double start, end, rate;
        int64_t length, begin, stop;
    };
    // The end is exclusive, and both bounds are cut to 0 up to the length, so a window past the
    // data becomes the empty 300 to 300. Fractions are dropped: 10.9 ms is sample 10. Bounds like
    // 1e300 do not fit an int64_t, and converting them before clipping would be undefined. A rate
    // of 0 gives the empty window 0 to 0.
    const Case cases[] = {
        {10, 40, 1000, 300, 10, 40},         {10.9, 40.9, 1000, 300, 10, 40}, {10, 40, 2000, 300, 20, 80},
        {-5, 20, 1000, 300, 0, 20},          {100, 900, 1000, 300, 100, 300}, {400, 500, 1000, 300, 300, 300},
        {1e300, 2e300, 1000, 300, 300, 300}, {10, 40, 0, 300, 0, 0},
    };
    for (const Case& c : cases) {
        const A::SampleWindow w = A::Window(c.start, c.end, c.rate, c.length);
        EXPECT_EQ(w.begin, c.begin) << c.start << " " << c.rate;
        EXPECT_EQ(w.end, c.stop) << c.end << " " << c.rate;
    }
}

TEST(ERGGroupAnalysis, ABandThatIsNotABandIsRepaired)
{
    struct Case
    {
        double low, high, want_low, want_high;
        bool repaired;
    };
    // A high edge at or below the low one is replaced. A low edge of 200 is kept and the high one
    // becomes 300; low edges of 300 and 500 give way to the band 75 to 300. A band just 1 Hz wide
    // is left alone.
    const Case cases[] = {
        {200, 100, 200, 300, true}, {200, 200, 200, 300, true}, {200, 201, 200, 201, false},
        {300, 300, 75, 300, true},  {500, 100, 75, 300, true},  {75, 300, 75, 300, false},
    };
    for (const Case& c : cases) {
        // Copies, because RepairBand changes its arguments in place and its result tells whether
        // it did.
        double low = c.low, high = c.high;
        EXPECT_EQ(A::RepairBand(low, high), c.repaired) << c.low << " " << c.high;
        EXPECT_EQ(low, c.want_low);
        EXPECT_EQ(high, c.want_high);
    }
    // The band of 400 to 100 in the list goes through the same repair. A list that ends early, as
    // the next one does after two values, leaves the remaining settings at their defaults.
    const A::Settings s = A::Settings::FromParameters({1, 2, 3, 4, 0, 0, 0, 5, 6, 400, 100, 30});
    EXPECT_EQ(s.op_low_hz, 75.0);
    EXPECT_EQ(s.op_high_hz, 300.0);
    EXPECT_EQ(s.op_min_peak_percent, 30.0);
    const A::Settings shorter = A::Settings::FromParameters({11, 22});
    EXPECT_EQ(shorter.peak_a_start, 11.0);
    EXPECT_EQ(shorter.peak_b_start, 60.0);
    EXPECT_EQ(shorter.op_min_peak_percent, 20.0);
}

// The band-pass keeps a wavelet inside the band and removes a slow wave and a fast one.
TEST(ERGGroupAnalysis, TheBandPassKeepsTheOscillationsAlone)
{
    auto sine = [](double f, size_t n) {
        std::deque<float> s(n);
        for (size_t i = 0; i < n; ++i)
            s[i] = float(std::sin(2 * M_PI * f * double(i) / RATE));
        return s;
    };
    auto rms = [](const std::deque<float>& s, size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i)
            sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(to - from));
    };
    const size_t n = 1000;
    // One frequency inside the band, one below it and one above it, the last still under 500 Hz,
    // half the sample rate.
    for (auto c : {std::pair<double, bool>{150, true}, {5, false}, {450, false}}) {
        const std::deque<float> out = A::BandPass(sine(c.first, n), int64_t(n), RATE, 75, 300);
        ASSERT_EQ(out.size(), n);
        // The first and last 200 samples are left out, so effects at the ends of the sweep do not
        // count. The 600 between them hold whole cycles of each sine: 90, 3 and 270.
        const double gain = rms(out, 200, 800) / rms(sine(c.first, n), 200, 800);
        if (c.second)
            EXPECT_NEAR(gain, 1.0, 0.05) << c.first;
        else
            EXPECT_LT(gain, 0.05) << c.first;
    }
    // Without a sample rate the band cannot be placed, and the result is empty rather than an
    // unfiltered copy.
    EXPECT_TRUE(A::BandPass(sine(150, n), int64_t(n), 0.0f, 75, 300).empty());
}

} // namespace
