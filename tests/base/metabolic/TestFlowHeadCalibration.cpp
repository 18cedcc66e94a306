// The flow-head calibration: its step by peak flow and unit, its smoothing window, and the
// runs that give no calibration. Its tables against a numpy transcription and its fit
// against linprog: tests/tools/test_flowhead_calibration.py.
#include "CFlowHeadCalibration.h"

#include "CDeviceFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

CFlowHeadCalInput InputOver(const std::vector<double>& values, double speed)
{
    CFlowHeadCalInput input;
    input.value = [values](long i) {
        return i >= 0 && i < static_cast<long>(values.size()) ? values[static_cast<size_t>(i)] : 0.0;
    };
    input.num_points = static_cast<int>(values.size());
    input.cursor1 = 0;
    input.cursor2 = static_cast<float>(values.size());
    input.sampling_speed = speed;
    input.baseline_time = 0;
    input.syringe_volume = 1;
    return input;
}

} // namespace

TEST(FlowHeadCalibration, StepByPeakFlowSlopeAndUnit)
{
    struct Case
    {
        double peak, slope;
        int model;
        double step;
    };
    const Case cases[] = {
        {0.3, 1, CDeviceFactory::MODEL_472, 0.001},
        {0.3, 1, 0, 0.005},
        {0.3, 1, CDeviceFactory::MODEL_640, 0.005},
        {0.5, 1, CDeviceFactory::MODEL_472, 0.005},
        {4.99, 1, 0, 0.005},
        // From 5 on the step follows the peak or the channel's slope, in single precision.
        {5, 1, 0, static_cast<double>(5.0F / 1000.0F)},
        {8, 1, 0, 0.008999999612569809},
        {8, 2, 0, static_cast<double>(10.0F / 1000.0F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peak << " " << c.slope << " " << c.model);
        EXPECT_EQ(CFlowHeadCalibration::StepFor(c.peak, c.slope, c.model), c.step);
    }
}

TEST(FlowHeadCalibration, ModelSetsAreTheUnitsOfTheTable)
{
    for (int model : {CDeviceFactory::MODEL_472, CDeviceFactory::MODEL_640, CDeviceFactory::MODEL_GQ560,
                      CDeviceFactory::MODEL_GQ570})
        EXPECT_NE(CDeviceFactory::FindRow(model), nullptr) << model;
    EXPECT_TRUE(CFlowHeadCalibration::IsFineStepModel(3));
    EXPECT_FALSE(CFlowHeadCalibration::IsFineStepModel(5));
    for (int model : {22, 32, 33})
        EXPECT_TRUE(CFlowHeadCalibration::HasBuiltInCharacteristic(model)) << model;
    EXPECT_FALSE(CFlowHeadCalibration::HasBuiltInCharacteristic(3));
}

TEST(FlowHeadCalibration, SmoothingWindowIsSixHundredthsOfASecondEachSide)
{
    // 1000/s: 60 points each side; a span of 121 points smooths its middle point only.
    std::vector<double> u(121, 0.0);
    u[60] = 121;
    std::vector<double> s = CFlowHeadCalibration::Smoothed(u, 1000);
    EXPECT_DOUBLE_EQ(s[60], 1.0);
    EXPECT_EQ(s[59], 0.0);
    u.resize(120);
    s = CFlowHeadCalibration::Smoothed(u, 1000);
    EXPECT_EQ(s, u);
}

TEST(FlowHeadCalibration, CoincidentCursorsGiveEmptyTablesAndKeepTheCoefficients)
{
    const std::vector<double> flow(2000, 1.0);
    CFlowHeadCalInput input = InputOver(flow, 1000);
    input.cursor1 = input.cursor2 = 500;
    CFlowHeadCalResult result;
    result.coefficients = {1, 2, 3};
    EXPECT_EQ(CFlowHeadCalibration::Run(input, result), CFlowHeadCalibration::Status::NO_STROKE);
    EXPECT_EQ(result.first_factor, 0);
    EXPECT_EQ(result.measured, std::vector<double>(CFlowHeadCalibration::BINS, 0.0));
    EXPECT_EQ(result.fitted, result.measured);
    EXPECT_EQ(result.coefficients, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(result.step, 0.005);
}

// Below ten steps of peak flow one sample can start and end a stroke: it holds no flow
// step, so no volume, and is not counted, leaving the strokes that have one.
TEST(FlowHeadCalibration, AStrokeOfNoStepIsNotCounted)
{
    // Steps of 0.005: the strokes fill bins 7, 5, 3 and 8, 5, 2.
    const std::vector<double> flow = {0,      0, 0, 0, 0.0045, 0,      0,      0, 0.0375, 0.0275, 0.0175, 0, 0, 0,
                                      0.0045, 0, 0, 0, 0.0425, 0.0275, 0.0125, 0, 0,      -0.04,  0,      0, 0};
    CFlowHeadCalInput input = InputOver(flow, 10);
    input.syringe_volume = 0.01;
    CFlowHeadCalResult result;
    const CFlowHeadCalibration::Status status = CFlowHeadCalibration::Run(input, result);
    ASSERT_TRUE(std::isfinite(result.first_factor));
    // Both real strokes hold 15 steps: 10 samples/s x 0.01 L / 15.
    EXPECT_DOUBLE_EQ(result.first_factor, 10 * static_cast<double>(0.01F) / 15);
    EXPECT_EQ(result.accepted_strokes, 2);
    EXPECT_EQ(status, CFlowHeadCalibration::Status::CALIBRATED);
}

// With the built-in characteristic the starting factors follow the flow head's curve; two
// strokes five times apart are both rejected, leaving that table.
TEST(FlowHeadCalibration, BuiltInCharacteristicShapesTheStartingTable)
{
    std::vector<double> flow(100, 0.0);
    for (double level : {0.5, 2.5}) {
        flow.insert(flow.end(), 300, level);
        flow.insert(flow.end(), 300, 0.0);
        flow.insert(flow.end(), 300, -level);
        flow.insert(flow.end(), 300, 0.0);
    }
    CFlowHeadCalInput input = InputOver(flow, 100);
    input.model = CDeviceFactory::MODEL_GQ570;
    CFlowHeadCalResult result;
    ASSERT_EQ(CFlowHeadCalibration::Run(input, result), CFlowHeadCalibration::Status::NO_ACCEPTED);
    ASSERT_EQ(result.step, 0.005);
    const double f0 = result.first_factor;
    ASSERT_GT(f0, 0);
    EXPECT_DOUBLE_EQ(result.measured[0], f0);
    EXPECT_NEAR(result.measured[154] / f0, 1.037, 5e-4); // x = 0.77
    EXPECT_NEAR(result.measured[200] / f0, 1.034, 5e-4); // x = 1
    EXPECT_NEAR(result.measured[970] / f0, 0.0, 3e-3);   // x = 4.85
    EXPECT_LT(result.measured[1000], 0);
    EXPECT_EQ(result.fitted, result.measured);
    EXPECT_TRUE(result.coefficients.empty());
}
