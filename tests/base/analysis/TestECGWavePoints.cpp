// The wave points and parameters of an averaged ECG cycle.
#include "CAutoMarkCalculation.h"
#include "EcgTestSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <iterator>
#include <string>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Row = std::vector<double>;
using Knots = std::vector<std::pair<int, double>>;
using A = CAutoMarkCalculation;

constexpr float WAVE_RATE = 1000.0f; // one sample per millisecond

// A piecewise-linear cycle through the knots (sample, value), `size` samples long.
std::deque<float> Cycle(const Knots& knots, int size = 1000, int shift = 0)
{
    std::deque<float> w(static_cast<size_t>(size), static_cast<float>(knots.front().second));
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        const int x0 = knots[k].first + shift, x1 = knots[k + 1].first + shift;
        for (int i = x0; i <= x1 && i < size; ++i) {
            if (i >= 0)
                w[static_cast<size_t>(i)] = static_cast<float>(
                    knots[k].second + (knots[k + 1].second - knots[k].second) * (i - x0) / (x1 - x0));
        }
    }
    return w;
}

// P 100 / 130 / 160 (0.2 high), Q begin 200, Q 210 (-0.1), R 220 (1.0), S 230 (-0.3),
// S end 240, T 300 / 360 / 420 (t_height), on a baseline of 0 up to 200 and after 240.
Knots Beat(double t_height = 0.4, double baseline = 0)
{
    return {{0, baseline},   {100, baseline}, {130, baseline + 0.2},
            {160, baseline}, {200, baseline}, {210, -0.1},
            {220, 1.0},      {230, -0.3},     {240, 0},
            {300, 0},        {360, t_height}, {420, 0},
            {999, 0}};
}

// At 1000 samples/s: a = 20, pre = R = 220, q = 40, maximum R-T 400, minimum R-T 40, the
// isoelectric line at zero, the positive isoelectric crossings at 0 %.
std::vector<double> PointSettings()
{
    std::vector<double> s = zvotest::InitialEcgSettings();
    s[A::ECG_PRE_P_BASELINE] = 20;
    s[A::ECG_MAX_PR] = 200;
    s[A::ECG_QRS_WIDTH] = 40;
    s[A::ECG_MAX_RT] = 400;
    s[A::ECG_MIN_RT] = 40;
    s[A::ECG_ISOELECTRIC_LINE] = 2;
    return s;
}

Row Detect(const std::deque<float>& w, const std::vector<double>& s, Row row = Row(A::ECG_ROW_SIZE, 0.0),
           float rate = WAVE_RATE)
{
    CAutoMarkCalculation engine;
    EXPECT_EQ(engine.DetectECGPointsForSingleCycle(w, row, rate, s), 0);
    return row;
}

struct Points
{
    double p_begin, p_peak, p_end, q_begin, q, r, s, s_end, t_begin, t_peak, t_end;
};

void ExpectPoints(const Row& row, const Points& p, const char* what)
{
    const double expected[11] = {p.p_begin, p.p_peak, p.p_end,   p.q_begin, p.q,    p.r,
                                 p.s,       p.s_end,  p.t_begin, p.t_peak,  p.t_end};
    static const char* const names[11] = {"P begin", "P peak", "P end",   "Q begin", "Q",    "R",
                                          "S",       "S end",  "T begin", "T peak",  "T end"};
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(row[static_cast<size_t>(A::ECG_ROW_P_BEGIN + k)], expected[k], 1.0) << what << ": " << names[k];
}

const Points BEAT_POINTS = {100, 130, 160, 200, 210, 220, 230, 240, 300, 360, 420};

} // namespace

