// A setting group: the ordered settings files behind the Settings menu.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class wxMenu;

// One settings file of a group.
struct CSettingMapInfo
{
    wxString m_path;
    wxString m_category;
    wxString m_aim;
    int m_index = 0;
    wxString m_help;
};

// The group file is not read yet: LoadFile empties the group and returns 50, so the
// Settings menu holds its three fixed commands and nothing else.
class CSettingGroup
{
public:
    // A category holding this marker puts its settings at the top level of the menu.
    static const wxString RootCategory;
    // The code of an unreadable group file.
    static constexpr int ERROR_READING_GROUP_FILE = 50;

    CSettingGroup() = default;
    CSettingGroup(const CSettingGroup& other);
    CSettingGroup& operator=(const CSettingGroup& other);
    virtual ~CSettingGroup() = default;

    // Empties the group; reading group files comes with the settings library, so this
    // returns 50 and logs a trace line that groups are not built yet.
    int LoadFile(wxString path, wxString suffix);
    void CreateNewGroup();
    // The path of entry i; empty for an index outside the group.
    wxString GetSettingPath(int i) const;
    // A new menu, owned by the caller: "Load Group...", "Manage Settings...",
    // "Default Setting" and a separator, then the group's settings (none while groups
    // are not read).
    wxMenu* GetSettingsMenu();

    const wxString& GetGroupFile() const { return m_group_file; }
    const std::vector<CSettingMapInfo>& GetSettings() const { return m_settings; }

private:
    wxString m_group_file;
    std::vector<CSettingMapInfo> m_settings;
    int m_root_index = -1;
    std::map<wxString, wxString> m_aim_help;
};
