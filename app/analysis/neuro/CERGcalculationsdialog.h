// The electroretinogram analysis window.
#pragma once

#include "CCalculationsDialogBase.h"
#include "CERGGraphCurves.h"
#include "CERGGroupAnalysis.h"

#include <wx/geometry.h>
#include <wx/intl.h>

#include <vector>

class CDisplayChannel;
class wxBookCtrlEvent;
class wxSpinCtrl;

// Analysis type 8: every block of the document is one sweep of the chosen channel; the
// sweeps fall into sweep groups and each group's baseline-corrected average is measured for
// its a-wave, b-wave and oscillatory potentials (CERGGroupAnalysis). The setup side holds
// the pages "ERG", "OP" and "Results", the group and sweep lists, the group notes and the
// results table. The one analysis window that runs modally: its id lies outside the range
// of the modeless windows, so closing it stores nothing; the launcher stores the record on
// OK. GUI thread only.
class CERGcalculationsdialog : public CCalculationsDialogBase
{
public:
    static constexpr int ANALYSIS_TYPE = 8;
    static constexpr int DIALOG_ID = 10038;

    enum
    {
        ID_PAGES = 10040,
        ID_CHANNEL = 10042,
        ID_PEAK_A_START = 10044,
        ID_PEAK_A_END = 10045,
        ID_PEAK_B_START = 10046,
        ID_PEAK_B_END = 10047,
        ID_BASELINE_START = 10048,
        ID_BASELINE_END = 10049,
        ID_OP_LOW = 10050,
        ID_OP_HIGH = 10051,
        ID_SWEEP_LIST = 10052,
        ID_ERG_PAGE = 10053,
        ID_OP_PAGE = 10055,
        ID_RESULTS_PAGE = 10057,
        ID_UPDATE = 10058,
        ID_STATUS = 10059,
        ID_NOTES_GRID = 10060,
        ID_VIEW_ERG_GRAPH = 10062,
        ID_VIEW_OP_GRAPH = 10063,
        ID_VIEW_LIGHT_AMP_GRAPH = 10064,
        ID_ERG_SETUP_SPLITTER = 10065,
        ID_ERG_SETUP_PANEL = 10066,
        // Both "Offset WaterFall Graphs by" spins.
        ID_WATERFALL_OFFSET = 10067,
        ID_OP_MIN_PEAK = 10068,
    };

    // The graph views.
    enum View
    {
        VIEW_ERG = 0,
        VIEW_LIGHT_AMP = 1,
        VIEW_ERG_WATERFALL = 2,
        VIEW_OP = 3,
        VIEW_OP_WATERFALL = 4,
    };

    static constexpr int OP_PAGE = 1;
    static constexpr int DEFAULT_WATERFALL_OFFSET = 20;
    static constexpr int DEFAULT_SETUP_SASH = 400;
    static constexpr int DEFAULT_MIN_PEAK_PERCENT = 20;

    CERGcalculationsdialog();
    CERGcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                           const wxString& caption = _("ERG Calculations Dialog"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                           long style = SWEEP_WINDOW_STYLE);
    ~CERGcalculationsdialog() override;

    void Init();
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // ---- The setup side and the settings record.
    void CreateSetupPanelControls() override;
    // Binds the dialog to the document, restores the controls and runs the full pass with
    // the stored sweep and group selections. True.
    bool UpdateDialogWithData(CPlxDocument* doc);
    void SaveParameterData() override;
    void LoadParameterData() override;
    // The sweep list's check marks into the shown group's sweep records.
    void SaveCheckedSweepsInfo();

    // ---- The calculation over the sweep groups.
    // The full pass: collection, grouping, all groups, the selections, the table and the
    // properties text. Without keep_stored_selection the user decides whether the manual
    // sweep selection stays.
    void CalculateERGParameters(bool keep_stored_selection);
    // Groups where the blocks carry none; the notes grid and the group list follow.
    void CreateRecordingGroupsIfMissing();
    // Every group measured again with the settings as last saved; the group notes follow.
    void CalculateParametersForAllGroups();
    void CalculateBaselines();
    void CalculateParametersForCurrentGroup(int g);

