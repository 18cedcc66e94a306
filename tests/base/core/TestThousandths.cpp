// Values in units as whole thousandths: the decimal a user typed keeps its last digit.
#include "ZvoThousandths.h"

#include <gtest/gtest.h>

#include <limits>

TEST(WholeThousandths, TypedDecimalsKeepTheirLastDigitAndTruncateTowardZero)
{
    const struct
    {
        double value;
        int thousandths;
    } cases[] = {
        {2.01, 2010},
        {-2.01, -2010},
        {0.0025, 2},
        {-0.0025, -2},
        {0.5, 500},
        {0.0, 0},
        {0.0009, 0},
        {1000.0, 1000000},
        {0.3, 300},
        {4.7, 4700},
        {-0.2509, -250},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeThousandths(c.value), c.thousandths) << c.value;
    EXPECT_EQ(WholeThousandths(std::numeric_limits<double>::quiet_NaN()), 0);
}
