// The offline routines of the pressure-volume loop channels: conductance-catheter volume,
// admittance volume with blood and muscle conductance (Wei's equation), and wall stress.
#include "CComputedDataChannel.h"

#include "CZvoOnlinePVLStressData.h"

#include <algorithm>
#include <cmath>

namespace {

// pi as the catheter's calibration takes it.
constexpr double CATHETER_PI = 3.14159;
// The angular frequency of the admittance measurement, 6.28318 x 19200 rad/s.
constexpr double ADMITTANCE_OMEGA = 120637.056;
constexpr int ADMITTANCE_POINTS = 6;
constexpr size_t ADMITTANCE_EXTRA = 15;
enum AdmittanceExtra
{
    STROKE_VOLUME = 12,
    SEGMENT_LENGTH_MM = 13,
    BLOOD_RESISTIVITY = 14,
};
enum PVLoopSubtype
{
    PARALLEL_VOLUME = 0,
    BAAN_VOLUME = 1,
    ADMITTANCE_VOLUME = 2,
    BLOOD_CONDUCTANCE = 3,
    MUSCLE_CONDUCTANCE = 4,
    WALL_STRESS = 5,
};

// The catheter's phase at magnitude m from the five lines through its six calibration
// points (the first and the last extended beyond them).
struct CatheterPhase
{
    double x[ADMITTANCE_POINTS];
    double slope[ADMITTANCE_POINTS - 1];
    double intercept[ADMITTANCE_POINTS - 1];

    explicit CatheterPhase(const std::vector<double>& extra)
    {
        double y[ADMITTANCE_POINTS];
        for (int k = 0; k < ADMITTANCE_POINTS; ++k) {
            x[k] = extra[static_cast<size_t>(2 * k)];
            y[k] = extra[static_cast<size_t>(2 * k + 1)];
        }
        for (int k = 0; k < ADMITTANCE_POINTS - 1; ++k) {
            slope[k] = (y[k + 1] - y[k]) / (x[k + 1] - x[k]);
            intercept[k] = y[k + 1] - slope[k] * x[k + 1];
        }
    }

    double At(double m) const
    {
        int j = 0;
        while (j < ADMITTANCE_POINTS - 2 && !(m < x[j + 1]))
            ++j;
        return slope[j] * m + intercept[j];
    }
};

} // namespace

int CComputedDataChannel::RunPVLoopRoutine(const SourceTable& sources, size_t n)
{
    const int subtype = m_comp_settings.m_subtype;
    if (subtype == PARALLEL_VOLUME || subtype == BAAN_VOLUME)
        return GetPVLoopVolData(sources, n);
    if (subtype >= ADMITTANCE_VOLUME && subtype <= MUSCLE_CONDUCTANCE)
        return GetPVLoopAdVolData(sources, n);
    if (subtype >= WALL_STRESS)
        return GetPVLoopStressData(sources, n);
    EmptyStore(); // no such subtype
    return 0;
}

// A catheter volume (subtype 0) less the parallel volume: source x param2 - param1, param2
// being 1 / alpha. Baan's equation (subtype 1) removes the parallel conductance before the
// gain: param2 x (conductance - param1).
int CComputedDataChannel::GetPVLoopVolData(const SourceTable& sources, size_t n)
{
    const int ch1 = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {ch1}), m_samples.size());
    const double gain = m_comp_settings.m_parameters[2];
    const double parallel = m_comp_settings.m_parameters[1];
    const bool baan = m_comp_settings.m_subtype == 1;
    auto in = sources[static_cast<size_t>(ch1)]->begin();
    auto out = m_samples.begin();
    for (size_t i = 0; i < n; ++i, ++in, ++out) {
        const double value = static_cast<double>(*in);
        *out = static_cast<float>(baan ? gain * (value - parallel) : value * gain - parallel);
    }
    return 0;
}

