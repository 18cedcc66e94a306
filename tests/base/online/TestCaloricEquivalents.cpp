// The caloric equivalents of oxygen, the row a RER takes and the share of fat at a RER.
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(CaloricEquivalents, TheTableForRer070To100)
{
    const double expected[] = {4.686, 4.69,  4.702, 4.714, 4.727, 4.739, 4.751, 4.764, 4.776, 4.788, 4.801,
                               4.813, 4.825, 4.838, 4.85,  4.862, 4.875, 4.887, 4.899, 4.911, 4.924, 4.936,
                               4.948, 4.961, 4.973, 4.985, 4.998, 5.01,  5.022, 5.035, 5.047};
    static_assert(sizeof expected / sizeof expected[0] == CZvoOnlineCalcData::NUM_RER_CALORIC_EQUIVALENTS, "31 rows");
    for (int i = 0; i < CZvoOnlineCalcData::NUM_RER_CALORIC_EQUIVALENTS; ++i)
        EXPECT_EQ(CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[i], expected[i]) << i;
}

// trunc((RER - 0.70) * 100 + 0.5) within 0 ... 30; a RER that is not finite, or whose row
// does not fit 32 bits, takes row 0.
TEST(CaloricEquivalents, TheRowOfARer)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double rer;
        int row;
    };
    const Case cases[] = {
        {0.70, 0},   {0.5, 0},    {-3, 0},   {0.714, 1}, {0.853, 15},
        {0.856, 16}, {0.999, 30}, {1.0, 30}, {1.2, 30},  {2e7, 30},
        {3e7, 0},    {-3e7, 0},   {inf, 0},  {-inf, 0},  {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZvoOnlineCalcData::RerCaloricIndex(c.rer), c.row) << c.rer;
}

// (1 - RER) * 100 / 0.3 within 0 ... 100; a RER that is not a number gives none.
TEST(CaloricEquivalents, TheShareOfFatAtARer)
{
    struct Case
    {
        double rer, fat;
    };
    const Case cases[] = {{0.7, 100}, {0.85, 50}, {1.0, 0}, {1.2, 0}, {0.5, 100}, {-1e300, 100}, {1e300, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(CZvoOnlineCalcData::FatShare(c.rer), c.fat, 1e-9) << c.rer;
    EXPECT_TRUE(std::isnan(CZvoOnlineCalcData::FatShare(std::numeric_limits<double>::quiet_NaN())));
}
