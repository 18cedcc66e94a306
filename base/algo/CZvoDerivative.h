// The state of one smoothed-derivative pass over a sample series.
#pragma once

#include <cstdint>
#include <deque>

// The derivative of sample i is the difference of two three-sample sums three samples
// apart, scaled to units per second; it lags the input by three samples. The caller zeroes
// the object before a pass and reads the largest and smallest derivative afterwards (to
// scale thresholds, for example); passes made with the same object keep accumulating them.
// A plain value: the fields are what the pass leaves behind.
class CZvoDerivative
{
public:
    // Fills out with the derivative of in: warm-up over 0 .. edge + 1, output at
    // edge - 1 .. count - tail - 4, and with edge > 0 the edge - 1 first values and the
    // edge last ones take the nearest computed value. Nothing happens unless count >= 6
    // and both series hold exactly count samples. Callers use edge 3 and tail 0 for a first
    // derivative.
    void CalcDerivative(const std::deque<float>& in, std::deque<float>& out, float rate, int64_t edge, unsigned count,
                        int64_t tail);

    // The three most recent input samples, oldest first.
    float m_samples[3] = {0, 0, 0};
    // The four most recent three-sample sums, newest first.
    float m_sums[4] = {0, 0, 0, 0};
    double m_last_derivative = 0;
    double m_max_derivative = 0;
    double m_min_derivative = 0;
};
