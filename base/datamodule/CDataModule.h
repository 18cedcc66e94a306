// The document-wide data hub: blocks, settings tables and the recording loop.
#pragma once

#include "COfflineCalcData.h"
#include "CZvoOnlineCalcData.h"

#include <mutex>

// Holds one online-calculation record per calculation type (1 to 12) and one offline
// analysis settings record per analysis type (0 to 14), for the life of the document.
class CDataModule
{
public:
    static constexpr int NUM_ONLINE_CALCULATIONS = CZvoOnlineCalcData::NUM_TYPES;
    static constexpr int NUM_OFFLINE_ANALYSES = 15;
    // The offline analysis whose channel list the mixing-chamber calculation works on.
    static constexpr int MIXING_CHAMBER_ANALYSIS = 4;

    CDataModule() = default;
    virtual ~CDataModule() = default;
    CDataModule(const CDataModule&) = delete;
    CDataModule& operator=(const CDataModule&) = delete;

    // The record of a calculation type, to read and edit in place; it lives as long as the
    // data module. Any type outside 1 to 12 gives the type-1 record. For type 11 the
    // channel list is first replaced by that of the metabolic analysis settings (type 4).
    CZvoOnlineCalcData& GetOnlineData(int type);
    // Makes the record of a type 1 to 12 a copy of the given one; other types, and the
    // module's own record, change nothing.
    void SetOnlineData(const CZvoOnlineCalcData& record, int type);

    // Makes the settings record of an analysis type 0 to 14 a copy of the given one; other
    // types change nothing.
    void SetAdvAnalysisTableSettings(int type, const COfflineCalcData& record);

    // Held while a list of an online record is replaced here. The online calculators hold
    // it while they read their records on the recording thread.
    std::mutex& GetOnlineDataMutex() { return m_online_data_mutex; }

private:
    // In type order: the record of type k at index k - 1.
    CZvoOnlineCalcData m_online_calc_data[NUM_ONLINE_CALCULATIONS];
    COfflineCalcData m_offline_calc_data[NUM_OFFLINE_ANALYSES];
    std::mutex m_online_data_mutex;
};
