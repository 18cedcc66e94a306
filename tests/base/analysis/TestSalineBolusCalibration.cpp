// The saline-bolus calibration on synthetic loops whose measured volume is the true volume,
// scaled by the bolus, plus a known parallel volume.
#include "CSalineBolusCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int BOLUS_PERIOD = 200; // points per cycle
constexpr int BOLUS_CYCLES = 12;
constexpr float BOLUS_YMAX = 200;
constexpr float BOLUS_YMIN = 0;
constexpr double BOLUS_PARALLEL = 30;
// Past the first threshold crossing, before the first minimum.
constexpr float BOLUS_START = BOLUS_PERIOD / 2 - 20;

// Pressure scaled to its display range, starting half a cycle in so that the first minimum
// falls inside the trace; the volume falls from end-diastole to end-systole while the pressure
// is up. The bolus raises the measured volume cycle by cycle (scale s), the parallel volume
// adds to it unchanged. Cycles begin at samples BOLUS_PERIOD / 2 + k BOLUS_PERIOD.
struct BolusLoops
{
    std::vector<float> pressure;
    std::vector<float> volume;

    explicit BolusLoops(double parallel = BOLUS_PARALLEL)
    {
        for (int i = 0; i < BOLUS_PERIOD * BOLUS_CYCLES; ++i) {
            const int t = i + BOLUS_PERIOD / 2;
            const double s = 1.0 + 0.06 * (t / BOLUS_PERIOD);
            const double phase = static_cast<double>(t % BOLUS_PERIOD) / BOLUS_PERIOD;
            pressure.push_back(static_cast<float>(0.5 - 0.45 * std::cos(2 * M_PI * phase)));
            const double ejection = 0.5 - 0.5 * std::cos(2 * M_PI * phase);
            const double true_volume = 100 - 50 * ejection;
            volume.push_back(static_cast<float>((s * true_volume + parallel - BOLUS_YMIN) / (BOLUS_YMAX - BOLUS_YMIN)));
        }
    }
    std::vector<float> Traces() const { return CSalineBolusCalibration::Traces(pressure, volume); }
};

} // namespace

TEST(SalineBolusCalibration, TheKnownParallelVolumeIsFound)
{
    const BolusLoops loops;
    CSalineBolusCalibration::Result result;
    ASSERT_EQ(CSalineBolusCalibration::Calculate(loops.Traces(), BOLUS_START, BOLUS_PERIOD * BOLUS_CYCLES - 10,
                                                 BOLUS_YMAX, BOLUS_YMIN, 1, result),
              CSalineBolusCalibration::Status::CALCULATED);
    EXPECT_EQ(result.cycles.size(), static_cast<size_t>(BOLUS_CYCLES - 1));
    EXPECT_NEAR(result.parallel, BOLUS_PARALLEL, 0.03 * BOLUS_PARALLEL);
    EXPECT_NEAR(result.slope, 0.5, 0.02);
    EXPECT_GT(result.r, 0.999);
    // End-diastole is the larger volume of each cycle.
    for (const auto& cycle : result.cycles)
        EXPECT_GT(cycle.edv, cycle.esv);
    // The plot scale includes zero and every point.
    EXPECT_LE(result.bottom, 0);
    EXPECT_GT(result.top, result.cycles.back().edv);
    EXPECT_DOUBLE_EQ(result.span, result.top - result.bottom);
}

TEST(SalineBolusCalibration, AlphaDividesEveryValue)
{
    const BolusLoops loops;
    CSalineBolusCalibration::Result one;
    CSalineBolusCalibration::Result two;
    const float end = BOLUS_PERIOD * BOLUS_CYCLES - 10;
    CSalineBolusCalibration::Calculate(loops.Traces(), BOLUS_START, end, BOLUS_YMAX, BOLUS_YMIN, 1, one);
    CSalineBolusCalibration::Calculate(loops.Traces(), BOLUS_START, end, BOLUS_YMAX, BOLUS_YMIN, 2, two);
    ASSERT_EQ(one.cycles.size(), two.cycles.size());
    EXPECT_DOUBLE_EQ(two.cycles[0].edv, one.cycles[0].edv / 2);
    EXPECT_NEAR(two.parallel, one.parallel / 2, 1e-3);
}

// Minima strictly between the cursors; a first cursor right of the second runs to the end.
TEST(SalineBolusCalibration, CyclesAreTheMinimaInsideTheRegion)
{
    const std::vector<float> traces = BolusLoops().Traces();
    const std::vector<int> all = CSalineBolusCalibration::Minima(traces, 0, BOLUS_PERIOD * BOLUS_CYCLES);
    ASSERT_GE(all.size(), 3u);
    const float on_minimum = static_cast<float>(all[1]);
    const std::vector<int> from_minimum = CSalineBolusCalibration::Minima(traces, on_minimum, 1e9F);
    ASSERT_FALSE(from_minimum.empty());
    EXPECT_GT(from_minimum.front(), all[1]);
    const std::vector<int> reversed = CSalineBolusCalibration::Minima(traces, on_minimum - 1, 5);
    EXPECT_EQ(reversed.front(), all[1]);
    EXPECT_EQ(reversed.back(), all.back());
}

TEST(SalineBolusCalibration, NoResultWithoutTwoCyclesOrAFiniteLine)
{
    const std::vector<float> traces = BolusLoops().Traces();
    CSalineBolusCalibration::Result result;
    result.parallel = 7;
    // One minimum: no cycle.
    EXPECT_EQ(
        CSalineBolusCalibration::Calculate(traces, BOLUS_START, BOLUS_PERIOD + 50, BOLUS_YMAX, BOLUS_YMIN, 1, result),
        CSalineBolusCalibration::Status::TOO_FEW_CYCLES);
    // Two minima: one cycle, no line.
    EXPECT_EQ(
        CSalineBolusCalibration::Calculate(traces, BOLUS_START, BOLUS_PERIOD + 150, BOLUS_YMAX, BOLUS_YMIN, 1, result),
        CSalineBolusCalibration::Status::NOT_FINITE);
    // Alpha 0 gives infinite values.
    EXPECT_EQ(CSalineBolusCalibration::Calculate(traces, BOLUS_START, BOLUS_PERIOD * BOLUS_CYCLES - 10, BOLUS_YMAX,
                                                 BOLUS_YMIN, 0, result),
              CSalineBolusCalibration::Status::NOT_FINITE);
    EXPECT_EQ(result.parallel, 7);
}
