// Copy and export of the results and the graph, the table menu and the display-table colours.
#include "CCalculationsDialogBase.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CFileChooser.h"
#include "CGridTextForm.h"
#include "CMultiYAxisPanel.h"
#include "CResultsTableBody.h"
#include "CResultsText.h"
#include "CSafeFileSave.h"
#include "CXYDataChart.h"
#include "ResultsTableAutoSize.h"

#include <wx/bmpbuttn.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace {

// The export kinds by filter index of the "Export" file dialog.
enum class ResultsExportKind
{
    Csv,
    Txt,
    Png,
    Jpg
};

// The cases follow the order of the filters in OnExport, so both must change together. Index 1 and
// any unexpected index give tab-separated text.
ResultsExportKind ResultsExportKindOf(int filter_index)
{
    switch (filter_index) {
    case 0:
        return ResultsExportKind::Csv;
    case 2:
        return ResultsExportKind::Png;
    case 3:
        return ResultsExportKind::Jpg;
    default:
        return ResultsExportKind::Txt;
    }
}

// The image handlers are the toolkit's; each is added once for the whole program.
void AddResultsImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

// The file the user chose in the save chooser, as it was typed (no extension is added; an
// offered one selects its format); false when cancelled.
bool ChooseResultsFile(wxWindow* parent, const wxString& name, const wxString& filters, wxString& path,
                       int& filter_index)
{
    const CFileChooser::Answer answer = CFileChooser::Choose(
        parent, CFileChooser::FileRequest(_("Choose a file"), name, filters, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                                          CFileChooser::Extension::KEEP));
    // On cancel path and filter_index keep their old values, so callers must look at the result
    // first.
    if (answer.result != wxID_OK)
        return false;
    path = answer.path;
    filter_index = answer.filter_index;
    return true;
}

bool WriteResultsImageFile(const wxString& path, const wxBitmap& bitmap, wxBitmapType type)
{
    // Must precede SaveFile, which fails for an image type that has no handler.
    AddResultsImageHandlers();
    CSafeFileSave save(path);
    if (!save.IsOk()) {
        wxLogError(_("Cannot create the file \"%s\"."), path);
        return false;
    }
    // Commit is reached only after the image has been written in full; a failed conversion leaves
    // the save uncommitted.
    if (!bitmap.ConvertToImage().SaveFile(save.GetStream(), type) || !save.Commit()) {
        wxLogError(_("Cannot write the file \"%s\"."), path);
        return false;
    }
    return true;
}

// Draws one child of the graph panel at its place in the panel's picture.
void DrawGraphPart(wxDC& dc, wxWindow* part, const std::function<void(wxDC&, wxSize)>& draw)
{
    // The check comes before draw is called, so the callers may pass a null part along with a
    // function that uses it.
    if (!part || !part->IsShown())
        return;
    const wxSize size = part->GetSize();
    // A bitmap needs a positive width and height.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends this DC before the bitmap is drawn below, because a bitmap should
        // not be selected into a DC while it serves as a source.
        wxMemoryDC part_dc(bitmap);
        part_dc.SetBackground(wxBrush(part->GetBackgroundColour()));
        // A new bitmap has undefined pixels, so areas the part does not paint would otherwise show
        // garbage.
        part_dc.Clear();
        draw(part_dc, size);
    }
    // The position is relative to the graph panel, so dc must have the panel's top left corner as
    // its origin.
    dc.DrawBitmap(bitmap, part->GetPosition());
}

} // namespace

// ---- Clipboard and files.

void CCalculationsDialogBase::OnDataCopy(wxCommandEvent&)
{
    // The locker closes the clipboard again when the handler returns, on the early exit too.
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(GetResultsText()));
}

