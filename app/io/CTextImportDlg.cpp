/*
 * Turns a delimited text file into a preview and a set of import parameters. The constructor
 * builds the controls, loads the given record through SetParameters and marks a reparse as
 * pending; the change handlers set the same mark, and OnIdle then runs ParseFile once for however
 * many changes came before. ParseFile and GetParameters both bring the working members up to date
 * with UpdateParameters. Titles and units live twice, in the vectors and in the titles grid, and
 * the two must be kept in step because the grid is read back on each pass.
 */
#include "CTextImportDlg.h"

#include "CFixedChoice.h"
#include "CPlurimondConstants.h"
#include "wxCLocaleTextInputStream.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(CTextImportDlg, CZvoDialog);

namespace {

enum
{
    ID_IMPORT_MODE = 10001,
    ID_SPEED,
    ID_CHANNELS,
    ID_START_ROW,
    ID_START_COLUMN,
    ID_TITLE_ROW,
    ID_UNITS_ROW,
    ID_TAB,
    ID_SPACE,
    ID_SEMICOLON,
    ID_COMMA,
    ID_COLON,
    ID_DECIMAL_COMMA,
    ID_DISCONTINUOUS,
    ID_PREVIEW,
    ID_TITLES_GRID,
    ID_RAW_TEXT,
    ID_PREVIEW_GRID,
};

constexpr int PREVIEW_ROWS = 10;
constexpr int RAW_PREVIEW_LINES = 19;

// The file's lines through the program's text reader; nothing when it cannot be opened.
class PreviewFile
{
public:
    explicit PreviewFile(const wxString& path)
    {
        // Stops wxWidgets from showing its own message when the file is missing.
        wxLogNull quiet;
        m_file = std::make_unique<wxFFileInputStream>(path, wxT("rb"));
        if (m_file->IsOk())
            m_text = std::make_unique<wxCLocaleTextInputStream>(*m_file, wxT(" \t"), wxConvUTF8);
    }
    // m_text is tested first: without it the file counts as at its end, so the reading loops stop
    // before their first line.
    bool AtEnd() const { return !m_text || m_file->Eof() || !m_file->IsOk(); }
    wxString ReadLine() { return m_text ? m_text->ReadLine() : wxString(); }

private:
    // The reader in m_text is built on this stream, so the stream is declared first and destroyed
    // last.
    std::unique_ptr<wxFFileInputStream> m_file;
    std::unique_ptr<wxCLocaleTextInputStream> m_text;
};

wxSpinCtrl* MakeSpin(wxWindow* parent, int id, int low, int high)
{
    return new wxSpinCtrl(parent, id, wxT("1"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, low, high, 1);
}

} // namespace

CTextImportDlg::CTextImportDlg() = default;

CTextImportDlg::CTextImportDlg(wxWindow* parent, CTextImportParameters parameters, int acquisition_value, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_acquisition_value(acquisition_value)
{
    m_file_name = parameters.m_file_name;
    m_decimal_char = L'.';
    Create(parent, id, caption, pos, size, style);
    {
        wxLogNull quiet;
        wxFFileInputStream file(m_file_name, wxT("rb"));
        if (file.IsOk()) {
            wxCLocaleTextInputStream text(file, wxT(" \t"), wxConvUTF8);
            // Up to 19 lines go in whole, unsplit, until the first ParseFile replaces them.
            for (int i = 0; i < RAW_PREVIEW_LINES && !file.Eof() && file.IsOk(); ++i)
                m_raw_text->AppendText(text.ReadLine() + wxT("\n"));
        } else {
            m_raw_text->AppendText(wxString::Format(_("Unable to load file: %s"), m_file_name));
        }
    }
    SetParameters(parameters);
    // No control event announces the first load, so the mark is set by hand; the first idle event
    // then splits the file.
    m_reparse_pending = true;
}

bool CTextImportDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // Runs CreateControls on the way, so the grids exist after it; a failure returns before they
    // are touched.
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    m_titles_grid->CreateGrid(2, 1);
    m_titles_grid->SetRowLabelValue(0, _("Title"));
    m_titles_grid->SetRowLabelValue(1, _("Units"));
    m_titles_grid->SetColLabelValue(0, wxT("1"));
    m_preview_grid->CreateGrid(PREVIEW_ROWS, 1);
    m_preview_grid->SetColMinimalAcceptableWidth(0);
    Maximize(true);
    return true;
}

void CTextImportDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* mode_row = new wxBoxSizer(wxHORIZONTAL);
    mode_row->Add(new wxStaticText(this, wxID_STATIC, _("First Load ")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The position in this list is the import mode itself: SetParameters selects by the mode
    // number and GetParameters returns the selection, so reordering the labels would change the
    // mode that is returned.
    m_mode = CFixedChoice::Make(this, ID_IMPORT_MODE,
                                {_("Current File: Append Data"), _("Default Settings"), _("Current Settings: New File"),
                                 _("Current File: Append Channels")},
                                CTextImportParameters::NEW_FILE);
    mode_row->Add(m_mode, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(mode_row, 0, wxALL, 5);

    auto* settings_row = new wxBoxSizer(wxHORIZONTAL);
    auto* spins = new wxFlexGridSizer(2, 5, 5);
    // One row of the table below; spin points at the member that receives the control, so one loop
    // can fill all six.
    struct SpinRow
    {
        const char* label;
        int id;
        int low;
        int high;
        wxSpinCtrl** spin;
    };
    // Rows and columns are shown counted from 1 and kept counted from 0. The title and units rows
    // may also be 0, which becomes -1 and means that no such line is read.
    const SpinRow rows[] = {
        {"Sampling Speed", ID_SPEED, 1, 1000000, &m_speed_spin},
        {"Number of Channels", ID_CHANNELS, 1, 1000, &m_channels_spin},
        {"Starting Row", ID_START_ROW, 1, 1000, &m_start_row_spin},
        {"Starting Column", ID_START_COLUMN, 1, 1000, &m_start_column_spin},
        {"Title Row", ID_TITLE_ROW, 0, 1000, &m_title_row_spin},
        {"Units Row", ID_UNITS_ROW, 0, 1000, &m_units_row_spin},
    };
    for (const SpinRow& row : rows) {
        spins->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.label)), 0, wxALIGN_CENTER_VERTICAL);
        *row.spin = MakeSpin(this, row.id, row.low, row.high);
        spins->Add(*row.spin, 0, wxALIGN_CENTER_VERTICAL);
    }
    settings_row->Add(spins, 0, wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Delimiters"));
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    m_tab = new wxCheckBox(box->GetStaticBox(), ID_TAB, _("Tab"));
    m_space = new wxCheckBox(box->GetStaticBox(), ID_SPACE, _("Space"));
    m_semicolon = new wxCheckBox(box->GetStaticBox(), ID_SEMICOLON, _("Semicolon"));
    m_comma = new wxCheckBox(box->GetStaticBox(), ID_COMMA, _("comma"));
    m_colon = new wxCheckBox(box->GetStaticBox(), ID_COLON, _("colon"));
    for (wxCheckBox* check : {m_tab, m_space, m_semicolon, m_comma, m_colon})
        boxes->Add(check, 0, wxALL, 5);
    box->Add(boxes, 0, wxALIGN_CENTER_HORIZONTAL);
    m_decimal_comma = new wxCheckBox(box->GetStaticBox(), ID_DECIMAL_COMMA, _("Treat comma as a decimal point"));
    box->Add(m_decimal_comma, 0, wxALL, 5);
    right->Add(box, 0, wxEXPAND | wxALL, 5);
    m_discontinuous = new wxCheckBox(this, ID_DISCONTINUOUS, _("Discontinous Data in File"));
    right->Add(m_discontinuous, 0, wxALL, 5);
    right->Add(new wxStaticText(this, wxID_STATIC, _("Time in Column #1")), 0, wxALL, 5);
    settings_row->Add(right, 1, wxEXPAND | wxALL, 5);
    top->Add(settings_row, 0, wxEXPAND);

    m_preview = new wxButton(this, ID_PREVIEW, _("Preview"));
    top->Add(m_preview, 0, wxALL, 5);

    m_titles_grid = new wxGrid(this, ID_TITLES_GRID, wxDefaultPosition, wxSize(-1, 85), wxWANTS_CHARS, wxT("wxSheet"));
    top->Add(m_titles_grid, 0, wxEXPAND | wxALL, 5);

    auto* views = new wxBoxSizer(wxHORIZONTAL);
    m_raw_text =
        new wxTextCtrl(this, ID_RAW_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxHSCROLL);
    views->Add(m_raw_text, 1, wxEXPAND | wxALL, 5);
    m_preview_grid =
        new wxGrid(this, ID_PREVIEW_GRID, wxDefaultPosition, wxSize(200, 200), wxWANTS_CHARS, wxT("wxSheet"));
    views->Add(m_preview_grid, 1, wxEXPAND | wxALL, 5);
    top->Add(views, 1, wxEXPAND);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &CTextImportDlg::OnPreview, this, ID_PREVIEW);
    for (int id : {ID_TAB, ID_SPACE, ID_SEMICOLON, ID_COMMA, ID_COLON, ID_DECIMAL_COMMA})
        Bind(wxEVT_CHECKBOX, &CTextImportDlg::OnDelimitersChanged, this, id);
    // The speed spin is left out: it has no part in how lines are split, and UpdateParameters
    // reads it.
    for (int id : {ID_CHANNELS, ID_START_ROW, ID_START_COLUMN})
        Bind(wxEVT_SPINCTRL, &CTextImportDlg::OnNumChChanged, this, id);
    Bind(wxEVT_SPINCTRL, &CTextImportDlg::OnTitleRowChanged, this, ID_TITLE_ROW);
    Bind(wxEVT_SPINCTRL, &CTextImportDlg::OnUnitRowChanged, this, ID_UNITS_ROW);
    Bind(wxEVT_IDLE, &CTextImportDlg::OnIdle, this);
}

