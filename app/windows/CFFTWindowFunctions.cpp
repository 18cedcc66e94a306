// The FFT window's two function headers: the analysis-window functions of the trace, whose
// values the trace's own strip shows, and the spectrum functions between the spectrum
// cursors; their label menus add, replace and delete functions.
#include "CFFTWindow.h"

#include "AppResources.h"
#include "CAwinFnHeader.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CXYwinChart.h"
#include "CzvoFFTChart.h"
#include "FN_STRUCT.h"

#include <wx/grid.h>

void CFFTWindow::CreateFunctionHeaders()
{
    m_fn_header = std::make_unique<CAwinFnHeader>(
        CAwinFnHeader::AnalysisFunctions(m_document), m_fn_grid, m_fn_scroll,
        [this](int first) { m_xy_chart->UpdateFnGrid(first); }, CAwinFnHeader::ThumbRule::FittingColumns);

    CPlxDocument* document = m_document;
    CAwinFnHeader::FunctionList spectrum;
    spectrum.list = [document]() { return document ? &document->DataModule().GetFFTwinFnMap() : nullptr; };
    spectrum.add_replace = [document](int menu_id, int column) {
        if (document)
            document->DataModule().AddReplaceFFTwinFn(menu_id, column);
    };
    spectrum.create_menu = &AppResources::CreateFFTWinFunctionMenu;
    spectrum.delete_menu_id = ID_DELETE_FFT_FN;
    // One row under the labels holds the values; the header has no bar and never scrolls.
    m_fft_fn_header = std::make_unique<CAwinFnHeader>(
        std::move(spectrum), m_fft_fn_grid, nullptr, [this](int) { FillFFTfnValues(); },
        CAwinFnHeader::ThumbRule::FittingColumns, 1);

    UpdateFnGrid();
    UpdateFFTfnGrid();
}

void CFFTWindow::UpdateFFTfnGrid()
{
    m_fft_fn_header->Update();
    m_fft_fns = m_fft_fn_header->List();
}

void CFFTWindow::FillFFTfnValues()
{
    if (!m_document || !m_fft_fn_header->List() || m_fft_fn_grid->GetNumberRows() < 1)
        return;
    long first = -1;
    long second = -1;
    m_fft_chart->GetCursorLocation(first, second);
    const wxArrayString& values = m_document->DataModule().GetFFTwinValueVector(m_channel, m_spectrum, first, second);
    const int count = std::min(static_cast<int>(values.size()), m_fft_fn_grid->GetNumberCols());
    for (int j = 0; j < count; ++j)
        m_fft_fn_grid->SetCellValue(0, j, values[static_cast<size_t>(j)]);
}

void CFFTWindow::UpdateFnGrid()
{
    m_fn_start_col = m_fn_header->Update();
    m_awin_fns = m_fn_header->List();
    Refresh();
}

void CFFTWindow::OnFftTimeChGridScrollbarScroll(wxScrollEvent&)
{
    UpdateFnGrid();
}

// ---- Label menus: a click on the corner or a row label opens nothing.

void CFFTWindow::OnLeftDownFFTfnGrid(wxGridEvent& event)
{
    m_sel_col = event.GetRow() < 0 ? event.GetCol() : -1;
    m_fft_fn_header->ShowLabelMenu(this, m_sel_col);
}

void CFFTWindow::OnLeftDownChfnGrid(wxGridEvent& event)
{
    m_sel_col = event.GetRow() < 0 ? event.GetCol() : -1;
    m_fn_header->ShowLabelMenu(this, m_sel_col);
}

void CFFTWindow::OnFFTFnAddChange(wxCommandEvent& event)
{
    m_fft_fn_header->Pick(event.GetId(), m_sel_col);
    m_fft_fns = m_fft_fn_header->List();
}

void CFFTWindow::DeleteFFTFnColumn(wxCommandEvent& event)
{
    OnFFTFnAddChange(event);
}

void CFFTWindow::OnFnAddChange(wxCommandEvent& event)
{
    m_fn_start_col = m_fn_header->Pick(event.GetId(), m_sel_col);
    m_awin_fns = m_fn_header->List();
    Refresh();
}

void CFFTWindow::DeleteFnColumn(wxCommandEvent& event)
{
    OnFnAddChange(event);
}
