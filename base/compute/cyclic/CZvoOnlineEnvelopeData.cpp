/*
 * Measures the peak-to-peak amplitude of each cycle and, on every frame, blends the output from
 * the previous amplitude to the current one.
 */
#include "CZvoOnlineEnvelopeData.h"

#include "CUtilityFunctions.h"

CZvoOnlineEnvelopeData::CZvoOnlineEnvelopeData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_previous_amplitude(0), m_current_amplitude(0), m_running_minimum(NO_VALUE),
      m_running_maximum(NO_VALUE), m_period(0)
{
}

CZvoOnlineEnvelopeData::~CZvoOnlineEnvelopeData() = default;

float CZvoOnlineEnvelopeData::Eval(const float* frame)
{
    const double t = BeginFrame(frame);
    const double v = Source(frame, 0);
    KeepLarger(m_running_maximum, v);
    KeepSmaller(m_running_minimum, v);
    int64_t period = 0;
    if (CompletesCycle(t, period)) {
        // Saved before the current amplitude is overwritten. At the first completed cycle this is
        // 0, so the envelope rises from 0.
        m_previous_amplitude = m_current_amplitude;
        m_current_amplitude = m_running_maximum - m_running_minimum;
        m_period = static_cast<double>(period);
        m_running_maximum = NO_VALUE;
        m_running_minimum = NO_VALUE;
    }
    // Keeps the output at 0 and avoids a division by 0 until a cycle has completed.
    if (m_period > 0) {
        // With a period of 100, 25 frames after the crossing d is -1 and w about 0.079, so
        // amplitudes 2 and 4 give about 2.16.
        const double d = static_cast<double>(4 * (m_sample_counter - m_last_crossing)) / m_period - 2;
        const double w = (1 + CUtilityFunctions::erf(d)) / 2;
        m_output = m_previous_amplitude + (m_current_amplitude - m_previous_amplitude) * w;
    }
    return static_cast<float>(m_output);
}
