// The spike analysis module's dialog.
#pragma once

#include "CCycleAnalysisDialog.h"
#include "CSpikeClassifierData.h"
#include "CSpikeClassifierParameters.h"
#include "CurveRewrite.h"
#include "MarkValueTime.h"
#include "SpikeMeasurements.h"

#include <wx/geometry.h>
#include <wx/intl.h>

#include <cstdint>
#include <deque>
#include <future>
#include <vector>

class CDisplayChannel;
class CSpikeTypeSums;
class CVirtualCheckList;
class wxChoice;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// Analysis type 13: finds the spikes of one channel in the selection between the raw-data
// chart's cursors, the current block or the whole file (on the blocks' stored samples),
// sorts them into spike types by their height and width windows, lists the spikes of the
// chosen type in "Cycles in Group", where single spikes are excluded, and keeps the
// settings and the types in its analysis settings record. Positions of the raw-data chart
// are display points; those of the spikes are samples of their blocks. GUI thread only.

class CSpikeCalculationsDialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 13;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    enum
    {
        ID_SPIKE_CHANNEL = 10039,
        ID_CALCULATE_PARAMETERS = 10041,
        ID_FIND_PAGE = 10043,
        ID_NOTEBOOK = 10046,
        ID_DATA_RANGE = 10048,
        ID_MAX_DURATION = 10049,
        ID_BIN_SIZE = 10050,
        ID_SENSITIVITY = 10051,
        ID_FIND_SPIKES = 10054,
        ID_STATUS = 10056,
        ID_CYCLES_IN_GROUP = 10057,
        ID_VIEW_SPIKE_GRAPH = 10058,
        ID_VIEW_AVERAGE_SPIKE_GRAPH = 10059,
        ID_VIEW_SORTING_GRAPH = 10060,
        ID_VIEW_HISTOGRAM = 10061,
        ID_VIEW_PERIOD_GRAPH = 10062,
        ID_EXPORT_HISTOGRAM = 10063,
        ID_EXPORT_PERIODS = 10064,
        ID_DISCRIMINATOR_PAGE = 10066,
        ID_SPIKE_TYPE = 10067,
        ID_NEW_TYPE = 10068,
        ID_DELETE_TYPE = 10069,
        ID_SAVE_TYPE = 10070,
        ID_WIDTH_MIN = 10071,
        ID_WIDTH_MAX = 10072,
        ID_HEIGHT_MIN = 10073,
        ID_HEIGHT_MAX = 10074,
        ID_PLOT = 10076,
        ID_RESET_TYPE = 10077,
        ID_BASELINE_MARK = 10078,
        ID_STIMULUS_MARK = 10079,
        ID_RECOVERY_MARK = 10080,
        ID_MEASURE_FROM = 10081,
        ID_MEASURE_TO = 10082,
        ID_TYPE_COLOUR = 10083,
        ID_MEASUREMENTS_PAGE = 10084,
    };

    // The four views of the results graph.
    enum GraphView
    {
        VIEW_SPIKES = 0,
        VIEW_SORTING = 1,
        VIEW_HISTOGRAM = 2,
        VIEW_PERIODS = 3,
    };

    CSpikeCalculationsDialog();
    CSpikeCalculationsDialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                             const wxString& caption = _("Spike Calculations Dialog"),
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                             long style = MODULE_WINDOW_STYLE);
    ~CSpikeCalculationsDialog() override;

    void Init();

    // ---- Binding, the panel and the settings record.
    // The document, its value format, the stored record of type 13, the marks behind the
    // three mark choices ("None" selected in each), then the record into the panel. True.
    bool UpdateDialogWithData(CPlxDocument* doc);
    void CreateSetupPanelControls() override;
    // The channel list, the detection settings and the spike types from the record; the
    // mark choices from the texts after the types; then the channel change.
    void LoadParameterData() override;
    // The panel and the types into the record (seven numbers, the types' strings and the
    // three mark texts) and the settings summary.
    void SaveParameterData() override;

    // ---- The channel.
    // The chosen channel's display values into the raw-data chart; detection needed.
    void OnChChanged() override;
    void OnSPIKEChComboboxSelected(wxCommandEvent& event);

    // ---- Detection, types and sorting.
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    // Finds the spikes over the chosen range with the thresholds of the display range over
    // the sensitivity, marks the display's peaks on the raw-data chart and sorts.
    void UpdateClassifierData();
    // Every spike into the first type whose windows hold it, then the type averages.
    // sums: those a detection added as it wrote the windows, used for the averages when
    // they were sorted by the types' present windows.
    void SortSpikesIntoTypes(const CSpikeTypeSums* sums = nullptr);
    // "UnSorted" and the types into the type combo and the "Group" list.
    void UpdateTypeCombo();
    // The current type into the four window controls and the colour button.
    void SetCurrentTypeData();
    // The type's bounds in the four window controls.
    void ShowTypeWindows(const CSpikeClassifierParameters& type);
    // The four window controls into the current user type.
    void StoreCurrentTypeWindows();
    void ShowCyclesInCurrentGroup() override;
    void UpdateGraph() override;
    // The scatter of the sorting graph and the current type's rectangle, normalised.
    void GetSortingData();
    // A side of the rectangle was dragged: its bound into the current type.
    void OnSortingCursorChanged();

    // ---- Handlers.
    void OnSpikeTypeComboboxSelected(wxCommandEvent& event);
    void OnSpikeTypeAddButtonClick(wxCommandEvent& event);
    void OnSpikeTypeDeleteButtonClick(wxCommandEvent& event);
    void OnSpikeTypeSaveButtonClick(wxCommandEvent& event);
    void OnResetSpikeTypeParameters(wxCommandEvent& event);
    void OnSpikeColorButtonClick(wxCommandEvent& event);
    void OnClassifierChanged(wxCommandEvent& event);
    void OnClassifierDataChanged(wxSpinEvent& event);
    void OnClassifierDataChanged(wxSpinDoubleEvent& event);
    void OnSortingPlotButtonClick(wxCommandEvent& event);
    void OnXYCursorChanged(wxCommandEvent& event) override;
    void OnSPIKECyclesChanged(wxCommandEvent& event);
    void OnCalcParamClicked(wxCommandEvent& event);

    // ---- Measurements, histogram and exports.
    // The baseline, stimulus and recovery marks' offsets from the first spike and the graph's
    // "B", "S" and "R" markers.
    void GetMarkLocation();
    // One results row per type in the three mark windows, then the table.
    void CalculateParametersForSpikeTypes();
    void CalculateMeanSd() override;
    // The histogram, the intervals and the histogram and period curves; empty, with a word
    // on the status line, without a spike or a bin size above 0.
    void CreateSpikeHistogram();
    void ExportAvgData(wxString& path) override;

    // ---- The graph menu and the views.
    void OnGraphMenu(wxCommandEvent& event) override;
    void OnViewSPIKEGraph(wxCommandEvent& event);
    void OnViewAverageSPIKEGraph(wxCommandEvent& event);
    void OnViewSortingGraph(wxCommandEvent& event);
    void OnViewHistogramGraph(wxCommandEvent& event);
    void OnViewIBPGraph(wxCommandEvent& event);
    void OnExportHistogramData(wxCommandEvent& event);
    void OnExportIBPData(wxCommandEvent& event);
    // The view's drawing: the sorting view hands the rectangle of the current type to the
    // results chart as its polygon cursor.
    // The current group's spike curves and average curve, then the spike graph.
    void UpdateSPIKEGraph();
    void DrawSPIKEGraph();
    void DrawSortingGraph();
    void DrawHistogramGraph();
    void DrawIBPGraph();

    // ---- The set-up controls.
    wxComboBox* m_data_range_combo = nullptr;
    wxSpinCtrlDouble* m_max_duration_spin = nullptr;
    wxSpinCtrl* m_sensitivity_spin = nullptr;
    wxComboBox* m_type_combo = nullptr;
    wxSpinCtrlDouble* m_width_min_spin = nullptr;
    wxSpinCtrlDouble* m_width_max_spin = nullptr;
    wxSpinCtrlDouble* m_height_min_spin = nullptr;
    wxSpinCtrlDouble* m_height_max_spin = nullptr;
    wxButton* m_type_colour_button = nullptr;
    wxSpinCtrlDouble* m_bin_size_spin = nullptr;
    wxChoice* m_baseline_choice = nullptr;
    wxChoice* m_stimulus_choice = nullptr;
    wxChoice* m_recovery_choice = nullptr;
    wxSpinCtrlDouble* m_measure_from_spin = nullptr;
    wxSpinCtrlDouble* m_measure_to_spin = nullptr;
    // "Cycles in Group": the spikes of the current type; m_cycle_list is the "Group" list.
    CVirtualCheckList* m_cycles_list = nullptr;

    // ---- State.
    // The current group, which is also the index of a spike type: 0 is "UnSorted".
    int m_current_type = 0;
    std::vector<MarkValueTime> m_marks;
    bool m_average_only = false;
    bool m_detect_needed = true;
    bool m_sort_needed = false;
    // Samples per second of the spikes' blocks after a detection (display points per second
    // before one).
    float m_sampling_speed = 100.0f;
    int m_channel_index = 0;
    CDisplayChannel* m_display_channel = nullptr;
    std::deque<float> m_channel_values;
    double m_channel_y_max = 0.0;
    double m_channel_y_min = 0.0;
    // One per display point: 1 where the display's preview found a peak, at the points of
    // m_marked_peaks.
    std::vector<float> m_spike_markers;
    std::vector<int> m_marked_peaks;
    // The preview's search over m_channel_values, while one runs.
    std::future<std::vector<int>> m_preview_search;

    // ---- Spikes and types.
    std::vector<CSpikeClassifierParameters> m_spike_types;
    // The spikes in detection order, then the minimum and the maximum summary record.
    std::vector<CSpikeClassifierData> m_spike_data;
    std::vector<std::deque<float>> m_spike_waveforms;
    std::vector<std::deque<float>> m_type_averages;
    // The raw-data chart's cursors of the last detection in display points; -1, -1 for the
    // current block, -2, -2 for the whole file.
    long m_cursor_start = 0;
    long m_cursor_stop = 0;
    float m_upper_threshold = 0.0f;
    float m_lower_threshold = 0.0f;
    double m_spike_x_max = 0.1;
    double m_spike_x_min = 0.0;
    double m_height_axis_max = 1.0;
    double m_height_axis_min = 0.0;
    double m_width_axis_max = 1.0;
    double m_width_axis_min = 0.0;
    std::vector<std::vector<wxPoint2DDouble>> m_sorting_points;
    std::vector<wxPoint2DDouble> m_sorting_polygon;

    // ---- Measurements and the graphs' data.
    double m_baseline_offset = -1.0;
    double m_stimulus_offset = -1.0;
    double m_recovery_offset = -1.0;
    spikemeasure::SpikeHistogram m_histogram;
    double m_hist_x_max = 1.0;
    double m_hist_x_min = 0.0;
    double m_hist_y_max = 1.0;
    double m_hist_y_min = 0.0;
    double m_period_y_max = 1.0;
    double m_period_y_min = 0.0;
    bool m_auto_hist_x = true;
    bool m_auto_hist_y = true;
    bool m_auto_period_y = true;
    std::vector<std::vector<wxPoint2DDouble>> m_histogram_curves;
    std::vector<std::vector<wxPoint2DDouble>> m_period_curves;
    // The drawn spikes' curves and, for each, the index of its spike in the spike list. A
    // rebuild rewrites them in place and moves a curve's version only when its points
    // changed (a new selection changes none), so that the chart lays in only what changed.
    std::vector<std::vector<wxPoint2DDouble>> m_spike_curves;
    std::vector<size_t> m_spike_curve_spikes;
    std::vector<wxPoint2DDouble> m_average_curve;
    std::vector<uint64_t> m_spike_curve_versions;
    uint64_t m_average_version = 0;
    curverewrite::CCurveVersions m_curve_versions;
    // Builds the curves of the current type's spikes and its average; false when there are none.
    bool BuildSpikeCurves();
    int m_spike_first_point = 0;
    int m_spike_end_point = 0;

    // ---- The axis operations, by the current view. The histograms' X range is kept in bins
    // and shown in seconds: the X scale dialog and axis panel have handlers of their own.
    void OnSetXScale(wxCommandEvent& event) override;
    void OnXAxisScaleChanged(wxCommandEvent& event) override;
    AxisRange GraphAxisRange(bool vertical) override;
    // The spikes view takes the spike window (X) or the display channel's range (Y); the
    // sorting view frames the spikes' extremes.
    bool AutoScaleGraphAxis(bool vertical) override;
    // Every view redraws.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;

