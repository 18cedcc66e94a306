// CSettingGroup: the Settings menu and the tree of a group.
#include "CSettingGroup.h"

#include "CSettingTreeItemData.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

namespace {

// The toolkit takes an item without a label for a stock item of its own and refuses it;
// an empty category or name shows as one blank.
wxString SettingsMenuLabel(const wxString& text)
{
    return text.empty() ? wxString(wxT(" ")) : text;
}

} // namespace

// Builds a new menu on each call; the caller gets it along with the submenus hung into it. Entries
// are read in the order of m_settings and a submenu lasts only while the category stays the same,
// so entries of one category must stand next to each other: the order A, B, A gives three
// submenus, two of them named A.
wxMenu* CSettingGroup::GetSettingsMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_LOAD_SETTINGS_GROUP, _("Load Group..."), wxString(), wxITEM_NORMAL);
    menu->Append(ID_MANAGE_SETTINGS, _("Manage Settings..."), wxString(), wxITEM_NORMAL);
    menu->Append(ID_DEFAULT_SETTING, _("Default Setting"), wxString(), wxITEM_NORMAL);
    menu->AppendSeparator();

    // Both ends of the id range are usable, hence the added one: ids 10 to 12 would offer three
    // items.
    const size_t offered = static_cast<size_t>(ID_SETTING_LAST - ID_SETTING_FIRST + 1);
    // Each offered setting opens at most one submenu, so the submenu ids stay below the
    // Experiment menu's.
    static_assert(ID_SETTING_CATEGORY_FIRST + (ID_SETTING_LAST - ID_SETTING_FIRST) < ID_EXPT_INTRO,
                  "the category submenus reach the Experiment ids");
    if (m_settings.size() > offered && CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(wxT("CSettingGroup::GetSettingsMenu: %d settings past the first %d "
                                               "have no menu item\n"),
                                           static_cast<int>(m_settings.size() - offered), static_cast<int>(offered)));
    wxString previous;
    wxMenu* current = menu;
    wxMenu* submenu = nullptr;
    int submenus = 0;
    m_root_index = -1;
    // A submenu is hung into the menu only once its entries are complete, which is noticed at the
    // first entry of the next category. The label is therefore the previous category, not the
    // current one. With no submenu open this does nothing.
    auto close_submenu = [&](const wxString& label) {
        if (submenu)
            menu->Append(ID_SETTING_CATEGORY_FIRST + submenus++, SettingsMenuLabel(label), submenu, wxString());
        submenu = nullptr;
    };
    for (size_t i = 0; i < m_settings.size() && i < offered; ++i) {
        const CSettingMapInfo& entry = m_settings[i];
        if (entry.m_category != previous) {
            close_submenu(previous);
            // Root entries carry RootCategory as part of a longer, numbered category, so the test
            // is for containing it. They go straight into the menu itself.
            if (!entry.m_category.Contains(RootCategory)) {
                ++m_root_index;
                submenu = new wxMenu;
                current = submenu;
            } else {
                current = menu;
            }
        }
        // The id encodes the entry's place in m_settings: the third entry, i = 2, gets
        // ID_SETTING_FIRST + 2. Reordering m_settings makes an existing menu stale.
        current->Append(ID_SETTING_FIRST + static_cast<int>(i), SettingsMenuLabel(wxFileName(entry.m_path).GetName()),
                        entry.m_help, wxITEM_NORMAL);
        previous = entry.m_category;
    }
    // No further change of category comes after the last entry, so its submenu is closed here.
    close_submenu(previous);
    return menu;
}

void CSettingGroup::SetupGroupTree(wxTreeCtrl* tree)
{
    wxLogNull quiet;
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot(wxT("Root"));
    wxString previous;
    wxTreeItemId parent = root;
    m_root_index = -1;
    const wxString group_folder = wxFileName(m_group_file).GetPath();
    for (const CSettingMapInfo& entry : m_settings) {
        if (entry.m_category != previous) {
            if (!entry.m_category.Contains(RootCategory)) {
                // A category item carries an empty path; the editing code tells it from a setting
                // by that.
                parent = tree->AppendItem(root, entry.m_category, -1, -1,
                                          new CSettingTreeItemData(wxString(), entry.m_category));
            } else {
                parent = root;
                ++m_root_index;
            }
        }
        wxFileName name(entry.m_path);
        // Relative paths count from the folder of the group file: "sets/One.zvoset" in a group
        // file in /data becomes /data/sets/One.zvoset.
        if (name.IsRelative())
            name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, group_folder);
        tree->AppendItem(parent, name.GetName(), -1, -1,
                         new CSettingTreeItemData(name.GetFullPath(), entry.m_category));
        previous = entry.m_category;
    }
}
