// The dose-response module's dialog.
#pragma once

#include "CCalculationsDialogBase.h"
#include "CDoseResponseData.h"
#include "CTraceVertexPicker.h"
#include "DoseResponseTimeCourse.h"
#include "HillFit.h"

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/geometry.h>

#include <cstdint>
#include <deque>
#include <vector>

class wxChoice;
class wxGridCellAttr;
class wxListBox;
class wxRadioBox;
class wxSpinCtrlDouble;

// Analysis type 5: finds the selections that follow marks of the recording on the chosen
// channels, averages their responses per concentration of the compound, fits a Hill curve
// through the means and draws either the time course of the selections or the
// concentration-response curve. GUI thread only.
class CDRcalculationsdialog : public CCalculationsDialogBase
{
public:
    static constexpr int ANALYSIS_TYPE = 5;
    static constexpr int DIALOG_ID = 11033;

    enum
    {
        ID_NOTEBOOK = 10039,
        ID_CHANNELS_PAGE = 10040,
        ID_CHANNEL_LIST = 10041,
        ID_COMPOUND_PAGE = 10042,
        ID_CURVEFIT_PAGE = 10043,
        ID_COMPOUND_NAME = 10044,
        ID_COMPOUND_UNITS = 10045,
        ID_STUDY_TYPE = 10046,
        ID_SETTINGS_PAGE = 10050,
        ID_SELECTION_START = 10051,
        ID_MARK_TEXT = 10052,
        ID_START_OFFSET = 10053,
        ID_TIME_ZERO = 10054,
        ID_DURATION = 10055,
        ID_BASELINE = 10057,
        ID_BASELINE_FROM = 10058,
        ID_BASELINE_TO = 10059,
        ID_RESPONSE = 10060,
        ID_RESPONSE_FROM = 10061,
        ID_RESPONSE_TO = 10062,
        ID_CONC_SHEET = 10064,
        ID_RESULTS_PAGE = 10065,
        ID_CALCULATE = 10066,
        ID_STATUS = 10067,
        ID_CONC_LIST = 10068,
        ID_SELECTION_LIST = 10069,
        ID_VIEW_DR_GRAPH = 10070,
        ID_VIEW_SCHILD_GRAPH = 10071,
        ID_CURVEFIT_SHEET = 10072,
        ID_CURVEFIT_BUTTON = 10073,
        // The graph menu's file commands.
        ID_SAVE_DR_FILE = 10074,
        ID_LOAD_DR_FILE = 10075,
    };

    // The columns of the concentration table.
    enum
    {
        CONC_COLUMN = 0,
        LABEL_COLUMN = 1,
        COLOUR_COLUMN = 2,
    };

