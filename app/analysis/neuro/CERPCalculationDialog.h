// The event-related potential analysis window.
#pragma once

#include "CCalculationsDialogBase.h"
#include "CERPGraphData.h"
#include "CERPStimulusData.h"

#include <wx/intl.h>

#include <array>
#include <vector>

class CDisplayChannel;
class wxChoice;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// Analysis type 10: the data module cuts a segment of the ERP channel (less an optional
// reference) around every stimulus mark; the segments of each stimulus are baseline-corrected
// and averaged, and each average is measured in the response window and at up to six cursors
// on the graph. The Stimuli list holds the stimulus entries and "Average", the Segments list
// the segments of the shown entry (or the entries in the averages view). No raw-data chart.
// GUI thread only.
class CERPCalculationDialog : public CCalculationsDialogBase
{
public:
    static constexpr int ANALYSIS_TYPE = 10;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;
    static constexpr int NUM_CHANNELS = 2;
    static constexpr int NUM_NUMBERS = 20;
    static constexpr int NUM_TEXTS = 4;
    static constexpr int NO_REFERENCE = 1000;

    enum
    {
        ID_PAGES = 10039,
        ID_CHANNELS_PAGE = 10040,
        ID_ERP_CHANNEL = 10041,
        ID_REF_CHANNEL = 10042,
        ID_STIMULUS_PAGE = 10043,
        ID_STIM1_MODE = 10044,
        ID_STIM1_MARK = 10045,
        ID_STIM1_IGNORE = 10046,
        ID_STIM2_MODE = 10047,
        ID_STIM2_MARK = 10048,
        ID_STIM2_IGNORE = 10049,
        ID_SETTINGS_PAGE = 10050,
        ID_PRE_PERIOD = 10051,
        ID_POST_PERIOD = 10052,
        ID_NUM_CURSORS = 10053,
        ID_BASELINE = 10054,
        ID_BASELINE_FROM = 10055,
        ID_BASELINE_TO = 10056,
        ID_RESPONSE = 10057,
        ID_RESPONSE_FROM = 10058,
        ID_RESPONSE_TO = 10059,
        ID_RESULTS_PAGE = 10062,
        ID_CALCULATE = 10063,
        ID_STATUS = 10064,
        ID_SEGMENT_LIST = 10065,
        ID_VIEW_ERP_GRAPH = 10066,
    };

    // The settings record's numbers, by position.
    enum Number
    {
        STIM1_MODE = 0,
        STIM2_MODE = 1,
        BASELINE_MODE = 2,
        RESPONSE_MODE = 3,
        PRE_PERIOD = 4,
        POST_PERIOD = 5,
        BASELINE_FROM = 6,
        BASELINE_TO = 7,
        RESPONSE_FROM = 8,
        RESPONSE_TO = 9,
        NUM_CURSORS = 12,
        FIRST_CURSOR = 13,
    };

    static constexpr int BASELINE_MEAN = 2;

    CERPCalculationDialog();
    CERPCalculationDialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                          const wxString& caption = _("ERP Calculations Dialog"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                          long style = SWEEP_WINDOW_STYLE);
    ~CERPCalculationDialog() override;

    void Init();
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // ---- The setup side and the settings record.
    void CreateSetupPanelControls() override;
    // Binds the dialog to the document and restores the controls; true, and false without a
    // document.
    bool UpdateDialogWithData(CPlxDocument* doc);
    void LoadParameterData() override;
    void SaveParameterData() override;
    // The five baseline span controls shown only for "Mean".
    void UpdateBaselineControls();

    // ---- The calculation.
    void CalculateERPParameters();
    void CalculateParametersForAllGroups();
    void CalculateParametersForCurrentGroup(int stimulus);
    void ShowCyclesInCurrentGroup() override;
    void SaveCheckedSegmentsInfo();
    void OnChChanged() override;

