// The online evaluator of the FIR, smoothing and EEG band-filter channels.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <memory>

class CZvoFilter;

// Filters ch1 frame by frame with the two coefficient sets and the band kind of a designed
// CZvoFilter (copied at construction; index 0 weights the newest sample):
//   kind 0 low-pass: s1; 1 high-pass: centre - s2; 2 band-pass: s1 - s2;
//   3 band-stop: centre - (s2 - s1),
// with s1, s2 the dot products of the two sets with the N newest inputs and centre the input
// N / 2 frames old. Every input is kept twice in a ring of 2N, so the N newest lie
// contiguously from the ring position and each dot product is one pass without a wrap.
// Each value is also kept twice, and the value returned is the one computed N / 2 - 1
// frames earlier: a symmetric filter's output lags its input by N - 2 frames (none for one
// or three taps), and the first N / 2 - 1 values are 0. Both rings start at zero, so the
// values after those ramp in from zero.
//
// Allocates its rings and copies at construction; Eval allocates nothing.
class CZvoFilterCalculation final : public CZvoOnlineGenericFn
{
public:
    enum Kind
    {
        LOW_PASS = 0,
        HIGH_PASS = 1,
        BAND_PASS = 2,
        BAND_STOP = 3,
    };

    CZvoFilterCalculation(const CZvoFilter& filter, CCompChannelSettings* settings);
    ~CZvoFilterCalculation() override;

    float Eval(const float* frame) override;

    int GetOrder() const { return m_order; }
    int GetKind() const { return m_kind; }
    const double* GetFirstSet() const { return m_first.get(); }
    const double* GetSecondSet() const { return m_second.get(); }

private:
    double Filtered(double x);

    int m_order; // N
    std::unique_ptr<double[]> m_first;
    std::unique_ptr<double[]> m_second;
    int m_kind;
    std::unique_ptr<double[]> m_input;  // 2N
    std::unique_ptr<double[]> m_output; // 2N
    int m_position;                     // p, from N - 1 down, then round again
    int m_half;                         // N / 2
};
