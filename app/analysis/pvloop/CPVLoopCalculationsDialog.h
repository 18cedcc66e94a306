// The pressure-volume loop analysis module's dialog.
#pragma once

#include "CCycleAnalysisDialog.h"
#include "COcclusionData.h"
#include "CPVLoopAnalysis.h"
#include "CPVLoopElastance.h"
#include "CPVLoopRelations.h"
#include "CPVLoopSeries.h"
#include "FunctionParser.h"
#include "PVLoopExport.h"
#include "PVLoopGraphRange.h"
#include "PVLoopOcclusionFile.h"
#include "PVLoopRecord.h"
#include "XYSeriesChange.h"

#include <wx/datetime.h>
#include <wx/geometry.h>
#include <wx/intl.h>

#include <cstdint>
#include <deque>
#include <vector>

class wxCheckBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// Analysis type 0: the user picks a pressure, a volume and optionally an ECG channel, places
// the preview cursors around beats, and the dialog splits that stretch into loops at the
// pressure minima between beats, with 31 parameters per loop in the results table and one
// item per loop in the cycle list. The channel pass (OnChChanged) reads the display and
// builds the preview; the raw-data pass (OnRawDataChanged) finds the loops and their rows;
// the analysis pass (UpdateGraph) works over the loops the user keeps checked. GUI thread
// only.
class CPVLoopCalculationsDialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 0;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    enum
    {
        ID_DISPLAY_PAGE = 10030,
        ID_PRESSURE_CHANNEL = 10039,
        ID_VOLUME_CHANNEL = 10040,
        ID_ECG_CHANNEL = 10041,
        ID_PRESSURE_UNITS = 10042,
        ID_VOLUME_UNITS = 10043,
        ID_USE_ECG = 10045,
        ID_ESPVR_FIT = 10046,
        ID_EDPVR_FIT = 10047,
        ID_ES_ALGORITHM = 10048,
        ID_WALL_VOLUME = 10049,
        ID_PRSW = 10050,
        ID_SENSITIVITY = 10051,
        ID_RESULTS = 10052,
        ID_NOTEBOOK = 10063,
        ID_CHANNELS_PAGE = 10064,
        ID_SETTINGS_PAGE = 10065,
        ID_SHOW_ON_GRAPH = 10066,
        ID_P0V0_SOURCE = 10067,
        ID_LOAD_OCCLUSION = 10068,
        ID_SAVE_OCCLUSION = 10069,
        ID_TAU_LIMIT = 16904,
        ID_ES_OFFSET = 16910,
        ID_ED_OFFSET = 16911,
    };

    // The items of the "Show on PVLoop Graph" list.
    enum ShowItem
    {
        SHOW_PV_LOOPS,
        SHOW_ES,
        SHOW_ED,
        SHOW_ESPVR,
        SHOW_EDPVR,
        SHOW_EES_EA,
        SHOW_TAU_START,
        SHOW_TAU_STOP,
        SHOW_AVERAGE_LOOP,
    };

    // The rows of the display sheet before those of the loaded occlusion data sets.
    static constexpr size_t NUM_DISPLAY_COLOURS = 6;
    // The volume unit list's item that relabels the units in millilitres.
    static constexpr int VOLUME_UNIT_ML = 1;

    CPVLoopCalculationsDialog();
    CPVLoopCalculationsDialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                              const wxString& caption = _("PVLoop Calculations Dialog"),
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                              long style = MODULE_WINDOW_STYLE);
    ~CPVLoopCalculationsDialog() override;

    void Init();
    // The cycle dialogs' creation, then the display sheet and the colours into the record.
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // ---- The set-up panel and the display sheet (CPVLoopCalculationsDialogSetup.cpp).
    void CreateSetupPanelControls() override;
    // One row per display colour, the colour list brought to six plus one per occlusion set.
    void OnSetupDisplaySheet();

    // ---- The settings record (CPVLoopCalculationsDialogRecord.cpp).
    void LoadParameterData() override;
    // The colours into the record's strings; the passes keep the rest current.
    void SaveParameterData() override;
    void OnUnitsChanged(wxCommandEvent& event);
    void OnPvChComboboxSelected(wxCommandEvent& event);
    void OnChecklistboxToggled(wxCommandEvent& event);
    void OnPRSWGraphChanged(wxCommandEvent& event);
    // The detection settings the controls show.
    PVLoopSettings ControlSettings() const;

    // ---- The passes (CPVLoopCalculationsDialogPasses.cpp, CPVLoopCalculationsDialogAnalysis.cpp).
    // The chosen channels' display into the series and the preview; then a raw-data request.
    void OnChChanged() override;
    // The loops between the preview cursors, their rows, the list and the table; then a
    // graph request.
    void OnRawDataChanged() override;
    // The loops the user keeps checked: their use marks, points and ranges, the relations, the
    // areas, the regressions, Emax and the report.
    void UpdateGraph() override;
    // The ESPVR and EDPVR of the checked loops, compiled into the parsers.
    void CalculateESandEDPVR();
    // Heart rate, PVA, PE, efficiency and stroke work of every loop; then the statistics.
    void CalculatePVA();
    void CalculateEmax(wxString& report);
    void CalculateAverageLoop();
    // ---- The graphs, the graph menu and the axes (CPVLoopCalculationsDialogGraphs.cpp).
    // The views, by m_graph_view.
    enum GraphView
    {
        VIEW_PV_LOOPS,
        VIEW_PRSW,
        VIEW_DPMAX_EDV,
        VIEW_PVA_EDV,
        VIEW_PVA_ESP,
        VIEW_EMAX,
        VIEW_MARKERS,
        NUM_VIEWS,
    };
    enum
    {
        ID_VIEW_PV_LOOPS = 10053,
        ID_EXPORT_EMAX = 10060,
        ID_EXPORT_AVG_LOOP = 10061,
        ID_EXPORT_PV_LOOP = 10062,
    };
    void OnGraphMenu(wxCommandEvent& event) override;
    // Ids 10053 to 10059: removes the graph's cursors and draws the view at once.
    void OnViewGraph(wxCommandEvent& event);
    // The shown view's ranges (the PVA views share one Y range and have two flags); none
    // where the view has none.
    AxisRange GraphAxisRange(bool vertical) override;
    // The PV loops view takes the volume (X) or pressure (Y) channel's range.
    bool AutoScaleGraphAxis(bool vertical) override;
    // Every view redraws.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;
    // Highlights the first checked loop through the double-clicked point, in PV coordinates.
    void OnGraphDoubleClick(wxCommandEvent& event) override;
    // The view of m_graph_view.
    void DrawGraph();
    void DrawPVLoopGraph();
    void DrawPRSWGraph();
    void DrawMaxdPEDVGraph();
    void DrawPVAEDVGraph();
    void DrawPVAESPGraph();
    void DrawEmaxGraph();
    void DrawLocationGraph();
    AxisRange XRange() { return GraphAxisRange(false); }
    AxisRange YRange() { return GraphAxisRange(true); }
    AxisRange HorizontalRange();
    AxisRange VerticalRange();

    // ---- The occlusion files and the exports (CPVLoopCalculationsDialogFiles.cpp).
    void OnSaveOcclusionFile(wxCommandEvent& event);
    void OnLoadOcclusionFile(wxCommandEvent& event);
    void OnOccIndexChanged(wxCommandEvent& event);
    void OnExportEmaxData(wxCommandEvent& event);
    void OnExportAvgLoop(wxCommandEvent& event);
    void OnExportPVLoop(wxCommandEvent& event);
    // What an occlusion file of the current results holds.
    PVLoopOcclusionFile OcclusionFileContents() const;

    // The PV loop graph's range.
    PVLoopGraphRange GraphRange() const { return PVLoopGraphRange{m_x_max, m_x_min, m_y_max, m_y_min}; }

    // ---- The set-up controls (owned by their parents).
    wxComboBox* m_pressure_channel_combo = nullptr;
    wxComboBox* m_volume_channel_combo = nullptr;
    wxComboBox* m_ecg_channel_combo = nullptr;
    wxComboBox* m_espvr_fit_choice = nullptr;
    wxComboBox* m_edpvr_fit_choice = nullptr;
    wxComboBox* m_es_algorithm_choice = nullptr;
    wxComboBox* m_prsw_choice = nullptr;
    wxComboBox* m_p0v0_source_choice = nullptr;
    wxComboBox* m_pressure_units_combo = nullptr;
    wxComboBox* m_volume_units_combo = nullptr;
    wxSpinCtrlDouble* m_wall_volume_spin = nullptr;
    wxSpinCtrl* m_tau_limit_spin = nullptr;
    wxSpinCtrl* m_es_offset_spin = nullptr;
    wxSpinCtrl* m_ed_offset_spin = nullptr;
    wxSpinCtrl* m_threshold_sensitivity_spin = nullptr;
    wxCheckBox* m_use_ecg_checkbox = nullptr;
    wxCheckListBox* m_show_on_graph_checklist = nullptr;

    // ---- The analysis of the checked loops: the selected-loop vectors, the point lists, the
    // ranges and regressions of the occlusion graphs.
    CPVLoopAnalysis m_analysis;
    // The ESPVR and EDPVR with V0 and the fit's parameters, compiled into the two parsers.
    CPVLoopRelations m_relations;
    FunctionParser m_espvr_parser;
    FunctionParser m_edpvr_parser;
    // E(t) and Emax of the checked loops.
    CPVLoopElastance m_elastance;
    // The average loop, normalised by the PV loop graph's range when it was computed.
    std::vector<CycleGraphPoint> m_avg_loop_pts;
    // EDPVR amplitude and constant of the chosen occlusion data set.
    double m_ref_edpvr_a = 1.0;
    double m_ref_edpvr_c = 0.0;

    bool m_use_occlusion_set = false;
    // The E(t) view's range and automatic flags (the X flag is kept, never read).
    double m_emax_ymax = 1.0;
    double m_emax_ymin = 0.0;
    bool m_auto_x_emax = true;
    bool m_auto_y_emax = true;
    // The chart's copies of the shown point lists and the occlusion sets' curves, rebuilt by
    // every drawing; they live until the next one (a deque: appending moves no copy).
    std::deque<std::vector<wxPoint2DDouble>> m_chart_points;
    // The chart's copy of the loop list, kept while the analysis' epoch of it stays, with
    // that epoch and the copy's own version; each shown series' version for the chart (0:
    // new at every drawing).
    std::vector<wxPoint2DDouble> m_kept_loop_points;
    uint64_t m_kept_loop_epoch = 0;
    uint64_t m_kept_loop_version = 0;
    std::vector<uint64_t> m_graph_versions;
    std::vector<XYSeriesChange> m_graph_changes;
    std::vector<std::vector<CycleGraphPoint>> m_occlusion_curves;
    std::vector<CycleGraphPoint> m_emax_curve_pts;
    // The chosen channels' display channels; null when none (not owned).
    CDisplayChannel* m_pressure_channel = nullptr;
    CDisplayChannel* m_volume_channel = nullptr;
    CDisplayChannel* m_ecg_channel = nullptr;
    // The displayed samples of the three channels, the display ranges and the dP/dt and ECG
    // extremes of the last channel pass.
    CPVLoopSeries m_series;
    std::vector<COcclusionData> m_occlusion_sets;
    // The automatic ranges of the PV loop graph.
    bool m_auto_x_pvloop = true;
    bool m_auto_y_pvloop = true;
    // Relations of this analysis pass: the areas need both.
    bool m_have_relations = false;
    float m_upper_threshold = 0.0f;
    float m_lower_threshold = 0.0f;
    int m_sensitivity = 4;
    // Start time of the cursor selection of the last raw-data pass; invalid while unknown.
    wxDateTime m_selection_start;

