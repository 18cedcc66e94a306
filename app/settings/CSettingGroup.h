// A setting group: the ordered settings files behind the Settings menu.
#pragma once

#include <wx/string.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <sys/types.h>

class wxMenu;
class wxTreeCtrl;

// One settings file of a group.
struct CSettingMapInfo
{
    wxString m_path;
    wxString m_category;
    wxString m_aim;
    int m_index = 0;
    wxString m_help;
};

// An ordered list of settings files sorted into categories, kept in a group file
// (".zvogrp"): "BEGIN_SETTING_GROUP:", one "category^path^" line per entry,
// "END_SETTING_GROUP:". A group file holding "CREATE_AUTO_GROUP_FROM_FOLDER" is built
// from the settings files of its folder instead, each sub-folder a category. Entries
// whose category holds RootCategory stand at the top level of the menu.
class CSettingGroup
{
public:
    // A category holding this marker puts its settings at the top level of the menu.
    static const wxString RootCategory;

    CSettingGroup() = default;
    // A copy takes the group file, the entries and the application-support folder; its
    // root counter and aim help start as those of a new group.
    CSettingGroup(const CSettingGroup& other);
    CSettingGroup& operator=(const CSettingGroup& other);
    virtual ~CSettingGroup() = default;

    // The folder of the program's own settings collections, where a group file named
    // without a usable path is looked for; none by default.
    void SetAppSupportFolder(const wxString& folder) { m_app_support_folder = folder; }
    // Where the program's own settings collections are installed.
    static wxString ProgramCollectionsFolder();
    const wxString& GetAppSupportFolder() const { return m_app_support_folder; }

    // Empties the group and reads the group file at path, looked up in the
    // application-support folder, the working folder and by name in the PATH folders and
    // the collection folders when it is not where it is named. suffix is the hardware
    // suffix whose variant of a listed setting counts as found. 0, or 50 when the group
    // file is found nowhere or cannot be opened.
    int LoadFile(wxString path, wxString suffix);
    // Writes the group file as a whole (the old file stays as it was on any failure);
    // with relative set, settings paths go relative to the group file's folder. Root
    // categories are renumbered from 0 in entry order, in memory too. 0, or 51.
    int WriteFile(wxString path, bool relative);
    // Empties the group; the aim help stays.
    void CreateNewGroup();
    // Replaces the aim help by the tab-separated "name<TAB>help" lines of the ".zvoaim"
    // file beside the group file at path.
    void ReadSettingMenuHelpFile(wxString path);
    // The path of entry i; empty for an index outside the group.
    wxString GetSettingPath(int i) const;
    // Numbers the entries 0, 1, 2 ... in their order.
    void UpdateSettingsIndex();

    // ---- Groups built from folders (CSettingGroupFolder.cpp).
    // Appends an entry per setting base name of a folder and, recursively, of its
    // sub-folders (each its own name as category). path is the group file (its
    // neighbours become root entries) or the folder itself. Every real folder is entered
    // once, so links to a parent or a sibling end the walk.
    void CreateNewGroupFromFolder(wxString path);
    // Puts the categories "Tutorial", "Foundations" and those beginning with "Human"
    // first, keeping the order within each, and numbers the entries.
    void SortSettingsVector();

    // ---- Editing (CSettingGroupEdit.cpp).
    // Adds the settings file path under category, before the entry of that category whose
    // path is beforePath, else at the end of the group. A root category becomes the next
    // numbered root category, handed back through category. Always 0.
    int AddSetting(wxString& category, wxString path, wxString beforePath);
    // With an empty path, deletes every entry of category (true); otherwise the first entry
    // of category with that path, any root entry matching a root category (false when
    // none matched).
    bool DeleteSettings(wxString category, wxString path);
    // Moves the setting path of category one place up or down within its category (1; 0
    // when it would leave the category or is the last entry of the group), or, for a
    // category node (empty path) or a root entry or neighbour, puts the whole block of
    // category before (up) or behind (down) the block of neighbourCategory (2). No entry
    // is ever lost or doubled.
    int MoveSettings(wxString neighbourCategory, wxString category, wxString path, bool up);

    // ---- The group shown (CSettingGroupMenu.cpp).
    // A new menu, owned by the caller: "Load Group...", "Manage Settings...",
    // "Default Setting" and a separator, then the group's settings, one submenu per run of
    // a category, root entries at the top level. The setting at position i has the id
    // 11962 + i; settings past the 501st get no item, since their ids would run into the
    // submenus' ids.
    wxMenu* GetSettingsMenu();
    // Replaces the tree's items by a "Root" item, one node per run of a category and one
    // node per setting, carrying CSettingTreeItemData records.
    void SetupGroupTree(wxTreeCtrl* tree);

    const wxString& GetGroupFile() const { return m_group_file; }
    const std::vector<CSettingMapInfo>& GetSettings() const { return m_settings; }
    std::vector<CSettingMapInfo>& GetSettings() { return m_settings; }
    int GetRootIndex() const { return m_root_index; }
    const std::map<wxString, wxString>& GetAimHelp() const { return m_aim_help; }

private:
    using FolderId = std::pair<dev_t, ino_t>;

    void AddEntryLine(const wxString& line, const wxString& group_folder, const wxString& suffix, bool& windows);
    void AddEntry(const wxString& path, const wxString& category);
    void AddFolder(const wxString& path, std::set<FolderId>& entered);

    wxString m_group_file;
    std::vector<CSettingMapInfo> m_settings;
    int m_root_index = -1;
    std::map<wxString, wxString> m_aim_help;
    wxString m_app_support_folder;
};
