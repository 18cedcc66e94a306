// The offline routines of CComputedDataChannel over sliding spectra: the heart-rate
// variability bands, the band powers of the Power and EEG functions and the EEG index.
#include "CComputedDataChannel.h"

#include "CEEGBands.h"
#include "CSampleIndex.h"
#include "CZvoFFT.h"
#include "CZvoOnlinePowerRatio.h"
#include "CZvoPeriodic.h"
#include "ZvoErrorCodes.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int EEG_TYPE = 12;

// The lowest rate of the EEG band powers, and of the Gamma Power.
constexpr double EEG_POWER_RATE = 100;
constexpr double GAMMA_POWER_RATE = 200;

// The heart-rate variability's window: 100 s of the RR series.
constexpr double HRV_WINDOW_SECONDS = 100;

struct HrvBand
{
    double lower, upper;
};

// Lower and upper edge in Hz by subtype (5 low, 6 high, 7 total, any other 0 to 0.4), as
// single-precision values: 0.04f lies just below 0.04, so at 0.01 Hz a bin the low band
// starts at bin 3.
HrvBand HrvBandOf(int subtype)
{
    const double f004 = 0.04f, f015 = 0.15f, f04 = 0.4f;
    switch (subtype) {
    case 5:
        return {f004, f015};
    case 6:
        return {f015, f04};
    case 7:
        return {f004, f04};
    default:
        return {0.0, f04};
    }
}

// Half a window of n samples (none for a window of none) plus the edge of the source: the
// samples at each end that no whole window covers.
int64_t WindowEdge(int64_t window, const int* edges, int source)
{
    return std::max<int64_t>(window, 0) / 2 + (edges ? edges[source] : 0);
}

// A record of n samples has room for a window between its two edges.
bool RoomBetweenEdges(int64_t edge, size_t n)
{
    return edge < static_cast<int64_t>((n + 1) / 2);
}

} // namespace

void CComputedDataChannel::FlattenWindowEdges(int* edges, int64_t edge)
{
    const size_t n = m_samples.size();
    const size_t e = static_cast<size_t>(edge);
    for (size_t i = 0; i < e; ++i)
        m_samples[i] = m_samples[e];
    for (size_t i = n - e; i < n; ++i)
        m_samples[i] = m_samples[n - 1 - e];
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = SaturatingCast<int>(static_cast<double>(edge));
}

// The power of the beat intervals of ch1 (in ms, from the cycles that the thresholds
// param1 and param2 find) in a heart-rate band, over windows of 100 s every 20 s.
int CComputedDataChannel::GetHRVData(const SourceTable& sources, size_t n, int* edges)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min({SmallestSourceCount(sources, n, {first}), m_samples.size(), static_cast<size_t>(INT_MAX)});
    const double fs = m_comp_settings.m_parameters[0];
    const int64_t window = CSampleIndex::Truncated(fs * HRV_WINDOW_SECONDS);
    const int64_t edge = WindowEdge(window, edges, first);
    if (!RoomBetweenEdges(edge, n)) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    std::deque<float> intervals(n + 10, 0.0f);
    CZvoPeriodic periodic(m_comp_settings);
    periodic.CalculateDeltaRR(*sources[static_cast<size_t>(first)], intervals, static_cast<int>(n));
    // The band and the window go to a copy: the channel keeps the definition it was given.
    CCompChannelSettings spectrum = m_comp_settings;
    const HrvBand band = HrvBandOf(m_comp_settings.m_subtype);
    spectrum.m_parameters[1] = band.upper;
    spectrum.m_parameters[2] = band.lower;
    spectrum.m_parameters[3] = static_cast<double>(window);
    CZvoFFT fft;
    fft.GetPower(intervals, m_samples, static_cast<int64_t>(n), spectrum);
    FlattenWindowEdges(edges, edge);
    return 0;
}

// The band power of ch1 over sliding windows: the Power function's band and resolution, or
// an EEG band over windows of one second. 35 when the rate is too low for an EEG band.
int CComputedDataChannel::GetPowerData(const SourceTable& sources, size_t n, int* edges)
{
    // The window and the band go to a working copy, not to the channel's definition: an
    // unchanged definition then still compares equal and is not recomputed again.
    CCompChannelSettings work = m_comp_settings;
    double* p = work.m_parameters;
    const double fs = p[0];
    switch (CSampleIndex::Truncated32(p[4])) {
    case 0: // "10 Hz"
        p[3] = fs / 10;
        break;
    case 1: // "1 Hz"
        p[3] = fs;
        break;
    case 2: // "0.1 Hz"
        p[3] = fs * 10;
        break;
    case 3: // "0.01 Hz"
        p[3] = fs * 100;
        break;
    default:
        break;
    }
    if (work.m_function_type == EEG_TYPE) {
        if (const CEEGBands::Band* band = CEEGBands::Find(work.m_subtype, false)) {
            p[1] = band->upper;
            p[2] = band->lower;
        }
        p[3] = fs;
        if (!(fs >= (work.m_subtype == CEEGBands::GAMMA_POWER ? GAMMA_POWER_RATE : EEG_POWER_RATE)))
            return CODE_SPEED_TOO_SLOW;
    }
    const int first = work.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const int64_t edge = WindowEdge(CSampleIndex::Truncated(p[3]), edges, first);
    if (!RoomBetweenEdges(edge, n)) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    CZvoFFT fft;
    fft.GetPower(*sources[static_cast<size_t>(first)], m_samples, static_cast<int64_t>(n), work);
    FlattenWindowEdges(edges, edge);
    return 0;
}

// The online index run over the stored samples of ch1, its lag included.
int CComputedDataChannel::GetEEGPowerRatioData(const SourceTable& sources, size_t n, int* edges)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const int64_t edge = WindowEdge(CSampleIndex::Truncated(m_comp_settings.m_parameters[0]), edges, first);
    if (!RoomBetweenEdges(edge, n)) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    CCompChannelSettings work = m_comp_settings;
    CZvoOnlinePowerRatio index(&work);
    const std::deque<float>& x = *sources[static_cast<size_t>(first)];
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = index.Calc(x[i]);
    FlattenWindowEdges(edges, edge);
    return 0;
}
