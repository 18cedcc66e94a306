// The smoothed product of backward differences of an ECG, one sample at a time.
#pragma once

#include <cmath>

// The R-wave detector's series: the product of the four latest absolute differences
// (times 10000) is large only where the signal changes fast for several samples in a row,
// as in a QRS complex; each value adds three quarters of the previous one, so a steep
// stretch builds up. A sample's product uses the differences that end at the sample before
// it. The stream starts with a previous sample of 0, all differences 0 and a value of 0.
// The R search and the ECG analysis's threshold maximum run the same stream.
class CMobdStream
{
public:
    // Takes sample x; returns the smoothed value of x.
    float Consume(float x)
    {
        m_value = Product() + (0.25f * m_value + 0.5f * m_value);
        PushDifference(x);
        return m_value;
    }
    float Value() const { return m_value; }

    // The unsmoothed product of the next sample, and the entry of that sample's difference,
    // for series that smooth the products their own way.
    float Product() const
    {
        // A difference that is not a number leaves the product at 0.
        if (m_d1 >= 0 && m_d2 >= 0)
            return ((m_d1 * 10000.0f) * m_d2) * m_d3 * m_d4;
        return 0;
    }
    void PushDifference(float x)
    {
        m_d4 = m_d3;
        m_d3 = m_d2;
        m_d2 = m_d1;
        m_d1 = std::fabs(x - m_previous);
        m_previous = x;
    }

private:
    float m_previous = 0;
    // The latest absolute differences, newest first.
    float m_d1 = 0;
    float m_d2 = 0;
    float m_d3 = 0;
    float m_d4 = 0;
    float m_value = 0;
};
