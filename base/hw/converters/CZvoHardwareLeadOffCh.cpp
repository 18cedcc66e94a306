#include "CZvoHardwareLeadOffCh.h"

LeadOffWindow::LeadOffWindow(float window, float threshold)
    : m_length(static_cast<int>(window)), m_countdown(m_length), m_threshold(threshold)
{
}

float LeadOffWindow::Next(float v)
{
    if (v > m_max)
        m_max = v;
    if (v < m_min)
        m_min = v;
    if (m_countdown-- >= 2)
        return m_output;
    const float span = m_max - m_min;
    m_output = span - m_threshold;
    m_countdown = m_length;
    m_max = -10000000.0f;
    m_min = 10000000.0f;
    return m_output;
}

CZvoHardwareLeadOffCh::CZvoHardwareLeadOffCh(float slope, float offset, float window)
    : CZvoHardwareChUnitsConverter(slope, offset), m_window(window, 9.5f)
{
}

float CZvoHardwareLeadOffCh::Eval(const float& raw)
{
    return m_window.Next(Linear(raw));
}
