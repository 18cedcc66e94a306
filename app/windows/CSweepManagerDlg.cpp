/*
 * Builds and edits sweep groups on a working copy, keeping the group tree and m_groups in step
 * with every add, removal and new group. Each tree item carries a number: for a child of the
 * hidden root it is the group's index in m_groups, for an item below a group it is the sweep
 * number, which is also the sweep's row in the list. The controls must exist before
 * SetDialogParameters fills them. Adding by button and by drop both end in AddSweepsToGroup.
 * Nothing reaches the opener until it calls GetDialogParameters.
 */
#include "CSweepManagerDlg.h"

#include "DnDText.h"
#include "sweepdata.h"

#include <wx/button.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSweepManagerDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CSweepManagerDlg, CZvoDialog)
    EVT_LIST_BEGIN_DRAG(ID_SWEEP_LISTCTRL, CSweepManagerDlg::OnSweepListctrlBeginDrag)
    EVT_LIST_END_LABEL_EDIT(ID_SWEEP_LISTCTRL, CSweepManagerDlg::OnSweepListctrlEndLabelEdit)
    EVT_BUTTON(ID_ADD_SWEEP_BUTTON, CSweepManagerDlg::OnAddSweepButtonClick)
    EVT_BUTTON(ID_REMOVE_SWEEP_BUTTON, CSweepManagerDlg::OnRemoveSweepButtonClick)
    EVT_BUTTON(ID_NEW_SWEEP_GROUP_BUTTON, CSweepManagerDlg::OnNewSweepGroupButtonClick)
    EVT_TREE_BEGIN_DRAG(ID_SWEEP_GROUP_TREECTRL, CSweepManagerDlg::OnSweepGroupTreectrlBeginDrag)
    EVT_TREE_END_DRAG(ID_SWEEP_GROUP_TREECTRL, CSweepManagerDlg::OnSweepGroupTreectrlEndDrag)
    EVT_TREE_BEGIN_LABEL_EDIT(ID_SWEEP_GROUP_TREECTRL, CSweepManagerDlg::OnSweepGroupTreectrlBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(ID_SWEEP_GROUP_TREECTRL, CSweepManagerDlg::OnSweepGroupTreectrlEndLabelEdit)
    EVT_TREE_DELETE_ITEM(ID_SWEEP_GROUP_TREECTRL, CSweepManagerDlg::OnSweepGroupTreectrlDeleteItem)
wxEND_EVENT_TABLE()
    // clang-format on

    CSweepManagerDlg::CSweepManagerDlg()
{
    // The constructor that wxWidgets uses to create the dialog by class name. Create has to follow
    // before the controls can be used.
    Init();
}

CSweepManagerDlg::CSweepManagerDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // Init goes first: run after the controls exist, it would set their pointers back to null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CSweepManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // The context help style has to be set before the window is created, or the title bar may not
    // get its help button.
    SetExtraStyle(wxDIALOG_EX_CONTEXTHELP);
    return CreateCentred(parent, id, caption, pos, size, style);
}

void CSweepManagerDlg::Init()
{
    m_sweep_list = nullptr;
    m_group_tree = nullptr;
}

void CSweepManagerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 1, wxEXPAND, 0);

    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 0, wxEXPAND, 0);
    left->Add(new wxStaticText(this, wxID_STATIC, _("Available sweeps")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Without the single selection style, several rows can be selected and then added or dragged
    // together.
    m_sweep_list =
        new wxListCtrl(this, ID_SWEEP_LISTCTRL, wxDefaultPosition, wxSize(100, 100), wxLC_LIST | wxLC_EDIT_LABELS);
    left->Add(m_sweep_list, 1, wxEXPAND | wxALL, 5);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    columns->Add(middle, 0, wxALIGN_CENTER_VERTICAL, 0);
    middle->Add(new wxButton(this, ID_ADD_SWEEP_BUTTON, _("Add")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* remove = new wxButton(this, ID_REMOVE_SWEEP_BUTTON, _("Remove"));
    remove->SetDefault();
    middle->Add(remove, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    // The tree's column alone has a stretch factor, so it takes the extra width when the dialog is
    // enlarged.
    columns->Add(right, 1, wxEXPAND, 0);
    right->Add(new wxButton(this, ID_NEW_SWEEP_GROUP_BUTTON, _("Create New Group")), 0,
               wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // With the root hidden the groups look like top-level items, though they are children of
    // m_root, which is what IsGroupItem tests. Single selection is needed because the handlers ask
    // the tree for its one selected item.
    m_group_tree = new wxTreeCtrl(this, ID_SWEEP_GROUP_TREECTRL, wxDefaultPosition, wxSize(100, 100),
                                  wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    right->Add(m_group_tree, 1, wxEXPAND | wxALL, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void CSweepManagerDlg::SetDialogParameters(const wxArrayString& names, const std::vector<CSweepGroup>& groups)
{
    // Taking a copy means that Cancel needs no undo: the opener's groups were never touched.
    m_groups = groups;
    m_sweep_list->DeleteAllItems();
    // Row i is sweep i. Adding, dragging and reading the names back rely on this, so the list must
    // not be sorted or have rows removed.
    for (size_t i = 0; i < names.size(); ++i)
        m_sweep_list->InsertItem(static_cast<long>(i), names[i]);

    m_root = m_group_tree->AddRoot(wxT("Root"));
    const int num_names = static_cast<int>(names.size());
    for (size_t g = 0; g < m_groups.size(); ++g) {
        // The tree owns the sweepdata object and deletes it with its item.
        const wxTreeItemId group_item =
            m_group_tree->AppendItem(m_root, m_groups[g].m_name, -1, -1, new sweepdata(static_cast<int32_t>(g)));
        // Numbers of sweeps that no longer exist stay in the group without an item.
        for (int32_t sweep : m_groups[g].m_sweeps)
            if (sweep >= 0 && sweep < num_names)
                m_group_tree->AppendItem(group_item, names[sweep], -1, -1, new sweepdata(sweep));
        // Each pass moves the selection, so the last group ends up selected and the Add button has
        // a target at once.
        m_group_tree->SelectItem(group_item);
    }
    // The window takes ownership of the drop target and deletes it.
    m_group_tree->SetDropTarget(new DnDText(this));
    Refresh();
}

void CSweepManagerDlg::GetDialogParameters(wxArrayString& names, std::vector<CSweepGroup>& groups) const
{
    groups = m_groups;
    const size_t rows = static_cast<size_t>(m_sweep_list->GetItemCount());
    // Stops at the shorter of the two, so names without a row keep their text.
    for (size_t i = 0; i < names.size() && i < rows; ++i)
        names[i] = m_sweep_list->GetItemText(static_cast<long>(i));
}

void CSweepManagerDlg::AddSweepsToGroup(bool fromDrop, wxPoint point)
{
    if (fromDrop) {
        // The drop only moves the tree's selection; from there on it runs like the Add button. If
        // it hits neither a label nor an expand button, the selection stays and the sweeps go to
        // the group selected before.
        int flags = 0;
        const wxTreeItemId hit = m_group_tree->HitTest(point, flags);
        if (hit.IsOk() && (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMBUTTON)))
            m_group_tree->SelectItem(hit);
    }
    if (m_groups.empty()) {
        wxLogMessage(_("No Group created"));
        return;
    }
    // With a sweep item selected, this climbs to its group, so the user need not select the group
    // itself. With nothing selected there is no target and nothing is added.
    const wxTreeItemId group_item = GroupItemOf(m_group_tree->GetSelection());
    if (!group_item.IsOk())
        return;
    // An item without data gives -1, so the number is checked before it is used as an index.
    const int g = ItemNumber(group_item);
    if (g < 0 || g >= static_cast<int>(m_groups.size()))
        return;
    const std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return;
    // The tree gets an item only when AddSweep returns 0, which keeps it matching the group. If
    // rows 1 and 3 are selected and 3 is turned down, just the item for 1 appears.
    for (long row : rows)
        if (m_groups[g].AddSweep(static_cast<int>(row)) == 0)
            m_group_tree->AppendItem(group_item, m_sweep_list->GetItemText(row), -1, -1,
                                     new sweepdata(static_cast<int32_t>(row)));
    m_group_tree->Expand(group_item);
}

wxString CSweepManagerDlg::GetDragText() const
{
    wxString text;
    // Rows 0 and 2 give "0, 2, ", with the separator after the last number too.
    for (long row : SelectedRows())
        text += wxString::Format(wxT("%d, "), static_cast<int>(row));
    return text;
}

void CSweepManagerDlg::OnSweepListctrlBeginDrag(wxListEvent&)
{
    const wxString text = GetDragText();
    if (text.empty())
        return;
    // The data and the source can live on the stack because DoDragDrop returns only when the drag
    // is over.
    wxTextDataObject data(text);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_AllowMove);
}

void CSweepManagerDlg::OnSweepListctrlEndLabelEdit(wxListEvent& event)
{
    // The event is not vetoed, so the list keeps the new text, and GetDialogParameters later reads
    // it as the sweep's name.
    event.Skip();
}

void CSweepManagerDlg::OnAddSweepButtonClick(wxCommandEvent&)
{
    AddSweepsToGroup(false, wxPoint(0, 0));
}

void CSweepManagerDlg::OnRemoveSweepButtonClick(wxCommandEvent&)
{
    const wxTreeItemId item = m_group_tree->GetSelection();
    if (!item.IsOk() || item == m_root)
        return;
    if (IsGroupItem(item)) {
        RemoveGroupItem(item);
        return;
    }
    // The group's number sits on the parent item, the sweep's on the item itself. Both must be
    // read before the item is deleted, since its data goes with it.
    const int g = ItemNumber(m_group_tree->GetItemParent(item));
    if (g >= 0 && g < static_cast<int>(m_groups.size()))
        m_groups[g].RemoveSweep(ItemNumber(item));
    m_group_tree->Delete(item);
}

void CSweepManagerDlg::RemoveGroupItem(const wxTreeItemId& item)
{
    const int g = ItemNumber(item);
    if (g < 0 || g >= static_cast<int>(m_groups.size()))
        return;
    // The order matters: erase the group, renumber the items behind it, then delete the item. The
    // number g was read from the item's data, which is gone after the last step.
    m_groups.erase(m_groups.begin() + g);
    // The groups behind it moved up one place; their items must keep naming them.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_group_tree->GetFirstChild(m_root, cookie); child.IsOk();
         child = m_group_tree->GetNextChild(m_root, cookie)) {
        // With groups 0 to 3 and group 1 removed, the items numbered 2 and 3 become 1 and 2. The
        // item being removed is still in the tree here, but its number equals g and is left alone.
        auto* data = static_cast<sweepdata*>(m_group_tree->GetItemData(child));
        if (data && data->m_number > g)
            --data->m_number;
    }
    m_group_tree->Delete(item);
}

void CSweepManagerDlg::OnNewSweepGroupButtonClick(wxCommandEvent&)
{
    // The count before the group is added is also the index the group will get. With two groups
    // the proposed name is Group3 and the new item carries 2.
    const int n = static_cast<int>(m_groups.size());
    wxTextEntryDialog prompt(this, _("Please enter the new Group"), _("Edit Group Name Dialog"),
                             wxString::Format(_("Group%d"), n + 1), wxOK | wxCANCEL | wxCENTRE, wxDefaultPosition);
    if (prompt.ShowModal() != wxID_OK)
        return;
    CSweepGroup group;
    group.m_name = CSweepGroup::RecordName(prompt.GetValue());
    m_groups.push_back(group);
    // The item shows the name as RecordName returned it, so the tree and the group agree even if
    // that differs from what was typed.
    const wxTreeItemId item = m_group_tree->AppendItem(m_root, group.m_name, -1, -1, new sweepdata(n));
    m_group_tree->SelectItem(item);
}

void CSweepManagerDlg::OnSweepGroupTreectrlBeginDrag(wxTreeEvent& event)
{
    // wxWidgets starts a tree drag only if the handler allows it. Skipping alone does not, so
    // items cannot be dragged out of the tree.
    event.Skip();
}

void CSweepManagerDlg::OnSweepGroupTreectrlEndDrag(wxTreeEvent& event)
{
    event.Skip();
}

void CSweepManagerDlg::OnSweepGroupTreectrlBeginLabelEdit(wxTreeEvent& event)
{
    event.Skip();
}

void CSweepManagerDlg::OnSweepGroupTreectrlEndLabelEdit(wxTreeEvent& event)
{
    event.Skip();
}

void CSweepManagerDlg::OnSweepGroupTreectrlDeleteItem(wxTreeEvent& event)
{
    event.Skip();
}

int CSweepManagerDlg::ItemNumber(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? static_cast<const sweepdata*>(m_group_tree->GetItemData(item)) : nullptr;
    return data ? data->m_number : -1;
}

bool CSweepManagerDlg::IsGroupItem(const wxTreeItemId& item) const
{
    // The root is ruled out before its parent is asked for, and the depth in the tree alone
    // decides: direct children of the root are groups.
    return item.IsOk() && item != m_root && m_group_tree->GetItemParent(item) == m_root;
}

wxTreeItemId CSweepManagerDlg::GroupItemOf(const wxTreeItemId& item) const
{
    if (IsGroupItem(item))
        return item;
    if (item.IsOk() && item != m_root && IsGroupItem(m_group_tree->GetItemParent(item)))
        return m_group_tree->GetItemParent(item);
    return wxTreeItemId();
}

std::vector<long> CSweepManagerDlg::SelectedRows() const
{
    std::vector<long> rows;
    // The search starts before the first row and returns -1 after the last selected one, which
    // gives the rows in ascending order.
    for (long row = m_sweep_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_sweep_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}