private:
    wxWindow* CreateChannelsPage(wxWindow* notebook);
    wxWindow* CreateSettingsPage(wxWindow* notebook);
    wxWindow* CreateDisplayPage(wxWindow* notebook);
    // The catalog's units, those of the volume relabelled for millilitres; the columns after.
    void RelabelUnits();
    // The channel lists from the document and the record's channel entries.
    void LoadChannelLists();
    void LoadColours();
    // No loop in the selection: nothing of the loops of an earlier pass stays.
    void ForgetLoops();
    // The chart's copy of a point list, or an empty slot; the series, colour and style appended.
    void AddSeries(const std::vector<CycleGraphPoint>* points, const wxColour& colour, int style = -1);
    void AddKeptSeries(const std::vector<CycleGraphPoint>& points, uint64_t epoch, const wxColour& colour, int style);
    void ClearSeries();
    // The series to the chart, then both axes titled and scaled.
    void ShowSeries(bool with_styles, const wxString& y_title, double y_max, double y_min, const wxString& x_title,
                    double x_max, double x_min, const wxString& format = wxT("%g"));
    // One of the regression views: points, an empty slot, the line.
    void DrawRegressionGraph(const std::vector<CycleGraphPoint>& points, const std::vector<CycleGraphPoint>& line,
                             const wxString& y_title, double y_max, double y_min, const wxString& x_title, double x_max,
                             double x_min);
    wxString PressureTitle() const;
    wxString VolumeTitle() const;
    wxString VolumeUnits() const;
    wxString PressureUnits() const;
    // The export file chosen with the tab- and comma-separated filters and the text written;
    // a failure is reported.
    void ExportText(const wxString& name, const wxString& title, const wxString& columns,
                    const PVLoopExport::Rows& rows);
    // The occlusion data set items of the "Show on PVLoop Graph" list, the combo box and the
    // display sheet after a load.
    void ListOcclusionSets();
    // What the analysis pass reads of the loops and the controls.
    CPVLoopAnalysis::Input AnalysisInput(const std::vector<bool>& checked);

    wxDECLARE_DYNAMIC_CLASS(CPVLoopCalculationsDialog);
    wxDECLARE_EVENT_TABLE();
};
