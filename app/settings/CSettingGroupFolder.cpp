// CSettingGroup: groups built from the settings files of a folder tree.
#include "CSettingGroup.h"

#include "CSettingInfo.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <string>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The visible files and sub-folders of a folder, each sorted by name so that a group reads
// the same on every machine. The listing's own entry kinds spare a status call per file;
// links and entries of unknown kind are asked about what they lead to.
struct GroupFolderListing
{
    wxArrayString files;
    wxArrayString folders;
};

GroupFolderListing ListGroupFolder(const wxString& folder)
{
    GroupFolderListing listing;
    const wxCharBuffer native = folder.fn_str();
    DIR* dir = opendir(native.data());
    if (!dir)
        return listing;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        bool is_file = entry->d_type == DT_REG;
        bool is_folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            const std::string path = std::string(native.data()) + "/" + entry->d_name;
            if (stat(path.c_str(), &status) == 0) {
                is_file = S_ISREG(status.st_mode);
                is_folder = S_ISDIR(status.st_mode);
            }
        }
        const wxString name = wxString(entry->d_name, *wxConvFileName);
        if (is_file)
            listing.files.Add(name);
        else if (is_folder)
            listing.folders.Add(name);
    }
    closedir(dir);
    listing.files.Sort();
    listing.folders.Sort();
    return listing;
}

} // namespace

void CSettingGroup::CreateNewGroupFromFolder(wxString path)
{
    wxLogNull quiet;
    std::set<FolderId> entered;
    AddFolder(path, entered);
}

void CSettingGroup::AddFolder(const wxString& path, std::set<FolderId>& entered)
{
    wxFileName given(path);
    wxString folder = path;
    wxString category = given.GetName();
    if (!given.GetPath().empty() && wxFileName::DirExists(given.GetPath())) {
        given.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
        folder = given.GetFullPath();
    }
    if (wxFileName::FileExists(path)) {
        folder = given.GetPath();
        category = RootCategory;
    }
    // A link back to a folder already entered (a parent, a sibling) would repeat its
    // settings or never end; the file system's own identity of the folder decides.
    struct stat status;
    if (stat(folder.fn_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return;
    if (!entered.insert(FolderId(status.st_dev, status.st_ino)).second)
        return;

    const GroupFolderListing listing = ListGroupFolder(folder);
    std::vector<wxString> bases;
    for (const wxString& name : listing.files) {
        wxFileName file(folder, name);
        if (file.GetExt().CmpNoCase(wxT("zvoset")) != 0)
            continue;
        const wxString base = file.GetName().BeforeFirst(wxT('_'));
        if (std::find(bases.begin(), bases.end(), base) != bases.end())
            continue;
        bases.push_back(base);
        file.SetName(base);
        CSettingInfo info;
        info.ReadZipFile(file.GetFullPath());
        CSettingMapInfo entry;
        entry.m_path = file.GetFullPath();
        entry.m_category = category;
        entry.m_aim = info.m_aim;
        entry.m_index = static_cast<int>(m_settings.size());
        const auto help = m_aim_help.find(base);
        if (help != m_aim_help.end())
            entry.m_help = help->second;
        m_settings.push_back(entry);
    }
    for (const wxString& name : listing.folders)
        AddFolder(folder + wxFileName::GetPathSeparator() + name, entered);
}

void CSettingGroup::SortSettingsVector()
{
    UpdateSettingsIndex();
    std::vector<CSettingMapInfo> sorted;
    sorted.reserve(m_settings.size());
    auto take = [&](auto matches) {
        for (CSettingMapInfo& entry : m_settings)
            if (entry.m_index >= 0 && matches(entry.m_category)) {
                sorted.push_back(entry);
                entry.m_index = -1;
            }
    };
    take([](const wxString& category) { return category == wxT("Tutorial"); });
    take([](const wxString& category) { return category == wxT("Foundations"); });
    take([](const wxString& category) { return category.StartsWith(wxT("Human")); });
    take([](const wxString&) { return true; });
    m_settings.swap(sorted);
    UpdateSettingsIndex();
}
