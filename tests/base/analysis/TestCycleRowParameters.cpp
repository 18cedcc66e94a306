// The rows of one action potential, calcium transient, lymphatic contraction and breath:
// each guard, each landmark walk with its -1 default, the recovery levels, the areas, the
// apnoea, the isovolume points, and the catalogs the rows start with. The cycles are
// piecewise-linear (or exponential) shapes with hand-made derivatives, so that every walk
// ends on a sample the test names.
#include "CAutoMarkCalculation.h"
#include "COfflineCalcData.h"
#include "CZvoOnlineCalcData.h"

#include "CycleShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using C = CAutoMarkCalculation;
using zvotest::Corners;
using zvotest::PiecewiseSeries;
using zvotest::PiecewiseSlopes;
using zvotest::SeriesOf;

COfflineCalcData RecordOf(std::vector<double> numbers)
{
    COfflineCalcData settings;
    settings.m_parameters = std::move(numbers);
    return settings;
}

bool AllZeros(const std::vector<double>& row)
{
    for (double v : row) {
        if (v != 0)
            return false;
    }
    return true;
}

struct Expectation
{
    size_t column;
    double value;
};

void ExpectColumns(const std::vector<double>& row, std::initializer_list<Expectation> expected, double tolerance)
{
    for (const Expectation& e : expected)
        EXPECT_NEAR(row[e.column], e.value, tolerance) << "column " << e.column;
}

// ---- Action potential: rest at -80 from 50, upstroke to 20 at 110, early repolarisation
// to 10, a plateau falling to 0, repolarisation to -80 at 330 (one a sample), an
// undershoot to -84 and a bump to -78 at 400.
constexpr float kApRate = 1000;
const Corners kActionPotential = {{50, -80},  {100, -80}, {110, 20},  {130, 10}, {250, 0},
                                  {330, -80}, {340, -84}, {400, -78}, {450, -80}};

struct ApCall
{
    std::deque<float> s;
    std::deque<float> d;
    COfflineCalcData settings = RecordOf({0, 0, 50, 90, 95});
    int64_t start = 50, end = 450;

    explicit ApCall(const Corners& corners = kActionPotential)
        : s(PiecewiseSeries(500, corners)), d(PiecewiseSlopes(500, corners, kApRate))
    {
    }
    std::vector<double> Run() const { return C::CalculateAPParameters(settings, s, d, kApRate, start, end); }
};

// ---- Calcium transient: 0 up to 100, a rise to 50 at 150, then 50 exp(-t / 40 ms).
constexpr float kCaRate = 1000;
constexpr double kCaTau = 40;

double CaTransient(int64_t k)
{
    if (k <= 100)
        return 0;
    if (k <= 150)
        return static_cast<double>(k - 100);
    return 50 * std::exp(-static_cast<double>(k - 150) / kCaTau);
}

double CaSlope(int64_t k)
{
    if (k < 100)
        return 0;
    if (k < 150)
        return 1000;
    return -50 / kCaTau * 1000 * std::exp(-static_cast<double>(k - 150) / kCaTau);
}

struct CaCall
{
    std::deque<float> s = SeriesOf(700, CaTransient);
    std::deque<float> d = SeriesOf(700, CaSlope);
    int64_t start = 100, end = 600;
    float fit_limit = 5, level_a = 30, level_b = 10;

    std::vector<double> Run() const
    {
        return C::CalculateCAParameters(s, d, kCaRate, start, end, fit_limit, level_a, level_b);
    }
};

// ---- Lymphatic contraction: the previous peak (50) at 100 falls to a trough of 10 at 300,
// rests to 400, rises to this peak (50) at 500, falls to 10 at 700, rests to 900 and rises
// to the next peak at 1000.
constexpr float kLcRate = 1000;
const Corners kContraction = {{100, 50}, {300, 10}, {400, 10}, {500, 50}, {700, 10}, {900, 10}, {1000, 50}, {1200, 10}};

struct LcCall
{
    std::deque<float> f;
    std::deque<float> d;
    COfflineCalcData settings = RecordOf({0, 0, 0.05});
    int64_t previous = 100, peak = 500, next = 1000;

    explicit LcCall(const Corners& corners = kContraction)
        : f(PiecewiseSeries(1200, corners)), d(PiecewiseSlopes(1200, corners, kLcRate))
    {
    }
    std::vector<double> Run() const { return C::CalculateLCParameters(settings, f, d, kLcRate, previous, peak, next); }
};

