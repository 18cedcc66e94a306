/*
 * Measures one channel between two cursors and shows the results in a grid row that can be kept
 * and exported. Create builds the controls, CreateDataTable gives the grid and the export list one
 * entry per parameter, and CalculateData fills the last row; that order matters, because each step
 * uses what the one before it set up. Later, each cursor notification from the trace runs
 * CalculateData again, and arrow keys work by moving the trace's cursor. The parameter index ties
 * everything together: the same number picks the name, the value, the grid column, the list entry
 * and, below 32, the export bit.
 */
#include "CAdvCalcDlg.h"

#include "CAdvCalcPictures.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CTwoCursorCalculation.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace {

// What differs in the window from one kind to another. The table is filled once, before a language
// can be chosen, so it holds plain message texts and no translations.
struct AdvCalcKindLayout
{
    // The message key of the window title; CreateControls looks up its translation when the dialog
    // is built.
    const char* title;
    int trace_width;
    int list_width;
};

// clang-format off
const AdvCalcKindLayout ADV_CALC_KINDS[CTwoCursorCalculation::NUM_KINDS] = {
    {"Spirometry Calculations", 520, 80},
    {"ECG Calculations", 520, 80},
    {"Blood Pressure Calculations", 480, 120},
    {"Peak Analysis", 600, 120}};
// clang-format on

int AdvCalcKind(int kind)
{
    // The result indexes ADV_CALC_KINDS, so a number outside the table must not get through: -1
    // becomes 0, and anything too large becomes the last kind.
    return std::clamp(kind, 0, CTwoCursorCalculation::NUM_KINDS - 1);
}

} // namespace

// The toolkit can create the object by class name through the default constructor. It then has the
// header's defaults, kind 0 and no channel, and no window until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CAdvCalcDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CAdvCalcDlg, CZvoDialog)
    EVT_COMMAND(CAdvCalcDlg::ID_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CAdvCalcDlg::OnCursorsChange)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(CAdvCalcDlg::ID_SHEET, CAdvCalcDlg::OnLeftDownCalcSheet)
    EVT_KEY_UP(CAdvCalcDlg::OnKeyUp)
wxEND_EVENT_TABLE()
    // clang-format on

    CAdvCalcDlg::CAdvCalcDlg() = default;

// The channel is borrowed: the dialog does not delete it but reads it at each calculation, so it
// must live as long as the dialog does.
CAdvCalcDlg::CAdvCalcDlg(wxWindow* parent, CDisplayChannel* channel, int kind, unsigned long exportIndices, int id,
                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_dspl_channel(channel), m_calc_type(AdvCalcKind(kind)), m_export_indices(exportIndices)
{
    // This must come after the initialisers, because the controls are built according to the kind
    // and the trace is given the channel. An override in a derived class would not be reached from
    // here, as its part of the object does not exist yet.
    Create(parent, id, caption, pos, size, style);
}

bool CAdvCalcDlg::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                         long style)
{
    // Pointers are cleared before anything is built. The peak controls stay null for the other
    // three kinds, so code that uses them has to check the kind first.
    m_current_row = 0;
    m_chart = nullptr;
    m_sheet = nullptr;
    m_export_list = nullptr;
    m_peak_type = nullptr;
    m_baseline_seconds = nullptr;
    m_pulse_width_level = m_upper_level = m_lower_level = nullptr;
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    // The grid gets its columns and m_num_params its value here; CalculateData writes one cell per
    // parameter and relies on both.
    CreateDataTable();
    Layout();
    CalculateData();
    // The window is fitted only once the table and the first results are in place, and centred
    // last because centring depends on the final size.
    FitToSizer();
    Centre(wxBOTH);
    return true;
}

