/*
 * Edits a list of events on one page, one event at a time. SetEventVector takes the list in, the
 * selector picks an event, and CEventStore converts between the event and the values in the
 * controls. Edits stay in the controls until SaveEvent writes them to the event at
 * m_current_index, so that index must not move before the save. GetEventVector saves once more and
 * hands the list back. A chart previews the chosen channel, and its two cursors and the threshold
 * controls update each other.
 */
#include "CEventPref.h"

#include "CAcquisitionSettings.h"
#include "CDecimalSpinCtrl.h"
#include "CDisplayChannel.h"
#include "CFixedChoice.h"
#include "CMacroSetupDialog.h"
#include "CQuestionBoxAnswer.h"
#include "CTextEntryQuestion.h"
#include "CThresholdCursors.h"
#include "CZvoBaseChart.h"
#include "MacroControlRow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>

namespace {

enum
{
    ID_EVENT_MODE = 10301,
    ID_EVENT_SELECTOR,
    ID_EVENT_RENAME,
    ID_EVENT_NEW,
    ID_EVENT_DELETE,
    ID_EVENT_SAVE,
    ID_EVENT_CHANNEL,
    ID_EVENT_ACTION,
    ID_EVENT_TRIGGER,
    ID_EVENT_VALUE1,
    ID_EVENT_VALUE2,
    ID_EVENT_SIMPLE_THRESHOLD,
    ID_EVENT_CHART,
};

// The position of "Advanced" in the mode choice, which must keep "Simple" first.
constexpr int MODE_ADVANCED = 1;
constexpr int SELECTOR_WIDTH = 150;
constexpr int EVENT_CHART_HEIGHT = 100;
constexpr int EVENT_HELP_HEIGHT = 100;
// The range of both value controls, which hold two thresholds or, for a timed event, seconds and a
// count.
constexpr double VALUE_LIMIT = 50000;
constexpr double SIMPLE_LIMIT = 10000;
constexpr int ACTION_VALUE_LIMIT = 10000;

const int CENTRED = wxALIGN_CENTER_VERTICAL | wxALL;

// The position in this list is stored as the event's type and selected from it again, so the order
// must match the TYPE_ values of CEvent.
wxArrayString TriggerTypes()
{
    wxArrayString types;
    types.Add(_("No Triggering"));
    types.Add(_("Timed"));
    types.Add(_("Positive Edge"));
    types.Add(_("Negative Edge"));
    types.Add(_("In Window"));
    types.Add(_("Out Of Window"));
    return types;
}

// Relies on the four channel types having consecutive values. No triggering, timed events and an
// empty selection (-1) fall outside the range.
bool IsChannelTrigger(int type)
{
    return type >= CEvent::TYPE_POSITIVE_EDGE && type <= CEvent::TYPE_OUT_OF_WINDOW;
}

wxString HelpText()
{
    return _("For channel events:\n  1) Data on one channel is monitored.\n  2) you have to set a threshold_high and a "
             "threshold_low value\n  3) You can select one of the following triggering options:\n    a) Positive Edge "
             "Triggered:  The data value has to go from below the threshold_low value to above the threshold_high "
             "value\n    b) Negative Edge Triggered: The data value has to go from above the threshold_high value to "
             "below the threshold_low value\n    c) In window : If the data value is between threshold_low and  "
             "threshold_high value;\n    d) Out of Window: if the data value is outside the window defined by "
             "threshold_low and  threshold_high value;\n\nFor Timed events:\n  1) if a certain amount of time has "
             "passed. Timed events  can be repeat  N  times,  set N = 0 for continous\n\nEvents have priority : "
             "Sequences launched by events inherit the priority from the Event.\nAn higher priority event can stop a "
             "lower priority sequence, but a lower priority event cannot stop a higher priority sequence.\nUser Events "
             "( ie sequences triggered by user ) are also treated as events, and the User has  priority 50So you could "
             "have a situation where Events 1 and 2 have higher priority than the user, so they can interrupt a "
             "sequence run bythe user but  event 3 couldhave lower priority than the user, and so cannot interrupt a "
             "sequence run by the user.\n\nEvents can enable or disable other events. The enabling or disabling "
             "function works, independent of the sequences,  So even lower priority events can enable or disable "
             "events, even when there is a higher priority sequence running.\n");
}

void ShowEventMessage(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK, parent);
}

