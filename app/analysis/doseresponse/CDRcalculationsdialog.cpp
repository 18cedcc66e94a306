// Construction, binding, the settings record, "Calculate" and the concentration table of the
// dose-response dialog.
#include "CDRcalculationsdialog.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CECGSetupValues.h"
#include "CPlxDocument.h"
#include "CStatusLabelProgress.h"
#include "CXYDataChart.h"
#include "CZvoOnlineCalcData.h"
#include "ChannelTitles.h"
#include "DoseResponseRows.h"
#include "DoseResponseTable.h"
#include "ZvoColourConversion.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>

// Keeps the dialog's controls, the concentration sheet and the module's settings record in step,
// and runs the dose-response calculation from that record. Binding a document ends in
// LoadParameterData, which copies the record into the controls; SaveParameterData copies them
// back, and "Calculate" does so first because the search reads the record and not the controls.
// The selections found then pass through the selection list, the results rows and the Hill fit,
// each step using members the one before has set. The concentration sheet carries one spare row at
// its end for new entries. Redrawing and adding rows are requested through flags that OnIdle acts
// on.
wxIMPLEMENT_DYNAMIC_CLASS(CDRcalculationsdialog, CCalculationsDialogBase);

namespace {

// A choice editor that also takes other text, as the label column offers it.
wxGridCellAttr* DrLabelAttr(const wxArrayString& choices)
{
    // The new attribute carries one reference, which passes to the caller; the editor belongs to
    // the attribute and goes with it.
    auto* attr = new wxGridCellAttr();
    attr->SetEditor(new wxGridCellChoiceEditor(choices, true));
    return attr;
}

// "%g" with a decimal point whatever the locale, as the record's numbers are read back.
wxString DrCellGFormat(double value)
{
    return CECGSetupValues::FormatG(value);
}

} // namespace

CDRcalculationsdialog::CDRcalculationsdialog()
{
    // Both constructors come through here, so the catalog and default ranges are in place before
    // Create builds any window.
    Init();
}

CDRcalculationsdialog::CDRcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                             const wxSize& size, long style)
    : CDRcalculationsdialog()
{
    Create(parent, id, caption, pos, size, style);
}

CDRcalculationsdialog::~CDRcalculationsdialog()
{
    // Attributes are reference counted and cannot be deleted directly. This gives up the dialog's
    // own reference; the sheet's column may still hold another.
    if (m_title_label_attr)
        m_title_label_attr->DecRef();
    if (m_mark_label_attr)
        m_mark_label_attr->DecRef();
}

void CDRcalculationsdialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_DR_PARAMETERS, CZvoOnlineCalcData::Online_DR_Long_Labels,
               CZvoOnlineCalcData::Online_DR_Short_Labels, CZvoOnlineCalcData::DR_Decimal_Resolution,
               CZvoOnlineCalcData::DR_Algorithms);
    m_data_name = _("DR Data");
    m_title_prefix = _("Dose Response Calculations : ");
    m_x_max = 1e7;
    m_y_max = 1e7;
    // Exactly two entries: RebuildConcTable replaces them only when the record also holds two
    // graph colours.
    m_graph_line_colours = {*wxBLACK, *wxRED};
}

bool CDRcalculationsdialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // Must come first, since it builds the controls; the chart tested below does not exist before
    // it.
    if (!CreateModuleWindow(parent, id, caption, pos, size, style))
        return false;
    // The chart's own size events are wanted, not the dialog's: the time course is thinned to the
    // chart's pixel width, so a wider chart needs its points picked again.
    if (m_xy_chart)
        m_xy_chart->Bind(wxEVT_SIZE, &CDRcalculationsdialog::OnChartSize, this);
    // The file commands stand outside the module's event table, on the graph menu only.
    Bind(wxEVT_MENU, &CDRcalculationsdialog::OnSaveDRfile, this, ID_SAVE_DR_FILE);
    Bind(wxEVT_MENU, &CDRcalculationsdialog::OnLoadDRfile, this, ID_LOAD_DR_FILE);
    return true;
}

