// Start-up of the data module: the user folder, its current-file folder, the user
// preferences, the user name and the media search paths; folder removal.
#include "CDataModule.h"
#include "DataModulePath.h"

#include "CDiscardedFolders.h"
#include "CTraceLog.h"
#include "PlurimondDefines.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/uri.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace {

// The shared result codes of start-up and folder removal.
constexpr int FOLDER_NOT_CREATED = 44;
constexpr int FOLDER_NOT_DELETED = 46;

// A start-up probe must not hold the program up.
constexpr int WEB_PROBE_SECONDS = 3;
constexpr unsigned short WEB_PROBE_PORT = 80;

// What the program itself keeps in a user folder; a factory reset deletes these and
// nothing else, since the folder may be one the user chose for other files too. The crash
// data file is not among them: it holds a recording that was never saved, and a reset of
// the preferences is no reason to lose it.
const wxString OWN_USER_FOLDER_ENTRIES[] = {
    CONFIG_FILE,
    CURSET_FILE,
    wxT("zarvo.log"),
    wxT("crash_info.txt"),
    wxT("crash_setting.zvoset"),
    JOURNAL_FILE,
    JOURNAL_TABLE_FILE,
    CURRENT_TEMP_FILE_FOLDER,
    DISCARDED_FILE_FOLDER,
    wxT("Analysis"),
    wxT("stim_settings"),
};

using datamodule_path::Join;

bool IsLink(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
}

// A folder itself, not a link to one.
bool IsRealFolder(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_DIR | wxFILE_EXISTS_NO_FOLLOW);
}

bool EntryExists(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// Removes what lies below a real folder and then the folder; an entry that cannot be
// removed is passed over. A link is removed as a link, so nothing outside the tree is
// touched. False when the folder cannot be listed or is still there.
bool RemoveFolderTree(const wxString& folder)
{
    wxArrayString names;
    {
        wxDir dir(folder);
        if (!dir.IsOpened())
            return false;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            names.Add(name);
    }
    for (const wxString& name : names) {
        const wxString path = Join(folder, name);
        if (IsRealFolder(path))
            RemoveFolderTree(path);
        else
            wxRemoveFile(path);
    }
    return wxRmdir(folder) && !EntryExists(folder);
}

// Makes a folder, one level only, unless it exists; false when it is not there afterwards.
bool MakeFolder(const wxString& path)
{
    if (!wxFileName::DirExists(path)) {
        wxLogNull quiet;
        wxMkdir(path, 0777);
    }
    return wxFileName::DirExists(path);
}

// Shown as an ordinary message of the toolkit's log; the path follows the translated text.
void LogMessage(const wxString& text)
{
    wxLogMessage("%s", text);
}

} // namespace

int CDataModule::Initialize(wxString folder)
{
    m_folder_lock.reset();
    m_user_folder = folder;
    if (!MakeFolder(folder)) {
        LogMessage(wxGetTranslation("Error: Creating Directory:") + folder);
        return FOLDER_NOT_CREATED;
    }
    if (!wxFileName::IsDirWritable(folder)) {
        const wxString text =
            wxGetTranslation("Error: Premissions to write to the folder: ") + folder + wxGetTranslation(" required \n");
        LogMessage(text);
        CTraceLog::Append(text);
    }
    if (!LockUserFolder()) {
        // The other program records into this folder's "cur_file"; nothing of this module
        // may touch it, not even the preferences file at the end.
        m_user_folder.clear();
        m_current_file_folder.clear();
        return FOLDER_NOT_CREATED;
    }
    m_current_file_folder = Join(folder, CURRENT_TEMP_FILE_FOLDER);
    // The working copy of a run that crashed goes, as does what it was still deleting.
    DiscardWorkingFolder(true);
    if (!MakeFolder(m_current_file_folder)) {
        LogMessage(wxGetTranslation("Error: Creating Directory:") + m_current_file_folder);
        return FOLDER_NOT_CREATED;
    }
    ReadUserPreferences();
    TakeOperatingSystemUserName();
    BuildMediaSearchPaths();
    m_local_ip_address = LocalAddressTowards(wxURI(WEBVIDEOS).GetServer(), WEB_PROBE_PORT, WEB_PROBE_SECONDS);
    m_audit_reload = true;
    return 0;
}

bool CDataModule::LockUserFolder()
{
    m_folder_lock = CUserFolderLock::Take(m_user_folder);
    return m_folder_lock != nullptr;
}

