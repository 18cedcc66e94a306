// The document's start-up: user folder, analysis-only instances, log file and crash
// check; the crash files; factory preferences and default settings.
#include "CPlxDocument.h"

#include "CParallelZipOutput.h"
#include "ZvoErrorCodes.h"

#include "CFolderMaker.h"
#include "CKeyStateQuery.h"
#include "CPlurimondConstants.h"
#include "CSafeFileSave.h"
#include "CTraceLog.h"
#include "PlurimondDefines.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/zipstrm.h>

#include <memory>

const wxString CPlxDocument::BUG_REPORT_ADDRESS = CONTACT_EMAIL;

namespace {

const wxString LOG_FILE = wxT("zarvo.log");
const wxString CRASH_LOG_FILE = wxT("crash_info.txt");
const wxString CRASH_SETTING_FILE = wxT("crash_setting.zvoset");
const wxString CRASH_DATA_FILE = wxT("crash_data.zvodata");
const wxString ANALYSIS_FOLDER = wxT("Analysis");

wxString InFolder(const wxString& folder, const wxString& name)
{
    return folder + wxFileName::GetPathSeparator() + name;
}

bool MakeFolder(const wxString& folder)
{
    wxLogNull quiet;
    return wxDirExists(folder) || wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
}

// The first number of a text file; a missing file, or one that does not start with a
// number, counts as 0.
long FirstNumberOf(const wxString& path)
{
    wxLogNull quiet;
    wxFFile file(path, "r");
    if (!file.IsOpened())
        return 0;
    char buffer[32] = {};
    const size_t read = file.Read(buffer, sizeof(buffer) - 1);
    buffer[read] = '\0';
    long value = 0;
    if (std::sscanf(buffer, "%ld", &value) != 1)
        return 0;
    return value;
}

} // namespace

wxString CPlxDocument::GetCrashLogFile() const
{
    return InFolder(m_user_folder, CRASH_LOG_FILE);
}

wxString CPlxDocument::GetCrashSettingFile() const
{
    return InFolder(m_user_folder, CRASH_SETTING_FILE);
}

bool CPlxDocument::IsCrashDataFile(const wxString& path) const
{
    if (m_user_folder.empty() || path.empty())
        return false;
    return wxFileName(path).SameAs(wxFileName(InFolder(m_user_folder, CRASH_DATA_FILE)));
}

void CPlxDocument::SaveIfCrashed()
{
    if (!m_crash_check_done && !m_crashed)
        m_crash_check_done = true;
}

void CPlxDocument::Initialize()
{
    Reset();
    if (!ChooseUserFolder())
        return;
    // The Control key asks for a factory reset; the key is read now, the question comes
    // once a crashed run's working copy is collected, since the reset removes it.
    bool factory_reset = false;
    if (m_analysis_only) {
        if (!TakeAnalysisInstanceFolder())
            return;
    } else {
        m_instance_number = 0;
        RemoveAnalysisInstanceFolders();
        factory_reset = CKeyStateQuery::IsKeyDown(WXK_CONTROL);
    }
    log_filename = InFolder(m_user_folder, LOG_FILE);
    CheckForCrash();
    if (factory_reset)
        DeleteUserPreferences();
    WriteLogBanner();
    const int result = m_data_module.Initialize(m_user_folder);
    if (result != 0)
        m_ui->LogMessage(CPlurimondConstants::GetError(result) + m_user_folder);
}