    // ---- The graph side's bindings.
    // The sweep list shows the selected group's sweeps, or the groups in waterfall mode.
    void ShowCyclesInCurrentGroup() override;
    // The chosen channel's display channel and ranges, at the sweeps' own sampling rate.
    void OnChChanged() override;
    // Clears the data-changed flag, rebuilds the curves and asks for a redraw.
    void OnRawDataChanged() override;
    // The labels, then the current view drawn.
    void UpdateGraph() override;

    // ---- The graphs.
    // The curves from the data; in group mode the shown group averaged again from its
    // checked sweeps and measured, then the table and the labels.
    void UpdateERGGraph();
    void UpdateDisplayLabelsinGraph();
    void UpdateERGGraphScaling();
    void UpdateWaterfallGraphScaling();
    void DrawERGGraph();
    void DrawERGWaterFallGraph();
    void DrawOPGraph();
    void DrawOPWaterfallGraph();
    // The amplitude-stimulus view draws nothing: the chart keeps its last picture.
    void DrawLightAmpGraph();
    // "Copy Graph", the three views, "Export Avg. Data", and in the ERG graph the Y scale
    // items, at the mouse.
    void OnGraphMenu(wxCommandEvent& event) override;
    // X: the sweep window (automatic: 0 to the longest sweep). Y: the shown view's range (the
    // ERG view's with its own automatic flag, the waterfalls' sharing one, the OP view's
    // without); the amplitude-stimulus view has none.
    AxisRange GraphAxisRange(bool vertical) override;
    // The ERG view takes the display channel's range with a tenth's margin, the ERG waterfall
    // the stacked averages of the checked groups; the OP view does not scale itself.
    bool AutoScaleGraphAxis(bool vertical) override;
    // Every change redraws; a change of a view's range scales the graph again.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;
    // A drag on the X axis panel leaves the sweep window as it is.
    void OnXAxisScaleChanged(wxCommandEvent& event) override;

    // ---- The table and the export.
    // The base's fill of the rows, then "-" in every cell whose value is missing.
    void UpdateERGTable();
    // The averages of the shown page (ERG or OP) as comma-separated text; tells the user when
    // there is nothing to export or the file cannot be written.
    void ExportAvgData(wxString& path) override;

