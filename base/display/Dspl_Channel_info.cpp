#include "Dspl_Channel_info.h"

#include "CDisplayChannel.h"

Dspl_Channel_info::~Dspl_Channel_info()
{
    m_p_dspl_channel = nullptr;
    m_p_second_dspl_channel = nullptr;
}

wxString Dspl_Channel_info::GetVoltmeterValue(float& value, float& scaled, bool online) const
{
    if (!m_p_dspl_channel)
        return wxString();
    return m_p_dspl_channel->GetVoltmeterValue(value, scaled, m_meter_function, m_meter_seconds, online);
}
