// The two-cursor measurements over synthetic traces whose landmarks are known by
// construction: a spirogram, one ECG beat, pressure cycles and single peaks.
#include "CTwoCursorCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using TwoCursorPoints = std::vector<std::pair<long, double>>;

// Straight lines between the (index, value) corners; flat after the last corner.
std::deque<float> TwoCursorPolyline(const TwoCursorPoints& corners, long count)
{
    std::deque<float> x;
    size_t c = 0;
    for (long i = 0; i < count; ++i) {
        while (c + 1 < corners.size() && corners[c + 1].first <= i)
            ++c;
        if (c + 1 >= corners.size()) {
            x.push_back(static_cast<float>(corners.back().second));
            continue;
        }
        const auto& a = corners[c];
        const auto& b = corners[c + 1];
        const double f = static_cast<double>(i - a.first) / static_cast<double>(b.first - a.first);
        x.push_back(static_cast<float>(a.second + f * (b.second - a.second)));
    }
    return x;
}

// The test clock names the point, so that a clock column tells which point it shows.
wxString TwoCursorPointClock(long i)
{
    return wxString::Format("t%ld", i);
}

long TwoCursorClockPoint(const wxString& text)
{
    long i = -1;
    EXPECT_TRUE(text.StartsWith("t") && text.Mid(1).ToLong(&i)) << text;
    return i;
}

double TwoCursorNumber(const wxString& text)
{
    double v = 0;
    EXPECT_TRUE(text.ToCDouble(&v)) << text;
    return v;
}

CTwoCursorCalculation TwoCursorCalc(const std::deque<float>& x, float rate, int kind, int precision = 3)
{
    return CTwoCursorCalculation(x, static_cast<long>(x.size()), rate, TwoCursorPointClock,
                                 CTwoCursorCalculation::NumberFormat(precision), kind);
}

// At 10 points per second: two tidal breaths between 1.0 and 1.5 l, a maximal inspiration
// to 4.0 l at point 70 and a forced expiration to 0.2 l at point 90.
std::deque<float> TwoCursorSpirogram(long count = 150)
{
    return TwoCursorPolyline({{0, 1.0}, {10, 1.5}, {20, 1.0}, {30, 1.5}, {40, 1.0}, {70, 4.0}, {90, 0.2}, {150, 0.2}},
                             count);
}

} // namespace

TEST(TwoCursorNames, ListsPerKind)
{
    EXPECT_EQ(CTwoCursorCalculation::NumParams(0), 11);
    EXPECT_EQ(CTwoCursorCalculation::NumParams(1), 8);
    EXPECT_EQ(CTwoCursorCalculation::NumParams(2), 19);
    EXPECT_EQ(CTwoCursorCalculation::NumParams(3), 16);
    EXPECT_EQ(CTwoCursorCalculation::NumParams(4), 0);
    EXPECT_EQ(CTwoCursorCalculation::Names(-1), nullptr);
    EXPECT_EQ(CTwoCursorCalculation::Names(0)[3], "FEV1");
    EXPECT_EQ(CTwoCursorCalculation::Names(1)[0], "Time at R");
    EXPECT_EQ(CTwoCursorCalculation::Names(2)[18], "Tau (Mirsky)");
    EXPECT_EQ(CTwoCursorCalculation::Names(3)[15], "T @Min Slope");
    EXPECT_EQ(CTwoCursorCalculation::NumberFormat(2), "%.2f");
}

// Tidal trough at 20 and 40, tidal peak at 30: TV 0.5, IRV 2.5, ERV 0.8, VC 3.8; one
// second after the maximum the volume is 2.1, three seconds after 0.2; the steepest flows
// are the forced expiration (-0.19 l per point) and the maximal inspiration (0.1 l per
// point); TFR is the mean smoothed flow over 20 .. 29, (r / 9) (S27+S28+S29-S17-S18-S19) / 10.
TEST(TwoCursorSpirometry, VolumesFlowsAndTimesOfTheDrawnLayout)
{
    const std::deque<float> x = TwoCursorSpirogram();
    CTwoCursorCalculation calc = TwoCursorCalc(x, 10.0f, 0);
    ASSERT_TRUE(calc.Spirometry(20, 120));
    const std::vector<std::string> expected = {"0.500",  "2.500", "0.800", "1.900", "3.800", "3.800",
                                               "-1.900", "1.000", "0.200", "3.000", "1.300"};
    ASSERT_EQ(calc.Texts().size(), expected.size());
    for (size_t j = 0; j < expected.size(); ++j)
        EXPECT_EQ(calc.Texts()[j].ToStdString(), expected[j]) << CTwoCursorCalculation::spiro_str[j];
}