// Asks for an event name; false on Cancel.
bool AskName(wxWindow* parent, const wxString& caption, wxString& name)
{
    return CTextEntryQuestion::Ask(parent, _("Name of the Event"), caption, name);
}

// Leaves a window alone that is already in the wanted state.
void Reveal(wxWindow* window, bool shown)
{
    if (window->IsShown() != shown)
        window->Show(shown);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEventPref, CZvoPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CEventPref, CZvoPanel)
    EVT_COMBOBOX(ID_EVENT_ACTION, CEventPref::OnMacroComboboxSelected)
    EVT_CHOICE(ID_EVENT_MODE, CEventPref::OnEventDsplChoiceSelected)
    EVT_COMBOBOX(ID_EVENT_SELECTOR, CEventPref::OnCurEvtComboboxSelected)
    EVT_BUTTON(ID_EVENT_RENAME, CEventPref::OnEvtRenameButtonClick)
    EVT_BUTTON(ID_EVENT_NEW, CEventPref::OnEvtNewButtonClick)
    EVT_BUTTON(ID_EVENT_DELETE, CEventPref::OnEvtDelete)
    EVT_BUTTON(ID_EVENT_SAVE, CEventPref::OnEvtSave)
    EVT_COMBOBOX(ID_EVENT_TRIGGER, CEventPref::OnEvtTrigTypeComboboxSelected)
    EVT_COMBOBOX(ID_EVENT_CHANNEL, CEventPref::OnChannelChanged)
    EVT_COMMAND(ID_EVENT_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CEventPref::OnCursorsChange)
    EVT_SPINCTRLDOUBLE(ID_EVENT_VALUE1, CEventPref::OnSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_EVENT_VALUE2, CEventPref::OnSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_EVENT_SIMPLE_THRESHOLD, CEventPref::OnSpinctrlUpdated)
wxEND_EVENT_TABLE()
    // clang-format on

    CEventPref::CEventPref() = default;

CEventPref::CEventPref(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

CEventPref::~CEventPref() = default;

bool CEventPref::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // No event is chosen until SetEventVector fills the page; with -1 CheckEvent fails, and
    // SaveEvent therefore does nothing.
    m_current_index = -1;
    m_display_channel = nullptr;
    return CreateCentredPanel(parent, id, pos, size, style);
}

// ---- Controls.

void CEventPref::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_event_mode = CFixedChoice::Make(this, ID_EVENT_MODE, {_("Simple"), _("Advanced")});
    column->Add(m_event_mode, 0, wxALL, 5);
    CreateEventRow(column);
    CreateChannelRow(column);
    m_mark_check = new wxCheckBox(this, wxID_ANY, _("Mark the record when this event occurs"));
    column->Add(m_mark_check, 0, wxALL, 5);
    CreateSimplePanel(column);
    CreateAdvancedPanel(column);
    m_chart = new CZvoBaseChart(this, ID_EVENT_CHART, wxDefaultPosition, wxSize(-1, EVENT_CHART_HEIGHT));
    m_chart->SetNumCursors(2, true, 2, false);
    // Hidden until UpdateCursors finds a channel trigger, an attached channel and a visible
    // advanced panel.
    m_chart->Hide();
    column->Add(m_chart, 0, wxEXPAND | wxALL, 5);
    m_help_text = new wxTextCtrl(this, wxID_ANY, HelpText(), wxDefaultPosition, wxSize(-1, EVENT_HELP_HEIGHT),
                                 wxTE_MULTILINE | wxTE_READONLY);
    m_help_text->Hide();
    column->Add(m_help_text, 1, wxEXPAND | wxALL, 5);
}

