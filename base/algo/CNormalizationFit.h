// The wire-myograph normalization computations: pressures of the points and the exponential
// fit of wall tension on internal circumference.
#pragma once

#include <string>
#include <vector>

// Point i is micrometer reading X_i with resting force F_i; point 0 is the unstretched
// segment, and every quantity is taken relative to it. The circumference of a point is
// 2 (X_i - X_0) + d 5.14159 (d the wire diameter in whole micrometres), its wall tension
// (F_i - F_0) / 2L (L the tissue length) and its effective pressure the tension over the
// circumference in millimetres times 2 pi.
//
// Run fits ln T on IC over points 1 .. n-1 by least squares, giving T = a exp(b IC); the
// curve is then the compiled equation text, so it uses a and b as six decimals show them.
// A sweep over whole micrometres between the plot bounds finds IC100, where the fitted
// tension meets the tension of the target pressure P (P IC / 6283); IC1 is the ratio R
// percent of it, and the micrometer setting the reading that gives IC1. No windows: the
// dialog shows what this computes.
class CNormalizationFit
{
public:
    enum class Outcome
    {
        DONE,
        // Fewer than two points: nothing to fit, nothing to say.
        TOO_FEW_POINTS,
        // A point's tension is not above that of point 0.
        TENSION_NOT_POSITIVE,
        // a or b is not a finite number (two points only, or extreme readings).
        EQUATION_REJECTED,
    };

    // A sweep longer than this visits as many points, spread evenly over its span: a typed
    // reading of any size then costs one fixed amount of work.
    static constexpr double MAX_SWEEP_POINTS = 100000;

    struct Inputs
    {
        std::vector<float> micrometer;
        std::vector<float> force;
        int wire_diameter = 40;
        double tissue_length = 1;
        double target_pressure = 13.3;
        int ratio = 90;
    };

    static double Circumference(float reading, float first_reading, int wire_diameter);
    static double Tension(float force, float first_force, double tissue_length);
    // The effective pressure of every point both lists hold (0 for point 0, unless its
    // circumference is 0).
    static std::vector<double> Pressures(const std::vector<float>& micrometer, const std::vector<float>& force,
                                         int wire_diameter, double tissue_length);
    // (R / 100) IC100 truncated to a whole number.
    static int WorkingCircumference(double ic100, int ratio);
    // X_0 + ((R / 100) IC100 - d 5.14159) / 2, truncated to a whole number.
    static int MicrometerSetting(float first_reading, double ic100, int ratio, int wire_diameter);

    // Fits the points; the results below hold only after DONE.
    Outcome Run(const Inputs& inputs);

    // "%f*exp(%f*A)" with a and b.
    std::string m_equation;
    double m_a = 0;
    double m_b = 0;
    // The fit points (points 1 .. n-1): circumference, tension and fitted tension.
    std::vector<float> m_circumference;
    std::vector<float> m_tension;
    std::vector<float> m_fitted;
    // The plot bounds: 5 % beyond the points' circumferences and tensions.
    double m_xmin = 0;
    double m_xmax = 0;
    double m_ymin = 0;
    double m_ymax = 0;
    // The sweep: circumference, target tension and fitted tension.
    std::vector<double> m_sweep_x;
    std::vector<double> m_sweep_target;
    std::vector<double> m_sweep_fit;
    double m_ic100 = 0;
    int m_ic1 = 0;
    int m_micrometer_setting = 0;

private:
    void Sweep(class FunctionParser& parser, double target_pressure);
};
