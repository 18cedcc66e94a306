// The channel page of the preferences: how the next recording is made and one bar per
// channel.
#pragma once

#include "CMainWinChView.h"
#include "CZvoPanel.h"

#include <wx/colour.h>

#include <vector>

class CAcquisitionSettings;
class CChPrefBarPanel;
class CCompChannelSettings;
class CDisplaySettings;
class CPlxDocument;
class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxScrollBar;
class wxScrollEvent;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// Edits the dialog's working copy of the acquisition settings: the acquisition mode and
// sweeps, the start and stop, the sampling speed and the display time, and through its bars
// every channel's title, range and visibility. The start option follows the start list at
// once, and added, changed and deleted computed channels go into the copy at once; the rest
// is written by UpdateAcquisitionSettings. At most 16 bars are shown, the others reached
// with the page's scroll bar; a bar freed by a deletion stays as a hidden spare. GUI thread
// only.
class CChPrefPanel : public CZvoPanel
{
    wxDECLARE_DYNAMIC_CLASS(CChPrefPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ACQ_MODE_COMBO = 16060,
        ID_SWEEPS_SPIN = 16061,
        ID_DELAY_TEXT = 16062,
        ID_SAVE_FILE_TEXT = 16063,
        ID_START_COMBO = 16064,
        ID_LOWER_TEXT = 16065,
        ID_VALUE_LABEL = 16066,
        ID_UPPER_TEXT = 16067,
        ID_PRETRIGGER_CHECK = 16068,
        ID_PRETRIGGER_TEXT = 16069,
        ID_STOP_COMBO = 16070,
        ID_STOP_TIME_TEXT = 16071,
        ID_SPEED_COMBO = 16072,
        ID_SPEED_UNITS_COMBO = 16073,
        ID_DISPLAY_TIME_TEXT = 16074,
        ID_BARS_PANEL = 16075,
        ID_BAR_COLUMN = 16076,
        ID_BAR_SCROLL = 16077,
        // The bar at position p has window id FIRST_BAR_ID + p.
        FIRST_BAR_ID = 16105,
    };
    // Room for every channel of the four kinds.
    static constexpr int MAX_BARS = 257;
    static constexpr int MAX_SHOWN_BARS = 16;
    // The start list's client data: start modes 0 to 2 as they are, analog input k as
    // 300 + k, digital input k as 400 + k.
    static constexpr int START_ANALOG_CODE = 300;
    static constexpr int START_DIGITAL_CODE = 400;
    static constexpr int MAX_TOTAL_SPEED = 400000;

    CChPrefPanel() = default;
    CChPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Fills the page; called once. The records stay the caller's.
    void SetAcquisitionSettings(CPlxDocument* document, CAcquisitionSettings* settings, float displayTime,
                                CDisplaySettings* displaySettings, CMainWinChView view);
    // Writes the page into the settings; displayTime comes in as the current display time
    // and goes out as the chosen one.
    void UpdateAcquisitionSettings(double& displayTime);
    // Which bars are shown, and the scroll bar.
    void UpdateChBars();
    void UpdateAcqModeOptions(bool relayout);
    void UpdateStartOptions(bool relayout);
    void UpdateStopOptions(bool relayout);
    void UpdateSpeedCombo(bool = false);

    void OnAcqModeComboboxSelected(wxCommandEvent& event);
    void OnStartComboboxSelected(wxCommandEvent& event);
    void OnStopComboboxSelected(wxCommandEvent& event);
    void AddNewFunction(wxCommandEvent& event);
    void OnFnSetup(wxCommandEvent& event);
    void OnDeleteCompChannel(wxCommandEvent& event);
    void OnChScroll(wxScrollEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxComboBox* m_acq_mode_combo = nullptr;
    wxStaticText* m_sweeps_label = nullptr;
    wxSpinCtrl* m_sweeps_spin = nullptr;
    wxStaticText* m_delay_label = nullptr;
    wxTextCtrl* m_delay_text = nullptr;
    wxStaticText* m_delay_units = nullptr;
    wxStaticText* m_save_file_label = nullptr;
    wxTextCtrl* m_save_file_text = nullptr;
    wxStaticText* m_save_file_units = nullptr;
    wxComboBox* m_start_combo = nullptr;
    wxTextCtrl* m_lower_text = nullptr;
    wxStaticText* m_value_label = nullptr;
    wxTextCtrl* m_upper_text = nullptr;
    wxCheckBox* m_pretrigger_check = nullptr;
    wxTextCtrl* m_pretrigger_text = nullptr;
    wxStaticText* m_pretrigger_units = nullptr;
    wxComboBox* m_stop_combo = nullptr;
    wxTextCtrl* m_stop_time_text = nullptr;
    wxStaticText* m_stop_time_units = nullptr;
    wxComboBox* m_speed_combo = nullptr;
    wxComboBox* m_speed_units_combo = nullptr;
    wxTextCtrl* m_display_time_text = nullptr;
    wxPanel* m_bar_column = nullptr;
    wxBoxSizer* m_bar_sizer = nullptr;
    wxScrollBar* m_scroll_bar = nullptr;

    std::vector<CChPrefBarPanel*> m_bars;
    int m_bars_in_use = 0;
    int m_first_comp_bar = 0;
    int m_num_analog_bars = 0;
    int m_num_stim_bars = 0;
    bool m_has_digital_bar = false;

    CAcquisitionSettings* m_settings = nullptr;
    CDisplaySettings* m_display_settings = nullptr;
    CPlxDocument* m_document = nullptr;
    CMainWinChView m_view;
    bool m_needs_layout = false;

protected:
    void CreateControls() override;

private:
    static constexpr int FIRST_FUNCTION_ID = 20001;
    static constexpr int LAST_FUNCTION_ID = 20098;
    static constexpr int FIRST_TOOLBAR_FUNCTION_ID = 22211;
    static constexpr int LAST_TOOLBAR_FUNCTION_ID = 22293;
    static constexpr int CHART_MODE = 0;
    static constexpr int NUM_ACQUISITION_MODES = 5;
    static constexpr int CHART_MULTIPLE_MODE = 4;
    static constexpr int START_USER = 0;
    static constexpr int START_TIMED = 1;
    static constexpr int START_THRESHOLD = 3;
    static constexpr int START_DIGITAL = 4;
    static constexpr int TRIGGER_TIMED = 1;
    static constexpr int TRIGGER_THRESHOLD = 4;
    static constexpr int STOP_USER = 0;
    static constexpr int STOP_TIMED = 1;
    // A column lower than this counts the full number of shown bars.
    static constexpr int LOW_COLUMN_PIXELS = 101;

    void CreateAcquisitionGroup(wxBoxSizer* groups);
    void CreateStartGroup(wxBoxSizer* groups);
    void CreateStopGroup(wxBoxSizer* groups);
    void CreateSpeedGroup(wxBoxSizer* groups);
    void CreateBarArea(wxBoxSizer* column);
    void FillStartList();
    void SelectStoredOptions();
    // A new bar at the next position, shown, in the colour of its kind.
    CChPrefBarPanel* AppendBar(wxColour colour);
    // The bar of computed channel j bound anew, since the vectors may have moved.
    void BindCompBar(int j);
    void RebindCompBars();
    wxColour BarColour(int kind) const;
    // The position in the computed vectors named by m_current_ch_id, or -1.
    int CurrentCompIndex() const;
    // The first computed channel other than `k` that reads computed channel k, or -1.
    int FindCompUser(int k) const;
    void Relayout(bool relayout);
};
