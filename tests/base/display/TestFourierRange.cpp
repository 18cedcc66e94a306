// The FFT window's frequency and power ranges and the snapping of its time cursors to whole
// FFT lengths.
#include "CFFTCursorSnap.h"
#include "CFourierRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CFourierRange Range(float x_start, float x_end, float y_min = 0.0f, float y_max = 1.0f)
{
    CFourierRange range;
    range.m_x_start = x_start;
    range.m_x_end = x_end;
    range.m_y_min = y_min;
    range.m_y_max = y_max;
    return range;
}

TEST(FourierRange, DoubleDisplayTimeStaysWithinTheSpectrum)
{
    const struct
    {
        float start, end, want_start, want_end;
    } cases[] = {
        {0.6f, 0.8f, 0.6f, 1.0f}, {0.3f, 0.8f, 0.0f, 1.0f}, {0.0f, 0.25f, 0.0f, 0.5f}, {0.7f, 0.9f, 0.6f, 1.0f}};
    for (const auto& c : cases) {
        CFourierRange range = Range(c.start, c.end);
        range.DoubleDisplay();
        EXPECT_FLOAT_EQ(range.m_x_start, c.want_start) << c.start << " " << c.end;
        EXPECT_FLOAT_EQ(range.m_x_end, c.want_end) << c.start << " " << c.end;
    }
}

TEST(FourierRange, HalfDisplayTimeThenSnapFallsOnWholeValues)
{
    CFourierRange range;
    range.HalfDisplay();
    EXPECT_FLOAT_EQ(range.m_x_end, 0.5f);
    // 500 values: 0.3 of them is 150 values exactly, 0.3015 is cut back to 150.
    range = Range(0.3015f, 0.7f);
    range.SnapToValues(500.0f);
    EXPECT_FLOAT_EQ(range.m_x_start * 500.0f, 150.0f);
    EXPECT_FLOAT_EQ(range.m_x_end * 500.0f, 350.0f);
}

TEST(FourierRange, ZoomOutIsLimitedByTheSpectrumsExtremes)
{
    const std::vector<double> spectrum = {0.0, 0.1, 0.2, 0.05};
    CFourierRange range;
    range.ZoomOut(spectrum);
    EXPECT_FLOAT_EQ(range.m_y_max, 0.22f);
    EXPECT_FLOAT_EQ(range.m_y_min, -0.5f);
    range.Clamp();
    EXPECT_FLOAT_EQ(range.m_y_min, 0.0f);

    // Without a spectrum the doubling alone applies.
    range = CFourierRange();
    range.ZoomOut({});
    EXPECT_FLOAT_EQ(range.m_y_max, 1.5f);
    EXPECT_FLOAT_EQ(range.m_y_min, -0.5f);
}

TEST(FourierRange, AutoScaleLooksAtTheVisibleValuesOnly)
{
    const std::vector<double> spectrum = {9.0, 1.0, 2.0, 4.0, 3.0, 8.0, 7.0, 6.0, 5.0, 9.5};
    CFourierRange range = Range(0.1f, 0.5f);
    range.AutoScale(spectrum);
    EXPECT_FLOAT_EQ(range.m_y_max, 4.4f);
    EXPECT_FLOAT_EQ(range.m_y_min, 0.8f);
    // One visible value: both ends from it.
    range = Range(0.3f, 0.4f);
    range.AutoScale(spectrum);
    EXPECT_FLOAT_EQ(range.m_y_max, 4.4f);
    EXPECT_FLOAT_EQ(range.m_y_min, 3.2f);
    // Empty spectrum or a start past the end: unchanged.
    range = Range(0.0f, 1.0f, 0.5f, 2.0f);
    range.AutoScale({});
    EXPECT_FLOAT_EQ(range.m_y_min, 0.5f);
    EXPECT_FLOAT_EQ(range.m_y_max, 2.0f);
    range = Range(1.0f, 1.0f, 0.5f, 2.0f);
    range.AutoScale(spectrum);
    EXPECT_FLOAT_EQ(range.m_y_min, 0.5f);
    EXPECT_FLOAT_EQ(range.m_y_max, 2.0f);
}

