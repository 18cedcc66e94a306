// The spirometer's linear calibration: the syringe stroke of the examples, short strokes,
// both directions, and the runs that find no stroke.
#include "CSpiroLinearCalibration.h"
#include "CSyringeStroke.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <vector>

namespace {

std::vector<double> Stroke(int length, double level, int after, int before = 0)
{
    std::vector<double> values(static_cast<size_t>(before), 0.0);
    values.insert(values.end(), static_cast<size_t>(length), level);
    values.insert(values.end(), static_cast<size_t>(after), 0.0);
    return values;
}

wxString Field(float value)
{
    return wxString::Format(wxT("%f"), value);
}

} // namespace

TEST(SpiroLinearCalibration, TheSyringeStrokeOfTheExample)
{
    struct Case
    {
        int flow_head;
        const char* field;
    };
    const Case cases[] = {{CSpiroLinearCalibration::HEAD_630, "0.369088"},
                          {CSpiroLinearCalibration::HEAD_SP7, "0.369088"},
                          {CSpiroLinearCalibration::HEAD_2600, "0.645818"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow_head);
        const auto result = CSpiroLinearCalibration::Calibrate(Stroke(60, 1, 40), 100, 3, c.flow_head);
        ASSERT_TRUE(result.calibrated);
        EXPECT_EQ(result.strokes, 1);
        // 3 litres over an integral of 4.77.
        EXPECT_NEAR(result.litres_per_unit, 0.628931, 5e-7);
        EXPECT_EQ(Field(result.field), c.field);
    }
    // 950H: f x 0.264 before the encoding.
    EXPECT_EQ(Field(CSpiroLinearCalibration::Encode(0.628931f, CSpiroLinearCalibration::HEAD_950H)),
              Field(static_cast<float>(1.1 * static_cast<float>((1.3 - static_cast<float>(0.628931f * 0.264)) * 0.5))));
}

// A stroke of 50 points or fewer is not counted; with no counted stroke nothing is
// calibrated, instead of f = 1 and a field of 0.165000 reported as done.
TEST(SpiroLinearCalibration, NoCountedStrokeCalibratesNothing)
{
    struct Case
    {
        const char* name;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"a stroke of 50 points", Stroke(50, 1, 40)},
        {"no values", {}},
        {"a flat line", std::vector<double>(300, 0.0)},
        {"a stroke that never returns", Stroke(200, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = CSpiroLinearCalibration::Calibrate(c.values, 100, 3, CSpiroLinearCalibration::HEAD_630);
        EXPECT_FALSE(result.calibrated);
        EXPECT_EQ(result.strokes, 0);
    }
    EXPECT_EQ(Field(CSpiroLinearCalibration::Encode(1, CSpiroLinearCalibration::HEAD_630)), "0.165000");
    // A stroke of 51 points counts.
    EXPECT_TRUE(CSpiroLinearCalibration::Calibrate(Stroke(51, 1, 40), 100, 3, 0).calibrated);
}

TEST(SpiroLinearCalibration, StrokesInBothDirectionsAndTheDominantOne)
{
    // In and out alike: both directions count, and the mean integral gives f.
    std::vector<double> values = Stroke(60, 1, 10);
    const std::vector<double> back = Stroke(60, -1, 10);
    values.insert(values.end(), back.begin(), back.end());
    auto result = CSpiroLinearCalibration::Calibrate(values, 100, 3, 0);
    EXPECT_EQ(result.strokes, 2);
    EXPECT_TRUE(result.calibrated);
    // Out three times as far as in: only the dominant (positive) strokes count.
    values = Stroke(60, 1.5, 10);
    const std::vector<double> small = Stroke(60, -0.5, 10);
    values.insert(values.end(), small.begin(), small.end());
    result = CSpiroLinearCalibration::Calibrate(values, 100, 3, 0);
    EXPECT_EQ(result.strokes, 1);
}

// The stroke rules of both calibrations: both directions count while the larger excursion
// is at most twice the other, else only the dominant one; a start needs a tenth of it.
TEST(SyringeStroke, ExtremesRatioAndStartDirection)
{
    double top = -1;
    double bottom = 1;
    CSyringeStroke::Extremes({0.5, -0.2, 1.5, -0.4}, top, bottom);
    EXPECT_EQ(top, 1.5);
    EXPECT_EQ(bottom, -0.4);
    CSyringeStroke::Extremes({0.5, 0.2}, top, bottom);
    EXPECT_EQ(bottom, 0);
    EXPECT_TRUE(std::isinf(CSyringeStroke::Ratio(top, bottom)));
    EXPECT_DOUBLE_EQ(CSyringeStroke::Ratio(1, -4), 0.25);
    struct Case
    {
        double top, bottom, y;
        int direction;
    };
    const Case cases[] = {
        {1, -1, 0.2, 1},  {1, -1, -0.2, -1}, {1, -1, 0.1, 0},   {1, -1, -0.1, 0},
        {3, -1, -0.2, 0}, {1, -3, 0.2, 0},   {1, -3, -0.4, -1}, {1, 0, 0.2, 1},
    };
    for (const Case& c : cases) {
        const double ratio = CSyringeStroke::Ratio(c.top, c.bottom);
        EXPECT_EQ(CSyringeStroke::StartDirection(ratio, c.y, c.top, c.bottom), c.direction)
            << c.top << " " << c.bottom << " " << c.y;
    }
}