    CDRcalculationsdialog();
    CDRcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style);
    ~CDRcalculationsdialog() override;

    void Init();
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    // Binds the dialog to the document: format, stored record of type 5, label editors,
    // curve-fit table, the controls; true, and false without a document.
    bool UpdateDialogWithData(CPlxDocument* doc);

    // ---- The base's operations, in its order.
    void OnIdle(wxIdleEvent& event) override;
    void OnGraphMenu(wxCommandEvent& event) override;
    void CreateSetupPanelControls() override;
    void UpdateGraph() override;
    void LoadParameterData() override;
    void SaveParameterData() override;
    // The shown view's range on one axis: concentrations and mean responses in the dose-response
    // graph, times and responses in the other.
    AxisRange GraphAxisRange(bool vertical) override;
    // The dose-response graph's X: the decades of the fitted points; the time graph: the
    // recorded times and responses.
    bool AutoScaleGraphAxis(bool vertical) override;
    // The time graph stays within the recorded times when its X axis panel changes; every
    // change redraws.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;
    void OnTableCellSelected(wxGridEvent& event) override;

    // ---- Handlers.
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void OnCurvefitButtonClick(wxCommandEvent& event);
    void OnConcTableEdited(wxGridEvent& event);
    void OnConcTableDoubleClick(wxGridEvent& event);
    void SetConcTableDropDown(wxCommandEvent& event);
    void OnSelectionStartComboChanged(wxCommandEvent& event);
    void OnBaselineComboChanged(wxCommandEvent& event);
    void OnClassifierChanged(wxCommandEvent& event);
    void OnConcSelected(wxCommandEvent& event);
    void OnViewDRGraph(wxCommandEvent& event);
    void OnViewSchildGraph(wxCommandEvent& event);
    // Writes every selection record into a dose-response data file the user chooses, whole
    // or not at all; reads the records of such a file and appends them, then recomputes.
    void OnSaveDRfile(wxCommandEvent& event);
    void OnLoadDRfile(wxCommandEvent& event);

    // ---- Further operations.
    void UpdateSelectionListBox();
    void UpdateDataTable();
    void UpdateBaselineControls();
    void UpdateGraphColors();
    void CalculateDoseParameters(int index);
    void UpdateDRGraph();
    void DrawDRGraph();
    void CurveFit();
    void DrawSchildGraph();
    void UpdateSchildGraph();

    // ---- The set-up controls.
    wxListBox* m_channel_list = nullptr;
    wxTextCtrl* m_compound_name_text = nullptr;
    wxTextCtrl* m_compound_units_text = nullptr;
    wxRadioBox* m_study_type_radio = nullptr;
    wxGrid* m_conc_sheet = nullptr;
    wxComboBox* m_selection_start_combo = nullptr;
    wxTextCtrl* m_mark_text_ctrl = nullptr;
    wxSpinCtrlDouble* m_start_offset_spin = nullptr;
    wxSpinCtrlDouble* m_time_zero_spin = nullptr;
    wxSpinCtrlDouble* m_duration_spin = nullptr;
    wxChoice* m_baseline_choice = nullptr;
    wxSpinCtrlDouble* m_baseline_from_spin = nullptr;
    wxSpinCtrlDouble* m_baseline_to_spin = nullptr;
    wxStaticText* m_baseline_from_label = nullptr;
    wxStaticText* m_baseline_to_label = nullptr;
    wxStaticText* m_baseline_sec_label = nullptr;
    wxChoice* m_response_choice = nullptr;
    wxSpinCtrlDouble* m_response_from_spin = nullptr;
    wxSpinCtrlDouble* m_response_to_spin = nullptr;
    wxGrid* m_curvefit_sheet = nullptr;
    wxCheckListBox* m_selection_list = nullptr;

    // ---- The concentration table and the selections.
    // Label editors of the "Identifying Label" column: channel titles, mark texts. Owned
    // (one reference each) by the dialog.
    wxGridCellAttr* m_title_label_attr = nullptr;
    wxGridCellAttr* m_mark_label_attr = nullptr;
    bool m_conc_table_edited = false;
    int32_t m_num_concentrations = 0;
    int32_t m_shown_conc_index = 0;
    double m_shown_conc = -1;
    std::vector<double> m_concentrations;
    std::vector<wxString> m_conc_labels;
    std::vector<CDoseResponseData> m_selections;
    // One per row and the spare row's last.
    std::vector<wxColour> m_conc_colours;
    // The highlighted selection's and the average's colours.
    std::vector<wxColour> m_graph_line_colours;
    // Time 0 of the selection search: the recording's start.
    wxDateTime m_reference_time;

    // ---- Graph data; the chart holds pointers into it.
    std::vector<std::vector<wxPoint2DDouble>> m_traces;
    std::vector<wxColour> m_trace_colours;
    std::vector<wxPoint2DDouble> m_highlight_trace;
    std::vector<wxPoint2DDouble> m_average_trace;
    std::deque<float> m_average_sum;
    std::vector<wxPoint2DDouble> m_dr_points;
    std::vector<wxPoint2DDouble> m_fit_curve;
    std::vector<wxPoint2DDouble> m_empty_series;
    std::vector<std::vector<wxPoint2DDouble>*> m_series;
    // The last time-course pass, whose memory the next one reuses.
    DoseResponseTimeCourse m_time_course;
    // Thins the time-course series to the points the chart's pixel columns show; the
    // width they were thinned for (a wider chart takes them again).
    CTraceVertexPicker m_trace_picker;
    std::vector<float> m_trace_pick_values;
    double m_thinned_width = 0;
    // The last fit and what the dialog says about it.
    HillFitOutcome m_fit;
    wxString m_fit_message;
    double m_time_max = 0;
    double m_time_min = 0;
    double m_resp_max = -1e6;
    double m_resp_min = 1e6;
    double m_avg_resp_max = 1;
    double m_avg_resp_min = 0;
    double m_log_conc_max = 1;
    double m_log_conc_min = 0;

private:
    void CreateChannelsPage(wxNotebook* notebook);
    void CreateCompoundPage(wxNotebook* notebook);
    void CreateSettingsPage(wxNotebook* notebook);
    void CreateCurveFitPage(wxNotebook* notebook);
    // The concentration table rebuilt from the record's table part.
    void RebuildConcTable();
    // The "Color" cell of a row: its colour as background, read-only.
    void ShowRowColour(int row);
    // The label editor of the study type on the "Identifying Label" column.
    void SetLabelEditor(int study_type);
    double DurationSetting() const;
    // The kept points of one time-course series of count values, point k at k / shown of a
    // chart m_thinned_width pixels wide.
    const std::vector<int64_t>& ThinTimeCourseSeries(const double* values, int64_t count, int64_t shown);
    // A chart that grows needs the time course's points again.
    void OnChartSize(wxSizeEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CDRcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