    // ---- The graph (CERPCalculationDialogGraph.cpp).
    void OnRawDataChanged() override;
    void UpdateGraph() override;
    void UpdateERPGraphData();
    void DrawERPGraph();
    void OnERPGraphDoubleClicked();
    void OnGraphMenu(wxCommandEvent& event) override;
    // The averages view's range on one axis; none in another view.
    AxisRange GraphAxisRange(bool vertical) override;
    // The segments' Y range follows a Y range the user set; every change recalculates.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;
    // The averages as text; tells the user when the file cannot be written.
    void ExportAvgData(wxString& path) override;

    // ---- Handlers.
    void OnCursorChanged(wxCommandEvent& event);
    void OnERPSegmentsChanged(wxCommandEvent& event);
    void OnBaselineValueChoiceSelected(wxCommandEvent& event);
    void OnMeasurementTypeComboboxSelected(wxCommandEvent& event);
    void OnErpChComboboxSelected(wxCommandEvent& event);
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void OnGraphDoubleClick(wxCommandEvent& event) override;
    void OnViewERPGraph(wxCommandEvent& event);

    // ---- Controls.
    // The base's set-up notebook and channel choice (the ERP channel).
    wxNotebook*& m_pages = m_notebook;
    wxComboBox*& m_erp_ch_combo = m_channel_combo;
    wxComboBox* m_ref_ch_combo = nullptr;
    wxChoice* m_stim1_mode_choice = nullptr;
    wxTextCtrl* m_stim1_mark_text = nullptr;
    wxTextCtrl* m_stim1_ignore_text = nullptr;
    wxChoice* m_stim2_mode_choice = nullptr;
    wxTextCtrl* m_stim2_mark_text = nullptr;
    wxTextCtrl* m_stim2_ignore_text = nullptr;
    wxSpinCtrl* m_pre_period_spin = nullptr;
    wxSpinCtrl* m_post_period_spin = nullptr;
    wxSpinCtrl* m_num_cursors_spin = nullptr;
    wxChoice* m_baseline_choice = nullptr;
    wxSpinCtrlDouble* m_baseline_from_spin = nullptr;
    wxSpinCtrlDouble* m_baseline_to_spin = nullptr;
    std::vector<wxWindow*> m_baseline_span_controls;
    wxChoice* m_response_choice = nullptr;
    wxSpinCtrlDouble* m_response_from_spin = nullptr;
    wxSpinCtrlDouble* m_response_to_spin = nullptr;
    wxButton* m_calculate_button = nullptr;
    wxCheckListBox* m_segment_list = nullptr;

    // ---- State.
    int m_erp_ch = 0;
    int m_ref_ch = -1;
    CDisplayChannel* m_erp_dspl_ch = nullptr;
    CDisplayChannel* m_ref_dspl_ch = nullptr;
    double m_window_start_ms = 0;
    double m_window_end_ms = 0;
    int m_num_cursors = CERPGraphData::MAX_CURSORS;
    std::array<int, CERPGraphData::MAX_CURSORS> m_cursor_samples{};
    std::vector<CERPStimulusData> m_stimuli;
    int m_current_stimulus = 0;
    bool m_average_view = false;
    // The curves, ranges and the graph's sample span.
    CERPGraphData m_graph;

private:
    wxWindow* CreateChannelsPage(wxWindow* pages);
    wxWindow* CreateStimulusPage(wxWindow* pages);
    wxWindow* CreateSettingsPage(wxWindow* pages);
    // The rate the segments were cut at: the first block's, else the display's.
    double SegmentRate() const;
    // The cursor positions into the record, then the entry averaged into its row.
    void AverageEntry(size_t s);
    void FillChannelCombos();
    // The segments' Y range follows the graph's.
    void KeepSegmentRange();

    wxDECLARE_DYNAMIC_CLASS(CERPCalculationDialog);
    wxDECLARE_EVENT_TABLE();
};
