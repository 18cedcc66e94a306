// The metabolic-cart panel, the left pane of the main recording window's chart splitter.
#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>

class CDataModule;
class wxButton;
class wxComboBox;
class wxSpinCtrlDouble;

// Holds the controls whose commands rise to the main recording window: the set-up button
// (11961), the "Mark" button (11959) with its mark box (11960), and the "Add Lactate"
// button (11958) with the lactate field in mmol/L (10005, 0 when nothing was entered).
// Its mixing-chamber values, online graph and set-up come with its own work. GUI thread
// only.
class COnlineMCPanel : public wxPanel
{
public:
    enum
    {
        ID_LACTATE_VALUE = 10005,
        ID_ADD_LACTATE_BUTTON = 11958,
        ID_MARK_BUTTON = 11959,
        ID_MARK_COMBO = 11960,
        ID_SETUP_BUTTON = 11961,
    };

    // The panel of the data module's metabolic cart.
    COnlineMCPanel(CDataModule* module, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    wxSpinCtrlDouble* m_lactate_value = nullptr;
    wxComboBox* m_mark_combo = nullptr;
    wxButton* m_setup_button = nullptr;
    CDataModule* m_module = nullptr;

    // The run's news: the panel's record controls follow them once they exist; until then
    // the panel only keeps whether a run is active.
    void OnRecordingStarted(bool save);
    void OnRecordingStopped(bool thread_stopped);
    void OnFileChanged() {}
    void UpdateMetabolicMCValues(const wxString&) {}
    // The mark box's drop-down list becomes the given preset marks, in order.
    void UpdatePresetMarkDropdown(const wxArrayString& presets);
    bool IsRunActive() const { return m_run_active; }
    // True takes the stored graph set-up of the data module again: the graph width, and
    // the online graph shown when it plots at least one value. False opens the set-up
    // dialog first. False: the panel is not to be shown.
    bool SetupMetabolicBar(bool rebuild_only);
    bool IsOnlineGraphShown() const { return m_show_online_graph; }
    // Pixels.
    int GetGraphWidth() const { return m_graph_width; }

private:
    void CreateControls();
    bool m_run_active = false;
    bool m_show_online_graph = false;
    int m_graph_width = 0;

    wxDECLARE_CLASS(COnlineMCPanel);
};
