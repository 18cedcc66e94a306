// The respiratory analysis module's dialog.
#pragma once

#include "CCycleAnalysisDialog.h"
#include "CCycleChannelSeries.h"

#include <wx/intl.h>

#include <deque>

class wxSpinCtrl;
class wxWindow;

// Analysis type 9: finds the breaths of a volume channel on its flow (the volume's running
// slope) between the cursors of its raw-data chart and tabulates 14 parameters per breath,
// the compliance, resistance and conductance from an optional pressure channel. Every cursor
// move detects again with the stored settings; the spins count at the next Calculate or
// channel change. The results graph shows the breath highlighted in the cycle list. GUI
// thread only.
class CRESPcalculationsdialog : public CCycleAnalysisDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 9;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    enum
    {
        ID_NOTEBOOK = 10040,
        ID_CHANNELS_PAGE = 10041,
        ID_VOLUME_CHANNEL = 10042,
        ID_PRESSURE_CHANNEL = 10043,
        ID_SETTINGS_PAGE = 10044,
        ID_END_OF_BREATH = 10045,
        ID_RESISTANCE_LEVEL = 10046,
        ID_SENSITIVITY = 10047,
        ID_SUMMARY = 10048,
        ID_CALCULATE = 10049,
        ID_STATUS = 10050,
    };

    // The settings record by number.
    enum Setting
    {
        END_OF_BREATH = 0,    // % of the breath's largest volume
        RESISTANCE_LEVEL = 1, // % of the tidal volume above the breath's smallest volume
        SENSITIVITY = 2,
        NUM_SETTINGS = 3,
    };
    enum ChannelEntry
    {
        VOLUME = 0,
        PRESSURE = 1,
        NUM_CHANNELS = 2,
    };

    CRESPcalculationsdialog();
    CRESPcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id = DIALOG_ID,
                            const wxString& caption = _("Respiratory Calculations Dialog"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                            long style = MODULE_WINDOW_STYLE);
    ~CRESPcalculationsdialog() override;

    void Init();

    // ---- The set-up panel and the settings record.
    void CreateSetupPanelControls() override;
    void LoadParameterData() override;
    // The controls into the record (3 numbers, 2 channels) and the detection thresholds from
    // the flow read last.
    void SaveParameterData() override;
    void OnRESPChComboboxSelected(wxCommandEvent& event);

    // ---- Series, pass and graph.
    // The volume, its flow and the pressure read from the display, and the raw-data chart.
    void OnChChanged() override;
    // The breaths between the cursors again, with the stored settings.
    void OnRawDataChanged() override;
    void OnCalculateButtonClick(wxCommandEvent& event) override;
    void CalculateRESPParametersForSelection();
    // The highlighted breath, from two breaths on.
    void UpdateGraph() override;
    void DrawRESPGraph();
    // Only leaves the automatic range: every graph update rebuilds the X range.
    void OnXAxisScaleChanged(wxCommandEvent& event) override;

    // ---- The set-up controls.
    wxComboBox* m_volume_ch_combo = nullptr;
    wxComboBox* m_pressure_ch_combo = nullptr;
    wxSpinCtrl* m_end_of_breath_spin = nullptr;
    wxSpinCtrl* m_resistance_level_spin = nullptr;
    wxSpinCtrl* m_sensitivity_spin = nullptr;

    // ---- State. The volume and its flow (the series' derivative); m_chart_channel is the
    // volume channel.
    CCycleChannelSeries m_volume;
    CDisplayChannel* m_pressure_channel = nullptr;
    std::deque<float> m_pressure_values;

private:
    wxWindow* CreateChannelsPage(wxWindow* notebook);
    wxWindow* CreateSettingsPage(wxWindow* notebook);

    wxDECLARE_DYNAMIC_CLASS(CRESPcalculationsdialog);
    wxDECLARE_EVENT_TABLE();
};
