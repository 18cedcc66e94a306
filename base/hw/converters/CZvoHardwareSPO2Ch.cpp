#include "CZvoHardwareSPO2Ch.h"

#include <cmath>

CZvoHardwareSPO2Ch::CZvoHardwareSPO2Ch(float slope, float offset, float window)
    : CZvoHardwareChUnitsConverter(slope, offset), m_window(window)
{
    // A window shorter than one sample still holds one, so the means stay defined.
    const int size = window >= 1.0f ? static_cast<int>(window) : 1;
    m_signal_a.SetSize(size);
    m_signal_b.SetSize(size);
}

float CZvoHardwareSPO2Ch::Eval(const float& raw)
{
    const int64_t word = RawWord(raw);
    m_dc_a = m_signal_a.AddData(static_cast<double>((word >> 16) & 0xFFFF));
    m_dc_b = m_signal_b.AddData(static_cast<double>(word & 0xFFFF));
    ++m_count;
    if (static_cast<float>(m_count) > m_window)
        EndWindow();
    return m_output;
}

void CZvoHardwareSPO2Ch::EndWindow()
{
    m_count = 0;
    const double ac_a = m_signal_a.GetMaxMin();
    const double ac_b = m_signal_b.GetMaxMin();
    // A window without pulse in the second signal has no ratio; like a window without
    // light it sets the output back.
    if (!(m_dc_a > 0.0 && m_dc_b > 0.0 && ac_b > 0.0)) {
        m_output = 80.0f;
        m_repeats = 0;
        return;
    }
    const double ratio = (ac_a / m_dc_a) / (ac_b / m_dc_b);
    double estimate = std::trunc(110.0 - 25.0 * ratio);
    estimate = std::min(estimate, 99.0);
    estimate = std::max(estimate, 80.0);
    const int value = static_cast<int>(estimate);
    if (value == m_previous_estimate) {
        if (m_repeats >= 2)
            m_output = static_cast<float>(value);
        ++m_repeats;
    } else {
        m_repeats = 0;
    }
    m_previous_estimate = value;
}