// Adds or removes columns at the right end, so the remaining ones keep their cells: going from 5
// columns to 3 deletes two, starting at index 3.
void CTextImportDlg::SetGridColumns(wxGrid* grid, int count)
{
    const int now = grid->GetNumberCols();
    if (count > now)
        grid->AppendCols(count - now);
    else if (count < now)
        grid->DeleteCols(count, now - count);
}

void CTextImportDlg::SetParameters(CTextImportParameters parameters)
{
    m_file_name = parameters.m_file_name;
    m_sampling_speed = parameters.m_file_speed;
    // The spins' ranges bound what a record from a damaged file can ask of the grids.
    m_num_channels = std::clamp(parameters.m_num_import_channels, 1, 1000);
    m_start_row = std::clamp(parameters.m_start_row, 0, 999);
    m_start_column = std::clamp(parameters.m_start_column, 0, 999);
    m_delimiters = parameters.m_delimiters;
    m_titles = parameters.m_titles;
    m_units = parameters.m_units;
    m_num_lines_read = parameters.m_num_preview_lines;
    const int mode = parameters.m_import_mode;
    // A mode outside the list, negative or too large, falls back to the new-file entry.
    m_mode->SetSelection(mode >= 0 && mode < static_cast<int>(m_mode->GetCount()) ? mode
                                                                                  : CTextImportParameters::NEW_FILE);
    m_decimal_char = parameters.m_decimal_char;
    m_decimal_comma->SetValue(m_decimal_char == L',');
    // Compared as a float before the cast, since converting a float too large for an int is
    // undefined; a speed out of range shows as 1.
    m_speed_spin->SetValue(m_sampling_speed >= 1 && m_sampling_speed <= 1000000 ? static_cast<int>(m_sampling_speed)
                                                                                : 1);
    m_channels_spin->SetValue(m_num_channels);
    m_start_row_spin->SetValue(m_start_row + 1);
    m_start_column_spin->SetValue(m_start_column + 1);
    const std::pair<wxChar, wxCheckBox*> boxes[] = {
        {wxT(' '), m_space}, {wxT('\t'), m_tab}, {wxT(','), m_comma}, {wxT(';'), m_semicolon}, {wxT(':'), m_colon}};
    for (const auto& box : boxes) {
        if (m_delimiters.Find(box.first) != wxNOT_FOUND)
            box.second->SetValue(true);
    }
    // A comma cannot split the fields and be the decimal point at once; a record that asks
    // for both keeps the decimal comma, the reading its numbers need.
    if (m_decimal_comma->GetValue())
        m_comma->SetValue(false);
    SetGridColumns(m_titles_grid, std::max(m_num_channels, 0));
    // The shortest of the three bounds the loop, so a record with 8 channels but 5 titles and
    // units fills 5 columns; UpdateParameters supplies the rest on the next pass.
    const size_t shown = std::min({static_cast<size_t>(std::max(m_num_channels, 0)), m_titles.size(), m_units.size()});
    for (size_t i = 0; i < shown; ++i) {
        const int col = static_cast<int>(i);
        m_titles_grid->SetColLabelValue(col, wxString::Format(wxT("%d"), col + 1));
        m_titles_grid->SetCellValue(0, col, m_titles[i]);
        m_titles_grid->SetCellValue(1, col, m_units[i]);
    }
    if (parameters.m_discontinuous != 0)
        m_discontinuous->SetValue(true);
}

