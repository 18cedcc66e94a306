// The display options page of the preferences.
#pragma once

#include "CZvoPanel.h"

class CDisplaySettings;
class wxButton;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// The colours of the channel bars, grid, background, cursors, block separator and mark
// line; line widths and grid subdivisions; precision and data separator; the point caps;
// which computed-function categories the channel menu lists directly; the advanced-analysis
// shortcut, the metabolic analysis type and the marking-server port. The controls are the
// page's only store: a colour is its button's background. A stored shortcut, analysis type
// or port that the lists do not offer gets an extra entry of its own, so that confirming the
// dialog keeps it unless the user picks another. GUI thread only.
class CDsplPrefPanel : public CZvoPanel
{
    wxDECLARE_DYNAMIC_CLASS(CDsplPrefPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_RAW_CH_CLR = 16459,
        ID_COMP_CH_CLR = 16460,
        ID_DAC_CLR = 16461,
        ID_DIN_CLR = 16462,
        ID_GRID_CLR = 16463,
        ID_GRAPH_BK_CLR = 16464,
        ID_CUR_CLR = 16465,
        ID_BLK_CUR_CLR = 16466,
        ID_MARK_CUR_CLR = 16467,
    };
    // The port the page offers besides none.
    static constexpr long OFFERED_SERVER_PORT = 3000;
    static constexpr int NUM_LISTED_CATEGORIES = 24;

    CDsplPrefPanel() = default;
    CDsplPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Every control from the record; 0.
    int SetDisplaySettings(const CDisplaySettings* settings);
    // Every control into the record, whose other fields stay; 0.
    int GetNewDisplaySettings(CDisplaySettings* settings);

    void OnRawChClrChange(wxCommandEvent& event);
    void OnCompChClrChange(wxCommandEvent& event);
    void OnDacClrChange(wxCommandEvent& event);
    void OnDinClrChange(wxCommandEvent& event);
    void OnGridClrChange(wxCommandEvent& event);
    void OnGraphBkClrChange(wxCommandEvent& event);
    void OnCurClrChange(wxCommandEvent& event);
    void OnBlkCurClrChange(wxCommandEvent& event);
    void OnMarkCurClrChange(wxCommandEvent& event);

    wxButton* m_raw_ch_clr_button = nullptr;
    wxButton* m_comp_ch_clr_button = nullptr;
    wxButton* m_dac_clr_button = nullptr;
    wxButton* m_din_clr_button = nullptr;
    wxButton* m_grid_clr_button = nullptr;
    wxButton* m_graph_bk_clr_button = nullptr;
    wxButton* m_cur_clr_button = nullptr;
    wxButton* m_blk_cur_clr_button = nullptr;
    wxButton* m_mark_cur_clr_button = nullptr;
    wxSpinCtrl* m_minor_div_spin = nullptr;
    wxSpinCtrl* m_minor_time_div_spin = nullptr;
    wxSpinCtrl* m_graph_line_width_spin = nullptr;
    wxSpinCtrl* m_cur_width_spin = nullptr;
    wxSpinCtrl* m_cur_click_width_spin = nullptr;
    wxSpinCtrl* m_blk_cur_width_spin = nullptr;
    wxSpinCtrl* m_mark_cur_width_spin = nullptr;
    wxSpinCtrl* m_data_precision_spin = nullptr;
    wxSpinCtrlDouble* m_max_display_points_spin = nullptr;
    wxSpinCtrlDouble* m_max_online_points_spin = nullptr;
    wxListBox* m_functions_list = nullptr;
    wxComboBox* m_data_separator_combo = nullptr;
    wxChoice* m_analysis_button_choice = nullptr;
    wxChoice* m_metabolic_type_choice = nullptr;
    wxChoice* m_server_port_choice = nullptr;

protected:
    void CreateControls() override;

private:
    // A stored value the choice does not list: an extra last entry stands for it.
    struct KeptChoice
    {
        long value = 0;
        int entry = -1;
    };
    void ChangeButtonColour(wxButton* button);
    // Selects `value` when listed, else adds an entry labelled `label` that stands for it.
    static void SelectOrKeep(wxChoice* choice, long value, int listed, const wxString& label, KeptChoice& kept);
    // The chosen value: the kept one while its entry is selected.
    static long ChosenValue(const wxChoice* choice, const KeptChoice& kept, long listed_value);

    KeptChoice m_kept_analysis;
    KeptChoice m_kept_metabolic;
    KeptChoice m_kept_port;
};
