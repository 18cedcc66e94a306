// The one table of the four EEG bands: the bins of a one-second segment and of a spectrum
// of another length.
#include "CMontageBands.h"

#include <gtest/gtest.h>

namespace {

using Bands = CMontageBands;

TEST(MontageBands, BinsOfOneSecondStopBelowHalfTheSegment)
{
    struct Case
    {
        int n;
        int band;
        int first, end;
    };
    // The end is one past the last bin and is cut at n / 2 in whole numbers: 30 points give 15,
    // which shortens beta from 40 to 15. The first bin is not cut, so 9 points leave theta as 4 to
    // 4 and alpha as 8 to 4. Both are empty for a loop that runs while the bin is below the end,
    // but end minus first can be negative.
    const Case cases[] = {
        {1000, Bands::ALPHA, 8, 12}, {1000, Bands::BETA, 12, 40}, {1000, Bands::THETA, 4, 7},
        {1000, Bands::DELTA, 1, 3},  {30, Bands::BETA, 12, 15},   {30, Bands::ALPHA, 8, 12},
        {9, Bands::THETA, 4, 4},     {9, Bands::ALPHA, 8, 4},     {0, Bands::DELTA, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " points, band " << c.band);
        const Bands::Bins bins = Bands::OfSecond(c.band, c.n);
        EXPECT_EQ(bins.first, c.first);
        EXPECT_EQ(bins.end, c.end);
    }
}

TEST(MontageBands, BinsOfASpectrumAreTheWholePartsOfTheEdgesAtItsResolution)
{
    struct Case
    {
        int n;
        float speed;
        int bins;
        int band;
        int first, end;
    };
    // Each edge is hertz * n / speed with the fraction dropped, not rounded: beta with 64 points
    // at 100 gives 7.68 and 25.6, hence 7 and 25. A low edge can fall to bin 0, as 12 * 8 / 100 =
    // 0.96 does.
    const Case cases[] = {
        // Half-hertz bins.
        {2000, 1000, 1000, Bands::ALPHA, 16, 24},
        // 8 * 256 / 500 = 4.096 and 12 * 256 / 500 = 6.144.
        {256, 500, 128, Bands::ALPHA, 4, 6},
        // Beta beyond the spectrum is cut at its end.
        {64, 100, 32, Bands::BETA, 7, 25},
        {64, 200, 32, Bands::BETA, 3, 12},
        {16, 100, 8, Bands::BETA, 1, 6},
        {8, 100, 4, Bands::BETA, 0, 3},
        // No speed: no bins.
        {1000, 0, 500, Bands::DELTA, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " points at " << c.speed << ", band " << c.band);
        const Bands::Bins bins = Bands::OfSpectrum(c.band, c.n, c.speed, c.bins);
        EXPECT_EQ(bins.first, c.first);
        EXPECT_EQ(bins.end, c.end);
    }
}

TEST(MontageBands, FieldsInTheOrderOfThePowerRecord)
{
    CEEGPower power;
    // Field has to return a reference into the record, as the loop writes through it. Every band
    // gets a different value, so two swapped fields would show.
    for (int band = 0; band < Bands::NUM_BANDS; ++band)
        Bands::Field(power, band) = static_cast<float>(band + 1);
    EXPECT_EQ(power.m_alpha, 1.0f);
    EXPECT_EQ(power.m_beta, 2.0f);
    EXPECT_EQ(power.m_theta, 3.0f);
    EXPECT_EQ(power.m_delta, 4.0f);
}

} // namespace