// Every point of a known beat within a sample, and the parameters that follow from them.
TEST(ECGWavePoints, KnownBeatAndItsParameters)
{
    const std::deque<float> w = Cycle(Beat());
    Row in(A::ECG_ROW_SIZE, 0.0);
    in[A::ECG_ROW_RR_INTERVAL] = 1000;
    in[A::ECG_ROW_HEART_RATE] = 60;
    const Row row = Detect(w, PointSettings(), in);
    ExpectPoints(row, BEAT_POINTS, "beat");
    EXPECT_EQ(row[A::ECG_ROW_ISOELECTRIC], 0.0);
    const double ms = 1e-6;
    EXPECT_NEAR(row[5], 100, ms);  // PR
    EXPECT_NEAR(row[6], 30, ms);   // QRS, from the Q wave's lowest point
    EXPECT_NEAR(row[7], 220, ms);  // QT
    EXPECT_NEAR(row[8], 220, ms);  // QTc at an R-R of one second
    EXPECT_NEAR(row[9], 20, ms);   // QR
    EXPECT_NEAR(row[10], 60, ms);  // ST
    EXPECT_NEAR(row[11], 120, ms); // T duration
    EXPECT_NEAR(row[12], 60, ms);  // P duration
    const double units = 1e-6;
    EXPECT_NEAR(row[14], 0.2, units);
    EXPECT_NEAR(row[15], -0.1, units);
    EXPECT_NEAR(row[16], 1.0, units);
    EXPECT_NEAR(row[17], -0.3, units);
    EXPECT_NEAR(row[18], 0.4, units);
    EXPECT_NEAR(row[19], 0.0, units); // ST point 50 ms after S, on the baseline
    EXPECT_NEAR(row[20], 1.1, units);
    // The trapezoids from T begin up to the sample before T end.
    EXPECT_NEAR(row[21], 24 - 0.4 / 60 / 2, 1e-5);
    EXPECT_NEAR(row[22], 160, ms);   // QAT
    EXPECT_NEAR(row[23], 30, ms);    // QATN: the first lowest point after S end is S end
    EXPECT_NEAR(row[24], 110, 1e-3); // Max dRdt: the upstroke's 1.1 per 10 ms
    const double relative[10] = {-120, -90, -60, -20, -10, 10, 20, 80, 140, 200};
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(row[static_cast<size_t>(25 + k)], relative[k], ms) << "interval " << 25 + k;
    EXPECT_EQ(row[36], 0.0);
}

// The Q-begin and S-end methods and percentages: crossing away from Q and S, crossing down
// the R wave's slopes, the lowest points themselves, and the fallbacks when nothing
// qualifies within q - 1 samples.
TEST(ECGWavePoints, QBeginAndSEndMethods)
{
    const std::deque<float> w = Cycle(Beat());
    struct Case
    {
        double q_method, q_percent, s_method, s_percent;
        double q_begin, s_end;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 200, 240, "positive crossings"},
        {0, -5, 0, -10, 205, 237, "positive crossings below the line"},
        {1, 50, 1, 50, 215, 228, "negative crossings: half the R height, and the line for S"},
        {1, 0, 1, 0, 210, 228, "negative crossings at the line"},
        {2, 0, 2, 0, 210, 230, "the lowest points"},
        {0, 200, 0, 200, 171, 269, "never reached: Q - (q - 1), S + (q - 1)"},
    };
    for (const Case& c : cases) {
        std::vector<double> s = PointSettings();
        s[A::ECG_Q_BEGIN_METHOD] = c.q_method;
        s[A::ECG_Q_BEGIN_PERCENT] = c.q_percent;
        s[A::ECG_S_END_METHOD] = c.s_method;
        s[A::ECG_S_END_PERCENT] = c.s_percent;
        const Row row = Detect(w, s);
        EXPECT_NEAR(row[A::ECG_ROW_Q_BEGIN], c.q_begin, 1.0) << c.what;
        EXPECT_NEAR(row[A::ECG_ROW_S_END], c.s_end, 1.0) << c.what;
        EXPECT_EQ(row[A::ECG_ROW_Q], 210.0) << c.what;
        EXPECT_EQ(row[A::ECG_ROW_S], 230.0) << c.what;
    }
    // With the lowest points as both ends, as every animal preset sets them, QRS runs from
    // Q to S.
    std::vector<double> s = PointSettings();
    s[A::ECG_Q_BEGIN_METHOD] = s[A::ECG_S_END_METHOD] = 2;
    EXPECT_NEAR(Detect(w, s)[6], 20, 1e-9);
}

