// CDataModule: the current-file folder and file names around the loading of a file.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"
#include "DataModulePath.h"

#include "CDiscardedFolders.h"
#include "PlurimondDefines.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

using datamodule_path::Join;

} // namespace

CDiscardedFolders& CDataModule::DiscardedFolders()
{
    if (!m_discarded_folders)
        m_discarded_folders = std::make_unique<CDiscardedFolders>();
    return *m_discarded_folders;
}

void CDataModule::DiscardWorkingFolder(bool room_beside)
{
    if (room_beside && DiscardedFolders().Discard(m_current_file_folder, Join(m_user_folder, DISCARDED_FILE_FOLDER)))
        return;
    // The disk wants the room of the copies still being deleted as well.
    DiscardedFolders().Wait();
    wxLogNull quiet;
    if (wxDirExists(m_current_file_folder))
        DeleteDirectory(m_current_file_folder);
}

void CDataModule::HoldDeleting()
{
    DiscardedFolders().Hold();
}

void CDataModule::ResumeDeleting()
{
    if (m_discarded_folders)
        m_discarded_folders->Resume();
}

int CDataModule::DeleteTempFileFolder(bool room_beside)
{
    // Without a user folder there is no current-file folder to empty: the path would name
    // a folder that is not the program's.
    if (m_user_folder.empty() || m_current_file_folder.empty())
        return ERROR_CREATING_APPLICATION_FOLDER;
    DiscardWorkingFolder(room_beside);
    wxLogNull quiet;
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