void CEventPref::CreateEventRow(wxBoxSizer* column)
{
    auto* label = new wxStaticText(this, wxID_STATIC, _("Current Event :"));
    m_event_selector = new wxComboBox(this, ID_EVENT_SELECTOR, wxEmptyString, wxDefaultPosition,
                                      wxSize(SELECTOR_WIDTH, -1), wxArrayString());
    m_rename_button = new wxButton(this, ID_EVENT_RENAME, _("Rename"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_new_button = new wxButton(this, ID_EVENT_NEW, _("New"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_delete_button = new wxButton(this, ID_EVENT_DELETE, _("Delete"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_save_button = new wxButton(this, ID_EVENT_SAVE, _("Save"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_event_row = macro_layout::AddRow(
        column, wxALL, 5, {label, m_event_selector, m_rename_button, m_new_button, m_delete_button, m_save_button});
}

void CEventPref::CreateChannelRow(wxBoxSizer* column)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Channel")), 0, CENTRED, 5);
    m_channel_list = new wxComboBox(this, ID_EVENT_CHANNEL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxArrayString(), wxCB_READONLY);
    row->Add(m_channel_list, 0, CENTRED, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("When event occurs:")), 0, CENTRED, 5);
    // A lone entry to start with; FillActionList replaces it with the real actions.
    wxArrayString none;
    none.Add(_("None"));
    m_action_list =
        new wxComboBox(this, ID_EVENT_ACTION, none[0], wxDefaultPosition, wxDefaultSize, none, wxCB_READONLY);
    row->Add(m_action_list, 0, CENTRED, 5);
    m_action_value = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                    -ACTION_VALUE_LIMIT, ACTION_VALUE_LIMIT, 0);
    row->Add(m_action_value, 0, CENTRED, 5);
}

void CEventPref::CreateSimplePanel(wxBoxSizer* column)
{
    // The controls are children of this panel, so hiding it hides them too, and their command
    // events still travel up to the event table of the page.
    m_simple_panel = new wxPanel(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2);
    m_simple_panel->SetSizer(grid);
    grid->Add(new wxStaticText(m_simple_panel, wxID_STATIC, _("Threshold")), 0, CENTRED, 5);
    m_simple_threshold =
        new CDecimalSpinCtrl(m_simple_panel, ID_EVENT_SIMPLE_THRESHOLD, -SIMPLE_LIMIT, SIMPLE_LIMIT, 0, 1);
    grid->Add(m_simple_threshold, 0, CENTRED, 5);
    column->Add(m_simple_panel, 0, wxALL, 5);
}

void CEventPref::CreateAdvancedPanel(wxBoxSizer* column)
{
    m_advanced_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_advanced_panel->SetSizer(row);
    auto* grid = new wxFlexGridSizer(2);
    row->Add(grid, 0, wxALL, 5);
    wxWindow* panel = m_advanced_panel;
    const wxArrayString types = TriggerTypes();
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("Type")), 0, CENTRED, 5);
    m_trigger_type =
        new wxComboBox(panel, ID_EVENT_TRIGGER, types[0], wxDefaultPosition, wxDefaultSize, types, wxCB_READONLY);
    m_trigger_type->SetSelection(0);
    grid->Add(m_trigger_type, 0, CENTRED, 5);
    m_value1_label = new wxStaticText(panel, wxID_STATIC, _("Threshold High Value"));
    grid->Add(m_value1_label, 0, CENTRED, 5);
    m_value1 = new CDecimalSpinCtrl(panel, ID_EVENT_VALUE1, -VALUE_LIMIT, VALUE_LIMIT, 0, 1);
    grid->Add(m_value1, 0, CENTRED, 5);
    m_value2_label = new wxStaticText(panel, wxID_STATIC, _("Threshold Low Value"));
    grid->Add(m_value2_label, 0, CENTRED, 5);
    m_value2 = new CDecimalSpinCtrl(panel, ID_EVENT_VALUE2, -VALUE_LIMIT, VALUE_LIMIT, 0, 1);
    grid->Add(m_value2, 0, CENTRED, 5);
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("Enabled")), 0, CENTRED, 5);
    m_enabled = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    grid->Add(m_enabled, 0, CENTRED, 5);
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("Priority")), 0, CENTRED, 5);
    m_priority =
        new wxSpinCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100, 50);
    grid->Add(m_priority, 0, CENTRED, 5);
    // Both lists are built alike, the one for enabling on the left. Multiple selection lets one
    // event act on several others.
    for (const bool enable : {true, false}) {
        auto* list_column = new wxBoxSizer(wxVERTICAL);
        row->Add(list_column, 0, wxEXPAND | wxALL, 5);
        list_column->Add(new wxStaticText(panel, wxID_STATIC, enable ? _("Enable Events") : _("Disable Events")), 0,
                         wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        auto* list = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_MULTIPLE);
        list_column->Add(list, 1, wxEXPAND | wxALL, 5);
        (enable ? m_enable_list : m_disable_list) = list;
    }
    // The page starts in simple mode; UpdateDisplayItems swaps the two panels.
    m_advanced_panel->Hide();
    column->Add(m_advanced_panel, 0, wxEXPAND | wxALL, 5);
}

