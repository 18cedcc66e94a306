// The stimulator page's controls, the way a record travels between them and the page's copy
// of the outputs, and the handlers of the choices.
#include "CStimPrefPanel.h"

#include "CAcquisitionSettings.h"
#include "CAxisPanel.h"
#include "CFixedChoice.h"
#include "CXYDataChart.h"
#include "StimChoiceData.h"
#include "StimConstants.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstdint>

using namespace zvostim;

namespace {

constexpr int GENERIC_TEXT_ID = 5105;
// The unit choices: "msec" 0, "sec" 1; the mode choice: "Frequency" 0, "Time Off" 1.
constexpr int UNIT_SECONDS = 1;
constexpr int MODE_TIME_OFF = 1;
// The page keeps capability bits 0 to 16 of an output.
constexpr unsigned CAPABILITIES_KEPT = (1u << 17) - 1;

double ShownTime(double seconds, bool in_seconds)
{
    return in_seconds ? seconds : seconds * MS_PER_SECOND;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CStimPrefPanel, CZvoPanel)
    EVT_CHOICE(CStimPrefPanel::ID_OUTPUT, CStimPrefPanel::OnStimChanged)
    EVT_BUTTON(CStimPrefPanel::ID_IMPORT, CStimPrefPanel::OnStimprefImportButtonClick)
    EVT_BUTTON(CStimPrefPanel::ID_EXPORT, CStimPrefPanel::OnStimprefSaveButtonClick)
    EVT_CHOICE(CStimPrefPanel::ID_PROTOCOL, CStimPrefPanel::OnStimProtocolChanged)
    EVT_CHOICE(CStimPrefPanel::ID_TIME_RESOLUTION, CStimPrefPanel::OnTimeResChanged)
    EVT_CHOICE(CStimPrefPanel::ID_OFF_MODE, CStimPrefPanel::OnFreqTimeoffModeChanged)
    EVT_CHOICE(CStimPrefPanel::ID_WIDTH_UNIT, CStimPrefPanel::OnStimOntimeUnitChanged)
    EVT_CHOICE(CStimPrefPanel::ID_OFF_TIME_UNIT, CStimPrefPanel::OnStimOfftimeUnitChanged)
    EVT_CHOICE(CStimPrefPanel::ID_INTERTRAIN_UNIT, CStimPrefPanel::OnStimIntertrainDurationChanged)
    EVT_BUTTON(CStimPrefPanel::ID_PREVIEW, CStimPrefPanel::OnUpdateGraph)
    EVT_CHECKBOX(CStimPrefPanel::ID_BIPOLAR, CStimPrefPanel::OnUpdateGraph)
    EVT_CHECKBOX(CStimPrefPanel::ID_START_WITH_RECORDING, CStimPrefPanel::OnUpdateGraph)
    EVT_GRID_CMD_CELL_RIGHT_CLICK(CStimPrefPanel::ID_CUSTOM_TABLE, CStimPrefPanel::OnTableRightClickMenu)
    EVT_MENU(CStimPrefPanel::ID_TABLE_COPY, CStimPrefPanel::OnTableCopy)
    EVT_MENU(CStimPrefPanel::ID_TABLE_PASTE, CStimPrefPanel::OnTablePaste)
    EVT_IDLE(CStimPrefPanel::OnIdle)
wxEND_EVENT_TABLE()
wxIMPLEMENT_DYNAMIC_CLASS(CStimPrefPanel, CZvoPanel);
// clang-format on

CStimPrefPanel::CStimPrefPanel()
{
    Init();
}

CStimPrefPanel::CStimPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

CStimPrefPanel::~CStimPrefPanel() = default;

void CStimPrefPanel::Init()
{
    m_output_choice = nullptr;
    m_import = m_export = m_preview_button = nullptr;
    m_protocol_choice = m_resolution_choice = nullptr;
    m_bipolar = m_start_with_recording = nullptr;
    m_tb_amplitude_label = nullptr;
    m_tb_frequency = m_tb_amplitude = m_tb_time = nullptr;
    m_grid = nullptr;
    m_delay = m_delay_amplitude = m_amplitude = m_stop_amplitude = m_rise_time = nullptr;
    m_width = m_off_time = m_off_amplitude = m_intertrain = m_delta1 = m_delta2 = m_holding = nullptr;
    m_pulses = m_trains = m_s2 = m_s3 = nullptr;
    m_width_unit = m_off_mode = m_off_time_unit = m_intertrain_unit = m_channel = nullptr;
    m_custom_table = nullptr;
    m_status = nullptr;
    m_preview_axis = nullptr;
    m_preview_chart = nullptr;
    m_outputs.clear();
    m_current_index = 0;
    m_current = nullptr;
    m_capabilities = 0;
    m_ch_titles.clear();
    m_start_mask = 0;
    m_redraw = false;
}

bool CStimPrefPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    return CreateCentredPanel(parent, id, pos, size, style);
}

