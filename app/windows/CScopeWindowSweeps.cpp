// The scope window's sweep grid, sweep choice, sweep and group modes, and its sweep menu.
#include "CScopeWindow.h"

#include "AppResources.h"
#include "CDisplayScaling.h"
#include "CListEntryNumber.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "CSweepManagerDlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/textdlg.h>

#include <algorithm>

namespace {

// In pixels at a display scale of 1; LayoutSweepColumns multiplies it by the window's scale.
constexpr int SWEEP_LABEL_HEIGHT = 16;
constexpr int SWEEP_MIN_COLUMN_WIDTH = 5;

// The colour is built on the first call and not during static initialisation, so it does not
// depend on wxWidgets being set up before main.
const wxColour& SweepSelectionColour()
{
    static const wxColour colour(200, 255, 200);
    return colour;
}

} // namespace

// There is one sweep per block name. The selection flags are sized by this number, so a flag's
// index is also a sweep number and an index into the names.
int CScopeWindow::NumSweeps()
{
    return int(m_document->DataModule().GetBlockNameVector().size());
}

// ---- Rebuilds.

void CScopeWindow::InitializeSweepGrid()
{
    // assign clears the earlier marks, where UpdateSweepGrid resizes and keeps them. With flags
    // 1,0,1 and three sweeps this leaves 0,0,0, after which RebuildSweepMode marks the document's
    // current sweep alone.
    m_sweep_selection.assign(size_t(NumSweeps()), 0);
    // This has to come before the branch below, because RebuildGroupMode takes a reference to one
    // of the groups and needs at least one to exist.
    if (m_group_mode && m_groups.empty())
        LeaveGroupModeWithoutGroups();
    if (m_group_mode) {
        RebuildGroupMode();
    } else {
        // The column highlighted by RebuildGroupMode stands for a group, so it means nothing once
        // the columns are sweeps. It is reset before RebuildSweepMode, which sets the highlight of
        // the sweep columns one by one.
        m_sweep_labels->SetHighlightedColumn(-1);
        RebuildSweepMode();
    }
    FinishSweepRebuild();
}

void CScopeWindow::UpdateSweepGrid()
{
    // Marks survive by position: flags 1,0,1 become 1,0,1,0 when a fourth sweep appears, and flags
    // beyond the new count are cut off. Scrolling and retitling come through here and must not
    // lose the user's selection.
    m_sweep_selection.resize(size_t(NumSweeps()), 0);
    if (m_group_mode && m_groups.empty())
        LeaveGroupModeWithoutGroups();
    if (m_group_mode)
        RebuildGroupMode();
    else
        RebuildSweepMode();
    FinishSweepRebuild();
}

// The last group went while the window was in group mode (deleted, removed in the sweep
// manager, or a document without groups): there is no group to show, so the window shows
// sweeps again.
void CScopeWindow::LeaveGroupModeWithoutGroups()
{
    // Only the flag and the button change here. Both callers test m_group_mode again right
    // afterwards and then rebuild the columns as sweeps.
    m_group_mode = false;
    m_mode_button->SetLabel(_("Sweep \n Mode"));
}

void CScopeWindow::RebuildGroupMode()
{
    // The columns are about to be replaced, so a column number kept from an earlier menu could
    // name something else.
    m_menu_sweep_index = -1;
    wxArrayString labels;
    for (const CSweepGroup& group : m_groups)
        labels.Add(group.m_name);
    // The index may be left from a longer list. If the last of three groups was deleted, index 2
    // no longer fits two groups and the first group is shown; this also keeps the element access
    // below in range.
    if (m_group_index >= int(m_groups.size()) || m_group_index < 0)
        m_group_index = 0;
    LayoutSweepColumns(labels);
    UpdateGroupModeSweepCombo(&m_groups[size_t(m_group_index)]);
    // UpdateGroupModeSweepCombo fills the list without selecting anything, so the first entry is
    // selected here, if there is one, and m_choice_index is set to match.
    m_choice_index = 0;
    if (m_sweep_choice->GetCount() > 0)
        m_sweep_choice->SetSelection(0);
    // Selecting an entry from code does not run OnCurrentSweepChanged, so the document has to be
    // told separately which sweep is now shown.
    CurrentSweepFromFirstEntry();
    m_sweep_labels->SetHighlightedColumn(m_group_index);
}