bool CDRcalculationsdialog::UpdateDialogWithData(CPlxDocument* doc)
{
    if (!doc)
        return false;
    // Comes before everything that reads m_document or m_calc_data, above all LoadParameterData at
    // the end.
    BindModuleDocument(doc, ANALYSIS_TYPE);

    m_mark_text_ctrl->Clear();
    wxArrayString mark_texts;
    for (const MarkValueTime& mark : doc->GetMarkTimeVector(true))
        mark_texts.Add(mark.m_text);
    const std::map<int, wxString> titles = ChannelTitlesOf(doc);
    // The set drops repeated channel titles and sorts them, so each title is offered once. Mark
    // texts are taken as they come, repeats included.
    std::set<wxString> distinct;
    for (const auto& entry : titles)
        distinct.insert(entry.second);
    wxArrayString title_texts;
    for (const wxString& title : distinct)
        title_texts.Add(title);
    // On a second binding the attributes of the previous document are released before the pointers
    // are overwritten; otherwise their references would leak. LoadParameterData then puts one of
    // the new attributes on the sheet through SetLabelEditor.
    if (m_title_label_attr)
        m_title_label_attr->DecRef();
    if (m_mark_label_attr)
        m_mark_label_attr->DecRef();
    m_title_label_attr = DrLabelAttr(title_texts);
    m_mark_label_attr = DrLabelAttr(mark_texts);

    // The sheet is emptied first so that binding again does not stack a second set of rows and
    // columns on the old ones.
    if (m_curvefit_sheet->GetNumberRows() > 0)
        m_curvefit_sheet->DeleteRows(0, m_curvefit_sheet->GetNumberRows());
    if (m_curvefit_sheet->GetNumberCols() > 0)
        m_curvefit_sheet->DeleteCols(0, m_curvefit_sheet->GetNumberCols());
    m_curvefit_sheet->AppendRows(HILL_PARAMETER_COUNT);
    m_curvefit_sheet->AppendCols(3);
    const wxString columns[] = {_("Initial Guess"), _("Fitted Value"), _("Std Dev")};
    for (int c = 0; c < 3; ++c)
        m_curvefit_sheet->SetColLabelValue(c, columns[c]);
    const wxString rows[] = {_("Slope"), _("Top"), _("Bottom"), _("LogEC50")};
    for (int r = 0; r < HILL_PARAMETER_COUNT; ++r)
        m_curvefit_sheet->SetRowLabelValue(r, rows[r]);
    // Last, because it needs the bound record and the label attributes made above.
    LoadParameterData();
    return true;
}

// ---- The settings record.

namespace {

// Selects the item whose index is stored as a double, falling back to item 0 for anything outside
// the list. An empty control is left alone.
template <class Control> void DrSelectItem(Control* control, double stored)
{
    const int count = int(control->GetCount());
    // Clamping comes before the cast because converting a double beyond int's range is undefined.
    // With 3 items, a stored 7 is clamped to 3, fails the range test below and selects item 0; 1.9
    // is cut to 1; NaN gives 0.
    const int i = std::isfinite(stored) ? int(std::clamp(stored, -1.0, double(count))) : 0;
    if (count > 0)
        control->SetSelection(i >= 0 && i < count ? i : 0);
}

void DrSetSpin(wxSpinCtrlDouble* spin, double stored)
{
    spin->SetValue(std::isfinite(stored) ? stored : 0.0);
}

// Text that names no colour gives blue, the same default the rows without a stored colour get.
wxColour DrColourFromText(const wxString& text)
{
    wxColour colour(text);
    return colour.IsOk() ? colour : *wxBLUE;
}

} // namespace

