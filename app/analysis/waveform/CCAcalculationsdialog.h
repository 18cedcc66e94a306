// The calcium transient analysis module's dialog.
#pragma once

#include "CCASelectionPass.h"
#include "CCycleAnalysisDialog.h"
#include "CCycleChannelSeries.h"

#include <wx/intl.h>

class wxSpinCtrlDouble;

// Analysis type 6: finds the transients of one calcium channel on its smoothed derivative
// between the cursors of its raw-data chart and tabulates 18 parameters per transient, four
// of them decay time constants. There is no Calculate: every change of the channel, the
// cursors or a setting detects again at the next idle pass. The results graph shows the
// average of the checked transients, the selected one and four of its points; the average
// can be exported as text. GUI thread only.
class CCAcalculationsdialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 6;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    enum
    {
        ID_CHANNEL = 10039,
        ID_SUMMARY = 10042,
        ID_EXPORT_AVG_CYCLE = 10043,
        ID_TAU_FIT = 16904,
        ID_DPDT_A = 16907,
        ID_DPDT_B = 16908,
    };

    // The settings record by number, each in single precision.
    enum Setting
    {
        TAU_FIT_LIMIT = 0,
        LEVEL_A = 1,
        LEVEL_B = 2,
        NUM_SETTINGS = 3,
    };

    CCAcalculationsdialog();
    CCAcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                          const wxString& caption = _("Calcium Transients Calculations Dialog"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                          long style = MODULE_WINDOW_STYLE);
    ~CCAcalculationsdialog() override;

    void Init();

    // ---- The set-up panel and the settings record.
    void CreateSetupPanelControls() override;
    // The channel list and the three settings from the record, then the channel read.
    void LoadParameterData() override;
    // Nothing: the channel is stored when chosen and the settings at every detection.
    void SaveParameterData() override;
    void OnCAPChComboboxSelected(wxCommandEvent& event);

    // ---- Series, detection and graph.
    // The chosen channel stored and read from the display with its derivative, the
    // detection thresholds and the raw-data chart; then a detection is asked for.
    void OnChChanged() override;
    // The detection between the raw-data cursors, with the settings stored first.
    void OnRawDataChanged() override;
    // The average, the selected transient, its four points and the summary.
    void UpdateGraph() override;
    void DrawCAGraph();
    // "Export Avg. data": the average cycle as text in a file the user chooses.
    void OnExportAvgCycle(wxCommandEvent& event);
    // "Export Avg. data" between "Copy Graph" and the Y axis items of the graph menu.
    void AppendGraphMenuItems(wxMenu& menu) override;

    // ---- The set-up controls.
    wxSpinCtrlDouble* m_tau_fit_spin = nullptr;
    wxSpinCtrlDouble* m_dpdt_a_spin = nullptr;
    wxSpinCtrlDouble* m_dpdt_b_spin = nullptr;

    // ---- State.
    CCycleChannelSeries m_series;

private:
    // The three settings as stored: each spin's value in single precision.
    CCASelectionPass::Levels StoreLevels();

    wxDECLARE_DYNAMIC_CLASS(CCAcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
