// CMainFrame: choosing a setting of the Settings menu, the setting group behind it and the
// settings library, the default setting, the exercise pages of the Experiment menu,
// importing settings and the tip of the day.
#include "CMainFrame.h"

#include "CDataModule.h"
#include "COnlineXYpanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CSettingManagerDlg.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace {

// The plain files of the folder's own listing, in name order. Only these are ever handed
// to the launcher, each as one whole path.
wxArrayString ExerciseFolderFiles(const wxString& folder)
{
    wxArrayString names;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
        struct stat status;
        if (stat(wxFileName(folder, name).GetFullPath().fn_str(), &status) == 0 && S_ISREG(status.st_mode))
            names.Add(name);
    }
    names.Sort();
    return names;
}

wxString ExerciseVariant(const wxString& folder, const wxString& name, const wxString& suffix, const wxString& ext)
{
    wxFileName variant(folder, name + wxT("_") + suffix, ext);
    return variant.GetFullPath();
}

// The page prefixes of a page word for the recorder in use, in the order they are tried:
// the recorder's own page, the plain page when `plain`, then its family's page if it has one.
wxArrayString RecorderPagePrefixes(CPlxDocument& document, const wxString& page, bool plain)
{
    wxString family;
    wxArrayString prefixes;
    prefixes.Add(page + document.GetDeviceExptAppendString(family));
    if (plain)
        prefixes.Add(page);
    if (!family.empty())
        prefixes.Add(page + family);
    return prefixes;
}

// Shows the error of a settings file that could not be read, in the program's words.
void ReportSettingLoadError(int result)
{
    wxString message = CPlurimondConstants::GetError(result);
    message.Trim();
    wxLogMessage(wxT("%s"), message);
}

// Only the last extension counts, so a backup copy of a group ("lab.zvogrp.bak") is no
// group; an extension holding "zvogrp" among other letters is one.
bool IsSettingGroupFile(const wxString& path)
{
    return wxFileName(path).GetExt().Contains(wxT("zvogrp"));
}

} // namespace

void CMainFrame::OpenHelperFile(const wxString& path)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CMainFrame::OpenHelperFile enter: ") + path + wxT("\n"));
    LaunchDefaultApplication(path);
}

// A relative path of the group that names no file is taken against the folder of the
// current group file, read in each path syntax in turn until one names a file.
wxString CMainFrame::ResolveSettingPath(const wxString& path) const
{
    if (wxFileName::FileExists(path) || wxFileName(path).IsAbsolute())
        return wxFileName(path).GetFullPath();
    const wxString base = wxFileName(m_document->DataModule().GetCurrentSettingList()).GetPath(wxPATH_GET_VOLUME);
    const int flags = wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE;
    wxFileName resolved(path);
    resolved.Normalize(flags, base);
    for (wxPathFormat format : {wxPATH_UNIX, wxPATH_MAC, wxPATH_DOS, wxPATH_VMS}) {
        if (resolved.FileExists())
            break;
        resolved = wxFileName(path, format);
        resolved.Normalize(flags, base, format);
    }
    return resolved.GetFullPath(wxPATH_NATIVE);
}

void CMainFrame::OnSelectSetting(wxCommandEvent& event)
{
    if (!SaveExistingFileIfNeeded(false))
        return;
    const wxString chosen = m_setting_group.GetSettingPath(event.GetId() - ID_SETTING_FIRST);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CMainFrame::OnSelectSetting ") + chosen + wxT("\n"));
    if (chosen.empty())
        return;
    const wxFileName setting(ResolveSettingPath(chosen));
    const wxString folder = setting.GetPath(wxPATH_GET_VOLUME);
    const wxString name = setting.GetName();
    const wxString ext = setting.GetExt();

    SwitchtoMainWindow();
    m_experiment_pages_available = false;
    m_experiment_file_name = setting.GetFullPath();
    wxString alternate;
    const wxString suffix = m_document->GetDeviceExptAppendString(alternate);

    wxString load = setting.GetFullPath();
    wxString setup_prefix;
    if (wxFileName::FileExists(ExerciseVariant(folder, name, suffix, ext))) {
        load = ExerciseVariant(folder, name, suffix, ext);
        setup_prefix = name + wxT("_Setup") + suffix;
        m_experiment_pages_available = true;
    } else if (wxFileName::FileExists(ExerciseVariant(folder, name, alternate, ext))) {
        wxLogMessage(_("Unable to find the settings for the current Hardware,\n choosing the settings for the closest "
                       "alternate hardware."));
        load = ExerciseVariant(folder, name, alternate, ext);
        setup_prefix = name + wxT("_Setup") + alternate;
        m_experiment_pages_available = true;
    }

    bool incomplete = false;
    const int result = m_document->LoadFile(load, incomplete, true, false);
    if (result == 0) {
        m_settings_file_name = load;
    } else {
        m_settings_file_name.clear();
        ReportSettingLoadError(result);
    }
    OpenSettingCompanions(folder, name, setting.GetFullName(), setup_prefix);

    m_file_name.clear();
    LoadJournalWorkingCopies();
    OnFileChanged();
}