// Copies the record into the controls. Setting controls from code sends no selection events, so
// the handlers that adjust the dependent controls are called by hand at the end.
void CDRcalculationsdialog::LoadParameterData()
{
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    m_channel_list->Clear();
    const std::vector<int32_t>& stored_channels = m_calc_data.m_channels;
    for (const auto& [index, title] : titles) {
        // The channel index travels as the item's client data, because titles may repeat and list
        // positions need not match indexes. SaveParameterData reads it back the same way.
        const int item = m_channel_list->Append(title, reinterpret_cast<void*>(intptr_t(index)));
        if (std::find(stored_channels.begin(), stored_channels.end(), index) != stored_channels.end())
            m_channel_list->SetSelection(item);
    }
    // If none of the stored channels exists in this document, the first one is chosen, so that a
    // calculation has a channel to work on.
    wxArrayInt selected;
    if (m_channel_list->GetSelections(selected) == 0 && m_channel_list->GetCount() > 0)
        m_channel_list->SetSelection(0);

    const std::vector<double>& s = m_calc_data.m_parameters;
    // A shorter record leaves the controls as they are. The slot numbers must match those in
    // SaveParameterData; slot 5 has no control in either.
    if (s.size() >= DR_SETTING_COUNT) {
        DrSelectItem(m_study_type_radio, s[0]);
        DrSelectItem(m_selection_start_combo, s[1]);
        DrSetSpin(m_start_offset_spin, s[2]);
        DrSetSpin(m_duration_spin, s[4]);
        DrSelectItem(m_baseline_choice, s[6]);
        DrSetSpin(m_baseline_from_spin, s[7]);
        DrSetSpin(m_baseline_to_spin, s[8]);
        DrSelectItem(m_response_choice, s[9]);
        DrSetSpin(m_response_from_spin, s[10]);
        DrSetSpin(m_response_to_spin, s[11]);
        DrSetSpin(m_time_zero_spin, s[3]);
    }
    const wxArrayString& texts = m_calc_data.m_text_parameters;
    // Only the first three texts belong to these fields; SaveParameterData appends the channel
    // titles to the same array. ChangeValue sets the text without sending a text event.
    if (texts.size() > 2) {
        m_compound_name_text->ChangeValue(texts[0]);
        m_compound_units_text->ChangeValue(texts[1]);
        m_mark_text_ctrl->ChangeValue(texts[2]);
    }
    RebuildConcTable();
    SetLabelEditor(m_study_type_radio->GetSelection());
    OnChChanged();
    UpdateBaselineControls();
    // The handler ignores its argument and reads the combo box itself, so a blank event will do.
    wxCommandEvent start_changed(wxEVT_COMBOBOX, ID_SELECTION_START);
    OnSelectionStartComboChanged(start_changed);
}

// Rebuilds the sheet and its parallel vectors from the record. With 3 stored rows the sheet gets
// 4, the last one spare, along with 4 colours, 4 concentrations and 3 labels.
void CDRcalculationsdialog::RebuildConcTable()
{
    const DoseResponseTableLoad load = LoadDoseResponseTable(m_calc_data, m_calc_data.m_channels.size());
    m_num_concentrations = int32_t(load.rows);
    const size_t n = load.rows;
    if (load.graph_colours.size() == 2) {
        m_graph_line_colours.resize(2, *wxBLUE);
        for (size_t i = 0; i < 2; ++i)
            m_graph_line_colours[i] = DrColourFromText(load.graph_colours[i]);
    }
    // Filled before the rows are made, because ShowRowColour below reads it for every row. The
    // extra entry is the spare row's colour, which the record may also supply, hence j <= n.
    m_conc_colours.assign(n + 1, *wxBLUE);
    for (size_t j = 0; j < load.row_colours.size() && j <= n; ++j)
        if (!load.row_colours[j].empty())
            m_conc_colours[j] = DrColourFromText(load.row_colours[j]);

    wxGrid& sheet = *m_conc_sheet;
    if (sheet.GetNumberRows() > 0)
        sheet.DeleteRows(0, sheet.GetNumberRows());
    // Columns are added only the first time; later rebuilds delete rows alone.
    if (sheet.GetNumberCols() == 0)
        sheet.AppendCols(3);
    sheet.AppendRows(int(n + 1));
    sheet.SetRowLabelSize(20);
    sheet.SetColSize(CONC_COLUMN, 100);
    sheet.SetColSize(LABEL_COLUMN, 200);
    sheet.SetColSize(COLOUR_COLUMN, 50);
    sheet.SetCornerLabelValue(wxT("*"));
    sheet.SetColLabelValue(CONC_COLUMN, _("Concentration"));
    sheet.SetColLabelValue(LABEL_COLUMN, _("Identifying Label"));
    sheet.SetColLabelValue(COLOUR_COLUMN, _("Color"));
    m_concentrations.assign(n + 1, 0.0);
    m_conc_labels.assign(n, wxString());
    for (int row = 0; row <= int(n); ++row)
        ShowRowColour(row);
    for (size_t j = 0; j < n; ++j) {
        // A row without a concentration keeps an empty cell while its vector entry stays 0, so the
        // cell is what tells a missing value from an entered zero.
        if (load.has_concentration[j]) {
            m_concentrations[j] = load.concentrations[j];
            sheet.SetCellValue(int(j), CONC_COLUMN, DrCellGFormat(load.concentrations[j]));
        }
        m_conc_labels[j] = load.labels[j];
        sheet.SetCellValue(int(j), LABEL_COLUMN, load.labels[j]);
    }
}

