#include "CSettingGroup.h"

#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/intl.h>
#include <wx/menu.h>

const wxString CSettingGroup::RootCategory = wxT("zzzzzroot");

CSettingGroup::CSettingGroup(const CSettingGroup& other)
    : m_group_file(other.m_group_file), m_settings(other.m_settings)
{
}

CSettingGroup& CSettingGroup::operator=(const CSettingGroup& other)
{
    if (this != &other) {
        m_group_file = other.m_group_file;
        m_settings = other.m_settings;
    }
    return *this;
}

int CSettingGroup::LoadFile(wxString path, wxString suffix)
{
    CreateNewGroup();
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CSettingGroup::LoadFile: setting groups are not built yet: ") + path + wxT(" (") +
                          suffix + wxT(")\n"));
    return ERROR_READING_GROUP_FILE;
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

wxMenu* CSettingGroup::GetSettingsMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_LOAD_SETTINGS_GROUP, _("Load Group..."), wxString(), wxITEM_NORMAL);
    menu->Append(ID_MANAGE_SETTINGS, _("Manage Settings..."), wxString(), wxITEM_NORMAL);
    menu->Append(ID_DEFAULT_SETTING, _("Default Setting"), wxString(), wxITEM_NORMAL);
    menu->AppendSeparator();
    m_root_index = -1;
    return menu;
}
