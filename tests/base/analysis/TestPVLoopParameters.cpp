// The pressure-volume loop row of one cycle: the end-systolic and end-diastolic rules, the
// loop's areas, the derivatives with their lag, the relaxation values, a flat trace and
// landmarks pushed outside the cycle.
//
// The loop is a rectangle traced in 400 samples from sample 10 at 1000 samples/s: filling
// from 50 to 100 (volume) at a pressure of 10, contraction from 10 to 110, ejection back to
// 50 at 110, relaxation to 10. Each side takes 100 samples and every corner is a sample, so
// the loop's area is 50 x 100 = 5000 exactly.
#include "CAutoMarkCalculation.h"
#include "CZvoOnlineCalcData.h"

#include "CycleShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using C = CAutoMarkCalculation;
using zvotest::Corners;

constexpr float kLoopRate = 1000;
constexpr int64_t kLoopStart = 10;
constexpr int64_t kLoopEnd = 410;
constexpr size_t kLoopSeries = 500;

// The corners of one lap, repeated every 400 samples from the loop's start.
std::deque<float> Lap(const Corners& corners)
{
    const std::deque<float> one = zvotest::PiecewiseSeries(401, corners);
    return zvotest::SeriesOf(kLoopSeries,
                             [&](int64_t i) { return one[static_cast<size_t>(((i - kLoopStart) % 400 + 400) % 400)]; });
}

const Corners kLoopPressure = {{0, 10}, {100, 10}, {200, 110}, {300, 110}, {400, 10}};
const Corners kLoopVolume = {{0, 50}, {100, 100}, {200, 100}, {300, 50}, {400, 50}};

struct LoopCall
{
    std::deque<float> p = Lap(kLoopPressure);
    std::deque<float> v = Lap(kLoopVolume);
    std::deque<float> ecg;
    int64_t start = kLoopStart, end = kLoopEnd;
    float fit_limit = 10;
    int es_offset = 0, es_algorithm = C::PV_ES_MAX_PV_RATIO, ed_offset = 0;

    std::vector<double> Run() const
    {
        return C::CalculatePVLoopParameters(p, v, ecg, kLoopRate, start, end, fit_limit, es_offset, es_algorithm,
                                            ed_offset, 0);
    }
};

// Each side of the loop as a sample index.
int64_t At(int64_t u)
{
    return kLoopStart + u;
}

} // namespace

