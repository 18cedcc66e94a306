/*
 * Shows a recording's marks and the preset marks on two notebook pages, where they can be edited,
 * sorted, deleted, exported and printed. UpdateDialogWithMarks fills both pages and
 * GetMarksFromDialog reads them back. The marks live in m_model, which the marks grid shows
 * through m_table, so a change in the number of rows has to be reported to the grid with a table
 * message. The presets live in their grid's cells, and m_preset_marks is read again from there
 * before each change. A cell still being edited is stored before its grid's contents are sorted,
 * deleted, exported, printed or returned.
 */
#include "CMarksDialog.h"

#include "AppResources.h"
#include "CFileChooser.h"
#include "CFixedChoice.h"
#include "CMarksExport.h"
#include "CMarksGridTable.h"
#include "CMarksHtml.h"
#include "CPresetMark.h"
#include "MacroControlRow.h"
#include "CTraceLog.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The ids count up from the first, so ID_MARKS_GRID is 10202 and ID_TIME_OF_FILE is 10215.
// ID_PRINT is shared by the print buttons of both pages, and one handler serves them.
enum
{
    ID_MARKS_NOTEBOOK = 10201,
    ID_MARKS_GRID,
    ID_MARK_DELETE,
    ID_MARK_GOTO,
    ID_MARK_EXPORT,
    ID_PRINT,
    ID_PRESET_TEXT,
    ID_PRESET_CHANNEL,
    ID_PRESET_ADD,
    ID_PRESET_DELETE,
    ID_PRESET_GRID,
    ID_SHOW_ALL,
    ID_HIDE_ALL,
    ID_TIME_OF_DAY,
    ID_TIME_OF_FILE,
};

// Column widths in pixels. TIME_WIDTH is a lower limit that ShowTimeColumn raises when the font
// needs more room.
constexpr int TIME_WIDTH = 70;
constexpr int MARK_WIDTH = 300;
constexpr int CHANNEL_WIDTH = 120;
constexpr int SHOW_WIDTH = 50;
constexpr int VALUE_WIDTH = 120;
constexpr int PRESET_TEXT_WIDTH = 400;
constexpr int PRESET_CHANNEL_WIDTH = 100;
constexpr int PRESET_TEXT_COLUMN = 0;
constexpr int PRESET_CHANNEL_COLUMN = 1;

wxString Instructions()
{
    return _("Mark with a ^followed By A (Raw Data), D( Digital Input), S(Stimulator, C(computed) and Channel Number "
             "will be assigned to that channel.\n ie Test^A3, will place a Mark 'Test' on Raw Data Channel 3., "
             "Test^C2, will place a Mark 'Test' on computed Data Channel 2");
}

void ShowMarksMessage(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, parent);
}

// The value of a cell being edited goes into the grid's table; the edit stays open.
void StoreCellEdit(wxGrid* grid)
{
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
}

// Each call makes a new attribute because SetColAttr takes over the reference it is given. One
// object handed to three columns would be released more often than it is held.
wxGridCellAttr* ReadOnlyAttr()
{
    auto* attr = new wxGridCellAttr;
    attr->SetReadOnly();
    return attr;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMarksDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CMarksDialog, CZvoDialog)
    EVT_SIZE(CMarksDialog::OnSize)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_MARKS_GRID, CMarksDialog::OnSheetLabelClicked)
    EVT_GRID_CMD_LABEL_RIGHT_CLICK(ID_MARKS_GRID, CMarksDialog::OnSheetLabelMenu)
    EVT_GRID_CMD_CELL_CHANGED(ID_MARKS_GRID, CMarksDialog::OnCellValueChanged)
    EVT_BUTTON(ID_MARK_DELETE, CMarksDialog::OnMarkDeleteButtonClick)
    EVT_BUTTON(ID_MARK_GOTO, CMarksDialog::OnMarkGotoButtonClick)
    EVT_BUTTON(ID_MARK_EXPORT, CMarksDialog::OnMarkExportButtonClick)
    EVT_MENU(ID_SHOW_ALL, CMarksDialog::OnShowAll)
    EVT_MENU(ID_HIDE_ALL, CMarksDialog::OnHideAll)
    EVT_MENU(ID_TIME_OF_DAY, CMarksDialog::OnShowTimeOfDay)
    EVT_MENU(ID_TIME_OF_FILE, CMarksDialog::OnShowTimeOfFile)
    EVT_BUTTON(ID_PRESET_ADD, CMarksDialog::OnPresetAddButtonClick)
    EVT_BUTTON(ID_PRESET_DELETE, CMarksDialog::OnPresetDeleteButtonClick)
    EVT_BUTTON(ID_PRINT, CMarksDialog::OnPrintButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CMarksDialog::CMarksDialog() = default;

CMarksDialog::CMarksDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

CMarksDialog::~CMarksDialog() = default;

bool CMarksDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    return CreateCentred(parent, id, caption, pos, size, style);
}