private:
    // The results graph emptied, then the empty series in grey; their versions for the chart.
    std::vector<uint64_t> StartWithEmptySeries();
    // The histogram's and the periods' chart: the series over the bins' time under the Y
    // title and range, with the marks.
    void ShowBinnedView(const wxString& y_title, double y_max, double y_min);
    wxWindow* CreateFindPage(wxWindow* notebook);
    wxWindow* CreateDiscriminatorPage(wxWindow* notebook);
    wxWindow* CreateMeasurementsPage(wxWindow* notebook);
    void FillMarkChoices();
    // The mark choices from the three texts at `first` of the record's strings.
    void SelectStoredMarks(size_t first);
    wxString SettingsSummary() const;
    void ShowTypeColour();
    // The sorting axes around the spikes' extremes with a margin of 1.02 their span.
    void SetSortingRangesFromExtremes();
    // The display's peaks between the cursors on the raw-data chart, over the threshold line:
    // the line set, the search started on a thread of its own (the display values stay as
    // they are until ShowPreviewPeaks), then its peaks marked.
    void StartPreviewPeaks(long start, long stop);
    void ShowPreviewPeaks();
    // The bin size of the histogram's time axis, as a float; 0 when not above 0.
    double BinSize() const;
    // The histogram text into the chosen file; a word on the status line without a histogram.
    void ExportHistogramTo(const wxString& path);
    // The types of the histogram whose "Group" item is checked; every one, checked again,
    // when none is.
    std::vector<size_t> CheckedGroups();
    // The mark markers on the histogram and period graphs.
    void ShowMarkMarkers();

    wxDECLARE_DYNAMIC_CLASS(CSpikeCalculationsDialog);
    wxDECLARE_EVENT_TABLE();
};