// ---- Breath at 100 samples/s: inspiration from 0 to 1 (20 to 120), expiration to 0 at 320,
// a pause, and the next breath from 520. Flow is minus the volume's slope (inspiration
// negative); the pressure rises from 5 to 15 with the inspiration.
constexpr float kRespRate = 100;
const Corners kBreath = {{20, 0}, {120, 1}, {320, 0}, {520, 0}, {620, 1}, {820, 0}};
const Corners kBreathPressure = {{20, 5}, {120, 15}, {320, 5}};

struct RespCall
{
    std::deque<float> v = PiecewiseSeries(900, kBreath);
    std::deque<float> q;
    std::deque<float> p = PiecewiseSeries(900, kBreathPressure);
    COfflineCalcData settings = RecordOf({12.5, 50});
    int64_t start = 20, end = 420, search_end = 800;

    RespCall()
    {
        q = PiecewiseSlopes(900, kBreath, kRespRate);
        for (float& x : q)
            x = -x;
    }
    std::vector<double> Run() const
    {
        return C::CalculateRESPParametersForCycle(settings, v, q, p, kRespRate, start, end, search_end);
    }
};

} // namespace

// ---- Action potential

TEST(APCycleParameters, TheRowMeasuresTheActionPotential)
{
    const std::vector<double> row = ApCall().Run();
    ASSERT_EQ(row.size(), static_cast<size_t>(C::AP_ROW_SIZE));
    // The upstroke is the sample before the fastest rise (100); EDV -80; the 10 % level -70.
    ExpectColumns(row,
                  {{0, 0},
                   {C::AP_ROW_TIME, 0.05f},
                   {C::AP_ROW_PERIOD, 0.4f},
                   {C::AP_ROW_FREQUENCY, 150},
                   {C::AP_ROW_MAX, 20},
                   {C::AP_ROW_MIN, -80},
                   {C::AP_ROW_EDV, -80},
                   {C::AP_ROW_PLATEAU, -78}, // after repolarisation ends at 340
                   {C::AP_ROW_MAX_DADT, 10000},
                   {C::AP_ROW_MIN_DADT, -1000},
                   {C::AP_ROW_AMP, 2},
                   {C::AP_ROW_REC1, 181},     // -30 at 280
                   {C::AP_ROW_REC1 + 1, 221}, // -70 at 320
                   {C::AP_ROW_REC1 + 2, 226}, // -75 at 325
                   {C::AP_ROW_RISE_TIME, 11},
                   {C::AP_ROW_DURATION, 231}, // back to -80 at 330
                   {16, 0},
                   {C::AP_ROW_START, 50},
                   {C::AP_ROW_MAX_DADT_INDEX, 100},
                   {C::AP_ROW_PEAK, 110},
                   {C::AP_ROW_MIN_DADT_INDEX, 250},
                   {C::AP_ROW_UPSTROKE, 99},
                   {C::AP_ROW_REC1_INDEX, 280},
                   {C::AP_ROW_REC1_INDEX + 1, 320},
                   {C::AP_ROW_REC1_INDEX + 2, 325},
                   {C::AP_ROW_DURATION_END, 330}},
                  1e-4);
}