// ---- Controls.

void CMarksDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The marks page has to be added first: PrintedPage takes page 0 for the marks and any other
    // page for the presets.
    m_notebook = new wxNotebook(this, ID_MARKS_NOTEBOOK);
    column->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    CreateMarksPage();
    CreatePresetPage();
    auto* instructions = new wxStaticText(this, wxID_STATIC, Instructions());
    // Wrapped to the dialog's width, so that the sizer keeps room for every line.
    instructions->Wrap(std::max(GetClientSize().x - 20, 300));
    column->Add(instructions, 0, wxEXPAND | wxALL, 5);
    AddOkCancelRow(column, wxALIGN_RIGHT | wxALL);
}

void CMarksDialog::CreateMarksPage()
{
    auto* page = new wxPanel(m_notebook, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    m_marks_grid = new wxGrid(page, ID_MARKS_GRID, wxDefaultPosition, wxSize(600, 300));
    // The table works on m_model itself, so an edit in a cell reaches the list without a copy
    // step. The grid owns the table, as the true below says; m_table is kept for sending row
    // messages and must not be deleted here.
    m_table = new CMarksGridTable(m_model);
    m_marks_grid->SetTable(m_table, true);
    // Permits a column width of 0, which is how ShowTimeColumn hides one of the two time columns.
    m_marks_grid->SetColMinimalAcceptableWidth(0);
    SetMarkColumns();
    column->Add(m_marks_grid, 1, wxEXPAND | wxALL, 5);
    m_mark_delete_button = new wxButton(page, ID_MARK_DELETE, _("Delete"));
    m_goto_button = new wxButton(page, ID_MARK_GOTO, _("Go To Mark"));
    m_export_button = new wxButton(page, ID_MARK_EXPORT, _("Export"));
    m_marks_print_button = new wxButton(page, ID_PRINT, _("Print"));
    macro_layout::AddRow(column, wxALIGN_CENTER_HORIZONTAL | wxALL, 5,
                         {m_mark_delete_button, m_goto_button, m_export_button, m_marks_print_button});
    m_notebook->AddPage(page, _("Marks"));
}

void CMarksDialog::CreatePresetPage()
{
    auto* page = new wxPanel(m_notebook, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, 5);
    m_preset_text = new wxTextCtrl(page, ID_PRESET_TEXT, wxEmptyString);
    row->Add(m_preset_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The one entry is a placeholder until UpdateDialogWithMarks sets the channel labels.
    m_preset_channel = CFixedChoice::Make(page, ID_PRESET_CHANNEL, {wxT("ALL")});
    row->Add(m_preset_channel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_preset_add_button = new wxButton(page, ID_PRESET_ADD, _("Add"));
    m_preset_delete_button = new wxButton(page, ID_PRESET_DELETE, _("Delete"));
    m_preset_print_button = new wxButton(page, ID_PRINT, _("Print"));
    macro_layout::AddInRow(row, {m_preset_add_button, m_preset_delete_button, m_preset_print_button});
    m_preset_grid = new wxGrid(page, ID_PRESET_GRID, wxDefaultPosition, wxSize(600, 300));
    // Starts without rows; UpdateDialogWithMarks and the Add button append them, and
    // UpdatePresetMarksSheet fills them.
    m_preset_grid->CreateGrid(0, 2);
    m_preset_grid->SetColLabelValue(PRESET_TEXT_COLUMN, _("Preset Mark Text"));
    m_preset_grid->SetColLabelValue(PRESET_CHANNEL_COLUMN, _("Channel"));
    m_preset_grid->SetCornerLabelValue(wxT("Fn Key"));
    m_preset_grid->SetColSize(PRESET_TEXT_COLUMN, PRESET_TEXT_WIDTH);
    m_preset_grid->SetColSize(PRESET_CHANNEL_COLUMN, PRESET_CHANNEL_WIDTH);
    column->Add(m_preset_grid, 1, wxEXPAND | wxALL, 5);
    m_notebook->AddPage(page, _("Preset Marks"));
}

// Runs once when the page is built and again after each filling, since the choice editor keeps its
// own copy of the channel labels and has to be made anew. A refill therefore also resets the
// column widths and returns to the time of day.
void CMarksDialog::SetMarkColumns()
{
    // Only the mark text, the channel and the check box take edits: the time columns and
    // the channel value come from the recording.
    m_marks_grid->SetColAttr(CMarkListModel::COL_TIME, ReadOnlyAttr());
    m_marks_grid->SetColAttr(CMarkListModel::COL_FILE_TIME, ReadOnlyAttr());
    m_marks_grid->SetColAttr(CMarkListModel::COL_VALUE, ReadOnlyAttr());
    auto* channel = new wxGridCellAttr;
    // The true lets the user type a channel that is not among the choices.
    channel->SetEditor(new wxGridCellChoiceEditor(m_channel_labels, true));
    m_marks_grid->SetColAttr(CMarkListModel::COL_CHANNEL, channel);
    // This setting is static in wxWidgets: it applies to every boolean cell editor in the program,
    // not just to this column. A checked box is stored as "1" and an unchecked one as "0".
    wxGridCellBoolEditor::UseStringValues(wxT("1"), wxT("0"));
    auto* show = new wxGridCellAttr;
    show->SetEditor(new wxGridCellBoolEditor);
    show->SetRenderer(new wxGridCellBoolRenderer);
    show->SetAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    m_marks_grid->SetColAttr(CMarkListModel::COL_SHOW, show);
    m_marks_grid->SetColSize(CMarkListModel::COL_MARK, MARK_WIDTH);
    m_marks_grid->SetColSize(CMarkListModel::COL_CHANNEL, CHANNEL_WIDTH);
    m_marks_grid->SetColSize(CMarkListModel::COL_SHOW, SHOW_WIDTH);
    m_marks_grid->SetColSize(CMarkListModel::COL_VALUE, VALUE_WIDTH);
    ShowTimeColumn(true);
}

// ---- Filling and reading back.

void CMarksDialog::UpdateDialogWithMarks(const std::vector<MarkValueTime>& marks, const std::map<int, wxString>& titles,
                                         wxDateTime file_start, const wxArrayString& presets, const wxString& title,
                                         bool show_image_marks)
{
    m_title = title;
    m_preset_marks = presets;
    std::map<int, wxString> labels;
    // A label joins the channel's prefix and its title with a colon: prefix A3 and title Flow give
    // "A3:Flow".
    for (const auto& channel : titles)
        labels[channel.first] = AppResources::GetChPrefixFromChIndex(channel.first) + wxT(":") + channel.second;
    // Read before Fill, because the grid still counts the old rows and has to be told how many of
    // them to drop.
    const int before = m_model.RowCount();
    m_model.Fill(marks, labels, file_start, show_image_marks);
    m_preset_channel->Set(m_channel_labels);
    m_preset_channel->SetSelection(0);
    // The grid learns the new row count, and the channel editor the new choices.
    m_marks_grid->BeginBatch();
    // The old rows are all reported as deleted and the new ones as appended, whatever they have in
    // common. Going from 5 marks to 3 sends "5 deleted at 0", then "3 appended". A count of zero
    // sends no message.
    if (before > 0) {
        wxGridTableMessage removed(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
        m_marks_grid->ProcessTableMessage(removed);
    }
    if (m_model.RowCount() > 0) {
        wxGridTableMessage added(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, m_model.RowCount());
        m_marks_grid->ProcessTableMessage(added);
    }
    SetMarkColumns();
    m_marks_grid->EndBatch();
    SetMarkGridValues();
    // The preset rows are rebuilt from none, so that the grid has exactly one row for each preset
    // when UpdatePresetMarksSheet fills it.
    if (m_preset_grid->GetNumberRows() > 0)
        m_preset_grid->DeleteRows(0, m_preset_grid->GetNumberRows());
    if (!m_preset_marks.empty())
        m_preset_grid->AppendRows(static_cast<int>(m_preset_marks.size()));
    UpdatePresetMarksSheet();
}

// Both grids store an open edit first; otherwise the text the user was still typing when leaving
// the dialog would be missing. The map of titles is left untouched.
void CMarksDialog::GetMarksFromDialog(std::vector<MarkValueTime>& marks, std::map<int, wxString>&,
                                      wxArrayString& presets)
{
    StoreCellEdit(m_marks_grid);
    marks = m_model.Result();
    StoreCellEdit(m_preset_grid);
    presets = ReadPresetGrid();
}

// Joins the two cells of each row into one preset string. Join gets the same word for "All" that
// UpdatePresetMarksSheet passes to Split, so both directions use the same name for that choice.
wxArrayString CMarksDialog::ReadPresetGrid() const
{
    wxArrayString presets;
    for (int row = 0; row < m_preset_grid->GetNumberRows(); ++row)
        presets.Add(CPresetMark::Join(m_preset_grid->GetCellValue(row, PRESET_TEXT_COLUMN),
                                      m_preset_grid->GetCellValue(row, PRESET_CHANNEL_COLUMN), _("All")));
    return presets;
}

// Called after anything that reorders or changes the marks. The row heights come first, because
// they belong to row positions and not to marks: after a sort a tall row would otherwise stay
// where its text no longer is.
void CMarksDialog::SetMarkGridValues()
{
    if (m_marks.empty())
        return;
    FitMarkRowHeights();
    m_marks_grid->ForceRefresh();
}

void CMarksDialog::FitMarkRowHeights()
{
    // Rows of one line keep the default height, so that a long list is not measured
    // cell by cell; a mark text with line breaks gets the height it needs.
    m_marks_grid->BeginBatch();
    // A size description without entries for single rows sets every row back to the default
    // height, which also clears the heights left by the earlier order.
    wxGridSizesInfo uniform;
    uniform.m_sizeDefault = m_marks_grid->GetDefaultRowSize();
    m_marks_grid->SetRowSizes(uniform);
    // The false keeps the fitted height from becoming the row's minimum, so the user can still
    // make the row smaller.
    for (int row = 0; row < m_model.RowCount(); ++row)
        if (m_model.EntryOfRow(row).m_text.find(wxT('\n')) != wxString::npos)
            m_marks_grid->AutoSizeRow(row, false);
    m_marks_grid->EndBatch();
}

void CMarksDialog::UpdatePresetMarksSheet()
{
    // The smaller of the two counts guards both the list and the grid. The callers bring the two
    // to the same length before they call.
    const int rows = std::min(static_cast<int>(m_preset_marks.size()), m_preset_grid->GetNumberRows());
    for (int row = 0; row < rows; ++row) {
        // The label comes from the row's position, so after a deletion the rows below get new
        // labels and the whole sheet is written again.
        m_preset_grid->SetRowLabelValue(row, CPresetMark::RowLabel(row));
        const CPresetMark::Parts parts = CPresetMark::Split(m_preset_marks[static_cast<size_t>(row)], _("All"));
        m_preset_grid->SetCellValue(row, PRESET_TEXT_COLUMN, parts.text);
        m_preset_grid->SetCellValue(row, PRESET_CHANNEL_COLUMN, parts.channel);
    }
}

// ---- The marks page.

void CMarksDialog::OnSize(wxSizeEvent& event)
{
    Layout();
    Refresh();
    // Passes the event on, so that wxWidgets' own size handling still runs.
    event.Skip();
}

void CMarksDialog::OnSheetLabelClicked(wxGridEvent& event)
{
    // The row labels and the corner select rows as the grid does.
    if (event.GetCol() < 0) {
        // Without Skip the grid would not see the click, and rows could not be selected by their
        // labels. A click on a column label is not passed on, so it sorts without also selecting
        // the column.
        event.Skip();
        return;
    }
    // The edit goes into its mark while the row numbers still fit; after the sort the same row may
    // hold another mark.
    StoreCellEdit(m_marks_grid);
    m_model.SortByLabel(event.GetCol());
    SetMarkGridValues();
}

// Builds the menu for a column label, or returns null for a column that has none. The caller owns
// the menu.
std::unique_ptr<wxMenu> CMarksDialog::LabelMenu(int column) const
{
    if (column == CMarkListModel::COL_SHOW) {
        auto menu = std::make_unique<wxMenu>();
        menu->Append(ID_SHOW_ALL, _("Show All"));
        menu->Append(ID_HIDE_ALL, _("Hide All"));
        return menu;
    }
    if (column == CMarkListModel::COL_TIME || column == CMarkListModel::COL_FILE_TIME) {
        auto menu = std::make_unique<wxMenu>();
        // One time column is visible at a time, so the column that was clicked tells which mode is
        // on and which item gets the check.
        menu->AppendCheckItem(ID_TIME_OF_DAY, _("Time Of Day"))->Check(column == CMarkListModel::COL_TIME);
        menu->AppendCheckItem(ID_TIME_OF_FILE, _("Time of File"))->Check(column == CMarkListModel::COL_FILE_TIME);
        return menu;
    }
    return nullptr;
}

void CMarksDialog::OnSheetLabelMenu(wxGridEvent& event)
{
    // Row labels and the corner have a column below 0 and get no menu.
    if (event.GetCol() < 0)
        return;
    // PopupMenu does not take over the menu, and it returns after the menu has closed, so the
    // pointer can free it at the end of this method. The chosen item arrives through the event
    // table.
    const std::unique_ptr<wxMenu> menu = LabelMenu(event.GetCol());
    if (menu)
        PopupMenu(menu.get(), ScreenToClient(wxGetMousePosition()));
}

void CMarksDialog::OnCellValueChanged(wxGridEvent& event)
{
    // The table took the edit into the list; the row shows what the list now holds.
    const int row = event.GetRow();
    // Of all columns, only the mark text can hold line breaks that change the height. The row is
    // checked against the model before it is used.
    if (event.GetCol() == CMarkListModel::COL_MARK && row >= 0 && row < m_model.RowCount())
        m_marks_grid->AutoSizeRow(row, false);
    m_marks_grid->ForceRefresh();
}

void CMarksDialog::OnShowAll(wxCommandEvent&)
{
    m_model.ShowAll();
    SetMarkGridValues();
}

void CMarksDialog::OnHideAll(wxCommandEvent&)
{
    m_model.HideAll();
    SetMarkGridValues();
}

void CMarksDialog::OnShowTimeOfDay(wxCommandEvent&)
{
    ShowTimeColumn(true);
}

void CMarksDialog::OnShowTimeOfFile(wxCommandEvent&)
{
    ShowTimeColumn(false);
}

void CMarksDialog::ShowTimeColumn(bool time_of_day)
{
    // Wide enough for the milliseconds in the grid's font.
    const int width = std::max(TIME_WIDTH, m_marks_grid->GetTextExtent(wxT("00:00:00.000")).x + 10);
    // Showing one column and giving the other the width 0 swaps them, so exactly one is visible.
    // With a sample text 90 pixels wide the width is 100; with one of 50 it stays at the limit of
    // 70.
    m_marks_grid->SetColSize(CMarkListModel::COL_TIME, time_of_day ? width : 0);
    m_marks_grid->SetColSize(CMarkListModel::COL_FILE_TIME, time_of_day ? 0 : width);
    m_marks_grid->ForceRefresh();
}

// Gives the fully selected rows in ascending order, each once: a selection reported as 4, 1, 4
// becomes 1, 4. Single selected cells do not count. Callers rely on the order: exported rows
// follow the grid from top to bottom, and the preset page takes the first entry as the topmost
// row.
std::vector<int> CMarksDialog::WholeRows(const wxGrid* grid)
{
    const wxArrayInt selected = grid->GetSelectedRows();
    std::vector<int> rows(selected.begin(), selected.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CMarksDialog::OnMarkDeleteButtonClick(wxCommandEvent&)
{
    if (!AskYesNo(_("Delete Marks"), _("Are you sure you want to delete the selected Marks?")))
        return;
    // A cell being edited goes into its mark before the rows move.
    if (m_marks_grid->IsCellEditControlEnabled()) {
        // Saving alone would leave the editor open over a row that is about to disappear or to
        // show another mark, so it is closed as well.
        m_marks_grid->SaveEditControlValue();
        m_marks_grid->DisableCellEditControl();
    }
    const std::vector<int> rows = WholeRows(m_marks_grid);
    const int removed = m_model.DeleteRows(rows);
    // The selection is a set of row positions; kept, it would now cover the marks that moved up
    // into them.
    m_marks_grid->ClearSelection();
    if (removed > 0) {
        // Reports the number of rows removed, at position 0, even if other rows were deleted. That
        // is enough, because the grid reads its texts from the table, and the row heights are
        // worked out again below.
        wxGridTableMessage message(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, removed);
        m_marks_grid->ProcessTableMessage(message);
    }
    SetMarkGridValues();
    // SetMarkGridValues returns early when m_marks is empty, so deleting the last mark needs its
    // own redraw.
    m_marks_grid->ForceRefresh();
}

void CMarksDialog::OnMarkGotoButtonClick(wxCommandEvent&)
{
    // When the model finds no times for the selected rows, the dialog stays open with a hint.
    // Otherwise the times are in m_goto_start and m_goto_end, and the dialog closes as with OK.
    if (!m_model.GoToTimes(WholeRows(m_marks_grid), m_goto_start, m_goto_end)) {
        ShowMarksMessage(this, _("Please Select the complete mark row to GoTo a Mark"));
        return;
    }
    // Set here for the modeless case, where Hide leaves no return code. EndModal is valid only
    // while the dialog runs modally.
    SetReturnCode(wxID_OK);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

// ---- Export.

void CMarksDialog::OnMarkExportButtonClick(wxCommandEvent&)
{
    // The exported text comes from the model, so an open edit has to reach it first.
    StoreCellEdit(m_marks_grid);
    wxArrayString choices;
    choices.Add(_("Selected Marks Only"));
    choices.Add(_("All Marks"));
    wxSingleChoiceDialog which(this, _("Marks Export Dialog"), wxEmptyString, choices);
    which.SetSelection(0);
    if (which.ShowModal() != wxID_OK)
        return;
    // Entry 0 is "Selected Marks Only", which is also the choice set in advance.
    const bool selected_only = which.GetSelection() == 0;
    // The format's extension is given, and asked about, by ExportPath.
    const CFileChooser::Answer answer = CFileChooser::Choose(
        this, CFileChooser::FileRequest(_("Marks Export File"), wxT("MarksData"),
                                        _("Tab Separated Text File (*.txt)|*.txt") + wxT("|") +
                                            _("Comma Separated Text File (*.csv)|*.csv"),
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::KEEP));
    if (answer.result != wxID_OK)
        return;
    const wxString& chosen = answer.path;
    // ExportPath works out the kind from the same two values, so the extension of the name and the
    // separator of the text agree.
    const CMarksExport::Kind kind = CMarksExport::KindOf(answer.filter_index, chosen);
    const wxString path = ExportPath(chosen, answer.filter_index);
    if (path.empty())
        return;
    std::vector<int> rows;
    if (selected_only) {
        rows = WholeRows(m_marks_grid);
    } else {
        // All marks means the positions 0 to RowCount - 1, so the file follows the order in which
        // the grid is sorted at the moment.
        rows.resize(static_cast<size_t>(m_model.RowCount()));
        for (size_t k = 0; k < rows.size(); ++k)
            rows[k] = static_cast<int>(k);
    }
    if (!CMarksExport::WriteFile(path, CMarksExport::Text(m_model, rows, kind))) {
        wxMessageBox(wxString::Format(_("The marks could not be written to the file %s."), path), _("Message"),
                     wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    ShowMarksMessage(this, _("Marks Export Completed."));
}

// Returns the name with the extension of its kind, or an empty string when the user refuses to
// replace an existing file. An unchanged name is not asked about twice.
wxString CMarksDialog::ExportPath(const wxString& chosen, int filter_index)
{
    const wxString path = CMarksExport::PathFor(chosen, CMarksExport::KindOf(filter_index, chosen));
    // The file dialog asked about the name as chosen; a changed extension may name
    // another file that exists.
    if (path != chosen && wxFileName::FileExists(path) &&
        !AskYesNo(_("Marks Export File"), wxString::Format(_("The file %s exists. Do you want to replace it?"), path)))
        return wxString();
    return path;
}

// ---- Printing.

wxString CMarksDialog::PrintedPage() const
{
    std::vector<std::vector<wxString>> rows;
    // The visible page decides what is printed, since both print buttons lead here. The marks are
    // printed with both times, even though the grid hides one of them, and without the show
    // column.
    if (m_notebook->GetSelection() == 0) {
        for (int row = 0; row < m_model.RowCount(); ++row)
            rows.push_back({m_model.Cell(row, CMarkListModel::COL_MARK),
                            m_model.Cell(row, CMarkListModel::COL_FILE_TIME),
                            m_model.Cell(row, CMarkListModel::COL_TIME), m_model.Cell(row, CMarkListModel::COL_CHANNEL),
                            m_model.Cell(row, CMarkListModel::COL_VALUE)});
        return CMarksHtml::Table(
            m_title, {wxT("MarkValue"), wxT("File Time"), wxT("Real Time"), wxT("Channel"), wxT("Ch Value")}, rows);
    }
    // The first printed column is the row label, which the grid keeps outside its cells. The
    // preset's channel is not printed.
    for (int row = 0; row < m_preset_grid->GetNumberRows(); ++row)
        rows.push_back({m_preset_grid->GetRowLabelValue(row), m_preset_grid->GetCellValue(row, PRESET_TEXT_COLUMN)});
    return CMarksHtml::Table(m_title, {wxT("Fn Key"), _("Preset Mark Text")}, rows);
}

void CMarksDialog::OnPrintButtonClick(wxCommandEvent&)
{
    StoreCellEdit(m_marks_grid);
    StoreCellEdit(m_preset_grid);
    PrintHtml(PrintedPage());
}

// Hands the page to the m_print callback. While none is set, nothing is printed, and the trace
// log, if enabled, gets a line saying so.
void CMarksDialog::PrintHtml(const wxString& html) const
{
    if (m_print)
        m_print(html);
    else if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CMarksDialog::OnPrintButtonClick: no HTML printer, nothing printed\n"));
}

// ---- The preset page.

void CMarksDialog::OnPresetAddButtonClick(wxCommandEvent&)
{
    // Edits made in the grid stay: the list is read from it before it is refilled.
    StoreCellEdit(m_preset_grid);
    // Has to run before the empty row is appended. With 3 presets it reads 3, and the row and the
    // new text then make 4 of each. Read afterwards, the blank row would count as a preset, giving
    // 5 presets for 4 rows, and the new text would not be shown.
    m_preset_marks = ReadPresetGrid();
    m_preset_grid->AppendRows(1);
    wxString preset = m_preset_text->GetValue();
    const int choice = m_preset_channel->GetSelection();
    // Choice 0 and no selection (-1) add no channel. Any other choice looks up the channel at the
    // same position in m_channel_indices: "Test" with a channel whose prefix is A3 becomes
    // "Test^A3". The upper limit guards against a choice without an index.
    if (choice > 0 && choice < static_cast<int>(m_channel_indices.size()))
        preset += wxT("^") + AppResources::GetChPrefixFromChIndex(m_channel_indices[static_cast<size_t>(choice)]);
    m_preset_marks.Add(preset);
    UpdatePresetMarksSheet();
    m_preset_text->SetFocus();
}

// Deletes one preset per click, the topmost of the selected rows. With rows 2 and 4 selected, row
// 2 goes and row 1 is selected next, so repeated clicks work upwards. After row 0 nothing is
// selected.
void CMarksDialog::OnPresetDeleteButtonClick(wxCommandEvent&)
{
    StoreCellEdit(m_preset_grid);
    m_preset_marks = ReadPresetGrid();
    const std::vector<int> rows = WholeRows(m_preset_grid);
    if (m_preset_grid->GetNumberRows() == 0 || rows.empty()) {
        ShowMarksMessage(this, _("Please select a row, by clicking on the first column."));
    } else {
        const int row = rows.front();
        // The list and the grid lose the same row, which keeps their positions matched for the
        // refill below.
        m_preset_marks.RemoveAt(static_cast<size_t>(row));
        m_preset_grid->DeleteRows(row, 1);
        m_preset_grid->ClearSelection();
        if (row > 0)
            m_preset_grid->SelectRow(row - 1);
    }
    UpdatePresetMarksSheet();
}
