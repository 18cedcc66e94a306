#include "CDataModuleNews.h"

#include "CDataModule.h"
#include "IDataModuleListener.h"
#include "ZvoDataModuleEvents.h"

std::vector<wxEventType> CDataModuleNews::Types()
{
    return {wxEVT_ZVO_ON_RECORDING_STARTED,     wxEVT_ZVO_ON_PREVIEW_STARTED,
            wxEVT_ZVO_ON_RECORDING_STOPPED,     wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED,
            wxEVT_ZVO_ON_DATA_ACQUIRED,         wxEVT_ZVO_ON_DATA_CHANGED,
            wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED,  wxEVT_ZVO_ON_ACQ_SETTING_CHANGED,
            wxEVT_ZVO_ON_SWEEP_ACQUIRED,        wxEVT_ZVO_ON_STIM_CHANGED,
            wxEVT_ZVO_ON_DISPLAY_IMAGE,         wxEVT_ZVO_ON_DISPLAY_MEDIA,
            wxEVT_ZVO_ON_DISPLAY_COLOUR,        wxEVT_ZVO_ON_PREVIEW_MODE_STARTED,
            wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED};
}

bool CDataModuleNews::Deliver(IDataModuleListener& listener, const wxThreadEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ZVO_ON_RECORDING_STARTED || type == wxEVT_ZVO_ON_PREVIEW_STARTED)
        listener.RecordingStarted(type == wxEVT_ZVO_ON_RECORDING_STARTED);
    else if (type == wxEVT_ZVO_ON_RECORDING_STOPPED)
        listener.RecordingStopped();
    else if (type == wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED)
        listener.RecordingThreadStopped(event.GetInt());
    else if (type == wxEVT_ZVO_ON_DATA_ACQUIRED)
        listener.DataAcquired();
    else if (type == wxEVT_ZVO_ON_DATA_CHANGED)
        listener.DataChanged();
    else if (type == wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED)
        listener.DisplayDataChanged();
    else if (type == wxEVT_ZVO_ON_ACQ_SETTING_CHANGED)
        listener.AcquisitionSettingsChanged();
    else if (type == wxEVT_ZVO_ON_SWEEP_ACQUIRED)
        listener.SweepAcquired();
    else if (type == wxEVT_ZVO_ON_STIM_CHANGED)
        listener.StimulatorChanged();
    else if (type == wxEVT_ZVO_ON_DISPLAY_IMAGE)
        listener.ImageToShow();
    else if (type == wxEVT_ZVO_ON_DISPLAY_MEDIA)
        listener.MediaToPlay();
    else if (type == wxEVT_ZVO_ON_DISPLAY_COLOUR)
        listener.ColourToShow();
    else if (type == wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED || type == wxEVT_ZVO_ON_PREVIEW_MODE_STARTED)
        listener.SaveModeChanged(type == wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED);
    else
        return false;
    return true;
}

// ---- The module's side.

void CDataModule::BindNews()
{
    for (wxEventType type : CDataModuleNews::Types()) {
        if (type != wxEVT_ZVO_ON_DATA_ACQUIRED)
            Bind(wxEventTypeTag<wxThreadEvent>(type), &CDataModule::OnNews, this);
    }
    Bind(wxEVT_ZVO_ON_DATA_ACQUIRED, &CDataModule::OnDataAcquiredHandled, this);
}

// A module without a listener lets its news pass on to the application object, where
// programs without a document (the engine's tests) watch them.
void CDataModule::OnNews(wxThreadEvent& event)
{
    if (!m_listener || !CDataModuleNews::Deliver(*m_listener, event))
        event.Skip();
}
