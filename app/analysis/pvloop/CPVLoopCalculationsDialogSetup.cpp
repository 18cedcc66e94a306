// The set-up panel and the display sheet of the pressure-volume loop analysis dialog.
#include "CPVLoopCalculationsDialog.h"

#include "AnalysisSetupPages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int PV_ROW_BORDER = 2;
constexpr int PV_CONTROL_BORDER = 5;
constexpr int PV_SPIN_WIDTH = 50;

// A row of the "Settings" page: its controls vertically centred.
class SettingsRow
{
public:
    // The row's sizer is handed to the column at once and belongs to it from then on. The
    // SettingsRow itself owns nothing, which is why the callers can use it as a temporary that
    // ends with the statement.
    SettingsRow(wxWindow* page, wxSizer* column) : m_page(page), m_row(new wxBoxSizer(wxHORIZONTAL))
    {
        column->Add(m_row, 0, wxEXPAND | wxALL, PV_ROW_BORDER);
    }
    // The text as it reads: an ampersand is no mnemonic here.
    SettingsRow& Label(const wxString& text)
    {
        // A static text would take a single ampersand as the mark of a shortcut letter and not
        // show it; escaping doubles it so that it appears.
        return Add(new wxStaticText(m_page, wxID_STATIC, wxControl::EscapeMnemonics(text)));
    }
    // Returning the row lets calls be chained, and the controls stand from left to right in the
    // order of the calls.
    SettingsRow& Add(wxWindow* control)
    {
        m_row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, PV_CONTROL_BORDER);
        return *this;
    }

private:
    wxWindow* m_page;
    wxBoxSizer* m_row;
};

} // namespace

// Builds the notebook with its four pages and, beside it, the list of cycles. The pages fill the
// member pointers of their controls, so this has to run before LoadParameterData or
// ControlSettings touches them.
void CPVLoopCalculationsDialog::CreateSetupPanelControls()
{
    wxBoxSizer* columns = nullptr;
    wxBoxSizer* left = nullptr;
    // The sizer pointers start null and are set by this call; the cycle list below is added to the
    // columns it returns, so the order of the two is fixed.
    wxNotebook* notebook = AddSetupNotebookRow(columns, ID_NOTEBOOK, left, PV_ROW_BORDER, PV_CONTROL_BORDER);
    notebook->AddPage(CreateChannelsPage(notebook), _("Channels"));
    notebook->AddPage(CreateSettingsPage(notebook), _("Settings"));
    AddResultsPage(notebook, ID_RESULTS, _("Results"), wxTE_MULTILINE | wxTE_READONLY);
    notebook->AddPage(CreateDisplayPage(notebook), _("Display"));

    const CheckListColumnLayout layout{PV_ROW_BORDER, wxLEFT | wxRIGHT | wxTOP, PV_CONTROL_BORDER, wxEXPAND, 0};
    m_cycle_list = AddCheckListColumn(m_setup_panel, columns, _("Cycles \nSelected"), ID_CYCLE_LIST,
                                      wxLB_SINGLE | wxLB_NEEDED_SB, wxArrayString(), nullptr, layout);
}