// Reads the edited titles and units back from the grid before it resizes anything, so that a
// change of the channel count does not lose what was typed.
void CTextImportDlg::UpdateParameters()
{
    m_sampling_speed = static_cast<float>(m_speed_spin->GetValue());
    m_num_channels = m_channels_spin->GetValue();
    m_start_row = m_start_row_spin->GetValue() - 1;
    m_start_column = m_start_column_spin->GetValue() - 1;
    m_title_row = m_title_row_spin->GetValue() - 1;
    m_units_row = m_units_row_spin->GetValue() - 1;
    // Rebuilt from the boxes each time; this also drops a comma whose box SetParameters unticked
    // in favour of the decimal comma.
    m_delimiters.clear();
    if (m_space->GetValue())
        m_delimiters += wxT(' ');
    if (m_tab->GetValue())
        m_delimiters += wxT('\t');
    if (m_comma->GetValue())
        m_delimiters += wxT(',');
    if (m_semicolon->GetValue())
        m_delimiters += wxT(';');
    if (m_colon->GetValue())
        m_delimiters += wxT(':');
    m_decimal_char = m_decimal_comma->GetValue() ? L',' : L'.';

    // Text still in an open cell editor is not in the cell yet and would be missed by the loop
    // below.
    if (m_titles_grid->IsCellEditControlEnabled())
        m_titles_grid->SaveEditControlValue();
    for (size_t i = 0;
         i < static_cast<size_t>(m_titles_grid->GetNumberCols()) && i < m_titles.size() && i < m_units.size(); ++i) {
        m_titles[i] = m_titles_grid->GetCellValue(0, static_cast<int>(i));
        m_units[i] = m_titles_grid->GetCellValue(1, static_cast<int>(i));
    }
    const size_t channels = static_cast<size_t>(std::max(m_num_channels, 0));
    if (channels == m_titles.size() && channels == m_units.size())
        return;
    // Kept because the new titles are numbered from here: growing from 2 channels to 4 adds
    // "Channel 3" and "Channel 4", both with the unit "Volts", while the first two stay. Shrinking
    // drops the entries past the new count.
    const size_t old_titles = m_titles.size();
    m_titles.resize(channels);
    m_units.resize(channels, _("Volts"));
    SetGridColumns(m_titles_grid, static_cast<int>(channels));
    for (size_t i = old_titles; i < channels; ++i)
        m_titles[i] = wxString::Format(_("Channel %d"), static_cast<int>(i) + 1);
    for (size_t i = 0; i < channels; ++i) {
        const int col = static_cast<int>(i);
        m_titles_grid->SetColLabelValue(col, wxString::Format(wxT("%d"), col + 1));
        m_titles_grid->SetCellValue(0, col, m_titles[i]);
        m_titles_grid->SetCellValue(1, col, m_units[i]);
    }
}

