// What the spirometer volume channels share, online and recomputed: the meaning of their
// extra parameters, the flow curves, the gas-law and expiratory corrections, the baseline,
// the reset modes and the calibration table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // P of a recording: the start of the recording has stored the pressure it measured (-1
    // when none) in CZvoOnlineCalcData::m_barometric_pressure; above 0 it serves.
    static double RecordingPressure(const CCompChannelSettings& definition);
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

// The calibration table of a calibrated flowhead: gains per flow step S. Curve type 2 uses
// the whole table (h rows) for both directions; curve type 1 its first half (h = length / 2)
// for positive and its second half for negative flow.
class CSpirometerTable
{
public:
    CSpirometerTable() = default;
    explicit CSpirometerTable(const CCompChannelSettings& definition);

    // The row for i whole flow steps: min(|i|, h - 1), plus h for negative steps of curve
    // type 1; row 0 for i = 0. -1 for a table of fewer than two rows (h < 1), which adds
    // nothing.
    int Row(int64_t i) const
    {
        if (m_half < 1)
            return -1;
        const int64_t last = m_half - 1;
        if (i >= 0)
            return static_cast<int>(i < last ? i : last);
        const int64_t magnitude = -i < last ? -i : last;
        return static_cast<int>(magnitude) + (m_curve_type == 1 ? m_half : 0);
    }
    // r = y / S and its whole part i; false when i is no 32-bit integer (out of range,
    // infinite, not a number, as with S = 0).
    bool Steps(double y, double& r, int64_t& i) const
    {
        r = y / m_step;
        if (!(r > -2147483649.0 && r < 2147483648.0))
            return false;
        i = static_cast<int64_t>(r);
        return true;
    }
    // The volume step of the corrected signal y before the division by fs: r times the gain
    // of its row, negative rows also times negative_factor; 0 when the table adds nothing.
    double Increment(double y, double negative_factor) const
    {
        double r;
        int64_t i;
        if (!Steps(y, r, i))
            return 0;
        const int row = Row(i);
        if (row < 0)
            return 0;
        return r * (i < 0 ? negative_factor : 1.0) * m_gains[static_cast<size_t>(row)];
    }

    double Gain(int row) const { return m_gains[static_cast<size_t>(row)]; }
    int GetCurveType() const { return m_curve_type; }
    // The output scale of the table: extra parameter 9 for curve type 2, else 1.
    double GetScale() const { return m_scale; }
    int GetHalf() const { return m_half; }
    double GetStep() const { return m_step; }

private:
    std::vector<double> m_gains;
    double m_step = 0; // S
    int m_half = 0;    // h
    int m_curve_type = 1;
    double m_scale = 1;
};

// The baseline, the reset modes and the volume of the online volume evaluators; the
// recomputation runs it without a baseline phase.
//
// The first N frames are the baseline phase: they read 0, and the offset becomes the mean of
// frames K + 1 to N. Then each frame's corrected signal d = x - offset first runs the reset
// mode: 1 "Reset After" sets the volume to 0 where d turns from below 0 to above 0 once R
// frames have passed since the last reset; 2 "Reset Every Cycle" at every such turn; 3 "Time
// Constant" lets the volume decay by e^(-1/R) per frame before the frame's increment (to 0
// each frame for R <= 0); any other mode never resets.
struct CSpirometerIntegration
{
    // N = trunc(param3 fs) baseline frames, of which the first K = trunc(fs / 10) are
    // skipped when N - K >= 10 (else none); a fixed baseline (extra parameter 6 above 0)
    // makes N 0 and the offset param3. R = trunc(param1 fs), reset mode trunc(param2).
    explicit CSpirometerIntegration(const CCompChannelSettings& definition);

    // Counts the frame; true while it is one of the baseline phase.
    bool InBaseline(double x)
    {
        ++m_counter;
        ++m_reset_counter;
        if (m_counter > m_baseline_samples)
            return false;
        if (m_counter > m_skipped_samples)
            m_offset += x / static_cast<double>(m_baseline_samples - m_skipped_samples);
        m_previous = x - m_offset;
        return true;
    }
    // d for x after the reset mode.
    double Corrected(double x)
    {
        const double d = x - m_offset;
        switch (m_reset_mode) {
        case 1:
            if (m_reset_counter >= m_reset_samples && d > 0 && m_previous < 0) {
                m_volume = 0;
                m_reset_counter = 0;
            }
            break;
        case 2:
            if (d > 0 && m_previous < 0)
                m_volume = 0;
            break;
        case 3:
            m_volume *= m_decay;
            break;
        default:
            break;
        }
        m_previous = d;
        return d;
    }

    int64_t m_skipped_samples;  // K
    int64_t m_baseline_samples; // N
    double m_volume = 0;
    double m_previous = 0;   // the corrected signal of the frame before
    int64_t m_reset_samples; // R
    int64_t m_reset_counter = 0;
    double m_offset = 0;
    int64_t m_counter = 0;
    int m_reset_mode;
    double m_decay; // e^(-1/R), 0 for R <= 0
};
