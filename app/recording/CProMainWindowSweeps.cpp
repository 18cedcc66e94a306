// The sweep strip of the main recording window in the scope modes: one column per block,
// labelled with the block's name, the sweep on display highlighted.
#include "CProMainWindow.h"

#include "AppResources.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "mmMultiButton.h"

#include <wx/menu.h>
#include <wx/scrolbar.h>

#include <vector>

namespace {

// These ids have to match the ones that OnDeleteSweep and OnEditSweep are bound to.
constexpr int SWEEP_MENU_DELETE = 12965;
constexpr int SWEEP_MENU_TITLE = 12966;
constexpr int SWEEP_MIN_COLUMN_WIDTH = 5;

bool IsChartAcquisitionMode(int mode)
{
    return mode == 0 || mode == 4;
}

} // namespace

// Drops the selection and the menu's sweep too, so the next sweep-mode UpdateSweepGrid starts
// unselected and falls back to the last sweep.
void CProMainWindow::ShowChartModeStrip()
{
    m_time_mode_button->Show();
    m_time_scrollbar->Show();
    m_time_scrollbar->Enable();
    m_sweep_scrollbar->Hide();
    m_sweep_grid->Hide();
    m_selected_sweep = -1;
    m_menu_sweep = -1;
    m_sweep_labels->SetHighlightedColumn(-1);
}

// Rebuilds the strip from the document's block names: labels, widths, scrolled-out columns, and
// the scroll bar last. Scrolling moves by whole columns, by giving those before m_first_sweep_col
// the width 0.
void CProMainWindow::UpdateSweepGrid()
{
    if (IsChartAcquisitionMode(m_document->DataModule().GetAcquisitionMode())) {
        ShowChartModeStrip();
        return;
    }
    // Taken before the Show and Hide calls below change the answer. Layout has to come before the
    // grid's width is read for the fit.
    const bool relayout = m_time_scrollbar->IsShown() || !m_sweep_grid->IsShown();
    m_time_scrollbar->Hide();
    m_sweep_scrollbar->Show();
    m_sweep_grid->Show();
    if (relayout)
        Layout();

    const wxArrayString names = m_document->GetBlockNameVector();
    const int n = int(names.size());
    const int h = int(16 * GetDisplayScaling());
    m_sweep_grid->BeginBatch();
    // All columns are removed and made anew here, so their widths and minimums must be set again
    // below.
    m_sweep_grid->SetColumnLabels(names);
    m_sweep_grid->SetColLabelSize(h);
    m_sweep_grid->SetDefaultRowSize(h);
    m_sweep_grid->SetRowLabelSize(1);
    m_sweep_grid->SetColMinimalAcceptableWidth(0);
    m_sweep_grid->SetSelectionBackground(CSweepLabelProvider::HighlightColour());

    std::vector<int> widths = m_sweep_grid->LabelWidths(names, SWEEP_MIN_COLUMN_WIDTH);
    std::vector<int> rights(widths.size());
    int right = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        rights[i] = right += widths[i];
    const int visible = m_sweep_grid->GetSize().GetWidth();
    int thumb = n;
    m_first_sweep_col = m_sweep_scrollbar->GetThumbPosition();
    if (right > visible) {
        // With no sweep or the last one selected, the strip stays at its right end. Four columns
        // of 50 pixels in 120 overrun by 80; the first right edge beyond 80 is 100, so two columns
        // are hidden and the thumb is 2.
        if (m_selected_sweep < 0 || m_selected_sweep == n - 1) {
            // The first column from which on the last columns fit.
            int first = 0;
            for (int i = 1; i <= n; ++i) {
                if (right - visible < rights[size_t(i - 1)]) {
                    first = i;
                    break;
                }
            }
            m_first_sweep_col = first;
            thumb = n - m_first_sweep_col;
        } else {
            // Two thirds of the columns that fit on average, in whole numbers: 10 columns, 600
            // pixels wide in all, with 300 visible give 5, then 10 / 3 = 3.
            thumb = (2 * ((n * visible) / right)) / 3;
        }
        // The thumb position may come from a longer strip, as after a deletion.
        m_first_sweep_col = std::min(std::max(m_first_sweep_col, 0), n);
        for (int i = 0; i < m_first_sweep_col; ++i)
            widths[size_t(i)] = 0;
    } else {
        m_first_sweep_col = 0;
    }
    for (int i = 0; i < n; ++i)
        m_sweep_grid->SetColMinimalWidth(i, i < m_first_sweep_col ? 0 : SWEEP_MIN_COLUMN_WIDTH);
    m_sweep_grid->SetColumnWidths(widths);
    // Without blocks this gives -1: nothing is highlighted and no sweep is displayed.
    if (m_selected_sweep >= n || m_selected_sweep < 0)
        m_selected_sweep = n - 1;
    m_sweep_labels->SetHighlightedColumn(m_selected_sweep);
    m_sweep_grid->EndBatch();
    m_sweep_grid->GetGridColLabelWindow()->Refresh();

    m_sweep_scrollbar->SetScrollbar(m_first_sweep_col, thumb, n, thumb, true);
    if (m_recording_state == 0 && m_selected_sweep >= 0) {
        int shown = m_selected_sweep;
        m_document->SetDisplaySweep(shown);
    }
    m_redraw = true;
}

// Clearing the selection makes the rebuild select the newest sweep and scroll to it.
void CProMainWindow::OnAcquiredSweep()
{
    m_selected_sweep = -1;
    UpdateSweepGrid();
}

void CProMainWindow::OnSweepSelected(wxGridEvent& event)
{
    int col = event.GetCol();
    if (m_recording_state != 0 || col < 0 || col == m_selected_sweep)
        return;
    m_document->SetDisplaySweep(col);
    m_selected_sweep = col;
    m_sweep_labels->SetHighlightedColumn(col);
    // No width changes here, so repainting the labels replaces a full rebuild.
    m_sweep_grid->GetGridColLabelWindow()->Refresh();
    m_redraw = true;
}

void CProMainWindow::OnSweepMenu(wxGridEvent& event)
{
    // Cleared first, so that a refused click leaves no earlier sweep for the menu commands.
    m_menu_sweep = -1;
    if (m_recording_state != 0 || event.GetCol() < 0)
        return;
    m_menu_sweep = event.GetCol();
    wxMenu menu;
    menu.Append(SWEEP_MENU_DELETE, _("Delete"));
    menu.Append(SWEEP_MENU_TITLE, _("Title..."));
    AppResources::ShowPopupMenu(this, menu, ScreenToClient(wxGetMousePosition()));
}

void CProMainWindow::OnDeleteSweep(wxCommandEvent&)
{
    if (m_menu_sweep >= 0 && m_recording_state == 0 && m_document->DataModule().DeleteSweep(m_menu_sweep) == 0) {
        // Sweeps behind the deleted one move down: with 5 selected, deleting 2 makes it 4.
        // Deleting sweep 0 while it is selected gives -1, and the rebuild takes the last.
        if (m_selected_sweep >= m_menu_sweep)
            --m_selected_sweep;
        UpdateSweepGrid();
    }
    m_menu_sweep = -1;
}

void CProMainWindow::OnEditSweep(wxCommandEvent&)
{
    if (m_menu_sweep >= 0 && m_recording_state == 0) {
        m_document->DataModule().EditSweepTitle(m_menu_sweep);
        UpdateSweepGrid();
    }
    m_menu_sweep = -1;
}

void CProMainWindow::OnSweepScrollChanged(wxScrollEvent&)
{
    UpdateSweepGrid();
}
