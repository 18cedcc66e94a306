// The running slope of a signal from two three-sample sums three samples apart.
#pragma once

// Fed one sample at a time: Advance returns the newest three-sample sum minus the one three
// samples older, which times rate / 9 is the slope in units per second between the means
// of the last three samples and of the three before (a lag of 2.5 samples). The history
// starts at 0, so the first five values are transients. The online derivative and the
// blood-pressure and pressure-volume calculators share it.
class CThreeSumSlope
{
public:
    double Advance(double x)
    {
        m_samples[0] = m_samples[1];
        m_samples[1] = m_samples[2];
        m_samples[2] = x;
        m_sums[3] = m_sums[2];
        m_sums[2] = m_sums[1];
        m_sums[1] = m_sums[0];
        // Newest first: x(n) + x(n-1) + x(n-2).
        m_sums[0] = (m_samples[2] + m_samples[1]) + m_samples[0];
        return m_sums[0] - m_sums[3];
    }

    double m_samples[3] = {0, 0, 0}; // the last three samples, oldest first
    double m_sums[4] = {0, 0, 0, 0}; // the last four three-sample sums, newest first
};