// ---- Loading, showing and storing.

void CEventPref::SetEventVector(std::vector<CEvent> events, const CMacroSetupDialog* macros,
                                CAcquisitionSettings* settings, std::vector<CDisplayChannel*> channels)
{
    // The events become the page's own, while the macros, the settings and the display channels
    // are only pointed to and must outlive their use here.
    m_events = std::move(events);
    m_channels = std::move(channels);
    m_macros = macros;
    m_acquisition_settings = settings;
    // With no valid index, RebuildSelector settles on the first event, or keeps -1 when the list
    // is empty.
    m_current_index = -1;
    RebuildSelector();
    // The settings can only switch the page to advanced; without the flag the mode stays as it is.
    if (settings && settings->m_advanced_event_setup)
        m_event_mode->SetSelection(MODE_ADVANCED);
    // The panels are set before the event is loaded, because loading ends in UpdateCursors, which
    // shows the chart only if the advanced panel is already shown.
    UpdateDisplayItems();
    OnEventChanged();
}

// Fills the selector with one row per event, in the order of m_events, so that a row number is
// also an event index. Selecting a row from code raises no event, so the callers load the chosen
// event themselves with OnEventChanged.
void CEventPref::RebuildSelector()
{
    m_event_selector->Clear();
    for (const CEvent& event : m_events)
        m_event_selector->Append(event.m_mark_text);
    // Handled apart, because the clamp below needs at least one event: its upper bound would
    // otherwise be -1, under the lower bound of 0.
    if (m_events.empty()) {
        m_current_index = -1;
        m_event_selector->SetValue(wxEmptyString);
        return;
    }
    // Brings a stale index back into range: with three events, -1 becomes 0 and 5 becomes 2.
    m_current_index = std::clamp(m_current_index, 0, static_cast<int>(m_events.size()) - 1);
    m_event_selector->SetSelection(m_current_index);
}

// Saving first brings the edits still in the controls into the returned copy.
std::vector<CEvent> CEventPref::GetEventVector()
{
    SaveEvent();
    return m_events;
}

void CEventPref::UpdateSequenceandChTitle()
{
    // Loading the current event again rebuilds the action and channel lists, which picks up
    // changed macro names and channel titles.
    OnEventChanged();
}

bool CEventPref::IsAdvanced() const
{
    return m_event_mode->GetSelection() == MODE_ADVANCED;
}

// Loads the event chosen in the selector into the controls. It moves m_current_index without
// saving, so a caller that wants to keep the edits of the event shown so far must call SaveEvent
// first.
void CEventPref::OnEventChanged()
{
    m_current_index = m_event_selector->GetSelection();
    const bool valid = CheckEvent(false);
    // The action list comes first, even when there are no events, since ShowValues looks up the
    // row of the event's action in the entries made here.
    FillActionList(valid ? m_events[static_cast<size_t>(m_current_index)].m_action : CEvent::ACTION_NONE);
    if (m_events.empty()) {
        m_rename_button->Hide();
        m_delete_button->Hide();
        Layout();
        return;
    }
    m_rename_button->Show();
    m_delete_button->Show();
    if (valid) {
        const CEvent& event = m_events[static_cast<size_t>(m_current_index)];
        const CEventPageValues values = CEventStore::Show(event, static_cast<int>(m_events.size()));
        // The order matters: AttachChosenChannel reads the channel selected by FillChannelList,
        // and then places the cursors from the type and thresholds set by ShowValues.
        ShowValues(values);
        FillChannelList(values.channel);
        FillMaskLists(values);
        AttachChosenChannel();
    }
    Layout();
}

// Builds m_action_entries and the visible list in step, so that a row number finds its entry;
// ChosenAction and OnMacroComboboxSelected depend on that. Without macros the entries are made
// from an empty list of names.
void CEventPref::FillActionList(int action)
{
    std::vector<wxString> names;
    if (m_macros)
        for (const CMacroSequence& macro : m_macros->m_macros)
            names.push_back(macro.m_name);
    m_action_entries = CEventStore::ActionEntries(names, action);
    m_action_list->Clear();
    for (const CEventActionEntry& entry : m_action_entries)
        m_action_list->Append(entry.label);
    m_action_list->SetSelection(0);
}

