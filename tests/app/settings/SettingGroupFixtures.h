// Small settings files and group files in a temporary tree, for the setting-group tests.
#pragma once

#include "CSettingGroup.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace zvotest {

// A settings file at folder/relative (folders made as needed) whose "info.txt" gives aim
// as its one line of aim.
inline wxString WriteSettingsFixture(const wxString& folder, const wxString& relative, const std::string& aim)
{
    const wxString path = folder + wxFILE_SEP_PATH + relative;
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string info = "BEGIN_DOC_INFO \nAUTHOR^ t\nBEGIN_AIM\n" + aim +
                             "\nEND_AIM\nBEGIN_NOTES\n\nEND_NOTES\n"
                             "DIFFICULTY^ 3\nEND_DOC_INFO \n";
    WriteArchive(path, {{"info.txt", info}, {"settings.txt", "x"}});
    return path;
}

// A text file of exactly these bytes at folder/relative.
inline wxString WriteTextFixture(const wxString& folder, const wxString& relative, const std::string& bytes)
{
    const wxString path = folder + wxFILE_SEP_PATH + relative;
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    return path;
}

// The group's entries as "category|path relative to the tree|aim|help".
inline std::vector<std::string> GroupEntries(const CSettingGroup& group, const wxString& tree)
{
    std::vector<std::string> entries;
    for (const CSettingMapInfo& entry : group.GetSettings()) {
        wxString path = entry.m_path;
        path.Replace(tree + wxFILE_SEP_PATH, wxString(), false);
        entries.push_back(Utf8(entry.m_category + "|" + path + "|" + entry.m_aim + "|" + entry.m_help));
    }
    return entries;
}

// Works in folder for the lifetime of the object.
class ScopedWorkingFolder
{
public:
    explicit ScopedWorkingFolder(const wxString& folder) : m_old(wxGetCwd()) { wxSetWorkingDirectory(folder); }
    ~ScopedWorkingFolder() { wxSetWorkingDirectory(m_old); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    wxString m_old;
};

} // namespace zvotest
