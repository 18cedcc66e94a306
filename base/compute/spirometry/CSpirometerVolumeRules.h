// What the spirometer volume channels share, online and recomputed: the meaning of their
// extra parameters, the flow curves and the gas-law and expiratory corrections.
#pragma once

#include <cstddef>

class CCompChannelSettings;

// A flowhead's signal (ch1, proportional to air flow; positive flow is inspiration) becomes
// volume. d is the baseline-corrected signal, q the flow.
struct CSpirometerVolumeRules
{
    // Positions in the extra parameters.
    enum ExtraPosition : size_t
    {
        ATMOSPHERIC_PRESSURE = 0, // P, mmHg
        INHALED_TEMPERATURE = 1,  // T_in, degC
        INHALED_VAPOUR = 2,       // X, mmHg
        FLOWHEAD = 3,             // 0, 1, 2, 4 fixed heads, 3 a calibrated curve
        EXHALED_TEMPERATURE = 4,  // T_ex, degC (the mixing chamber's for subtype 8)
        FIXED_BASELINE = 6,       // above 0: param3 is the baseline value itself
        TABLE_STEP = 7,           // S, signal units per table row
        CURVE_TYPE = 8,           // 2: one table for both directions, else two halves
        TABLE_SCALE = 9,          // the output scale of curve type 2
        MODEL = 10,               // 1 and 2: spirometers with a quartic curve of their own
        USE_MEASURED_PRESSURE = 11,
        TABLE = 13, // the calibration table's gains, one per flow step
    };
    enum Subtype
    {
        ATP_HUMAN_BODY = 0,
        ATP_SYRINGE = 1,
        STPD_HUMAN_BODY = 2,
        BTPS_HUMAN_BODY = 7,
        STPD_MIXING_CHAMBER = 8,
    };
    static constexpr double CALIBRATED_FLOWHEAD = 3;
    static constexpr double STANDARD_PRESSURE = 760; // mmHg

    struct Quartic
    {
        double c0, c1, c2, c3, c4;
        // q = d (c0 + c1 |d| + c2 d^2 + c3 |d|^3 + c4 d^4)
        double operator()(double d) const
        {
            const double a = d < 0 ? -d : d;
            return d * (c0 + a * (c1 + a * (c2 + a * (c3 + a * c4))));
        }
    };
    static const Quartic ZV_TA_CURVE;   // spirometer model 1
    static const Quartic SPN_704_CURVE; // spirometer model 2, recomputation only

    // The fixed flowheads' curve.
    static double Cubic(double d) { return d * (9 - 1.05 * d * d); }
    // The cubic curve's calibration factor from its encoded form param4.
    static double CubicCalibration(double encoded) { return 1.3 - 2 * encoded / 1.1; }
    // The saturated water-vapour pressure in mmHg of the humidity table for 15 <= t < 41
    // degC, the whole degree below t; 0 for any other t.
    static double VapourPressure(double t);
    // Extra parameter k of the definition; 0 when the list is shorter.
    static double Extra(const CCompChannelSettings& definition, size_t k);
    // Extra parameter 11 above 0: the pressure measured at the start of a recording
    // replaces P.
    static bool UsesMeasuredPressure(const CCompChannelSettings& definition);
    // P: the measured pressure when the definition asks for it (760 when it is not above
    // limit), else extra parameter 0.
    static double Pressure(const CCompChannelSettings& definition, double measured, double limit);
    // P of a recording: measured is the pressure the start of the recording stored in its
    // acquisition settings (-1 when none); above 0 it serves.
    static double RecordingPressure(const CCompChannelSettings& definition, double measured);
    // 5 for flowhead type 1, 1 / 0.264 for type 2, else 1; 1 with fewer than four extra
    // parameters.
    static double FlowheadFactor(const CCompChannelSettings& definition);

    // The temperature ratio fT and the vapour ratio fW of expired flow, and the gas-law
    // factor G of the output scale.
    struct Corrections
    {
        double temperature_ratio = 1; // fT
        double vapour_ratio = 1;      // fW
        double gas_law = 1;           // G
    };
    // By subtype: 0 fW = 0.87; 2 and 8 STPD, 7 BTPS (each with at least three extra
    // parameters; fT and the exhaled vapour pressure with five); any other none.
    static Corrections ForSubtype(const CCompChannelSettings& definition, double pressure);
    // The mixing chamber's STPD: fW 1, G from the chamber's own vapour pressure.
    static Corrections ForMixingChamber(const CCompChannelSettings& definition, double pressure);
};