// Volume one or three seconds after the maximum beyond the last point held is no volume
// at all: those columns show "-", the others their values. A tidal peak at the left
// cursor leaves no span for the mean flow.
TEST(TwoCursorSpirometry, MissingPointsAndEmptyFlowSpanShowDashes)
{
    struct Case
    {
        long count, start, end;
        std::vector<int> dashed;
    };
    for (const Case& c : {Case{78, 20, 78, {3, 4}}, Case{95, 20, 95, {4}}, Case{150, 30, 120, {8}}}) {
        const std::deque<float> x = TwoCursorSpirogram(c.count);
        CTwoCursorCalculation calc = TwoCursorCalc(x, 10.0f, 0);
        ASSERT_TRUE(calc.Spirometry(c.start, c.end)) << c.count << " " << c.start;
        for (int j = 0; j < CTwoCursorCalculation::NUM_SPIRO; ++j) {
            const bool dashed = std::find(c.dashed.begin(), c.dashed.end(), j) != c.dashed.end();
            EXPECT_EQ(calc.Texts()[j] == "-", dashed) << c.count << " " << c.start << " column " << j;
        }
    }
}

// A maximum at the left cursor (one-point or falling region), or no negative flow before
// the maximum (only rising from the left cursor, from point 0 too), fails and leaves the
// texts as they were.
TEST(TwoCursorSpirometry, FailsWithoutMaximumOrTidalExpiration)
{
    const std::deque<float> layout = TwoCursorSpirogram();
    const std::deque<float> rising = TwoCursorPolyline({{0, 1.0}, {60, 4.0}}, 100);
    struct Case
    {
        const std::deque<float>* x;
        long start, end;
    };
    for (const Case& c : {Case{&layout, 45, 71}, Case{&layout, 50, 51}, Case{&layout, 70, 120}, Case{&rising, 0, 80},
                          Case{&layout, 60, 60}}) {
        CTwoCursorCalculation calc = TwoCursorCalc(*c.x, 10.0f, 0);
        EXPECT_FALSE(calc.Spirometry(c.start, c.end)) << c.start << " " << c.end;
        for (const wxString& t : calc.Texts())
            EXPECT_EQ(t, "-");
    }
}

namespace {

// At 1000 points per second (1 ms a point): P wave 50 .. 90 peaking at 70 (0.15), Q at
// 150 (-0.1) from 140, R at 170 (1.0), S at 190 (-0.3) back to 0 at 200, T wave 260 .. 340
// peaking at 300 (0.3).
std::deque<float> TwoCursorEcgBeat()
{
    return TwoCursorPolyline({{0, 0},
                              {50, 0},
                              {70, 0.15},
                              {90, 0},
                              {140, 0},
                              {150, -0.1},
                              {170, 1.0},
                              {190, -0.3},
                              {200, 0},
                              {260, 0},
                              {300, 0.3},
                              {340, 0},
                              {400, 0}},
                             400);
}

} // namespace

// Cursors at 10 and 380. P ends at the first point at 7 % of the P height (89), the QRS
// starts where the trace stops rising to the left of Q (139), S ends where it is back
// within 7 % of |S| of the baseline (200), T starts at 7 % of the T height (262).
TEST(TwoCursorEcg, IntervalsOfOneBeat)
{
    const std::deque<float> x = TwoCursorEcgBeat();
    CTwoCursorCalculation calc = TwoCursorCalc(x, 1000.0f, 1);
    ASSERT_TRUE(calc.Ecg(10, 380));
    EXPECT_EQ(calc.Texts()[0], "t170");
    const std::vector<double> ms = {129, 79, 61, 241, 62, 118, 370};
    for (size_t j = 0; j < ms.size(); ++j)
        EXPECT_NEAR(TwoCursorNumber(calc.Texts()[j + 1]), ms[j], 1.0) << CTwoCursorCalculation::ecg_str[j + 1];
    // The same beat at 500 points per second: every duration doubles.
    CTwoCursorCalculation slow = TwoCursorCalc(x, 500.0f, 1);
    ASSERT_TRUE(slow.Ecg(10, 380));
    for (size_t j = 0; j < ms.size(); ++j)
        EXPECT_NEAR(TwoCursorNumber(slow.Texts()[j + 1]), 2 * ms[j], 2.0) << CTwoCursorCalculation::ecg_str[j + 1];
}

