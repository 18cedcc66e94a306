// What a recording test changes of the application's document, kept when the object is made
// and put back by Restore: the main window's views, the display time, the acquisition
// settings, and the data module's current-file and user folders, which point into the
// test's own folder meanwhile (so that a new file empties only that folder).
#pragma once

#include "../../base/datamodule/DataModuleTestPeer.h"

#include "CAcquisitionSettings.h"
#include "CDataModule.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "ZvoTestSupport.h"

#include <memory>
#include <vector>

namespace zvotest {

class SavedRecordingState
{
public:
    SavedRecordingState(CPlxDocument& doc, const TempDir& folder)
        : m_doc(doc), m_views(doc.MainWindowViews()), m_display_time(doc.DisplayTime()),
          m_settings(std::make_unique<CAcquisitionSettings>(doc.GetAcquisitionSettings())),
          m_folder(CDataModuleTestPeer::m_current_file_folder(doc.DataModule())),
          m_user_folder(CDataModuleTestPeer::m_user_folder(doc.DataModule()))
    {
        CDataModuleTestPeer::m_current_file_folder(doc.DataModule()) = folder.File("cur_file");
        CDataModuleTestPeer::m_user_folder(doc.DataModule()) = folder.Path();
    }

    // Everything kept put back, the document told of the settings.
    void Restore()
    {
        CDataModule& module = m_doc.DataModule();
        CDataModuleTestPeer::m_current_file_folder(module) = m_folder;
        CDataModuleTestPeer::m_user_folder(module) = m_user_folder;
        module.GetAcquisitionSettings() = *m_settings;
        module.OnAcquisitionSettingsChanged(false);
        m_doc.MainWindowViews() = m_views;
        m_doc.SetDisplayTimeValue(m_display_time);
        m_doc.OnAcquisitionSettingsChanged();
    }

private:
    CPlxDocument& m_doc;
    std::vector<CMainWinChView> m_views;
    double m_display_time;
    std::unique_ptr<CAcquisitionSettings> m_settings;
    wxString m_folder;
    wxString m_user_folder;
};

} // namespace zvotest
