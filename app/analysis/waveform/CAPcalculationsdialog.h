// The action potential analysis module's dialog.
#pragma once

#include "CCycleAnalysisDialog.h"
#include "CCycleChannelSeries.h"

#include <wx/intl.h>

class wxSpinCtrl;
class wxWindow;

// Analysis type 7: finds the action potentials of one channel on its derivative, between the
// cursors of its raw-data chart or in every block of the document, and tabulates 16
// parameters per potential, three of them the times until user-set recovery levels are met.
// The results graph shows the average potential of the checked cycles, the selected one and
// its landmarks. Moving the raw-data cursors recalculates nothing until Calculate. GUI thread
// only.
class CAPcalculationsdialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 7;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    enum
    {
        ID_NOTEBOOK = 10040,
        ID_CHANNELS_PAGE = 10041,
        ID_CHANNEL = 10042,
        ID_AP_TYPE = 10043,
        ID_SETTINGS_PAGE = 10044,
        ID_DATA_RANGE = 10045,
        ID_RECOVERY_1 = 10046, // to 10048
        ID_SENSITIVITY = 10051,
        ID_DISPLAY_PAGE = 10052,
        ID_DISPLAY_LIST = 10053,
        ID_SUMMARY = 10054,
        ID_CALCULATE = 10055,
        ID_STATUS = 10056,
    };

    // The settings record by number; every value is whole.
    enum Setting
    {
        DATA_RANGE = 0,
        SENSITIVITY = 1,
        RECOVERY_1 = 2, // to 4
        AP_TYPE = 5,
        NUM_SETTINGS = 6,
    };
    static constexpr int NUM_RECOVERIES = 3;
    // Items of the data-range choice: the cursors' stretch, or every block ("Block" and
    // "File" are the same pass).
    enum DataRange
    {
        RANGE_SELECTION,
        RANGE_BLOCK,
        RANGE_FILE,
    };
    // Items of the display list, the landmarks the graph can show.
    enum DisplayItem
    {
        SHOW_ED,
        SHOW_MAX_DADT,
        SHOW_MIN_DADT,
        SHOW_REC_1,
        SHOW_REC_2,
        SHOW_REC_3,
    };

    CAPcalculationsdialog();
    CAPcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                          const wxString& caption = _("Action Potential Calculations Dialog"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                          long style = MODULE_WINDOW_STYLE);
    ~CAPcalculationsdialog() override;

    void Init();

    // ---- The set-up panel and the settings record.
    void CreateSetupPanelControls() override;
    void LoadParameterData() override;
    // The controls into the record (6 numbers, 1 channel), the export name and the detection
    // thresholds from the derivative of the channel read last.
    void SaveParameterData() override;
    void OnAPChComboboxSelected(wxCommandEvent& event);
    // The range is read when Calculate is pressed.
    void OnAPSelectionComboboxSelected(wxCommandEvent& event);

    // ---- Series, passes and graph.
    // The channel read from the display, its derivative and the raw-data chart.
    void OnChChanged() override;
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void CalculateAPParametersForSelection();
    // Every block of the document, through the data module.
    void CalculateAPParameters();
    // With the selection range only, from two potentials on.
    void UpdateGraph() override;
    void DrawAPGraph();

    // ---- The set-up controls.
    wxComboBox* m_ap_type_combo = nullptr;
    wxComboBox* m_data_range_combo = nullptr;
    wxSpinCtrl* m_recovery_spins[NUM_RECOVERIES] = {};
    wxSpinCtrl* m_sensitivity_spin = nullptr;

    // ---- State.
    CCycleChannelSeries m_series;

private:
    wxWindow* CreateChannelsPage(wxWindow* notebook);
    wxWindow* CreateSettingsPage(wxWindow* notebook);
    wxWindow* CreateDisplayPage(wxWindow* notebook);
    bool IsSelectionRange() const;
    // The shown landmarks in the order of the display list.
    std::vector<CycleMarkerSpec> ShownMarkers() const;

    wxDECLARE_DYNAMIC_CLASS(CAPcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