// An R peak on the first points leaves no Q before it; a one-point region likewise.
TEST(TwoCursorEcg, FailsWithoutQBeforeR)
{
    const std::deque<float> falling = TwoCursorPolyline({{0, 1.0}, {100, 0.0}}, 200);
    const std::deque<float> beat = TwoCursorEcgBeat();
    struct Case
    {
        const std::deque<float>* x;
        long start, end;
    };
    for (const Case& c : {Case{&falling, 0, 150}, Case{&beat, 0, 1}}) {
        CTwoCursorCalculation calc = TwoCursorCalc(*c.x, 1000.0f, 1);
        EXPECT_FALSE(calc.Ecg(c.start, c.end));
        for (const wxString& t : calc.Texts())
            EXPECT_EQ(t, "-");
    }
}

namespace {

// A ventricle-like pressure at 500 points per second, period 400 points: from 5 mmHg a
// half-cosine rise to 120 over 50 points, a straight fall to 100 at 150, a notch: 90 at
// 160 and 95 at 170, a half-cosine fall to 5 at 220, then filling up to 10 at 399.
// With halving false the fall stops at 80 and filling rises to 82, so the pressure never
// halves after the steepest fall.
std::deque<float> TwoCursorPressure(int cycles, bool halving)
{
    const double floor_p = halving ? 5.0 : 80.0;
    const double fill_p = halving ? 10.0 : 82.0;
    std::deque<float> x;
    for (int c = 0; c < cycles; ++c)
        for (int t = 0; t < 400; ++t) {
            const double start_p = c == 0 ? floor_p : fill_p;
            double v = 0;
            if (c == 0 && t < 10)
                v = 120; // the recording opens on the end of a systole, not on a minimum
            else if (t < 50)
                v = start_p + (120 - start_p) * (1 - std::cos(M_PI * t / 50.0)) / 2;
            else if (t < 150)
                v = 120 - 20.0 * (t - 50) / 100.0;
            else if (t < 160)
                v = 100 - (t - 150);
            else if (t < 170)
                v = 90 + 0.5 * (t - 160);
            else if (t < 220)
                v = floor_p + (95 - floor_p) * (1 + std::cos(M_PI * (t - 170) / 50.0)) / 2;
            else
                v = floor_p + (fill_p - floor_p) * (t - 220) / 179.0;
            x.push_back(static_cast<float>(v));
        }
    return x;
}

} // namespace

// Cursors at the feet of the second cycle (400 and 800) in three cycles. The cycle
// minima are the ends of the cosine falls (220, 620, 1020: 5 mmHg), so the cycle runs from
// 220 to 620 around the maximum of 120 at 450; the end-diastolic points are where the
// pressure bends upward most: the foot (about 404, where the rise turns up from the fill)
// and, for the next cycle inside the region, the end of the fall (about 620). The notch
// lies at 560; the steepest rise in the middle of the cosine rise (425, 110 pi / 100 per
// point, the six-point sums lagging 2.5 points), the steepest fall in the middle of the
// cosine fall (595, -90 pi / 100 per point); the pressure halves about 10 points later.
TEST(TwoCursorBloodPressure, LandmarksOfOneCycle)
{
    const std::deque<float> x = TwoCursorPressure(3, true);
    CTwoCursorCalculation calc = TwoCursorCalc(x, 500.0f, 2);
    ASSERT_TRUE(calc.BloodPressure(400, 800));
    const std::vector<wxString>& t = calc.Texts();
    auto at = [&x](long i) { return static_cast<double>(x[static_cast<size_t>(i)]); };
    const long lv = TwoCursorClockPoint(t[1]);
    EXPECT_NEAR(lv, 404, 6) << "end-diastolic point at the foot";
    EXPECT_NEAR(TwoCursorNumber(t[0]), at(lv), 1e-3);
    EXPECT_EQ(t[2], "120.000");
    EXPECT_EQ(t[3], "t450");
    EXPECT_NEAR(TwoCursorClockPoint(t[5]), 620, 2);
    EXPECT_NEAR(TwoCursorNumber(t[4]), 5.0, 1e-3);
    EXPECT_NEAR(TwoCursorClockPoint(t[7]), 560, 2) << "notch";
    EXPECT_NEAR(TwoCursorNumber(t[6]), at(TwoCursorClockPoint(t[7])), 1e-3);
    const double rise = 110 * M_PI / 100 * 500;
    const double fall = -90 * M_PI / 100 * 500;
    EXPECT_NEAR(TwoCursorNumber(t[8]), rise, 0.01 * rise);
    const long id = TwoCursorClockPoint(t[9]);
    EXPECT_NEAR(id, 427, 2);
    EXPECT_NEAR(TwoCursorNumber(t[10]), fall, 0.01 * -fall);
    const long ir = TwoCursorClockPoint(t[11]);
    EXPECT_NEAR(ir, 597, 2);
    double sum = 0;
    for (long i = 400; i < 800; ++i)
        sum += at(i);
    EXPECT_NEAR(TwoCursorNumber(t[12]), sum / 400, 1e-3);
    EXPECT_NEAR(TwoCursorNumber(t[13]), TwoCursorNumber(t[8]) / at(id), 1e-3);
    EXPECT_NEAR(TwoCursorNumber(t[17]), TwoCursorNumber(t[10]) / at(ir), 1e-3);
    // Systolic, diastolic and cycle durations at 2 ms a point, the next end-diastolic
    // point near 620.
    EXPECT_EQ(TwoCursorNumber(t[14]), (ir - lv) * 2.0);
    const double next = ir + TwoCursorNumber(t[15]) / 2.0;
    EXPECT_NEAR(next, 620, 3);
    EXPECT_EQ(TwoCursorNumber(t[16]), (next - lv) * 2.0);
    // Tau: the first point after ir at or below half of the pressure at ir.
    long half = ir + 1;
    while (at(half) > 0.5 * at(ir))
        ++half;
    EXPECT_EQ(TwoCursorNumber(t[18]), (half - ir) * 2.0);
    EXPECT_NEAR(half - ir, 10, 3);
}

