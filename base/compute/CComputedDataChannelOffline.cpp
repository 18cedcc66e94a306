// The offline side of CComputedDataChannel: the table from function type and subtype to
// the routine that recomputes the whole channel from the stored sources.
#include "CComputedDataChannel.h"

#include "CZvoPeriodic.h"
#include "ZvoErrorCodes.h"

#include <algorithm>
#include <climits>

// The store holds n zeros on entry; a routine overwrites them in place. A positive result
// is a condition to report, and the caller then empties the channel.
int CComputedDataChannel::RunOfflineRoutine(const SourceTable& sources, size_t n, int* edges,
                                            const std::vector<CMark>* marks, const CGazePointData* gaze,
                                            const CAcquisitionSettings* settings)
{
    const int subtype = m_comp_settings.m_subtype;
    switch (m_comp_settings.m_function_type) {
    case 0: // raw copy
        CopyFirstSource(sources, n);
        return 0;
    case 1:
        return GetPeriodicData(sources, n);
    case 2:
        return GetIntegralData(sources, n);
    case 3:
        return GetDerivativeData(sources, n, edges);
    case 4:
        return RunGasExchangeRoutine(sources, n, edges);
    case 5:
    case 6:
        return GetArithmeticData(sources, n, edges);
    case 7:
        return subtype == 1 ? GetNotchFilterData(sources, n) : GetFilterData(sources, n, edges);
    case 8:
        return GetFilterData(sources, n, edges);
    case 13:
        return GetGainTelegraphData(sources, n, edges);
    case 9:  // autocorrelation
    case 14: // digital inputs
    case 15: // cross-time
    case 19: // event markers and correct responses
    case 20: // sonomicrometry
    case 22: // pulse oximetry
        return RunEventAndSensorRoutine(sources, n, edges, marks);
    case 17:
        return RunPVLoopRoutine(sources, n);
    case 100:
    case 101:
    case 102:
    case 103:
        return RunValueBarFeed(sources, n);
    case 10:
        return GetPowerData(sources, n, edges);
    case 11:
        if (subtype <= 4)
            return GetCardiacData(sources, n, edges);
        if (subtype == 8)
            return GetCardiacMOBDData(sources, n, edges);
        return GetHRVData(sources, n, edges);
    case 12:
        if (subtype <= 6 || subtype == 14)
            return GetFilterData(sources, n, edges);
        if (subtype == 16)
            return GetEEGPowerRatioData(sources, n, edges);
        return GetPowerData(sources, n, edges);
    case 21: // the linearised sensors; no other is known
        if (subtype <= 2)
            return GetTemperatureData(sources, n);
        EmptyStore();
        return 0;
    case 16:
        return GetTemplateData(sources, n, edges);
    case 18:
        return GetTimeShiftData(sources, n, edges);
    case 23:
        return RunEyeTrackingRoutine(settings, gaze, n);
    case 24:
        if (subtype == 0) // the biofeedback score
            return RunEventAndSensorRoutine(sources, n, edges, marks);
        if (subtype == 2)
            return GetBaselineData(sources, n);
        return 0;
    default: // no such function
        EmptyStore();
        return 0;
    }
}

// Uptake and output per breath, the exchange ratio, the energy estimate and the minute
// ventilation; the other subtypes are the spirometer volumes.
int CComputedDataChannel::RunGasExchangeRoutine(const SourceTable& sources, size_t n, int* edges)
{
    switch (m_comp_settings.m_subtype) {
    case 3:
    case 4:
        return GetVO2_VCO2Data(sources, n);
    case 5:
        return GetRERData(sources, n, edges);
    case 6:
        return GetEnergyData(sources, n, edges);
    case 9:
        return GetSpiroVeData(sources, n, edges);
    case 1:
        return GetSpirometerATPSyringData(sources, n);
    case 8:
        return GetSpirometerSTDPMixingChamberData(sources, n);
    default:
        return GetSpirometerData(sources, n);
    }
}

// Sample i is sample i of the first source.
void CComputedDataChannel::CopyFirstSource(const SourceTable& sources, size_t n)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const std::deque<float>& source = *sources[static_cast<size_t>(first)];
    std::copy(source.begin(), source.begin() + static_cast<long>(n), m_samples.begin());
}

// ---- The periodic function: the cycle measures over the stored channels.

// The channel the cycles are detected on: ch2 whenever it names a channel with data, else
// ch1. Unlike online, a missing units record does not move the timing to ch1: the stored
// samples of ch2 are there to be read (the record serves the percent thresholds only).
int CComputedDataChannel::PeriodicTimingChannel(const SourceTable& sources) const
{
    const int measured = m_comp_settings.m_source_channels[0];
    const int timing = m_comp_settings.m_source_channels[1];
    return SmallestSourceCount(sources, 1, {timing}) == 0 ? measured : timing;
}

// The measure that the subtype names, per sample, over as many samples as both the measured
// and the timing channel hold.
int CComputedDataChannel::GetPeriodicData(const SourceTable& sources, size_t n)
{
    const int measured = m_comp_settings.m_source_channels[0];
    const int timing = PeriodicTimingChannel(sources);
    n = std::min<size_t>(SmallestSourceCount(sources, n, {measured, timing}), INT_MAX);
    m_samples.resize(n);
    CZvoPeriodic periodic(m_comp_settings);
    return periodic.CalculatePeriodic(*sources[static_cast<size_t>(measured)], *sources[static_cast<size_t>(timing)],
                                      m_samples, static_cast<int>(n));
}
