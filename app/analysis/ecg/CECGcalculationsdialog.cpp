// Construction, binding, the settings record and the channel of the ECG analysis dialog.
#include "CECGcalculationsdialog.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CMobdStream.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "CZvoDerivative.h"
#include "CZvoOnlineCalcData.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>

#include <algorithm>
#include <cstdint>
#include <map>

// Ties the ECG dialog's controls to a settings record and to one displayed channel.
// LoadParameterData puts the record into the controls and ends in OnChChanged, which looks the
// channel up, has ReadDisplayedChannel copy its samples and derive the MOBD and derivative
// extremes, and then gives the trace to the chart. SaveParameterData goes the other way, from
// controls to record. m_ecg_display_channel is null while no channel is found, and
// m_classifier_changed and m_raw_data_changed are raised once a new trace is in place.
wxIMPLEMENT_DYNAMIC_CLASS(CECGcalculationsdialog, CCalculationsDialogBase);

// The handlers of the set-up controls and the graph, in the order of the controls; what is
// not here goes to the base's table.
// clang-format off
wxBEGIN_EVENT_TABLE(CECGcalculationsdialog, CCalculationsDialogBase)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_DATA_RANGE, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_ECG_CHANNEL, CECGcalculationsdialog::OnECGChComboboxSelected)
    EVT_BUTTON(CECGcalculationsdialog::ID_LOAD_PRESETS, CECGcalculationsdialog::OnPresetComboboxSelected)
    EVT_BUTTON(CECGcalculationsdialog::ID_ARTIFACT_PLOT, CECGcalculationsdialog::OnArtifactPlotButtonClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_CALCULATE, CECGcalculationsdialog::OnCalculateButtonClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_RESET_PARAMETERS, CECGcalculationsdialog::OnResetParam)
    EVT_BUTTON(CECGcalculationsdialog::ID_GET_P_BEGIN, CECGcalculationsdialog::OnGetParamFromGraphClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_GET_P_END, CECGcalculationsdialog::OnGetParamFromGraphClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_GET_T_BEGIN, CECGcalculationsdialog::OnGetParamFromGraphClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_GET_T_END, CECGcalculationsdialog::OnGetParamFromGraphClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_GET_Q_BEGIN, CECGcalculationsdialog::OnGetParamFromGraphClick)
    EVT_BUTTON(CECGcalculationsdialog::ID_GET_S_END, CECGcalculationsdialog::OnGetParamFromGraphClick)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_P_BEGIN_METHOD, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_P_END_METHOD, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_T_BEGIN_METHOD, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_T_END_METHOD, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_Q_BEGIN_METHOD, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_S_END_METHOD, CECGcalculationsdialog::OnClassifierChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_AVERAGE_UNIT, CECGcalculationsdialog::OnClassifierChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_P_BEGIN_PERCENT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_P_END_PERCENT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_T_BEGIN_PERCENT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_T_END_PERCENT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_Q_BEGIN_PERCENT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_S_END_PERCENT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_SENSITIVITY, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_MAX_PR, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_MAX_RT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_PRE_P_BASELINE, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_RATE_MIN, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_RATE_MAX, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_R_AMP_MIN, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_R_AMP_MAX, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_NOISE_MIN, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_NOISE_MAX, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_ACTIVITY_MIN, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_SPINCTRLDOUBLE(CECGcalculationsdialog::ID_ACTIVITY_MAX, CECGcalculationsdialog::OnArtifactDataChanged)
    EVT_COMMAND(CCalculationsDialogBase::ID_DATA_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CECGcalculationsdialog::OnClassifierChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_AVERAGE, CECGcalculationsdialog::OnValidCyclesChanged)
    EVT_LISTBOX(CECGcalculationsdialog::ID_CYCLES_IN_GROUP, CECGcalculationsdialog::OnUpdateGraph)
    EVT_CHECKLISTBOX(CECGcalculationsdialog::ID_CYCLES_IN_GROUP, CECGcalculationsdialog::OnECGCyclesChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_QRS_WIDTH, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_SPINCTRL(CECGcalculationsdialog::ID_ST_POINT, CECGcalculationsdialog::OnClassifierDataChanged)
    EVT_COMBOBOX(CECGcalculationsdialog::ID_QTC_TYPE, CECGcalculationsdialog::OnUpdateGraph)
    EVT_MENU(CECGcalculationsdialog::ID_VIEW_ECG_GRAPH, CECGcalculationsdialog::OnViewECGGraph)
    EVT_MENU(CECGcalculationsdialog::ID_VIEW_ARTIFACT_GRAPH, CECGcalculationsdialog::OnViewArtifactGraph)
    EVT_MENU(CECGcalculationsdialog::ID_VIEW_WATERFALL_GRAPH, CECGcalculationsdialog::OnViewWaterFallGraph)
    EVT_MENU(CECGcalculationsdialog::ID_VIEW_AVERAGE_ECG_GRAPH, CECGcalculationsdialog::OnViewAverageECGGraph)
wxEND_EVENT_TABLE()

CECGcalculationsdialog::CECGcalculationsdialog()
{
    Init();
}
// clang-format on

CECGcalculationsdialog::CECGcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style)
    : CECGcalculationsdialog()
{
    Create(parent, id, caption, pos, size, style);
}