// With a hardware variant, its set-up documents; without, every file named like the
// setting up to its first dot, other than the setting itself.
void CMainFrame::OpenSettingCompanions(const wxString& folder, const wxString& name, const wxString& full_name,
                                       const wxString& setup_prefix)
{
    for (const wxString& file : ExerciseFolderFiles(folder)) {
        const bool companion = m_experiment_pages_available ? file.StartsWith(setup_prefix)
                                                            : file.BeforeFirst(wxT('.')) == name && file != full_name;
        if (companion)
            OpenHelperFile(folder + wxFileName::GetPathSeparator() + file);
    }
}

void CMainFrame::OpenExperimentPages(const wxArrayString& prefixes)
{
    const wxFileName setting(m_experiment_file_name);
    const wxString folder = setting.GetPath(wxPATH_GET_VOLUME);
    const wxArrayString files = ExerciseFolderFiles(folder);
    for (const wxString& page : prefixes) {
        const wxString prefix = setting.GetName() + page;
        bool opened = false;
        for (const wxString& file : files) {
            if (file.StartsWith(prefix)) {
                OpenHelperFile(folder + wxFileName::GetPathSeparator() + file);
                opened = true;
            }
        }
        if (opened)
            return;
    }
}

void CMainFrame::OnExptIntro(wxCommandEvent&)
{
    if (m_experiment_file_name.empty() || !m_experiment_pages_available)
        return;
    const wxString folder = wxFileName(m_experiment_file_name).GetPath(wxPATH_GET_VOLUME);
    for (const wxString& file : ExerciseFolderFiles(folder)) {
        if (file.find(wxT("Introduction"), 1) != wxString::npos) {
            OpenHelperFile(folder + wxFileName::GetPathSeparator() + file);
            return;
        }
    }
}

void CMainFrame::OnExptBackGround(wxCommandEvent&)
{
    if (!m_experiment_file_name.empty() && m_experiment_pages_available)
        OpenExperimentPages(wxArrayString(1, wxT("_Background")));
}

void CMainFrame::OnExptLab(wxCommandEvent&)
{
    if (!m_experiment_file_name.empty() && m_experiment_pages_available)
        OpenExperimentPages(wxArrayString(1, wxT("_Labs")));
}

void CMainFrame::OnExptSetup(wxCommandEvent&)
{
    if (!m_experiment_file_name.empty() && m_experiment_pages_available)
        OpenExperimentPages(RecorderPagePrefixes(*m_document, wxT("_Setup"), false));
}

void CMainFrame::OnExptAppendix(wxCommandEvent&)
{
    if (!m_experiment_file_name.empty() && m_experiment_pages_available)
        OpenExperimentPages(RecorderPagePrefixes(*m_document, wxT("_Appendix"), true));
}

void CMainFrame::OnImportSettingFromFile(wxCommandEvent&)
{
    const FileChooserAnswer answer = ChooseFileToOpen(_("Choose a file to Import Settings"), m_last_folder,
                                                      _("Data file (*.zvodata)|*.zvodata|Settings(*.zvoset)|*.zvoset"));
    if (answer.result != wxID_OK)
        return;
    SwitchtoMainWindow();
    m_last_folder = answer.folder;
    const wxString& path = answer.path;
    if (path.empty() || !wxFileName::FileExists(path))
        return;
    bool incomplete = false;
    const int result = m_document->LoadFile(path, incomplete, false, true);
    if (result != 0)
        ReportSettingLoadError(result);
    OnFileChanged();
}

void CMainFrame::OnShowTipOfTheDay(wxCommandEvent&)
{
    ShowTips();
}

void CMainFrame::OnManageSettings(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnManageSettings enter: \n"));
    CDataModule& module = m_document->DataModule();
    wxArrayString folders = module.GetPathValues();
    wxString group = module.GetCurrentSettingList();
    CSettingManagerDlg dialog(m_document, GetAppSupportFolder(), this, ID_SETTING_MANAGER_DIALOG, _("Settings Manager"),
                              wxDefaultPosition, wxSize(500, 400),
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    wxString family;
    dialog.SetDialogParameters(folders, group, m_document->GetDeviceExptAppendString(family));
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.GetDialogParameters(folders, group);
    module.SetPathValues(folders);
    m_document->SetCurrentSettingList(group);
    UpdateSettingsMenu();
}

void CMainFrame::OnLoadSettingsGroup(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnLoadSettingsGroup enter: "));
    const FileChooserAnswer answer =
        ChooseFileToOpen(_("Choose a file"), m_app_support_folder, _("Settings Group(*.zvogrp)|*.zvogrp"));
    wxString path;
    if (answer.result == wxID_OK) {
        path = answer.path;
        if (IsSettingGroupFile(path)) {
            m_document->SetCurrentSettingList(path);
            UpdateSettingsMenu();
        }
    }
    CTraceLog::Append(path + wxT(" : \n"));
}

void CMainFrame::OnDefaultSetting(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnDefaultSetting enter: \n"));
    SwitchtoMainWindow();
    SaveExistingFileIfNeeded(false);
    if (m_online_xy_panel)
        m_aui_manager.GetPane(m_online_xy_panel).Hide();
    if (m_main_window)
        m_main_window->OnDefaultSettings();
    m_document->CreateDefaultSettings();
    OpenNewFile(true);
}
