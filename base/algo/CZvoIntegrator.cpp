#include "CZvoIntegrator.h"

#include "CCompChannelSettings.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

CZvoIntegrator CZvoIntegrator::FromDefinition(const CCompChannelSettings& definition)
{
    const double fs = definition.m_parameters[0];
    CZvoIntegrator integrator;
    integrator.m_reset_period = SaturatingCast<int>(definition.m_parameters[1] * fs);
    integrator.m_reset_mode = SaturatingCast<int>(definition.m_parameters[2]);
    integrator.m_half_step = 1 / (2 * fs);
    integrator.m_rule = definition.m_subtype;
    integrator.m_baseline_samples = SaturatingCast<int>(fs * definition.m_parameters[3]);
    integrator.m_fs = fs;
    integrator.m_decay = DecayPerSample(integrator.m_reset_period);
    return integrator;
}

int CZvoIntegrator::CalculateInt(const std::deque<float>& in, std::deque<float>& out, int n)
{
    const int count = n > 0 ? static_cast<int>(std::min({static_cast<size_t>(n), in.size(), out.size()})) : 0;
    m_decay = DecayPerSample(m_reset_period);
    if (m_baseline_samples > 0 && m_baseline_samples < count) {
        double sum = 0;
        for (auto x = in.begin(); x != in.begin() + m_baseline_samples; ++x)
            sum += *x;
        m_baseline = sum / m_baseline_samples;
    }
    auto y = out.begin();
    for (auto x = in.begin(); x != in.begin() + count; ++x)
        *y++ = static_cast<float>(Advance(*x - m_baseline));
    return 0;
}
