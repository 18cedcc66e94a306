/*
 * Uses a window of one second's samples, so that at a whole-number rate bin m lies at m Hz and one
 * fixed bin table serves for any such rate. Index sums the power of each band from the current
 * spectrum, adds it to the numerator, the denominator, both or neither by the mask bits, and keeps
 * the band sums and the ratio in members.
 */
#include "CZvoOnlinePowerRatio.h"

#include "CSampleIndex.h"

#include <algorithm>

namespace {

// The bins of the four bands, in the order of the masks' bits.
struct RatioBandBins
{
    int first, last;
};
// The ranges share no bin, so no power is counted twice within a sum; bins 0, 3 and 7 belong to no
// band.
constexpr RatioBandBins RATIO_BAND_BINS[CZvoOnlinePowerRatio::NUM_BANDS] = {{8, 11}, {12, 39}, {4, 6}, {1, 2}};

// Four one-bits, one for each band; higher bits of a parameter are dropped.
constexpr int64_t RATIO_MASK_BITS = 15;

int64_t RatioWindow(const CCompChannelSettings* s)
{
    return CSampleIndex::Truncated(static_cast<float>(s->m_parameters[0]));
}

} // namespace

CZvoOnlinePowerRatio::CZvoOnlinePowerRatio(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_spectrum(RatioWindow(settings)),
      m_numerator_mask(CSampleIndex::Truncated(settings->m_parameters[1]) & RATIO_MASK_BITS),
      m_denominator_mask(CSampleIndex::Truncated(settings->m_parameters[2]) & RATIO_MASK_BITS)
{
    int last = 0;
    for (const RatioBandBins& band : RATIO_BAND_BINS)
        last = std::max(last, band.last);
    // The highest last bin is 39, so a band added above it must be in the table for its bins to be
    // prepared.
    m_spectrum.ReadsBinsUpTo(last);
}

CZvoOnlinePowerRatio::~CZvoOnlinePowerRatio() = default;

float CZvoOnlinePowerRatio::Index()
{
    const double* re = m_spectrum.Re();
    const double* im = m_spectrum.Im();
    // A short window cuts bands off: with N = 30, the second band sums bins 12 to 29.
    const int top = m_spectrum.Length() - 1;
    float numerator = 0, denominator = 0;
    for (int b = 0; b < NUM_BANDS; ++b) {
        float sum = 0;
        for (int m = RATIO_BAND_BINS[b].first; m <= std::min(RATIO_BAND_BINS[b].last, top); ++m)
            sum = static_cast<float>(sum + 0.5 * (re[m] * re[m] + im[m] * im[m]));
        m_bands[b] = sum;
        // A band may count on both sides: numerator mask 1 with denominator mask 3 gives the first
        // band over the first two together.
        if (m_numerator_mask & (int64_t{1} << b))
            numerator += sum;
        if (m_denominator_mask & (int64_t{1} << b))
            denominator += sum;
    }
    m_numerator = numerator;
    m_denominator = denominator;
    // An empty denominator mask or a band sum of zero gives 0 instead of a division by zero.
    m_ratio = denominator != 0 ? numerator / denominator : 0.0f;
    return m_ratio;
}