// Keeps the titles in m_channel_entries, through which ChosenChannel later turns the selected row
// back into a mapped index. Without settings the titles are empty.
void CEventPref::FillChannelList(int channel)
{
    std::map<int, wxString> titles;
    if (m_acquisition_settings)
        m_acquisition_settings->GetChTitlesMap(titles);
    m_channel_entries.SetTitles(titles);
    m_channel_entries.FillList(m_channel_list, channel);
}

void CEventPref::FillMaskLists(const CEventPageValues& values)
{
    // Only the first events fit the masks: the later ones are not offered.
    const int offered = CEventStore::OfferedEvents(static_cast<int>(m_events.size()));
    for (wxListBox* list : {m_enable_list, m_disable_list}) {
        const std::vector<bool>& selected = list == m_enable_list ? values.enable : values.disable;
        list->Clear();
        // Row k stands for event k, and ReadValues collects the selections in the same order. The
        // size test covers a selection shorter than the number of rows.
        for (int k = 0; k < offered; ++k) {
            list->Append(m_events[static_cast<size_t>(k)].m_mark_text);
            if (k < static_cast<int>(selected.size()) && selected[static_cast<size_t>(k)])
                list->SetSelection(k);
        }
    }
}

void CEventPref::ShowValues(const CEventPageValues& values)
{
    // A type outside the list is pulled to its nearest end: with six entries, 7 selects the last
    // one, 5.
    m_trigger_type->SetSelection(std::clamp(values.type, 0, static_cast<int>(m_trigger_type->GetCount()) - 1));
    SetValueLabels(values.type);
    m_enabled->SetValue(values.enabled);
    m_value1->SetExactValue(values.high);
    m_value2->SetExactValue(values.low);
    m_simple_threshold->SetExactValue(values.simple_threshold);
    m_priority->SetValue(values.priority);
    m_mark_check->SetValue(values.mark);
    m_action_list->SetSelection(CEventStore::EntryOfAction(m_action_entries, values.action));
    const bool shows_value = CEventStore::ShowsValue(values.action);
    if (shows_value)
        m_action_value->SetValue(values.value);
    // The value field is shown only for actions that take a value; for the others its old content
    // stays in the hidden control.
    Reveal(m_action_value, shows_value);
}

// Reads all controls, including those hidden in the current mode; SaveEvent passes the mode along,
// so that CEventStore can take it into account. No selected trigger type counts as type 0.
CEventPageValues CEventPref::ReadValues() const
{
    CEventPageValues values;
    values.type = std::max(0, m_trigger_type->GetSelection());
    values.high = m_value1->ExactValue();
    values.low = m_value2->ExactValue();
    values.simple_threshold = m_simple_threshold->ExactValue();
    values.enabled = m_enabled->GetValue();
    values.priority = m_priority->GetValue();
    values.mark = m_mark_check->GetValue();
    values.channel = ChosenChannel();
    values.action = ChosenAction();
    values.value = m_action_value->GetValue();
    for (wxListBox* list : {m_enable_list, m_disable_list}) {
        std::vector<bool>& selected = list == m_enable_list ? values.enable : values.disable;
        for (unsigned k = 0; k < list->GetCount(); ++k)
            selected.push_back(list->IsSelected(static_cast<int>(k)));
    }
    return values;
}

int CEventPref::ChosenAction() const
{
    const int entry = m_action_list->GetSelection();
    if (entry < 0 || entry >= static_cast<int>(m_action_entries.size()))
        return CEvent::ACTION_NONE;
    // An entry carries its action plus one, so an attached 1 means action 0.
    return m_action_entries[static_cast<size_t>(entry)].attached - 1;
}

int CEventPref::ChosenChannel() const
{
    return m_channel_entries.MappedIndex(m_channel_list->GetSelection(), -1);
}

bool CEventPref::HasRange() const
{
    return m_display_channel != nullptr;
}