// The P and T ends and beginnings by their methods and percentages of their own heights.
TEST(ECGWavePoints, PAndTPercentages)
{
    struct Case
    {
        int setting;
        double value;
        int point;
        double expected;
        const char* what;
    };
    const Case cases[] = {
        {A::ECG_P_END_PERCENT, 50, A::ECG_ROW_P_END, 145, "P end at half the P height"},
        {A::ECG_P_END_METHOD, 1, A::ECG_ROW_P_END, 160, "P end method 1: the line"},
        {A::ECG_P_BEGIN_PERCENT, 50, A::ECG_ROW_P_BEGIN, 115, "P begin at half the P height"},
        {A::ECG_P_BEGIN_PERCENT, -50, A::ECG_ROW_P_BEGIN, 100, "below the line: then the line"},
        {A::ECG_T_BEGIN_PERCENT, 50, A::ECG_ROW_T_BEGIN, 330, "T begin at half the T height"},
        {A::ECG_T_BEGIN_METHOD, 1, A::ECG_ROW_T_BEGIN, 300, "T begin method 1: the line"},
        {A::ECG_T_END_PERCENT, 25, A::ECG_ROW_T_END, 405, "T end at a quarter"},
        {A::ECG_T_END_METHOD, 1, A::ECG_ROW_T_END, 420, "T end method 1: the line"},
    };
    const std::deque<float> w = Cycle(Beat());
    for (const Case& c : cases) {
        std::vector<double> s = PointSettings();
        s[static_cast<size_t>(c.setting)] = c.value;
        if (c.setting == A::ECG_P_END_METHOD)
            s[A::ECG_P_END_PERCENT] = 50;
        if (c.setting == A::ECG_T_END_METHOD)
            s[A::ECG_T_END_PERCENT] = 25;
        if (c.setting == A::ECG_T_BEGIN_METHOD)
            s[A::ECG_T_BEGIN_PERCENT] = 50;
        EXPECT_NEAR(Detect(w, s)[static_cast<size_t>(c.point)], c.expected, 1.0) << c.what;
    }
}

// An inverted T wave: its lowest point, and the nearest samples at or above the thresholds.
TEST(ECGWavePoints, InvertedTWave)
{
    const std::deque<float> w = Cycle(Beat(-0.4));
    std::vector<double> s = PointSettings();
    s[A::ECG_INVERTED_T] = 1;
    ExpectPoints(Detect(w, s), BEAT_POINTS, "inverted T");
    EXPECT_NEAR(Detect(w, s)[18], -0.4, 1e-6);
    s[A::ECG_T_BEGIN_PERCENT] = 50;
    EXPECT_NEAR(Detect(w, s)[A::ECG_ROW_T_BEGIN], 330, 1.0);
}

// The fallbacks of the P searches: a P onset off the line is sought at 1 % of the R
// height; a P wave that never gets down to its end threshold ends halfway between its peak
// and Q; a beginning that cannot be found is the earliest allowed position.
TEST(ECGWavePoints, PFallbacks)
{
    const std::vector<double> s = PointSettings();
    // Baseline 0.005 before the QRS: above the line, below 1 % of R.
    EXPECT_NEAR(Detect(Cycle(Beat(0.4, 0.005)), s)[A::ECG_ROW_P_BEGIN], 100, 1.0);
    // An end threshold below the Q wave's start is never met before Q.
    std::vector<double> low_end = s;
    low_end[A::ECG_P_END_PERCENT] = -50;
    EXPECT_EQ(Detect(Cycle(Beat()), low_end)[A::ECG_ROW_P_END], (130 + 210) / 2);
    // Baseline 0.05: no P onset at all; the earliest position is R - maximum P-R = 20.
    EXPECT_EQ(Detect(Cycle(Beat(0.4, 0.05)), s)[A::ECG_ROW_P_BEGIN], 20);
    // With no pre-P baseline the earliest position is 0, and P begin at least 1.
    std::vector<double> no_baseline = s;
    no_baseline[A::ECG_PRE_P_BASELINE] = 0;
    EXPECT_EQ(Detect(Cycle(Beat(0.4, 0.05), 1000, -20), no_baseline)[A::ECG_ROW_P_BEGIN], 1);
}

