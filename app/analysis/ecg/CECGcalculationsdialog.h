// The ECG analysis module's dialog.
#pragma once

#include "CCalculationsDialogBase.h"
#include "CECGClassifierData.h"
#include "CECGSetupValues.h"
#include "ECGBlockRates.h"

#include <wx/arrstr.h>
#include <wx/geometry.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class CDisplayChannel;
class wxCheckBox;
class wxMenu;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// Analysis type 2: finds the R waves of the displayed ECG channel, sorts the cycles into
// groups and measures each group's averaged cycle. This class keeps the ECG settings record
// in step with its set-up panel, reads the chosen channel's displayed values with their
// derivative and the threshold maximum, and writes the settings lines that head the exports.
// GUI thread only.
class CECGcalculationsdialog : public CCalculationsDialogBase
{
public:
    static constexpr int ANALYSIS_TYPE = 2;
    static constexpr int DIALOG_ID = 11030;

    enum
    {
        ID_ECG_CHANNEL = 10039,
        ID_OUTLIERS = 10040,
        ID_SETTINGS_PAGE = 10042,
        ID_DETECTION_PAGE = 10043,
        ID_ARTIFACT_PAGE = 10044,
        ID_NOTEBOOK = 10045,
        ID_CHANNELS_PAGE = 10046,
        ID_DATA_RANGE = 10047,
        ID_AVERAGE_UNIT = 10048,
        ID_AVERAGE = 10049,
        ID_QRS_WIDTH = 10050,
        ID_PRE_P_BASELINE = 10051,
        ID_MAX_PR = 10052,
        // Maximum R-T and cycle duration share one id and its handler.
        ID_MAX_RT = 10053,
        ID_MIN_RT = 10054,
        ID_QTC_TYPE = 10055,
        ID_ST_POINT = 10056,
        ID_SENSITIVITY = 10057,
        ID_ISOELECTRIC = 10058,
        ID_RATE_MIN = 10059,
        ID_RATE_MAX = 10060,
        ID_R_AMP_MIN = 10061,
        ID_R_AMP_MAX = 10062,
        ID_NOISE_MIN = 10063,
        ID_NOISE_MAX = 10064,
        ID_MINIMUM_MIN = 10065,
        ID_MINIMUM_MAX = 10066,
        ID_ACTIVITY_MIN = 10067,
        ID_ACTIVITY_MAX = 10068,
        ID_P_AMP_MIN = 10069,
        ID_P_AMP_MAX = 10070,
        ID_T_AMP_MIN = 10071,
        ID_T_AMP_MAX = 10072,
        ID_ARTIFACT_PLOT = 10073,
        ID_ARTIFACT_Y = 10074,
        ID_ARTIFACT_X = 10075,
        ID_CALCULATE = 10076,
        ID_RESET_PARAMETERS = 10077,
        ID_GET_P_BEGIN = 10078,
        ID_GET_P_END = 10079,
        ID_GET_T_BEGIN = 10080,
        ID_GET_T_END = 10081,
        ID_GET_Q_BEGIN = 10082,
        ID_GET_S_END = 10083,
        ID_STATUS = 10084,
        ID_CYCLES_IN_GROUP = 10085,
        ID_P_BEGIN_METHOD = 10087,
        ID_P_END_METHOD = 10088,
        ID_T_BEGIN_METHOD = 10089,
        ID_T_END_METHOD = 10090,
        ID_Q_BEGIN_METHOD = 10091,
        ID_S_END_METHOD = 10092,
        ID_P_BEGIN_PERCENT = 10093,
        ID_P_END_PERCENT = 10094,
        ID_T_BEGIN_PERCENT = 10095,
        ID_T_END_PERCENT = 10096,
        ID_Q_BEGIN_PERCENT = 10097,
        ID_S_END_PERCENT = 10098,
        ID_LOAD_PRESETS = 10103,
        // Both check boxes of the settings page.
        ID_WAVE_CHECKS = 10104,
        ID_IGNORE_FIRST = 10106,
        ID_ARTIFACT_NOTE = 10107,
    };

