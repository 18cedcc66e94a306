// The offline routines of CComputedDataChannel for the integral, the derivative, the
// linearised sensors and the baseline correction.
#include "CComputedDataChannel.h"

#include "CZvoDerivative.h"
#include "CZvoOnlineGainTelegraph.h"
#include "CZvoIntegrator.h"
#include "CzvoTemperature.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <climits>

namespace {

// The derivative's window reaches three samples beyond its source's edge.
constexpr int DERIVATIVE_EXTRA_EDGE = 3;

int SignalRoutineCount(size_t n)
{
    return static_cast<int>(std::min<size_t>(n, INT_MAX));
}

} // namespace

// The integral of ch1 by the definition's rule and reset mode, the baseline known from the
// first sample on.
int CComputedDataChannel::GetIntegralData(const SourceTable& sources, size_t n)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    CZvoIntegrator integrator = CZvoIntegrator::FromDefinition(m_comp_settings);
    return integrator.CalculateInt(*sources[static_cast<size_t>(first)], m_samples, SignalRoutineCount(n));
}

// The smoothed derivative of ch1; its edge grows by three samples over that of ch1. A
// series too short for both edges leaves the channel empty.
int CComputedDataChannel::GetDerivativeData(const SourceTable& sources, size_t n, int* edges)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min({SmallestSourceCount(sources, n, {first}), m_samples.size(), static_cast<size_t>(UINT_MAX)});
    const int64_t source_edge = edges ? edges[first] : 0;
    const int64_t edge = source_edge + DERIVATIVE_EXTRA_EDGE;
    if (2 * edge >= static_cast<int64_t>(n)) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    // The derivative takes series of exactly n samples; a longer source lends its first n.
    const std::deque<float>* source = sources[static_cast<size_t>(first)];
    std::deque<float> head;
    if (source->size() != n) {
        head.assign(source->begin(), source->begin() + static_cast<long>(n));
        source = &head;
    }
    CZvoDerivative derivative;
    derivative.CalcDerivative(*source, m_samples, static_cast<float>(m_comp_settings.m_parameters[0]), edge,
                              static_cast<unsigned>(n), source_edge);
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = SaturatingCast<int>(static_cast<double>(edge));
    return 0;
}

// ch1 in the amplifier's input units by the gain ch2 reports, sample by sample; without a
// stored ch2 the channel is empty. The edge becomes the larger of those of ch1 and ch2.
int CComputedDataChannel::GetGainTelegraphData(const SourceTable& sources, size_t n, int* edges)
{
    const CZvoOnlineGainTelegraph evaluator(&m_comp_settings);
    const int signal = m_comp_settings.m_source_channels[0];
    const int telegraph = m_comp_settings.m_source_channels[1];
    if (SmallestSourceCount(sources, 1, {signal}) == 0 || SmallestSourceCount(sources, 1, {telegraph}) == 0) {
        EmptyStore();
        return 0;
    }
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = std::max(edges[signal], edges[telegraph]);
    n = std::min(SmallestSourceCount(sources, n, {signal, telegraph}), m_samples.size());
    m_samples.resize(n);
    auto in = sources[static_cast<size_t>(signal)]->begin();
    auto volts = sources[static_cast<size_t>(telegraph)]->begin();
    int row = 0;
    for (auto out = m_samples.begin(); out != m_samples.end(); ++out, ++in, ++volts)
        *out = static_cast<float>(evaluator.Rescale(*in, *volts, row));
    return 0;
}

int CComputedDataChannel::GetTemperatureData(const SourceTable& sources, size_t n)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    CzvoTemperature converter(m_comp_settings);
    return converter.CalculateTemperature(*sources[static_cast<size_t>(first)], m_samples, SignalRoutineCount(n));
}

// ch1 minus the reference ch2 (none when ch2 names no channel with data), minus the mean
// of that difference over the first param1 seconds, over the samples both channels hold.
int CComputedDataChannel::GetBaselineData(const SourceTable& sources, size_t n)
{
    const int first = m_comp_settings.m_source_channels[0];
    const int second = m_comp_settings.m_source_channels[1];
    const bool referenced = SmallestSourceCount(sources, 1, {second}) > 0;
    n = referenced ? SmallestSourceCount(sources, n, {first, second}) : SmallestSourceCount(sources, n, {first});
    m_samples.resize(n);
    const std::deque<float>& measured = *sources[static_cast<size_t>(first)];
    const std::deque<float>* reference = referenced ? sources[static_cast<size_t>(second)] : nullptr;
    auto difference = [&](size_t i) {
        return static_cast<double>(measured[i]) - (reference ? static_cast<double>((*reference)[i]) : 0.0);
    };
    const double fs = m_comp_settings.m_parameters[0];
    const int window = SaturatingCast<int>(m_comp_settings.m_parameters[1] * fs);
    const size_t learnt = window > 0 ? std::min(static_cast<size_t>(window), n) : 0;
    double mean = 0;
    if (learnt >= 1) {
        double sum = 0;
        for (size_t i = 0; i < learnt; ++i)
            sum += difference(i);
        mean = sum / static_cast<double>(learnt);
    }
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = static_cast<float>(difference(i) - mean);
    return 0;
}
