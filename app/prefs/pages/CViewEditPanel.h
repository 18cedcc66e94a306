// The views page of the preferences.
#pragma once

#include "CMainWinChView.h"
#include "CZvoPanel.h"

#include <cstdint>
#include <map>
#include <vector>

class CAcquisitionSettings;
class CPlxDocument;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxSpinCtrlDouble;

// Edits a copy of the document's views: the chart strips and meter tiles of each, its
// online XY channels, its shown panels and its display time; new, duplicate, rename and
// delete views. The controls show the current view and are written back into it when
// another view is chosen, before a view is added, and when the dialog asks for the list.
// View 0, the default view, keeps its chart and meter lists. GUI thread only.
class CViewEditPanel : public CZvoPanel
{
    wxDECLARE_DYNAMIC_CLASS(CViewEditPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_VIEW_CURVIEW_COMBOBOX = 16470,
        ID_VIEW_RENAME_BUTTON = 16471,
        ID_VIEW_NEW_BUTTON = 16472,
        ID_VIEW_DUPLICATE_BUTTON = 16473,
        ID_VIEW_DELETE_BUTTON = 16474,
        ID_DSPL_COMBO = 16475,
        ID_DSPL_TIME_SPIN = 16476,
        ID_AVAILABLE_LIST = 16477,
        ID_GRAPHLIST_ADD = 16478,
        ID_GRAPHLIST_REMOVE = 16479,
        ID_GRAPHLIST_UP = 16480,
        ID_GRAPHLIST_DOWN = 16481,
        ID_GRAPHLIST_2ND = 16482,
        ID_GRAPH_LIST = 16483,
        ID_SHOW_METER_CHECK = 16484,
        ID_VOLTLIST_ADD = 16485,
        ID_VOLTLIST_REMOVE = 16486,
        ID_VOLTLIST_UP = 16487,
        ID_VOLTLIST_DOWN = 16488,
        ID_VOLT_LIST = 16489,
        ID_SHOW_XY_CHECK = 16490,
        ID_X_AXIS_COMBO = 16491,
        ID_Y_AXIS_COMBO = 16492,
    };
    // The client value of the axis boxes' "None".
    static constexpr int NONE_CHANNEL = 1000;
    static constexpr uint32_t XY_GRAPH_FLAG = 1u << 0;
    static constexpr uint32_t METER_PANEL_FLAG = 1u << 1;

    CViewEditPanel() = default;
    CViewEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The document whose channels the meter dialog offers; may stay null.
    void SetDocument(CPlxDocument* document) { m_document = document; }
    void SetSettings(CAcquisitionSettings* settings, std::vector<CMainWinChView> views, int current);
    // The current view saved, then a copy of the whole list.
    std::vector<CMainWinChView> GetSettings(CAcquisitionSettings* settings);
    void SaveView();
    void SetCurView(int index);

    void OnViewCurviewComboboxSelected(wxCommandEvent& event);
    void OnDsplComboSelected(wxCommandEvent& event);
    void OnViewRenameButtonClick(wxCommandEvent& event);
    void OnViewNewButtonClick(wxCommandEvent& event);
    void OnViewDuplicateButtonClick(wxCommandEvent& event);
    void OnViewDeleteButtonClick(wxCommandEvent& event);
    void OnGraphlistAddButtonClick(wxCommandEvent& event);
    void OnGraphlistAdd2ndChannelButtonClick(wxCommandEvent& event);
    void OnGraphlistRemoveButtonClick(wxCommandEvent& event);
    void OnGraphlistUpButtonClick(wxCommandEvent& event);
    void OnGraphlistDownButtonClick(wxCommandEvent& event);
    void OnVoltlistAddButtonClick(wxCommandEvent& event);
    void OnVoltlistRemoveButtonClick(wxCommandEvent& event);
    void OnVoltlistUpButtonClick(wxCommandEvent& event);
    void OnVoltlistDownButtonClick(wxCommandEvent& event);

    std::vector<CMainWinChView> m_views;
    int m_current_view = 0;
    std::map<int, wxString> m_titles;

    wxComboBox* m_view_combo = nullptr;
    wxComboBox* m_dspl_combo = nullptr;
    wxSpinCtrlDouble* m_dspl_time_spin = nullptr;
    wxListBox* m_available_list = nullptr;
    wxListBox* m_chart_list = nullptr;
    wxListBox* m_meter_list = nullptr;
    wxCheckBox* m_show_meter_check = nullptr;
    wxCheckBox* m_show_xy_check = nullptr;
    wxComboBox* m_x_combo = nullptr;
    wxComboBox* m_y_combo = nullptr;

protected:
    void CreateControls() override;

private:
    bool HasCurrentView() const;
    // The message of the list buttons on the default view; true when the view is the default.
    bool RefuseDefaultView();
    // The name typed into the view-name prompt; false when cancelled.
    bool AskViewName(const wxString& proposed, wxString& name);
    void AppendView(const CMainWinChView& view);
    void FillViewCombo();
    void ShowDisplayTime(double display_time);
    // The axis box's item of the channel; false (selection cleared) when none matches.
    static bool SelectAxis(wxComboBox* box, int channel);
    static void ReadAxis(wxComboBox* box, bool kept, int& channel);
    wxString Title(int channel) const;
    static wxString MeterLabel(const wxString& title, const Dspl_Channel_info& entry);
    // The first available item showing the channel, or -1.
    int FindAvailable(int channel) const;
    int AvailableChannel(unsigned item) const;
    // What Remove, Up and Down do on either list: nothing without a selection, or at the end
    // the item would leave.
    static void RemoveSelected(wxListBox* list);
    static void MoveSelectedUp(wxListBox* list);
    static void MoveSelectedDown(wxListBox* list);
    static void MoveItem(wxListBox* list, int from, int to);
    static std::vector<Dspl_Channel_info> ListEntries(const wxListBox* list);
    wxButton* ListButton(wxWindow* parent, int id, const wxString& label, const wxString& art);

    CPlxDocument* m_document = nullptr;
    // An axis box whose view named a channel it does not list keeps the view's own value.
    bool m_x_kept = false;
    bool m_y_kept = false;
};
