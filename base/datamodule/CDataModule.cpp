#include "CDataModule.h"

CZvoOnlineCalcData& CDataModule::GetOnlineData(int type)
{
    if (type < 1 || type > NUM_ONLINE_CALCULATIONS)
        return m_online_calc_data[0];
    CZvoOnlineCalcData& record = m_online_calc_data[type - 1];
    if (type == CZvoOnlineCalcData::TYPE_MIXING_CHAMBER) {
        // The mixing chamber works on the channels chosen for the metabolic analysis, as
        // they are now.
        std::lock_guard<std::mutex> lock(m_online_data_mutex);
        record.m_channels = m_offline_calc_data[MIXING_CHAMBER_ANALYSIS].m_channels;
    }
    return record;
}

void CDataModule::SetOnlineData(const CZvoOnlineCalcData& record, int type)
{
    if (type < 1 || type > NUM_ONLINE_CALCULATIONS)
        return;
    CZvoOnlineCalcData& own = m_online_calc_data[type - 1];
    if (&record == &own)
        return;
    std::lock_guard<std::mutex> lock(m_online_data_mutex);
    own = record;
}

void CDataModule::SetAdvAnalysisTableSettings(int type, const COfflineCalcData& record)
{
    if (type < 0 || type >= NUM_OFFLINE_ANALYSES)
        return;
    m_offline_calc_data[type] = record;
}
