#include "CZvoHardwareFIRFilterCh.h"

#include <algorithm>

int CZvoHardwareFIRFilterCh::NumTaps(float rate, int hp)
{
    const int quarter_second = static_cast<int>(0.25f * rate + 1.0f);
    if (hp <= 0)
        return quarter_second;
    const double period = static_cast<double>(rate) / (hp / 1000.0) + 1.0;
    // A cut-off so low that no int holds its period gets the longest filter an int names.
    const int one_period = period < 2147483647.0 ? static_cast<int>(period) : 2147483647;
    return std::max(quarter_second, one_period);
}

CZvoHardwareFIRFilterCh::CZvoHardwareFIRFilterCh(float slope, float offset, float rate, int hp, int options)
    : CZvoHardwareChUnitsConverter(slope, offset), m_notch_on(options == 3)
{
    const double high_pass = hp / 1000.0;
    m_fir.SetParameters(rate, static_cast<float>(high_pass), 0.5f * rate, NumTaps(rate, hp), 0);
    m_notch.SetNotchFilter(50.0 / rate, 60.0 / rate);
}

float CZvoHardwareFIRFilterCh::Eval(const float& raw)
{
    float v = Linear(raw);
    if (m_notch_on)
        v = static_cast<float>(m_notch.ClockIn(static_cast<double>(v)));
    return static_cast<float>(m_fir.FilterHPData(static_cast<double>(v)));
}
