// CSettingManagerDlg: editing the current setting group. Each change goes to the group
// and, item by item, to the group tree, which shows the group as a rebuild would.
#include "CSettingManagerDlg.h"

#include "CFileChooser.h"
#include "CPlurimondConstants.h"
#include "CSettingTreeItemData.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Gives null for an invalid item, such as the missing neighbour of the first or last one, and for
// the root, which carries no data. Callers can pass what a selection or sibling call returned and
// test only the result.
CSettingTreeItemData* GroupItemData(const wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return item.IsOk() ? dynamic_cast<CSettingTreeItemData*>(tree->GetItemData(item)) : nullptr;
}

// The place of item among its parent's children.
size_t GroupItemPosition(const wxTreeCtrl* tree, const wxTreeItemId& item)
{
    // Counts from zero by walking the siblings. The item must have a parent, so the root must not
    // be passed.
    const wxTreeItemId parent = tree->GetItemParent(item);
    wxTreeItemIdValue cookie;
    size_t position = 0;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk() && child != item;
         child = tree->GetNextChild(parent, cookie))
        ++position;
    return position;
}

// Counts the settings items shown before item, walking the tree in the order it is shown;
// false once item is reached.
bool CountSettingsShownBefore(const wxTreeCtrl* tree, const wxTreeItemId& from, const wxTreeItemId& item, size_t& count)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk();
         child = tree->GetNextChild(from, cookie)) {
        if (child == item)
            return false;
        const auto* data = dynamic_cast<const CSettingTreeItemData*>(tree->GetItemData(child));
        if (data && !data->m_path.empty())
            ++count;
        // A false from a deeper level is passed straight up, so that counting stops on every level
        // at once and nothing after item is added.
        if (!CountSettingsShownBefore(tree, child, item, count))
            return false;
    }
    return true;
}

// The group appends an entry given to a category at its very end; it moves to the place
// the tree shows its new item at, so that the saved group holds what the user saw.
void PlaceAddedEntryAsShown(const wxTreeCtrl* tree, const wxTreeItemId& item, std::vector<CSettingMapInfo>& settings)
{
    // Needs the new entry at the back of settings and its item already in the tree. Settings items
    // and entries are matched by order alone: with five entries, the new one at index 4, and two
    // settings shown before its item, the entry moves to index 2. If four are shown before it, at
    // + 1 is 5 and it is in place already.
    size_t at = 0;
    CountSettingsShownBefore(tree, tree->GetRootItem(), item, at);
    if (settings.empty() || at + 1 >= settings.size())
        return;
    // Copied and not referenced, because pop_back destroys the element.
    const CSettingMapInfo added = settings.back();
    settings.pop_back();
    settings.insert(settings.begin() + static_cast<std::ptrdiff_t>(at), added);
}

// Exchanges two records whole, the read flag included, which a copy does not carry.
void SwapSettingInfo(CSettingInfo& one, CSettingInfo& two)
{
    // The first record and its flag have to be saved before the assignment overwrites them.
    const CSettingInfo kept(one);
    const bool one_read = one.m_info_read;
    one = two;
    one.m_info_read = two.m_info_read;
    two = kept;
    two.m_info_read = one_read;
}

} // namespace

void CSettingManagerDlg::ClearGroupTree()
{
    m_group_tree->DeleteAllItems();
    // The root is never seen, because the tree hides it, but the top-level items need it as their
    // parent.
    m_group_tree->AddRoot(wxT("Root"));
}

void CSettingManagerDlg::AskToSaveGroup()
{
    if (!m_modified)
        return;
    wxMessageDialog question(nullptr, _("Do you want to save the current Group?"), _("Save Current Group"), wxYES_NO);
    if (question.ShowModal() == wxID_YES) {
        // Goes the way of the Save button. OnSaveGroup does not look at its event, so a made-up
        // one will do.
        wxCommandEvent save(wxEVT_BUTTON, ID_SETMAN_SAVE_GROUP);
        OnSaveGroup(save);
    }
}