void CDRcalculationsdialog::ShowRowColour(int row)
{
    m_conc_sheet->SetCellValue(row, COLOUR_COLUMN, wxEmptyString);
    if (row >= 0 && size_t(row) < m_conc_colours.size())
        m_conc_sheet->SetCellBackgroundColour(row, COLOUR_COLUMN, m_conc_colours[size_t(row)]);
    m_conc_sheet->SetReadOnly(row, COLOUR_COLUMN, true);
}

void CDRcalculationsdialog::SetLabelEditor(int study_type)
{
    // Study type 1 labels concentrations by channel title, every other type by mark text. The
    // pointer is null until a document has been bound.
    wxGridCellAttr* attr = study_type == 1 ? m_title_label_attr : m_mark_label_attr;
    if (!attr)
        return;
    // The sheet takes a reference of its own.
    attr->IncRef();
    m_conc_sheet->SetColAttr(LABEL_COLUMN, attr);
}

double CDRcalculationsdialog::DurationSetting() const
{
    // Reads the record, not the spin control, so a changed duration counts only after
    // SaveParameterData.
    const std::vector<double>& s = m_calc_data.m_parameters;
    return s.size() > 4 ? s[4] : 0.0;
}

// Copies the controls into the record and refills the concentration list. The refill drops that
// list's selection and checks every kept concentration again, so callers should not expect the
// user's choice there to survive.
void CDRcalculationsdialog::SaveParameterData()
{
    std::vector<double>& s = m_calc_data.m_parameters;
    // Resizing keeps existing values and adds zeros, so slot 5, which no line here writes, holds
    // its old value or 0.
    s.resize(DR_SETTING_COUNT, 0.0);
    s[0] = m_study_type_radio->GetSelection();
    // A combo box or choice with nothing selected reports -1, which is stored as 0.
    s[1] = std::max(0, m_selection_start_combo->GetSelection());
    s[2] = m_start_offset_spin->GetValue();
    s[3] = m_time_zero_spin->GetValue();
    s[4] = m_duration_spin->GetValue();
    s[6] = std::max(0, m_baseline_choice->GetSelection());
    s[7] = m_baseline_from_spin->GetValue();
    s[8] = m_baseline_to_spin->GetValue();
    s[9] = std::max(0, m_response_choice->GetSelection());
    s[10] = m_response_from_spin->GetValue();
    s[11] = m_response_to_spin->GetValue();
    wxArrayString& texts = m_calc_data.m_text_parameters;
    texts.Clear();
    texts.Add(m_compound_name_text->GetValue());
    texts.Add(m_compound_units_text->GetValue());
    texts.Add(m_mark_text_ctrl->GetValue());

    // Text in a cell still being edited is not in the sheet's table yet; without this step the
    // last entry would be missing from the rows read below.
    if (m_conc_sheet->IsCellEditControlEnabled())
        m_conc_sheet->SaveEditControlValue();
    // The spare last row is left out.
    const int n = std::max(0, m_conc_sheet->GetNumberRows() - 1);
    std::vector<DoseResponseTableRow> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        rows[size_t(i)] = {m_conc_sheet->GetCellValue(i, CONC_COLUMN), m_conc_sheet->GetCellValue(i, LABEL_COLUMN)};
    const DoseResponseTableRead table = ReadDoseResponseTable(rows);
    m_cycle_list->Clear();
    // Rows that were not kept get no list item, so an item's position can be lower than its sheet
    // row. With rows 0 and 2 kept, row 2 is item 1.
    for (size_t row : table.kept_rows) {
        const int item = m_cycle_list->Append(m_conc_sheet->GetCellValue(int(row), CONC_COLUMN));
        m_cycle_list->Check(item, true);
    }
    m_concentrations = table.concentrations;
    m_conc_labels = table.labels;
    // The reader may have put another value in place of a zero. That value is shown in the sheet
    // by row and in the list by position among the kept rows, so both agree with m_concentrations.
    if (table.replaced_zero_row >= 0) {
        const int row = table.replaced_zero_row;
        const wxString text = DrCellGFormat(table.concentrations[size_t(row)]);
        m_conc_sheet->SetCellValue(row, CONC_COLUMN, text);
        const auto kept = std::find(table.kept_rows.begin(), table.kept_rows.end(), size_t(row));
        m_cycle_list->SetString(unsigned(kept - table.kept_rows.begin()), text);
    }
    StoreDoseResponseTable(table, m_calc_data);
    // Added after the concentrations, so that it stays the last item and their positions are not
    // shifted.
    m_cycle_list->Append(_("All"));

    // The channel titles join the text array after the table has been stored and before the
    // colours are. RebuildConcTable hands the channel count to the loader, so keep this order in
    // step with it.
    m_calc_data.m_channels.clear();
    wxArrayInt selected;
    m_channel_list->GetSelections(selected);
    for (int item : selected) {
        m_calc_data.m_channels.push_back(int32_t(reinterpret_cast<intptr_t>(m_channel_list->GetClientData(item))));
        texts.Add(m_channel_list->GetString(unsigned(item)));
    }
    // Colours are written as #RRGGBB text, which DrColourFromText can read back.
    std::vector<wxString> graph_colours;
    for (const wxColour& colour : m_graph_line_colours)
        graph_colours.push_back(colour.GetAsString(wxC2S_HTML_SYNTAX));
    std::vector<wxString> row_colours;
    for (const wxColour& colour : m_conc_colours)
        row_colours.push_back(colour.GetAsString(wxC2S_HTML_SYNTAX));
    StoreDoseResponseColours(table, graph_colours, row_colours, m_calc_data);
}