TEST(PVLoopParameters, TheRowMeasuresTheLoop)
{
    const std::vector<double> row = LoopCall().Run();
    ASSERT_EQ(row.size(), static_cast<size_t>(C::PV_ROW_SIZE));
    // The largest normalised ratio is at the end of ejection (300), the smallest at the end
    // of filling (100): ES one sample before, ED one sample after.
    const int64_t es = At(299);
    const int64_t ed = At(101);
    const double esv = 50.5, edv = 100, sv = 49.5;
    struct Expected
    {
        size_t column;
        double value;
        double tolerance;
    };
    const Expected expected[] = {
        {C::PV_ROW_BEAT, 1, 0},
        {C::PV_ROW_TIME, At(200) / 1000.0, 1e-12},
        {C::PV_ROW_HEART_RATE, 150, 0},
        {C::PV_ROW_ESP, 110, 0},
        {C::PV_ROW_EDP, 11, 0},
        {C::PV_ROW_MAX_PRESSURE, 110, 0},
        {C::PV_ROW_MIN_PRESSURE, 10, 0},
        // A slope of one a sample is 1000 per second once six samples lie on it.
        {C::PV_ROW_MAX_DPDT, 1000, 1e-3},
        {C::PV_ROW_MIN_DPDT, -1000, 1e-3},
        {C::PV_ROW_MAX_VOLUME, 100, 0},
        {C::PV_ROW_MIN_VOLUME, 50, 0},
        {C::PV_ROW_ESV, esv, 0},
        {C::PV_ROW_EDV, edv, 0},
        {C::PV_ROW_STROKE_VOLUME, sv, 0},
        {C::PV_ROW_CARDIAC_OUTPUT, 150 * sv, 1e-9},
        {C::PV_ROW_EJECTION_FRACTION, sv * 100 / edv, 1e-9},
        {C::PV_ROW_STROKE_WORK, 5000 * 0.000133, 1e-12},
        // Filling at 10 with a volume slope of 500 per second.
        // rate / 9 is taken in single precision (relative 4e-8).
        {C::PV_ROW_MAX_POWER, 5000 * 0.000133, 1e-7},
        {C::PV_ROW_PRELOAD_ADJUSTED_POWER, 5000 * 0.000133 / (edv * edv), 1e-11},
        {C::PV_ROW_ARTERIAL_ELASTANCE, 110 / sv, 1e-6},
        {C::PV_ROW_TAU_MIRSKY, 56, 1e-4}, // 55 at 355, from ES
        {C::PV_ROW_P_AT_MAX_DPDT, 12, 0}, // max dP/dt at 105, less 3
        {C::PV_ROW_P_AT_MAX_DVDT, 10, 0}, // at 5, less 3
        {C::PV_ROW_P_AT_MIN_DPDT, 108, 0},
        {C::PV_ROW_P_AT_MIN_DVDT, 110, 0},
        {C::PV_ROW_EJECTION_AREA, 99 * 0.5 * 110, 1e-9},
        {C::PV_ROW_LOOP_AREA, 5000, 1e-9},
        {C::PV_ROW_ES, static_cast<double>(es), 0},
        {C::PV_ROW_ED, static_cast<double>(ed), 0},
        {C::PV_ROW_MAX_DPDT_INDEX, static_cast<double>(At(102)), 0},
        {C::PV_ROW_MIN_DPDT_INDEX, static_cast<double>(At(302)), 0},
        {C::PV_ROW_PEAK, static_cast<double>(At(200)), 0},
        {C::PV_ROW_MIN_PRESSURE_INDEX, static_cast<double>(At(0)), 0},
        {C::PV_ROW_MAX_VOLUME_INDEX, static_cast<double>(At(100)), 0},
        {C::PV_ROW_MIN_VOLUME_INDEX, static_cast<double>(At(0)), 0},
        // Fitted from the reduced min dP/dt while above EDP + 10 = 21: down to 22 at 388.
        {C::PV_ROW_LAST_FIT_SAMPLE, static_cast<double>(At(388)), 0},
        {C::PV_ROW_PVA, 0, 0},
        {C::PV_ROW_POTENTIAL_ENERGY, 0, 0},
        {C::PV_ROW_EFFICIENCY, 0, 0},
        {42, 0, 0},
    };
    for (const Expected& e : expected)
        EXPECT_NEAR(row[e.column], e.value, e.tolerance) << "column " << e.column;
    // The relaxation falls along a straight line, which the exponential through its
    // logarithm fits with a positive time constant (the outside check compares all three).
    EXPECT_GT(row[C::PV_ROW_TAU_WEISS], 0);
}