// Writes the controls to the event at m_current_index, which must still be the event on display.
// Without a valid index it does nothing.
void CEventPref::SaveEvent()
{
    if (!CheckEvent(false))
        return;
    CEvent& event = m_events[static_cast<size_t>(m_current_index)];
    // The zeros only fill the arguments when no channel is attached; the HasRange flag passed with
    // them tells the two cases apart.
    const double ymin = HasRange() ? m_display_channel->GetYMin() : 0;
    const double ymax = HasRange() ? m_display_channel->GetYMax() : 0;
    CEventStore::Store(event, ReadValues(), IsAdvanced(), HasRange(), ymin, ymax);
    // The stored high threshold can differ from what the simple field showed, so the field is set
    // again from the event.
    m_simple_threshold->SetExactValue(event.m_threshold_high);
}

// Tests the index, not the selector; the message is for actions that the user asked for directly.
bool CEventPref::CheckEvent(bool show_message)
{
    if (m_current_index >= 0 && m_current_index < static_cast<int>(m_events.size()))
        return true;
    if (show_message)
        ShowEventMessage(this, _("No Event has been created or an invalid Event was selected"));
    return false;
}

void CEventPref::CreateNewEvent(wxString name)
{
    // Runs before the question, so the edits of the shown event are stored even if the user then
    // cancels.
    SaveEvent();
    if (!AskName(this, _("Create New Event Dialog"), name))
        return;
    CEvent event;
    event.m_mark_text = name;
    m_events.push_back(event);
    m_event_selector->Append(name);
    // The selector has one row per event, so its last row is the index of the event just added.
    m_current_index = static_cast<int>(m_event_selector->GetCount()) - 1;
    m_event_selector->SetSelection(m_current_index);
    OnEventChanged();
}

// True only when an event was really removed; no valid event or a refusal gives false and leaves
// the list as it was.
bool CEventPref::DeleteEvent()
{
    if (!CheckEvent(false)) {
        ShowEventMessage(this, _("No Event selected to delete"));
        return false;
    }
    if (CQuestionBoxAnswer::ShowBox(_("Delete Event"), _("Are you sure you want to delete the current event?"), false,
                                    this) != CZvoQuestionHook::Reply::Yes)
        return false;
    // The event before the deleted one becomes current: deleting 2 selects 1. Deleting the first
    // keeps 0 while events remain, and deleting the only one leaves -1. Nothing is saved
    // afterwards, as the controls still hold the values of the deleted event.
    const bool first = m_current_index == 0;
    CEventStore::Delete(m_events, m_current_index);
    m_current_index -= 1;
    if (first && !m_events.empty())
        m_current_index = 0;
    RebuildSelector();
    OnEventChanged();
    return true;
}

// ---- Modes, labels and the preview chart.

void CEventPref::UpdateDisplayItems()
{
    const bool advanced = IsAdvanced();
    Reveal(m_simple_panel, !advanced);
    Reveal(m_advanced_panel, advanced);
    Reveal(m_help_text, advanced);
    // Comes after the panel is revealed, since UpdateCursors does not show the chart while the
    // advanced panel is hidden.
    if (advanced)
        UpdateCursors();
    Layout();
}

// A timed event uses the same two controls for other quantities, the time in the first and the
// repeat count in the second, so only the captions change.
void CEventPref::SetValueLabels(int type)
{
    const bool timed = type == CEvent::TYPE_TIMED;
    m_value1_label->SetLabel(timed ? _("Time ( sec)") : _("Threshold High Value"));
    m_value2_label->SetLabel(timed ? _("Count") : _("Threshold Low Value"));
}

void CEventPref::AttachChosenChannel()
{
    const int channel = ChosenChannel();
    // With no row selected, the channel attached before and its chart stay in place.
    if (m_channel_list->GetSelection() < 0)
        return;
    // Cleared before the search, so a channel that is not among the display channels leaves a null
    // pointer: HasRange then answers false and UpdateCursors hides the chart. Null entries are
    // skipped, and the first match wins.
    m_display_channel = nullptr;
    for (CDisplayChannel* candidate : m_channels)
        if (candidate && candidate->m_mapped_index == channel) {
            m_display_channel = candidate;
            break;
        }
    m_chart->SetDsplChannelAndMarker(m_display_channel, nullptr);
    UpdateCursors();
}

void CEventPref::UpdateGraph()
{
    AttachChosenChannel();
}