// Searches that find nothing: P and T peaks keep the row's entry values; Q and S fall back
// to R -/+ q/2, half samples when q is odd; an empty T window gives its ends.
TEST(ECGWavePoints, PeaksKeepTheirEntryValues)
{
    // q = 1: no Q and S search, Q = 219.5 and S = 220.5; Q's sample 0.89 is above every
    // point of the P wave, so no P peak is found.
    std::vector<double> s = PointSettings();
    s[A::ECG_QRS_WIDTH] = 1;
    Row in(A::ECG_ROW_SIZE, 0.0);
    in[A::ECG_ROW_P_PEAK] = 77;
    Row row = Detect(Cycle(Beat()), s, in);
    EXPECT_EQ(row[A::ECG_ROW_Q], 219.5);
    EXPECT_EQ(row[A::ECG_ROW_S], 220.5);
    EXPECT_EQ(row[A::ECG_ROW_P_PEAK], 77);

    // A minimum R-T beyond the maximum empties the T window: its ends are the window's, and
    // the T peak, kept only where it does not break the order, joins the end of T.
    s = PointSettings();
    s[A::ECG_MIN_RT] = 500;
    in[A::ECG_ROW_T_PEAK] = 123;
    row = Detect(Cycle(Beat()), s, in);
    EXPECT_EQ(row[A::ECG_ROW_T_BEGIN], 241);
    EXPECT_EQ(row[A::ECG_ROW_T_END], 619);
    EXPECT_EQ(row[A::ECG_ROW_T_PEAK], 619);
}

namespace {

// Whether the wave points of a row follow the heart's cycle; the first pair out of order
// otherwise.
std::string OutOfOrder(const Row& row)
{
    static const char* const names[11] = {"P begin", "P peak", "P end",   "Q begin", "Q",    "R",
                                          "S",       "S end",  "T begin", "T peak",  "T end"};
    const int chain[] = {A::ECG_ROW_P_BEGIN, A::ECG_ROW_P_PEAK,  A::ECG_ROW_P_END,  A::ECG_ROW_Q_BEGIN, A::ECG_ROW_R,
                         A::ECG_ROW_S_END,   A::ECG_ROW_T_BEGIN, A::ECG_ROW_T_PEAK, A::ECG_ROW_T_END};
    for (size_t k = 1; k < std::size(chain); ++k) {
        const double a = row[size_t(chain[k - 1])];
        const double b = row[size_t(chain[k])];
        const bool strict = chain[k] == A::ECG_ROW_R || chain[k - 1] == A::ECG_ROW_R;
        if (strict ? !(a < b) : !(a <= b))
            return std::string(names[chain[k - 1] - A::ECG_ROW_P_BEGIN]) + " " + std::to_string(a) + " after " +
                   names[chain[k] - A::ECG_ROW_P_BEGIN] + " " + std::to_string(b);
    }
    for (int column : {5, 6, 7, 9, 10, 11, 12})
        if (row[size_t(column)] < 0)
            return "column " + std::to_string(column) + " negative: " + std::to_string(row[size_t(column)]);
    return "";
}

} // namespace