// The four end-systolic rules, the end-diastolic rule with and without the ECG, and the
// offsets; every landmark pushed beyond either end of the cycle stays on its first or last
// sample, and what is read there is the cycle's own.
TEST(PVLoopParameters, EndSystolicAndEndDiastolicRules)
{
    struct Case
    {
        const char* what;
        int algorithm;
        int es_offset;
        int ed_offset;
        bool ecg;
        int64_t es, ed;
    };
    const Case cases[] = {
        {"max PV ratio", C::PV_ES_MAX_PV_RATIO, 0, 0, false, At(299), At(101)},
        {"max P", C::PV_ES_MAX_PRESSURE, 0, 0, false, At(200), At(101)},
        {"min dP/dt", C::PV_ES_MIN_DPDT, 0, 0, false, At(302), At(101)},
        {"max dP/dt", C::PV_ES_MAX_DPDT, 0, 0, false, At(102), At(101)},
        {"an unknown rule takes the ratio", 7, 0, 0, false, At(299), At(101)},
        {"offsets", C::PV_ES_MAX_PRESSURE, 4, -6, false, At(204), At(95)},
        {"the ECG's R wave", C::PV_ES_MAX_PRESSURE, 0, 0, true, At(200), At(50)},
        {"the ECG's R wave with an offset", C::PV_ES_MAX_PRESSURE, 0, 3, true, At(200), At(53)},
        {"ES past the end", C::PV_ES_MAX_PRESSURE, 1000, 0, false, kLoopEnd - 1, At(101)},
        {"ES before the start", C::PV_ES_MAX_DPDT, -1000, 0, false, kLoopStart, At(101)},
        {"ED past the end", C::PV_ES_MAX_PRESSURE, 0, 1000, false, At(200), kLoopEnd - 1},
        {"ED before the start", C::PV_ES_MAX_PRESSURE, 0, -1000, true, At(200), kLoopStart},
        {"offsets at the int limits", C::PV_ES_MAX_PRESSURE, INT32_MAX, INT32_MIN, false, kLoopEnd - 1, kLoopStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopCall loop;
        loop.es_algorithm = c.algorithm;
        loop.es_offset = c.es_offset;
        loop.ed_offset = c.ed_offset;
        if (c.ecg)
            loop.ecg = zvotest::SeriesOf(kLoopSeries, [](int64_t i) { return i == At(50) ? 2.0 : 0.0; });
        const std::vector<double> row = loop.Run();
        EXPECT_EQ(row[C::PV_ROW_ES], static_cast<double>(c.es));
        EXPECT_EQ(row[C::PV_ROW_ED], static_cast<double>(c.ed));
        EXPECT_EQ(row[C::PV_ROW_ESP], loop.p[static_cast<size_t>(c.es)]);
        EXPECT_EQ(row[C::PV_ROW_EDV], loop.v[static_cast<size_t>(c.ed)]);
    }
    // An ECG that ends at the cycle's end is not used.
    LoopCall loop;
    loop.ecg = zvotest::SeriesOf(static_cast<size_t>(kLoopEnd), [](int64_t i) { return i == At(50) ? 2.0 : 0.0; });
    EXPECT_EQ(loop.Run()[C::PV_ROW_ED], static_cast<double>(At(101)));
}

// Traversed the other way round, the loop has the same positive area and stroke work.
TEST(PVLoopParameters, StrokeWorkEitherWayRound)
{
    LoopCall forward;
    LoopCall backward;
    for (int64_t j = 0; j < kLoopEnd - kLoopStart; ++j) {
        backward.p[static_cast<size_t>(kLoopStart + j)] = forward.p[static_cast<size_t>(kLoopEnd - 1 - j)];
        backward.v[static_cast<size_t>(kLoopStart + j)] = forward.v[static_cast<size_t>(kLoopEnd - 1 - j)];
    }
    const std::vector<double> a = forward.Run();
    const std::vector<double> b = backward.Run();
    EXPECT_NEAR(a[C::PV_ROW_LOOP_AREA], 5000, 1e-9);
    EXPECT_NEAR(b[C::PV_ROW_LOOP_AREA], 5000, 1e-9);
    EXPECT_NEAR(b[C::PV_ROW_STROKE_WORK], a[C::PV_ROW_STROKE_WORK], 1e-12);
}

// A cycle that ends before the pressure halves keeps Tau Mirsky -1; one whose pressure never
// rises above EDP plus the fit limit after the fastest fall fits nothing, and its last fit
// sample is 0.
TEST(PVLoopParameters, RelaxationValuesThatCannotBeMeasured)
{
    LoopCall short_cycle;
    short_cycle.end = At(350); // 60 at the end, above half of 110
    EXPECT_EQ(short_cycle.Run()[C::PV_ROW_TAU_MIRSKY], -1);

    LoopCall high_limit;
    high_limit.fit_limit = 200;
    const std::vector<double> row = high_limit.Run();
    for (size_t k : {C::PV_ROW_TAU_WEISS, C::PV_ROW_TAU_LOGISTIC, C::PV_ROW_TAU_GLANTZ})
        EXPECT_EQ(row[k], -1) << k;
    EXPECT_EQ(row[C::PV_ROW_LAST_FIT_SAMPLE], 0);
}

// A flat pressure has no normalised ratio: ES (one before the ratio's candidate, the start)
// stays at the start and ED one after it; the derivatives are 0, their indices the start
// (the lag taken off stays inside the cycle), and no value is not a number.
TEST(PVLoopParameters, AFlatPressure)
{
    LoopCall flat;
    flat.p = std::deque<float>(kLoopSeries, 50.0f);
    const std::vector<double> row = flat.Run();
    EXPECT_EQ(row[C::PV_ROW_ES], kLoopStart);
    EXPECT_EQ(row[C::PV_ROW_ED], kLoopStart + 1);
    EXPECT_EQ(row[C::PV_ROW_MAX_DPDT], 0);
    EXPECT_EQ(row[C::PV_ROW_MAX_DPDT_INDEX], kLoopStart);
    EXPECT_EQ(row[C::PV_ROW_MIN_DPDT_INDEX], kLoopStart);
    EXPECT_EQ(row[C::PV_ROW_TAU_MIRSKY], -1);
    for (size_t k = 0; k < row.size(); ++k)
        EXPECT_TRUE(std::isfinite(row[k])) << k;
    // A flat volume as well: no stroke volume, so no ejection fraction or elastance.
    flat.v = std::deque<float>(kLoopSeries, 80.0f);
    const std::vector<double> still = flat.Run();
    EXPECT_EQ(still[C::PV_ROW_STROKE_VOLUME], 0);
    EXPECT_EQ(still[C::PV_ROW_ARTERIAL_ELASTANCE], 0);
    for (size_t k = 0; k < still.size(); ++k)
        EXPECT_TRUE(std::isfinite(still[k])) << k;
}

// Cycles outside the series give a row of zeros and read nothing outside.
TEST(PVLoopParameters, CyclesOutsideTheSeriesGiveZeros)
{
    struct Case
    {
        const char* what;
        int64_t start, end;
        size_t p_size, v_size;
    };
    for (const Case& c : {Case{"a negative start", -2, kLoopEnd, kLoopSeries, kLoopSeries},
                          Case{"an empty cycle", kLoopEnd, kLoopEnd, kLoopSeries, kLoopSeries},
                          Case{"an end before the start", kLoopEnd, kLoopStart, kLoopSeries, kLoopSeries},
                          Case{"a pressure shorter than the cycle", kLoopStart, kLoopEnd, kLoopEnd - 1, kLoopSeries},
                          Case{"a volume shorter than the cycle", kLoopStart, kLoopEnd, kLoopSeries, 0}}) {
        SCOPED_TRACE(c.what);
        LoopCall loop;
        loop.start = c.start;
        loop.end = c.end;
        loop.p.resize(c.p_size);
        loop.v.resize(c.v_size);
        const std::vector<double> row = loop.Run();
        ASSERT_EQ(row.size(), static_cast<size_t>(C::PV_ROW_SIZE));
        for (double value : row)
            EXPECT_EQ(value, 0);
    }
    // A cycle from the series' first sample to its last is measured, its samples before the
    // start taken as the first one.
    LoopCall whole;
    whole.start = 0;
    whole.end = kLoopSeries;
    EXPECT_EQ(whole.Run()[C::PV_ROW_BEAT], 1);
}

// The row's first columns are the catalog's, in its order.
TEST(PVLoopParameters, TheRowFollowsTheCatalog)
{
    using D = CZvoOnlineCalcData;
    ASSERT_EQ(D::Online_PVLOOP_Long_Labels.size(), static_cast<size_t>(C::PV_ROW_NUM_CATALOG_COLUMNS));
    EXPECT_EQ(D::NUM_PVLOOP_PARAMETERS, C::PV_ROW_NUM_CATALOG_COLUMNS);
    EXPECT_EQ(D::Online_PVLOOP_Long_Labels[C::PV_ROW_ESP], "End Systolic Pressure (ESP)");
    EXPECT_EQ(D::Online_PVLOOP_Long_Labels[C::PV_ROW_STROKE_WORK], "Stroke Work (SW)");
    EXPECT_EQ(D::Online_PVLOOP_Long_Labels[C::PV_ROW_TAU_WEISS], "Tau Weiss");
    EXPECT_EQ(D::Online_PVLOOP_Long_Labels[C::PV_ROW_P_AT_MIN_DVDT], "P@dV/dt min");
}
