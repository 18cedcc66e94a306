// The electroretinogram graphs' curves, ranges and labels, and the averaged export text.
#include "CERGAverageExport.h"
#include "CERGGraphCurves.h"
#include "CERGGroupAnalysis.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

using C = CERGGraphCurves;
using A = CERGGroupAnalysis;

C::Frame Frame(double x_max, double x_min, double y_max, double y_min)
{
    C::Frame f;
    f.x.max = x_max;
    f.x.min = x_min;
    f.y.max = y_max;
    f.y.min = y_min;
    return f;
}

TEST(ERGGraphCurves, CurvesMapOntoTheUnitSquareAndAFlatRangeCountsAsOne)
{
    const std::deque<float> values = {1, 3, 5, 7};
    const C::Series s = C::Curve(values, 3, 1, 10, Frame(4, 0, 20, 10));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_DOUBLE_EQ(s[1].x, 0.25);
    EXPECT_DOUBLE_EQ(s[0].y, 0.0);
    EXPECT_DOUBLE_EQ(s[2].y, 0.4);
    // No checked sweep and a flat sweep: spans of 0 stand for 1, nothing is NaN.
    for (const CycleGraphPoint& p : C::Curve({2, 2, 2}, 10, 0, 0, Frame(0, 0, 0, 0))) {
        EXPECT_FALSE(std::isnan(p.x));
        EXPECT_FALSE(std::isnan(p.y));
    }
    EXPECT_TRUE(C::Curve(values, -5, 0, 0, Frame(4, 0, 1, 0)).empty());
}

TEST(ERGGraphCurves, RangesGrowFromZero)
{
    C::Range r;
    C::ExtendRange(r, {5, 9, 7}, 10, 0, 0);
    EXPECT_EQ(r.max, 9);
    EXPECT_EQ(r.min, 0);
    C::ExtendRange(r, {1, 2}, 10, 4, 20);
    EXPECT_EQ(r.max, 18);
    C::ExtendRange(r, {-30, 100}, 1, 0, 0);
    EXPECT_EQ(r.min, -30);
    EXPECT_EQ(r.max, 18);
    EXPECT_EQ(C::Range().Span(), 1.0);
}

std::vector<double> LabelRow()
{
    std::vector<double> row(A::ROW_LENGTH, 0.0);
    row[A::ROW_A_INDEX] = 2;
    row[A::ROW_B_INDEX] = 6;
    // Peaks at 3 and 5 and the trough at 4 between; further points not found.
    row[A::ROW_FIRST_OP_INDEX] = 3;
    row[A::ROW_FIRST_OP_INDEX + 1] = 4;
    row[A::ROW_FIRST_OP_INDEX + 2] = 5;
    row[A::ROW_FIRST_OP_INDEX + 3] = -1;
    return row;
}

TEST(ERGGraphCurves, LabelsStandBelowTroughsAndAbovePeaks)
{
    const std::deque<float> average = {0, -2, -10, 0, 5, 10, 20, 5};
    const std::deque<float> op = {0, 0, 0, 4, -4, 2, 0, 0};
    const C::Frame frame = Frame(8, 1.7, 20, -20);
    const C::Labels erg = C::GroupLabels(LabelRow(), false, false, average, nullptr, frame);
    ASSERT_EQ(erg.texts, (std::vector<wxString>{"A", "B"}));
    EXPECT_FLOAT_EQ(erg.x[0], 1.0f);
    EXPECT_FLOAT_EQ(erg.y[0], -0.25f);
    EXPECT_FLOAT_EQ(erg.x[1], 5.0f);
    EXPECT_FLOAT_EQ(erg.y[1], 1.0f);

    const C::Labels ops = C::GroupLabels(LabelRow(), false, false, average, &op, frame);
    ASSERT_EQ(ops.texts, (std::vector<wxString>{"A", "B", "P1", "N2", "P3"}));
    EXPECT_FLOAT_EQ(ops.y[2], 0.6f);
    EXPECT_FLOAT_EQ(ops.y[3], -0.4f);
    EXPECT_FLOAT_EQ(ops.y[4], 0.55f);

    // A missing wave has no label; an index beyond the curve is held at its end.
    std::vector<double> far = LabelRow();
    far[A::ROW_B_INDEX] = 1e9;
    const C::Labels held = C::GroupLabels(far, true, false, average, nullptr, frame);
    ASSERT_EQ(held.texts, std::vector<wxString>{"B"});
    EXPECT_FLOAT_EQ(held.y[0], 0.625f);
    EXPECT_TRUE(C::GroupLabels(LabelRow(), false, false, std::deque<float>(), &op, frame).texts.empty());
}

// The layout of two groups, three samples at 10000 per second, to the byte.
TEST(ERGAverageExport, TheLayoutToTheByte)
{
    const std::vector<std::deque<float>> averages = {{-1.25f, -1.375f, -1.5f}, {-0.5f, -0.625f, -0.75f}};
    EXPECT_EQ(std::string(CERGAverageExport::Text(averages, 10000.0f, false).utf8_str()), "Average ERG Group Data\n"
                                                                                          "Time (ms),Group1,Group2,\n"
                                                                                          "0,-1.250000,-0.500000,\n"
                                                                                          "0.1,-1.375000,-0.625000,\n"
                                                                                          "0.2,-1.500000,-0.750000,\n"
                                                                                          "\n");
    EXPECT_TRUE(
        std::string(CERGAverageExport::Text(averages, 10000.0f, true).utf8_str()).rfind("Average OP Group Data\n", 0) ==
        0);
}

// A group without an average leaves its cells empty, and does not hide the others even
// when it is the first; with nothing to export there is no text.
TEST(ERGAverageExport, AnUnmeasuredGroupLeavesItsCellsEmpty)
{
    const std::vector<std::deque<float>> averages = {{}, {1.0f, 2.0f}};
    EXPECT_EQ(std::string(CERGAverageExport::Text(averages, 1000.0f, false).utf8_str()),
              "Average ERG Group Data\nTime (ms),Group1,Group2,\n0,,1.000000,\n1,,2.000000,\n\n");
    EXPECT_TRUE(CERGAverageExport::Text({}, 1000.0f, false).empty());
    EXPECT_TRUE(CERGAverageExport::Text({{}, {}}, 1000.0f, false).empty());
}

TEST(ERGAverageExport, APointUnderADecimalCommaLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE locale here";
    const wxString text = CERGAverageExport::Text({{0.5f, 1.5f}}, 3000.0f, false);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(std::string(text.utf8_str()),
              "Average ERG Group Data\nTime (ms),Group1,\n0,0.500000,\n0.333333,1.500000,\n\n");
}

} // namespace
