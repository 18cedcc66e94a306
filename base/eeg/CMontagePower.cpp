// CMontageChannelData and CMontageData: the band powers per second of displayed data.
#include "CMontageData.h"
#include "CMontagePowerWork.h"

#include "CDisplayChannel.h"

#include <wx/intl.h>

#include <algorithm>

int CMontageChannelData::CalculatePower()
{
    if (!m_active_channel)
        return 0;
    CMontagePowerWork work(m_active_channel->Window().m_current_display_speed);
    return CalculatePower(work);
}

int CMontageChannelData::CalculatePower(CMontagePowerWork& work)
{
    if (!m_active_channel)
        return 0;
    m_power.clear();
    const int n = work.Length();
    if (n < 1 || !HasTrace())
        return 0;
    const CDisplayChannel& active = *m_active_channel;
    const CDisplayChannel* reference = m_reference_channel;
    const float factor = CMontagePowerWork::UnitFactor(active);
    const int segments = std::max(active.Window().m_num_data_points, 0) / n;
    m_power.reserve(static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        const int start = s * n;
        CEEGPower power;
        // A segment with an artifact keeps its place as an all-zero record, so that the
        // record's index stays the second's.
        const bool artifact = active.DoesRegionContainArtifact(start, start + n) ||
                              (reference && reference->DoesRegionContainArtifact(start, start + n));
        if (!artifact && !work.Segment(active, reference, start, factor, power)) {
            // A length the transform cannot factor gives no powers at all.
            m_power.clear();
            return 0;
        }
        m_power.push_back(power);
    }
    return 0;
}

int CMontageData::CalculatePower()
{
    // The channels of one montage are of one document, and so show one window.
    const auto shown = std::find_if(m_channels.begin(), m_channels.end(),
                                    [](const CMontageChannelData& channel) { return channel.m_active_channel; });
    if (shown == m_channels.end())
        return 0;
    CMontagePowerWork work(shown->m_active_channel->Window().m_current_display_speed);
    for (CMontageChannelData& channel : m_channels)
        channel.CalculatePower(work);
    return 0;
}