// Runs for the peak kind only. PeakSetup reads these controls afresh at each calculation, so no
// copy of their values is kept.
void CAdvCalcDlg::CreatePeakSetup(wxSizer* row)
{
    wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Peak Analysis Setup"));
    // The controls are children of the static box itself, as wxWidgets advises for windows placed
    // inside a wxStaticBoxSizer.
    wxWindow* parent = box->GetStaticBox();
    wxBoxSizer* type_row = new wxBoxSizer(wxHORIZONTAL);
    type_row->Add(new wxStaticText(parent, wxID_STATIC, _("Peak Type")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // The order counts: PeakSetup turns the selected index into the setting, 0 for positive and 1
    // for negative.
    const wxString types[] = {_("Positive"), _("Negative")};
    m_peak_type = new wxComboBox(parent, ID_PEAK_TYPE, types[0], wxDefaultPosition, wxDefaultSize, 2, types,
                                 wxCB_DROPDOWN | wxCB_READONLY);
    m_peak_type->SetSelection(0);
    type_row->Add(m_peak_type, 0, wxALL, 2);
    box->Add(type_row, 0, wxALL, 2);

    wxBoxSizer* baseline_row = new wxBoxSizer(wxHORIZONTAL);
    baseline_row->Add(new wxStaticText(parent, wxID_STATIC, _("Use first")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_baseline_seconds = new wxSpinCtrlDouble(parent, ID_BASELINE_SECONDS, wxEmptyString, wxDefaultPosition,
                                              wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0, 1);
    baseline_row->Add(m_baseline_seconds, 0, wxALL, 2);
    baseline_row->Add(new wxStaticText(parent, wxID_STATIC, _("seconds as zero")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                      2);
    box->Add(baseline_row, 0, wxALL, 2);

    wxFlexGridSizer* levels = new wxFlexGridSizer(3);
    // Each call adds three cells, which is exactly one row of the three-column grid: label, spin
    // control and unit. The spin's range of 0 to 100 keeps the percentage valid without a later
    // check.
    auto level = [&](const wxString& label, int id, int initial) {
        levels->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        wxSpinCtrl* spin = new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS,
                                          0, 100, initial);
        levels->Add(spin, 0, wxALL, 2);
        levels->Add(new wxStaticText(parent, wxID_STATIC, _("Percentage of max amplitude")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return spin;
    };
    m_pulse_width_level = level(_("Measure Pulse width at"), ID_PULSE_WIDTH_LEVEL, 50);
    m_upper_level = level(_("Upper Threshold"), ID_UPPER_LEVEL, 75);
    m_lower_level = level(_("Lower Threshold"), ID_LOWER_LEVEL, 25);
    box->Add(levels, 0, wxALL, 2);
    row->Add(box, 0, wxALL, 2);
}

void CAdvCalcDlg::CreateControls()
{
    // m_calc_type is used as an index unchecked; the constructor has clamped it, and the default
    // is 0.
    const AdvCalcKindLayout& kind = ADV_CALC_KINDS[m_calc_type];
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    SetTitle(wxGetTranslation(kind.title));
    const wxBitmap picture = CAdvCalcPictures::Draw(m_calc_type);
    if (m_calc_type == CTwoCursorCalculation::PEAK) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        CreatePeakSetup(row);
        row->Add(new wxStaticBitmap(this, wxID_STATIC, picture, wxDefaultPosition, wxSize(400, 185)), 1,
                 wxEXPAND | wxALL, 2);
        top->Add(row, 0, wxEXPAND | wxALL, 2);
    } else {
        top->Add(new wxStaticBitmap(this, wxID_STATIC, picture), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    }

    wxBoxSizer* middle = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_STATIC, _("Parameters")), 0, wxALL, 2);
    left->Add(new wxStaticText(this, wxID_STATIC, _("to Export")), 0, wxALL, 2);
    // Extended selection lets the user mark several parameters. CreateDataTable fills the list in
    // column order, so entry j stands for grid column j.
    m_export_list = new wxListBox(this, ID_EXPORT_LIST, wxDefaultPosition, wxSize(kind.list_width, -1), 0, nullptr,
                                  wxLB_EXTENDED | wxFULL_REPAINT_ON_RESIZE);
    left->Add(m_export_list, 1, wxEXPAND | wxALL, 2);
    middle->Add(left, 0, wxEXPAND | wxALL, 2);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_STATIC, _("Place the two cursors as shown in the above diagram")), 0, wxALL,
               2);
    m_chart = new CZvoBaseChart(this, ID_CHART, wxDefaultPosition, wxSize(kind.trace_width, 100), wxBORDER_SIMPLE,
                                "Advanced Calc Graph");
    m_chart->SetName("Advanced Calc Graph");
    // CalculateData reads cursor locations 0 and 1, so the trace must have two cursors.
    m_chart->SetNumCursors(2, true, 1, false);
    m_chart->SetDsplChannelAndMarker(m_dspl_channel, nullptr);
    // Arrow keys pressed on the trace reach the dialog's handler too: key events do not
    // travel up the window tree.
    m_chart->Bind(wxEVT_KEY_UP, &CAdvCalcDlg::OnKeyUp, this);
    // Without a channel there is nothing to draw; CalculateData returns early as well, and the row
    // keeps its "-" texts.
    if (!m_dspl_channel)
        m_chart->Hide();
    right->Add(m_chart, 1, wxEXPAND | wxALL, 2);
    // The grid has no table yet: CreateDataTable adds it once the number of parameters is known.
    m_sheet = new wxGrid(this, ID_SHEET, wxDefaultPosition, wxSize(kind.trace_width, 75));
    right->Add(m_sheet, 0, wxALL, 2);
    middle->Add(right, 1, wxEXPAND | wxALL, 2);
    top->Add(middle, 1, wxEXPAND | wxALL, 2);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
    wxButton* ok = new wxButton(this, wxID_OK, _("Add To Journal"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}

// Can be run again on the same dialog: it then replaces the cells and list entries, which also
// drops the rows the user had kept.
void CAdvCalcDlg::CreateDataTable()
{
    // The names are borrowed, not copied, and are read by index up to m_num_params, so both must
    // be taken for the same kind.
    m_names = CTwoCursorCalculation::Names(m_calc_type);
    m_num_params = CTwoCursorCalculation::NumParams(m_calc_type);
    m_values.assign(static_cast<size_t>(m_num_params), 0.0);
    m_value_strings.assign(static_cast<size_t>(m_num_params), "-");
    // wxGrid accepts CreateGrid only once, so an existing table is emptied and enlarged instead.
    if (!m_sheet->GetTable()) {
        m_sheet->CreateGrid(1, m_num_params, wxGrid::wxGridSelectNone);
    } else {
        // Again: the old cells go.
        if (m_sheet->GetNumberRows() > 0)
            m_sheet->DeleteRows(0, m_sheet->GetNumberRows());
        if (m_sheet->GetNumberCols() > 0)
            m_sheet->DeleteCols(0, m_sheet->GetNumberCols());
        m_sheet->AppendRows(1);
        m_sheet->AppendCols(m_num_params);
    }
    m_current_row = 0;
    m_sheet->SetRowLabelSize(40);
    m_sheet->SetColMinimalAcceptableWidth(0);
    m_sheet->EnableEditing(false);
    m_export_list->Clear();
    for (int j = 0; j < m_num_params; ++j) {
        m_sheet->SetColLabelValue(j, m_names[j]);
        m_export_list->Append(m_names[j]);
    }
    m_sheet->SetRowLabelValue(0, _("Save"));
    for (int j = 0; j < m_num_params; ++j) {
        m_sheet->SetCellValue(0, j, "-");
        m_sheet->SetColMinimalWidth(j, 40);
        m_sheet->SetColSize(j, 70);
        m_sheet->SetReadOnly(0, j);
    }
    m_sheet->ForceRefresh();
    // Bit j selects entry j: 0x5 selects entries 0 and 2. The loop stops at 32 because unsigned
    // long has only 32 bits on some platforms, where a longer shift would be undefined.
    for (int j = 0; j < m_num_params && j < 32; ++j)
        if (m_export_indices & (1ul << j))
            m_export_list->SetSelection(j);
    m_sheet->AutoSizeColumns(true);
    // Fitted to the "-" of the first row a column would cut its numbers short: keep the
    // width that holds them.
    for (int j = 0; j < m_num_params; ++j)
        if (m_sheet->GetColSize(j) < 70)
            m_sheet->SetColSize(j, 70);
    Layout();
}

std::vector<double> CAdvCalcDlg::PeakSetup() const
{
    // Slots 0 to 3 stay 0 here. With untouched controls the vector is 0, 0, 0, 0, 0, 0, 75, 50,
    // 25; note that the pulse width level stands between the upper and the lower one.
    std::vector<double> setup(9, 0.0);
    setup[4] = m_peak_type->GetSelection() > 0 ? 1.0 : 0.0;
    setup[5] = m_baseline_seconds->GetValue();
    setup[6] = m_upper_level->GetValue();
    setup[7] = m_pulse_width_level->GetValue();
    setup[8] = m_lower_level->GetValue();
    return setup;
}

void CAdvCalcDlg::CalculateData()
{
    if (!m_dspl_channel || !m_chart)
        return;
    wxBusyCursor busy;
    const long a = static_cast<long>(m_chart->m_cursor_location[0]);
    const long b = static_cast<long>(m_chart->m_cursor_location[1]);
    // The user may drag the cursors past each other, so they are put in order: locations 420 and
    // 130 give the range 130 to 420.
    const long start = std::min(a, b);
    const long end = std::max(a, b);
    // Points beyond the shared display count read as 0 like every cursor read-out.
    const long held = std::min(m_dspl_channel->GetNumPointsInDisplayBuffer(),
                               static_cast<long>(std::max(m_dspl_channel->Window().m_num_data_points, 0)));
    // The window may have no display settings; the number format then uses a precision of 3.
    const CDisplaySettings* settings = m_dspl_channel->Window().p_display_settings;
    const wxString format = CTwoCursorCalculation::NumberFormat(settings ? settings->m_data_precision : 3);
    m_value_strings.assign(static_cast<size_t>(m_num_params), "-");
    const CDisplayWindow& window = m_dspl_channel->Window();
    CTwoCursorCalculation calc(
        m_dspl_channel->GetDisplayData(), held, window.m_current_display_speed,
        [&window](long point) { return window.GetTimeAtCursor(point); }, format, m_calc_type);
    // Only the peak kind has set-up controls. Calling PeakSetup for another kind would dereference
    // null pointers, so those kinds pass an empty vector.
    const bool peak = m_calc_type == CTwoCursorCalculation::PEAK;
    // A failed run returns before the grid is touched, so the live row goes on showing its earlier
    // texts.
    if (!calc.Run(start, end, peak ? PeakSetup() : std::vector<double>()))
        return;
    m_values = calc.Values();
    // The live row is always the last: with two kept rows above it the index is 2, and those rows
    // are not rewritten.
    m_current_row = m_sheet->GetNumberRows() - 1;
    for (int j = 0; j < m_num_params; ++j) {
        m_value_strings[static_cast<size_t>(j)] = calc.Texts()[static_cast<size_t>(j)];
        m_sheet->SetCellValue(m_current_row, j, m_value_strings[static_cast<size_t>(j)]);
    }
    Layout();
}

void CAdvCalcDlg::OnCursorsChange(wxCommandEvent&)
{
    CalculateData();
}

// A row label or the corner keeps the live row as a numbered row and opens a new "Save"
// row under it; a column label does nothing.
void CAdvCalcDlg::OnLeftDownCalcSheet(wxGridEvent& event)
{
    if (event.GetCol() != -1)
        return;
    // n is the old row count and also the index of the new row. With two rows, rows 0 and 1 are
    // labelled "1" and "2" and row 2 becomes "Save"; its cells stay empty until the next
    // calculation.
    const int n = m_sheet->GetNumberRows();
    m_current_row = n;
    m_sheet->AppendRows(1);
    for (int i = 0; i < n; ++i)
        m_sheet->SetRowLabelValue(i, wxString::Format("%d", i + 1));
    m_sheet->SetRowLabelValue(n, _("Save"));
    for (int j = 0; j < m_sheet->GetNumberCols(); ++j)
        m_sheet->SetReadOnly(n, j);
    m_sheet->MakeCellVisible(n, 0);
}

// Left and right arrows on the trace move its active cursor by 1, 6 (Shift), 11 (Ctrl) or
// 16 (both) display points; the values follow with the trace's next move notification.
void CAdvCalcDlg::OnKeyUp(wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus) {
        event.Skip();
        return;
    }
    // With the focus in another control, such as the export list or a spin control, the arrow keys
    // must not move the cursor.
    if (focus != m_chart || !m_chart)
        return;
    const int step = 1 + (event.ShiftDown() ? 5 : 0) + (event.ControlDown() ? 10 : 0);
    if (event.GetKeyCode() == WXK_LEFT)
        m_chart->MoveCursor(-step);
    else if (event.GetKeyCode() == WXK_RIGHT)
        m_chart->MoveCursor(step);
    else
        return;
    m_chart->Refresh();
}

// With separator ";" and columns A and C selected, a single row holding 1, 2, 3 gives "A;C;" and
// then "1;3;". The live row is exported like the kept ones, and with nothing selected each line is
// empty.
wxString CAdvCalcDlg::GetValues(const wxString& separator)
{
    wxString text;
    unsigned long chosen = 0;
    std::vector<int> columns;
    const int count = std::min(m_sheet->GetNumberCols(), static_cast<int>(m_export_list->GetCount()));
    for (int j = 0; j < count; ++j)
        if (m_export_list->IsSelected(j)) {
            text << m_sheet->GetColLabelValue(j) << separator;
            // Columns from 32 on are still exported, but their selection has no bit to be
            // remembered in.
            if (j < 32)
                chosen |= 1ul << j;
            columns.push_back(j);
        }
    text << "\n";
    // GetExportIndices reflects the list's current selection only after this call; until then it
    // returns the set the dialog was opened with.
    m_export_indices = chosen;
    for (int i = 0; i < m_sheet->GetNumberRows(); ++i) {
        for (int j : columns)
            text << m_sheet->GetCellValue(i, j) << separator;
        text << "\n";
    }
    return text;
}
