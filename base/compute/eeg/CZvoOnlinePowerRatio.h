// The online evaluator of the EEG index: the power of some EEG bands over that of others.
#pragma once

#include "CSlidingFourierWindow.h"
#include "CZvoOnlineGenericFn.h"

#include <cstdint>

// Over windows of N = fs samples (the single-precision rate, truncated), every N / 5
// frames (CSlidingFourierWindow): the four band sums of the spectrum, each bin adding half its
// re^2 + im^2 (bins 1 Hz apart at N = fs): alpha 8 to 11, beta 12 to 39, theta 4 to 6 and
// delta 1 to 2. Bit k of the numerator mask (trunc(param1), lowest four bits) and of the
// denominator mask (trunc(param2)) selects band k in that order; the index is the
// numerator's bands over the denominator's, 0 when the denominator is 0, held between
// spectra (0 before the first).
//
// Bins beyond the spectrum (N below 40) are left out of their bands. A window that gives no
// spectrum leaves the index at 0. The offline index runs Calc over the stored samples.
class CZvoOnlinePowerRatio final : public CZvoOnlineGenericFn
{
public:
    enum Band
    {
        ALPHA = 0,
        BETA = 1,
        THETA = 2,
        DELTA = 3,
        NUM_BANDS = 4,
    };

    explicit CZvoOnlinePowerRatio(CCompChannelSettings* settings);
    ~CZvoOnlinePowerRatio() override;

    // A missing ch1 leaves the index as it is.
    float Eval(const float* frame) override
    {
        float x;
        return ReadFirstSource(frame, x) ? Calc(x) : m_ratio;
    }
    // One sample; the index after it.
    float Calc(float sample) { return m_spectrum.Push(sample) ? Index() : m_ratio; }

    int64_t GetNumeratorMask() const { return m_numerator_mask; }
    int64_t GetDenominatorMask() const { return m_denominator_mask; }
    const float* GetBandSums() const { return m_bands; }
    float GetNumerator() const { return m_numerator; }
    float GetDenominator() const { return m_denominator; }

private:
    float Index();

    CSlidingFourierWindow m_spectrum;
    int64_t m_numerator_mask, m_denominator_mask;
    float m_bands[NUM_BANDS] = {0, 0, 0, 0};
    float m_numerator = 0, m_denominator = 0;
    float m_ratio = 0;
};
