/*
 * Loads a setting group from its file, writes it back and keeps its numbering. LoadFile empties
 * the group, finds the file, reads the aim help and then passes each entry line through
 * AddEntryLine to AddEntry, which builds the record. m_root_index is shared by loading, writing
 * and editing: it holds the last root number given, with -1 meaning none yet. Root entries are
 * recognised by the marker in their category, not by a separate flag.
 */
#include "CSettingGroup.h"

#include "CSafeFileSave.h"
#include "CSettingGroupLocator.h"
#include "CSettingInfo.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

// Tested with Contains, since a number normally follows the marker, as in "zzzzzroot0".
const wxString CSettingGroup::RootCategory = wxT("zzzzzroot");

namespace {

// Resolves a relative path against folder: "." and ".." steps, a leading "~", absolute.
wxFileName GroupAbsolute(wxFileName name, const wxString& folder)
{
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, folder, name.GetFormat());
    return name;
}

} // namespace

CSettingGroup::CSettingGroup(const CSettingGroup& other)
    : m_group_file(other.m_group_file), m_settings(other.m_settings), m_app_support_folder(other.m_app_support_folder)
{
}

CSettingGroup& CSettingGroup::operator=(const CSettingGroup& other)
{
    if (this != &other) {
        m_group_file = other.m_group_file;
        m_settings = other.m_settings;
        m_app_support_folder = other.m_app_support_folder;
    }
    return *this;
}

wxString CSettingGroup::ProgramCollectionsFolder()
{
    return CSettingGroupLocator::ProgramCollectionsFolder();
}

int CSettingGroup::LoadFile(wxString path, wxString suffix)
{
    // Silences wxWidgets log messages until the function returns, so a failure shows only in the
    // return code.
    wxLogNull quiet;
    // Emptying comes before any check, so a failed load leaves an empty group without a file name,
    // not the previous one.
    CreateNewGroup();
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CSettingGroup::LoadFile \t"));
    if (path.empty())
        return ERROR_READING_GROUP_FILE;
    path = CSettingGroupLocator::Find(path, m_app_support_folder);
    if (path.empty() || !wxFileName::FileExists(path))
        return ERROR_READING_GROUP_FILE;
    // Entries are resolved against the group file's folder, whatever the working folder
    // is when the group is shown again.
    wxFileName group_name(path);
    group_name.MakeAbsolute();
    path = group_name.GetFullPath();

    // Has to come before the entries are read, because AddEntry looks up each help text in
    // m_aim_help.
    ReadSettingMenuHelpFile(path);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(path + wxT(" \n"));
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CSettingGroup::LoadFile Exit\n"));
        return ERROR_READING_GROUP_FILE;
    }

    m_settings.clear();
    m_root_index = -1;
    const wxString group_folder = group_name.GetPath();
    wxCLocaleTextInputStream text(file, wxT(" \t"), wxConvUTF8);
    bool begun = false;
    bool windows = false;
    // The order of the tests matters. The folder marker counts even before BEGIN_SETTING_GROUP,
    // and begun is set last, so the BEGIN line is not itself taken for an entry. Lines ahead of it
    // are skipped, and a missing END line simply lets reading run to the end of the file.
    while (file.IsOk()) {
        const wxString line = text.ReadLine();
        if (line.Contains(wxT("CREATE_AUTO_GROUP_FROM_FOLDER"))) {
            CreateNewGroupFromFolder(path);
            if (path.Contains(wxT("QOLT")))
                SortSettingsVector();
            break;
        }
        if (line.Contains(wxT("END_SETTING_GROUP")))
            break;
        if (begun)
            AddEntryLine(line, group_folder, suffix, windows);
        if (line.Contains(wxT("BEGIN_SETTING_GROUP")))
            begun = true;
    }
    m_group_file = path;
    return 0;
}

// One "category^path^" line: an absolute path is taken as it stands; a relative one
// counts when it names a file against the group's folder, as itself, in the hardware
// variant, or read as a Windows path (which then comes first for the rest of the file).
void CSettingGroup::AddEntryLine(const wxString& line, const wxString& group_folder, const wxString& suffix,
                                 bool& windows)
{
    // Empty fields are kept, so "^sub/a.set^" gives an empty category and the path "sub/a.set"
    // instead of taking the path for the category.
    const wxArrayString fields = wxStringTokenize(line, wxT("^"), wxTOKEN_RET_EMPTY);
    const wxString category = fields.empty() ? wxString() : fields[0];
    const wxString given = fields.size() < 2 ? wxString() : fields[1];
    if (given.empty())
        return;
    const wxFileName parsed(given, windows ? wxPATH_DOS : wxPATH_NATIVE);
    if (parsed.IsAbsolute()) {
        AddEntry(given, category);
        return;
    }
    const wxFileName absolute = GroupAbsolute(parsed, group_folder);
    const wxString found = absolute.GetFullPath(wxPATH_NATIVE);
    if (wxFileName::FileExists(found)) {
        AddEntry(found, category);
        return;
    }
    wxFileName variant(found);
    // With the suffix "B2", "run.set" is looked for as "run_B2.set". The entry still stores the
    // listed path, "run.set", although that file was not found; only the variant exists.
    variant.SetName(variant.GetName() + wxT("_") + suffix);
    if (variant.FileExists()) {
        AddEntry(found, category);
        return;
    }
    // Where "/" is the native separator, "Lab\a.set" is first read as one file name; read as a DOS
    // path it becomes the file a.set in the folder Lab.
    const wxString dos = GroupAbsolute(wxFileName(given, wxPATH_DOS), group_folder).GetFullPath(wxPATH_NATIVE);
    if (wxFileName::FileExists(dos)) {
        windows = true;
        AddEntry(dos, category);
    }
}