// Levels not reached before the end keep -1 in their index columns and 0 in their times;
// without a return to EDV the duration ends where the derivative stops falling after the
// 10 % crossing, or is not found.
TEST(APCycleParameters, RecoveryAndDurationDefaults)
{
    // Cut at 300: only Rec1 (-30 at 280) is met. The series ends with the cycle, and the
    // fall lasts to the end: the plateau is read at the cycle's last sample.
    ApCall cut;
    cut.end = 300;
    cut.s.resize(300);
    cut.d.resize(300);
    const std::vector<double> a = cut.Run();
    ExpectColumns(a,
                  {{C::AP_ROW_REC1, 181},
                   {C::AP_ROW_REC1 + 1, 0},
                   {C::AP_ROW_REC1 + 2, 0},
                   {C::AP_ROW_REC1_INDEX, 280},
                   {C::AP_ROW_REC1_INDEX + 1, -1},
                   {C::AP_ROW_REC1_INDEX + 2, -1},
                   {C::AP_ROW_DURATION, 0},
                   {C::AP_ROW_DURATION_END, -1},
                   {C::AP_ROW_PLATEAU, -49}},
                  1e-4);
    // Falls past the 10 % level to -75 at 325 but never back to EDV: the duration ends at 325.
    ApCall shallow({{50, -80}, {100, -80}, {110, 20}, {130, 10}, {250, 0}, {325, -75}, {335, -73}, {450, -73}});
    const std::vector<double> b = shallow.Run();
    ExpectColumns(b, {{C::AP_ROW_DURATION_END, 325}, {C::AP_ROW_DURATION, 226}, {C::AP_ROW_REC1_INDEX + 2, 325}}, 1e-4);
    // The largest sample first: the peak and every level at the start.
    ApCall falling({{50, 20}, {450, -80}});
    const std::vector<double> c = falling.Run();
    ExpectColumns(c,
                  {{C::AP_ROW_PEAK, 50},
                   {C::AP_ROW_UPSTROKE, 50},
                   {C::AP_ROW_MIN_DADT_INDEX, 50},
                   {C::AP_ROW_REC1_INDEX, 50},
                   {C::AP_ROW_DURATION_END, 50},
                   {C::AP_ROW_RISE_TIME, 0}},
                  1e-9);
}

// ---- The guards of the four calculators, fault cases included: each row stays all 0 and
// nothing is read outside a series.