// ---- "Calculate" and the lists.

void CDRcalculationsdialog::OnCalculateButtonClick(wxCommandEvent&)
{
    // The search below works from the record, so the controls are saved first. Old selections are
    // dropped even when there is no document to search.
    SaveParameterData();
    m_selections.clear();
    if (!m_document)
        return;
    CDataModule& dm = m_document->DataModule();
    m_reference_time = dm.GetFileStartTime();
    CStatusLabelProgress status(m_status_text);
    dm.FindDoseResponseSelections(m_selections, m_calc_data, &status);
    if (m_selections.empty())
        m_status_text->SetLabel(_("No selections: no mark holds the mark text"));
    // The order matters: the list update sets m_resp_min and m_resp_max, which the table update
    // uses; the table update fills m_cycle_values, whose means become the Hill points.
    UpdateSelectionListBox();
    UpdateDataTable();
    const std::vector<HillPoint> points = HillFitPoints(m_concentrations, DoseResponseMeanResponses(m_cycle_values));
    HillDecadeRange(points, m_log_conc_min, m_log_conc_max);
    CurveFit();
    // The drawing itself waits for OnIdle.
    m_update_graph = true;
}

// Lists the selections of the chosen concentration and takes the response limits and axis ranges
// from them. It does nothing until SaveParameterData has filled the concentration list.
void CDRcalculationsdialog::UpdateSelectionListBox()
{
    if (m_cycle_list->IsEmpty())
        return;
    const int index = m_cycle_list->GetSelection();
    m_shown_conc_index = index == wxNOT_FOUND ? 0 : index;
    // An index past the end of m_concentrations gives -1, which turns the filter off. With
    // concentrations {1, 10}, item 1 shows the records at 10, and item 2 shows all.
    m_shown_conc =
        size_t(m_shown_conc_index) < m_concentrations.size() ? m_concentrations[size_t(m_shown_conc_index)] : -1.0;
    m_selection_list->Clear();
    // The limits start inverted so that the listed records set them.
    m_resp_max = -1e6;
    m_resp_min = 1e6;
    int number = 0;
    for (const CDoseResponseData& record : m_selections) {
        // The comparison is exact, so a record is listed only if it carries the very value held in
        // m_concentrations.
        if (m_shown_conc >= 0 && record.m_concentration != m_shown_conc)
            continue;
        m_resp_max = std::max(m_resp_max, record.m_data_max);
        m_resp_min = std::min(m_resp_min, record.m_data_min);
        // The number counts listed records only. With a filter on, item 1 need not be the first
        // entry of m_selections, so finding the record behind an item means applying the same
        // filter.
        const int item = m_selection_list->Append(wxString::Format(wxT("%d"), ++number));
        m_selection_list->Check(item, record.m_included != 0);
    }
    if (number > 0)
        m_selection_list->SetSelection(0);
    m_y_max = m_resp_max;
    m_y_min = m_resp_min;
    m_time_min = 0;
    m_x_min = 0;
    m_time_max = DurationSetting();
    m_x_max = m_time_max;
    UpdateGraphColors();
}

