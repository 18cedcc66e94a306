#include "CUtilityFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(CUtilityFunctions, MyFormatTimeLabels)
{
    struct Case
    {
        double t;
        int precision;
        bool bare;
        const char* label;
    };
    const Case cases[] = {
        {0.000005, 0, false, "0"},          {-3.0, 2, false, "0"},
        {0.25, 0, false, "250 msec"},       {0.25, 3, true, "250"},
        {0.0123, 0, false, "12.3 msec"},    {1.0, 0, false, "1 sec"},
        {12.3456, 0, false, "12.3 sec"},    {1.5, 1, false, "1.5sec"},
        {1.5, 2, false, "1.50 sec"},        {12.3456, 3, false, "12.346 sec"},
        {12.3456, 3, true, "12.346 sec"},   {60.0, 0, false, "60 sec"},
        {60.5, 0, false, " 1:0.5"},         {75.25, 0, false, " 1:15.2"},
        {75.25, 2, false, " 1:15.25"},      {3600.0, 0, false, " 60:0"},
        {3600.0, 2, false, " 60:0.00"},     {3725.5, 0, false, " 1:02:5.500 "},
        {36000.5, 4, false, " 10:00:0.500 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtilityFunctions::MyFormatTime(c.t, c.bare, nullptr, 0, c.precision), c.label) << c.t;
}

TEST(CUtilityFunctions, MyFormatTimeOfDayFromStart)
{
    const wxDateTime start(1, wxDateTime::Jan, 2024, 10, 0, 0, 0);
    const wxDateTime expected(1, wxDateTime::Jan, 2024, 10, 0, 2, 0);
    EXPECT_EQ(CUtilityFunctions::MyFormatTime(2.5, false, &start, 2, 3), expected.Format("%X"));
    // Without a start time, mode 2 labels the time like any other.
    EXPECT_EQ(CUtilityFunctions::MyFormatTime(2.5, false, nullptr, 2, 0), "2.5 sec");
}

TEST(CUtilityFunctions, GetFormattedValueLabels)
{
    const std::pair<double, const char*> cases[] = {
        {2500, "2.5K"},   {1234567, "1.2M"},    {12345, "12K"},    {0.0005, "0.5m"},  {0.0000002, "0.2u"},
        {12.5, "12.5"},   {-2500, "-2.5K"},     {1000, "1000"},    {123.456, "1.2e+02"}, {999.99, "1e+03"},
        {0.0, "0"},       {1e-9, "0.001u"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtilityFunctions::GetFormattedValue(c.first), c.second) << c.first;
}

TEST(CUtilityFunctions, EntropiesWorkedByHand)
{
    // x = 1 2 1 2 1, m = 1, d = 0.5: templates 1 2 1 2.
    const double x[] = {1, 2, 1, 2, 1};
    // ApEn: every template matches the two equal ones (B = 2) and so does the next point
    // (A = 2): ln 1 = 0 for each.
    EXPECT_NEAR(CUtilityFunctions::ApEn(x, 1, 0.5, 5, 1.0), 0.0, 1e-15);
    // SmEn: pairs (0,2) and (1,3) match in one point and in the next: ln(2/2) = 0.
    EXPECT_NEAR(CUtilityFunctions::SmEn(x, 1, 0.5, 5, 1.0), 0.0, 1e-15);

    // y = 1 1 2 5, m = 1, d = 0.5: templates 1 1 2.
    const double y[] = {1, 1, 2, 5};
    // ApEn: i = 0: B = 2 (j = 0, 1), A = 1 (next 1 vs 1 yes, 1 vs 2 no) -> ln 2;
    // i = 1: B = 2, A = 1 -> ln 2; i = 2: B = 1, A = 1 -> 0. Mean over 3 templates.
    EXPECT_NEAR(CUtilityFunctions::ApEn(y, 1, 0.5, 4, 1.0), 2.0 * std::log(2.0) / 3.0, 1e-15);
    // SmEn: the only pair matching in one point is (0, 1); its next points 1 and 2 differ.
    EXPECT_EQ(CUtilityFunctions::SmEn(y, 1, 0.5, 4, 1.0), 0.0);
    // SmEn with a looser tolerance: d = 1.0, pairs (0,1),(0,2),(1,2) match in one point
    // (B = 3); next points (1,2),(1,5),(2,5): only the first within 1 (A = 1).
    EXPECT_NEAR(CUtilityFunctions::SmEn(y, 1, 1.0, 4, 1.0), std::log(3.0), 1e-15);

    // No templates: approximate entropy is not a number, sample entropy 0.
    EXPECT_TRUE(std::isnan(CUtilityFunctions::ApEn(y, 4, 0.5, 4, 1.0)));
    EXPECT_TRUE(std::isnan(CUtilityFunctions::ApEn(y, 6, 0.5, 4, 1.0)));
    EXPECT_EQ(CUtilityFunctions::SmEn(y, 4, 0.5, 4, 1.0), 0.0);
    EXPECT_EQ(CUtilityFunctions::SmEn(y, 6, 0.5, 4, 1.0), 0.0);
}

TEST(CUtilityFunctions, ErfIsOddAndStartsNearZero)
{
    EXPECT_NEAR(CUtilityFunctions::erf(0.0), 0.0, 2e-9);
    EXPECT_NE(CUtilityFunctions::erf(0.0), 0.0);
    EXPECT_DOUBLE_EQ(CUtilityFunctions::erf(-0.7), -CUtilityFunctions::erf(0.7));
}

TEST(CUtilityFunctions, TwoPointNaturalSplineIsLinear)
{
    float x[] = {0, 1, 3};
    float y[] = {0, 2, 6};
    float y2[] = {-1, -1, -1};
    CUtilityFunctions::spline(x, y, 2, 1e30f, 1e30f, y2);
    EXPECT_EQ(y2[1], 0.0f);
    EXPECT_EQ(y2[2], 0.0f);
    float v = 0.0f;
    CUtilityFunctions::splint(x, y, y2, 2, 2.0f, &v);
    EXPECT_FLOAT_EQ(v, 4.0f);
}

TEST(CUtilityFunctions, SplintWithEqualAbscissaeSaysSo)
{
    float x[] = {0, 1, 1};
    float y[] = {0, 2, 3};
    float y2[] = {0, 0, 0};
    float v = 0.0f;
    testing::internal::CaptureStdout();
    CUtilityFunctions::splint(x, y, y2, 2, 1.0f, &v);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Bad xa input to routine splint.\n");
    EXPECT_FALSE(std::isfinite(v));
}

TEST(CUtilityFunctions, HsvSectors)
{
    struct Case
    {
        float h;
        float r, g, b;
    };
    // s = 1, v = 1; h = 30 lies half-way in sector 0; 360 and -60 fall into the last row.
    const Case cases[] = {{0, 1, 0, 0},     {30, 1, 0.5f, 0}, {120, 0, 1, 0}, {180, 0, 1, 1}, {240, 0, 0, 1},
                          {300, 1, 0, 1},   {330, 1, 0, 0.5f}, {360, 1, 0, 1}, {-60, 1, 0, 1}};
    for (const Case& c : cases)
    {
        float r = -1, g = -1, b = -1;
        CUtilityFunctions::HSVtoRGB(&r, &g, &b, c.h, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(r, c.r) << c.h;
        EXPECT_FLOAT_EQ(g, c.g) << c.h;
        EXPECT_FLOAT_EQ(b, c.b) << c.h;
    }
    float r = -1, g = -1, b = -1;
    CUtilityFunctions::HSVtoRGB(&r, &g, &b, 200.0f, 0.0f, 0.25f);
    EXPECT_EQ(r, 0.25f);
    EXPECT_EQ(g, 0.25f);
    EXPECT_EQ(b, 0.25f);
}

TEST(CUtilityFunctions, PointColourScale)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value, max;
        CZvoColour colour;
    };
    const Case cases[] = {
        {0, 8, CZvoColour(0, 0, 255)},    {2, 8, CZvoColour(0, 255, 255)}, {4, 8, CZvoColour(0, 255, 0)},
        {6, 8, CZvoColour(255, 255, 0)},  {8, 8, CZvoColour(255, 0, 0)},   {-5, 8, CZvoColour(0, 0, 255)},
        {20, 8, CZvoColour(255, 0, 0)},
        // Without a usable scale or value: blue.
        {3, 0, CZvoColour(0, 0, 255)},    {3, -1, CZvoColour(0, 0, 255)},  {nan, 8, CZvoColour(0, 0, 255)},
        {3, nan, CZvoColour(0, 0, 255)},  {3, inf, CZvoColour(0, 0, 255)}, {inf, 8, CZvoColour(0, 0, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtilityFunctions::GetPointColour(c.value, c.max), c.colour) << c.value << " of " << c.max;
}
