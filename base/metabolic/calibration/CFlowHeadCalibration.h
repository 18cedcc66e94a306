// The calibration of a flow head from syringe strokes: measured and fitted conversion factors.
#pragma once

#include <functional>
#include <vector>

// What one calibration run reads. The flow values are read through `value` (the flow
// channel's displayed value at a point, 0 outside the displayed points).
struct CFlowHeadCalInput
{
    std::function<double(long point)> value;
    int num_points = 0; // the displayed points when the channel was chosen
    float cursor1 = 0;  // the flow chart's two cursors, point indices
    float cursor2 = 0;
    double sampling_speed = 0; // samples per second
    double baseline_time = 0;  // seconds at the span's start taken as zero flow
    double syringe_volume = 0; // litres
    double slope = 1;          // the flow channel's calibration slope
    int model = 0;             // the master unit's model number
};

// What a run leaves: the step (flow per bin), the measured and the fitted factor of each of
// the BINS bins (litres per second per bin), the samples of accepted strokes per bin, and the
// polynomial's coefficients (lowest power first), which only a fit replaces.
struct CFlowHeadCalResult
{
    double step = 0;
    std::vector<double> measured;
    std::vector<double> fitted;
    std::vector<double> counts;
    std::vector<double> coefficients;
    // The factor of the first pass, the mean over its counted strokes (0 without one).
    double first_factor = 0;
    int accepted_strokes = 0;
    // The curve fit's result code (0 for an optimum found; CCurveFit's codes otherwise).
    int fit_code = 0;
};

// One run of the calibration over the strokes between the cursors. Positive strokes are
// measured, negative flow only ends them; a sample of flow v falls into bin
// trunc(|v| / step) and counts as bin x factor litres per second, so that each accepted
// stroke comes out as the syringe volume. A stroke that holds no flow step is not counted:
// it has no volume to compare.
class CFlowHeadCalibration
{
public:
    CFlowHeadCalibration() = delete;

    static constexpr int BINS = 1001;

    enum class Status
    {
        CALIBRATED,  // a fit over the accepted strokes gave the fitted table
        NO_STROKE,   // no positive stroke was counted: the factors are all 0
        NO_ACCEPTED, // strokes were counted but none kept within half the syringe volume
        NO_FIT,      // the fit over the accepted strokes failed
    };

    // Replaces everything in `result` but the coefficients, which a successful fit replaces.
    static Status Run(const CFlowHeadCalInput& input, CFlowHeadCalResult& result);

    // The step of the factor table for the peak flow A.
    static double StepFor(double peak, double slope, int model);
    static bool IsFineStepModel(int model);
    static bool HasBuiltInCharacteristic(int model);
    // The mean of each point over 0.06 s on either side; the first and last m points stay.
    static std::vector<double> Smoothed(const std::vector<double>& u, double sampling_speed);
};