TEST(CycleRowGuards, OutOfContractCyclesGiveRowsOfZeros)
{
    struct Case
    {
        const char* what;
        std::function<std::vector<double>()> run;
    };
    auto ap = [](std::function<void(ApCall&)> change) {
        return [change] {
            ApCall c;
            change(c);
            return c.Run();
        };
    };
    auto ca = [](std::function<void(CaCall&)> change) {
        return [change] {
            CaCall c;
            change(c);
            return c.Run();
        };
    };
    auto lc = [](std::function<void(LcCall&)> change) {
        return [change] {
            LcCall c;
            change(c);
            return c.Run();
        };
    };
    auto resp = [](std::function<void(RespCall&)> change) {
        return [change] {
            RespCall c;
            change(c);
            return c.Run();
        };
    };
    const Case cases[] = {
        {"AP: one sample", ap([](ApCall& c) { c.end = c.start + 1; })},
        {"AP: end before start", ap([](ApCall& c) { c.end = c.start - 10; })},
        {"AP: negative start", ap([](ApCall& c) { c.start = -1; })},
        {"AP: signal shorter than the cycle", ap([](ApCall& c) { c.s.resize(449); })},
        {"AP: derivative shorter than the cycle", ap([](ApCall& c) { c.d.resize(449); })},
        {"CA: one sample", ca([](CaCall& c) { c.end = c.start + 1; })},
        {"CA: negative start", ca([](CaCall& c) { c.start = -3; })},
        {"CA: end past the signal", ca([](CaCall& c) { c.end = 701; })},
        {"CA: derivative shorter than the cycle", ca([](CaCall& c) { c.d.resize(599); })},
        {"LC: peaks one apart", lc([](LcCall& c) { c.next = c.previous + 1; })},
        {"LC: force shorter than the next peak", lc([](LcCall& c) { c.f.resize(999); })},
        {"LC: next peak at the force's end", lc([](LcCall& c) { c.f.resize(1000); })},
        {"LC: derivative shorter than the next peak", lc([](LcCall& c) { c.d.resize(999); })},
        {"LC: negative search start", lc([](LcCall& c) { c.previous = -100; })},
        {"LC: peak before the search start", lc([](LcCall& c) { c.peak = 50; })},
        {"LC: peak at the next peak", lc([](LcCall& c) { c.peak = c.next; })},
        {"RESP: one sample", resp([](RespCall& c) { c.end = c.start + 1; })},
        {"RESP: negative start", resp([](RespCall& c) { c.start = -1; })},
        {"RESP: volume shorter than the breath", resp([](RespCall& c) { c.v.resize(419); })},
        {"RESP: flow shorter than the breath", resp([](RespCall& c) { c.q.clear(); })},
        {"RESP: search end past the volume", resp([](RespCall& c) { c.search_end = 901; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> row = c.run();
        EXPECT_FALSE(row.empty());
        EXPECT_TRUE(AllZeros(row));
    }
}

// ---- Calcium transient

TEST(CACycleParameters, TheRowMeasuresTheTransient)
{
    const std::vector<double> row = CaCall().Run();
    ASSERT_EQ(row.size(), static_cast<size_t>(C::CA_ROW_SIZE));
    double sum = 0;
    const std::deque<float> s = SeriesOf(700, CaTransient);
    for (int64_t k = 100; k < 600; ++k)
        sum += s[static_cast<size_t>(k)];
    ExpectColumns(row,
                  {{C::CA_ROW_CYCLE, 1},
                   {C::CA_ROW_TIME, 0.1f},
                   // 500 samples at 1000 per second: 2 cycles a second, 120 a minute.
                   {C::CA_ROW_FREQUENCY, 120},
                   {C::CA_ROW_MAX, 50},
                   {C::CA_ROW_MIN, 0},
                   {C::CA_ROW_MAX_SLOPE, 1000},
                   {C::CA_ROW_MIN_SLOPE, CaSlope(150)},
                   {C::CA_ROW_MEAN, sum / 500},
                   {C::CA_ROW_PULSE_AMPLITUDE, 50},
                   {C::CA_ROW_RISE_TIME, 50},
                   {C::CA_ROW_FALL_TIME, 450},
                   {C::CA_ROW_CYCLE_DURATION, 500},
                   {C::CA_ROW_TAU_MIRSKY, 28},       // below 25 after 28 ms
                   {C::CA_ROW_DPDT_A, CaSlope(171)}, // at or below 30 after 21 ms
                   {C::CA_ROW_DPDT_B, CaSlope(215)}, // at or below 10 after 65 ms
                   {19, 0},
                   {C::CA_ROW_START, 100},
                   {C::CA_ROW_MAX_SLOPE_INDEX, 100},
                   {C::CA_ROW_PEAK, 150},
                   {C::CA_ROW_MIN_SLOPE_INDEX, 150}},
                  1e-3);
    // The area between the curve and its chord: 1.25 for the rise, 50 x 40 ms for the decay,
    // less the trapezoid rule's error (about 1e-4 here) and the chord's 50 exp(-449/40) / 4.
    EXPECT_NEAR(row[C::CA_ROW_AREA], 3.25, 1e-3);
    // The exact decay gives its time constant to Weiss and Glantz.
    EXPECT_NEAR(row[C::CA_ROW_TAU_WEISS], kCaTau, 1e-6 * kCaTau);
    EXPECT_NEAR(row[C::CA_ROW_TAU_GLANTZ], kCaTau, 1e-6 * kCaTau);
    EXPECT_GT(row[C::CA_ROW_TAU_LOGISTIC], 0);
}

// A transient lowered below 0 has its fitted samples shifted up by twice its minimum, as if
// it had been raised by as much; one that keeps rising has Min Slope 0 at the start; one
// that ends before it falls half-way keeps Tau Mirsky 0.
TEST(CACycleParameters, ShiftRisingAndShortTransients)
{
    CaCall lowered, raised;
    for (float& x : lowered.s)
        x -= 10;
    for (float& x : raised.s)
        x += 10;
    const std::vector<double> a = lowered.Run();
    const std::vector<double> b = raised.Run();
    for (size_t k : {C::CA_ROW_TAU_WEISS, C::CA_ROW_TAU_LOGISTIC, C::CA_ROW_TAU_GLANTZ})
        EXPECT_NEAR(a[k], b[k], 1e-6 * std::fabs(b[k])) << k;
    EXPECT_GT(std::fabs(a[C::CA_ROW_TAU_WEISS] - kCaTau), 1);

    CaCall rising;
    rising.s = PiecewiseSeries(700, {{100, 0}, {600, 50}});
    rising.d = PiecewiseSlopes(700, {{100, 0}, {600, 50}}, kCaRate);
    const std::vector<double> c = rising.Run();
    EXPECT_EQ(c[C::CA_ROW_MIN_SLOPE], 0);
    EXPECT_EQ(c[C::CA_ROW_MIN_SLOPE_INDEX], 100);

    CaCall short_one;
    short_one.end = 170;
    EXPECT_EQ(short_one.Run()[C::CA_ROW_TAU_MIRSKY], 0);
    // No fit sample above Min plus the limit: the three taus are -1.
    CaCall high;
    high.fit_limit = 60;
    const std::vector<double> d = high.Run();
    for (size_t k : {C::CA_ROW_TAU_WEISS, C::CA_ROW_TAU_LOGISTIC, C::CA_ROW_TAU_GLANTZ})
        EXPECT_EQ(d[k], -1) << k;
}

// ---- Lymphatic contraction

TEST(LCCycleParameters, TheRowMeasuresTheContraction)
{
    const std::vector<double> row = LcCall().Run();
    ASSERT_EQ(row.size(), static_cast<size_t>(C::LC_ROW_SIZE));
    // No falling derivative between the trough (300) and the 10 % point: the contraction
    // starts at the trough. The next contraction starts where its own row puts it, at its
    // trough, the end of this contraction's fall (700), and not on the last falling sample
    // before it (699).
    const double period = static_cast<double>(0.4f);
    ExpectColumns(row,
                  {{0, 0},
                   {C::LC_ROW_TIME, 0.3f},
                   {C::LC_ROW_PERIOD, period},
                   {C::LC_ROW_INST_FREQ, 60 / period},
                   {C::LC_ROW_SYSTOLE, 0.2},
                   {C::LC_ROW_DIASTOLE, 0.2},
                   {C::LC_ROW_CYCLE_DURATION, period},
                   {C::LC_ROW_AMP, 35}, // the baseline is the mean of 50 ms before the start: 15
                   {C::LC_ROW_MAX_DFDT, 400},
                   {C::LC_ROW_MIN_DFDT, -200},
                   {C::LC_ROW_AMP_FREQ, 35 * 60 / period},
                   {C::LC_ROW_SYSTOLIC_AREA, 4.0},
                   {C::LC_ROW_DIASTOLIC_AREA, 6.0},
                   {13, 0},
                   {C::LC_ROW_MAX_DFDT_INDEX, 400},
                   {C::LC_ROW_PEAK, 500},
                   {C::LC_ROW_MIN_DFDT_INDEX, 500},
                   {C::LC_ROW_START, 300},
                   {C::LC_ROW_NEXT_START, 700}},
                  1e-5);
}

// A small fall after the trough puts the start on its last falling sample; without one the
// next start is the next peak. A baseline period longer than what lies before the start
// averages from the first sample; a negative one takes the start alone.
TEST(LCCycleParameters, StartsAndBaselines)
{
    LcCall step({{100, 50}, {300, 10}, {350, 12}, {360, 11}, {400, 11}, {500, 50}, {1000, 50}});
    const std::vector<double> a = step.Run();
    EXPECT_EQ(a[C::LC_ROW_START], 359);
    EXPECT_EQ(a[C::LC_ROW_NEXT_START], 1000);
    struct Case
    {
        double seconds;
        double baseline;
    };
    const std::deque<float> f = PiecewiseSeries(1200, kContraction);
    double all = 0;
    for (int k = 0; k <= 300; ++k)
        all += f[static_cast<size_t>(k)];
    for (const Case& c : {Case{10, all / 301}, Case{-1, 10}, Case{NAN, 10}}) {
        LcCall call;
        call.settings.m_parameters[C::LC_BASELINE_SETTING] = c.seconds;
        EXPECT_NEAR(call.Run()[C::LC_ROW_AMP], 50 - c.baseline, 1e-4) << c.seconds;
    }
}

// ---- Breath

TEST(RESPCycleParameters, TheRowMeasuresTheBreath)
{
    const std::vector<double> row = RespCall().Run();
    ASSERT_EQ(row.size(), static_cast<size_t>(C::RESP_ROW_SIZE));
    // Apnoea from below 0.125 at 296 to above it at 533; isovolume points at 0.5: rising at
    // 71, falling at 221.
    const double dp = static_cast<double>(static_cast<float>(15 - 10 * 101 / 200.0)) -
                      static_cast<double>(static_cast<float>(5 + 10 * 51 / 100.0));
    ExpectColumns(row,
                  {{C::RESP_ROW_CYCLE, 1},
                   {C::RESP_ROW_TIME, 0.2f},
                   {C::RESP_ROW_RATE, 15},
                   {C::RESP_ROW_MINUTE_VOLUME, 15},
                   {C::RESP_ROW_TIDAL_VOLUME, 1},
                   {C::RESP_ROW_PEAK_INSPIRATORY_FLOW, -1},
                   {C::RESP_ROW_PEAK_EXPIRATORY_FLOW, 0.5},
                   {C::RESP_ROW_INSPIRATION_TIME, 1},
                   {C::RESP_ROW_EXPIRATION_TIME, 3},
                   {C::RESP_ROW_FRACTIONAL_INSPIRATORY_TIME, 0.25},
                   {C::RESP_ROW_APNEIC_TIME, 2.37f},
                   {C::RESP_ROW_COMPLIANCE, 0.1},
                   {C::RESP_ROW_RESISTANCE, dp / 1.5},
                   {C::RESP_ROW_CONDUCTANCE, 1.5 / dp},
                   {14, 0},
                   {C::RESP_ROW_FIRST_ISOVOLUME, 71},
                   {C::RESP_ROW_SECOND_ISOVOLUME, 221}},
                  1e-5);
}

// Without a pressure that holds the breath, the pressure columns and isovolume indices stay
// 0; a volume that never passes the isovolume level gives -1 points and no resistance; an
// apnoea whose end is not found before the search end, or that never falls below its level,
// has no time (-1).
TEST(RESPCycleParameters, MissingPressureLevelsAndApnoea)
{
    RespCall no_pressure;
    no_pressure.p.resize(419);
    const std::vector<double> a = no_pressure.Run();
    for (size_t k = C::RESP_ROW_COMPLIANCE; k < C::RESP_ROW_SIZE; ++k)
        EXPECT_EQ(a[k], 0) << k;
    EXPECT_NEAR(a[C::RESP_ROW_APNEIC_TIME], 2.37, 1e-5);

    RespCall high_level;
    high_level.settings.m_parameters[C::RESP_ISOVOLUME_LEVEL] = 150;
    const std::vector<double> b = high_level.Run();
    EXPECT_EQ(b[C::RESP_ROW_FIRST_ISOVOLUME], -1);
    EXPECT_EQ(b[C::RESP_ROW_SECOND_ISOVOLUME], -1);
    EXPECT_EQ(b[C::RESP_ROW_RESISTANCE], 0);
    EXPECT_EQ(b[C::RESP_ROW_CONDUCTANCE], 0);
    EXPECT_NEAR(b[C::RESP_ROW_COMPLIANCE], 0.1, 1e-6);

    RespCall no_end;
    no_end.search_end = no_end.end;
    EXPECT_EQ(no_end.Run()[C::RESP_ROW_APNEIC_TIME], -1);

    RespCall no_fall;
    no_fall.settings.m_parameters[C::RESP_APNEIC_LEVEL] = -50;
    EXPECT_EQ(no_fall.Run()[C::RESP_ROW_APNEIC_TIME], -1);
}

// ---- The rows' first columns are the catalogs' columns, in their order.

TEST(CycleRowCatalogs, RowsFollowTheirCatalogs)
{
    using D = CZvoOnlineCalcData;
    EXPECT_EQ(D::Online_AP_Long_Labels.size(), static_cast<size_t>(C::AP_ROW_NUM_CATALOG_COLUMNS));
    EXPECT_EQ(D::Online_LC_Long_Labels.size(), static_cast<size_t>(C::LC_ROW_NUM_CATALOG_COLUMNS));
    EXPECT_EQ(D::Online_RESP_Long_Labels.size(), static_cast<size_t>(C::RESP_ROW_NUM_CATALOG_COLUMNS));
    struct Label
    {
        const std::vector<wxString>* catalog;
        size_t column;
        const char* text;
    };
    for (const Label& l : {Label{&D::Online_AP_Long_Labels, C::AP_ROW_FREQUENCY, "Frequency"},
                           Label{&D::Online_AP_Long_Labels, C::AP_ROW_EDV, " EDV "},
                           Label{&D::Online_AP_Long_Labels, C::AP_ROW_REC1 + 2, "Rec3"},
                           Label{&D::Online_AP_Long_Labels, C::AP_ROW_DURATION, "Duration"},
                           Label{&D::Online_LC_Long_Labels, C::LC_ROW_INST_FREQ, "Inst.Freq"},
                           Label{&D::Online_LC_Long_Labels, C::LC_ROW_DIASTOLIC_AREA, "Dias. Area"},
                           Label{&D::Online_RESP_Long_Labels, C::RESP_ROW_APNEIC_TIME, "Apneic Time"},
                           Label{&D::Online_RESP_Long_Labels, C::RESP_ROW_CONDUCTANCE, "Dynamic Conductance"}})
        EXPECT_EQ((*l.catalog)[l.column], l.text) << l.column;
}
