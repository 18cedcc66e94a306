#include "CStimTimeBounds.h"

#include "CDacChannelSettings.h"
#include "StimConstants.h"

CStimTimeBounds CStimTimeBounds::Of(const CDacChannelSettings& record)
{
    const DAC_Common_Limits& limits = record.m_limits;
    const float scale = record.GetDacTimeScale();
    CStimTimeBounds bounds;
    bounds.step = limits.update_period * scale;
    bounds.pulse_max = limits.max_pulse_time * scale;
    bounds.time_max = limits.max_time * scale;
    bounds.interval_max = limits.max_intertrain * scale;
    bounds.interval_min = (limits.capability_flags & zvostim::ZERO_INTERVAL_ALLOWED) ? 0.0f : bounds.step;
    return bounds;
}

void CStimTimeBounds::RaiseTimeIncrement(CDacToolbarSteps& steps) const
{
    if (step > steps.m_tb_time_step)
        steps.m_tb_time_step = step;
}