CECGcalculationsdialog::~CECGcalculationsdialog() = default;

// UseCatalog comes first because the loop counts over the parameters of the ECG catalogue. A set
// bit marks a parameter for which -1 means no value: with indices 14 to 20 left out, a -1 at 14
// counts as a measurement and a -1 at 13 or 21 as missing.
void CECGcalculationsdialog::Init()
{
    // No units: the results table has no units row.
    UseCatalog(CZvoOnlineCalcData::NUM_ECG_PARAMETERS, CZvoOnlineCalcData::Online_ECG_Long_Labels,
               CZvoOnlineCalcData::Online_ECG_Short_Labels, CZvoOnlineCalcData::ECG_Decimal_Resolution,
               CZvoOnlineCalcData::ECG_Algorithms);
    m_data_name = _("ECG Data");
    m_title_prefix = _("ECG Calculations : ");
    m_show_sync_button = true;
    // Amplitudes and heights may be -1; every other parameter is missing at -1.
    for (int i = 0; i < m_num_parameters; ++i)
        if (i < 14 || i > 20)
            m_no_value_mask.set(size_t(i));
}

bool CECGcalculationsdialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    return CreateModuleWindow(parent, id, caption, pos, size, style);
}

bool CECGcalculationsdialog::UpdateDialogWithData(CPlxDocument* doc)
{
    return BindAndLoadDocument(doc, ANALYSIS_TYPE);
}

// ---- The settings record.

void CECGcalculationsdialog::FillChannelList()
{
    // A record naming no listed channel reads the last channel called an ECG.
    LoadFirstChannel(*m_channel_combo, {_("ECG"), _("EKG")});
}

// Reads the controls first and lets Load overlay them with the record. If Load fails, the controls
// keep what they show and just the data range goes back to its first entry. OnChChanged follows in
// both cases, after the channel list has been filled, since it works from the selected entry.
void CECGcalculationsdialog::LoadParameterData()
{
    FillChannelList();
    CECGSetupValues values = GetSetupValues();
    if (values.Load(m_calc_data.m_parameters)) {
        SetSetupValues(values);
        CheckArtifactData(values);
    } else {
        m_data_range_combo->SetSelection(0);
    }
    OnChChanged();
}

void CECGcalculationsdialog::CheckArtifactData(CECGSetupValues& values)
{
    values.OrderLimits();
    for (size_t i = 0; i < m_limit_spins.size(); ++i)
        for (size_t j = 0; j < 2; ++j)
            m_limit_spins[i][j]->SetValue(values.limits[i][j]);
}

void CECGcalculationsdialog::SaveParameterData()
{
    const CECGSetupValues values = GetSetupValues();
    // Has to come first: the window limits below are computed from the stored numbers, up to index
    // 36, so Store must leave at least 37 of them.
    values.Store(m_calc_data.m_parameters);
    if (m_calc_data.m_text_parameters.size() != 3)
        m_calc_data.m_text_parameters.resize(3);
    const std::vector<double>& s = m_calc_data.m_parameters;
    // The start is counted back from zero, and the end lies s[36] thousandths after it. With 150
    // in s[6], 50 in s[7] and 600 in s[36], the window runs from -0.2 to about 0.4.
    m_avg_window_start = -(s[6] + s[7]) / 1000.0;
    // The quotient is rounded to float before the sum, so 0.6 goes in as roughly 0.60000002 and
    // the end can differ slightly from a sum in double.
    m_avg_window_end = double(float(s[36] / 1000.0)) + m_avg_window_start;
    if (m_ecg_autoscale_x) {
        m_x_min = m_avg_window_start;
        m_x_max = m_avg_window_end;
    }
    // The record's numbers and the window are already updated here; without a channel just the two
    // descriptive texts stay as they were.
    if (!m_ecg_display_channel)
        return;
    const bool has_start = m_start_date_time != std::numeric_limits<int64_t>::min();
    m_info_text =
        values.SettingsText(m_ecg_display_channel->GetTitle(), has_start, m_start_date_time, m_selection_length);
    m_calc_data.m_text_parameters[0] = CECGSetupValues::SelectionText(has_start, m_start_date_time, m_selection_length);
}

