// The offline routines of CComputedDataChannel for the gas-exchange channels: breath-by-
// breath uptake and output, the respiratory exchange ratio, the energy estimate and the
// minute ventilation.
#include "CComputedDataChannel.h"

#include "CZvoOnlineSpiroVe.h"
#include "CZvoPeriodic.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The RER kinds of param3.
enum RerKind
{
    RER_FROM_VO2_VCO2 = 0,
    RER_CLOSED_CHAMBER = 1,
    RER_OPEN_CHAMBER = 2,
};

// The exercise equipment of param3.
enum EnergyEquipment
{
    ENERGY_ESTIMATED_POWER = 0,
    ENERGY_ERGOMETER = 1,
    ENERGY_TREADMILL = 2,
};

// The treadmill's degrees to radians, with the constant of the energy estimate.
constexpr double TREADMILL_PI = 3.14159;

double GasSum(const std::deque<float>& s, int64_t first, int64_t count)
{
    double sum = 0;
    for (int64_t i = first; i < first + count; ++i)
        sum += s[static_cast<size_t>(i)];
    return sum;
}

} // namespace

int CComputedDataChannel::GetVO2_VCO2Data(const SourceTable& sources, size_t n)
{
    const int gas = m_comp_settings.m_source_channels[0];
    const int volume = m_comp_settings.m_source_channels[1];
    n = std::min<size_t>(SmallestSourceCount(sources, n, {gas, volume}), INT_MAX);
    if (n == 0) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    CZvoPeriodic periodic(m_comp_settings);
    return periodic.CalculateMetabolicOutput(*sources[static_cast<size_t>(gas)], *sources[static_cast<size_t>(volume)],
                                             m_samples, static_cast<int>(n));
}

// The ratio of ch2 to ch1 over averaging windows: of VCO2 to VO2, or from the CO2 rise
// over the O2 fall of a closed chamber, or from the concentrations of an open one.
int CComputedDataChannel::GetRERData(const SourceTable& sources, size_t n, int* edges)
{
    const CCompChannelSettings& s = m_comp_settings;
    n = SmallestSourceCount(sources, n, {s.m_source_channels[0], s.m_source_channels[1]});
    const double fs = s.m_parameters[0];
    const float window_span = static_cast<float>(s.m_parameters[1] * fs);
    const int64_t w = SaturatingCast<int64_t>(window_span);
    const int64_t d = SaturatingCast<int64_t>(s.m_parameters[4] * 60 * fs);
    const int kind = SaturatingCast<int>(s.m_parameters[3]);
    const double a =
        kind == RER_FROM_VO2_VCO2 ? static_cast<double>(window_span) : static_cast<double>(w) + static_cast<double>(d);
    // A negative averaging or delta time has no windows; too short a record none either.
    const bool unusable = !(a >= 0) || w < 0 || (kind != RER_FROM_VO2_VCO2 && d < 0);
    if (n == 0 || unusable || static_cast<float>(a) >= static_cast<float>(n)) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    const int64_t count = static_cast<int64_t>(n);
    const int64_t last = static_cast<int64_t>(static_cast<double>(count) - a);
    const int64_t half = static_cast<int64_t>(0.5 * a);
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = SaturatingCast<int>(static_cast<double>(half));
    const std::deque<float>& s1 = *sources[static_cast<size_t>(s.m_source_channels[0])];
    const std::deque<float>& s2 = *sources[static_cast<size_t>(s.m_source_channels[1])];
    double value = 0;
    int64_t written = 0; // the next output position to write
    if (kind == RER_FROM_VO2_VCO2) {
        // Consecutive windows of ceil(a) samples, one sample apart, each ratio written half
        // a window later.
        int64_t l = 0, j = 0, k = 0;
        while (l < last) {
            double sum1 = 0, sum2 = 0;
            for (j = l; j < last && static_cast<double>(j) < static_cast<double>(l) + a; ++j) {
                sum1 += s1[static_cast<size_t>(j)];
                sum2 += s2[static_cast<size_t>(j)];
            }
            value = sum1 > 0 ? sum2 / sum1 : 0;
            for (; k < j; ++k)
                m_samples[static_cast<size_t>(half + k)] = static_cast<float>(value);
            l = j + 1;
        }
        written = half + k;
    } else if (kind == RER_CLOSED_CHAMBER || kind == RER_OPEN_CHAMBER) {
        for (int64_t l = 0; l < last; l += w + 1) {
            if (kind == RER_CLOSED_CHAMBER) {
                value = (GasSum(s2, l + d, w) - GasSum(s2, l, w)) / (GasSum(s1, l, w) - GasSum(s1, l + d, w));
            } else {
                const double o = GasSum(s1, l, w) / static_cast<double>(w);
                const double m = GasSum(s2, l, w) / static_cast<double>(w);
                const double t = 100 - o - m;
                // Compared as the float samples hold it: a mean of 20.9 % O2 is 20.9f.
                value = static_cast<float>(o) == 20.9f ? t / 79.06 : (m - 0.04 * t / 79.06) / (0.265 * t - o);
            }
            for (; written < std::min(l + w, count); ++written)
                m_samples[static_cast<size_t>(written)] = static_cast<float>(value);
        }
    }
    for (; written < count; ++written)
        m_samples[static_cast<size_t>(written)] = static_cast<float>(value);
    return 0;
}