void CCalculationsDialogBase::OnExport(wxCommandEvent&)
{
    const wxString filters = _("Comma Separated Text File (*.csv)|*.csv") + wxT("|") +
                             _("Tab Separated Text File (*.txt)|*.txt") + wxT("|") + _("Graph image (*.png)|*.png") +
                             wxT("|") + _("Graph image (*.jpg)|*.jpg");
    wxString path;
    int filter_index = 0;
    if (!ChooseResultsFile(this, m_data_name, filters, path, filter_index))
        return;
    // Created after the chooser has closed, so the busy cursor covers only the writing.
    wxBusyCursor busy;
    switch (ResultsExportKindOf(filter_index)) {
    case ResultsExportKind::Csv:
        // The result can be ignored because the writers log their own errors.
        WriteResultsTextFile(path, GetResultsCsvText());
        break;
    case ResultsExportKind::Txt:
        WriteResultsTextFile(path, GetResultsText());
        break;
    case ResultsExportKind::Png:
        WriteResultsImageFile(path, CopyGraph(), wxBITMAP_TYPE_PNG);
        break;
    case ResultsExportKind::Jpg:
        WriteResultsImageFile(path, CopyGraph(), wxBITMAP_TYPE_JPEG);
        break;
    }
}

void CCalculationsDialogBase::OnExportAvgData(wxCommandEvent&)
{
    wxString path;
    if (ChooseTextExportFile(m_data_name, path))
        ExportAvgData(path);
}

bool CCalculationsDialogBase::ChooseTextExportFile(const wxString& name, wxString& path)
{
    int filter_index = 0;
    return ChooseTextExportFile(name, path, filter_index);
}

// Text is index 0 and CSV index 1 here, unlike in OnExport, so this index must not go through
// ResultsExportKindOf.
bool CCalculationsDialogBase::ChooseTextExportFile(const wxString& name, wxString& path, int& filter_index)
{
    const wxString filters =
        _("Tab Separated Text File (*.txt)|*.txt") + wxT("|") + _("Comma Separated Text File (*.csv)|*.csv");
    return ChooseResultsFile(this, name, filters, path, filter_index);
}