wxString CDataModule::PreferencesPath() const
{
    return Join(m_user_folder, CONFIG_FILE);
}

void CDataModule::ReadUserPreferences()
{
    const wxString path = PreferencesPath();
    if (!wxFileName::FileExists(path))
        return;
    wxLogNull quiet;
    wxFFileInputStream in(path, "rb");
    if (!in.IsOk())
        return;
    m_display_settings.ReadFile(in);
    LoadPaths(in);
}

void CDataModule::TakeOperatingSystemUserName()
{
    // The full name where the system keeps one, else the login name.
    wxString name = wxGetUserName();
    if (name.empty())
        name = wxGetUserId();
    m_acquisition_settings.m_user_name = name;
    m_os_user_name = name;
}

void CDataModule::BuildMediaSearchPaths()
{
    m_media_search_paths.Clear();
    AddMediaSearchPath(GetMediaFolder());
    AddMediaSearchPath(m_last_setting_path);
    wxString path_list;
    if (wxGetEnv("PATH", &path_list)) {
        for (const wxString& entry : wxStringTokenize(path_list, wxPATH_SEP, wxTOKEN_STRTOK))
            AddMediaSearchPath(entry);
    }
    const wxStandardPathsBase& standard = wxStandardPaths::Get();
    AddMediaSearchPath(wxFileName(standard.GetExecutablePath()).GetPath());
    AddMediaSearchPath(standard.GetUserLocalDataDir());
    AddMediaSearchPath(standard.GetUserDataDir());
}

void CDataModule::AddMediaSearchPath(const wxString& folder)
{
    // An empty entry would be taken as the root folder.
    if (folder.Strip(wxString::both).empty())
        return;
    m_media_search_paths.Add(folder);
}

wxString CDataModule::GetMediaFolder() const
{
    return Join(Join(m_user_folder, CURRENT_TEMP_FILE_FOLDER), MEDIA);
}

wxString CDataModule::GetMacroSheetFolder() const
{
    return Join(Join(m_user_folder, CURRENT_TEMP_FILE_FOLDER), MACROFILE);
}

wxString CDataModule::LocalAddressTowards(const wxString& host, unsigned short port, int seconds)
{
    if (host.empty())
        return wxString();
    wxLogNull quiet;
    wxIPV4address local;
    local.AnyAddress();
    const wxString unspecified = local.IPAddress();
    wxIPV4address remote;
    if (!remote.Hostname(host) || !remote.Service(port))
        return unspecified;
    wxSocketClient client(wxSOCKET_BLOCK);
    // The connection is waited for at most the socket's time-out.
    client.SetTimeout(seconds);
    wxString address = unspecified;
    if (client.Connect(remote, true) && client.GetLocal(local))
        address = local.IPAddress();
    client.Close();
    return address;
}

int CDataModule::DeleteDirectory(wxString path)
{
    wxLogNull quiet;
    if (IsLink(path)) {
        // A link to a folder goes as a link; the folder it points to is not ours to empty.
        if (!wxFileName::DirExists(path))
            return 0;
        wxRemoveFile(path);
        return EntryExists(path) ? FOLDER_NOT_DELETED : 0;
    }
    if (!IsRealFolder(path))
        return 0;
    return RemoveFolderTree(path) ? 0 : FOLDER_NOT_DELETED;
}

int CDataModule::DeleteUserPreferences(wxString folder)
{
    m_display_settings.Reset();
    if (folder.empty())
        return 0;
    // The entries of a folder that another running program uses are its live files.
    std::unique_ptr<CUserFolderLock> probe;
    if (!(m_folder_lock && folder == m_user_folder)) {
        probe = CUserFolderLock::Take(folder);
        if (!probe)
            return FOLDER_NOT_DELETED;
    }
    // The thread deleting old working copies there is done first.
    if (m_discarded_folders && folder == m_user_folder)
        m_discarded_folders->Wait();
    int result = 0;
    wxLogNull quiet;
    for (const wxString& name : OWN_USER_FOLDER_ENTRIES) {
        const wxString path = Join(folder, name);
        if (IsRealFolder(path)) {
            if (DeleteDirectory(path) != 0)
                result = FOLDER_NOT_DELETED;
        } else if (EntryExists(path)) {
            wxRemoveFile(path);
            if (EntryExists(path))
                result = FOLDER_NOT_DELETED;
        }
    }
    return result;
}
