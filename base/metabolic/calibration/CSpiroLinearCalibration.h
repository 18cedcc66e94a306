// The linear calibration of a spirometer's flow head against a syringe.
#pragma once

#include <vector>

// The constant of the flow heads "630", "2600", "950H" and "SP7": the strokes between the
// preview cursors, linearised with g(x) = 9x - 1.05x^3 and integrated, give litres per unit
// of integrated signal f, which the "1 Liter =" field (param4) keeps encoded as
// 1.1 x ((1.3 - f) x 0.5). Single precision where the stored constant has it.
class CSpiroLinearCalibration
{
public:
    CSpiroLinearCalibration() = delete;

    // Positions in the flow-head list.
    enum FlowHead
    {
        HEAD_630 = 0,
        HEAD_2600 = 1,
        HEAD_950H = 2,
        HEAD_CALIBRATED = 3,
        HEAD_SP7 = 4,
    };

    struct Result
    {
        // False: no stroke counted (or no finite constant); the field and label stay.
        bool calibrated = false;
        int strokes = 0;
        float litres_per_unit = 1;
        // The value the "1 Liter =" field shows ("%f").
        float field = 0;
    };
    // values: the flow samples between the cursors, less the baseline; volume in litres.
    static Result Calibrate(const std::vector<double>& values, double sampling_rate, double volume, int flow_head);
    // The field's encoding of f for a flow head.
    static float Encode(float litres_per_unit, int flow_head);
};