void CSettingGroup::AddEntry(const wxString& path, const wxString& category)
{
    CSettingInfo info;
    // The result is not examined: an absolute path gets its entry whether or not the file can be
    // read.
    info.ReadZipFile(path);
    CSettingMapInfo entry;
    entry.m_path = path;
    entry.m_category = category;
    entry.m_aim = info.m_aim;
    entry.m_index = static_cast<int>(m_settings.size());
    // The key is the name without folder and extension, so settings of the same name in different
    // folders share one help text.
    const auto help = m_aim_help.find(wxFileName(path).GetName());
    if (help != m_aim_help.end())
        entry.m_help = help->second;
    m_settings.push_back(entry);
    // Counts root entries without reading the numbers in their categories: three of them leave the
    // index at 2.
    if (category.Contains(RootCategory))
        ++m_root_index;
}

void CSettingGroup::ReadSettingMenuHelpFile(wxString path)
{
    // Cleared before the file is looked for, so a group without a help file does not keep the help
    // of the one before.
    m_aim_help.clear();
    wxFileName help_name(path);
    help_name.SetExt(wxT("zvoaim"));
    if (!help_name.FileExists())
        return;
    wxLogNull quiet;
    wxFFileInputStream file(help_name.GetFullPath(), wxT("rb"));
    if (!file.IsOk())
        return;
    wxCLocaleTextInputStream text(file, wxT("\t"), wxConvUTF8);
    while (file.IsOk()) {
        // Runs of tabs count as one separator. A line with a name alone is skipped, and a repeated
        // name keeps its last text.
        const wxArrayString fields = wxStringTokenize(text.ReadLine(), wxT("\t"), wxTOKEN_STRTOK);
        if (fields.size() < 2)
            continue;
        wxString key = fields[0];
        key.Trim(true).Trim(false);
        m_aim_help[key] = fields[1];
    }
}

int CSettingGroup::WriteFile(wxString path, bool relative)
{
    if (path.empty())
        return ERROR_WRITING_GROUP_FILE;
    CSafeFileSave save(path);
    if (!save.IsOk())
        return ERROR_WRITING_GROUP_FILE;
    wxFileName group_name(path);
    group_name.MakeAbsolute();
    const wxString group_folder = group_name.GetPath();
    {
        // This inner block ends the life of the text stream before Commit is called.
        wxCLocaleTextOutputStream text(save.GetStream(), wxEOL_UNIX, wxConvUTF8);
        text << wxT("BEGIN_SETTING_GROUP:\n");
        m_root_index = -1;
        for (CSettingMapInfo& entry : m_settings) {
            // Categories "zzzzzroot4", "A", "zzzzzroot7" become "zzzzzroot0", "A", "zzzzzroot1".
            // The change in memory remains even if Commit fails afterwards.
            if (entry.m_category.Contains(RootCategory))
                entry.m_category = RootCategory + wxString::Format(wxT("%d"), ++m_root_index);
            wxString written = entry.m_path;
            wxFileName entry_name(entry.m_path);
            // For the group folder /data/g, /data/g/sub/a.set is written as sub/a.set. When no
            // relative form exists the absolute path is written; m_path itself does not change.
            if (relative && entry_name.IsAbsolute() && entry_name.MakeRelativeTo(group_folder))
                written = entry_name.GetFullPath();
            text << entry.m_category << wxT("^") << written << wxT("^\n");
        }
        text << wxT("END_SETTING_GROUP:\n");
    }
    return save.Commit() ? 0 : ERROR_WRITING_GROUP_FILE;
}

void CSettingGroup::CreateNewGroup()
{
    m_group_file.clear();
    m_settings.clear();
    m_root_index = -1;
}

wxString CSettingGroup::GetSettingPath(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_settings.size()))
        return wxString();
    return m_settings[static_cast<size_t>(i)].m_path;
}

// Editing moves entries together with their old m_index; this brings the numbers back in line with
// the positions.
void CSettingGroup::UpdateSettingsIndex()
{
    int index = 0;
    for (CSettingMapInfo& entry : m_settings)
        entry.m_index = index++;
}
