#include "CSubjectDialog.h"

#include "CCompChannelSettings.h"
#include "CFixedChoice.h"
#include "CGasUnitsCalDialog.h"
#include "CMetabolicChannelRoles.h"
#include "CMetabolicSetupUnits.h"
#include "CPlxDocument.h"
#include "CProtocolStageRow.h"
#include "CSheetGrid.h"
#include "CSubject.h"
#include "CZvoOnlineCalcData.h"
#include "SubjectFileChooser.h"
#include "ZvoColourConversion.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr int NUM_CALCULATIONS = 19;
constexpr int GRAPH_COLUMNS = 5;
constexpr int NO_MIXING_CHAMBER_INDEX = 10;

enum GraphColumn
{
    GRAPH_VARIABLE,
    GRAPH_ENABLE,
    GRAPH_COLOUR,
    GRAPH_YMAX,
    GRAPH_YMIN
};

// The channel-vector entry of each role's list, in the order of the lists.
constexpr size_t ROLE_ENTRIES[CSubjectDialog::NUM_ROLES] = {1, 0, 2, 3, 4, 8};

// Whether the role's list starts with "None".
bool IsOptionalRole(int role)
{
    return role >= CSubjectDialog::ROLE_HEART_RATE;
}

wxString GraphNumber(double value)
{
    return CProtocolStageRow::FormatNumber(value, '.');
}

// The leading decimal number of a text, a point as its separator; fallback without one.
double LeadingDecimal(const wxString& text, double fallback)
{
    double value = 0;
    bool whole = false;
    return CProtocolStageRow::LeadingNumber(text, '.', value, whole) ? value : fallback;
}

// The colour of a "Color" cell: a colour name or a colour string; black when the text
// names no colour.
CZvoColour CellColour(const wxString& text)
{
    wxColour colour;
    if (!colour.Set(text.Strip(wxString::both)))
        return CZvoColour(0, 0, 0);
    return ToZvoColour(colour);
}

wxString ColourText(const CZvoColour& colour)
{
    return ToWxColour(colour).GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}

void SelectWithin(wxChoice* choice, int entry)
{
    if (entry >= 0 && entry < static_cast<int>(choice->GetCount()))
        choice->SetSelection(entry);
}

// An integer spin field with arrow keys.
wxSpinCtrl* IntegerField(wxWindow* page, int id, int lo, int hi, int value)
{
    return new wxSpinCtrl(page, id, wxString::Format(wxT("%d"), value), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, lo, hi, value);
}

// A page of the notebook laid out by `sizer`.
wxPanel* SubjectPage(wxWindow* notebook, wxSizer* sizer)
{
    auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    page->SetSizer(sizer);
    return page;
}

// A concentration in percent with two decimals and arrow keys, showing `value`.
wxSpinCtrlDouble* SubjectPercentField(wxWindow* page, int id, const wxString& text, double value)
{
    auto* spin =
        new wxSpinCtrlDouble(page, id, text, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, value, 1);
    spin->SetDigits(2);
    spin->SetValue(value);
    return spin;
}