// Magnitude ch1 and phase ch2 (degrees) of the admittance, less the catheter's own phase
// from its calibration, split into blood and muscle conductance; the blood conductance
// gives the volume by Wei's equation. Without a calibration table (fewer than 15 extra
// parameters) or without a phase series the channel stays empty.
int CComputedDataChannel::GetPVLoopAdVolData(const SourceTable& sources, size_t n)
{
    const CCompChannelSettings& d = m_comp_settings;
    const int ch1 = d.m_source_channels[0], ch2 = d.m_source_channels[1];
    if (d.m_extra_parameters.size() < ADMITTANCE_EXTRA || SmallestSourceCount(sources, 1, {ch2}) == 0) {
        EmptyStore();
        return 0;
    }
    const std::vector<double>& extra = d.m_extra_parameters;
    const CatheterPhase catheter(extra);
    double stroke_volume = extra[STROKE_VOLUME];
    const double length = extra[SEGMENT_LENGTH_MM] / 1000;
    const double rho = extra[BLOOD_RESISTIVITY];
    double gb_es = d.m_parameters[3], gb_ed = d.m_parameters[4];
    double scale = 1;
    // Millisiemens and millilitres.
    const double units = std::trunc(d.m_parameters[2]);
    if (units >= 10 && units <= 19) {
        scale = 1000;
        gb_es *= 1000;
        gb_ed *= 1000;
        stroke_volume *= 1000;
    }
    const double c = d.m_parameters[1] / ADMITTANCE_OMEGA;
    const double y_factor = rho * length * length * 1000;
    // Wei's equation A g^2 - M g + B = 0: the volumes at Gb-ED and Gb-ES differ by the stroke volume.
    const double a = stroke_volume - (gb_ed - gb_es) * y_factor;
    const double m_term = (gb_ed + gb_es) * stroke_volume;
    const double b = stroke_volume * gb_ed * gb_es;
    const double gamma = (m_term + std::sqrt(m_term * m_term - 4 * a * b)) / (2 * a);
    const int subtype = d.m_subtype;
    n = std::min(SmallestSourceCount(sources, n, {ch1, ch2}), m_samples.size());
    auto magnitude = sources[static_cast<size_t>(ch1)]->begin();
    auto phase = sources[static_cast<size_t>(ch2)]->begin();
    auto out = m_samples.begin();
    for (size_t i = 0; i < n; ++i, ++magnitude, ++phase, ++out) {
        const double m = *magnitude;
        const double theta = static_cast<double>(*phase) * CATHETER_PI / 180;
        const double phi = catheter.At(m);
        const double gm = (m * std::sin(theta) + std::sin(-phi * CATHETER_PI / 180) * m) * c;
        double value = gm;
        if (subtype == BLOOD_CONDUCTANCE) {
            value = m * std::cos(theta) - gm;
        } else if (subtype == ADMITTANCE_VOLUME) {
            const double gb = (m * std::cos(theta) - gm) * scale;
            value = y_factor * gb / (1 - gb / gamma) / scale;
        }
        *out = static_cast<float>(value);
    }
    return 0;
}

// Pressure (ch1) x diameter (ch2) / (2 x wall thickness (ch3)); without a diameter or a
// thickness series the channel stays empty.
int CComputedDataChannel::GetPVLoopStressData(const SourceTable& sources, size_t n)
{
    const int* ch = m_comp_settings.m_source_channels;
    if (SmallestSourceCount(sources, 1, {ch[1]}) == 0 || SmallestSourceCount(sources, 1, {ch[2]}) == 0) {
        EmptyStore();
        return 0;
    }
    n = std::min(SmallestSourceCount(sources, n, {ch[0], ch[1], ch[2]}), m_samples.size());
    auto pressure = sources[static_cast<size_t>(ch[0])]->begin();
    auto diameter = sources[static_cast<size_t>(ch[1])]->begin();
    auto thickness = sources[static_cast<size_t>(ch[2])]->begin();
    auto out = m_samples.begin();
    for (size_t i = 0; i < n; ++i)
        *out++ = CZvoOnlinePVLStressData::Stress(*pressure++, *diameter++, *thickness++);
    return 0;
}