// Reads the controls once more, so that a change made since the last idle event is in the record
// too.
CTextImportParameters CTextImportDlg::GetParameters()
{
    CTextImportParameters p;
    UpdateParameters();
    p.m_file_name = m_file_name;
    p.m_file_speed = m_sampling_speed;
    p.m_num_import_channels = m_num_channels;
    p.m_start_row = m_start_row;
    p.m_start_column = m_start_column;
    p.m_delimiters = m_delimiters;
    p.m_titles = m_titles;
    p.m_units = m_units;
    p.m_num_preview_lines = m_num_lines_read;
    p.m_import_mode = m_mode->GetSelection();
    p.m_decimal_char = m_decimal_char;
    p.m_discontinuous = m_discontinuous->GetValue() ? 1 : 0;
    // Takes the first table entry that is at least the sampling speed: if the table held 100, 200
    // and 500, a speed of 150 would give 200. When no entry is large enough, the record keeps the
    // block speed it was constructed with.
    for (int k = 0; k < CPlurimondConstants::MAX_NUM_SPEEDS; ++k) {
        if (static_cast<float>(CPlurimondConstants::m_speed_combo_values[k]) >= m_sampling_speed) {
            p.m_block_speed = static_cast<float>(CPlurimondConstants::m_speed_combo_values[k]);
            break;
        }
    }
    return p;
}