// A label left of its field, in a two-column grid.
void AddLabelled(wxWindow* page, wxFlexGridSizer* grid, const wxString& label, wxWindow* field)
{
    grid->Add(new wxStaticText(page, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// A label, a field and its unit in one row of a three-column grid.
void AddWithUnit(wxWindow* page, wxFlexGridSizer* grid, const wxString& label, wxWindow* field, const wxString& unit)
{
    AddLabelled(page, grid, label, field);
    grid->Add(new wxStaticText(page, wxID_STATIC, unit), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSubjectDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CSubjectDialog, CZvoDialog)
    EVT_BUTTON(CSubjectDialog::ID_LOAD_SUBJECT, CSubjectDialog::OnLoadSubject)
        EVT_BUTTON(CSubjectDialog::ID_HARDWARE_GAS_CAL, CSubjectDialog::OnAmborHardwareGasCalButtonClick)
            EVT_BUTTON(CSubjectDialog::ID_PUMP_SPEED_BUTTON, CSubjectDialog::OnAmborPumpSpeedButtonClick)
                wxEND_EVENT_TABLE()

                    CSubjectDialog::CSubjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : CSubjectDialog()
{
    Create(parent, id, caption, pos, size, style);
}

bool CSubjectDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CSubjectDialog::Init()
{
    m_notebook = nullptr;
    m_name_text = nullptr;
    m_protocol_text = nullptr;
    m_age_spin = nullptr;
    m_sex_choice = nullptr;
    m_height_unit_choice = nullptr;
    m_height_spin = nullptr;
    m_weight_unit_choice = nullptr;
    m_weight_spin = nullptr;
    m_max_hr_spin = nullptr;
    m_systolic_spin = nullptr;
    m_diastolic_spin = nullptr;
    m_channel_choices.fill(nullptr);
    m_control_equipment_choice = nullptr;
    m_average_spin = nullptr;
    m_o2_inhaled_spin = nullptr;
    m_co2_inhaled_spin = nullptr;
    m_calculations_list = nullptr;
    m_graph_size_spin = nullptr;
    m_test_duration_spin = nullptr;
    m_graph_grid = nullptr;
    m_cal_o2_text = nullptr;
    m_cal_co2_text = nullptr;
    m_pump_speed_spin = nullptr;
}

// ---- The controls.

void CSubjectDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_DEFAULT);
    m_notebook->AddPage(CreateSubjectPage(), _("Subject"));
    m_notebook->AddPage(CreateSettingsPage(), _("Settings"));
    m_notebook->AddPage(CreateGraphsPage(), _("Online Graphs"));
    m_notebook->AddPage(CreateHardwarePage(), _("Hardware"));
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

wxWindow* CSubjectDialog::CreateSubjectPage()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxPanel* page = SubjectPage(m_notebook, column);
    column->Add(new wxButton(page, ID_LOAD_SUBJECT, _("Load Subject")), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxEXPAND, 0);

    m_name_text = new wxTextCtrl(page, ID_NAME, wxString(), wxDefaultPosition, wxSize(200, -1));
    AddLabelled(page, grid, _("Name"), m_name_text);
    m_protocol_text = new wxTextCtrl(page, ID_PROTOCOL, wxString(), wxDefaultPosition, wxSize(200, -1));
    AddLabelled(page, grid, _("Protocol"), m_protocol_text);
    m_age_spin = IntegerField(page, ID_AGE, 0, 1000, 0);
    AddLabelled(page, grid, _("Age"), m_age_spin);
    m_sex_choice = CFixedChoice::Make(page, ID_SEX, {_("Male"), _("Female")});
    AddLabelled(page, grid, _("Sex"), m_sex_choice);

    m_height_unit_choice = CFixedChoice::Make(page, ID_HEIGHT_UNIT, {_("Height(cm)"), _("Height(in)")});
    grid->Add(m_height_unit_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_height_spin = IntegerField(page, ID_HEIGHT, 1, 1000, 1);
    grid->Add(m_height_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_weight_unit_choice = CFixedChoice::Make(page, ID_WEIGHT_UNIT, {_("Weight(kg)"), _("Weight(Lbs)")});
    grid->Add(m_weight_unit_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_weight_spin = IntegerField(page, ID_WEIGHT, 1, 1000, 1);
    grid->Add(m_weight_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_max_hr_spin = IntegerField(page, ID_MAX_HR, 0, 1000, 0);
    AddLabelled(page, grid, _("Maximum Heart Rate"), m_max_hr_spin);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Blood Pressure")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* pressure = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(pressure, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_systolic_spin = IntegerField(page, ID_SYSTOLIC, 0, 500, 0);
    pressure->Add(m_systolic_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pressure->Add(new wxStaticText(page, wxID_STATIC, _("/")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_diastolic_spin = IntegerField(page, ID_DIASTOLIC, 0, 500, 0);
    pressure->Add(m_diastolic_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return page;
}

wxWindow* CSubjectDialog::CreateSettingsPage()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxPanel* page = SubjectPage(m_notebook, row);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALL, 0);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    column->Add(grid, 0, wxALL, 0);

    const wxString labels[NUM_ROLES] = {_("CO2 Channel"),        _("O2 Channel"),     _("Volume Channel"),
                                        _("Heart rate Channel"), _("Energy Channel"), _("Respiratory Rate Ch.")};
    const int ids[NUM_ROLES] = {ID_CO2_CHANNEL, ID_O2_CHANNEL,     ID_VOLUME_CHANNEL,
                                ID_HR_CHANNEL,  ID_ENERGY_CHANNEL, ID_RESP_CHANNEL};
    for (int role = 0; role < NUM_ROLES; ++role) {
        m_channel_choices[static_cast<size_t>(role)] = new wxChoice(page, ids[role]);
        AddWithUnit(page, grid, labels[role], m_channel_choices[static_cast<size_t>(role)], wxString());
        if (!IsOptionalRole(role))
            m_channel_choices[static_cast<size_t>(role)]->Bind(wxEVT_CHOICE,
                                                               [this](wxCommandEvent&) { ShowMissingChannels(); });
    }
    m_missing_text = new wxStaticText(page, wxID_STATIC, wxString());
    column->Add(m_missing_text, 0, wxALL, 5);
    m_control_equipment_choice = CFixedChoice::Make(
        page, ID_CONTROL_EQUIPMENT,
        {_("None"), _("Trackmaster Treadmill"), _("Lode Ergometer"), _("Ant+ FEC Trainer"), _("Monark Ergometer")});
    AddWithUnit(page, grid, _("Control Equipment"), m_control_equipment_choice, wxString());
    // The equipment is chosen with the protocol; the entry stays for the record's sake.
    m_control_equipment_choice->Hide();

    // At least one second: an average of nothing would stop the calculator's rows.
    m_average_spin = IntegerField(page, ID_AVERAGE, 1, 10000, 20);
    AddWithUnit(page, grid, _("Average"), m_average_spin, _("seconds"));
    m_o2_inhaled_spin = SubjectPercentField(page, ID_O2_INHALED, wxT("20.93"), 20.9);
    AddWithUnit(page, grid, _("O2 Conc. in Inhaled Air"), m_o2_inhaled_spin, _("%"));
    m_co2_inhaled_spin = SubjectPercentField(page, ID_CO2_INHALED, wxT("0.04"), 0.04);
    AddWithUnit(page, grid, _("CO2 Conc. in Inhaled Air"), m_co2_inhaled_spin, _("%"));

    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Calculations"));
    row->Add(box, 1, wxEXPAND | wxALL, 5);
    m_calculations_list = new wxListBox(box->GetStaticBox(), ID_CALCULATIONS, wxDefaultPosition, wxDefaultSize, 0,
                                        nullptr, wxLB_EXTENDED);
    box->Add(m_calculations_list, 1, wxEXPAND | wxALL, 5);
    return page;
}

wxWindow* CSubjectDialog::CreateGraphsPage()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxPanel* page = SubjectPage(m_notebook, column);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    column->Add(grid, 0, wxALL, 0);
    m_graph_size_spin = IntegerField(page, ID_GRAPH_SIZE, 100, 10000, 300);
    AddWithUnit(page, grid, _("Graph Size:"), m_graph_size_spin, _("px"));
    m_test_duration_spin = IntegerField(page, ID_TEST_DURATION, 5, 1000, 30);
    AddWithUnit(page, grid, _("Test Duration"), m_test_duration_spin, _("minutes"));
    m_graph_grid =
        new CSheetGrid(page, ID_GRAPH_GRID, wxDefaultPosition, wxSize(250, 150), wxHSCROLL | wxVSCROLL | wxWANTS_CHARS);
    m_graph_grid->CreateSheet(NUM_GRAPH_ROWS, GRAPH_COLUMNS);
    column->Add(m_graph_grid, 1, wxEXPAND | wxALL, 5);
    return page;
}

wxWindow* CSubjectDialog::CreateHardwarePage()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxPanel* page = SubjectPage(m_notebook, column);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* gases = new wxBoxSizer(wxHORIZONTAL);
    column->Add(gases, 0, wxALL, 0);
    gases->Add(new wxStaticText(page, wxID_STATIC, _("Cal Gas : ")), 0, centred, 5);
    gases->Add(new wxStaticText(page, wxID_STATIC, _("O2 =")), 0, centred, 5);
    m_cal_o2_text = new wxTextCtrl(page, ID_CAL_O2, wxT("12.0"), wxDefaultPosition, wxSize(40, -1));
    CGasUnitsCalDialog::FitFieldToConcentration(*m_cal_o2_text);
    gases->Add(m_cal_o2_text, 0, centred, 5);
    gases->Add(new wxStaticText(page, wxID_STATIC, _("%  CO2 =")), 0, centred, 5);
    m_cal_co2_text = new wxTextCtrl(page, ID_CAL_CO2, wxT("5.0"), wxDefaultPosition, wxSize(40, -1));
    CGasUnitsCalDialog::FitFieldToConcentration(*m_cal_co2_text);
    gases->Add(m_cal_co2_text, 0, centred, 5);
    gases->Add(new wxStaticText(page, wxID_STATIC, _("%")), 0, centred, 5);
    column->Add(new wxButton(page, ID_HARDWARE_GAS_CAL, _("Hardware Gas Calibration")), 0, wxALL, 5);

    auto* pump = new wxBoxSizer(wxHORIZONTAL);
    column->Add(pump, 0, wxALL, 0);
    pump->Add(new wxButton(page, ID_PUMP_SPEED_BUTTON, _("Set Pump Speed")), 0, centred, 5);
    m_pump_speed_spin = IntegerField(page, ID_PUMP_SPEED, 100, 5000, 1000);
    pump->Add(m_pump_speed_spin, 0, centred, 5);
    pump->Add(new wxStaticText(page, wxID_STATIC, _("Stroke length")), 0, centred, 5);
    return page;
}

bool CSubjectDialog::HasHardwarePage() const
{
    return m_notebook->GetPageCount() == 4;
}

// ---- From the document's records.

void CSubjectDialog::SetupDialogParameters(CPlxDocument* doc, int index)
{
    m_index = index;
    m_document = doc;
    CDataModule& data_module = doc->DataModule();
    CAcquisitionModule& acquisition = data_module.GetAcquisitionModule();
    if (acquisition.IsGasAnalyser() && doc->IsRecordingEnabled(false)) {
        m_pump_speed_spin->SetValue(acquisition.GetPumpSpeed());
    } else if (HasHardwarePage()) {
        m_notebook->DeletePage(3);
        m_cal_o2_text = nullptr;
        m_cal_co2_text = nullptr;
        m_pump_speed_spin = nullptr;
    }

    m_calculations_list->Clear();
    std::map<int, wxString> titles;
    doc->GetChTitlesMap(titles);
    std::map<int, wxString> units;
    data_module.GetChUnitsMap(units);
    const CMetabolicChannelRoles found = CMetabolicChannelRoles::FromTitles(titles, units);
    std::array<int, NUM_ROLES> roles = {found.m_co2,        found.m_o2,     found.m_volume,
                                        found.m_heart_rate, found.m_energy, found.m_resp_rate};
    if (index != NO_MIXING_CHAMBER_INDEX) {
        m_table_settings = data_module.GetAdvAnalysisTableSettings(CDataModule::MIXING_CHAMBER_ANALYSIS);
        LoadStoredSettings();
        const std::vector<int32_t>& channels = m_table_settings.m_channels;
        for (int role = 0; role < NUM_ROLES; ++role) {
            const size_t entry = ROLE_ENTRIES[role];
            if (entry < channels.size())
                roles[static_cast<size_t>(role)] = channels[entry];
        }
        const std::vector<wxString>& labels = CZvoOnlineCalcData::Online_MC_Long_Labels;
        for (size_t k = 0; k < std::min<size_t>(NUM_CALCULATIONS, labels.size()); ++k)
            m_calculations_list->Append(wxGetTranslation(labels[k]));
        for (int32_t used : data_module.GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER).m_values_used) {
            if (used >= 0 && used < static_cast<int32_t>(m_calculations_list->GetCount()))
                m_calculations_list->SetSelection(used);
        }
    }
    FillChannelLists(titles, roles);
    FillGraphGrid();
    FitToSizer();
}

void CSubjectDialog::LoadStoredSettings()
{
    const std::vector<int32_t>& channels = m_table_settings.m_channels;
    const size_t n = channels.size();
    if (n >= 6)
        SelectWithin(m_sex_choice, channels[5]);
    if (n >= 7)
        SelectWithin(m_weight_unit_choice, channels[6]);
    if (n >= 8)
        SelectWithin(m_height_unit_choice, channels[7]);
    m_control_equipment_choice->SetSelection(0);
    if (n >= 10)
        SelectWithin(m_control_equipment_choice, channels[9]);

    const std::vector<double>& values = m_table_settings.m_parameters;
    using U = CMetabolicSetupUnits;
    if (values.size() >= 19) {
        m_o2_inhaled_spin->SetValue(values[0]);
        m_co2_inhaled_spin->SetValue(values[1]);
        m_average_spin->SetValue(U::WholeWithin(values[2], m_average_spin->GetMin(), m_average_spin->GetMax()));
        m_height_spin->SetValue(U::WholeWithin(values[4], m_height_spin->GetMin(), m_height_spin->GetMax()));
        m_age_spin->SetValue(U::WholeWithin(values[5], m_age_spin->GetMin(), m_age_spin->GetMax()));
        m_max_hr_spin->SetValue(U::WholeWithin(values[18], m_max_hr_spin->GetMin(), m_max_hr_spin->GetMax()));
        m_stored_weight_kg = values[3];
        m_weight_spin->SetValue(U::ShownWeight(values[3], m_weight_unit_choice->GetSelection() == 1));
        m_shown_weight = m_weight_spin->GetValue();
        m_shown_weight_unit = m_weight_unit_choice->GetSelection();
    }
    if (values.size() >= 21) {
        m_systolic_spin->SetValue(U::WholeWithin(values[19], 0, 500));
        m_diastolic_spin->SetValue(U::WholeWithin(values[20], 0, 500));
    }
    const wxArrayString& texts = m_table_settings.m_text_parameters;
    if (texts.GetCount() >= 3) {
        m_name_text->ChangeValue(texts[1]);
        m_protocol_text->ChangeValue(texts[2]);
    }
}

void CSubjectDialog::FillChannelLists(const std::map<int, wxString>& titles, const std::array<int, NUM_ROLES>& roles)
{
    for (int role = 0; role < NUM_ROLES; ++role) {
        wxChoice* list = m_channel_choices[static_cast<size_t>(role)];
        std::vector<int>& items = m_channel_items[static_cast<size_t>(role)];
        list->Clear();
        items.clear();
        if (IsOptionalRole(role)) {
            list->Append(_("None"));
            items.push_back(NO_CHANNEL);
            list->SetSelection(0);
        }
        for (const auto& [channel, title] : titles) {
            if (channel == roles[static_cast<size_t>(role)])
                list->SetSelection(list->Append(title));
            else
                list->Append(title);
            items.push_back(channel);
        }
        // A stored channel that is gone falls back to the first; a role that no channel
        // fills (-1) stays without a selection.
        if (!IsOptionalRole(role) && roles[static_cast<size_t>(role)] >= 0 && list->GetSelection() == wxNOT_FOUND &&
            list->GetCount() > 0)
            list->SetSelection(0);
    }
    ShowMissingChannels();
}

void CSubjectDialog::FillGraphGrid()
{
    m_graph_grid->ClearGrid();
    m_graph_grid->CreateSheet(NUM_GRAPH_ROWS, GRAPH_COLUMNS);
    const wxString headings[GRAPH_COLUMNS] = {_("Variable"), _("enable"), _("Color"), _("Ymax"), _("Ymin")};
    const int widths[GRAPH_COLUMNS] = {150, 50, 50, 75, 75};
    m_graph_grid->SetRowLabelSize(30);
    for (int c = 0; c < GRAPH_COLUMNS; ++c) {
        m_graph_grid->SetColLabelValue(c, headings[c]);
        m_graph_grid->SetColSize(c, widths[c]);
    }
    auto* enable = new wxGridCellAttr;
    enable->SetRenderer(new wxGridCellBoolRenderer);
    enable->SetEditor(new wxGridCellBoolEditor);
    m_graph_grid->SetColAttr(GRAPH_ENABLE, enable);

    const std::vector<wxString>& labels = CZvoOnlineCalcData::Online_MC_Short_Labels;
    const std::vector<float>& ymax = CZvoOnlineCalcData::Online_MC_YMAX;
    const std::vector<float>& ymin = CZvoOnlineCalcData::Online_MC_YMIN;
    for (int row = 0; row < NUM_GRAPH_ROWS; ++row) {
        const size_t output = static_cast<size_t>(row + FIRST_GRAPH_OUTPUT);
        m_graph_grid->SetCellText(row, GRAPH_VARIABLE, output < labels.size() ? labels[output] : wxString());
        m_graph_grid->SetCellText(row, GRAPH_ENABLE, wxT("0"));
        m_graph_grid->SetCellText(row, GRAPH_COLOUR, _("Black"));
        m_graph_grid->SetCellText(row, GRAPH_YMAX, output < ymax.size() ? GraphNumber(ymax[output]) : wxString());
        m_graph_grid->SetCellText(row, GRAPH_YMIN, output < ymin.size() ? GraphNumber(ymin[output]) : wxString());
    }

    const COnlineMCGraphSetupData& setup = m_document->DataModule().GetMetabolicGraphSetup();
    m_test_duration_spin->SetValue(CMetabolicSetupUnits::DurationMinutes(setup.m_time_max));
    m_graph_size_spin->SetValue(setup.m_graph_width);
    for (const CYaxisData& axis : setup.m_yaxes) {
        const int row = axis.m_value_index - FIRST_GRAPH_OUTPUT;
        if (row < 0 || row >= NUM_GRAPH_ROWS)
            continue;
        m_graph_grid->SetCellText(row, GRAPH_ENABLE, wxT("1"));
        m_graph_grid->SetCellText(row, GRAPH_YMAX, GraphNumber(axis.m_ymax));
        m_graph_grid->SetCellText(row, GRAPH_YMIN, GraphNumber(axis.m_ymin));
        m_graph_grid->SetCellText(row, GRAPH_COLOUR, ColourText(axis.m_colour));
    }
}

void CSubjectDialog::ShowMissingChannels()
{
    CMetabolicChannelRoles chosen;
    chosen.m_co2 = SelectedChannel(ROLE_CO2);
    chosen.m_o2 = SelectedChannel(ROLE_O2);
    chosen.m_volume = SelectedChannel(ROLE_VOLUME);
    m_missing_text->SetLabel(chosen.Missing());
    m_missing_text->GetParent()->Layout();
}

// ---- Back into the records.

int CSubjectDialog::SelectedChannel(Role role) const
{
    const wxChoice* list = m_channel_choices[static_cast<size_t>(role)];
    const std::vector<int>& items = m_channel_items[static_cast<size_t>(role)];
    const int entry = list->GetSelection();
    if (entry < 0 || entry >= static_cast<int>(items.size()))
        return -1;
    const int channel = items[static_cast<size_t>(entry)];
    return channel == NO_CHANNEL ? -1 : channel;
}

void CSubjectDialog::GetDataFromDialog(CZvoOnlineCalcData* record, CCompChannelSettings* channel)
{
    record->m_channels.assign(10, 0);
    for (int role = 0; role < NUM_ROLES; ++role)
        record->m_channels[ROLE_ENTRIES[role]] = SelectedChannel(static_cast<Role>(role));
    record->m_channels[9] = m_control_equipment_choice->GetSelection();

    record->m_values_used.clear();
    wxArrayInt selected;
    m_calculations_list->GetSelections(selected);
    for (int row : selected)
        record->m_values_used.push_back(row);
    std::sort(record->m_values_used.begin(), record->m_values_used.end());
    record->m_widths.resize(m_calculations_list->GetCount(), 100);
    record->m_export_mode = 0;

    if (m_index != NO_MIXING_CHAMBER_INDEX) {
        record->m_params.resize(5, 0.0);
        record->m_units1 =
            m_document->DataModule().GetAcquisitionSettings().GetChannelUnitsSettings(SelectedChannel(ROLE_CO2));
        record->m_type = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
        record->m_params[1] = m_o2_inhaled_spin->GetValue();
        record->m_params[2] = m_co2_inhaled_spin->GetValue();
        record->m_params[0] = m_average_spin->GetValue();
        StoreAnalysisSettings(*record);
    }

    if (channel != nullptr) {
        // The computed channel's sources must name a channel; the record's -1 keeps the
        // calculation idle.
        channel->m_source_channels[1] = std::max(SelectedChannel(ROLE_CO2), 0);
        channel->m_source_channels[2] = std::max(SelectedChannel(ROLE_O2), 0);
        channel->m_source_channels[3] = std::max(SelectedChannel(ROLE_VOLUME), 0);
        channel->m_extra_parameters = record->m_params;
    }
    StoreGraphSetup();
}

void CSubjectDialog::StoreAnalysisSettings(CZvoOnlineCalcData& record)
{
    std::vector<int32_t>& channels = m_table_settings.m_channels;
    if (channels.size() < 10)
        channels.resize(10, 0);
    for (size_t entry : {0, 1, 2, 3, 4, 8})
        channels[entry] = record.m_channels[entry];
    channels[5] = m_sex_choice->GetSelection();
    channels[7] = m_height_unit_choice->GetSelection();
    channels[6] = m_weight_unit_choice->GetSelection();
    // A weight shown as a whole number of the other unit comes back only when it was edited:
    // 71 kg shown as 156 lbs would return as 70.909 kg.
    const bool pounds = m_weight_unit_choice->GetSelection() == 1;
    const bool weight_edited =
        m_weight_spin->GetValue() != m_shown_weight || m_weight_unit_choice->GetSelection() != m_shown_weight_unit;
    const double kilograms =
        weight_edited ? CMetabolicSetupUnits::WeightKilograms(m_weight_spin->GetValue(), pounds) : m_stored_weight_kg;
    record.m_params[3] = kilograms;
    channels[9] = record.m_channels[9];

    std::vector<double>& values = m_table_settings.m_parameters;
    if (values.size() < 22)
        values.resize(22, 0.0);
    values[0] = m_o2_inhaled_spin->GetValue();
    values[1] = m_co2_inhaled_spin->GetValue();
    values[2] = m_average_spin->GetValue();
    values[3] = kilograms;
    values[4] = m_height_spin->GetValue();
    values[5] = m_age_spin->GetValue();
    values[18] = m_max_hr_spin->GetValue();
    values[19] = m_systolic_spin->GetValue();
    values[20] = m_diastolic_spin->GetValue();

    wxArrayString& texts = m_table_settings.m_text_parameters;
    while (texts.GetCount() < 3)
        texts.Add(wxString());
    texts[1] = m_name_text->GetValue();
    texts[2] = m_protocol_text->GetValue();

    m_document->DataModule().SetAdvAnalysisTableSettings(CDataModule::MIXING_CHAMBER_ANALYSIS, m_table_settings);
    record.m_channels = channels;
    // The document's earlier tests are those of the subject file loaded here; without a
    // load they stay as they were.
    if (m_subject_loaded)
        m_document->SubjectTests() = m_subject_tests;
}

void CSubjectDialog::StoreGraphSetup()
{
    m_graph_grid->SaveEditControlValue();
    COnlineMCGraphSetupData& setup = m_document->DataModule().GetMetabolicGraphSetup();
    setup.m_time_max = m_test_duration_spin->GetValue() * 60;
    setup.m_graph_width = m_graph_size_spin->GetValue();
    setup.m_yaxes.clear();
    for (int row = 0; row < NUM_GRAPH_ROWS; ++row) {
        if (m_graph_grid->GetCellText(row, GRAPH_ENABLE) != wxT("1"))
            continue;
        CYaxisData axis;
        axis.m_title = m_graph_grid->GetCellText(row, GRAPH_VARIABLE);
        axis.m_colour = CellColour(m_graph_grid->GetCellText(row, GRAPH_COLOUR));
        axis.m_ymax = static_cast<float>(LeadingDecimal(m_graph_grid->GetCellText(row, GRAPH_YMAX), 0));
        axis.m_ymin = static_cast<float>(LeadingDecimal(m_graph_grid->GetCellText(row, GRAPH_YMIN), 0));
        axis.m_value_index = row + FIRST_GRAPH_OUTPUT;
        setup.m_yaxes.push_back(axis);
    }
}

// ---- Handlers.

void CSubjectDialog::OnLoadSubject(wxCommandEvent&)
{
    const wxString path = SubjectFileChooser::ChooseToOpen(this);
    CSubjectFileLines lines;
    bool read = false;
    if (!path.empty()) {
        // A file that cannot be read loads nothing, without a message.
        if (wxFileExists(path)) {
            wxLogNull quiet;
            wxFileInputStream in(path);
            read = in.IsOk() && CSubject::ReadLines(in, lines);
        }
    }
    if (read) {
        m_subject_loaded = true;
        ApplySubjectLines(lines);
    }
    if (m_max_hr_spin->GetValue() < 1)
        m_max_hr_spin->SetValue(CMetabolicSetupUnits::WholeWithin(220 - m_age_spin->GetValue(), m_max_hr_spin->GetMin(),
                                                                  m_max_hr_spin->GetMax()));
}

void CSubjectDialog::ApplySubjectLines(const CSubjectFileLines& lines)
{
    auto first = [&lines](const wxString& keyword, size_t k, wxString& value) {
        const std::vector<wxString>* values = lines.Values(keyword);
        if (values == nullptr || values->size() <= k)
            return false;
        value = (*values)[k];
        return true;
    };
    auto number = [&first](const wxString& keyword, size_t k, int& value) {
        wxString text;
        double read = 0;
        bool whole = false;
        if (!first(keyword, k, text) || !CProtocolStageRow::LeadingNumber(text, '.', read, whole))
            return false;
        value = CMetabolicSetupUnits::WholeWithin(read, INT32_MIN, INT32_MAX);
        return true;
    };
    auto spin = [&number](const wxString& keyword, size_t k, wxSpinCtrl* field) {
        int value = 0;
        if (number(keyword, k, value))
            field->SetValue(std::clamp(value, field->GetMin(), field->GetMax()));
    };
    auto choice = [&number](const wxString& keyword, wxChoice* field) {
        int value = 0;
        if (number(keyword, 0, value))
            SelectWithin(field, value);
    };

    wxString name;
    if (first(wxT("NAME"), 0, name))
        m_name_text->ChangeValue(name);
    spin(wxT("AGE"), 0, m_age_spin);
    choice(wxT("SEX"), m_sex_choice);
    choice(wxT("WEIGHT"), m_weight_unit_choice);
    spin(wxT("WEIGHT"), 1, m_weight_spin);
    choice(wxT("HEIGHT"), m_height_unit_choice);
    spin(wxT("HEIGHT"), 1, m_height_spin);
    spin(wxT("MAXHR"), 0, m_max_hr_spin);

    for (const CSubjectTimedData& test : lines.m_tests) {
        if (!test.m_start_time.IsValid())
            continue;
        const bool listed = std::any_of(m_subject_tests.begin(), m_subject_tests.end(), [&test](const auto& earlier) {
            return earlier.m_start_time.IsEqualTo(test.m_start_time);
        });
        if (!listed)
            m_subject_tests.push_back(test);
    }
}

void CSubjectDialog::OnAmborHardwareGasCalButtonClick(wxCommandEvent&)
{
    const double o2 = LeadingDecimal(m_cal_o2_text->GetValue(), 12.0);
    const double co2 = LeadingDecimal(m_cal_co2_text->GetValue(), 5.0);
    m_document->DataModule().GetAcquisitionModule().CalibrateGasAnalyzer(static_cast<float>(o2),
                                                                         static_cast<float>(co2));
}

void CSubjectDialog::OnAmborPumpSpeedButtonClick(wxCommandEvent&)
{
    CDataModule& data_module = m_document->DataModule();
    const bool recording = (data_module.GetRecordFlags() & CDataModule::RECORD_LIVE) != 0;
    data_module.GetAcquisitionModule().SetPumpSpeed(m_pump_speed_spin->GetValue(), recording);
}
