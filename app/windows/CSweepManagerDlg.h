// The sweep manager: the dialog in which the sweeps of a scope recording are gathered into
// named groups.
#pragma once

#include "CZvoDialog.h"
#include "CSweepGroup.h"
#include "DialogStyles.h"

#include <wx/arrstr.h>
#include <wx/translation.h>
#include <wx/treebase.h>

#include <vector>

class wxListCtrl;
class wxListEvent;
class wxTreeCtrl;
class wxTreeEvent;

// The sweeps are listed by name on the left, the groups shown as a tree on the right, each
// with its sweeps below it. The dialog works on its own copy of the groups; the opener
// fills it with SetDialogParameters and, after OK, takes the groups and the (possibly
// renamed) sweep names back with GetDialogParameters.
class CSweepManagerDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSweepManagerDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CSWEEPMANAGERDLG = 16605,
        ID_SWEEP_LISTCTRL = 16606,
        ID_ADD_SWEEP_BUTTON = 16607,
        ID_REMOVE_SWEEP_BUTTON = 16608,
        ID_NEW_SWEEP_GROUP_BUTTON = 16609,
        ID_SWEEP_GROUP_TREECTRL = 16610,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CSweepManagerDlg();
    CSweepManagerDlg(wxWindow* parent, wxWindowID id = ID_CSWEEPMANAGERDLG,
                     const wxString& caption = _("Sweep Manager"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 400), long style = SYMBOL_STYLE);
    ~CSweepManagerDlg() override = default;

    bool Create(wxWindow* parent, wxWindowID id = ID_CSWEEPMANAGERDLG, const wxString& caption = _("Sweep Manager"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 400),
                long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    // Lists the sweep names and builds the tree of the groups; call once, before showing.
    void SetDialogParameters(const wxArrayString& names, const std::vector<CSweepGroup>& groups);
    // The working groups, and each sweep's name as its list row now shows it.
    void GetDialogParameters(wxArrayString& names, std::vector<CSweepGroup>& groups) const;

    // Adds the sweeps selected in the list to the selected group (the "Add" button), or,
    // for a drop, to the group of the item under point (tree coordinates) when the drop
    // lands on an item's label or expand button.
    void AddSweepsToGroup(bool fromDrop, wxPoint point);
    // What a drag from the list carries: the selected rows in ascending order, each as
    // "%d, "; empty when no row is selected.
    wxString GetDragText() const;

    void OnSweepListctrlBeginDrag(wxListEvent& event);
    void OnSweepListctrlEndLabelEdit(wxListEvent& event);
    void OnAddSweepButtonClick(wxCommandEvent& event);
    void OnRemoveSweepButtonClick(wxCommandEvent& event);
    void OnNewSweepGroupButtonClick(wxCommandEvent& event);
    void OnSweepGroupTreectrlBeginDrag(wxTreeEvent& event);
    void OnSweepGroupTreectrlEndDrag(wxTreeEvent& event);
    void OnSweepGroupTreectrlBeginLabelEdit(wxTreeEvent& event);
    void OnSweepGroupTreectrlEndLabelEdit(wxTreeEvent& event);
    void OnSweepGroupTreectrlDeleteItem(wxTreeEvent& event);

    wxListCtrl* m_sweep_list;
    wxTreeCtrl* m_group_tree;
    wxTreeItemId m_root;
    std::vector<CSweepGroup> m_groups;

private:
    // The number an item stands for; -1 for an item without one (the root).
    int ItemNumber(const wxTreeItemId& item) const;
    bool IsGroupItem(const wxTreeItemId& item) const;
    // The group item of a group or sweep item; an invalid id for anything else.
    wxTreeItemId GroupItemOf(const wxTreeItemId& item) const;
    // The list's selected rows, ascending.
    std::vector<long> SelectedRows() const;
    void RemoveGroupItem(const wxTreeItemId& item);
};