// Lays out a grid of three columns: label, channel list and units. The channel lists start empty
// and are filled by LoadChannelLists.
wxWindow* CPVLoopCalculationsDialog::CreateChannelsPage(wxWindow* notebook)
{
    auto* page = new wxPanel(notebook, ID_CHANNELS_PAGE, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    page->SetSizer(grid);
    const int label_flags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int control_flags = wxALIGN_CENTER_VERTICAL | wxALL;
    // The list is passed as a reference to its pointer, so the control made here is stored
    // straight into the dialog's member. The units control is made by the caller because it
    // differs from row to row.
    auto add_row = [&](const wxString& label, wxComboBox*& channel, int channel_id, wxWindow* units) {
        grid->Add(new wxStaticText(page, wxID_STATIC, label), 0, label_flags, PV_CONTROL_BORDER);
        channel = AnalysisSetupPages::ReadOnlyList(page, channel_id, wxArrayString());
        grid->Add(channel, 0, control_flags, PV_CONTROL_BORDER);
        grid->Add(units, 0, control_flags, PV_CONTROL_BORDER);
    };
    m_pressure_units_combo = AnalysisSetupPages::ReadOnlyList(
        page, ID_PRESSURE_UNITS, AnalysisSetupPages::TranslatedItems({wxTRANSLATE("mmHg")}));
    // The selected position is what gets stored as the volume unit and what RelabelUnits compares
    // with VOLUME_UNIT_ML, so the order of the two items must not change.
    m_volume_units_combo = AnalysisSetupPages::ReadOnlyList(
        page, ID_VOLUME_UNITS, AnalysisSetupPages::TranslatedItems({wxTRANSLATE("uL"), wxTRANSLATE("mL")}));
    add_row(_("Pressure Channel"), m_pressure_channel_combo, ID_PRESSURE_CHANNEL, m_pressure_units_combo);
    add_row(_("Volume Channel"), m_volume_channel_combo, ID_VOLUME_CHANNEL, m_volume_units_combo);
    // The ECG has no unit, but an empty text still has to fill the third cell; otherwise the next
    // control added to the grid would move up into this row.
    add_row(_("ECG Channel"), m_ecg_channel_combo, ID_ECG_CHANNEL, new wxStaticText(page, wxID_STATIC, wxString()));
    return page;
}

// Builds the page from top to bottom, one SettingsRow per line. The choices are kept by their
// position in the list, so moving an item would change the meaning of records already saved, while
// a new item at the end leaves them valid.
wxWindow* CPVLoopCalculationsDialog::CreateSettingsPage(wxWindow* notebook)
{
    wxBoxSizer* column = nullptr;
    wxScrolledWindow* page = AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, column);
    m_use_ecg_checkbox = new wxCheckBox(page, ID_USE_ECG, _("Use ECG for detecting ED"));
    column->Add(m_use_ecg_checkbox, 0, wxALL, PV_CONTROL_BORDER);

    m_espvr_fit_choice = AnalysisSetupPages::ReadOnlyList(
        page, ID_ESPVR_FIT, AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Linear"), wxTRANSLATE("Quadratic")}));
    SettingsRow(page, column).Label(_("ESPVR Fit type")).Add(m_espvr_fit_choice);
    m_edpvr_fit_choice = AnalysisSetupPages::ReadOnlyList(
        page, ID_EDPVR_FIT,
        AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Exponential"), wxTRANSLATE("Exponential with Constant")}));
    SettingsRow(page, column).Label(_("EDPVR Fit type")).Add(m_edpvr_fit_choice);
    // The position in this list becomes es_algorithm in the settings. A stored number beyond the
    // four items falls back to "Max PV Ratio" when it is loaded.
    m_es_algorithm_choice = AnalysisSetupPages::ReadOnlyList(
        page, ID_ES_ALGORITHM,
        AnalysisSetupPages::TranslatedItems(
            {wxTRANSLATE("Max PV Ratio"), wxTRANSLATE("Max P"), wxTRANSLATE("Min dPdt"), wxTRANSLATE("Max dPdt")}));
    // The offset can be negative as well as positive, so the calculated point may be shifted
    // either way; 0 leaves it where the algorithm put it.
    m_es_offset_spin = AnalysisSetupPages::WholeSpin(page, ID_ES_OFFSET, -100, 100, 0, wxSize(PV_SPIN_WIDTH, -1));
    SettingsRow(page, column)
        .Label(_("ES Algorithm:"))
        .Add(m_es_algorithm_choice)
        .Label(_("Offset Calculated ES point by"))
        .Add(m_es_offset_spin);
    m_ed_offset_spin = AnalysisSetupPages::WholeSpin(page, ID_ED_OFFSET, -100, 100, 0, wxSize(PV_SPIN_WIDTH, -1));
    SettingsRow(page, column).Label(_("Offset Calculated ED point by")).Add(m_ed_offset_spin);
    m_prsw_choice = AnalysisSetupPages::ReadOnlyList(
        page, ID_PRSW, AnalysisSetupPages::TranslatedItems({wxTRANSLATE("EDV"), wxTRANSLATE("Vmax")}));
    SettingsRow(page, column).Label(_("Calculate PRSW using:")).Add(m_prsw_choice);
    // The limit is relative, as the text after the field says: 5 means 5 mmHg above the
    // end-diastolic pressure, not a pressure of 5 mmHg.
    m_tau_limit_spin = AnalysisSetupPages::WholeSpin(page, ID_TAU_LIMIT, 0, 15, 5, wxSize(PV_SPIN_WIDTH, -1));
    SettingsRow(page, column).Label(_("Tau: Fit upto")).Add(m_tau_limit_spin).Label(_("mmHg above EDP"));
    m_threshold_sensitivity_spin =
        AnalysisSetupPages::WholeSpin(page, ID_SENSITIVITY, 2, 10, 4, wxSize(PV_SPIN_WIDTH, -1));
    SettingsRow(page, column).Label(_("Cycle Detection Threshold Sensitivity")).Add(m_threshold_sensitivity_spin);
    m_wall_volume_spin = new wxSpinCtrlDouble(page, ID_WALL_VOLUME, wxT("0"), wxDefaultPosition,
                                              wxSize(PV_SPIN_WIDTH, -1), wxSP_ARROW_KEYS, 0.0, 10000.0, 0.0, 1.0);
    // Two decimals can be typed, although the arrows step by a whole unit.
    m_wall_volume_spin->SetDigits(2);
    SettingsRow(page, column).Label(_("Ventricular Wall Volume")).Add(m_wall_volume_spin);
    SettingsRow(page, column)
        .Add(new wxButton(page, ID_LOAD_OCCLUSION, _("Load Occlusion Data")))
        .Add(new wxButton(page, ID_SAVE_OCCLUSION, _("Save Occlusion Data")));
    m_p0v0_source_choice = AnalysisSetupPages::ReadOnlyList(
        page, ID_P0V0_SOURCE, AnalysisSetupPages::TranslatedItems({wxTRANSLATE(" Current Data ")}));
    SettingsRow(page, column).Label(_("Get P0 & V0 from:")).Add(m_p0v0_source_choice);
    // The scrollable area is computed from the sizer's contents, so this must come after the last
    // row; a row added later would not be counted.
    page->FitInside();
    return page;
}

// Builds the list of what the graph shows and, under it, the colour table. The table gets the
// remaining height, as it alone has a stretch factor.
wxWindow* CPVLoopCalculationsDialog::CreateDisplayPage(wxWindow* notebook)
{
    wxBoxSizer* column = nullptr;
    wxPanel* page = AnalysisSetupPages::ColumnPage(notebook, ID_DISPLAY_PAGE, column);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Show on PVLoop Graph"));
    column->Add(box, 0, wxEXPAND | wxALL, PV_CONTROL_BORDER);
    const wxArrayString items = AnalysisSetupPages::TranslatedItems(
        {wxTRANSLATE("PV Loops"), wxTRANSLATE("ES location"), wxTRANSLATE("ED location"), wxTRANSLATE("ESPVR "),
         wxTRANSLATE("EDPVR"), wxTRANSLATE("Ees vs Ea"), wxTRANSLATE("Tau start"), wxTRANSLATE("Tau stop"),
         wxTRANSLATE("Average Loop")});
    // The list is a child of the static box rather than of the page, which is how wxWidgets
    // expects controls inside a box to be parented.
    m_show_on_graph_checklist =
        new wxCheckListBox(box->GetStaticBox(), ID_SHOW_ON_GRAPH, wxDefaultPosition, wxDefaultSize, items, wxLB_SINGLE);
    // The enumerators serve as positions in the list, so the order of the items above must follow
    // them. Items after SHOW_EDPVR start unchecked.
    for (unsigned item = SHOW_PV_LOOPS; item <= SHOW_EDPVR; ++item)
        m_show_on_graph_checklist->Check(item, true);
    box->Add(m_show_on_graph_checklist, 0, wxEXPAND | wxALL, PV_CONTROL_BORDER);
    m_display_table = new wxGrid(page, ID_DISPLAY_TABLE, wxDefaultPosition, wxSize(250, -1),
                                 wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN, wxT("wxSheet"));
    // Only the fixed rows are made here; OnSetupDisplaySheet adds one for each occlusion set.
    m_display_table->CreateGrid(int(NUM_DISPLAY_COLOURS), 2);
    column->Add(m_display_table, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, PV_CONTROL_BORDER);
    return page;
}

// Brings the colour table in line with the fixed items and the loaded occlusion sets. It can be
// called again whenever the sets change, since it adjusts the existing grid instead of making a
// new one.
void CPVLoopCalculationsDialog::OnSetupDisplaySheet()
{
    // Without a table there is nothing to fill, so a call before the display page exists does
    // nothing.
    if (!m_display_table)
        return;
    const size_t rows = NUM_DISPLAY_COLOURS + m_occlusion_sets.size();
    // Colours already chosen keep their places, new rows start blue, and rows that vanish lose
    // their colour. The loop below relies on one colour per row.
    m_display_colours.resize(rows, wxColour(0, 0, 255));
    wxGrid* sheet = m_display_table;
    // Repainting is held back until the matching EndBatch, so no return may be placed between the
    // two.
    sheet->BeginBatch();
    sheet->ClearGrid();
    // ClearGrid empties the cells but keeps the rows, so the count is adjusted separately. With 8
    // rows present and 6 needed, two are deleted from row 6 on; with 6 present and 8 needed, two
    // are appended.
    const int have = sheet->GetNumberRows();
    if (have < int(rows))
        sheet->AppendRows(int(rows) - have);
    else if (have > int(rows))
        sheet->DeleteRows(int(rows), have - int(rows));
    sheet->SetColLabelValue(0, _("Type"));
    sheet->SetColLabelValue(1, _("Color"));
    sheet->SetRowLabelSize(50);
    sheet->SetColSize(0, 200);
    sheet->SetColSize(1, 100);
    // The static table holds the untranslated texts; they are translated when a cell is filled, so
    // the language in use at that moment counts.
    static const char* const names[NUM_DISPLAY_COLOURS] = {
        wxTRANSLATE("Selected Loop"),    wxTRANSLATE("PV Loops"),  wxTRANSLATE("PVR lines"),
        wxTRANSLATE("ED,ES,Tau Points"), wxTRANSLATE("Ees vs Ea"), wxTRANSLATE("Average Loop")};
    for (size_t r = 0; r < rows; ++r) {
        const int row = int(r);
        // Rows past the fixed ones belong to occlusion sets: row NUM_DISPLAY_COLOURS shows set 0,
        // the next one set 1, and so on.
        sheet->SetCellValue(row, 0,
                            r < NUM_DISPLAY_COLOURS ? wxGetTranslation(names[r])
                                                    : m_occlusion_sets[r - NUM_DISPLAY_COLOURS].m_occlusion_name);
        sheet->SetCellValue(row, 1, wxString());
        // The colour is shown as the cell's background, with the text left empty. The cell is
        // read-only so that no text editor opens over it.
        sheet->SetCellBackgroundColour(row, 1, m_display_colours[r]);
        sheet->SetReadOnly(row, 1, true);
    }
    sheet->EndBatch();
    sheet->ForceRefresh();
}
