// The FFT window's two function grids: the analysis-window functions of the trace, whose
// values the trace's own strip shows, and the spectrum functions between the spectrum
// cursors; their label menus add, replace and delete functions.
#include "CFFTWindow.h"

#include "AppResources.h"
#include "CFunctionHeaderGrid.h"
#include "CPlxDocument.h"
#include "CXYwinChart.h"
#include "CzvoFFTChart.h"
#include "FN_STRUCT.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>

namespace {

constexpr int ID_DELETE_AWIN_FN = 20099;

} // namespace

void CFFTWindow::UpdateFFTfnGrid()
{
    m_fft_fns = m_document ? &m_document->m_data_module.GetFFTwinFnMap() : nullptr;
    static const std::vector<FN_STRUCT> none;
    m_fft_fn_grid->ShowFunctions(m_fft_fns ? *m_fft_fns : none, 1, 19, true);
    FillFFTfnValues();
}

void CFFTWindow::FillFFTfnValues()
{
    if (!m_document || !m_fft_fns)
        return;
    long first = -1;
    long second = -1;
    m_fft_chart->GetCursorLocation(first, second);
    const wxArrayString& values = m_document->m_data_module.GetFFTwinValueVector(m_channel, m_spectrum, first, second);
    const int count = std::min(static_cast<int>(values.size()), m_fft_fn_grid->GetNumberCols());
    if (m_fft_fn_grid->GetNumberRows() < 1)
        return;
    for (int j = 0; j < count; ++j)
        m_fft_fn_grid->SetCellValue(0, j, values[static_cast<size_t>(j)]);
}

void CFFTWindow::UpdateFnGrid()
{
    static std::vector<FN_STRUCT> none;
    m_awin_fns = m_document ? &m_document->GetAwinFnMap() : &none;
    const int k = static_cast<int>(m_awin_fns->size());
    m_fn_grid->ShowFunctions(*m_awin_fns, 0, 19, true);
    m_fn_start_col = m_fn_scroll->GetThumbPosition();
    if (m_fn_grid->Overflows(k + 1)) {
        const int visible = m_fn_grid->FittingColumns(k);
        m_fn_grid->ScrollOutColumns(*m_awin_fns, m_fn_start_col);
        m_fn_scroll->SetScrollbar(m_fn_start_col, visible, k + 1, visible);
    } else {
        m_fn_start_col = 0;
        m_fn_scroll->SetScrollbar(0, k + 1, k + 1, k + 1);
    }
    m_xy_chart->UpdateFnGrid(m_fn_start_col);
    Refresh();
}

void CFFTWindow::OnFftTimeChGridScrollbarScroll(wxScrollEvent&)
{
    UpdateFnGrid();
}

// ---- Label menus.

void CFFTWindow::ShowFunctionMenu(int column, int function_count, int delete_id, bool spectrum)
{
    m_sel_col = column;
    if (column < 0)
        return;
    wxMenu menu;
    if (column < function_count) {
        menu.Append(delete_id, _("Delete"));
        menu.AppendSeparator();
    } else {
        m_sel_col = -1;
    }
    if (spectrum)
        AppResources::CreateFFTWinFunctionMenu(&menu);
    else
        AppResources::CreateAWinFunctionMenu(&menu);
    AppResources::ShowPopupMenu(this, menu);
}

void CFFTWindow::OnLeftDownFFTfnGrid(wxGridEvent& event)
{
    const int count = m_fft_fns ? static_cast<int>(m_fft_fns->size()) : 0;
    ShowFunctionMenu(event.GetRow() < 0 ? event.GetCol() : -1, count, ID_DELETE_FFT_FN, true);
}

void CFFTWindow::OnLeftDownChfnGrid(wxGridEvent& event)
{
    const int count = m_awin_fns ? static_cast<int>(m_awin_fns->size()) : 0;
    ShowFunctionMenu(event.GetRow() < 0 ? event.GetCol() : -1, count, ID_DELETE_AWIN_FN, false);
}

void CFFTWindow::OnFFTFnAddChange(wxCommandEvent& event)
{
    if (!m_document)
        return;
    m_document->m_data_module.AddReplaceFFTwinFn(event.GetId(), m_sel_col);
    UpdateFFTfnGrid();
}

void CFFTWindow::DeleteFFTFnColumn(wxCommandEvent&)
{
    if (!m_document)
        return;
    m_document->m_data_module.AddReplaceFFTwinFn(-1, m_sel_col);
    UpdateFFTfnGrid();
}

void CFFTWindow::OnFnAddChange(wxCommandEvent& event)
{
    if (!m_document)
        return;
    m_document->AddReplaceAwinFn(m_sel_col, event.GetId());
    UpdateFnGrid();
}

void CFFTWindow::DeleteFnColumn(wxCommandEvent&)
{
    if (!m_document)
        return;
    m_document->AddReplaceAwinFn(m_sel_col, -1);
    UpdateFnGrid();
}
