// The respiratory module's pass over the breaths between the cursors and its summary's
// channel lines.
#include "CAutoMarkCalculation.h"
#include "CCycleChannelSeries.h"
#include "CycleSeriesTestSupport.h"
#include "COfflineCalcData.h"
#include "CRESPSelectionPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using C = CAutoMarkCalculation;

CCycleChannelSeries RESPSeries(const std::vector<double>& volume, double hi, double lo)
{
    CCycleChannelSeries series = cycletest::SeriesOfValues(volume, hi, lo);
    series.DeriveRunning(1000.0f);
    return series;
}

// After 50 points of a slow expiration (0.1 L/s) that ends at 2 mL, breaths of the given lengths, each
// 0.25 x (1 - cos) of tidal volume 0.5 over its length. A breath starts where the volume is
// lowest before its expiration; the last breath's expiration closes the one before it.
constexpr int RESP_LEAD_IN = 50;
std::vector<double> Breaths(const std::vector<int>& lengths)
{
    std::vector<double> v;
    for (int t = 0; t < RESP_LEAD_IN; ++t)
        v.push_back(0.002 + 0.0001 * double(RESP_LEAD_IN - t));
    for (const int n : lengths)
        for (int t = 0; t < n; ++t)
            v.push_back(0.25 * (1.0 - std::cos(2.0 * M_PI * t / n)));
    v.push_back(0.0);
    return v;
}

COfflineCalcData RESPRecord(double end_of_breath, double level, double sensitivity)
{
    COfflineCalcData record;
    record.m_channels = {0, 1000};
    record.m_parameters = {end_of_breath, level, sensitivity};
    return record;
}

struct Pass
{
    CCycleChannelSeries series;
    COfflineCalcData settings = RESPRecord(1, 70, 5);
    std::deque<float> pressure;
    CRESPSelectionPass pass;

    explicit Pass(const std::vector<int>& lengths) : series(RESPSeries(Breaths(lengths), 0.6, -0.1)) {}
    void Run(int64_t start, int64_t end)
    {
        const float upper = float(double(series.m_derivative_max) / 5);
        const float lower = float(double(series.m_derivative_min) / 5);
        pass.Run(settings, series, pressure, 1000.0f, upper, lower, start, end);
    }
};

} // namespace

TEST(RESPSelectionPass, BreathsFromStartToStartWithTheWindowOfTheLongest)
{
    // Breaths of 100, 120 and 90 points (and one after them): a window of 144 points.
    Pass p({100, 120, 90, 100});
    p.Run(0, int64_t(p.series.m_values.size()));
    ASSERT_EQ(p.pass.m_starts, (std::vector<int>{50, 150, 270, 360}));
    ASSERT_EQ(p.pass.NumCycles(), 3);
    EXPECT_EQ(p.pass.m_window_length, 144);
    const auto& v = p.series.m_values;
    const auto& q = p.series.m_derivative;
    for (size_t k = 0; k < 3; ++k) {
        const int64_t f = k + 2 < p.pass.m_starts.size() ? p.pass.m_starts[k + 2] : int64_t(v.size());
        EXPECT_EQ(p.pass.m_rows[k], C::CalculateRESPParametersForCycle(p.settings, v, q, p.pressure, 1000.0f,
                                                                       p.pass.m_starts[k], p.pass.m_starts[k + 1], f))
            << k;
        EXPECT_NEAR(p.pass.m_rows[k][C::RESP_ROW_TIDAL_VOLUME], 0.5, 1e-3) << k;
        // No pressure: no compliance, resistance or conductance.
        EXPECT_EQ(p.pass.m_rows[k][C::RESP_ROW_COMPLIANCE], 0.0) << k;
    }
    EXPECT_NEAR(p.pass.m_rows[1][C::RESP_ROW_RATE], 60.0 * 1000 / 120, 1e-9);
}

TEST(RESPSelectionPass, APressureSeriesShorterThanABreathLeavesItsPressureColumns)
{
    Pass p({400, 400, 400, 400});
    // p = V / 0.05 + 2 x flow, on the module's own flow.
    for (size_t i = 0; i < p.series.m_values.size(); ++i)
        p.pressure.push_back(float(p.series.m_values[i] / 0.05 + 2.0 * p.series.m_derivative[i]));
    p.pressure.resize(RESP_LEAD_IN + 500);
    p.Run(0, int64_t(p.series.m_values.size()));
    ASSERT_EQ(p.pass.NumCycles(), 3);
    const std::vector<double>& held = p.pass.m_rows[0];
    EXPECT_NEAR(held[C::RESP_ROW_COMPLIANCE], 0.05, 0.005);
    EXPECT_NEAR(held[C::RESP_ROW_RESISTANCE], 2.0, 0.2);
    EXPECT_NEAR(held[C::RESP_ROW_CONDUCTANCE], 0.5, 0.05);
    for (const size_t k : {1u, 2u})
        for (size_t c = C::RESP_ROW_COMPLIANCE; c < C::RESP_ROW_SIZE; ++c)
            EXPECT_EQ(p.pass.m_rows[k][c], 0.0) << k << " " << c;
}

TEST(RESPSelectionPass, AnApnoeaNotFoundHasNoTime)
{
    // Breaths that never fall back below 1 % of their largest volume: raised by 0.1 L.
    Pass p({400, 400, 400, 400});
    for (float& x : p.series.m_values)
        x += 0.1f;
    p.Run(0, int64_t(p.series.m_values.size()));
    ASSERT_EQ(p.pass.NumCycles(), 3);
    for (const std::vector<double>& row : p.pass.m_rows)
        EXPECT_EQ(row[C::RESP_ROW_APNEIC_TIME], -1.0);
    EXPECT_EQ(RESP_NO_VALUE_COLUMN, size_t(C::RESP_ROW_APNEIC_TIME));
}

TEST(RESPSelectionPass, FewerThanTwoStartsGiveNoBreath)
{
    Pass p({400, 400, 400});
    p.Run(150, 350);
    EXPECT_EQ(p.pass.NumCycles(), 0);
    EXPECT_TRUE(p.pass.m_rows.empty());
    CRESPSelectionPass empty;
    empty.Run(p.settings, CCycleChannelSeries(), {}, 1000.0f, 1.0f, -1.0f, 0, 100);
    EXPECT_EQ(empty.NumCycles(), 0);
}

TEST(RESPChannelLines, TheVolumeLineAndThePressureLineWhenThereIsOne)
{
    EXPECT_EQ(RESPChannelLines("Vol", "Paw"), wxString("Volume Channel: \tVol\nPressure Channel: \tPaw\n"));
    EXPECT_EQ(RESPChannelLines("Vol", ""), wxString("Volume Channel: \tVol\n"));
    EXPECT_EQ(RESPChannelLines("", ""), wxString("Volume Channel: \tNot Selected\n"));
}