bool CCalculationsDialogBase::WriteResultsTextFile(const wxString& path, const wxString& text)
{
    CSafeFileSave save(path);
    if (!save.IsOk()) {
        wxLogError(_("Cannot create the file \"%s\"."), path);
        return false;
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    // The length counts UTF-8 bytes, not characters: a degree sign is one character but two bytes.
    // No byte order mark is written.
    save.GetStream().Write(bytes.data(), bytes.length());
    if (!save.Commit()) {
        wxLogError(_("Cannot write the file \"%s\"."), path);
        return false;
    }
    return true;
}

// ---- The graph picture.

wxBitmap CCalculationsDialogBase::CopyGraph()
{
    // Only the graph pane is brought up to date on screen: its parts draw themselves into the
    // copy, and repainting the whole dialog (its tables above all) would cost far more.
    if (m_graph_panel) {
        m_graph_panel->Refresh();
        m_graph_panel->Update();
    }
    // Without a graph panel the result is a single white pixel, and a panel of zero width or
    // height still gives a valid bitmap.
    const wxSize size = m_graph_panel ? m_graph_panel->GetClientSize() : wxSize(1, 1);
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(m_graph_panel ? m_graph_panel->GetBackgroundColour() : *wxWHITE));
    dc.Clear();
    if (m_graph_panel)
        DrawGraphPanelParts(dc);
    // Releases the bitmap from the DC before it is returned for others to use.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The panel's own pixels cannot be read back on every platform, so its parts draw themselves
// where they stand, as the screen shows them.
void CCalculationsDialogBase::DrawGraphPanelParts(wxDC& dc)
{
    // Later parts are painted over earlier ones, so the menu button at the end stays visible on
    // top of the chart.
    DrawGraphPart(dc, m_y_axis_panel, [this](wxDC& part, wxSize) { m_y_axis_panel->CreateBitmap(part); });
    DrawGraphPart(dc, m_multi_y_axis_panel,
                  [this](wxDC& part, wxSize size) { m_multi_y_axis_panel->Render(part, size); });
    DrawGraphPart(dc, m_x_axis_panel, [this](wxDC& part, wxSize) { m_x_axis_panel->CreateBitmap(part); });
    DrawGraphPart(dc, m_xy_chart, [this](wxDC& part, wxSize) { part.DrawBitmap(m_xy_chart->GetBitmap(), 0, 0); });
    DrawGraphPart(dc, m_graph_menu_button, [this](wxDC& part, wxSize size) {
        const wxBitmap arrow = m_graph_menu_button->GetBitmapLabel();
        // Centres the arrow: a button 24 wide and an arrow 16 wide leave 4 on each side.
        part.DrawBitmap(arrow, (size.x - arrow.GetWidth()) / 2, (size.y - arrow.GetHeight()) / 2, true);
    });
}

void CCalculationsDialogBase::OnCopyGraph(wxCommandEvent&)
{
    wxClipboardLocker clipboard;
    // Tested before CopyGraph, so no picture is made when the clipboard cannot be opened.
    if (!clipboard)
        return;
    wxTheClipboard->SetData(new wxBitmapDataObject(CopyGraph()));
}

// ---- The table menu.

void CCalculationsDialogBase::ShowTableMenu()
{
    wxMenu menu;
    menu.Append(ID_TABLE_SELECT_ALL, _("Select All"));
    menu.Append(ID_TABLE_AUTOSIZE, _("AutoSize"));
    menu.Append(ID_TABLE_COPY_SELECTION, _("Copy Selection"));
    AppResources::ShowPopupMenu(this, menu);
}

// Not skipped: the grid's own action for the click is left out.
void CCalculationsDialogBase::OnTableRightClickMenu(wxGridEvent&)
{
    ShowTableMenu();
}

// Not skipped: a click on a row or column label selects nothing; the corner opens the menu.
void CCalculationsDialogBase::OnTableMenu(wxGridEvent& event)
{
    if (event.GetRow() == -1 && event.GetCol() == -1)
        ShowTableMenu();
}

void CCalculationsDialogBase::OnTableSelectAll(wxCommandEvent&)
{
    // SelectWholeTable uses the grid unchecked, so the test has to be made here.
    if (m_results_table)
        SelectWholeTable();
}

void CCalculationsDialogBase::OnMenuAutoSizeClick(wxCommandEvent&)
{
    if (!m_results_table)
        return;
    // Batching holds back repainting until all columns have their new width.
    m_results_table->BeginBatch();
    AutoSizeResultsColumns(*m_results_table);
    m_results_table->EndBatch();
    m_results_table->ForceRefresh();
}

void CCalculationsDialogBase::OnMenuCopySelection(wxCommandEvent&)
{
    wxClipboardLocker clipboard;
    if (!clipboard || !m_results_table)
        return;
    const wxGrid* grid = m_results_table;
    wxString text;
    // Holds cell texts that cannot be read in place. Adding to the end of a deque leaves its
    // elements where they are, so the pointers kept in cells stay valid across blocks; a vector
    // would move them.
    std::deque<wxString> copies;
    std::vector<CGridTextCellRef> cells;
    const wxGridBlocks blocks = grid->GetSelectedBlocks();
    bool first = true;
    for (const wxGridBlockCoords& block : blocks) {
        // The header takes its columns from the first block alone; the cells of further blocks
        // follow in block order without another header.
        if (first)
            text = CResultsText::SelectionHeader(ShownShortLabels(), block.GetLeftCol(), block.GetRightCol());
        first = false;
        std::vector<CGridTextCellRef> part =
            GridCellRefs(block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(), block.GetRightCol(), copies);
        cells.insert(cells.end(), part.begin(), part.end());
    }
    const int row = grid->GetGridCursorRow();
    const int column = grid->GetGridCursorCol();
    // first is still true when no block is selected, and then the cursor cell alone is copied,
    // without a header. The bounds matter because an empty grid has no cursor cell and reports -1.
    if (first && row >= 0 && column >= 0 && row < grid->GetNumberRows() && column < grid->GetNumberCols())
        cells = GridCellRefs(row, column, row, column, copies);
    CGridTextForm::AppendRefs(text, cells, wxT("\t"), wxString());
    text += wxT('\n');
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

// ---- The display table's colours.

void CCalculationsDialogBase::OnDisplayTableCellSelected(wxGridEvent& event)
{
    const int row = event.GetRow();
    // The row picks an entry of the colour list, so it is checked against that list; the table's
    // own size is checked separately before painting.
    if (!m_display_table || row < 0 || row >= int(m_display_colours.size()))
        return;
    m_display_colours[size_t(row)] = AppResources::ChangeColor(this, m_display_colours[size_t(row)]);
    if (m_display_table->GetNumberCols() > 1 && row < m_display_table->GetNumberRows()) {
        // Column 1 shows the colour as its background.
        m_display_table->SetCellBackgroundColour(row, 1, m_display_colours[size_t(row)]);
        m_display_table->ForceRefresh();
    }
    m_update_graph = true;
    // Follows the change to m_display_colours, so that a module's saving sees the new colour.
    SaveParameterData();
}
