/*
 * Derives the baseline, reset and decay settings from the channel parameters, so the inline
 * per-frame code only counts, compares and multiplies.
 */
#include "CSpirometerIntegration.h"

#include "CCompChannelSettings.h"
#include "CSampleIndex.h"
#include "CSpirometerVolumeRules.h"
#include "CZvoIntegrator.h"

CSpirometerIntegration::CSpirometerIntegration(const CCompChannelSettings& definition)
{
    const double* p = definition.m_parameters;
    const double fs = p[0];
    m_baseline_samples = CSampleIndex::Truncated32(p[3] * fs);
    const int64_t tenth = CSampleIndex::Truncated32(fs / 10);
    // For N = 20 and a tenth of 10, ten frames are skipped; N = 19 skips none.
    m_skipped_samples = m_baseline_samples - tenth >= 10 ? tenth : 0;
    m_reset_samples = CSampleIndex::Truncated32(p[1] * fs);
    m_reset_mode = CSampleIndex::Truncated32(p[2]);
    m_decay = CZvoIntegrator::DecayPerSample(static_cast<int>(m_reset_samples));
    // K may stay above 0 here, but InBaseline returns before reading it when N is 0.
    if (CSpirometerVolumeRules::Extra(definition, CSpirometerVolumeRules::FIXED_BASELINE) > 0) {
        m_baseline_samples = 0;
        m_offset = p[3];
    }
}