void CScopeWindow::RebuildSweepMode()
{
    m_menu_sweep_index = -1;
    const wxArrayString& names = m_document->DataModule().GetBlockNameVector();
    LayoutSweepColumns(names);
    const int marked = CScopeSweepRules::MarkedSweep(m_document->CurrentSweepIndex(), int(names.size()));
    m_choice_index = 0;
    if (marked < 0) {
        // No sweep: nothing to select or to choose.
        SetChoice({}, -1);
        return;
    }
    // Both callers have sized the flags to the number of names, so an index that fits the names
    // fits here. After InitializeSweepGrid this is the sole mark; after UpdateSweepGrid it joins
    // the marks that were kept.
    m_sweep_selection[size_t(marked)] = 1;
    SetChoice({{names[size_t(marked)], marked}}, 0);
    // The highlights are set again for all columns, marked or not, so that none is left over from
    // the columns shown before.
    for (size_t i = 0; i < m_sweep_selection.size(); ++i)
        m_sweep_labels->HighlightColumn(int(i), m_sweep_selection[i] != 0);
}

void CScopeWindow::FinishSweepRebuild()
{
    // A rebuild selects a sweep entry or nothing, so the average is no longer what the choice
    // shows. SelectGroup, which does not come through here, can keep average mode.
    m_average_mode = false;
    m_sweep_scrollbar->Show();
    m_sweep_scrollbar->Refresh();
    // The button is looked up by its id and may not be there; the rebuild then goes on without it.
    if (wxWindow* button = FindWindow(ID_SWEEP_MENU_BUTTON))
        button->Refresh();
    RefreshSweepLabels();
    m_redraw_needed = true;
}

void CScopeWindow::LayoutSweepColumns(const wxArrayString& labels)
{
    // The height is cut to whole pixels: at a scale of 1.5 the 16 becomes 24.
    const int h = int(SWEEP_LABEL_HEIGHT * CDisplayScaling::Of(this));
    // The batch holds back repainting until labels, sizes and widths all agree. It must be closed
    // by EndBatch on the way out, so an early return between the two would leave the grid frozen.
    m_sweep_grid->BeginBatch();
    m_sweep_grid->SetColumnLabels(labels);
    m_sweep_grid->SetColLabelSize(h);
    m_sweep_grid->SetRowLabelSize(1);
    // wxGrid does not let a column go below its acceptable minimum width. Zero lifts that limit,
    // so widths down to SWEEP_MIN_COLUMN_WIDTH take effect.
    m_sweep_grid->SetColMinimalAcceptableWidth(0);
    m_sweep_grid->SetSelectionBackground(SweepSelectionColour());

    const std::vector<int> widths = m_sweep_grid->LabelWidths(labels, SWEEP_MIN_COLUMN_WIDTH);
    // Set in sweep mode when the document has no current sweep. Group mode has a group to show,
    // whatever the sweep index is.
    const bool show_end = !m_group_mode && m_document->CurrentSweepIndex() < 0;
    // The thumb position is read from the scrollbar itself. That is why OnSweepScrollChanged needs
    // to do no more than start an update: the place the user scrolled to is picked up here.
    const CScopeSweepRules::ColumnScroll scroll =
        CScopeSweepRules::ScrollColumns(CSweepGrid::RightEdges(widths), m_sweep_grid->GetSize().GetWidth(),
                                        m_sweep_scrollbar->GetThumbPosition(), show_end);
    m_sweep_scroll_start_pos = scroll.first;
    m_sweep_grid->SetColumnWidthsFrom(scroll.first, widths, SWEEP_MIN_COLUMN_WIDTH);
    m_sweep_grid->EndBatch();
    // The bar is set from the computed result, as the number and the widths of the columns may
    // have changed since the last layout. The thumb size is also the page size, so a click beside
    // the thumb moves by one thumb length.
    m_sweep_scrollbar->SetScrollbar(scroll.first, scroll.thumb, scroll.range, scroll.thumb, true);
}

void CScopeWindow::RefreshSweepLabels()
{
    if (wxWindow* labels = m_sweep_grid->GetGridColLabelWindow())
        labels->Refresh();
}