// The user-local data folder, else the user data folder, else the one the user picks;
// false only when analysis-only start-up cannot go on.
bool CPlxDocument::ChooseUserFolder()
{
    const wxStandardPaths& paths = wxStandardPaths::Get();
    m_user_folder = paths.GetUserLocalDataDir();
    wxString reason;
    if (!CFolderMaker::Make(m_user_folder, reason)) {
        m_user_folder = paths.GetUserDataDir();
        // The system's reason follows the path: a HOME that is missing and cannot be made,
        // that is no folder or that cannot be written need different mends.
        if (!CFolderMaker::Make(m_user_folder, reason))
            m_ui->LogMessage(CPlurimondConstants::GetError(ERROR_CREATING_APPLICATION_FOLDER) + m_user_folder +
                             wxT("\n") + reason);
    }
    if (!wxDirExists(m_user_folder) || !wxFileName::IsDirWritable(m_user_folder)) {
        // An empty answer would put the log and the working copy under the root folder.
        const wxString chosen = m_ui->ChooseFolder(_("Choose directory to Store Buffer Files"), m_user_folder);
        if (!chosen.empty())
            m_user_folder = chosen;
    }
    return true;
}

bool CPlxDocument::TakeAnalysisInstanceFolder()
{
    const wxString local_folder = m_user_folder;
    m_instance_number = 1;
    m_user_folder = InFolder(m_user_folder, ANALYSIS_FOLDER);
    if (!MakeFolder(m_user_folder)) {
        m_ui->LogMessage(CPlurimondConstants::GetError(ERROR_CREATING_APPLICATION_FOLDER) + m_user_folder);
        return false;
    }
    const wxString analysis = m_user_folder;
    bool found = false;
    for (int k = 0; k < 100 && !found; ++k) {
        const wxString candidate = InFolder(analysis, wxString::Format(wxT("instance%d"), k));
        if (wxDirExists(candidate))
            continue;
        if (MakeFolder(candidate)) {
            m_user_folder = candidate;
            m_instance_number = k + 1;
            found = true;
        }
    }
    if (!found) {
        m_ui->LogMessage(CPlurimondConstants::GetError(ERROR_CREATING_APPLICATION_FOLDER) + m_user_folder);
        return false;
    }
    wxLogNull quiet;
    wxCopyFile(InFolder(local_folder, CONFIG_FILE), InFolder(m_user_folder, CONFIG_FILE), true);
    return true;
}

// The left-overs of analysis-only instances are their "instance<n>" folders; anything
// else in "Analysis" may be the user's own and stays, and so does the folder itself
// while it holds something.
void CPlxDocument::RemoveAnalysisInstanceFolders()
{
    const wxString analysis = InFolder(m_user_folder, ANALYSIS_FOLDER);
    if (!wxDirExists(analysis))
        return;
    wxArrayString instances;
    {
        wxDir dir(analysis);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxT("instance*"), wxDIR_DIRS); more; more = dir.GetNext(&name)) {
            const wxString number = name.Mid(8);
            if (!number.empty() && number.find_first_not_of(wxT("0123456789")) == wxString::npos)
                instances.Add(InFolder(analysis, name));
        }
    }
    for (const wxString& instance : instances)
        m_data_module.DeleteDirectory(instance);
    wxLogNull quiet;
    if (!wxDir(analysis).HasFiles() && !wxDir(analysis).HasSubDirs())
        wxRmdir(analysis);
}

void CPlxDocument::CheckForCrash()
{
    if (m_crash_check_done || m_crashed)
        return;
    m_crash_check_done = true;
    if (m_instance_number != 0)
        return;
    if (FirstNumberOf(log_filename) != 0) {
        m_crashed = true;
        BackupLogFiles(false);
    }
}

void CPlxDocument::WriteLogBanner()
{
    wxLogNull quiet;
    wxFFile log(log_filename, "w");
    if (!log.IsOpened())
        return;
    int major = 0;
    int minor = 0;
    const wxOperatingSystemId os = wxGetOsVersion(&major, &minor);
    const wxMemorySize free_bytes = wxGetFreeMemory();
    const long long free_mib = free_bytes.GetValue() > 0 ? free_bytes.GetValue() / 1048576 : 0;
    log.Write(wxString::Format(wxT("2\n*****Plurimond: v %f: CPlxDocument::Created() *****\n OS ID = %d, version = ")
                                   wxT("%d.%d\n Free Mem = %g GB \n"),
                               CPlxDocument::PROGRAM_VERSION, static_cast<int>(os), major, minor,
                               static_cast<double>(free_mib) * (1.0 / 1024.0)));
    log.Write(wxT("Operating System : ") + wxGetOsDescription() + wxT("\n"));
}