void CSettingManagerDlg::LoadGroup(wxString path)
{
    // Zero means loaded. The tree is built from the group's entries, so it can only follow a
    // successful load; after a failed one the tree is emptied and no group file is named.
    if (m_group.LoadFile(path, m_hardware_suffix) == 0) {
        m_group.SetupGroupTree(m_group_tree);
        m_group_file = path;
        m_modified = false;
        return;
    }
    m_group_file.clear();
    ClearGroupTree();
}

void CSettingManagerDlg::OnNewGroup(wxCommandEvent&)
{
    // The question has to come first, while the group and its file name still hold what would be
    // saved.
    AskToSaveGroup();
    m_group_file.clear();
    m_group.CreateNewGroup();
    ClearGroupTree();
}

void CSettingManagerDlg::OnLoadGroup(wxCommandEvent&)
{
    AskToSaveGroup();
    const wxString path = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Choose a file"), wxString(), _("Settings Group(*.zvogrp)|*.zvogrp"),
                                        wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    // An empty path means nothing was chosen; the current group stays as it is.
    if (path.empty())
        return;
    if (wxFileName(path).GetExt().Contains(wxT("zvogrp")))
        LoadGroup(path);
}

void CSettingManagerDlg::OnSaveGroup(wxCommandEvent&)
{
    // The chooser starts with the name and folder of the current group file; both are empty for a
    // new group.
    const wxFileName current(m_group_file);
    CFileChooser::Request request =
        CFileChooser::FileRequest(_("Choose a file"), current.GetName(), _("Settings Group(*.zvogrp)|*.zvogrp"),
                                  wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::REPLACE);
    request.folder = current.GetPath(wxPATH_GET_VOLUME);
    wxFileName path;
    if (!ChooseSaveFile(request, wxT("zvogrp"), path))
        return;
    const int result = m_group.WriteFile(path.GetFullPath(), true);
    // Done before the result is looked at, so that the tree follows the group's new numbers even
    // when writing failed.
    SyncRootCategories();
    if (result != 0) {
        // The group stays unsaved, so the question comes again before it is dropped.
        ShowError(result);
        return;
    }
    m_modified = false;
}

// Writing numbers the group's root entries afresh; the top-level items take the new
// numbers, so that later edits find their entries.
void CSettingManagerDlg::SyncRootCategories()
{
    // Tree and group are walked side by side: the first top-level root item takes the category of
    // the first root entry, the second that of the second, with categories passed over on both
    // sides. This holds only while both keep their root entries in the same order.
    const wxTreeItemId root = m_group_tree->GetRootItem();
    auto entry = m_group.GetSettings().begin();
    const auto end = m_group.GetSettings().end();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_group_tree->GetFirstChild(root, cookie); child.IsOk();
         child = m_group_tree->GetNextChild(root, cookie)) {
        CSettingTreeItemData* data = GroupItemData(m_group_tree, child);
        if (!data || !data->m_category.Contains(CSettingGroup::RootCategory))
            continue;
        while (entry != end && !entry->m_category.Contains(CSettingGroup::RootCategory))
            ++entry;
        if (entry == end)
            return;
        data->m_category = (entry++)->m_category;
    }
}

void CSettingManagerDlg::OnAddCategory(wxCommandEvent&)
{
    // The counter moves on even if the dialog is cancelled: after "Category1" the next proposal is
    // "Category2".
    const wxString proposal = wxString::Format(_("Category%d"), m_category_count++);
    wxTextEntryDialog entry(this, _("Please enter the new Category"), _("Please enter the new Category"), proposal,
                            wxOK | wxCANCEL | wxCENTRE);
    if (entry.ShowModal() != wxID_OK)
        return;
    // The category exists only in the tree until a setting is added to it; the group is not told.
    // Empty path and empty category together make ItemCategory read the item's text.
    m_group_tree->AppendItem(m_group_tree->GetRootItem(), entry.GetValue(), -1, -1,
                             new CSettingTreeItemData(wxString(), wxString()));
}

wxString CSettingManagerDlg::ItemCategory(const wxTreeItemId& item) const
{
    const CSettingTreeItemData* data = GroupItemData(m_group_tree, item);
    if (!data)
        return CSettingGroup::RootCategory;
    if (data->m_category.empty() && data->m_path.empty())
        return m_group_tree->GetItemText(item);
    return data->m_category;
}