void CScopeWindow::RefreshSweepLabel(int column)
{
    wxWindow* labels = m_sweep_grid->GetGridColLabelWindow();
    if (!labels)
        return;
    // Without a valid column there is no single area to work out, so the whole label strip is
    // repainted.
    if (column < 0 || column >= m_sweep_grid->GetNumberCols()) {
        labels->Refresh();
        return;
    }
    // The grid paints only the labels the refreshed area reaches, scrolled with its cells.
    int from = 0;
    // The widths are added up in display order, which stays right if columns have been moved. With
    // unmoved widths of 40, 60 and 50, column 2 starts at 100.
    for (int at = 0; at < m_sweep_grid->GetColPos(column); ++at)
        from += m_sweep_grid->GetColSize(m_sweep_grid->GetColAt(at));
    int left = 0;
    // Turns the position in the whole grid into one in the visible window: a start of 100 with the
    // grid scrolled by 30 pixels gives 70. The area refreshed below then runs from 68 and is 54
    // wide for a column of 50.
    m_sweep_grid->CalcScrolledPosition(from, 0, &left, nullptr);
    constexpr int EDGE = 2;
    labels->RefreshRect(
        wxRect(left - EDGE, 0, m_sweep_grid->GetColSize(column) + 2 * EDGE, labels->GetClientSize().GetHeight()));
}

// ---- The sweep choice.

void CScopeWindow::SetChoice(const std::vector<SweepChoiceEntry>& entries, int shown)
{
    // Clearing also drops the selection, so a shown value of -1 or one past the end leaves nothing
    // selected. No event follows, and the callers keep m_choice_index and the document's current
    // sweep in step themselves.
    m_sweep_choice->Clear();
    // The value is stored with the entry because its position is not the sweep number: for sweeps
    // 2 and 5, entry 0 carries 2 and entry 1 carries 5.
    for (const SweepChoiceEntry& entry : entries)
        CListEntryNumber::Append(m_sweep_choice, entry.text, entry.value);
    if (shown >= 0 && shown < int(entries.size()))
        m_sweep_choice->SetSelection(shown);
}

int CScopeWindow::ChoiceValue(int entry) const
{
    // The control reports -1 when nothing is selected, and that ends here too.
    if (entry < 0 || entry >= int(m_sweep_choice->GetCount()))
        return -1;
    return CListEntryNumber::At(m_sweep_choice, entry);
}

int CScopeWindow::ChoiceEntryOf(int value) const
{
    return CListEntryNumber::EntryOf(m_sweep_choice, value);
}

void CScopeWindow::CurrentSweepFromFirstEntry()
{
    // An empty list, or a first entry that is not a sweep, gives a negative value; the document
    // then keeps its current sweep.
    const int sweep = ChoiceValue(0);
    if (sweep >= 0)
        m_document->SetCurrentSweepIndex(sweep);
}

void CScopeWindow::UpdateGroupModeSweepCombo(CSweepGroup* group)
{
    if (!group) {
        SetChoice({}, -1);
        return;
    }
    // Nothing is selected yet: the callers choose between the first entry and the average once the
    // list is filled.
    SetChoice(CScopeSweepRules::GroupEntries(*group, m_document->DataModule().GetBlockNameVector(), m_sweep_selection,
                                             m_show_average),
              -1);
}

void CScopeWindow::UpdateSweepCombo()
{
    // The present entries are read back so that AppendAverageEntries can add to them. Only what it
    // added goes into the control, which leaves the user's selection alone: if two entries grow to
    // four, entries 2 and 3 are appended.
    std::vector<SweepChoiceEntry> entries;
    for (unsigned i = 0; i < m_sweep_choice->GetCount(); ++i)
        entries.push_back({m_sweep_choice->GetString(i), ChoiceValue(int(i))});
    const size_t before = entries.size();
    CScopeSweepRules::AppendAverageEntries(entries, m_show_average);
    for (size_t i = before; i < entries.size(); ++i)
        CListEntryNumber::Append(m_sweep_choice, entries[i].text, entries[i].value);
}

void CScopeWindow::OnCurrentSweepChanged(wxCommandEvent&)
{
    const int picked = m_sweep_choice->GetSelection();
    const int count = int(m_sweep_choice->GetCount());
    const int value = ChoiceValue(picked);
    if (value == CScopeSweepRules::AVERAGE_TOGGLE) {
        // This entry is a command and not something to show. It flips the flag, changes its own
        // text, and hands the selection back to the entry chosen before it.
        m_show_average = !m_show_average;
        m_sweep_choice->SetString(unsigned(picked), m_show_average ? _("Hide Average") : _("Show Average"));
        m_sweep_choice->SetSelection(m_choice_index);
    } else if (count >= 2 && value == CScopeSweepRules::AVERAGE_ENTRY) {
        // The average is not a sweep, so the document's current sweep index stays as it was.
        m_average_mode = true;
        m_choice_index = picked;
    } else if (value >= 0) {
        m_choice_index = picked;
        m_document->SetCurrentSweepIndex(value);
        m_average_mode = false;
    }
    m_chart_panel->ShowAverageSweep(m_show_average);
    m_redraw_needed = true;
}

