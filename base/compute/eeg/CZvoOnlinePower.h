// The online evaluator of an EEG band power.
#pragma once

#include "CSlidingFourierWindow.h"
#include "CZvoOnlineGenericFn.h"

// The power of ch1 in the band from param2 to param1 Hz (whole hertz, swapped when given
// the wrong way round) over windows of N = fs / param3 samples: the sum of re^2 + im^2 of
// the scaled spectrum over the band's bins, each bin m being m * fs / N Hz. A spectrum
// comes every N / 5 frames (CSlidingFourierWindow), and the value is held between them (0
// before the first).
//
// The bins are kept within the spectrum, 0 to N - 1; a lower bin above the upper one sums
// nothing. A window that gives no spectrum (fewer than two samples, or a length the
// transform refuses) leaves the value at 0.
class CZvoOnlinePower final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlinePower(CCompChannelSettings* settings);
    ~CZvoOnlinePower() override;

    float Eval(const float* frame) override
    {
        float x;
        if (!ReadFirstSource(frame, x) || !m_spectrum.Push(x))
            return m_output;
        return BandPower();
    }

    int GetLowerBin() const { return m_lower_bin; }
    int GetUpperBin() const { return m_upper_bin; }
    const CSlidingFourierWindow& Spectrum() const { return m_spectrum; }

private:
    float BandPower();

    float m_output = 0;
    int m_lower_bin = 0, m_upper_bin = 0;
    float m_rate = 0;
    CSlidingFourierWindow m_spectrum;
};