void CTextImportDlg::ParseFile()
{
    UpdateParameters();
    SetGridColumns(m_preview_grid, std::max(m_num_channels, 0));
    m_preview_grid->SetRowLabelSize(50);
    for (int i = 0; i < m_num_channels && static_cast<size_t>(i) < m_titles.size(); ++i)
        m_preview_grid->SetColLabelValue(i, m_titles[static_cast<size_t>(i)]);
    PreviewFile file(m_file_name);
    m_num_lines_read = 0;
    m_raw_text->Clear();
    // An empty delimiter set leaves nothing to split by, so the pass ends with the message in
    // place of the raw lines.
    if (m_delimiters.empty()) {
        m_raw_text->AppendText(_("No Delimiter Selected for parsing Text File"));
        return;
    }
    // Cells of an earlier pass would pass for data of this one.
    m_preview_grid->ClearGrid();
    // Starts at -1 because it is raised before it is compared, which makes the first line number
    // 0.
    int line_index = -1;
    int row = 0;
    wxString raw;
    while (row < PREVIEW_ROWS && !file.AtEnd()) {
        const wxString line = file.ReadLine();
        raw += line + wxT("\n");
        ++m_num_lines_read;
        // By default wxStringTokenizer joins runs of delimiters only when the set is all white
        // space: two numbers with two spaces between them give two fields, but "1,,2" split at
        // commas gives three, the middle one empty.
        wxStringTokenizer fields(line, m_delimiters);
        ++line_index;
        if (line_index < m_start_row)
            continue;
        // Skipped fields use up the tokens, so a line shorter than the start column yields an
        // empty row.
        for (int k = 0; k < m_start_column && fields.HasMoreTokens(); ++k)
            fields.GetNextToken();
        for (int j = 0; j < m_num_channels && fields.HasMoreTokens(); ++j)
            m_preview_grid->SetCellValue(row, j, fields.GetNextToken());
        ++row;
    }
    m_raw_text->AppendText(raw);
    m_raw_text->ShowPosition(0);
    UpdateTitles();
    UpdateUnits();
}

