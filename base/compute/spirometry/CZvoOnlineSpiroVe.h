// The online evaluator of the minute ventilation of a mixing-chamber volume.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <cstdint>

// ch1 is a cumulative volume (a mixing-chamber volume, which does not reset). Every
// interval of samples the value becomes factor times the volume's change over it; between
// updates the value is held (0 until the first). With the factory's interval of 15 s and
// factor 4 that is the volume per minute. The offline routine runs the same Step over the
// stored volume.
class CZvoOnlineSpiroVe final : public CZvoOnlineGenericFn
{
public:
    // The interval of the minute ventilation and the factor that makes its change a minute's.
    static constexpr double INTERVAL_SECONDS = 15;
    static constexpr double PER_MINUTE = 4.0;
    // The interval in samples at a rate: (int)(15 fs), saturated.
    static int32_t IntervalAt(double rate);

    CZvoOnlineSpiroVe(CCompChannelSettings* settings, double rate, int32_t interval, double factor);
    ~CZvoOnlineSpiroVe() override;

    // A missing ch1 reads as a volume of 0.
    float Eval(const float* frame) override
    {
        float v = 0.0f;
        ReadFirstSource(frame, v);
        return static_cast<float>(Step(v));
    }

    double GetRate() const { return m_rate; }
    int32_t GetInterval() const { return m_interval; }

    // One volume sample; the value after it.
    double Step(double volume)
    {
        // An interval of 0 or less never updates; the counter then stays still.
        if (m_interval > 0 && ++m_counter == m_interval) {
            m_value = m_factor * (volume - m_previous_volume);
            m_previous_volume = volume;
            m_counter = 0;
        }
        return m_value;
    }

private:
    double m_rate;
    int32_t m_interval;
    double m_factor;
    int32_t m_counter;
    double m_previous_volume;
    double m_value;
};
