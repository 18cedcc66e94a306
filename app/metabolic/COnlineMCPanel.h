// The metabolic-cart panel, the left pane of the main recording window's chart splitter.
#pragma once

#include "CMetabolicProtocol.h"
#include "COfflineCalcData.h"
#include "COnlineMCGraphSetupData.h"
#include "CRunClock.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

class CAntTrainerChannel;
class CAxisPanel;
class COnlineMCPanelHost;
class CHtmlMsgDialog;
class CMultiYAxisPanel;
class CPlxDocument;
class CSheetGrid;
class CXYDataChart;
class CZvoOnlineCalcData;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxComboBox;
class wxGenericProgressDialog;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTimer;
class wxTimerEvent;

// Everything the operator of a cart-style exercise test needs beside the chart: set-up and
// help, the gas and flow calibrations, the choice and start of a protocol with the running
// stage and its countdown, marks and lactate, the record button, a grid of the latest
// mixing-chamber values (one row per shown output) and an online graph of chosen values
// over the test time, one stacked band per value.
//
// The mixing-chamber values come from the calculation's published row, never from its
// live vector, which the recording worker writes. The commands of the mark, lactate,
// record and analysis controls rise to the main recording window and the application.
//
// One one-shot timer steps the calibration wizards (states 1 to 8) and the protocol
// countdown (9, 10; 13 ends it). The runs start and stop the recording only through the
// window's Record command (the host), starting only when stopped and stopping only when
// running; a run whose recording did not start or was stopped under it ends with a message.
// The trainer of a bike protocol is set through channel 3 of the ANT stick the ANT+ devices
// share. GUI thread only.
class COnlineMCPanel : public wxPanel
{
public:
    enum
    {
        ID_EQUIPMENT_HELP_BUTTON = 10001,
        ID_CAL_FLOW_BUTTON = 10002,
        ID_CAL_GAS_BUTTON = 10003,
        ID_LACTATE_VALUE = 10005,
        ID_VALUES_GRID = 10006,
        ID_TIMER = 10008,
        ID_BUTTONS_PANEL = 10009,
        ID_CONTROL_COLUMN = 10010,
        ID_GRAPH_PANEL = 10011,
        ID_STAGE_PANEL = 10012,
        ID_PARAM1_CAPTION = 10013,
        ID_PARAM2_CAPTION = 10014,
        ID_PARAM1_VALUE = 10015,
        ID_PARAM2_VALUE = 10016,
        ID_STAGE_TIME = 10017,
        ID_PROTOCOL_CHOICE = 10018,
        ID_PROTOCOL_START = 10019,
        ID_CURRENT_STAGE = 10020,
        ID_STATUS_TEXT = 10021,
        ID_GRAPH = 10022,
        ID_Y_AXIS_PANEL = 10024,
        ID_CORNER_BUTTON = 10026,
        ID_TIME_AXIS_PANEL = 10028,
        ID_RECOVERY_BUTTON = 10030,
        ID_EQUIPMENT_WARNING = 10031,
        ID_MC_ANALYSIS_BUTTON = 11138,
        ID_ADD_LACTATE_BUTTON = 11958,
        ID_MARK_BUTTON = 11959,
        ID_MARK_COMBO = 11960,
        ID_SETUP_BUTTON = 11961,
        ID_RECORD_BUTTON = 13308,
    };

    COnlineMCPanel();
    // The document is the main recording window's (none: nothing to show); the panel never
    // looks it up.
    COnlineMCPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~COnlineMCPanel() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    void SetDocument(CPlxDocument* document) { m_document = document; }

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // ---- The values grid and the online graph.
    // Rebuilds the grid from the shown outputs of the calculation (at most 19, output
    // numbers only), then the axes and the layout.
    void UpdateFnGrid();
    // Shows status, writes the latest values into the grid and, when a period completed,
    // stores its row, tells the journal (export mode above 0) and redraws the graph.
    void UpdateMetabolicMCValues(const wxString& status);
    // The panel shows no breath-by-breath values.
    void UpdateMetabolicBYBValues() {}
    // The series of every Y axis from the stored rows.
    void DrawOnlineGraph();
    // The stacked Y axes and the time axis from the graph set-up.
    void DrawGraphAxis();
    // The graph pane at the set-up's width when it plots a value, else hidden.
    void SetGraphsize();

