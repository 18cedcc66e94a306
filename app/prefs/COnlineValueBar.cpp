/*
 * Shows the latest row of one online calculation in a grid with a single row, and sends new rows
 * to the journal or to a text file. SetupBar lets the user edit the record, then UpdateFnGrid
 * rebuilds the columns from the chosen outputs and ScrollColumns hides those before the scroll
 * position. UpdateValues refreshes the cells and exports. It relies on m_online_data, m_columns
 * and m_value_format, so SetupBar has to run before it, and again when the chosen outputs change.
 * Size changes are only noted, and OnIdle refits the columns later.
 */
#include "COnlineValueBar.h"

#include "AppResources.h"
#include "CDisplayScaling.h"
#include "COnlineBarRow.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "CTraceLog.h"
#include "CZvoOnlineCalcData.h"
#include "ChannelMenuIds.h"
#include "ChannelStripPictures.h"
#include "zvoBitmapButton.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/numdlg.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int COLUMN_LABEL_HEIGHT = 19;
// The grid's height above its one row: its column labels and a margin.
constexpr int GRID_EXTRA_HEIGHT = 21;
constexpr long MIN_FONT_SIZE = 10;
constexpr long MAX_FONT_SIZE = 200;

} // namespace

COnlineValueBar::COnlineValueBar(const Kind& kind, CPlxDocument* document, int online_index, wxWindow* parent,
                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : m_document(document), m_online_index(online_index), m_kind(kind)
{
    // The window must exist before CreateControls gives it children, and those children before the
    // sizer can compute the size hints.
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    Bind(wxEVT_BUTTON, &COnlineValueBar::OnMenuButtonClick, this, m_kind.button_id);
    Bind(wxEVT_MENU, &COnlineValueBar::OnMenuSetupclick, this, ID_ONLINE_CALC_SETUP);
    Bind(wxEVT_MENU, &COnlineValueBar::OnMenuAutoSizeClick, this, ID_ONLINE_CALC_AUTOSIZE);
    Bind(wxEVT_MENU, &COnlineValueBar::OnMenuSetColumnHeightClick, this, ID_ONLINE_CALC_FONT_SIZE);
    Bind(wxEVT_SIZE, &COnlineValueBar::OnSize, this);
    Bind(wxEVT_IDLE, &COnlineValueBar::OnIdle, this);
}

void COnlineValueBar::CreateControls()
{
    auto* panel_sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(panel_sizer);
    auto* left = new wxBoxSizer(wxVERTICAL);
    panel_sizer->Add(left, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    left->Add(row, 0, wxEXPAND, 0);

    // With a display scaling of 1.5 the scaled button is 33 pixels wide and high; the other kinds
    // keep 16.
    const int side = m_kind.scaled_button ? static_cast<int>(22.0 * CDisplayScaling::Of(this)) : 16;
    auto* button =
        new zvoBitmapButton(this, m_kind.button_id, wxBitmap(down_btn_xpm), wxDefaultPosition, wxSize(side, side), 5);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_label = new wxStaticText(this, m_kind.label_id, wxGetTranslation(m_kind.label));
    row->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);

    m_scroll_bar = new wxScrollBar(this, m_kind.scroll_bar_id, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    // A provisional range with the thumb at 0; ScrollColumns sets the real one once the columns
    // are known.
    m_scroll_bar->SetScrollbar(0, 1, 100, 1);
    left->Add(m_scroll_bar, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    m_grid = new CSheetGrid(this, m_kind.grid_id, wxDefaultPosition, m_kind.grid_size, wxBORDER_NONE, wxT("wxSheet"));
    // One row and no columns yet: UpdateFnGrid creates the sheet again with the record's outputs.
    m_grid->CreateSheet(1, 0);
    m_grid->HideScrollBars();
    panel_sizer->Add(m_grid, 1, wxALIGN_CENTER_VERTICAL, 0);
}

CZvoOnlineCalcData* COnlineValueBar::FetchRecord()
{
    // Fetched anew and not kept from construction, so the pointer follows the document. It becomes
    // null without a document, which UpdateValues and UpdateFnGrid test for.
    m_online_data = m_document ? &m_document->DataModule().GetOnlineData(m_online_index) : nullptr;
    return m_online_data;
}

void COnlineValueBar::BuildValueFormat()
{
    const int precision = m_document ? m_document->DataModule().GetDisplaySettings().m_data_precision : 3;
    // The doubled percent sign yields a literal one, so a precision of 3 gives "%.3f".
    m_value_format = wxString::Format(wxT("%%.%df"), precision);
}

bool COnlineValueBar::SetupBar(bool rebuild_only)
{
    BuildValueFormat();
    if (!rebuild_only && m_document && FetchRecord()) {
        // The user edits a copy, which goes back into the document only when EditRecord returns
        // true. Otherwise the stored record stays as it was.
        CZvoOnlineCalcData copy = *m_online_data;
        if (EditRecord(copy))
            m_document->DataModule().SetOnlineData(copy, m_online_index);
    }
    // Done after a cancelled edit and for a mere rebuild too, since the precision or the record
    // may have changed elsewhere.
    UpdateFnGrid();
    // Besides the fit made at once below, OnIdle makes another.
    m_refit_pending = true;
    AutoSizeGrid();
    return true;
}

wxString COnlineValueBar::HeaderLabel(int output) const
{
    // Only the grid shows "#"; AppendToFile takes its labels from COnlineBarRow directly, so the
    // file keeps the ordinary label.
    if (m_kind.hash_header && output == 0)
        return _("#");
    return COnlineBarRow::Label(m_kind.short_labels(), output);
}

void COnlineValueBar::UpdateFnGrid()
{
    CTraceLog::Append(wxString::Format(wxT("%s::UpdateFnGrid entered\n"), m_kind.class_name));
    // Fetched before the columns are worked out, so that they follow an edit SetupBar has just
    // stored.
    FetchRecord();
    m_columns = m_online_data ? COnlineBarRow::Columns(m_online_data->m_values_used, m_kind.column_limit)
                              : std::vector<int32_t>();
    m_num_columns = static_cast<int>(m_columns.size());

    m_grid->CreateSheet(1, m_num_columns);
    m_grid->SetColumnLabelHeight(COLUMN_LABEL_HEIGHT);
    m_grid->SetRowLabelSize(1);
    // Allows a width of 0, which ScrollColumns uses to hide columns.
    m_grid->SetColMinimalAcceptableWidth(0);
    static const std::vector<int32_t> no_widths;
    // The widths are indexed by output number and not by column. With outputs {0, 4} and 3 stored
    // widths, the first column takes widths[0] and the second falls back to the minimum.
    const std::vector<int32_t>& widths = m_online_data ? m_online_data->m_widths : no_widths;
    for (int i = 0; i < m_num_columns; ++i) {
        const int output = m_columns[static_cast<size_t>(i)];
        const bool known = output >= 0 && static_cast<size_t>(output) < widths.size();
        m_grid->SetColMinimalWidth(i, m_kind.minimum_width);
        // A stored width below the kind's minimum is raised to it, so no column starts out too
        // narrow to read.
        m_grid->SetColSize(i, known ? std::max<int>(widths[static_cast<size_t>(output)], m_kind.minimum_width)
                                    : m_kind.minimum_width);
        m_grid->SetColLabelValue(i, HeaderLabel(output));
        if (m_kind.zero_cells)
            m_grid->SetCellText(0, i, wxT("0.0"));
    }
    // Has to follow the loop, because it adds up the widths set there and then hides columns.
    ScrollColumns();
    wxFont font = m_grid->GetCellFontAnyLevel(0, 0);
    // The new sheet is given the size last chosen by the user, so a rebuild does not lose it.
    font.SetPointSize(static_cast<int>(m_font_size));
    ApplyRowFont(font);
    Refresh();
    CTraceLog::Append(wxString::Format(wxT("%s::UpdateFnGrid exited: numcolumn = %d, scroll_start_pos= %d\n"),
                                       m_kind.class_name, m_num_columns, m_first_visible_column));
}

// The scroll bar's thumb is the first column shown: the columns before it take no width.
void COnlineValueBar::ScrollColumns()
{
    int first = m_scroll_bar->GetThumbPosition();
    int visible = m_num_columns;
    int right = 0;
    for (int i = 0; i < m_num_columns; ++i)
        right += m_grid->GetColSize(i);
    const int window = m_grid->GetClientSize().GetWidth();
    if (right > window && right > 0) {
        // An estimate from the average width: 10 columns of 800 pixels in all, in a window of 400,
        // count as 5 visible. The product is formed in 64 bits so that it cannot overflow.
        visible = static_cast<int>(static_cast<int64_t>(window) * m_num_columns / right);
        // The thumb may date from a sheet with more columns, so it is held to the present count
        // before it drives the loop.
        first = std::clamp(first, 0, m_num_columns);
        for (int i = 0; i < first; ++i) {
            // The column's own minimum from UpdateFnGrid is lowered first, so that it does not
            // stand in the way of a width of 0.
            m_grid->SetColMinimalWidth(i, 0);
            m_grid->SetColSize(i, 0);
        }
    } else {
        // Everything fits, so no column is hidden and the thumb returns to the start.
        first = 0;
    }
    m_first_visible_column = first;
    // The visible count serves as both thumb size and page size, so a page step moves by about one
    // windowful.
    m_scroll_bar->SetScrollbar(first, visible, m_num_columns, visible);
    m_scroll_bar->Show();
}

void COnlineValueBar::ApplyRowFont(const wxFont& font)
{
    m_grid->SetRowFont(0, font);
    m_grid->AutoSizeRow(0, false);
    // The row height is read after the autosize, so the minimum follows the font: a row of 30
    // pixels asks for 51.
    m_grid->SetMinSize(wxSize(-1, m_grid->GetRowSize(0) + GRID_EXTRA_HEIGHT));
}

void COnlineValueBar::AutoSizeGrid()
{
    m_grid->AutoSizeRows(false);
    // Begins at the first column shown; fitting the earlier ones would give them a width again and
    // undo the scrolling.
    for (int i = m_first_visible_column; i < m_num_columns; ++i) {
        m_grid->AutoSizeColumn(i, false);
        if (m_grid->GetColSize(i) < m_kind.minimum_width)
            m_grid->SetColSize(i, m_kind.minimum_width);
    }
    m_grid->ForceRefresh();
}

void COnlineValueBar::UpdateValues()
{
    if (!m_online_data)
        return;
    double values[CZvoPublishedRow::CAPACITY];
    // The row is copied into a local array, and the cells and the export below both work from that
    // copy. A count of 0 leaves the cells showing the previous values.
    const int count = m_online_data->ReadPublishedRow(values, CZvoPublishedRow::CAPACITY);
    if (count == 0)
        return;
    const std::vector<double> row(values, values + count);
    for (int i = 0; i < m_num_columns; ++i) {
        const wxString text = COnlineBarRow::CellText(row, m_columns[static_cast<size_t>(i)], m_value_format);
        // Unchanged cells are left alone, which spares needless repainting when the values stand
        // still.
        if (m_grid->GetCellText(0, i) != text)
            m_grid->SetCellText(0, i, text);
    }
    const int mode = m_online_data->m_export_mode;
    // The cells are refreshed on every call that finds a row, but it is exported only if IsNewRow
    // accepts it against m_last_row_number. With export off that test is not even made.
    if (mode <= 0 || !COnlineBarRow::IsNewRow(row, m_last_row_number))
        return;
    // Mode 1 goes to the journal. A higher mode goes to the file, unless this kind has no file
    // export, in which case the journal gets the row as well.
    if (mode == 1 || !m_kind.file_export) {
        // QueueEvent takes ownership of the event, so it is deleted here only when there is no
        // application object to queue it.
        auto* event = new wxThreadEvent(*m_kind.journal_event, wxID_ANY);
        event->SetInt(JournalEventValue());
        event->SetExtraLong(JournalEventValue());
        // The application object builds the journal row: the event never climbs the windows.
        if (wxTheApp)
            wxTheApp->QueueEvent(event);
        else
            delete event;
        return;
    }
    AppendToFile(row);
}

void COnlineValueBar::AppendToFile(const std::vector<double>& row)
{
    // The value 1 asks for a header with this row. It is turned to 2 at once, so the following
    // rows are written without one. The failure flag is cleared along with it, so that a new
    // series can report a failure again.
    const bool header = m_online_data->m_enabled == 1;
    if (header) {
        m_online_data->m_enabled = 2;
        m_file_failure_told = false;
    }
    // Built in the order of m_columns, which ExportText also receives, so that headings and values
    // line up.
    std::vector<wxString> labels;
    for (const int32_t output : m_columns)
        labels.push_back(COnlineBarRow::Label(m_kind.short_labels(), output));
    const wxString text = COnlineBarRow::ExportText(labels, row, m_columns, header);
    const wxString& path = m_online_data->m_export_file;
    if (path.empty()) {
        ReportUnwritableFile(_("no export file has been chosen"));
        return;
    }
    wxFFile file;
    {
        // The toolkit's own report of the failure would come at every row.
        wxLogNull quiet;
        // Append mode keeps the rows already in the file, and binary mode writes the line ends
        // just as ExportText made them.
        file.Open(path, wxT("ab"));
    }
    if (!file.IsOpened()) {
        ReportUnwritableFile(wxString::Format(_("\"%s\" cannot be opened"), path));
        return;
    }
    // The named buffer keeps the UTF-8 bytes alive during the write. Its length is in bytes, which
    // exceeds the character count once a label has non-ASCII letters.
    const wxScopedCharBuffer bytes = text.utf8_str();
    file.Write(bytes.data(), bytes.length());
    // Closing after each row hands it to the system at once and leaves the file free for other
    // programs between rows.
    file.Close();
}

void COnlineValueBar::ReportUnwritableFile(const wxString& reason)
{
    // One message is enough until AppendToFile clears the flag at the next header; otherwise an
    // error would come with each new row.
    if (m_file_failure_told)
        return;
    m_file_failure_told = true;
    wxLogError(_("The rows of %s are not written to a file: %s."), wxGetTranslation(m_kind.label), reason);
}

void COnlineValueBar::OnMenuButtonClick(wxCommandEvent&)
{
    wxMenu* menu = AppResources::CreateOnlineCalcMenu();
    // Returns once the menu is closed, so it can be deleted afterwards. The choices arrive at the
    // handlers bound in the constructor.
    PopupMenu(menu);
    delete menu;
}

void COnlineValueBar::OnMenuSetupclick(wxCommandEvent&)
{
    RunSetup(false);
}

void COnlineValueBar::OnMenuAutoSizeClick(wxCommandEvent& event)
{
    AutoSizeGrid();
    event.Skip();
}

void COnlineValueBar::OnMenuSetColumnHeightClick(wxCommandEvent& event)
{
    event.Skip();
    // Taken from the cell so that the typeface and style stay and only the size changes.
    wxFont font = m_grid->GetCellFontAnyLevel(0, 0);
    const long answer = wxGetNumberFromUser(_("Set Font Point Size"), _("Font Size: "), _("Set Font Size Dialog"),
                                            font.GetPointSize(), MIN_FONT_SIZE, MAX_FONT_SIZE, nullptr);
    // The dialog answers -1 when cancelled. As the smallest size allowed is 10, this cannot be
    // mistaken for a choice.
    if (answer == -1)
        return;
    m_font_size = answer;
    font.SetPointSize(static_cast<int>(m_font_size));
    ApplyRowFont(font);
    // ApplyRowFont has changed the grid's minimum height, so the panel's size hints are worked out
    // again.
    GetSizer()->SetSizeHints(this);
    if (m_kind.autosize_after_font)
        AutoSizeGrid();
}

void COnlineValueBar::OnSize(wxSizeEvent& event)
{
    // Only noted here: dragging a border sends many size events, and OnIdle then answers them with
    // a single fit.
    m_size_changed = true;
    event.Skip();
}

void COnlineValueBar::OnIdle(wxIdleEvent& event)
{
    if (m_size_changed || m_refit_pending) {
        // Both flags are cleared before the fit, so a size change that the fit itself causes is
        // kept for the next idle event.
        m_size_changed = false;
        m_refit_pending = false;
        AutoSizeGrid();
    }
    // Skipping lets the normal idle processing go on.
    event.Skip();
}
