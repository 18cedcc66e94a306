// CDataModule: the current-file folder and file names around the loading of a file.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"
#include "DataModulePath.h"

#include "PlurimondDefines.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

using datamodule_path::Join;

} // namespace

int CDataModule::DeleteTempFileFolder()
{
    // Without a user folder there is no current-file folder to empty: the path would name
    // a folder that is not the program's.
    if (m_user_folder.empty() || m_current_file_folder.empty())
        return ERROR_CREATING_APPLICATION_FOLDER;
    wxLogNull quiet;
    if (wxDirExists(m_current_file_folder))
        DeleteDirectory(m_current_file_folder);
    if (!wxDirExists(m_current_file_folder) && !wxMkdir(m_current_file_folder, wxS_DIR_DEFAULT))
        return ERROR_CREATING_APPLICATION_FOLDER;
    for (const wxString& name : {JOURNAL_TABLE_FILE, JOURNAL_FILE}) {
        const wxString path = Join(m_user_folder, name);
        if (wxFileExists(path))
            wxRemoveFile(path);
    }
    return 0;
}

void CDataModule::UpdateAuditFilename()
{
    GetAuditFilename();
}

void CDataModule::SetCurrentFilename(wxString& name)
{
    if (name.Contains(m_user_folder))
        return;
    m_last_setting_path = wxFileName(name).GetPath(wxPATH_GET_VOLUME);
}