// ---- The controls.

void CStimPrefPanel::CreateControls()
{
    auto* page = new wxBoxSizer(wxVERTICAL);
    SetSizer(page);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    page->Add(upper, 0, wxEXPAND | wxALL, 2);
    auto* column = new wxBoxSizer(wxVERTICAL);
    upper->Add(column, 0, wxEXPAND | wxALL, 2);
    CreateHeader(column);
    m_grid = new wxFlexGridSizer(3);
    upper->Add(m_grid, 0, wxALL, 2);
    CreateParameterRows(m_grid);
    m_custom_table = new wxGrid(this, ID_CUSTOM_TABLE, wxDefaultPosition, wxSize(300, 300), wxSUNKEN_BORDER);
    m_custom_table->CreateGrid(0, 2);
    upper->Add(m_custom_table, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_status = new wxStaticText(this, ID_STATUS, _("Status"));
    page->Add(m_status, 0, wxEXPAND | wxALL, 2);
    CreatePreview(page);
    m_custom_table->Hide();
}

void CStimPrefPanel::CreateHeader(wxSizer* column)
{
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    column->Add(header, 0, 0, 0);
    m_output_choice = new wxChoice(this, ID_OUTPUT);
    header->Add(m_output_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_import = new wxButton(this, ID_IMPORT, _("Import"));
    header->Add(m_import, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_export = new wxButton(this, ID_EXPORT, _("Export"));
    header->Add(m_export, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_protocol_choice = new wxChoice(this, ID_PROTOCOL);
    for (int type = 0; type < FIRST_PROTOCOLS_LISTED; ++type)
        m_protocol_choice->Append(wxGetTranslation(CDacChannelSettings::m_stim_protocols_comboStrings[type]),
                                  StimChoiceData(type));
    m_protocol_choice->SetSelection(0);
    column->Add(m_protocol_choice, 0, wxALL, 2);
    m_bipolar = new wxCheckBox(this, ID_BIPOLAR, _("Bipolar"));
    column->Add(m_bipolar, 0, wxALL, 5);
    m_start_with_recording = new wxCheckBox(this, ID_START_WITH_RECORDING, _("Start Stimulator with Recording"));
    column->Add(m_start_with_recording, 0, wxALL, 5);
    auto* resolution = new wxBoxSizer(wxHORIZONTAL);
    column->Add(resolution, 0, wxEXPAND | wxALL, 2);
    resolution->Add(new wxStaticText(this, GENERIC_TEXT_ID, _("Time Resolution")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                    2);
    m_resolution_choice = new wxChoice(this, ID_TIME_RESOLUTION);
    resolution->Add(m_resolution_choice, 0, wxALL, 2);

    auto* steps_box = new wxStaticBoxSizer(wxVERTICAL, this, _("Toolbar Steps"));
    column->Add(steps_box, 0, wxEXPAND | wxALL, 5);
    auto* steps = new wxFlexGridSizer(2);
    steps_box->Add(steps, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    auto step = [this, steps](const wxString& label, int id, double increment, wxStaticText** text) {
        auto* shown = new wxStaticText(this, GENERIC_TEXT_ID, label);
        steps->Add(shown, 0, wxALIGN_CENTER | wxALL, 2);
        auto* field = new wxSpinCtrlDouble(this, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                           100, 0, increment);
        steps->Add(field, 0, wxALIGN_CENTER | wxALL, 2);
        if (text)
            *text = shown;
        return field;
    };
    m_tb_frequency = step(_("Frequency"), ID_TB_FREQUENCY, 1, nullptr);
    m_tb_amplitude = step(_("Amplitude (V)"), ID_TB_AMPLITUDE, 0.1, &m_tb_amplitude_label);
    m_tb_time = step(_("Time "), ID_TB_TIME, 0.1, nullptr);
    m_preview_button = new wxButton(this, ID_PREVIEW, _("Preview Stimulator Protocol"));
    column->Add(m_preview_button, 0, wxALL, 2);
}

void CStimPrefPanel::CreateParameterRows(wxFlexGridSizer* grid)
{
    auto add = [this, grid](Row& row, int label_id, const wxString& label, wxWindow* field, wxWindow* unit) {
        row.label = new wxStaticText(this, label_id, label);
        row.field = field;
        row.unit = unit;
        grid->Add(row.label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
        grid->Add(row.field, 0, wxALIGN_CENTER | wxALL, 2);
        grid->Add(row.unit, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    };
    auto decimal = [this](int id, double min, double max, double increment) {
        return new wxSpinCtrlDouble(this, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max, 0,
                                    increment);
    };
    auto count = [this](int id, int max) {
        return new wxSpinCtrl(this, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, max, 0);
    };
    auto text = [this](int id, const wxString& shown) { return new wxStaticText(this, id, shown); };
    auto units = [this](int id) { return CFixedChoice::Make(this, id, {_("msec"), _("sec")}); };
    // Spin fields take the toolkit's width for their range: narrower, they lose their arrows.
    add(m_delay_row, ID_DELAY_LABEL, _("Delay"), m_delay = decimal(ID_DELAY, 0, 650, 1), text(ID_DELAY_UNIT, _("sec")));
    add(m_delay_amplitude_row, ID_DELAY_AMPLITUDE_LABEL, _("Delay Amplitude"),
        m_delay_amplitude = decimal(ID_DELAY_AMPLITUDE, -1000, 1000, 0.01), text(ID_DELAY_AMPLITUDE_UNIT, _("Volts")));
    add(m_amplitude_row, ID_AMPLITUDE_LABEL, _("Amplitude"), m_amplitude = decimal(ID_AMPLITUDE, -1000, 1000, 0.01),
        text(ID_AMPLITUDE_UNIT, _("Volts")));
    add(m_stop_amplitude_row, ID_STOP_AMPLITUDE_LABEL, _("Stop Amplitude"),
        m_stop_amplitude = decimal(ID_STOP_AMPLITUDE, 0, 1000, 0.01), text(ID_STOP_AMPLITUDE_UNIT, _("Volts")));
    add(m_rise_time_row, ID_RISE_TIME_LABEL, _("Rise time"), m_rise_time = decimal(ID_RISE_TIME, 0, 1000, 0.001),
        text(ID_RISE_TIME_UNIT, _("sec")));
    add(m_pulses_row, ID_PULSES_LABEL, _("Number of Pulses"), m_pulses = count(ID_PULSES, 250),
        text(ID_PULSES_UNIT, wxT("#")));
    add(m_width_row, ID_WIDTH_LABEL, _("Pulse Width"), m_width = decimal(ID_WIDTH, 0, 1000, 0.001),
        m_width_unit = units(ID_WIDTH_UNIT));
    m_off_mode = CFixedChoice::Make(this, ID_OFF_MODE, {_("Frequency"), _("Time Off")});
    m_off_row.label = nullptr;
    m_off_row.field = m_off_time = decimal(ID_OFF_TIME, 0, 10000, 1);
    m_off_row.unit = m_off_time_unit = units(ID_OFF_TIME_UNIT);
    grid->Add(m_off_mode, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    grid->Add(m_off_time, 0, wxALIGN_CENTER | wxALL, 2);
    grid->Add(m_off_time_unit, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    add(m_off_amplitude_row, ID_OFF_AMPLITUDE_LABEL, _("Time Off Amplitude"),
        m_off_amplitude = decimal(ID_OFF_AMPLITUDE, -1000, 1000, 0.001), text(ID_OFF_AMPLITUDE_UNIT, _("Volts")));
    add(m_trains_row, ID_TRAINS_LABEL, _("Num Trains"), m_trains = count(ID_TRAINS, 1000),
        text(ID_TRAINS_UNIT, wxT("#")));
    add(m_intertrain_row, ID_INTERTRAIN_LABEL, _("InterTrain Duration"),
        m_intertrain = decimal(ID_INTERTRAIN, 0, 1000, 0.01), m_intertrain_unit = units(ID_INTERTRAIN_UNIT));
    add(m_delta1_row, ID_DELTA1_LABEL, _("Delta Time On"), m_delta1 = decimal(ID_DELTA1, 0, 10000, 0.001),
        text(ID_DELTA1_UNIT, _("msec")));
    add(m_s2_row, ID_S2_LABEL, _("# S2 pulses"), m_s2 = count(ID_S2, 1000), text(ID_S2_UNIT, _("#")));
    add(m_delta2_row, ID_DELTA2_LABEL, _("Delta Time On"), m_delta2 = decimal(ID_DELTA2, 0, 10000, 0.001),
        text(ID_DELTA2_UNIT, _("msec")));
    add(m_s3_row, ID_S3_LABEL, _("# S3 pulses"), m_s3 = count(ID_S3, 1000), text(ID_S3_UNIT, _("#")));
    add(m_holding_row, ID_HOLDING_LABEL, _("Holding Potential"), m_holding = decimal(ID_HOLDING, -1000, 100, 0.001),
        text(ID_HOLDING_UNIT, _("Volts")));
    add(m_channel_row, ID_CHANNEL_LABEL, _("Analog Channel"), m_channel = new wxChoice(this, ID_CHANNEL),
        text(ID_CHANNEL_UNIT, wxString()));

    // Every edit of a value asks for a new preview; the idle pass then stores the controls,
    // so that an edit survives a change of output whichever field it was in.
    for (wxWindow* field :
         {static_cast<wxWindow*>(m_delay), static_cast<wxWindow*>(m_delay_amplitude),
          static_cast<wxWindow*>(m_amplitude), static_cast<wxWindow*>(m_stop_amplitude),
          static_cast<wxWindow*>(m_rise_time), static_cast<wxWindow*>(m_pulses), static_cast<wxWindow*>(m_width),
          static_cast<wxWindow*>(m_off_time), static_cast<wxWindow*>(m_off_amplitude), static_cast<wxWindow*>(m_trains),
          static_cast<wxWindow*>(m_intertrain), static_cast<wxWindow*>(m_delta1), static_cast<wxWindow*>(m_s2),
          static_cast<wxWindow*>(m_delta2), static_cast<wxWindow*>(m_s3), static_cast<wxWindow*>(m_holding),
          static_cast<wxWindow*>(m_tb_frequency), static_cast<wxWindow*>(m_tb_amplitude),
          static_cast<wxWindow*>(m_tb_time)}) {
        field->Bind(wxEVT_TEXT, &CStimPrefPanel::OnUpdateGraph, this);
        field->Bind(wxEVT_SPINCTRLDOUBLE, &CStimPrefPanel::OnUpdateGraph, this);
        field->Bind(wxEVT_SPINCTRL, &CStimPrefPanel::OnUpdateGraph, this);
    }
}

void CStimPrefPanel::CreatePreview(wxSizer* page)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->Add(row, 1, wxEXPAND, 0);
    m_preview_axis = new CAxisPanel(this, ID_PREVIEW_AXIS, wxDefaultPosition, wxSize(65, -1), 0);
    row->Add(m_preview_axis, 0, wxEXPAND | wxALL, 2);
    m_preview_chart =
        new CXYDataChart(this, ID_PREVIEW_CHART, wxDefaultPosition, wxSize(-1, 100), wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    m_preview_chart->m_y_axis_panel = m_preview_axis;
    m_preview_chart->m_x_axis_panel = nullptr;
    row->Add(m_preview_chart, 1, wxEXPAND | wxALL, 2);
    m_preview_chart->Hide();
}

// ---- With the preferences dialog.

void CStimPrefPanel::SetAcquisitionSettings(CAcquisitionSettings* settings)
{
    if (!settings)
        return;
    m_start_mask = static_cast<uint64_t>(settings->GetStimulatorStartMask());
    m_ch_titles.clear();
    settings->GetChTitlesMap(m_ch_titles);
    SetDacSettings(settings->m_dac_settings, settings->m_dac_calibration);
}

void CStimPrefPanel::GetAcquisitionSettings(CAcquisitionSettings* settings)
{
    if (!settings)
        return;
    // Storing the controls also sets or clears the current output's bit of the start mask.
    UpdateAcquisitionSettings();
    settings->SetDacSettings(m_outputs);
    settings->SetStimulatorStartMask(static_cast<int64_t>(m_start_mask));
}

void CStimPrefPanel::ActivateGraph()
{
    m_preview_chart->Show();
    Layout();
    Refresh();
}

// ---- Loading.

bool CStimPrefPanel::SetDacSettings(std::vector<CDacChannelSettings> outputs, std::vector<CChannelUnitsSettings> units)
{
    m_outputs = std::move(outputs);
    m_current = nullptr;
    m_output_choice->Clear();
    for (size_t n = 0; n < m_outputs.size(); ++n) {
        wxString name;
        if (n < units.size() && !units[n].m_hardware_label.empty() && units[n].m_hardware_label != wxT("-"))
            name = units[n].m_hardware_label;
        else
            name = wxString::Format(wxT("%s %d"), _("Stim"), static_cast<int>(n) + 1);
        m_output_choice->Append(name);
    }
    m_current_index = 0;
    if (!m_outputs.empty())
        m_output_choice->SetSelection(0);
    LoadFromAcqSettings();
    return true;
}

void CStimPrefPanel::LoadFromAcqSettings()
{
    if (m_outputs.empty())
        return;
    int index = m_output_choice->GetSelection();
    if (index < 0 || static_cast<size_t>(index) >= m_outputs.size()) {
        index = 0;
        m_output_choice->SetSelection(0);
    }
    m_current_index = index;
    m_current = &m_outputs[static_cast<size_t>(index)];
    m_capabilities = m_current->m_limits.capability_flags & CAPABILITIES_KEPT;
    m_import->Show(m_outputs.size() >= 2);
    ListProtocols();
    ListResolutions();
    LoadDacSettingstoDialog();
}

void CStimPrefPanel::ListProtocols()
{
    m_protocol_choice->Clear();
    for (int type = 0; type < CDacChannelSettings::NUM_PROTOCOLS; ++type) {
        if (m_current->m_limits.protocol_mask & (1u << type))
            m_protocol_choice->Append(wxGetTranslation(CDacChannelSettings::m_stim_protocols_comboStrings[type]),
                                      StimChoiceData(type));
    }
}

void CStimPrefPanel::ListResolutions()
{
    m_resolution_choice->Clear();
    for (const CStimPageFields::Resolution& entry :
         CStimPageFields::ResolutionEntries(m_current->m_limits, m_capabilities)) {
        const int position = m_resolution_choice->Append(entry.text, StimChoiceData(entry.index));
        if (position == 0 || entry.index == m_current->m_time_resolution)
            m_resolution_choice->SetSelection(position);
    }
}

int CStimPrefPanel::ChoiceData(const wxChoice* choice) const
{
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(choice->GetClientData(static_cast<unsigned>(selection))));
}

void CStimPrefPanel::SelectByData(wxChoice* choice, int value)
{
    if (!choice->HasClientUntypedData())
        return;
    for (unsigned entry = 0; entry < choice->GetCount(); ++entry) {
        if (reinterpret_cast<intptr_t>(choice->GetClientData(entry)) == value) {
            choice->SetSelection(static_cast<int>(entry));
            return;
        }
    }
}

void CStimPrefPanel::LoadDacSettingstoDialog()
{
    if (!HasCurrent())
        return;
    CDacChannelSettings& record = *m_current;
    SelectByData(m_resolution_choice, record.m_time_resolution);
    SelectByData(m_protocol_choice, record.m_protocol);
    m_width_unit->SetSelection(record.m_time_flags[WIDTH_IN_SECONDS] ? UNIT_SECONDS : 0);
    m_off_time_unit->Clear();
    if (m_off_mode->GetCount() < 2)
        m_off_mode->Append(_("Time Off"));
    if (record.m_time_flags[FREQUENCY_ENTERED]) {
        m_off_mode->SetSelection(0);
        m_off_time_unit->Append(_("Hz"));
        m_off_time_unit->SetSelection(0);
    } else {
        m_off_mode->SetSelection(MODE_TIME_OFF);
        m_off_time_unit->Append(_("msec"));
        m_off_time_unit->Append(_("sec"));
        m_off_time_unit->SetSelection(record.m_time_flags[OFF_TIME_IN_SECONDS] ? UNIT_SECONDS : 0);
    }
    m_intertrain_unit->SetSelection(record.m_time_flags[INTERVAL_IN_SECONDS] ? UNIT_SECONDS : 0);
    StimProtocolChanged();
    m_start_with_recording->SetValue(m_current_index < 64 && ((m_start_mask >> m_current_index) & 1u));
    if (m_capabilities & BIPOLAR_OFFERED) {
        m_bipolar->SetValue(record.m_bipolar);
    } else {
        record.m_bipolar = false;
        m_bipolar->SetValue(false);
    }
    const CDacToolbarSteps& steps = record.ToolbarSteps();
    m_tb_frequency->SetValue(steps.m_tb_freq_step);
    m_tb_amplitude->SetValue(steps.m_tb_amp_step);
    m_tb_time->SetValue(steps.m_tb_time_step);
    ShowValues();
    FillCustomTable();
}

// The values of the record, with the amplitude ranges of its output and the ranges of the
// toolbar steps at its time step.
void CStimPrefPanel::ShowValues()
{
    CDacChannelSettings& record = *m_current;
    const DAC_Common_Limits& limits = record.m_limits;
    auto amplitude = [&limits](wxSpinCtrlDouble* field, float value) {
        field->SetRange(limits.min_amplitude, limits.max_amplitude);
        if (limits.amplitude_resolution > 0)
            field->SetIncrement(limits.amplitude_resolution);
        field->SetValue(value);
    };
    m_delay->SetValue(record.m_delay);
    amplitude(m_amplitude, record.m_amplitude);
    amplitude(m_stop_amplitude, record.m_amplitude2);
    m_pulses->SetValue(record.m_num_pulses);
    record.m_time_resolution = ChoiceData(m_resolution_choice);
    amplitude(m_delay_amplitude, record.m_delay_amplitude);
    m_rise_time->SetValue(record.m_rise_time);
    m_width->SetValue(ShownTime(record.m_on_time, record.m_time_flags[WIDTH_IN_SECONDS]));
    if (record.m_time_flags[FREQUENCY_ENTERED])
        m_off_time->SetValue(record.m_frequency);
    else
        m_off_time->SetValue(ShownTime(record.m_off_time, record.m_time_flags[OFF_TIME_IN_SECONDS]));
    m_trains->SetRange(0, limits.max_repeats);
    m_trains->SetValue(record.m_num_trains);
    m_s2->SetValue(record.m_num_s2_pulses);
    m_s3->SetValue(record.m_num_s3_pulses);
    m_intertrain->SetValue(ShownTime(record.m_intertrain_duration, record.m_time_flags[INTERVAL_IN_SECONDS]));
    amplitude(m_holding, record.m_holding_potential);
    amplitude(m_off_amplitude, record.m_off_amplitude);
    m_delta1->SetValue(record.m_s1s2_period);
    m_delta2->SetValue(record.m_s2s3_period);
    record.m_time_resolution = ChoiceData(m_resolution_choice);

    const double step = Step();
    m_tb_amplitude->SetRange(limits.min_amplitude, limits.max_amplitude);
    if (limits.amplitude_resolution > 0)
        m_tb_amplitude->SetIncrement(limits.amplitude_resolution);
    ApplyRange(m_tb_frequency, step > 0 ? CStimPageFields::MakeRange(0, 0.5 / step, 0.1) : CStimPageFields::Range{});
    ApplyRange(m_tb_time, CStimPageFields::MakeRange(step, limits.max_time * Scale(), step));
}

// ---- Storing.

void CStimPrefPanel::UpdateAcquisitionSettings()
{
    CommitTableEdit();
    if (!HasCurrent())
        return;
    CDacChannelSettings& record = *m_current;
    if (m_current_index < 64) {
        const uint64_t bit = uint64_t(1) << m_current_index;
        m_start_mask = m_start_with_recording->GetValue() ? (m_start_mask | bit) : (m_start_mask & ~bit);
    }
    record.m_start_with_recording = m_start_with_recording->GetValue();
    record.m_bipolar = m_bipolar->GetValue();
    CDacToolbarSteps& steps = record.ToolbarSteps();
    steps.m_tb_freq_step = static_cast<float>(m_tb_frequency->GetValue());
    steps.m_tb_amp_step = static_cast<float>(m_tb_amplitude->GetValue());
    steps.m_tb_time_step = static_cast<float>(m_tb_time->GetValue());
    record.m_delay = static_cast<float>(m_delay->GetValue());
    record.m_amplitude = static_cast<float>(m_amplitude->GetValue());
    record.m_amplitude2 = static_cast<float>(m_stop_amplitude->GetValue());
    record.m_num_pulses = m_pulses->GetValue();

    const bool width_in_seconds = m_width_unit->GetSelection() == UNIT_SECONDS;
    record.m_time_flags.set(WIDTH_IN_SECONDS, width_in_seconds);
    record.m_on_time = static_cast<float>(width_in_seconds ? m_width->GetValue() : m_width->GetValue() / MS_PER_SECOND);
    if (record.m_time_flags[FREQUENCY_ENTERED]) {
        record.m_frequency = static_cast<float>(m_off_time->GetValue());
        CStimPageFields::OffTimeFromFrequency(record);
    } else {
        const bool off_in_seconds = m_off_time_unit->GetSelection() == UNIT_SECONDS;
        record.m_time_flags.set(OFF_TIME_IN_SECONDS, off_in_seconds);
        record.m_off_time =
            static_cast<float>(off_in_seconds ? m_off_time->GetValue() : m_off_time->GetValue() / MS_PER_SECOND);
        CStimPageFields::FrequencyFromOffTime(record);
    }
    record.m_num_trains = m_trains->GetValue();
    record.m_num_s2_pulses = m_s2->GetValue();
    record.m_num_s3_pulses = m_s3->GetValue();
    const bool interval_in_seconds = m_intertrain_unit->GetSelection() == UNIT_SECONDS;
    record.m_time_flags.set(INTERVAL_IN_SECONDS, interval_in_seconds);
    record.m_intertrain_duration =
        static_cast<float>(interval_in_seconds ? m_intertrain->GetValue() : m_intertrain->GetValue() / MS_PER_SECOND);
    record.m_holding_potential = static_cast<float>(m_holding->GetValue());
    if (m_protocol_choice->GetSelection() != wxNOT_FOUND && m_protocol_choice->HasClientUntypedData())
        record.m_protocol = ChoiceData(m_protocol_choice);
    record.m_off_amplitude = static_cast<float>(m_off_amplitude->GetValue());
    record.m_delay_amplitude = static_cast<float>(m_delay_amplitude->GetValue());
    record.m_rise_time = static_cast<float>(m_rise_time->GetValue());
    if (m_resolution_choice->GetSelection() != wxNOT_FOUND)
        record.m_time_resolution = ChoiceData(m_resolution_choice);
    record.m_source_channel = record.m_protocol == PROTOCOL_ANALOG_CHANNEL && m_channel->GetSelection() != wxNOT_FOUND
                                  ? ChoiceData(m_channel)
                                  : 0;
    record.m_s1s2_period = static_cast<float>(m_delta1->GetValue());
    record.m_s2s3_period = static_cast<float>(m_delta2->GetValue());
    record.m_custom_values.clear();
    ReadCustomTable();
}

void CStimPrefPanel::StimulatorNumberChanged()
{
    LoadFromAcqSettings();
    UpdateAcquisitionSettings();
}

void CStimPrefPanel::UpdateGraph()
{
    if (HasCurrent())
        m_redraw = true;
}

// ---- Handlers.

void CStimPrefPanel::OnStimChanged(wxCommandEvent&)
{
    StimulatorNumberChanged();
}

void CStimPrefPanel::OnStimProtocolChanged(wxCommandEvent&)
{
    StimProtocolChanged();
}

void CStimPrefPanel::OnUpdateGraph(wxCommandEvent& event)
{
    UpdateGraph();
    event.Skip();
}

void CStimPrefPanel::OnTimeResChanged(wxCommandEvent&)
{
    if (!HasCurrent())
        return;
    m_current->m_time_resolution = ChoiceData(m_resolution_choice);
    m_current->OnTimeResolutionChanged();
    LoadDacSettingstoDialog();
}

void CStimPrefPanel::OnFreqTimeoffModeChanged(wxCommandEvent&)
{
    wxBusyCursor busy;
    UpdateAcquisitionSettings();
    if (!HasCurrent())
        return;
    CDacChannelSettings& record = *m_current;
    if (m_off_mode->GetSelection() == MODE_TIME_OFF) {
        record.m_time_flags.reset(FREQUENCY_ENTERED);
        CStimPageFields::OffTimeFromFrequency(record);
    } else {
        record.m_time_flags.set(FREQUENCY_ENTERED);
        CStimPageFields::FrequencyFromOffTime(record);
    }
    Layout();
    Refresh();
    LoadDacSettingstoDialog();
}

void CStimPrefPanel::OnStimOntimeUnitChanged(wxCommandEvent&)
{
    if (!HasCurrent())
        return;
    m_current->m_time_resolution = ChoiceData(m_resolution_choice);
    const bool seconds = m_width_unit->GetSelection() == UNIT_SECONDS;
    const double scale = Scale();
    ApplyRange(m_width,
               CStimPageFields::TimeRange(seconds, Step(), m_current->m_limits.max_pulse_time * scale, Step()));
    m_width->SetValue(ShownTime(m_current->m_on_time, seconds));
    UpdateGraph();
}

void CStimPrefPanel::OnStimOfftimeUnitChanged(wxCommandEvent&)
{
    if (!HasCurrent())
        return;
    m_current->m_time_resolution = ChoiceData(m_resolution_choice);
    const double scale = Scale();
    if (m_current->m_time_flags[FREQUENCY_ENTERED]) {
        // The same frequency range the forms give: half a period of the longest time down to
        // half a period of one step.
        ApplyRange(m_off_time, CStimPageFields::FrequencyRange(2, m_current->m_limits.max_time * scale, Step(), 0.01));
        m_off_time->SetIncrement(0.01);
    } else {
        const bool seconds = m_off_time_unit->GetSelection() == UNIT_SECONDS;
        ApplyRange(m_off_time,
                   CStimPageFields::TimeRange(seconds, 0, m_current->m_limits.max_pulse_time * scale, Step()));
        m_off_time->SetValue(ShownTime(m_current->m_off_time, seconds));
    }
    UpdateGraph();
}

void CStimPrefPanel::OnStimIntertrainDurationChanged(wxCommandEvent&)
{
    if (!HasCurrent())
        return;
    m_current->m_time_resolution = ChoiceData(m_resolution_choice);
    const bool seconds = m_intertrain_unit->GetSelection() == UNIT_SECONDS;
    m_current->m_time_flags.set(INTERVAL_IN_SECONDS, seconds);
    const double low = (m_capabilities & ZERO_INTERVAL_ALLOWED) ? 0.0 : Step();
    ApplyRange(m_intertrain,
               CStimPageFields::TimeRange(seconds, low, m_current->m_limits.max_intertrain * Scale(), Step()));
    m_intertrain->SetValue(ShownTime(m_current->m_intertrain_duration, seconds));
    UpdateGraph();
}

// One redraw per burst of edits: the controls are stored and checked first, so the preview
// shows the protocol as the output would run it.
void CStimPrefPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_redraw)
        return;
    m_redraw = false;
    if (!HasCurrent())
        return;
    wxBusyCursor busy;
    if (!(m_capabilities & BIPOLAR_OFFERED))
        m_current->m_bipolar = false;
    UpdateAcquisitionSettings();
    if (!(m_capabilities & BIPOLAR_OFFERED))
        m_current->m_bipolar = false;
    const bool bounded = m_current->CheckProtocol();
    if (bounded)
        RewriteCustomCells();
    ShowPreview(CStimProtocolPreview::Build(*m_current, CStimProtocolPreview::TimeStep(*m_current)));
    m_redraw = false;
}

void CStimPrefPanel::ShowPreview(const CStimProtocolPreview::Result& preview)
{
    using Outcome = CStimProtocolPreview::Outcome;
    if (preview.has_status)
        m_status->SetLabel(preview.status);
    switch (preview.outcome) {
    case Outcome::KeepPrevious:
        return;
    case Outcome::Undrawable:
        m_preview_chart->ClearBackground();
        return;
    case Outcome::NoTrace:
        m_preview_chart->ClearBackground();
        break;
    case Outcome::Draw: {
        m_preview_points = preview.points;
        std::vector<std::vector<wxPoint2DDouble>*> series{&m_preview_points};
        std::vector<wxColour> colours{*wxBLUE};
        const std::vector<int> styles{PREVIEW_LINE_STYLE};
        m_preview_chart->SetNumCursors(0, true, 1, false);
        m_preview_chart->UpdateData(series, colours, styles);
        break;
    }
    }
    const wxString title = (m_capabilities & CURRENT_OUTPUT) ? _("mA") : _("Volts");
    m_preview_axis->SetTitleAndScaling(title, preview.top, preview.bottom, 1, 4, false, wxT("%g"), *wxBLACK);
}

// The custom table shows the values CheckProtocol bounded them to.
void CStimPrefPanel::RewriteCustomCells()
{
    const std::vector<float>& values = m_current->m_custom_values;
    const int rows = m_custom_table->GetNumberRows();
    m_custom_table->BeginBatch();
    if (m_current->m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE) {
        for (size_t i = 0; i < values.size() && static_cast<int>(i) < rows; ++i)
            m_custom_table->SetCellValue(static_cast<int>(i), 1, wxString::Format(wxT("%g"), values[i]));
    } else if (m_current->m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE) {
        for (size_t i = 0; 2 * i + 1 < values.size() && static_cast<int>(i) < rows; ++i) {
            const int row = static_cast<int>(i);
            m_custom_table->SetCellValue(row, 0, wxString::Format(wxT("%g"), values[2 * i] * MS_PER_SECOND));
            m_custom_table->SetCellValue(row, 1, wxString::Format(wxT("%g"), values[2 * i + 1]));
        }
    }
    m_custom_table->EndBatch();
}