// Scans from the top for the line with this number, counted from 0. Where the line has too few
// fields, the old entries of list stay as they were, and the list is never lengthened.
bool CTextImportDlg::ReadHeaderRow(int row, std::vector<wxString>& list)
{
    PreviewFile file(m_file_name);
    if (m_delimiters.empty())
        return false;
    for (int index = 0; !file.AtEnd(); ++index) {
        const wxString line = file.ReadLine();
        if (index != row)
            continue;
        wxStringTokenizer fields(line, m_delimiters);
        for (int k = 0; k < m_start_column && fields.HasMoreTokens(); ++k)
            fields.GetNextToken();
        for (size_t j = 0;
             j < static_cast<size_t>(std::max(m_num_channels, 0)) && j < list.size() && fields.HasMoreTokens(); ++j)
            list[j] = fields.GetNextToken();
        return true;
    }
    return false;
}

bool CTextImportDlg::ShowHeaderRow(const wxSpinCtrl& spin, int& row, std::vector<wxString>& list, int grid_row)
{
    row = spin.GetValue() - 1;
    // The spin is checked before the file is opened: 0 means no such row and ends here.
    if (spin.GetValue() < 1 || !ReadHeaderRow(row, list))
        return false;
    // The grid must follow the list, as UpdateParameters copies the grid back over it.
    for (size_t j = 0; j < list.size() && static_cast<int>(j) < m_titles_grid->GetNumberCols(); ++j)
        m_titles_grid->SetCellValue(grid_row, static_cast<int>(j), list[j]);
    return true;
}

void CTextImportDlg::UpdateTitles()
{
    if (!ShowHeaderRow(*m_title_row_spin, m_title_row, m_titles, 0))
        return;
    if (m_num_channels >= 1 && m_preview_grid->GetNumberCols() >= m_num_channels) {
        for (size_t j = 0; j < m_titles.size() && static_cast<int>(j) < m_num_channels; ++j)
            m_preview_grid->SetColLabelValue(static_cast<int>(j), m_titles[j]);
    }
}

void CTextImportDlg::UpdateUnits()
{
    ShowHeaderRow(*m_units_row_spin, m_units_row, m_units, 1);
}

// Clears the cells as well as the strings, since the next UpdateParameters would bring the old
// texts back from the grid. The list keeps its length.
void CTextImportDlg::EmptyList(std::vector<wxString>& list, int grid_row)
{
    for (size_t j = 0; j < list.size(); ++j) {
        list[j].clear();
        if (static_cast<int>(j) < m_titles_grid->GetNumberCols())
            m_titles_grid->SetCellValue(grid_row, static_cast<int>(j), wxString());
    }
}

void CTextImportDlg::OnPreview(wxCommandEvent&)
{
    UpdateParameters();
}

void CTextImportDlg::OnDelimitersChanged(wxCommandEvent& event)
{
    // The comma delimiter and the decimal comma exclude each other: ticking one unticks the
    // other, so that no number is cut at its decimal point.
    if (event.IsChecked()) {
        if (event.GetId() == ID_COMMA)
            m_decimal_comma->SetValue(false);
        else if (event.GetId() == ID_DECIMAL_COMMA)
            m_comma->SetValue(false);
    }
    m_reparse_pending = true;
}

void CTextImportDlg::OnNumChChanged(wxSpinEvent&)
{
    m_reparse_pending = true;
}

void CTextImportDlg::OnTitleRowChanged(wxSpinEvent& event)
{
    // At 0 no line is read, so the titles of the earlier row would otherwise remain.
    if (event.GetPosition() == 0)
        EmptyList(m_titles, 0);
    m_reparse_pending = true;
}

void CTextImportDlg::OnUnitRowChanged(wxSpinEvent& event)
{
    if (event.GetPosition() == 0)
        EmptyList(m_units, 1);
    m_reparse_pending = true;
}

void CTextImportDlg::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_reparse_pending)
        return;
    // Cleared before the pass, so that a change during it asks for another.
    m_reparse_pending = false;
    ParseFile();
}