bool CPlxDocument::BackupLogFiles(bool no_question)
{
    wxLogNull quiet;
    const wxString current_settings = InFolder(m_user_folder, CURSET_FILE);
    m_crash_data_file = InFolder(m_user_folder, CRASH_DATA_FILE);
    wxCopyFile(log_filename, GetCrashLogFile(), true);
    wxCopyFile(current_settings, GetCrashSettingFile(), true);
    const wxString working_folder = wxGetCwd();
    wxSetWorkingDirectory(m_user_folder);
    if (!no_question &&
        m_ui->MessageBox(_("Try to recover Data?"), _("Crash Recovery"), wxYES_NO | wxCANCEL) != wxYES) {
        m_crash_data_file.clear();
        wxSetWorkingDirectory(working_folder);
        return true;
    }
    {
        const std::unique_ptr<CDocumentProgress> progress =
            m_ui->ShowProgress(_("Crash Recovery"), _("Collecting Information about the last crash"), 100);
        if (!ZipCrashData(progress.get()))
            m_crash_data_file.clear();
    }
    wxSetWorkingDirectory(working_folder);
    return true;
}

// The crash data file is written whole or not at all: the archive goes to a temporary
// file that replaces "crash_data.zvodata" only once it is complete, so a collection that
// fails or is stopped leaves an earlier crash file as it was. The working folder is the
// user folder, so the entries are named "cur_file/...". The channel files are deflated on
// every core, as a save does, and the archive takes entries of any size.
bool CPlxDocument::ZipCrashData(CDocumentProgress* progress)
{
    CSafeFileSave save(m_crash_data_file);
    if (!save.IsOk())
        return false;
    bool ok = false;
    {
        CParallelZipOutput zip(save.GetStream());
        const bool in_user_folder = wxFileName::DirName(wxGetCwd()).SameAs(wxFileName::DirName(m_user_folder));
        ok = in_user_folder && wxDirExists(CURRENT_TEMP_FILE_FOLDER) &&
             ZipDirectory(zip, CURRENT_TEMP_FILE_FOLDER, progress, 0);
        if (!ok)
            zip.Cancel();
        ok = zip.Close(wxString()) && ok;
    }
    return ok && save.Commit();
}

bool CPlxDocument::DeleteUserPreferences()
{
    if (m_ui->MessageBox(_("Are you sure you want to set preferences to Factory Defaults?."), _("Set Factory Defaults"),
                         wxYES_NO) != wxYES)
        return false;
    // Defaults built over entries that stayed would read the old preferences back.
    const int code = m_data_module.DeleteUserPreferences(m_user_folder);
    if (code != 0) {
        m_ui->MessageBox(CPlurimondConstants::GetError(code) + m_user_folder, _("Set Factory Defaults"), wxOK);
        return false;
    }
    return true;
}

void CPlxDocument::CreateDefaultSettings()
{
    m_ui->BeginBusyCursor();
    if (!m_user_folder.empty()) {
        wxLogNull quiet;
        for (const wxString& name :
             {CURSET_FILE, OUT_SEQ_FILE, JOURNAL_FILE, JOURNAL_TABLE_FILE, ERG_STIMULATOR_FILE, MACRO_DATA_FILE}) {
            const wxString path = InFolder(m_user_folder, name);
            if (wxFileExists(path))
                wxRemoveFile(path);
        }
        m_data_module.DeleteDirectory(m_data_module.GetMediaFolder());
        m_data_module.DeleteDirectory(m_data_module.GetMacroSheetFolder());
    }
    m_toolbar_visibility = 0;
    Reset();
    m_data_module.SetDefaultSettings();
    m_main_window_view.clear();
    SaveCurrentSettings();
    m_ui->EndBusyCursor();
}
