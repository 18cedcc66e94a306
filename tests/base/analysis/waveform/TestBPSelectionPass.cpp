// The working series of the blood-pressure module and its pass over the beats between the
// cursors, on synthetic pressures with known beats.
#include "CAutoMarkCalculation.h"
#include "CBPBeatSeries.h"
#include "CBPSelectionPass.h"
#include "CMark.h"
#include "COfflineCalcData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Row = CAutoMarkCalculation::BPRow;

constexpr float RATE = 1000.0f;
// A beat is 750 points, 0.75 s at this rate.
constexpr int64_t PERIOD = 750;
constexpr double DISPLAY_MAX = 150.0;
constexpr double DISPLAY_MIN = 0.0;

double Bump(double phase, double centre, double width)
{
    // The bump is 1 at its centre and falls to 1/e, about 0.37, at one width to either side.
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

// An arterial pressure of 80 to 130 mmHg with a notch, sinking 0.3 mmHg/s so that every
// beat differs a little; its lowest points lie where the beats meet.
double Arterial(int64_t i)
{
    const double phase = double(i % PERIOD) / double(PERIOD);
    return 80.0 + 40.0 * Bump(phase, 0.3, 0.08) + 3.0 * Bump(phase, 0.55, 0.06) + 12.0 * Bump(phase, 0.5, 0.25) -
           0.3 * double(i) / RATE;
}

double Ventricular(int64_t i)
{
    // The peak lies at phase 0.32, point 240 of each beat. Without the slow sinking of the
    // arterial pressure, all of these beats are alike.
    const double phase = double(i % PERIOD) / double(PERIOD);
    return 5.0 + 110.0 * Bump(phase, 0.32, 0.09);
}

// Four beats' worth of settings: fitting and level settings per pressure as the dialog
// makes them, arterial pressures, and the sensitivity.
COfflineCalcData Settings(double sensitivity)
{
    COfflineCalcData settings;
    // The list gets its full length first, since everything below writes by index.
    settings.m_parameters.assign(41, 0.0);
    // Each pressure has a group of seven entries, of which the first five are set; the last group
    // fills entries 21 to 25.
    for (size_t c = 0; c < 4; ++c) {
        settings.m_parameters[7 * c + 0] = 20;
        settings.m_parameters[7 * c + 1] = 80;
        settings.m_parameters[7 * c + 2] = 50;
        settings.m_parameters[7 * c + 3] = 50;
        settings.m_parameters[7 * c + 4] = 10;
    }
    // The sensitivity is written after the groups, so none of their values can replace it.
    settings.m_parameters[CBPSelectionPass::SENSITIVITY_SETTING] = sensitivity;
    return settings;
}

// The series of a display of n points of pressure 1 (and a ventricular pressure 2 when asked).
CBPBeatSeries Series(int64_t n, const std::function<double(int64_t)>& p1, bool with_p2 = false)
{
    // A pressure whose list stays empty counts as absent. Only pressure 1 also needs the values
    // scaled to the display range.
    std::array<std::deque<float>, CBPBeatSeries::NUM_PRESSURES> pressures;
    std::vector<float> scaled;
    for (int64_t i = 0; i < n; ++i) {
        pressures[0].push_back(float(p1(i)));
        scaled.push_back(float((p1(i) - DISPLAY_MIN) / (DISPLAY_MAX - DISPLAY_MIN)));
        if (with_p2)
            pressures[1].push_back(float(Ventricular(i)));
    }
    CBPBeatSeries series;
    // The values must be taken before Derive, which works out the slopes and the chart from them.
    series.TakeValues(pressures, {}, scaled, DISPLAY_MAX, DISPLAY_MIN);
    series.Derive(RATE, 2);
    return series;
}

TEST(CBPBeatSeries, TheChartShowsPressureOneAboveItsSlopeInTheirRanges)
{
    const CBPBeatSeries series = Series(3000, Arterial);
    const size_t n = 3000;
    // The chart holds three stretches of n points one after another: pressure 1, its slope, and
    // zeros. The loop below indexes all three, so a wrong size ends the test here.
    ASSERT_EQ(series.m_chart.size(), 3 * n);
    EXPECT_GT(series.m_dpdt_max, 0.0f);
    EXPECT_LT(series.m_dpdt_min, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        // Pressure 1 fills the upper half: a scaled value of 0.6 is drawn at 0.8. The slope fills
        // the lower half, its minimum at 0 and its maximum at 0.5.
        EXPECT_FLOAT_EQ(series.m_chart[i], 0.5f * series.m_scaled_p1[i] + 0.5f) << i;
        const double slope = series.m_dpdt_data[0][i];
        EXPECT_FLOAT_EQ(series.m_chart[n + i],
                        float((slope - series.m_dpdt_min) / (double(series.m_dpdt_max) - series.m_dpdt_min) * 0.5))
            << i;
        EXPECT_EQ(series.m_chart[2 * n + i], 0.0f) << i;
    }
    // Only the pressures that have values are smoothed and derived.
    EXPECT_TRUE(series.HasPressure(0));
    EXPECT_FALSE(series.HasPressure(1));
    EXPECT_TRUE(series.m_smoothed_data[1].empty());
    EXPECT_EQ(series.m_d2_data.size(), n);
    EXPECT_EQ(series.m_d4_data.size(), n);
}

TEST(CBPBeatSeries, AFlatPressureDrawsItsSlopeAtTheBottom)
{
    // A constant pressure has a slope range of 0 to 0, and scaling by that span would be 0 / 0.
    // The slope must be drawn at 0 instead.
    const CBPBeatSeries series = Series(2000, [](int64_t) { return 60.0; });
    EXPECT_EQ(series.m_dpdt_max, 0.0f);
    EXPECT_EQ(series.m_dpdt_min, 0.0f);
    for (size_t i = 0; i < 2000; ++i) {
        ASSERT_TRUE(std::isfinite(series.m_chart[i])) << i;
        EXPECT_EQ(series.m_chart[2000 + i], 0.0f) << i;
    }
}

TEST(CBPBeatSeries, WithoutPressureOneThereIsNothing)
{
    std::array<std::deque<float>, CBPBeatSeries::NUM_PRESSURES> pressures;
    // Pressure 2 has values, but without pressure 1 it is not taken either, and a pass over the
    // empty series must end without beats although the selection covers 100 points.
    pressures[1] = std::deque<float>(100, 5.0f);
    CBPBeatSeries series;
    series.TakeValues(pressures, std::deque<float>(100, 0.0f), {}, 1.0, 0.0);
    series.Derive(RATE, 0);
    EXPECT_FALSE(series.HasPressure(0));
    EXPECT_FALSE(series.HasPressure(1));
    EXPECT_TRUE(series.m_chart.empty());
    CBPSelectionPass pass;
    pass.Run(Settings(3), series, RATE, true, 0, 100, {});
    EXPECT_EQ(pass.NumCycles(), 0);
    EXPECT_TRUE(pass.m_rows.empty());
}

// Each boundary is the lowest pressure about it, and the beats follow one another a
// period apart.
void ExpectBeatsAtTheMinima(const CBPSelectionPass& pass, const CBPBeatSeries& series, int64_t start, int64_t end)
{
    const std::deque<float>& p = series.m_pressure_data[0];
    // The boundaries outnumber the beats by one, because each beat runs from one boundary to the
    // next.
    for (size_t k = 0; k < pass.m_boundaries.size(); ++k) {
        const int64_t b = pass.m_boundaries[k];
        EXPECT_GE(b, start);
        EXPECT_LT(b, end);
        const auto from = p.begin() + std::max<int64_t>(b - 100, 0);
        const auto to = p.begin() + std::min<int64_t>(b + 100, int64_t(p.size()));
        // The pressures are compared, not the positions, so equal lowest points are accepted. The
        // window of 100 points to each side is far shorter than a period and is cut at the ends of
        // the display.
        EXPECT_EQ(p[size_t(b)], *std::min_element(from, to)) << b;
        if (k > 0)
            EXPECT_NEAR(double(b - pass.m_boundaries[k - 1]), double(PERIOD), 3.0) << b;
    }
}

TEST(CBPSelectionPass, BeatsBetweenTheMinimaOnTheSlopeAndOnTheLevel)
{
    struct Case
    {
        const char* name;
        bool use_derivative;
        double sensitivity;
        int64_t start;
        int64_t end;
        int cycles;
    };
    // Beats meet at 750 k (a little before, as the pressure sinks).
    const Case cases[] = {
        {"slope, whole display", true, 3.0, 0, 6000, 6},
        {"slope, part of the display", true, 3.0, 700, 4000, 4},
        {"slope, thresholds above every slope", true, 0.5, 0, 6000, 0},
        {"level, whole display", false, 3.0, 0, 6000, 6},
        {"level, part of the display", false, 4.0, 700, 4000, 4},
        {"level, the band as wide as the range", false, 1.0, 0, 6000, 0},
        {"level, a selection past the end", false, 3.0, 7000, 8000, 0},
        {"no sensitivity", true, 0.0, 0, 6000, 0},
        {"a negative sensitivity", false, -2.0, 0, 6000, 0},
        {"a sensitivity that is not a number", true, std::numeric_limits<double>::quiet_NaN(), 0, 6000, 0},
    };
    const CBPBeatSeries series = Series(6000, Arterial, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new pass, so a case that expects no beats cannot inherit rows from the
        // one before.
        CBPSelectionPass pass;
        pass.Run(Settings(c.sensitivity), series, RATE, c.use_derivative, c.start, c.end, {});
        EXPECT_EQ(pass.NumCycles(), c.cycles);
        ASSERT_EQ(pass.m_rows.size(), size_t(c.cycles));
        EXPECT_EQ(pass.m_texts.size(), size_t(c.cycles));
        if (c.cycles == 0) {
            EXPECT_EQ(pass.m_window_length, 0);
            continue;
        }
        ExpectBeatsAtTheMinima(pass, series, c.start, c.end);
        int64_t longest = 0;
        for (size_t k = 0; k < pass.m_rows.size(); ++k) {
            const std::vector<double>& row = pass.m_rows[k];
            ASSERT_EQ(row.size(), size_t(Row::BP_ROW_SIZE));
            EXPECT_EQ(row[Row::BP_ROW_START], double(pass.m_boundaries[k]));
            EXPECT_EQ(row[Row::BP_ROW_NEXT_ED] >= row[Row::BP_ROW_ED], true);
            longest = std::max<int64_t>(longest, pass.m_boundaries[k + 1] - pass.m_boundaries[k]);
        }
        // The window is the longest beat plus a tenth, cut to a whole number: 749 points give
        // 823.9 and so 823.
        EXPECT_EQ(pass.m_window_length, int64_t(double(longest) * 1.1));
    }
}

CMark MarkAt(const wxString& text, int64_t display)
{
    // The sample index is set far from the display index, 6520 for display point 760. A pass that
    // placed marks by sample index would put them in the wrong beats.
    CMark mark(text, 0, long(display) * 2 + 5000, 0, false, MARK_ORDINARY);
    mark.SetDisplayIndex(long(display));
    return mark;
}

TEST(CBPSelectionPass, MarkValuesHoldFromTheirBeatUntilAnotherMarkSetsThem)
{
    const CBPBeatSeries series = Series(6000, Arterial);
    CBPSelectionPass pass;
    // The first run, without marks, only finds the boundaries, so that the marks can be placed
    // relative to them.
    pass.Run(Settings(3), series, RATE, true, 0, 6000, {});
    ASSERT_EQ(pass.NumCycles(), 6);
    // The boundaries are copied because the second run uses the same pass and fills its lists
    // anew.
    const std::vector<int> b = pass.m_boundaries;
    // Marks placed by display point inside beats 1, 3 and 4; their sample indices lie
    // elsewhere.
    const std::vector<CMark> marks = {
        MarkAt("Baro.P.=745mmHg", b[1] + 10),  MarkAt("Temp.=36.5degC: ", b[3] + 1),
        MarkAt("Temp1=37degC", b[3] + 2),      MarkAt("Act2=4#", b[4]),
        MarkAt("Baro.P.= 750 mmHg", b[5] - 1),
    };
    pass.Run(Settings(3), series, RATE, true, 0, 6000, marks);
    ASSERT_EQ(pass.NumCycles(), 6);
    struct Expected
    {
        double pressure;
        double temperature;
        double activity;
        const char* text;
    };
    // A beat includes its first boundary but not the next: marks at b[4] and at b[5] - 1 both
    // belong to beat 4. Values carry over to later beats, texts do not. Beat 3 has two
    // temperatures for column 113 and ends with 37. Texts within one beat are joined with nothing
    // between them.
    const Expected expected[] = {
        {0, 0, 0, ""},
        {745, 0, 0, "Baro.P.=745mmHg"},
        {745, 0, 0, ""},
        {745, 37, 0, "Temp.=36.5degC: Temp1=37degC"},
        {750, 37, 4, "Act2=4#Baro.P.= 750 mmHg"},
        {750, 37, 4, ""},
    };
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pass.m_rows[k][112], expected[k].pressure);
        EXPECT_EQ(pass.m_rows[k][113], expected[k].temperature);
        // Column 126 belongs to Act2=, as activity n is stored in column 124 + n.
        EXPECT_EQ(pass.m_rows[k][126], expected[k].activity);
        EXPECT_EQ(pass.m_texts[k], expected[k].text);
    }
}

} // namespace