TEST(FourierRange, ADragBelowZeroKeepsTheSpan)
{
    CFourierRange range = Range(0.0f, 1.0f, 0.2f, 1.2f);
    range.Offset(-0.5f);
    EXPECT_FLOAT_EQ(range.m_y_min, 0.0f);
    EXPECT_FLOAT_EQ(range.m_y_max, 1.0f);
    range.Offset(0.25f);
    EXPECT_FLOAT_EQ(range.m_y_min, 0.25f);
    EXPECT_FLOAT_EQ(range.m_y_max, 1.25f);
}

TEST(FourierRange, ScrollingMovesByWholeValuesAndEndsAtOne)
{
    // 500 values per unit fraction.
    CFourierRange range = Range(0.2f, 0.4f);
    range.ScrollLine(1, 500.0f);
    EXPECT_FLOAT_EQ(range.m_x_start * 500.0f, 101.0f);
    EXPECT_FLOAT_EQ((range.m_x_end - range.m_x_start) * 500.0f, 100.0f);
    range.ScrollLine(-1, 500.0f);
    EXPECT_FLOAT_EQ(range.m_x_start * 500.0f, 100.0f);
    range = Range(0.0f, 0.2f);
    range.ScrollLine(-1, 500.0f);
    EXPECT_FLOAT_EQ(range.m_x_start, 0.0f);
    range = Range(0.75f, 1.0f);
    range.ScrollLine(1, 500.0f);
    EXPECT_FLOAT_EQ(range.m_x_end, 1.0f);
    EXPECT_FLOAT_EQ(range.m_x_start, 0.75f);
    range.ScrollTo(100, 500.0f);
    EXPECT_FLOAT_EQ(range.m_x_start, 0.2f);
    EXPECT_FLOAT_EQ(range.m_x_end, 0.45f);
}

TEST(FourierRange, ZoomBetweenCursorsNeedsASpectrum)
{
    CFourierRange range = Range(0.1f, 0.9f);
    range.ZoomBetween(3, 7, 0);
    EXPECT_FLOAT_EQ(range.m_x_start, 0.1f);
    EXPECT_FLOAT_EQ(range.m_x_end, 0.9f);
    range.ZoomBetween(25, 75, 100);
    EXPECT_FLOAT_EQ(range.m_x_start, 0.25f);
    EXPECT_FLOAT_EQ(range.m_x_end, 0.75f);
}

TEST(FourierRange, FrequenciesBecomeFractionsOfHalfTheDisplaySpeed)
{
    CFourierRange range;
    range.SetFrequencies(50.0f, 250.0f, 1000.0f);
    EXPECT_FLOAT_EQ(range.m_x_start, 0.1f);
    EXPECT_FLOAT_EQ(range.m_x_end, 0.5f);
    range.ShowAllFrequencies();
    EXPECT_FLOAT_EQ(range.m_x_end, 1.0f);
}

TEST(FFTCursorSnap, SpansBecomeWholeFFTLengthsOnTheDisplay)
{
    const struct
    {
        long c1, c2, n, points, want1, want2;
    } cases[] = {
        {100, 2300, 1000, 10000, 100, 2100},   // 2.2 lengths: down to 2
        {100, 2700, 1000, 10000, 100, 3100},   // 2.6 lengths: up to 3
        {100, 2600, 1000, 10000, 100, 2100},   // exactly half: down
        {7000, 9800, 1000, 10000, 7000, 9000}, // up would leave the display
        {100, 400, 1000, 10000, 100, 1100},    // shorter than one length
        {9500, 9800, 1000, 10000, 8999, 9999}, // one length, moved left at the end
        {100, 400, 10000, 10000, 100, 400},    // no snapping when n is the whole display
    };
    for (const auto& c : cases) {
        long first = c.c1;
        long second = c.c2;
        CFFTCursorSnap::Snap(first, second, c.n, c.points);
        EXPECT_EQ(first, c.want1) << c.c1 << " " << c.c2;
        EXPECT_EQ(second, c.want2) << c.c1 << " " << c.c2;
    }
}

} // namespace