// The mechanical power of a stage table, an ergometer or a treadmill: the revolutions of
// ch1 times the resistance or the sine of the inclination, from ch2 or per stage.
int CComputedDataChannel::GetEnergyData(const SourceTable& sources, size_t n, int*)
{
    const CCompChannelSettings& s = m_comp_settings;
    const int revolutions = s.m_source_channels[0];
    const int second = s.m_source_channels[1];
    const double equipment = s.m_parameters[3];
    const double e = s.m_parameters[2];
    const bool measured = second >= 0 && (equipment == ENERGY_ERGOMETER || equipment == ENERGY_TREADMILL);
    n = measured ? SmallestSourceCount(sources, n, {revolutions, second})
                 : SmallestSourceCount(sources, n, {revolutions});
    if (n == 0) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    const std::deque<float>& s1 = *sources[static_cast<size_t>(revolutions)];
    const bool treadmill = equipment == ENERGY_TREADMILL;
    if (measured) {
        const std::deque<float>& s2 = *sources[static_cast<size_t>(second)];
        for (size_t i = 0; i < n; ++i) {
            const double x = s1[i], y = s2[i];
            m_samples[i] = static_cast<float>(treadmill ? x * std::sin(y * TREADMILL_PI / 180) * e : x * (6 * e) * y);
        }
        return 0;
    }
    if (equipment != ENERGY_ESTIMATED_POWER && equipment != ENERGY_ERGOMETER && !treadmill)
        return 0;
    // Stages end to end from sample 0; the samples after the last one stay 0.
    const std::vector<double>& stages = s.m_extra_parameters;
    const int64_t count = static_cast<int64_t>(n);
    int64_t position = 0;
    for (size_t k = 0; k + 1 < stages.size() && position < count; k += 2) {
        const double duration = static_cast<float>(stages[k]);
        const double value = static_cast<float>(stages[k + 1]);
        const int64_t length = SaturatingCast<int64_t>(duration * s.m_parameters[0] * 60);
        if (length <= 0)
            continue;
        const int64_t end = length >= count - position ? count : position + length;
        for (int64_t i = position; i < end; ++i) {
            const size_t at = static_cast<size_t>(i);
            if (equipment == ENERGY_ESTIMATED_POWER)
                m_samples[at] = static_cast<float>(value);
            else if (treadmill)
                m_samples[at] = static_cast<float>(s1[at] * std::sin(value * TREADMILL_PI / 180) * e);
            else
                m_samples[at] = static_cast<float>(s1[at] * (value * 6 * e));
        }
        position = end;
    }
    return 0;
}

// Four times the change of the cumulative volume ch1 over each 15 s, held between updates.
int CComputedDataChannel::GetSpiroVeData(const SourceTable& sources, size_t n, int*)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const double fs = m_comp_settings.m_parameters[0];
    CZvoOnlineSpiroVe ventilation(&m_comp_settings, fs, CZvoOnlineSpiroVe::IntervalAt(fs),
                                  CZvoOnlineSpiroVe::PER_MINUTE);
    const std::deque<float>& volume = *sources[static_cast<size_t>(first)];
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = static_cast<float>(ventilation.Step(volume[i]));
    return 0;
}
