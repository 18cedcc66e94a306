// The computed-channel definition's reading of the online-calculation list. It lives with the
// online calculations, so that the definition itself stays below them (the ground floor).
#include "CCompChannelSettings.h"

#include "CZvoOnlineCalcData.h"

#include <stdexcept>

CZvoOnlineCalcData CCompChannelSettings::GetOnlineCalcData(int index) const
{
    if (m_online_calc_list == nullptr)
        throw std::out_of_range("CCompChannelSettings::GetOnlineCalcData: no online-calculation list");
    if (index < 1 || static_cast<size_t>(index) > m_online_calc_list->size())
        throw std::out_of_range("CCompChannelSettings::GetOnlineCalcData: index outside the list");
    const CZvoOnlineCalcData* entry = (*m_online_calc_list)[static_cast<size_t>(index) - 1];
    if (entry == nullptr)
        throw std::out_of_range("CCompChannelSettings::GetOnlineCalcData: empty list entry");
    // The settings only: while a recording runs, the entry's results belong to its calculator.
    CZvoOnlineCalcData copy;
    copy.CopySettings(*entry);
    copy.m_sampling_rate = m_parameters[0];
    return copy;
}