    // ---- The set-up and the recording hooks.
    // The panel's set-up: with the flag and a configured calculation the stored set-up is
    // taken again, else the subject and metabolic set-up dialog opens first; then the grid,
    // the protocols, the number format and the check of the subject's exercise equipment.
    // False only without a document.
    bool SetupMetabolicBar(bool configured_only);
    void OnButtonSetupClick(wxCommandEvent& event);
    void OnFileChanged();
    // The recording view: the buttons away, the stage pane during a protocol run.
    void OnRecordingStarted(bool save);
    // The set-up view; a countdown ends, and the document is saved after a protocol run.
    void OnRecordingStopped(bool thread_stopped);
    // The mark box's list becomes the document's preset marks, in order.
    void UpdatePresetMarkDropdown();
    void UpdateCursorTimeLabel(const wxString& text);
    bool IsOnlineGraphShown() const { return m_show_graph; }
    // Pixels.
    int GetGraphWidth() const { return m_graph_setup.m_graph_width; }

    // ---- The calibration wizards.
    void OnInitialEquipmentSetup(wxCommandEvent& event);
    void OnButtonCalFlowClick(wxCommandEvent& event);
    void OnButtonCalGasClick(wxCommandEvent& event);
    void FindConnectedEquipment();
    // The page in the HTML message dialog, modally; true when Next was pressed.
    bool ShowHTMLMessage(const wxString& html, const wxString& title);
    void ShowHTMLModelessMessage(const wxString& html, const wxString& title);
    void SetupVolumeChannel();
    void CalibrateGasChannels();

    // ---- The protocol run and the trainer.
    void OnTimer(wxTimerEvent& event);
    void OnProtocolChoiceSelected(wxCommandEvent& event);
    void OnProtocolStart(wxCommandEvent& event);
    void OnRecovery(wxCommandEvent& event);
    void LoadProtocolsFromDocument();
    void StartNextStage();
    // Opens the trainer's channel; m_ant_bike_found tells whether it is open.
    void FindAntErgometer();
    // One target-power page: whole watts from 0 to 4000; a value that is no number is
    // not sent.
    void SetAntErgometerPower(double watts);
    void StopAntErgometer();
    // The serial treadmill and ergometers are not controlled: these do nothing.
    void FindTrackmaster() {}
    void FindErgometer() {}
    void FindMonarkErgometer() {}
    void SetTrackMasterSpeedGradient(float, float) {}
    void SetLodeErgometerPower(int) {}
    void SetMonarkErgometerPower(int) {}
    void StopTrackmasterTreadmill() {}
    void StopErgometer() {}
    void StopMonarkErgometer() {}
    int OpenSerialPortIfNeeded() { return 0; }
    int CheckPortforTrackmaster(int) { return 0; }
    int CheckPortforErgometer(int) { return 0; }
    int CheckPortforMonarkErgometer(int) { return 0; }

    // ---- Seams of the tests.
    // The outside world (null: the recording window's); the panel keeps it.
    void SetHost(std::unique_ptr<COnlineMCPanelHost> host);
    // By hand: the timer is never started; the delay of each step is only kept
    // (m_timer_delay) for the test to call OnTimer.
    void SetTimerByHand(bool by_hand) { m_timer_by_hand = by_hand; }
    int m_timer_delay = 0;