// Puts the cursors at the two thresholds and decides whether the chart is visible. The layout is
// redone only when that visibility changes, so moving a value does not rearrange the page.
void CEventPref::UpdateCursors()
{
    if (IsChannelTrigger(m_trigger_type->GetSelection()) && m_display_channel) {
        // Narrowed to float just as in OnCursorsChange, so that placing the cursors and reading
        // them back work with the same range.
        const double ymin = static_cast<float>(m_display_channel->GetYMin());
        const double ymax = static_cast<float>(m_display_channel->GetYMax());
        CThresholdCursors::Place(*m_chart, m_value1->ExactValue(), m_value2->ExactValue(), ymin, ymax);
        if (!m_chart->IsShown() && m_advanced_panel->IsShown()) {
            m_chart->Show();
            Layout();
        }
        return;
    }
    if (m_chart->IsShown()) {
        m_chart->Hide();
        Layout();
    }
}

// ---- Handlers.

void CEventPref::OnMacroComboboxSelected(wxCommandEvent&)
{
    const int entry = m_action_list->GetSelection();
    // The attached number is one above the action, so this holds from ACTION_SET_PARAMETER1 itself
    // upwards. Only the visibility changes here; the action is stored by SaveEvent.
    const bool shown = entry >= 0 && entry < static_cast<int>(m_action_entries.size()) &&
                       m_action_entries[static_cast<size_t>(entry)].attached > CEvent::ACTION_SET_PARAMETER1;
    Reveal(m_action_value, shown);
    Layout();
}

void CEventPref::OnEventDsplChoiceSelected(wxCommandEvent&)
{
    UpdateDisplayItems();
}

void CEventPref::OnCurEvtComboboxSelected(wxCommandEvent&)
{
    // The selector already shows the new row, but m_current_index still names the old event, so
    // the controls must be saved before OnEventChanged moves the index.
    SaveEvent();
    OnEventChanged();
}

void CEventPref::OnEvtRenameButtonClick(wxCommandEvent&)
{
    m_current_index = m_event_selector->GetSelection();
    if (!CheckEvent(true))
        return;
    CEvent& event = m_events[static_cast<size_t>(m_current_index)];
    wxString name = event.m_mark_text;
    if (!AskName(this, _("Rename Event Dialog"), name))
        return;
    // The new name goes to the event and to its row together, without waiting for Save. The row is
    // then selected again so that the selector shows the new text.
    event.m_mark_text = name;
    m_event_selector->SetString(static_cast<unsigned>(m_current_index), name);
    m_event_selector->SetSelection(m_current_index);
}

void CEventPref::OnEvtNewButtonClick(wxCommandEvent&)
{
    // Suggests the next number, such as "Event4" when there are three events; the user can change
    // it in the dialog.
    CreateNewEvent(wxString::Format(_("Event%d"), static_cast<int>(m_events.size()) + 1));
}

void CEventPref::OnEvtDelete(wxCommandEvent&)
{
    DeleteEvent();
}

void CEventPref::OnEvtSave(wxCommandEvent&)
{
    SaveEvent();
}

void CEventPref::OnEvtTrigTypeComboboxSelected(wxCommandEvent&)
{
    // The captions follow the new type at once, and attaching the channel ends in UpdateCursors,
    // which shows or hides the chart to suit it.
    SetValueLabels(m_trigger_type->GetSelection());
    if (m_current_index >= 0)
        AttachChosenChannel();
}

void CEventPref::OnChannelChanged(wxCommandEvent&)
{
    if (m_current_index >= 0)
        AttachChosenChannel();
}

// Carries a cursor move on the chart back to the value controls, the opposite way to
// UpdateCursors. If no thresholds can be read the controls keep their values, and the event itself
// changes only at the next SaveEvent.
void CEventPref::OnCursorsChange(wxCommandEvent&)
{
    if (!m_display_channel)
        return;
    const double ymin = static_cast<float>(m_display_channel->GetYMin());
    const double ymax = static_cast<float>(m_display_channel->GetYMax());
    double high = 0;
    double low = 0;
    if (!CThresholdCursors::Read(*m_chart, ymin, ymax, high, low))
        return;
    m_value1->SetExactValue(high);
    m_value2->SetExactValue(low);
    // The simple field mirrors the high threshold, as it does after a save.
    m_simple_threshold->SetExactValue(high);
}

void CEventPref::OnSpinctrlUpdated(wxSpinDoubleEvent&)
{
    UpdateCursors();
}