// A cycle that never halves after the steepest fall shows "-" for Tau only; a region with
// a single cycle minimum (cursors over the first cycle only) has no bracketing pair.
TEST(TwoCursorBloodPressure, TauMissingAndNoBracketingMinima)
{
    const std::deque<float> high = TwoCursorPressure(3, false);
    CTwoCursorCalculation calc = TwoCursorCalc(high, 500.0f, 2);
    ASSERT_TRUE(calc.BloodPressure(400, 800));
    for (int j = 0; j < 18; ++j)
        EXPECT_NE(calc.Texts()[j], "-") << j;
    EXPECT_EQ(calc.Texts()[18], "-");

    const std::deque<float> one = TwoCursorPressure(1, true);
    CTwoCursorCalculation lone = TwoCursorCalc(one, 500.0f, 2);
    EXPECT_FALSE(lone.BloodPressure(0, 400));
    for (const wxString& t : lone.Texts())
        EXPECT_EQ(t, "-");
}

// Zero pressure at the steepest rise or fall gives an index of 0, not a division by zero.
// The trace is shifted so that the pressure there is exactly 0; a shift moves neither
// slopes nor bends.
TEST(TwoCursorBloodPressure, ZeroPressureAtTheSlopePointsGivesZeroIndices)
{
    const std::deque<float> x = TwoCursorPressure(3, true);
    CTwoCursorCalculation calc = TwoCursorCalc(x, 500.0f, 2);
    ASSERT_TRUE(calc.BloodPressure(400, 800));
    struct Case
    {
        int time_column, index_column, other_column;
    };
    for (const Case& c : {Case{9, 13, 17}, Case{11, 17, 13}}) {
        const float offset = x[static_cast<size_t>(TwoCursorClockPoint(calc.Texts()[c.time_column]))];
        std::deque<float> shifted = x;
        for (float& v : shifted)
            v -= offset;
        CTwoCursorCalculation zero = TwoCursorCalc(shifted, 500.0f, 2);
        ASSERT_TRUE(zero.BloodPressure(400, 800));
        ASSERT_EQ(zero.Texts()[c.time_column], calc.Texts()[c.time_column]);
        EXPECT_EQ(zero.Texts()[c.index_column], "0.000");
        EXPECT_NE(TwoCursorNumber(zero.Texts()[c.other_column]), 0.0);
    }
}

namespace {

std::vector<double> TwoCursorPeakSetup(double negative)
{
    return {0, 0, 0, 0, negative, 0.1, 74, 49, 24};
}

} // namespace