// Gives each selection the colour of the row with its concentration. If two rows hold the same
// value, the later one wins; a record that matches none keeps its colour.
void CDRcalculationsdialog::UpdateGraphColors()
{
    for (CDoseResponseData& record : m_selections)
        for (size_t i = 0; i < m_concentrations.size() && i < m_conc_colours.size(); ++i)
            if (record.m_concentration == m_concentrations[i])
                record.m_colour = ToZvoColour(m_conc_colours[i]);
}

void CDRcalculationsdialog::UpdateDataTable()
{
    if (m_selections.empty())
        return;
    // The range goes in with the current average limits and comes back with those to keep, so it
    // is copied out again after the call.
    DoseResponseRange range{m_avg_resp_max, m_avg_resp_min};
    m_cycle_values = DoseResponseResultRows(m_concentrations, m_selections, m_resp_min, m_resp_max, range);
    m_avg_resp_max = range.max;
    m_avg_resp_min = range.min;
    m_num_cycles = int(m_cycle_values.size());
    // Comes last because the rows and their count must be in place first.
    CalculateMeanSd();
}

// The index counts in m_selections, not in the filtered list; one outside the range is ignored.
void CDRcalculationsdialog::CalculateDoseParameters(int index)
{
    if (index >= 0 && size_t(index) < m_selections.size())
        m_selections[size_t(index)].CalculateDoseParameters(m_calc_data.m_parameters);
}

// ---- The concentration table.

void CDRcalculationsdialog::OnConcTableEdited(wxGridEvent& event)
{
    // Only text typed into the spare row matters here. The row is appended later by OnIdle, so the
    // grid does not change size while it is still handling its own edit event.
    if (event.GetRow() == m_conc_sheet->GetNumberRows() - 1 &&
        !m_conc_sheet->GetCellValue(event.GetRow(), event.GetCol()).empty())
        m_conc_table_edited = true;
}

