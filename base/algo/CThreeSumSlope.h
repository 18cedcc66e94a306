// The running slope of a signal from two three-sample sums three samples apart.
#pragma once

#include <cstdint>

// Fed one sample at a time: Advance returns the newest three-sample sum minus the one three
// samples older, which times rate / 9 is the slope in units per second between the means
// of the last three samples and of the three before (a lag of 2.5 samples). The history
// starts at 0, so the first five values are transients. The online derivative and the
// blood-pressure and pressure-volume calculators share it.
//
// The samples and sums sit in rings of four, written once and read in place: shifting
// them every frame would move overlapping pieces of memory that the next frame reads back
// before the processor has forwarded them.
class CThreeSumSlope
{
public:
    double Advance(double x)
    {
        m_newest = (m_newest + 1) & 3;
        m_samples[m_newest] = x;
        // Newest first: x(n) + x(n-1) + x(n-2).
        const double sum = (x + m_samples[(m_newest + 3) & 3]) + m_samples[(m_newest + 2) & 3];
        m_sums[m_newest] = sum;
        return sum - m_sums[(m_newest + 1) & 3];
    }

private:
    double m_samples[4] = {0, 0, 0, 0};
    double m_sums[4] = {0, 0, 0, 0};
    uint32_t m_newest = 0;
};