// ---- Clicks on the sweep grid.

void CScopeWindow::OnLeftDownSweepSelect(wxGridEvent& event)
{
    SelectSweep(event.GetCol());
}

void CScopeWindow::SelectSweep(int column)
{
    // A column outside the groups or sweeps, such as -1, is remembered here but selects nothing
    // below.
    m_selected_column = column;
    m_menu_sweep_index = -1;
    if (m_group_mode && column >= 0 && column < int(m_groups.size()))
        SelectGroup(column);
    else if (!m_group_mode && column >= 0 && column < int(m_sweep_selection.size()))
        ToggleSweep(column);
}

void CScopeWindow::SelectGroup(int column)
{
    CSweepGroup& group = m_groups[size_t(column)];
    // An empty group shows sweep 0; the document's group stays empty until the window
    // hands its groups back.
    if (group.m_sweeps.empty())
        group.AddSweep(0);
    // GroupEntries is given these flags together with the group, so marks from the group shown
    // before have to be gone first.
    std::fill(m_sweep_selection.begin(), m_sweep_selection.end(), 0);
    UpdateGroupModeSweepCombo(&group);
    const int average = ChoiceEntryOf(CScopeSweepRules::AVERAGE_ENTRY);
    // Average mode carries over from group to group as long as the new list has an average entry.
    // Otherwise the first entry is shown and becomes the current sweep.
    if (m_average_mode && average >= 0) {
        m_sweep_choice->SetSelection(average);
        m_choice_index = average;
    } else {
        m_average_mode = false;
        if (m_sweep_choice->GetCount() > 0)
            m_sweep_choice->SetSelection(0);
        m_choice_index = 0;
        CurrentSweepFromFirstEntry();
    }
    m_sweep_labels->SetHighlightedColumn(column);
    m_group_index = column;
    RefreshSweepLabels();
    m_redraw_needed = true;
}

void CScopeWindow::ToggleSweep(int column)
{
    const wxArrayString& names = m_document->DataModule().GetBlockNameVector();
    // Taken before the toggle, because the rule needs to know which sweep may not be unselected.
    const int current = CScopeSweepRules::MarkedSweep(m_document->CurrentSweepIndex(), int(names.size()));
    const CScopeSweepRules::Toggle result = CScopeSweepRules::ToggleSweep(m_sweep_selection, column, current);
    if (result == CScopeSweepRules::Toggle::Refused)
        wxMessageBox(_("Warning!: Cannot unselect the current sweep!"), wxEmptyString, wxOK | wxICON_EXCLAMATION, this);
    else
        m_sweep_labels->HighlightColumn(column, result == CScopeSweepRules::Toggle::Selected);
    // The list is built anew from all flags, also after a refusal, when it comes out with the same
    // selection.
    const std::vector<SweepChoiceEntry> entries =
        CScopeSweepRules::SelectedSweepEntries(names, m_sweep_selection, m_show_average);
    // A negative result means the current sweep is not in the list, and the first entry is used.
    // If the list is empty, SetChoice ignores the 0.
    m_choice_index = std::max(0, CScopeSweepRules::FindEntry(entries, current));
    SetChoice(entries, m_choice_index);
    RefreshSweepLabel(column);
    m_redraw_needed = true;
}

void CScopeWindow::OnSweepScrollChanged(wxScrollEvent&)
{
    // An update and not an initialisation, so the marked sweeps stay marked while the user
    // scrolls.
    UpdateSweepGrid();
}

// ---- Modes and the sweep manager.

void CScopeWindow::OnSweepModeChange(wxCommandEvent& event)
{
    // Group mode cannot be entered without a group. After the manager has run the window is still
    // in sweep mode, and another press of the button switches it.
    if (m_groups.empty()) {
        m_group_mode = false;
        const int answer = wxMessageBox(_("No Groups have been defined\n Would you like to launch the Sweeps Manager"),
                                        _("Sweep Manager"), wxYES_NO);
        if (answer == wxYES)
            OnSweepManager(event);
        return;
    }
    // The flag has to flip before the rebuild, which branches on it.
    m_group_mode = !m_group_mode;
    m_mode_button->SetLabel(m_group_mode ? _("Group \n Mode") : _("Sweep \n Mode"));
    InitializeSweepGrid();
}