    // ---- Handlers.
    void OnOpSpinctrlUpdated(wxSpinEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void OnERGChComboboxSelected(wxCommandEvent& event);
    void OnERGCyclesChanged(wxCommandEvent& event);
    void OnWaterfallOffsetChanged(wxSpinEvent& event);
    void OnViewERGGraph(wxCommandEvent& event);
    void OnViewOPGraph(wxCommandEvent& event);
    void OnViewLightAmpGraph(wxCommandEvent& event);

    // ---- The setup controls.
    wxSplitterWindow* m_erg_setup_splitter = nullptr;
    wxPanel* m_erg_setup_panel = nullptr;
    // The base's set-up notebook.
    wxNotebook*& m_pages = m_notebook;
    wxStaticText* m_channel_label = nullptr;
    wxSpinCtrl* m_peak_a_start_spin = nullptr;
    wxSpinCtrl* m_peak_a_end_spin = nullptr;
    wxSpinCtrl* m_peak_b_start_spin = nullptr;
    wxSpinCtrl* m_peak_b_end_spin = nullptr;
    wxSpinCtrl* m_baseline_start_spin = nullptr;
    wxSpinCtrl* m_baseline_end_spin = nullptr;
    wxSpinCtrl* m_erg_offset_spin = nullptr;
    wxGrid* m_notes_grid = nullptr;
    wxPanel* m_op_page = nullptr;
    wxSpinCtrl* m_op_low_spin = nullptr;
    wxSpinCtrl* m_op_high_spin = nullptr;
    wxSpinCtrl* m_op_min_peak_spin = nullptr;
    wxSpinCtrl* m_op_offset_spin = nullptr;
    // The base's status line.
    wxStaticText*& m_status_label = m_status_text;
    wxStaticText* m_sweep_list_label = nullptr;
    wxCheckListBox* m_sweep_list = nullptr;

    // ---- State.
    int m_erg_waterfall_offset = DEFAULT_WATERFALL_OFFSET;
    int m_op_waterfall_offset = DEFAULT_WATERFALL_OFFSET;
    int m_current_group = 0;
    bool m_waterfall_mode = false;
    int m_num_groups = 0;
    uint32_t m_num_sweeps = 0;
    // For each row of the sweep list, the index of the sweep record it shows.
    std::vector<int> m_shown_sweep_rows;
    // The sweeps, their records, baselines, averages and rows.
    CERGGroupAnalysis m_analysis;
    // Samples per second of the sweeps (their blocks' rate).
    float m_sample_rate = 0;
    // The display channel of the analysed channel; not owned.
    CDisplayChannel* m_erg_display_channel = nullptr;
    double m_x_range_max = 0;
    double m_x_range_min = 0;
    bool m_x_autoscale = true;
    bool m_erg_y_autoscale = true;
    bool m_waterfall_y_autoscale = true;
    bool m_rescale_pending = false;
    CERGGraphCurves::Range m_erg_auto_range;
    CERGGraphCurves::Range m_erg_waterfall_range;
    CERGGraphCurves::Range m_op_waterfall_range;
    // The chart's series; the chart keeps pointers to them.
    std::vector<std::vector<wxPoint2DDouble>> m_sweep_curves;
    std::vector<wxPoint2DDouble> m_highlighted_curve;
    std::vector<wxPoint2DDouble> m_average_curve;
    std::vector<wxPoint2DDouble> m_op_curve;
    std::vector<std::vector<wxPoint2DDouble>> m_op_waterfall_curves;

private:
    void CreateErgPage(wxWindow* pages);
    void CreateOpPage(wxWindow* pages);
    // The graph view of the selected page: OP or ERG, in waterfall mode their waterfalls.
    int PageView(bool waterfall) const;
    // The page change's and the restore's common end: view, columns, table and redraw.
    void FollowPage();
    // The sweeps' own sampling rate: that of the first sweep's block, else the display's.
    float SweepRate() const;
    // The mapped channel index of the selected channel item; 0 without one.
    int SelectedChannel() const;
    // The graph's frame: the horizontal range and the base's vertical one.
    CERGGraphCurves::Frame GraphFrame() const;
    // The checked rows of the sweep list and, for each, its rank among them.
    std::vector<int> CheckedRows() const;
    // The sweep list's highlighted row; -1 without one.
    int HighlightedRow() const;
    // The record shown in sweep-list row k; -1 when there is none.
    int ShownRecord(size_t k) const;
    const std::deque<float>* SweepOf(int record) const;
    double BaselineOf(int record) const;
    void ReadWaterfallOffsets();
    // The series, colours and styles handed to the chart, and both axes.
    // A series for the chart with its colour and style.
    struct ChartSeries
    {
        const std::vector<wxPoint2DDouble>* points;
        wxColour colour;
        int style;
    };
    // The curves in one colour and style, then the highlighted one in its own.
    std::vector<ChartSeries> SweepSeries(const wxColour& colour, int style, const wxColour& highlight,
                                         int highlight_style) const;
    CERGGraphCurves::Range BaseRange() const;
    void ShowSeries(const std::vector<ChartSeries>& series, const wxString& y_title, const CERGGraphCurves::Range& y,
                    float rate);
    void ShowLabels();
    // The engine's rows and the notes into the base's result rows.
    void TakeGroupRows();
    void FillNotesGrid();
    void ListGroups();

    wxDECLARE_DYNAMIC_CLASS(CERGcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
