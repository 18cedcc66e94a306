#include "CDataModule.h"

#include "CDataModuleThread.h"
#include "CDiscardedFolders.h"
#include "CSafeFileSave.h"
#include "PlurimondDefines.h"
#include "ZvoDataModuleEvents.h"

#include <wx/filename.h>
#include <wx/socket.h>

CDataModule::CDataModule() : m_current_settings_list(wxT("Complete Settings/QOLTv6Complete.zvogrp"))
{
    BindNews();
    Reset();
}

CDataModule::CDataModule(const CDataModule& /*other*/) : wxEvtHandler()
{
    BindNews();
    Reset();
}

CDataModule& CDataModule::operator=(const CDataModule& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CDataModule::assign(const CDataModule& /*other*/)
{
    // A worker reads the blocks and devices that the reset replaces: it ends first.
    bool devices_stopped = false;
    EndWorker(devices_stopped);
    CloseEyeTrackerConnection();
    Reset();
}

CDataModule::~CDataModule()
{
    // Nothing the worker uses is freed before it has been joined.
    bool devices_stopped = false;
    EndWorker(devices_stopped);
    CloseEyeTrackerConnection();
    WriteUserPreferences();
    if (m_progress && CBlock::p_progress == m_progress)
        CBlock::p_progress = nullptr;
}

void CDataModule::CloseEyeTrackerConnection()
{
    if (!m_eye_tracker_client)
        return;
    m_eye_tracker_client->Close();
    m_eye_tracker_client.reset();
}

void CDataModule::WriteUserPreferences()
{
    // Without a user folder the path would be the bare file name under the root folder.
    if (m_user_folder.empty())
        return;
    CSafeFileSave save(PreferencesPath());
    if (!save.IsOk())
        return;
    m_display_settings.WriteFile(save.GetStream());
    SavePaths(save.GetStream());
    save.Commit();
}

COfflineCalcData& CDataModule::GetAdvAnalysisTableSettings(int type)
{
    if (type < 0 || type >= NUM_OFFLINE_ANALYSES)
        return m_offline_calcs[0];
    return m_offline_calcs[type];
}

void CDataModule::SetAdvAnalysisTableSettings(int type, const COfflineCalcData& record)
{
    if (type < 0 || type >= NUM_OFFLINE_ANALYSES)
        return;
    m_offline_calcs[type] = record;
}

CZvoOnlineCalcData& CDataModule::GetOnlineData(int type)
{
    if (type < 1 || type > NUM_ONLINE_CALCULATIONS)
        return m_online_calcs[0];
    CZvoOnlineCalcData& record = m_online_calcs[type - 1];
    if (type == CZvoOnlineCalcData::TYPE_MIXING_CHAMBER) {
        // The mixing chamber works on the channels chosen for the metabolic analysis, as
        // they are now.
        record.m_channels = m_offline_calcs[MIXING_CHAMBER_ANALYSIS].m_channels;
    }
    return record;
}

void CDataModule::SetOnlineData(const CZvoOnlineCalcData& record, int type)
{
    if (type < 1 || type > NUM_ONLINE_CALCULATIONS)
        return;
    CZvoOnlineCalcData& own = m_online_calcs[type - 1];
    if (&record == &own)
        return;
    // The record's calculator writes the results while the worker runs.
    if (m_thread)
        own.CopySettings(record);
    else
        own = record;
}