    std::vector<std::vector<double>> m_value_rows;
    std::vector<std::vector<wxPoint2DDouble>*> m_series_ptrs;
    std::vector<std::vector<wxPoint2DDouble>> m_series_points;
    std::vector<wxColour> m_series_colours;
    std::vector<int> m_series_styles;
    COnlineMCGraphSetupData m_graph_setup;
    wxSpinCtrlDouble* m_lactate_value = nullptr;
    CSheetGrid* m_values_grid = nullptr;
    wxBitmapButton* m_record_button = nullptr;
    wxBitmapButton* m_recovery_button = nullptr;
    wxBitmapButton* m_equipment_help_button = nullptr;
    wxButton* m_setup_button = nullptr;
    wxComboBox* m_mark_combo = nullptr;
    wxChoice* m_protocol_choice = nullptr;
    wxPanel* m_graph_panel = nullptr;
    wxPanel* m_buttons_panel = nullptr;
    wxPanel* m_stage_panel = nullptr;
    wxStaticText* m_param1_caption = nullptr;
    wxStaticText* m_param2_caption = nullptr;
    wxStaticText* m_param1_value = nullptr;
    wxStaticText* m_param2_value = nullptr;
    wxStaticText* m_stage_time = nullptr;
    wxStaticText* m_current_stage_text = nullptr;
    wxStaticText* m_status_text = nullptr;
    wxStaticText* m_equipment_warning = nullptr;
    CMultiYAxisPanel* m_y_axis_panel = nullptr;
    CXYDataChart* m_graph = nullptr;
    wxBitmapButton* m_corner_button = nullptr;
    CAxisPanel* m_time_axis_panel = nullptr;
    bool m_treadmill_found = false;
    bool m_lode_found = false;
    bool m_ant_bike_found = false;
    bool m_monark_found = false;
    int m_ant_trainer_index = -1;
    CZvoOnlineCalcData* m_online_data = nullptr;
    COfflineCalcData m_table_settings;
    bool m_show_graph = false;
    int m_protocol_index = 0;
    std::vector<CMetabolicProtocol>* m_protocols = nullptr;
    CPlxDocument* m_document = nullptr;
    bool m_has_gas_analyser = false;
    int m_equipment_mode = -1;
    int m_device_model = 0;
    int m_online_index = 11;
    int m_grid_rows = 0;
    float m_last_period = 0;
    wxString m_value_format;
    int m_wizard_state = 0;
    wxTimer* m_timer = nullptr;
    wxGenericProgressDialog* m_progress_dialog = nullptr;
    int m_progress_ticks = 0;
    CHtmlMsgDialog* m_html_dialog = nullptr;
    CRunClock m_stopwatch;
    CMetabolicProtocol* m_protocol = nullptr;
    int m_stage_index = -1;
    int m_stage_end_time = 0;
    int m_cal_seconds = 20;
    int m_run_kind = 0;

private:
    // Shows the set-up dialog of the panel's calculation on a copy of its record; true on OK.
    bool EditRecord(CZvoOnlineCalcData& record);
    void CreateButtonsPane(wxWindow* column, wxSizer* sizer);
    void CreateStagePane(wxWindow* column, wxSizer* sizer);
    void CreateGraphPane(wxSizer* sizer);
    COnlineMCPanelHost& Host();
    CZvoOnlineCalcData* OnlineData();
    // The sequence timer.
    void ReplaceTimer();
    void ArmTimer(int milliseconds);
    void EndSequence();
    void ReplaceProgressDialog(const wxString& title, const wxString& message, int range);
    void DeleteProgressDialog();
    // A new HTML message dialog in m_html_dialog, the one before deleted.
    void NewHtmlDialog(const wxString& title);
    void DeleteHtmlDialog();
    // The Record command for a run: false (after a message titled title) when a recording
    // runs already or the start did not take.
    bool StartRunRecording(const wxString& title);
    // A wizard's first recording under a progress box of `caption` and `message`: false,
    // the box gone, when the recording does not start; else the wizard goes on at `state`
    // of run `kind` on a new timer a second away, with Record disabled until it ends.
    bool StartWizardRun(const wxString& title, const wxString& caption, const wxString& message, int state, int kind);
    void StopRunRecording();
    // False (the wizard ended with a message) when the wizard's recording was stopped.
    bool WizardRecordingGoesOn(const wxString& title);
    void FlowWizardStep();
    void GasWizardStep();
    void CountdownStep();
    void SendRecoveryPower();
    void CheckEquipment(bool configured);
    void ShowStageCaptions();

    std::unique_ptr<COnlineMCPanelHost> m_host;
    std::unique_ptr<CAntTrainerChannel> m_trainer;
    bool m_timer_by_hand = false;

    // The outputs the grid rows show, in row order.
    std::vector<int> m_grid_outputs;
    // The latest published row of the calculation.
    std::vector<double> m_latest_row;

    wxDECLARE_DYNAMIC_CLASS(COnlineMCPanel);
    wxDECLARE_EVENT_TABLE();
};
