// The smoothed product of backward differences of an ECG, one sample at a time.
#pragma once

#include <algorithm>
#include <cmath>

// The R-wave detector's series: the product of the latest absolute differences (times
// 10000) is large only where the signal changes fast for several samples in a row, as in a
// QRS complex; each value adds three quarters of the previous one, so a steep stretch builds
// up. A sample's product uses the differences that end at the sample before it. The stream
// starts with a previous sample of 0, all differences 0 and a value of 0.
// The product takes four differences, or at a slower sampling rate as many as span the same
// time as four do at 360 samples per second (about 11 ms): below that rate four differences
// reach across the whole QRS complex, and a beat whose apex falls between two samples gives a
// near-zero difference there and a product a hundredth of its neighbours'.
// The R search and the ECG analysis's threshold level run the same stream.
class CMobdStream
{
public:
    static constexpr int MAX_DIFFERENCES = 4;
    static constexpr double SPAN_SECONDS = 4.0 / 360.0;

    // The differences of the product at a sampling rate, from 1 to 4; a rate that is not
    // positive (none given) keeps all four.
    static int DifferencesAt(double rate)
    {
        if (!(rate > 0) || !std::isfinite(rate))
            return MAX_DIFFERENCES;
        return static_cast<int>(std::clamp(std::round(rate * SPAN_SECONDS), 1.0, double(MAX_DIFFERENCES)));
    }

    CMobdStream() = default;
    // The stream of the ECG sampled at rate per second.
    explicit CMobdStream(double rate) : m_differences(DifferencesAt(rate)) {}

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
        if (!(m_d1 >= 0 && m_d2 >= 0))
            return 0;
        float product = m_d1 * 10000.0f;
        if (m_differences > 1)
            product *= m_d2;
        if (m_differences > 2)
            product *= m_d3;
        if (m_differences > 3)
            product *= m_d4;
        return product;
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
    int m_differences = MAX_DIFFERENCES;
    float m_previous = 0;
    // The latest absolute differences, newest first.
    float m_d1 = 0;
    float m_d2 = 0;
    float m_d3 = 0;
    float m_d4 = 0;
    float m_value = 0;
};
