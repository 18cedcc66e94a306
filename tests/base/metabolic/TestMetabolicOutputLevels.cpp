// The breath-finding levels of the metabolic output channels in both units and on the chart.
#include "CMetabolicOutputLevels.h"

#include <gtest/gtest.h>

// A threshold is measured from the bottom of the scale, a tolerance is only a share of the scale's
// height, and each conversion has an inverse that must give the first number back.
TEST(MetabolicOutputLevels, AbsoluteAndPercentTurnIntoEachOther)
{
    CMetabolicOutputLevels range;
    range.top = 25;
    range.bottom = 0;
    ASSERT_TRUE(range.Usable());
    // Threshold 10, tolerance 2 on a 0 ... 25 scale: 40 % and 8 %, levels 11 and 9.
    EXPECT_DOUBLE_EQ(range.ThresholdPercent(10), 40);
    EXPECT_DOUBLE_EQ(range.TolerancePercent(2), 8);
    EXPECT_DOUBLE_EQ(range.ThresholdValue(40), 10);
    EXPECT_DOUBLE_EQ(range.ToleranceValue(8), 2);
    double upper = 0;
    double lower = 0;
    // The tolerance is the whole width of the band, half of it on each side of the threshold: 40 +
    // 4 = 44 % of 25 is 11, and 40 - 4 = 36 % is 9. Both results come back through the last two
    // arguments.
    range.Levels(40, 8, upper, lower);
    EXPECT_DOUBLE_EQ(upper, 11);
    EXPECT_DOUBLE_EQ(lower, 9);
    range.LevelsSingle(40, 8, upper, lower);
    EXPECT_DOUBLE_EQ(upper, 11);
    EXPECT_DOUBLE_EQ(lower, 9);
    // These points fit percent / 50 - 1, so 44 % gives -0.12 and 36 % gives -0.28, whatever the
    // top and bottom of the channel are. Neither value is exact in binary, hence the small margin.
    EXPECT_NEAR(CMetabolicOutputLevels::ChartLevel(40 + 4), -0.12, 1e-12);
    EXPECT_NEAR(CMetabolicOutputLevels::ChartLevel(40 - 4), -0.28, 1e-12);
    EXPECT_DOUBLE_EQ(CMetabolicOutputLevels::PercentOfLevel(-0.12), 44);
}

TEST(MetabolicOutputLevels, TheBottomShiftsTheThresholdNotTheTolerance)
{
    CMetabolicOutputLevels range;
    range.top = 20;
    range.bottom = 15;
    // (17.5 - 15) / 5 is 50 %, while the tolerance leaves the bottom out: 0.5 / 5 is 10 %.
    EXPECT_DOUBLE_EQ(range.ThresholdPercent(17.5), 50);
    EXPECT_DOUBLE_EQ(range.TolerancePercent(0.5), 10);
    double upper = 0;
    double lower = 0;
    // With no threshold and no tolerance both levels fall on the bottom, which is 15 here and not
    // 0.
    range.Levels(0, 0, upper, lower);
    EXPECT_DOUBLE_EQ(upper, 15);
    EXPECT_DOUBLE_EQ(lower, 15);
}

TEST(MetabolicOutputLevels, AScaleOfNoHeightIsNotUsable)
{
    CMetabolicOutputLevels range;
    // Top equal to bottom leaves a height of 0, which no value can be divided by to get a
    // percentage.
    range.top = range.bottom = 3;
    EXPECT_FALSE(range.Usable());
    range.top = 4;
    EXPECT_TRUE(range.Usable());
}
