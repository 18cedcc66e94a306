// The Fourier magnitudes of a display channel's selection: segment and bin counts, the short-selection
// message, the cases that compute nothing, power and normalisation, and the cursors that are
// moved into the display. The values themselves are checked against numpy in
// tests/tools/test_display_fourier.py.
#include "DisplayChannelTestSupport.h"
#include "ZvoLogCapture.h"

#include "CDisplayChannel.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The display holds single-precision values: bins agree with the exact ones to a few
// parts in 10^7 of the peak.
constexpr double FOURIER_TOLERANCE = 1e-6;

class DisplayFourier : public ::testing::Test
{
protected:
    void SetUp() override { zvodisplaytest::ResetSharedState(); }
    void TearDown() override { zvodisplaytest::ResetSharedState(); }

    // `points` display points at `speed` per second, a cosine of `hz` and `amplitude`.
    void Load(int points, float speed, double hz, double amplitude)
    {
        channel.ReserveDataSize(points, 1);
        for (int i = 0; i < points; ++i)
            channel.AddData(static_cast<float>(amplitude * std::cos(2.0 * M_PI * hz * i / speed)));
        TestDisplayWindow().m_current_display_speed = speed;
    }
    static void Cursors(long c1, long c2)
    {
        TestDisplayWindow().m_cursor1_point_index = c1;
        TestDisplayWindow().m_cursor2_point_index = c2;
    }

    CChannelUnitsSettings units;
    CDisplayChannel channel{TestDisplayWindow(), 0, 0, &units, nullptr};
};

TEST_F(DisplayFourier, OneSecondAtAThousandPerSecondGivesFiveHundredOneHertzBins)
{
    // A whole number of cycles in every segment: the periodic window's peak at 50 Hz is
    // 0.42 of the amplitude (the window's mean), the neighbours 0.25, nothing further out.
    Load(5000, 1000.0f, 50.0, 4.0);
    Cursors(0, 3000);
    std::vector<double> bins(7, 9.0);
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, false, false));
    ASSERT_EQ(bins.size(), 500u);
    EXPECT_NEAR(bins[50], 4.0 * 0.42, FOURIER_TOLERANCE * 4.0);
    EXPECT_NEAR(bins[49], 4.0 * 0.25, FOURIER_TOLERANCE * 4.0);
    EXPECT_NEAR(bins[51], 4.0 * 0.25, FOURIER_TOLERANCE * 4.0);
    EXPECT_NEAR(bins[48], 4.0 * 0.04, FOURIER_TOLERANCE * 4.0);
    EXPECT_NEAR(bins[47], 0.0, FOURIER_TOLERANCE * 4.0);
    EXPECT_NEAR(bins[0], 0.0, FOURIER_TOLERANCE * 4.0);

    // 2500 points: three segments, the third half padded, so the mean peak is lower.
    Cursors(0, 2500);
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, false, false));
    EXPECT_LT(bins[50], 4.0 * 0.42);
    EXPECT_GT(bins[50], 4.0 * 0.42 * 2.0 / 3.0);
}

TEST_F(DisplayFourier, PowerIsHalfTheSquaredMagnitudeAndNormalisingMakesThePeakOne)
{
    // Amplitude 10 / 0.42: the peak bin's magnitude is 10.
    Load(2000, 1000.0f, 100.0, 10.0 / 0.42);
    Cursors(0, 1000);
    std::vector<double> bins;
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, false, false));
    EXPECT_NEAR(bins[100], 10.0, FOURIER_TOLERANCE * 10.0);
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, true, false));
    EXPECT_NEAR(bins[100], 50.0, FOURIER_TOLERANCE * 100.0);
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, true, true));
    EXPECT_DOUBLE_EQ(bins[100], 1.0);
    EXPECT_NEAR(bins[99], 0.25 * 0.25 / (0.42 * 0.42), FOURIER_TOLERANCE);
}

TEST_F(DisplayFourier, AllZeroSelectionStaysZeroWhenNormalised)
{
    Load(2000, 1000.0f, 0.0, 0.0);
    Cursors(10, 1900);
    std::vector<double> bins;
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, true, true));
    ASSERT_EQ(bins.size(), 500u);
    for (double bin : bins)
        ASSERT_EQ(bin, 0.0);
}

TEST_F(DisplayFourier, ShortSelectionIsPaddedAndReportedWhenAsked)
{
    Load(2000, 1000.0f, 50.0, 1.0);
    std::vector<double> bins;
    for (bool warn : {true, false}) {
        SCOPED_TRACE(warn);
        zvotest::LogCapture log;
        Cursors(100, 700);
        ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, warn, false, false));
        const std::vector<wxString> messages = log.Texts(wxLOG_Message);
        if (!warn) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Warning!. Data in selection (600) is less than the number of points required to "
                               "calculate spectrum at requested resolution (1000). Padding with Zeros.");
    }
}

TEST_F(DisplayFourier, NothingIsComputedWithoutAUsableSegmentOrSelection)
{
    struct Case
    {
        const char* what;
        int points;
        float speed;
        float resolution;
        long c1, c2;
        size_t bins;
    };
    const Case cases[] = {
        {"fewer display points than a segment", 800, 1000.0f, 1.0f, 0, 700, 500},
        {"a segment of one point", 800, 1000.0f, 0.0015f, 0, 700, 0},
        {"a segment of no point", 800, 1000.0f, 0.0f, 0, 700, 0},
        {"a negative resolution", 800, 1000.0f, -1.0f, 0, 700, 0},
        {"cursor 1 on cursor 2", 2000, 1000.0f, 1.0f, 300, 300, 500},
        {"cursor 1 after cursor 2", 2000, 1000.0f, 1.0f, 900, 300, 500},
        // 1009 is prime: the transform has no pass for it.
        {"a segment length the transform cannot factor", 2000, 1009.0f, 1.0f, 0, 1500, 504},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.points, c.speed, 30.0, 1.0);
        Cursors(c.c1, c.c2);
        zvotest::LogCapture log;
        std::vector<double> bins(3, 7.0);
        EXPECT_FALSE(channel.CalculateFFT(bins, c.resolution, true, false, false));
        EXPECT_EQ(bins.size(), c.bins);
        EXPECT_TRUE(log.Texts(wxLOG_Message).empty());
    }
}

TEST_F(DisplayFourier, CursorsOutsideTheDisplayAreMovedIntoItAndStayThere)
{
    Load(1500, 1000.0f, 20.0, 1.0);
    Cursors(-1, 5000);
    std::vector<double> bins;
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, false, false));
    EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 0);
    EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 1499);
    Cursors(1500, 200);
    ASSERT_TRUE(channel.CalculateFFT(bins, 1.0f, false, false, false));
    EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 0);
    EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 200);
}

} // namespace
