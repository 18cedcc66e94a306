// The events page of the preferences.
#pragma once

#include "CChannelEntries.h"
#include "CEvent.h"
#include "CEventStore.h"
#include "CZvoPanel.h"

#include <vector>

class CAcquisitionSettings;
class CDecimalSpinCtrl;
class CDisplayChannel;
class CMacroSetupDialog;
class CZvoBaseChart;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxPanel;
class wxSpinCtrl;
class wxSpinDoubleEvent;
class wxStaticText;
class wxTextCtrl;

// Defines the document's events on a copy of its list: triggers on one channel's data or
// on elapsed time, the action each one takes (a macro of the macro page, a change of a user
// parameter, nothing), a priority, a mark, and the events it enables or disables. "Simple"
// asks for one threshold and makes a rising crossing of it; "Advanced" shows every field
// with a preview chart whose two level cursors are the thresholds. The page shows one event
// at a time and stores it on "Save", before another is shown and when the list is handed
// back; the preferences dialog sets the acquisition settings' advanced-events flag from
// the mode.
class CEventPref : public CZvoPanel
{
public:
    CEventPref();
    CEventPref(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CEventPref() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Loads the page; starts in "Advanced" when the settings' advanced-events flag is set.
    void SetEventVector(std::vector<CEvent> events, const CMacroSetupDialog* macros, CAcquisitionSettings* settings,
                        std::vector<CDisplayChannel*> channels);
    // Stores the shown event, then hands back the list.
    std::vector<CEvent> GetEventVector();
    // Shows the current event again with the macro page's macros and the current channel
    // titles; values not stored are replaced by the stored ones.
    void UpdateSequenceandChTitle();

    void OnEventChanged();
    void SaveEvent();
    bool CheckEvent(bool show_message);
    void CreateNewEvent(wxString name);
    bool DeleteEvent();
    void UpdateDisplayItems();
    void UpdateCursors();
    void UpdateGraph();
    bool IsAdvanced() const;

    // Event handlers.
    void OnMacroComboboxSelected(wxCommandEvent& event);
    void OnEventDsplChoiceSelected(wxCommandEvent& event);
    void OnCurEvtComboboxSelected(wxCommandEvent& event);
    void OnEvtRenameButtonClick(wxCommandEvent& event);
    void OnEvtNewButtonClick(wxCommandEvent& event);
    void OnEvtDelete(wxCommandEvent& event);
    void OnEvtSave(wxCommandEvent& event);
    void OnEvtTrigTypeComboboxSelected(wxCommandEvent& event);
    void OnChannelChanged(wxCommandEvent& event);
    void OnCursorsChange(wxCommandEvent& event);
    void OnSpinctrlUpdated(wxSpinDoubleEvent& event);

    wxComboBox* m_event_selector = nullptr;
    wxComboBox* m_channel_list = nullptr;
    wxComboBox* m_trigger_type = nullptr;
    wxStaticText* m_value1_label = nullptr;
    CDecimalSpinCtrl* m_value1 = nullptr;
    wxStaticText* m_value2_label = nullptr;
    CDecimalSpinCtrl* m_value2 = nullptr;
    wxCheckBox* m_enabled = nullptr;
    wxSpinCtrl* m_priority = nullptr;
    wxComboBox* m_action_list = nullptr;
    wxSpinCtrl* m_action_value = nullptr;
    wxListBox* m_enable_list = nullptr;
    wxListBox* m_disable_list = nullptr;
    wxTextCtrl* m_help_text = nullptr;
    CZvoBaseChart* m_chart = nullptr;
    wxChoice* m_event_mode = nullptr;
    wxButton* m_rename_button = nullptr;
    wxButton* m_new_button = nullptr;
    wxButton* m_delete_button = nullptr;
    wxButton* m_save_button = nullptr;
    wxBoxSizer* m_event_row = nullptr;
    wxCheckBox* m_mark_check = nullptr;
    wxPanel* m_simple_panel = nullptr;
    CDecimalSpinCtrl* m_simple_threshold = nullptr;
    wxPanel* m_advanced_panel = nullptr;

    const CMacroSetupDialog* m_macros = nullptr;
    std::vector<CEvent> m_events;
    CAcquisitionSettings* m_acquisition_settings = nullptr;
    std::vector<CDisplayChannel*> m_channels;
    int m_current_index = -1;
    CDisplayChannel* m_display_channel = nullptr;

private:
    void CreateEventRow(wxBoxSizer* column);
    void CreateChannelRow(wxBoxSizer* column);
    void CreateSimplePanel(wxBoxSizer* column);
    void CreateAdvancedPanel(wxBoxSizer* column);

    void FillActionList(int action);
    void FillChannelList(int channel);
    void FillMaskLists(const CEventPageValues& values);
    void SetValueLabels(int type);
    void ShowValues(const CEventPageValues& values);
    CEventPageValues ReadValues() const;
    int ChosenAction() const;
    int ChosenChannel() const;
    void AttachChosenChannel();
    void RebuildSelector();
    bool HasRange() const;

    // The channel of each channel list entry and the entries of the action list.
    CChannelEntries m_channel_entries;
    std::vector<CEventActionEntry> m_action_entries;

    wxDECLARE_DYNAMIC_CLASS(CEventPref);
    wxDECLARE_EVENT_TABLE();
};