void CDRcalculationsdialog::OnIdle(wxIdleEvent& event)
{
    // Raw data changes are handled before the graph, so a redraw they request can take place in
    // the same pass.
    if (m_raw_data_changed)
        OnRawDataChanged();
    if (m_update_graph)
        UpdateGraph();
    if (m_conc_table_edited) {
        m_conc_table_edited = false;
        const int spare = m_conc_sheet->GetNumberRows() - 1;
        // The row is looked at again, since its text may have gone since the flag was set. If
        // spare row 3 has text, row 4 is appended as the new spare and row 3 becomes an ordinary
        // row.
        if (spare >= 0 && (!m_conc_sheet->GetCellValue(spare, CONC_COLUMN).empty() ||
                           !m_conc_sheet->GetCellValue(spare, LABEL_COLUMN).empty())) {
            m_conc_sheet->AppendRows(1);
            m_conc_colours.push_back(*wxBLUE);
            ++m_num_concentrations;
            const int row = spare + 1;
            m_conc_sheet->SetCellValue(row, CONC_COLUMN, wxEmptyString);
            m_conc_sheet->SetCellValue(row, LABEL_COLUMN, wxEmptyString);
            // Brings the vector to exactly one colour per sheet row, whatever its length was
            // before; ShowRowColour needs the new row's entry.
            m_conc_colours.resize(size_t(row) + 1, *wxBLUE);
            ShowRowColour(row);
        }
    }
    event.Skip();
}

void CDRcalculationsdialog::OnConcTableDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    // Only the colour cells react. The bounds test also keeps the index below valid, since each
    // sheet row needs an entry in m_conc_colours.
    if (event.GetCol() != COLOUR_COLUMN || row < 0 || size_t(row) >= m_conc_colours.size())
        return;
    m_conc_colours[size_t(row)] = AppResources::ChangeColor(this, m_conc_colours[size_t(row)]);
    m_conc_sheet->SetCellBackgroundColour(row, COLOUR_COLUMN, m_conc_colours[size_t(row)]);
    m_conc_sheet->ForceRefresh();
    m_update_graph = true;
    // Puts the new colour into the record at once; as a side effect the concentration list is
    // refilled.
    SaveParameterData();
}

void CDRcalculationsdialog::SetConcTableDropDown(wxCommandEvent& event)
{
    // The event's integer is the newly chosen study type. Only the editor on offer changes; labels
    // already entered stay.
    SetLabelEditor(event.GetInt());
}

void CDRcalculationsdialog::OnConcSelected(wxCommandEvent&)
{
    UpdateSelectionListBox();
    m_graph_view = 0;
    m_update_graph = true;
}

void CDRcalculationsdialog::OnTableCellSelected(wxGridEvent& event)
{
    // Rows of the results table are turned into list positions by taking off m_units_row, so rows
    // above it leave the choice alone.
    const int d = event.GetRow() - m_units_row;
    if (d >= 0 && d < int(m_cycle_list->GetCount()) - 2)
        m_cycle_list->SetSelection(d);
    // Selecting an item from code sends no event, so the selection list is refreshed here.
    UpdateSelectionListBox();
    event.Skip();
}

// ---- Other controls.

void CDRcalculationsdialog::OnSelectionStartComboChanged(wxCommandEvent&)
{
    // The mark text applies only to the first start choice. The parent is laid out again so that
    // the field's space is taken up or given back.
    m_mark_text_ctrl->Show(m_selection_start_combo->GetSelection() == 0);
    m_mark_text_ctrl->GetParent()->Layout();
}

void CDRcalculationsdialog::OnBaselineComboChanged(wxCommandEvent&)
{
    UpdateBaselineControls();
}

void CDRcalculationsdialog::UpdateBaselineControls()
{
    // The first baseline choice needs no time window, so its from and to fields and their labels
    // are hidden.
    const bool shown = m_baseline_choice->GetSelection() != 0;
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{m_baseline_from_spin, m_baseline_to_spin, m_baseline_from_label,
                                          m_baseline_to_label, m_baseline_sec_label})
        window->Show(shown);
    m_baseline_choice->GetParent()->Layout();
}

void CDRcalculationsdialog::OnClassifierChanged(wxCommandEvent&)
{
    // Only sets a flag, so several changes before the next idle event cost a single recalculation.
    m_raw_data_changed = true;
}