void CScopeWindow::OnSweepMenuShow(wxCommandEvent&)
{
    m_selected_column = -1;
    wxMenu menu;
    menu.Append(ID_SWEEP_MANAGER_MENU, _("Sweep Manager"));
    AppResources::ShowPopupMenu(this, menu);
}

void CScopeWindow::OnSweepManager(wxCommandEvent&)
{
    CSweepManagerDlg dialog(this, ID_SWEEP_MANAGER_DIALOG, _("Sweep Manager"), wxDefaultPosition, wxSize(400, 400),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The dialog starts from the document's groups, not the window's. Changes held only by the
    // window, such as the sweep 0 that SelectGroup puts into an empty group, are dropped here even
    // if the dialog is cancelled.
    m_groups = m_document->GetSweepGroupVector();
    // A reference to the data module's own names, not a copy: GetDialogParameters writes the
    // renamed sweeps straight into it.
    wxArrayString& names = m_document->DataModule().GetBlockNameVector();
    dialog.SetDialogParameters(names, m_groups);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.GetDialogParameters(names, m_groups);
    m_document->SetSweepGroupVector(m_groups);
    InitializeSweepGrid();
}

// ---- The sweep menu.

void CScopeWindow::OnSweepMenu(wxGridEvent& event)
{
    // The menu commands carry no column, so it is kept here for the handlers. A negative column
    // makes the delete and title handlers do nothing.
    m_menu_sweep_index = event.GetCol();
    wxMenu menu;
    menu.Append(ID_DELETE_SWEEP_MENU, _("Delete"));
    menu.Append(ID_EDIT_SWEEP_MENU, _("Title..."));
    menu.Append(ID_CREATE_GROUP_MENU, _("Create Group"));
    AppResources::ShowPopupMenu(this, menu);
}

void CScopeWindow::OnDeleteSweep(wxCommandEvent&)
{
    const int target = m_menu_sweep_index;
    if (target >= 0) {
        if (m_group_mode) {
            m_document->DataModule().DeleteSweepGroup(target);
        } else if (m_document->DataModule().DeleteSweep(target) == 0) {
            // The sweeps behind the deleted one move down by one. With sweep 1 deleted, a current
            // sweep 3 becomes 2 and a current sweep 0 stays. Deleting the current sweep makes the
            // one before it current, and deleting sweep 0 while it is current gives -1.
            const int current = m_document->CurrentSweepIndex();
            if (current >= target)
                m_document->SetCurrentSweepIndex(current - 1);
        }
        // The deletion happened in the data module, so the window's copy is fetched again before
        // the rebuild reads it. If no group is left, the rebuild returns to sweep mode.
        m_groups = m_document->GetSweepGroupVector();
        InitializeSweepGrid();
    }
    m_menu_sweep_index = -1;
}

void CScopeWindow::OnEditSweep(wxCommandEvent&)
{
    const int target = m_menu_sweep_index;
    if (target >= 0) {
        if (!m_group_mode) {
            m_document->DataModule().EditSweepTitle(target);
        } else if (target < int(m_groups.size())) {
            wxTextEntryDialog dialog(nullptr, _("Please enter the new title"), _("Edit Title"),
                                     m_groups[size_t(target)].m_name, wxOK | wxCANCEL | wxCENTRE);
            if (dialog.ShowModal() == wxID_OK) {
                m_groups[size_t(target)].m_name = dialog.GetValue();
                // The whole list is handed back, not just the new name, so other changes in the
                // window's copy reach the document as well.
                m_document->SetSweepGroupVector(m_groups);
            }
        }
        UpdateSweepGrid();
    }
    m_menu_sweep_index = -1;
}

void CScopeWindow::OnCreateGroupFromSelectedSweeps(wxCommandEvent&)
{
    // The number is the count plus one: with three groups the proposal is Group4.
    const wxString proposed = wxString::Format(wxT("Group%d"), int(m_groups.size()) + 1);
    wxTextEntryDialog dialog(this, _("Please enter the new Group"), _("Edit Group Name Dialog"), proposed,
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    CSweepGroup group;
    group.m_name = dialog.GetValue();
    // The position of a flag is the sweep number that goes into the group. With flags 0,1,0,1 the
    // group gets sweeps 1 and 3.
    for (size_t i = 0; i < m_sweep_selection.size(); ++i) {
        if (m_sweep_selection[i] == 1)
            group.AddSweep(int(i));
    }
    m_groups.push_back(group);
    m_document->SetSweepGroupVector(m_groups);
}
