// The blood pressure analysis module's dialog.
#pragma once

#include "CBPBeatSeries.h"
#include "CCycleAnalysisDialog.h"

#include <wx/intl.h>

#include <array>

class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxWindow;

// Analysis type 1: finds the heart beats of up to four pressures (pressure 1 bounds them,
// an ECG may give the end-diastolic points) between the cursors of its raw-data chart, or
// in every block of the document, and tabulates 138 parameters per beat with the values
// the beats' marks carry. The results graph shows the average beat of pressure 1, the
// selected beat and its landmarks. GUI thread only.
class CBPcalculationsdialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 1;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;
    static constexpr int NUM_PRESSURES = 4;

    enum
    {
        ID_NOTEBOOK = 10040,
        ID_CHANNELS_PAGE = 10041,
        ID_PRESSURE_1 = 10042, // to 10045
        ID_TYPE_1 = 10046,     // to 10049
        ID_ECG = 10050,
        ID_SELECTION_PAGE = 10051,
        ID_DATA_RANGE = 10053,
        ID_START = 10054,
        ID_DURATION = 10055,
        ID_REPEAT = 10056,
        ID_REPEAT_INTERVAL = 10057,
        ID_SETTINGS_PAGE = 10058,
        ID_USE_ECG = 10059,
        ID_USE_DERIVATIVE = 10060,
        ID_MIN_RATE = 10061,
        ID_MAX_RATE = 10062,
        ID_TAU_1 = 10067,        // to 10070
        ID_RECOVERY_1 = 10071,   // to 10074
        ID_RELAXATION_1 = 10075, // to 10078
        ID_DPDT_A_1 = 10079,     // to 10082
        ID_DPDT_B_1 = 10083,     // to 10086
        ID_DISPLAY_PAGE = 10087,
        ID_DISPLAY_LIST = 10088,
        ID_CALCULATE = 10089,
        ID_STATUS = 10090,
        ID_SUMMARY = 10091,
        ID_SENSITIVITY = 10092,
        ID_SMOOTHING = 10093,
    };

    // The settings record by number: seven per pressure i from PRESSURE_SETTINGS * i, then
    // the selection, detection and smoothing settings.
    enum Setting
    {
        TAU_FIT_LIMIT = 0,
        PERCENT_RECOVERY = 1,
        RELAXATION_PERCENT = 2,
        DPDT_LEVEL_A = 3,
        DPDT_LEVEL_B = 4,
        PRESSURE_TYPE = 5,
        PRESSURE_SETTINGS = 7,
        DATA_RANGE = 28,
        START = 29,
        DURATION = 30,
        REPEAT = 31,
        REPEAT_INTERVAL = 32,
        USE_ECG = 33,
        SENSITIVITY = 34,
        USE_DERIVATIVE = 35,
        UPPER_THRESHOLD = 36,
        LOWER_THRESHOLD = 37,
        MAX_RATE = 38,
        MIN_RATE = 39,
        SMOOTHING = 40,
        NUM_SETTINGS = 41,
    };
    // The channel vector: pressures 1 to 4, then the ECG.
    static constexpr size_t ECG_CHANNEL_ENTRY = 4;
    static constexpr size_t NUM_CHANNEL_ENTRIES = 5;
    // Items of the display list, the landmarks the graph can show.
    enum DisplayItem
    {
        SHOW_ES,
        SHOW_ED,
        SHOW_SYSTOLIC,
        SHOW_DIASTOLIC,
        SHOW_MAX_DPDT,
        SHOW_MIN_DPDT,
        SHOW_NOTCH,
        SHOW_FILL_END,
    };

    CBPcalculationsdialog();
    CBPcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                          const wxString& caption = _("Blood Pressure Calculations Dialog"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                          long style = MODULE_WINDOW_STYLE);
    ~CBPcalculationsdialog() override;

    void Init();

    // ---- The set-up panel and the settings record (CBPcalculationsdialogSetup.cpp).
    void CreateSetupPanelControls() override;
    void LoadParameterData() override;
    // The controls into the record (41 numbers, 5 channels), the display channels of the
    // pressures and the ECG, and the detection thresholds of the whole-document pass.
    void SaveParameterData() override;
    // Per pressure, the settings its type uses: none without a channel, "Percent Recovery"
    // for an arterial pressure, all five for a ventricular one.
    void UpdateSettingsLabels();
    void OnBPPChTypeComboboxSelected(wxCommandEvent& event);
    void OnBPPChComboboxSelected(wxCommandEvent& event);
    // The start, duration and repeat grid only with "File"; "Selection" resets the repeat.
    void OnBpSelectionComboboxSelected(wxCommandEvent& event);
    // The repeat interval only with " Repeat Every".
    void OnBpRepeatComboboxSelected(wxCommandEvent& event);

    // ---- Series, passes and graph (CBPcalculationsdialogBeats.cpp).
    // The pressures and the ECG read from the display, their series and the raw-data chart.
    void OnChChanged() override;
    // A cursor move: the series again when the smoothing changed, then with "Selection"
    // the selection pass.
    void OnRawDataChanged() override;
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void CalculateBPParametersForSelection();
    // Every block of the document, through the data module.
    void CalculateBPParameters();
    void UpdateGraph() override;
    void DrawBPGraph();

    // ---- The set-up controls.
    std::array<wxChoice*, NUM_PRESSURES> m_pressure_choices = {};
    std::array<wxChoice*, NUM_PRESSURES> m_type_choices = {};
    std::array<wxSpinCtrl*, NUM_PRESSURES> m_tau_spins = {};
    std::array<wxSpinCtrl*, NUM_PRESSURES> m_recovery_spins = {};
    std::array<wxSpinCtrl*, NUM_PRESSURES> m_relaxation_spins = {};
    std::array<wxSpinCtrl*, NUM_PRESSURES> m_dpdt_a_spins = {};
    std::array<wxSpinCtrl*, NUM_PRESSURES> m_dpdt_b_spins = {};
    std::array<wxStaticText*, NUM_PRESSURES> m_pressure_headers = {};
    wxChoice* m_ecg_choice = nullptr;
    wxChoice* m_range_choice = nullptr;
    wxFlexGridSizer* m_range_grid = nullptr;
    wxSpinCtrl* m_start_spin = nullptr;
    wxSpinCtrl* m_duration_spin = nullptr;
    wxChoice* m_repeat_choice = nullptr;
    wxSpinCtrl* m_repeat_spin = nullptr;
    wxStaticText* m_repeat_units = nullptr;
    wxCheckBox* m_use_ecg_check = nullptr;
    wxCheckBox* m_use_derivative_check = nullptr;
    wxSpinCtrl* m_min_rate_spin = nullptr;
    wxSpinCtrl* m_max_rate_spin = nullptr;
    wxSpinCtrlDouble* m_sensitivity_spin = nullptr;
    wxSpinCtrl* m_smoothing_spin = nullptr;

    // ---- State.
    std::array<CDisplayChannel*, NUM_PRESSURES> m_pressure_channels = {};
    CDisplayChannel* m_ecg_channel = nullptr;
    // Until the first Calculate of the dialog's life, which drops the columns of the
    // pressures without a channel.
    bool m_first_calculation = true;
    CBPBeatSeries m_series;

private:
    wxWindow* CreateChannelsPage(wxWindow* notebook);
    wxWindow* CreateSelectionPage(wxWindow* notebook);
    wxWindow* CreateSettingsPage(wxWindow* notebook);
    wxWindow* CreateDisplayPage(wxWindow* notebook);
    bool IsFileRange() const;
    // The smoothing half width the series were built with, as stored.
    int StoredSmoothing() const;
    // Takes the controls into the record; a new smoothing rebuilds the series with the cursors
    // kept where they were. True when it did.
    bool SaveSettingsAndRebind();
    // Drops the 26 columns of each of pressures 2 to 4 without a channel.
    void DropUnusedPressureColumns();
    // "Channels :\n" and a line per pressure, before the selection times.
    wxString ChannelSummary();
    // The shown landmarks in the order the graph lists them.
    std::vector<CycleMarkerSpec> ShownMarkers() const;

    wxDECLARE_DYNAMIC_CLASS(CBPcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