// A triangle peak of height 2 over a baseline of 1 at 100 points per second, rising over
// 40 points from 120 and falling over 40: the levels at 24 %, 49 % and 74 % fall between
// points, the crossings lie at 130, 140, 150 on the way up and 171, 181, 191 on the way
// down, each taken one point early; the mid amplitude is read at (139 + 180) / 2 = 159.
// The same peak mirrored measures alike with the signs turned.
TEST(TwoCursorPeak, PositiveAndNegativePeakAgainstTheirShape)
{
    for (double sign : {1.0, -1.0}) {
        const std::deque<float> x =
            TwoCursorPolyline({{0, sign}, {120, sign}, {160, 3 * sign}, {200, sign}, {300, sign}}, 300);
        CTwoCursorCalculation calc = TwoCursorCalc(x, 100.0f, 3);
        ASSERT_TRUE(calc.Peak(100, 250, TwoCursorPeakSetup(sign > 0 ? 0 : 1)));
        const std::vector<wxString>& t = calc.Texts();
        EXPECT_EQ(TwoCursorNumber(t[0]), sign > 0 ? 2.0 : 0.0) << sign;
        EXPECT_EQ(TwoCursorNumber(t[1]), sign > 0 ? 0.0 : -2.0);
        EXPECT_EQ(TwoCursorNumber(t[2]), 2.0);
        EXPECT_NEAR(TwoCursorNumber(t[3]), 1.95 * sign, 1e-3);
        const std::vector<double> seconds = {0.61, 0.41, 0.21,
                                             0.40, 0.20, 0.20}; // widths, latency from the onset at 120, rise, fall
        for (size_t k = 0; k < seconds.size(); ++k)
            EXPECT_NEAR(TwoCursorNumber(t[4 + k]), seconds[k], 1e-3) << CTwoCursorCalculation::peak_str[4 + k];
        EXPECT_NEAR(TwoCursorNumber(t[10]), 0.05 * sign, 1e-3);
        EXPECT_NEAR(TwoCursorNumber(t[11]), -0.05 * sign, 1e-3);
        EXPECT_NEAR(TwoCursorNumber(t[12]), 5.0, 1e-3);
        EXPECT_NEAR(TwoCursorNumber(t[13]), -5.0, 1e-3);
        // The steepest slopes lie where the six-point sums are all on one side of the
        // triangle: 125 .. 160 rising, 165 .. 200 falling.
        const long up = TwoCursorClockPoint(t[sign > 0 ? 14 : 15]);
        const long down = TwoCursorClockPoint(t[sign > 0 ? 15 : 14]);
        EXPECT_TRUE(up >= 125 && up <= 160) << up;
        EXPECT_TRUE(down >= 165 && down <= 200) << down;
    }
}

// Both cursors on one point: every number 0 and both slope times at the left cursor.
TEST(TwoCursorPeak, OnePointRegionShowsZeros)
{
    const std::deque<float> x = TwoCursorSpirogram();
    CTwoCursorCalculation calc = TwoCursorCalc(x, 10.0f, 3);
    ASSERT_TRUE(calc.Peak(42, 42, TwoCursorPeakSetup(0)));
    for (int j = 0; j < 14; ++j)
        EXPECT_EQ(calc.Texts()[j], "0.000") << j;
    EXPECT_EQ(calc.Texts()[14], "t42");
    EXPECT_EQ(calc.Texts()[15], "t42");
}

// The number of decimals follows the format; the clock columns ignore it.
TEST(TwoCursorFormat, PrecisionAppliesToNumbersOnly)
{
    const std::deque<float> x = TwoCursorPressure(3, true);
    for (int precision : {0, 3}) {
        CTwoCursorCalculation calc = TwoCursorCalc(x, 500.0f, 2, precision);
        ASSERT_TRUE(calc.Run(400, 800, {}));
        for (int j = 0; j < CTwoCursorCalculation::NUM_BP; ++j) {
            const wxString& text = calc.Texts()[j];
            if (CTwoCursorCalculation::bp_str[j].StartsWith("Time at")) {
                EXPECT_TRUE(text.StartsWith("t")) << j;
                continue;
            }
            if (text == "-")
                continue;
            const int point = text.Find('.');
            EXPECT_EQ(point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1, precision)
                << j << " " << text;
        }
    }
}

// A buffer holding more than the points shown reads the rest as 0.
TEST(TwoCursorFormat, PointsBeyondTheCountReadZero)
{
    std::deque<float> x = TwoCursorSpirogram(150);
    CTwoCursorCalculation calc(x, 78, 10.0f, TwoCursorPointClock, "%.3f", 0);
    ASSERT_TRUE(calc.Run(20, 120, {}));
    EXPECT_EQ(calc.Texts()[3], "-");
}