// Cycles where a search finds nothing, on a fresh row and on one left over from another
// group: the fallbacks and kept peaks keep the heart's order, so no duration is negative.
// A fresh row's P peak of 0 before the P window once gave every group a P end before its
// begin; a T peak of 0 a negative QT.
TEST(ECGWavePoints, FallbacksKeepTheHeartsOrder)
{
    struct Case
    {
        const char* name;
        Knots knots;
        double qrs_ms, min_rt_ms;
        int q_method, s_method;
    };
    // Beats a recording at another rate than the analysis assumes shows: the R wave late in
    // a falling stretch (no P above Q), a T window holding only the QRS's tail, a flat cycle.
    const Case cases[] = {
        {"the usual beat", Beat(), 40, 40, 2, 2},
        {"no P above Q", {{0, 0.9}, {215, 0.2}, {220, 1.0}, {230, -0.3}, {240, 0}, {999, 0}}, 40, 40, 2, 2},
        {"no T above S", {{0, 0}, {210, -0.1}, {220, 1.0}, {225, 0.3}, {999, -0.5}}, 40, 40, 2, 2},
        {"a flat cycle", {{0, 0.2}, {999, 0.2}}, 40, 40, 0, 0},
        {"a flat cycle, crossings", {{0, 0.2}, {999, 0.2}}, 40, 40, 1, 1},
        {"an empty T window", Beat(), 40, 500, 0, 0},
        {"no QRS width", Beat(), 0, 0, 2, 2},
        {"S end beyond the T peak", Beat(), 200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (double entry : {0.0, -1.0, 5000.0}) {
            std::vector<double> s = PointSettings();
            s[A::ECG_QRS_WIDTH] = c.qrs_ms;
            s[A::ECG_MIN_RT] = c.min_rt_ms;
            s[A::ECG_Q_BEGIN_METHOD] = c.q_method;
            s[A::ECG_S_END_METHOD] = c.s_method;
            s[A::ECG_ISOELECTRIC_LINE] = 0;
            for (double rate : {1000.0, 100.0}) {
                Row in(A::ECG_ROW_SIZE, 0.0);
                in[A::ECG_ROW_P_PEAK] = in[A::ECG_ROW_T_PEAK] = entry;
                const std::deque<float> w = rate == 1000.0 ? Cycle(c.knots) : [&c]() {
                    // The same cycle at a tenth of the rate.
                    const std::deque<float> full = Cycle(c.knots);
                    std::deque<float> tenth;
                    for (size_t i = 0; i < full.size(); i += 10)
                        tenth.push_back(full[i]);
                    return tenth;
                }();
                const Row row = Detect(w, s, in, float(rate));
                EXPECT_EQ(OutOfOrder(row), "") << c.name << ", entry " << entry << ", " << rate << "/s";
            }
        }
    }
}

// The isoelectric level: the mean of all points, the mean of the pre-P samples, or zero.
// The pre-P mean divides by the number of samples summed, also when the pre-P baseline is
// no whole number of samples (20 ms at 360 samples/s are 7.2).
TEST(ECGWavePoints, IsoelectricLevel)
{
    std::deque<float> w(360, 5.0f);
    for (size_t i = 0; i < 8; ++i)
        w[i] = 0.3f;
    struct Case
    {
        double mode;
        double pre_p;
        double expected;
    };
    for (const Case& c :
         {Case{0, 20, (8 * 0.3 + 352 * 5.0) / 360}, Case{1, 20, 0.3}, Case{1, 0, 0}, Case{2, 20, 0}, Case{5, 20, 0}}) {
        std::vector<double> s = PointSettings();
        s[A::ECG_ISOELECTRIC_LINE] = c.mode;
        s[A::ECG_PRE_P_BASELINE] = c.pre_p;
        s[A::ECG_MAX_PR] = 100;
        const Row row = Detect(w, s, Row(A::ECG_ROW_SIZE, 0.0), 360.0f);
        EXPECT_NEAR(row[A::ECG_ROW_ISOELECTRIC], c.expected, 1e-6) << "mode " << c.mode;
        EXPECT_NEAR(row[16], 5.0 - c.expected, 1e-6) << "mode " << c.mode;
    }
    EXPECT_EQ(Detect(std::deque<float>(), PointSettings())[A::ECG_ROW_ISOELECTRIC], 0.0);
}

// QTc by each formula from the row's QT, R-R interval and heart rate.
TEST(ECGWavePoints, QTcFormulas)
{
    const std::deque<float> w = Cycle(Beat());
    struct Case
    {
        double formula;
        double rr;
        double rate;
        double expected;
    };
    const double qt = 220;
    const Case cases[] = {
        {0, 1000, 60, qt}, {0, 800, 75, qt / std::sqrt(0.8)},
        {1, 1000, 60, qt}, {1, 800, 75, qt / std::cbrt(0.8)},
        {2, 1000, 60, qt}, {2, 800, 75, qt + 30.8},
        {3, 1000, 60, qt}, {3, 800, 75, qt + 26.25},
        {4, 1000, 60, -1}, {-1, 1000, 60, -1},
        {0, 0, 60, -1},    {3, -5, 60, -1},
    };
    for (const Case& c : cases) {
        std::vector<double> s = PointSettings();
        s[A::ECG_QTC_FORMULA] = c.formula;
        Row in(A::ECG_ROW_SIZE, 0.0);
        in[A::ECG_ROW_RR_INTERVAL] = c.rr;
        in[A::ECG_ROW_HEART_RATE] = c.rate;
        EXPECT_NEAR(Detect(w, s, in)[8], c.expected, 1e-9) << "formula " << c.formula << " RR " << c.rr;
    }
}

// The ST height at its point after the S wave, -1 outside the cycle; Max dRdt at its
// lowest value when Q is not before R.
TEST(ECGWavePoints, STPointAndMaxSlopeLimits)
{
    const std::deque<float> w = Cycle(Beat());
    std::vector<double> s = PointSettings();
    s[A::ECG_ST_POINT] = 100; // 330: halfway up the T wave
    EXPECT_NEAR(Detect(w, s)[19], 0.2, 1e-6);
    s[A::ECG_ST_POINT] = 5000;
    EXPECT_EQ(Detect(w, s)[19], -1.0);
    s = PointSettings();
    s[A::ECG_QRS_WIDTH] = 0;
    EXPECT_EQ(Detect(w, s)[24], static_cast<double>(std::numeric_limits<float>::lowest()));
}

// The parameters alone follow points the user moved, Q and S staying where they were.
TEST(ECGWavePoints, ParametersFollowMovedPoints)
{
    const std::deque<float> w = Cycle(Beat());
    const std::vector<double> s = PointSettings();
    Row row = Detect(w, s);
    row[A::ECG_ROW_T_END] = 430;
    row[A::ECG_ROW_P_BEGIN] = 90.5;
    CAutoMarkCalculation engine;
    ASSERT_EQ(engine.CalculateECGParametersForSingleCycle(w, row, WAVE_RATE, s), 0);
    EXPECT_NEAR(row[7], 230, 1e-9);   // QT
    EXPECT_NEAR(row[5], 109.5, 1e-9); // PR from the half sample
    EXPECT_NEAR(row[11], 130, 1e-9);  // T duration
    EXPECT_NEAR(row[34], 210, 1e-9);  // Te-R
    EXPECT_NEAR(row[21], 24, 1e-5);   // the whole T wave now lies inside
}

// A row shorter than 48 values grows; points outside the cycle (a cycle shorter than the
// windows, stale peaks in a reused row) are read at the nearest sample, never beyond.
TEST(ECGWavePoints, ShortRowsAndCyclesStayInside)
{
    Row empty;
    CAutoMarkCalculation engine;
    ASSERT_EQ(engine.DetectECGPointsForSingleCycle(Cycle(Beat()), empty, WAVE_RATE, PointSettings()), 0);
    EXPECT_EQ(empty.size(), static_cast<size_t>(A::ECG_ROW_SIZE));

    for (int size : {0, 1, 50, 230}) {
        Row row(A::ECG_ROW_SIZE, 0.0);
        row[A::ECG_ROW_P_PEAK] = 5000;
        row[A::ECG_ROW_T_PEAK] = -50;
        const std::deque<float> w = Cycle(Beat(), size);
        EXPECT_EQ(engine.DetectECGPointsForSingleCycle(w, row, WAVE_RATE, PointSettings()), 0);
        for (double v : row)
            EXPECT_FALSE(std::isnan(v)) << "cycle of " << size;
    }
    std::vector<double> damaged(42, std::numeric_limits<double>::quiet_NaN());
    Row row;
    EXPECT_EQ(engine.DetectECGPointsForSingleCycle(Cycle(Beat()), row, WAVE_RATE, damaged), 0);
    EXPECT_EQ(engine.DetectECGPointsForSingleCycle(Cycle(Beat()), row, WAVE_RATE, {}), 0);
}