// ---- The channel.

void CECGcalculationsdialog::OnChChanged()
{
    const int item = m_channel_combo->GetSelection();
    // Reset before the tests, so that each early return leaves a null pointer and not the channel
    // chosen before.
    m_ecg_display_channel = nullptr;
    if (item == wxNOT_FOUND || !m_document)
        return;
    // The client data is not an address: the channel's mapped index is held in the pointer itself,
    // so index 3 comes back as the number 3. It must not be dereferenced or freed.
    m_ecg_channel = int(reinterpret_cast<intptr_t>(m_channel_combo->GetClientData(unsigned(item))));
    // A file run1 and a channel listed as ECG give run1_ECG.csv.
    m_data_name =
        m_document->GetFileNameOnly() + wxT("_") + m_channel_combo->GetString(unsigned(item)) + wxT(".csv");
    if (m_calc_data.m_channels.empty())
        m_calc_data.m_channels.push_back(0);
    m_calc_data.m_channels[0] = m_ecg_channel;
    m_ecg_display_channel = m_document->FindDsplChannelByMappedIndex(m_ecg_channel);
    if (!m_ecg_display_channel)
        return;
    // Runs before the scaling and the chart update, which use the channel limits, the buffer and
    // the point count it fills in.
    ReadDisplayedChannel();
    if (m_ecg_autoscale_y) {
        m_y_max = m_ch_y_max;
        m_y_min = m_ch_y_min;
    }
    const int n = int(m_trace_points);
    m_data_chart->SetNumCursors(2, true, 1, false);
    m_data_chart->UpdateData(m_trace_buffer.data(), n, 1, nullptr);
    long first = -1;
    long second = -1;
    m_document->GetDisplayWindow().GetCursorPosition(first, second);
    m_data_chart->SetCursors(float(first), float(second));
    m_classifier_changed = true;
    m_raw_data_changed = true;
}

// Needs a document and a found channel, as both are used without a test; OnChChanged checks them
// before the call. The sample buffers it fills all have one entry per displayed point.
void CECGcalculationsdialog::ReadDisplayedChannel()
{
    const CDisplayChannel& channel = *m_ecg_display_channel;
    const wxDateTime& start = m_document->GetDisplayWindow().m_data_start_time;
    // wxDateTime gives milliseconds since the start of 1970 UTC. Validity is tested first, since
    // an invalid time must not be asked for its value; it becomes the lowest 64-bit number, which
    // SaveParameterData reads as no start time.
    m_start_date_time = start.IsValid() ? start.GetValue().GetValue() : std::numeric_limits<int64_t>::min();
    m_sample_rate = m_document->GetDisplayWindow().m_current_display_speed;
    if (const CDisplaySettings* settings = m_document->GetDisplayWindow().p_display_settings) {
        for (CAxisPanel* panel : {m_x_axis_panel, m_y_axis_panel}) {
            if (!panel)
                continue;
            panel->m_num_minor_divisions = settings->m_num_minor_divisions;
            panel->m_lock_minor_divisions = true;
        }
    }
    m_ch_y_max = channel.GetYMax();
    m_ch_y_min = channel.GetYMin();

    // A negative count is taken as 0, because size_t(-1) would ask for an enormous buffer. With 0
    // the loop does nothing and m_mobd_max stays 0.
    const int n = std::max(m_document->GetDisplayWindow().m_num_data_points, 0);
    m_trace_points = n;
    m_trace_buffer.assign(size_t(n), 0.0f);
    m_r_markers.assign(size_t(n), 0.0f);
    m_ecg_data.clear();
    m_mobd_max = 0.0;
    // A new stream for each reading, so nothing of the previous channel carries over. It has to
    // get each sample once and in time order.
    CMobdStream mobd(m_sample_rate);
    for (int i = 0; i < n; ++i) {
        // Two values per sample: the one scaled for the graph goes to the chart, while the offline
        // value feeds the MOBD and the derivative. They must not be swapped.
        m_trace_buffer[size_t(i)] = channel.GetScaledDataForGraph(i);
        const float value = float(channel.GetOfflineValueAtCursor(i));
        m_ecg_data.push_back(value);
        m_mobd_max = std::max(m_mobd_max, double(mobd.Consume(value)));
    }
    m_ecg_derivative.assign(size_t(n), 0.0f);
    CZvoDerivative derivative;
    derivative.CalcDerivative(m_ecg_data, m_ecg_derivative, m_sample_rate, 3, unsigned(n), 0);
    m_deriv_max = derivative.m_max_derivative;
    m_deriv_min = derivative.m_min_derivative;
}