// With the device-specific files on, a hardware variant "Name_XY" goes into the group as
// its plain file "Name" of the same folder, which is the one the group names.
wxString CSettingManagerDlg::GroupPathOf(const wxString& path) const
{
    if (!m_device_check->GetValue() || m_hardware_suffix.empty())
        return path;
    wxFileName name(path);
    // With the suffix "XY", "Name_XY" gives 5, and the 4 characters before the underscore are
    // kept. A suffix not found (-1) or standing at the start (0) leaves the path as it is.
    const int at = name.GetName().Find(m_hardware_suffix);
    if (at <= 0)
        return path;
    name.SetName(name.GetName().Left(static_cast<size_t>(at - 1)));
    return name.GetFullPath();
}

unsigned CSettingManagerDlg::AddSettingsToGroup(wxPoint point)
{
    unsigned available = 0;
    // Counts folders as well as settings, since the walk visits each item of the list. The result
    // tells how much is available, not how much was added.
    for (wxTreeListItem item = m_available_tree->GetFirstItem(); item.IsOk();
         item = m_available_tree->GetNextItem(item))
        ++available;
    if (available == 0)
        return 0;

    const wxSize client = m_group_tree->GetClientSize();
    // The point (-1, -1) from the "=>" button fails this test, so no hit test is made and the
    // current selection is the target.
    const bool inside = point.x >= 0 && point.y >= 0 && point.x < client.x && point.y < client.y;
    int flags = 0;
    const wxTreeItemId hit = inside ? m_group_tree->HitTest(point, flags) : wxTreeItemId();
    // Only a hit on an item's label or button moves the selection there. A hit elsewhere on its
    // row keeps the earlier selection as the target; a drop on empty space goes to the root below.
    if (hit.IsOk() && (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMBUTTON)))
        m_group_tree->SelectItem(hit);
    const wxTreeItemId root = m_group_tree->GetRootItem();
    wxTreeItemId target = m_group_tree->GetSelection();
    if (!target.IsOk() || (inside && !hit.IsOk()))
        target = root;

    // The values for the top level. A setting as the target gives its category and its path as the
    // place to insert before; a category item gives its category and an empty path.
    wxString category = CSettingGroup::RootCategory;
    wxString before;
    if (target != root) {
        if (const CSettingTreeItemData* data = GroupItemData(m_group_tree, target)) {
            before = data->m_path;
            category = ItemCategory(target);
        }
    }

    const wxTreeListItem selected = m_available_tree->GetSelection();
    if (!selected.IsOk())
        return available;
    m_modified = true;
    // Only a folder has children in the available list, and a folder is not added.
    if (m_available_tree->GetFirstChild(selected).IsOk())
        return available;
    const auto* chosen = dynamic_cast<const CSettingTreeItemData*>(m_available_tree->GetItemData(selected));
    if (!chosen)
        return available;
    // The group comes first, because InsertGroupItem may move the entry just added from the back
    // of the group's entries.
    m_group.AddSetting(category, GroupPathOf(chosen->m_path), before);
    InsertGroupItem(target, m_available_tree->GetItemText(selected, 0), chosen->m_path, category);
    return available;
}

// The new item stands where the group put the entry: at the end of the top level for the
// root or a top-level setting, or just before a setting inside a category. Given to a
// category item, it goes at the end of that item and the entry follows it.
void CSettingManagerDlg::InsertGroupItem(const wxTreeItemId& target, const wxString& name, const wxString& path,
                                         const wxString& category)
{
    const wxTreeItemId root = m_group_tree->GetRootItem();
    // Each way out below gives data to exactly one new item, and the tree owns it from then on. A
    // new branch must do the same or the data leaks.
    auto* data = new CSettingTreeItemData(path, category);
    const CSettingTreeItemData* target_data = GroupItemData(m_group_tree, target);
    if (target == root || !target_data) {
        m_group_tree->AppendItem(root, name, -1, -1, data);
        return;
    }
    // An empty path means that the target is a category item, so the setting becomes its last
    // child.
    if (target_data->m_path.empty()) {
        const wxTreeItemId added = m_group_tree->AppendItem(target, name, -1, -1, data);
        PlaceAddedEntryAsShown(m_group_tree, added, m_group.GetSettings());
        m_group_tree->Expand(target);
        return;
    }
    const wxTreeItemId parent = m_group_tree->GetItemParent(target);
    if (category.Contains(CSettingGroup::RootCategory)) {
        m_group_tree->AppendItem(root, name, -1, -1, data);
        return;
    }
    // The new item takes the target's place and pushes it down: with the target at position 2, the
    // new item gets 2 and the target 3.
    m_group_tree->InsertItem(parent, GroupItemPosition(m_group_tree, target), name, -1, -1, data);
    // A hidden root can't be expanded.
    if (parent != root)
        m_group_tree->Expand(parent);
}