    CECGcalculationsdialog();
    CECGcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style);
    ~CECGcalculationsdialog() override;

    void Init();
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    // Binds the dialog to the document: format, stored record of type 2, the controls; true,
    // and false without a document.
    bool UpdateDialogWithData(CPlxDocument* doc);

    void CreateSetupPanelControls() override;
    // Takes the chosen channel and reads its displayed values again.
    void OnChChanged() override;
    // The settings record into the controls, then the channel.
    void LoadParameterData() override;
    // The controls into the settings record, the average window and the settings lines.
    void SaveParameterData() override;
    // Orders each artifact limit pair of the values and shows them in the limit controls.
    void CheckArtifactData(CECGSetupValues& values);

    // ---- Cycles, groups and results.

    // Finds the R waves over the chosen data range and one record and waveform per cycle.
    void UpdateClassifierData();
    // Tests the cycles against the limits (when the groups are stale), offers the reset when
    // every cycle failed, and regroups.
    void FindValidCycles();
    // Group starts, the group list and the outlier page.
    void SortCyclesIntoGroups();
    void UpdateOutlierList();
    // The cycle list, sync range, results row and current-cycle text of the selected group.
    void ShowCyclesInCurrentGroup() override;
    // The "Calculate" command: detection when stale, validation, one row per group.
    void CalculateECGParameters();
    // Entry 13 of the rows from their neighbours.
    void CalculateTPInterval();
    // The artifact graph's axes, point sets and limit rectangle from the cycles.
    void GetArtifactData();
    // A dragged corner of the limit rectangle into its limit, then the graph's data again.
    void OnArtifactCursorChanged();
    // The shown group's wave points were moved on the ECG view: its row is measured again.
    void OnECGPointsChanged();
    // ---- The analysis graph's three views.
    enum
    {
        ID_VIEW_ECG_GRAPH = 10099,
        ID_VIEW_AVERAGE_ECG_GRAPH = 10100,
        ID_VIEW_ARTIFACT_GRAPH = 10101,
        ID_VIEW_WATERFALL_GRAPH = 10102,
    };
    enum GraphView
    {
        VIEW_ECG = 0,
        VIEW_ARTIFACT = 1,
        VIEW_WATERFALL = 2,
    };
    // The current view again: the ECG view rebuilt, the artifact or waterfall view drawn.
    void UpdateGraph() override;
    // The selected group's cycles, selected cycle, average, isoelectric line, wave-point
    // markers and cycle text, then the ECG view; asks first when the settings changed.
    void UpdateECGGraph();
    void DrawECGGraph();
    // The marker labels' heights on the averaged cycle.
    void UpdateMarkerTextLocations();
    void DrawArtifactGraph();
    // The checked groups' averages staggered, once the ECG view was built.
    void DrawWaterFallGraph();
    void OnViewECGGraph(wxCommandEvent& event);
    void OnViewAverageECGGraph(wxCommandEvent& event);
    void OnViewArtifactGraph(wxCommandEvent& event);
    void OnViewWaterFallGraph(wxCommandEvent& event);
    // The scale commands act on the current view's range and its autoscale flag, none for
    // another view; each asks for a redraw.
    AxisRange GraphAxisRange(bool vertical) override;
    // The ECG view takes the averaging window (X) or the display channel's range (Y).
    bool AutoScaleGraphAxis(bool vertical) override;
    // The ECG view's X axis panel stays within the averaging window.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;
    // A double click: a cycle of the ECG view, or the cycle of the artifact view's point.
    void OnGraphDoubleClick(wxCommandEvent& event) override;
    // fx, fy: the click's fractions of the plotting area from the left and the bottom.
    void OnECGGraphDoubleClicked(double fx, double fy);
    // A marker or rectangle corner dragged on the graph.
    void OnXYCursorChanged(wxCommandEvent& event) override;

    // ---- Commands.
    // A detection setting changed: detection is stale.
    void OnClassifierChanged(wxCommandEvent& event);
    void OnClassifierDataChanged(wxSpinDoubleEvent& event);
    void OnClassifierDataChanged(wxSpinEvent& event);
    // The averaging span changed: the groups are stale.
    void OnValidCyclesChanged(wxSpinEvent& event);
    // An artifact limit changed: saved, the groups stale, the graph redrawn.
    void OnArtifactDataChanged(wxSpinDoubleEvent& event);
    void OnECGChComboboxSelected(wxCommandEvent& event);
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    // Both artifact axes autoscaled, then the artifact view.
    void OnArtifactPlotButtonClick(wxCommandEvent& event);
    // The six wave-point percentages to 0.
    void OnResetParam(wxCommandEvent& event);
    // A "Get" button: the percentage at which the detection would find the moved marker.
    void OnGetParamFromGraphClick(wxCommandEvent& event);
    // The cycle list's check marks into the group's cycle states.
    void OnECGCyclesChanged(wxCommandEvent& event);
    // "Yes" or "No" into the group's results row; the statistics again.
    void OnGroupChecked(wxCommandEvent& event) override;
    // The graph's context menu, built anew each time (the caller owns it).
    wxMenu* CreateGraphMenu();
    void OnGraphMenu(wxCommandEvent& event) override;
    // The group averages as comma-separated text; a box names a path that could not be written.
    void ExportAvgData(wxString& path) override;

    // The "Load Presets..." button: asks for a species and puts its values in the controls.
    void OnPresetComboboxSelected(wxCommandEvent& event);
    void SetHumanParameters();
    void SetMouseParameters();
    void SetRatParameters();
    void SetRabbitParameters();
    void SetPigParameters();
    void SetGuineaPigParameters();
    void SetSmallDogParameters();
    void SetLargeDogParameters();
    void SetZebraFishParameters();

    // What the controls show, as plain values.
    CECGSetupValues GetSetupValues() const;
    void SetSetupValues(const CECGSetupValues& values);

    // ---- The set-up controls, in the order they are made.
    // The base's channel choice.
    wxComboBox*& m_ecg_channel_combo = m_channel_combo;
    wxComboBox* m_data_range_combo = nullptr;
    wxSpinCtrl* m_average_spin = nullptr;
    wxComboBox* m_average_unit_combo = nullptr;
    wxSpinCtrl* m_qrs_width_spin = nullptr;
    wxSpinCtrl* m_pre_p_baseline_spin = nullptr;
    wxSpinCtrl* m_max_pr_spin = nullptr;
    wxSpinCtrl* m_min_rt_spin = nullptr;
    wxSpinCtrl* m_max_rt_spin = nullptr;
    wxSpinCtrl* m_cycle_duration_spin = nullptr;
    wxComboBox* m_qtc_type_combo = nullptr;
    wxSpinCtrl* m_st_point_spin = nullptr;
    wxComboBox* m_isoelectric_combo = nullptr;
    wxCheckBox* m_p_larger_than_r_check = nullptr;
    wxCheckBox* m_inverted_t_check = nullptr;
    wxSpinCtrl* m_ignore_first_spin = nullptr;
    wxSpinCtrl* m_threshold_sensitivity_spin = nullptr;
    // Minimum and maximum of each artifact limit, in the order of CECGSetupValues::Limit.
    std::array<std::array<wxSpinCtrlDouble*, 2>, CECGSetupValues::NUM_LIMITS> m_limit_spins = {};
    wxSpinCtrlDouble*& m_rate_min_spin = m_limit_spins[0][0];
    wxSpinCtrlDouble*& m_rate_max_spin = m_limit_spins[0][1];
    wxSpinCtrlDouble*& m_r_amp_min_spin = m_limit_spins[1][0];
    wxSpinCtrlDouble*& m_r_amp_max_spin = m_limit_spins[1][1];
    wxSpinCtrlDouble*& m_activity_min_spin = m_limit_spins[2][0];
    wxSpinCtrlDouble*& m_activity_max_spin = m_limit_spins[2][1];
    wxSpinCtrlDouble*& m_noise_min_spin = m_limit_spins[3][0];
    wxSpinCtrlDouble*& m_noise_max_spin = m_limit_spins[3][1];
    wxSpinCtrlDouble*& m_minimum_min_spin = m_limit_spins[4][0];
    wxSpinCtrlDouble*& m_minimum_max_spin = m_limit_spins[4][1];
    wxSpinCtrlDouble*& m_p_amp_min_spin = m_limit_spins[5][0];
    wxSpinCtrlDouble*& m_p_amp_max_spin = m_limit_spins[5][1];
    wxSpinCtrlDouble*& m_t_amp_min_spin = m_limit_spins[6][0];
    wxSpinCtrlDouble*& m_t_amp_max_spin = m_limit_spins[6][1];
    wxComboBox* m_artifact_y_combo = nullptr;
    wxComboBox* m_artifact_x_combo = nullptr;
    wxTextCtrl* m_artifact_note_text = nullptr;
    // Method list and percentage of each wave point, in the order of CECGSetupValues::WavePoint.
    std::array<wxComboBox*, CECGSetupValues::NUM_WAVE_POINTS> m_method_combos = {};
    std::array<wxSpinCtrlDouble*, CECGSetupValues::NUM_WAVE_POINTS> m_percent_spins = {};
    wxComboBox*& m_p_begin_method_combo = m_method_combos[0];
    wxComboBox*& m_p_end_method_combo = m_method_combos[1];
    wxComboBox*& m_q_begin_method_combo = m_method_combos[2];
    wxComboBox*& m_s_end_method_combo = m_method_combos[3];
    wxComboBox*& m_t_begin_method_combo = m_method_combos[4];
    wxComboBox*& m_t_end_method_combo = m_method_combos[5];
    wxSpinCtrlDouble*& m_p_begin_percent_spin = m_percent_spins[0];
    wxSpinCtrlDouble*& m_p_end_percent_spin = m_percent_spins[1];
    wxSpinCtrlDouble*& m_q_begin_percent_spin = m_percent_spins[2];
    wxSpinCtrlDouble*& m_s_end_percent_spin = m_percent_spins[3];
    wxSpinCtrlDouble*& m_t_begin_percent_spin = m_percent_spins[4];
    wxSpinCtrlDouble*& m_t_end_percent_spin = m_percent_spins[5];
    wxCheckListBox* m_cycles_list = nullptr;
    // The names of the artifact plot lists, also the artifact graph's axis titles.
    wxArrayString m_artifact_param_names;

    // ---- The analysed channel and its cycles.
    int m_ecg_channel = 0;
    CDisplayChannel* m_ecg_display_channel = nullptr;
    float m_sample_rate = 100.0f;
    std::deque<float> m_ecg_data;
    std::deque<float> m_ecg_derivative;
    double m_deriv_max = 0.0;
    double m_deriv_min = 0.0;
    // 1 at the display points of a found R wave.
    std::vector<float> m_r_markers;
    double m_mobd_max = 0.0;
    float m_mobd_upper = 0.0f;
    float m_mobd_lower = 0.0f;
    int64_t m_sel_start = 0;
    int64_t m_sel_end = 0;
    std::vector<CECGClassifierData> m_classifier_data;
    std::vector<std::deque<float>> m_cycle_waveforms;
    std::vector<int> m_group_starts;
    std::vector<std::deque<float>> m_average_cycles;
    std::deque<float> m_average_work;
    double m_avg_window_start = 0.0;
    double m_avg_window_end = 0.0;
    double m_ch_y_max = 0.0;
    double m_ch_y_min = 0.0;
    bool m_classifier_changed = true;
    bool m_groups_changed = false;
    bool m_remember_manual = false;
    bool m_ecg_autoscale_x = true;
    bool m_ecg_autoscale_y = true;
    bool m_artifact_autoscale_x = true;
    bool m_artifact_autoscale_y = true;
    // The artifact graph: each axis's data range and shown range, and what it draws.
    double m_artifact_data_x_min = 0.0;
    double m_artifact_data_x_max = 0.0;
    double m_artifact_data_y_min = 0.0;
    double m_artifact_data_y_max = 0.0;
    double m_artifact_x_min = 0.0;
    double m_artifact_x_max = 1.0;
    double m_artifact_y_min = 0.0;
    double m_artifact_y_max = 1.0;
    std::vector<wxPoint2DDouble> m_selected_points;
    std::vector<wxPoint2DDouble> m_rejected_points;
    std::vector<wxPoint2DDouble> m_accepted_points;
    std::vector<wxPoint2DDouble> m_artifact_polygon;
    // The sample range of the cycle window the ECG view shows; both 0 until it was built.
    int m_view_first_sample = 0;
    int m_view_end_sample = 0;
    // The ECG view draws only the average, the isoelectric line and the markers.
    bool m_show_average_only = false;
    // ECG view: the group's other valid cycles and each one's place in its group; waterfall
    // view: one trace per checked group.
    std::vector<std::vector<wxPoint2DDouble>> m_cycle_traces;
    std::vector<int> m_trace_positions;
    std::vector<wxPoint2DDouble> m_selected_trace;
    std::vector<wxPoint2DDouble> m_average_cycle_trace;
    std::vector<wxPoint2DDouble> m_baseline_trace;
    // The two empty first traces of the ECG view, so that every real trace is a line.
    std::array<std::vector<wxPoint2DDouble>, 2> m_empty_traces;
    double m_waterfall_x_max = 1.0;
    double m_waterfall_x_min = 0.0;
    double m_waterfall_y_max = 1.0;
    double m_waterfall_y_min = 0.0;
    bool m_waterfall_autoscale_x = false;
    bool m_waterfall_autoscale_y = false;
    // Samples per second of the block the analysed cycles come from, and of each row.
    double m_block_rate = 0.0;
    std::vector<double> m_row_rates;

private:
    void CreateChannelsPage(wxWindow* notebook);
    void CreateSettingsPage(wxWindow* notebook);
    void CreateArtifactPage(wxWindow* notebook);
    void CreateDetectionPage(wxWindow* notebook);
    // The channel combo from the document's titles, the stored channel or an ECG title chosen.
    void FillChannelList();
    // The channel's displayed values, their derivative and the threshold maximum.
    void ReadDisplayedChannel();
    // The cursor span in display points, into m_sel_start and m_sel_end.
    void TakeSelection();
    // Preset k of the table into the controls, without change events.
    void SetPresetParameters(int k);
    // The sampling speed of each block the cycles come from; m_block_rate for any other.
    ecgrows::BlockRates CycleBlockRates() const;
    void PickArtifactCycle(double fx, double fy);
    // The sample rate of group g's cycles.
    double GroupRate(size_t g) const;
    // Cycle i's classifier values with the artifact page's note, into the note text.
    void ShowCycleParameters(size_t i);
    // A cycle window's samples [m_view_first_sample, end) as points of the ECG view.
    std::vector<wxPoint2DDouble> ViewTrace(const std::deque<float>& samples) const;

    wxDECLARE_DYNAMIC_CLASS(CECGcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
