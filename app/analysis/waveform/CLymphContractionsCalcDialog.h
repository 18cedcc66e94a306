// The lymphatic contraction analysis module's dialog.
#pragma once

#include "CCycleAnalysisDialog.h"
#include "CCycleChannelSeries.h"

#include <wx/intl.h>

class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxWindow;

// Analysis type 12: finds the contractions of one channel (a vessel's force) on its averaged
// derivative between the cursors of its raw-data chart and tabulates 13 parameters per
// contraction. The results graph shows the contraction highlighted in the cycle list, its
// averaged derivative on request and its landmarks. Moving the raw-data cursors recalculates
// nothing until Calculate. GUI thread only.
class CLymphContractionsCalcDialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 12;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    enum
    {
        ID_NOTEBOOK = 10040,
        ID_CHANNEL = 10042,
        ID_SETTINGS_PAGE = 10044,
        ID_SENSITIVITY = 10046,
        ID_DISPLAY_PAGE = 10047,
        ID_DISPLAY_LIST = 10048,
        ID_SUMMARY = 10049,
        ID_CALCULATE = 10050,
        ID_STATUS = 10051,
        ID_BASELINE = 10052,
        ID_SMOOTH = 10053,
    };

    // The settings record by number.
    enum Setting
    {
        DATA_RANGE = 0, // always 0: the cursors' stretch
        SENSITIVITY = 1,
        BASELINE = 2, // seconds before the contraction start
        SMOOTH = 3,   // half width of the derivative's average, points
        NUM_SETTINGS = 4,
    };
    // Items of the display list.
    enum DisplayItem
    {
        SHOW_ED,
        SHOW_MAX_DADT,
        SHOW_MIN_DADT,
        SHOW_DERIVATIVE,
    };

    CLymphContractionsCalcDialog();
    CLymphContractionsCalcDialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                                 const wxString& caption = _("Lymphatic Contractions Calculations Dialog"),
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                                 long style = MODULE_WINDOW_STYLE);
    ~CLymphContractionsCalcDialog() override;

    void Init();

    // ---- The set-up panel and the settings record.
    void CreateSetupPanelControls() override;
    void LoadParameterData() override;
    // The controls into the record (4 numbers, 1 channel) and the detection thresholds from
    // the averaged derivative of the channel read last.
    void SaveParameterData() override;
    // Whether the record no longer holds what the controls show.
    bool HaveParametersChanged() const;
    void OnLCChComboboxSelected(wxCommandEvent& event);

    // ---- Series, pass and graph.
    // The channel read from the display, its derivative, the average and the raw-data chart.
    void OnChChanged() override;
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void CalculateLCParametersForSelection();
    // The highlighted contraction, from two contractions on.
    void UpdateGraph() override;
    void DrawLCGraph();

    // ---- The set-up controls.
    wxSpinCtrl* m_sensitivity_spin = nullptr;
    wxSpinCtrlDouble* m_baseline_spin = nullptr;
    wxSpinCtrl* m_smooth_spin = nullptr;

    // ---- State.
    CCycleChannelSeries m_series;
    // The results graph draws the highlighted contraction as the frame's selected curve (red)
    // and its averaged derivative in the place of the frame's average (green).

private:
    wxWindow* CreateSettingsPage(wxWindow* notebook);
    wxWindow* CreateDisplayPage(wxWindow* notebook);
    std::vector<CycleMarkerSpec> ShownMarkers() const;

    wxDECLARE_DYNAMIC_CLASS(CLymphContractionsCalcDialog);
    wxDECLARE_EVENT_TABLE();
};