void CSettingManagerDlg::OnDeleteSetting()
{
    const wxTreeItemId item = m_group_tree->GetSelection();
    const CSettingTreeItemData* data = GroupItemData(m_group_tree, item);
    if (!data)
        return;
    // A category item is named by its text and a setting inside a category by its parent's text. A
    // top-level setting uses its own category unless that is a root one, which leaves the general
    // RootCategory.
    wxString category = CSettingGroup::RootCategory;
    const wxTreeItemId parent = m_group_tree->GetItemParent(item);
    if (data->m_path.empty())
        category = m_group_tree->GetItemText(item);
    else if (parent != m_group_tree->GetRootItem())
        category = m_group_tree->GetItemText(parent);
    else if (!data->m_category.Contains(CSettingGroup::RootCategory))
        category = data->m_category;
    // Must come before the tree's Delete, which frees data and, for a category, removes its
    // children too.
    m_group.DeleteSettings(category, data->m_path);
    m_group_tree->Delete(item);
    m_modified = true;
}

void CSettingManagerDlg::MoveSetting(bool up)
{
    const wxTreeItemId item = m_group_tree->GetSelection();
    CSettingTreeItemData* data = GroupItemData(m_group_tree, item);
    if (!data)
        return;
    // Moves go between siblings only. The first item has none above and the last none below, so
    // other is null and nothing happens.
    const wxTreeItemId neighbour = up ? m_group_tree->GetPrevSibling(item) : m_group_tree->GetNextSibling(item);
    CSettingTreeItemData* other = GroupItemData(m_group_tree, neighbour);
    if (!other)
        return;
    // A result of 0 means nothing moved, 1 that two settings changed places; after other results
    // the tree is rebuilt.
    const int result = m_group.MoveSettings(ItemCategory(neighbour), ItemCategory(item), data->m_path, up);
    if (result == 0)
        return;
    m_modified = true;
    if (result == 1) {
        const wxString text = m_group_tree->GetItemText(item);
        m_group_tree->SetItemText(item, m_group_tree->GetItemText(neighbour));
        m_group_tree->SetItemText(neighbour, text);
        // Text, path and information change places, but m_category stays with the position.
        // Selecting the neighbour keeps the moved setting selected, so another click moves it
        // further.
        std::swap(data->m_path, other->m_path);
        SwapSettingInfo(data->m_info, other->m_info);
        m_group_tree->SelectItem(neighbour);
        return;
    }
    // The rebuild deletes all items, so item, neighbour and their data must not be used after it.
    // Categories that hold no setting yet disappear, because the group has no entry for them.
    m_group.SetupGroupTree(m_group_tree);
}

void CSettingManagerDlg::OnSetmanAddSettingButtonClick(wxCommandEvent&)
{
    // A point outside the tree makes the current selection the target.
    AddSettingsToGroup(wxPoint(-1, -1));
}

void CSettingManagerDlg::OnSetmanRemoveSettingButtonClick(wxCommandEvent&)
{
    OnDeleteSetting();
}

void CSettingManagerDlg::OnSetmanUpButtonClick(wxCommandEvent&)
{
    MoveSetting(true);
}

void CSettingManagerDlg::OnSetmanDownButtonClick(wxCommandEvent&)
{
    MoveSetting(false);
}

void CSettingManagerDlg::OnOK(wxCommandEvent& event)
{
    AskToSaveGroup();
    // Lets the dialog's default OK handling go on and close it; without this the button would only
    // ask the question.
    event.Skip();
}
