// The events page inside a real preferences dialog on a recording with one analog channel
// whose display range is -5 to 5: New, Rename and Delete with their questions, the two
// modes, the action list, the masks, the preview chart and its cursors, and what the page
// hands back.
#include "MacroEditorFixture.h"

#include "CDecimalSpinCtrl.h"
#include "CEventPref.h"
#include "CZvoBaseChart.h"
#include "ZvoDialogPicture.h"

#include <cstdlib>

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

namespace {

using zvotest::ExpectBox;
using zvotest::ExpectTextEntry;
using zvotest::NamedMacro;

// Events made here go through OpenEvents into the document and from there into a newly built
// dialog, whose page the tests work by setting a control and sending the event a user's action
// would send. Results are read in the controls, in the page's m_events, which holds what was last
// stored, and from GetEventVector, which first stores the shown controls. Telling the last two
// apart matters: reading GetEventVector changes what is stored. Each OpenEvents destroys the
// previous dialog, so page references from before it are dead.
CEvent NamedEvent(const char* name, int type = CEvent::TYPE_NONE, double high = 0, double low = 0)
{
    CEvent event;
    event.m_mark_text = wxString::FromUTF8(name);
    event.m_type = type;
    event.m_threshold_high = high;
    event.m_threshold_low = low;
    event.m_channel = 0;
    return event;
}

// Adds event helpers to the macro editor fixture, which owns the dialog and puts the document's
// macros and events back in TearDown.
class EventPrefTest : public zvotest::MacroEditorTest
{
protected:
    // The page on `events`, with the macros a and b on the macro page.
    CEventPref& OpenEvents(std::vector<CEvent> events, bool advanced = false)
    {
        // Recording, settings and events must be in place before Open, because Open fills the
        // dialog from the document as it stands then.
        zvotest::FillMemoryBlocks(*doc, {{1000, 2000}}, 1000);
        CAcquisitionSettings& settings = Module().GetAcquisitionSettings();
        settings.m_ain_calibration[0].m_display_max = 5;
        settings.m_ain_calibration[0].m_display_min = -5;
        settings.m_advanced_event_setup = advanced;
        // The settings above are edited in place through a reference, so the module is told of the
        // change here.
        Module().OnAcquisitionSettingsChanged(false);
        Module().SetEventVector(std::move(events));
        // Open returns a reference to the macro page, so its bit is asked for together with that
        // of the events page.
        Open({NamedMacro(wxT("a")), NamedMacro(wxT("b"))}, CPrefDialog::MACROS_PAGE_BIT | CPrefDialog::EVENTS_PAGE_BIT);
        return *dialog->m_events_page;
    }
    CEventPref& Events() { return *dialog->m_events_page; }
    static void ChooseIn(wxComboBox* combo, int index)
    {
        // SetSelection changes the control without sending an event, so the page's handler runs
        // only through the event sent below. It runs before ProcessWindowEvent returns, and checks
        // can follow at once.
        combo->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(index);
        combo->ProcessWindowEvent(chosen);
    }
    static void Type(CDecimalSpinCtrl* field, double value)
    {
        // As with the combo box, setting the value is silent; the page learns of it from the
        // event, which carries the same value.
        field->SetValue(value);
        wxSpinDoubleEvent changed(wxEVT_SPINCTRLDOUBLE, field->GetId(), value);
        changed.SetEventObject(field);
        field->ProcessWindowEvent(changed);
    }
    // Entry 0 of the mode choice is "Simple", entry 1 "Advanced".
    void Advanced(bool advanced) { Pick(Events().m_event_mode, advanced ? 1 : 0); }
    // Returns the cursor levels in chart units, not in threshold units: the display range of -5 to
    // 5 maps to -1 to 1, so a threshold of 2.5 lies at 0.5. The chart also reports a mode and a
    // point count, which are dropped.
    std::vector<float> Levels()
    {
        int mode = 0;
        int points = 0;
        std::vector<float> levels;
        Events().m_chart->GetCursorLocations(mode, levels, points);
        return levels;
    }
    // Takes the base class shared by combo boxes and list boxes, so one helper reads either.
    std::vector<std::string> Names(wxItemContainerImmutable* list)
    {
        std::vector<std::string> names;
        for (unsigned k = 0; k < list->GetCount(); ++k)
            names.push_back(std::string(list->GetString(k).utf8_str()));
        return names;
    }
};

TEST_F(EventPrefTest, EmptyListThenNewEvents)
{
    CEventPref& page = OpenEvents({});
    // Index -1 stands for no shown event. Saving in that state must be harmless, which the click
    // below checks.
    EXPECT_EQ(page.m_current_index, -1);
    EXPECT_EQ(page.m_event_selector->GetCount(), 0u);
    EXPECT_FALSE(page.m_rename_button->IsShown());
    EXPECT_FALSE(page.m_delete_button->IsShown());
    EXPECT_TRUE(Click(page.m_save_button));
    EXPECT_TRUE(page.GetEventVector().empty());
    std::vector<wxString> seen;
    // A null answer cancels the name dialog, while `seen` still collects its caption and the
    // proposed name. The number is the event count plus one, so an empty list proposes "Event1".
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry(nullptr, &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{"Create New Event Dialog", "Event1"}));
    EXPECT_TRUE(page.m_events.empty());
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry("Stim"));
    ASSERT_EQ(page.m_events.size(), 1u);
    EXPECT_EQ(page.m_current_index, 0);
    EXPECT_EQ(page.m_event_selector->GetValue(), "Stim");
    EXPECT_TRUE(page.m_rename_button->IsShown());
    // The default event in "Advanced": nothing triggers it, and storing it takes the first channel.
    Advanced(true);
    EXPECT_EQ(page.m_trigger_type->GetSelection(), 0);
    EXPECT_FALSE(page.m_enabled->GetValue());
    EXPECT_EQ(page.m_priority->GetValue(), 50);
    EXPECT_EQ(page.m_action_list->GetSelection(), 0);
    EXPECT_FALSE(page.m_action_value->IsShown());
    EXPECT_EQ(page.m_channel_list->GetSelection(), 0);
    // Fetching the vector stores the shown controls, so the channel here comes from the selected
    // entry 0 of the channel list.
    const std::vector<CEvent> events = page.GetEventVector();
    EXPECT_EQ(events[0].m_channel, 0);
    EXPECT_EQ(events[0].m_mark_text, "Stim");
}

// "New" with three events proposes "Event4" and stores the shown event first, also when the
// name dialog is cancelled.
TEST_F(EventPrefTest, NewProposesTheNextNumberAndStoresFirst)
{
    CEventPref& page = OpenEvents({NamedEvent("x"), NamedEvent("y"), NamedEvent("z")}, true);
    // Set without an event and without a save, so the 80 can reach m_events only if "New" stores
    // the shown event itself.
    page.m_priority->SetValue(80);
    std::vector<wxString> seen;
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry(nullptr, &seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "Event4");
    EXPECT_EQ(page.m_events.size(), 3u);
    EXPECT_EQ(page.m_events[0].m_priority, 80);
}

TEST_F(EventPrefTest, DeleteAsksMovesTheSelectionAndRenumbersMasks)
{
    // Deleting the first event leaves index 0 selected, now y. Deleting the last moves the
    // selection back to 1, the new last. Answering No changes nothing.
    struct Case
    {
        int selected;
        int answer;
        std::vector<std::string> names;
        int current;
    } cases[] = {
        {0, wxYES, {"y", "z"}, 0},
        {2, wxYES, {"x", "y"}, 1},
        {1, wxNO, {"x", "y", "z"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        std::vector<CEvent> events = {NamedEvent("x"), NamedEvent("y"), NamedEvent("z")};
        // Bit k of a mask stands for the event at index k, so deleting an event must drop its bit
        // and move the higher bits down by one.
        events[0].m_enable_events = 0b110; // y and z
        events[2].m_disable_events = 0b011;
        CEventPref& page = OpenEvents(events, true);
        ChooseIn(page.m_event_selector, c.selected);
        wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, c.answer));
        EXPECT_EQ(boxes.messages.back(), "Are you sure you want to delete the current event?");
        EXPECT_EQ(boxes.captions.back(), "Delete Event");
        EXPECT_EQ(Names(page.m_event_selector), c.names);
        EXPECT_EQ(page.m_current_index, c.current);
        EXPECT_EQ(page.m_event_selector->GetSelection(), c.current);
        const std::vector<CEvent> back = page.GetEventVector();
        // Without x, z sits at index 1 and its 0b011 loses bit 0, leaving 0b01, which is y at its
        // new index 0. Without z, x's 0b110 loses bit 2, leaving 0b10, which is still y.
        if (c.selected == 0)
            EXPECT_EQ(back[1].m_disable_events.to_ulong(), 0b01u); // y stayed, x left
        if (c.selected == 2)
            EXPECT_EQ(back[0].m_enable_events.to_ulong(), 0b10u); // y moved nowhere, z left
    }
}

TEST_F(EventPrefTest, DeletingTheOnlyEventAndMessagesWithoutOne)
{
    CEventPref& page = OpenEvents({NamedEvent("only")});
    wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, wxYES));
    EXPECT_TRUE(page.m_events.empty());
    EXPECT_EQ(page.m_event_selector->GetCount(), 0u);
    EXPECT_FALSE(page.m_rename_button->IsShown());
    EXPECT_FALSE(page.m_delete_button->IsShown());
    // Called directly on the empty list: it must answer with a message and not ask the delete
    // question.
    wxTEST_DIALOG(page.DeleteEvent(), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.back(), "No Event selected to delete");
    EXPECT_EQ(boxes.captions.back(), "Message");
    // Click checks only whether a button is enabled, so the hidden Rename button still gets its
    // event and its handler has to cope with no event.
    wxTEST_DIALOG(Click(page.m_rename_button), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.back(), "No Event has been created or an invalid Event was selected");
}

TEST_F(EventPrefTest, RenameChangesTheSelectorAndTheName)
{
    CEventPref& page = OpenEvents({NamedEvent("x"), NamedEvent("y")});
    ChooseIn(page.m_event_selector, 1);
    std::vector<wxString> seen;
    wxTEST_DIALOG(Click(page.m_rename_button), ExpectTextEntry("Breath", &seen));
    // The dialog opens with the name of the selected event, y, as its text.
    EXPECT_EQ(seen, (std::vector<wxString>{"Rename Event Dialog", "y"}));
    EXPECT_EQ(Names(page.m_event_selector), (std::vector<std::string>{"x", "Breath"}));
    EXPECT_EQ(page.GetEventVector()[1].m_mark_text, "Breath");
    // A name typed over the selector selects no event: Rename then reports and renames nothing.
    page.m_event_selector->SetValue(wxT("typed by hand"));
    // Guards the step below: with an entry still selected, Rename would open the name dialog
    // instead of the message box that is expected.
    ASSERT_EQ(page.m_event_selector->GetSelection(), wxNOT_FOUND);
    wxTEST_DIALOG(Click(page.m_rename_button), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.back(), "No Event has been created or an invalid Event was selected");
    EXPECT_EQ(Names(page.m_event_selector), (std::vector<std::string>{"x", "Breath"}));
}

// The mode decides the panels; the flag of the settings starts the page in "Advanced".
TEST_F(EventPrefTest, ModesShowTheirPanels)
{
    // Each round opens the page in one mode and then switches to the other, so the two rounds
    // cover both directions. The two panels are never shown together.
    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced);
        CEventPref& page = OpenEvents({NamedEvent("x", CEvent::TYPE_POSITIVE_EDGE, 2, 1)}, advanced);
        EXPECT_EQ(page.m_event_mode->GetSelection(), advanced ? 1 : 0);
        EXPECT_EQ(page.m_advanced_panel->IsShown(), advanced);
        EXPECT_EQ(page.m_help_text->IsShown(), advanced);
        EXPECT_EQ(page.m_simple_panel->IsShown(), !advanced);
        Advanced(!advanced);
        EXPECT_EQ(page.m_advanced_panel->IsShown(), !advanced);
        EXPECT_EQ(page.m_simple_panel->IsShown(), advanced);
    }
}

// The chart shows for the channel triggers with their thresholds as level cursors, hides for
// "Timed" and "No Triggering", and a drag writes the larger level into the first field.
TEST_F(EventPrefTest, PreviewChartFollowsTheTypeAndTheCursors)
{
    CEventPref& page = OpenEvents({NamedEvent("x", CEvent::TYPE_POSITIVE_EDGE, 5, -5)}, true);
    ASSERT_NE(page.m_display_channel, nullptr);
    EXPECT_TRUE(page.m_chart->IsShown());
    // Thresholds of 5 and -5 are the edges of the display range, hence levels 1 and -1.
    EXPECT_EQ(Levels(), (std::vector<float>{1.0f, -1.0f}));
    Type(page.m_value2, 0);
    EXPECT_EQ(Levels(), (std::vector<float>{1.0f, 0.0f}));
    // The CEvent type values serve as entry indices of the trigger list, so the order of that list
    // and the constants must stay in step.
    ChooseIn(page.m_trigger_type, CEvent::TYPE_TIMED);
    EXPECT_FALSE(page.m_chart->IsShown());
    EXPECT_EQ(page.m_value1_label->GetLabel(), "Time ( sec)");
    EXPECT_EQ(page.m_value2_label->GetLabel(), "Count");
    ChooseIn(page.m_trigger_type, CEvent::TYPE_IN_WINDOW);
    EXPECT_TRUE(page.m_chart->IsShown());
    EXPECT_EQ(page.m_value1_label->GetLabel(), "Threshold High Value");
    ChooseIn(page.m_trigger_type, CEvent::TYPE_NONE);
    EXPECT_FALSE(page.m_chart->IsShown());
    ChooseIn(page.m_trigger_type, CEvent::TYPE_OUT_OF_WINDOW);
    // The lower level is set first on purpose. The handler has to sort them: 0.5 becomes 2.5 in
    // the first field and -0.5 becomes -2.5 in the second.
    page.m_chart->SetCursors(-0.5f, 0.5f);
    // The test sends the move event itself, after the cursors are set, because the page reads
    // their positions when it arrives.
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, page.m_chart->GetId());
    page.m_chart->ProcessWindowEvent(moved);
    EXPECT_DOUBLE_EQ(page.m_value1->ExactValue(), 2.5);
    EXPECT_DOUBLE_EQ(page.m_value2->ExactValue(), -2.5);
    const CEvent stored = page.GetEventVector()[0];
    EXPECT_EQ(stored.m_type, CEvent::TYPE_OUT_OF_WINDOW);
    EXPECT_DOUBLE_EQ(stored.m_threshold_high, 2.5);
    EXPECT_DOUBLE_EQ(stored.m_threshold_low, -2.5);
}

// Action entries with the two macros a and b: codes shown and stored, and a code whose macro
// is gone keeps its code.
TEST_F(EventPrefTest, ActionsShowAndStoreTheirCodes)
{
    // Entry 0 is "Do Nothing" for code -1, macro k is entry k + 1, and codes from 10000 follow the
    // macros. With two macros 10000 is entry 3, so 10005 is entry 3 + 5 = 8. Code 5 belongs to no
    // macro here; it selects entry 3 with the value field hidden and must come back as 5.
    struct Case
    {
        int action;
        double value;
        int entry;
        const char* label;
        bool value_shown;
        int shown_value;
    } cases[] = {
        {10005, 7.9, 8, "Change Parameter3 by", true, 7},
        {1, 0, 2, "run macro b", false, 0},
        {-1, 0, 0, "Do Nothing", false, 0},
        {5, 0, 3, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        CEvent event = NamedEvent("x");
        event.m_action = c.action;
        event.m_value = c.value;
        CEventPref& page = OpenEvents({event}, true);
        EXPECT_EQ(page.m_action_list->GetSelection(), c.entry);
        if (c.label)
            EXPECT_EQ(page.m_action_list->GetStringSelection(), c.label);
        EXPECT_EQ(page.m_action_value->IsShown(), c.value_shown);
        if (c.value_shown)
            EXPECT_EQ(page.m_action_value->GetValue(), c.shown_value);
        const CEvent stored = page.GetEventVector()[0];
        EXPECT_EQ(stored.m_action, c.action);
        // The stored value is the one the field can show: 7.9 loses its fraction and returns as 7.
        EXPECT_EQ(stored.m_value, c.shown_value);
    }
    CEventPref& page = OpenEvents({NamedEvent("x")}, true);
    // Picking entry 3 by hand, unlike loading code 5, means the first parameter action, so the
    // value field appears and 10000 is stored.
    ChooseIn(page.m_action_list, 3);
    EXPECT_TRUE(page.m_action_value->IsShown());
    page.m_action_value->SetValue(4);
    EXPECT_EQ(page.GetEventVector()[0].m_action, 10000);
    EXPECT_EQ(page.GetEventVector()[0].m_value, 4);
}

TEST_F(EventPrefTest, MaskListsOfferThirtyTwoEvents)
{
    CEventPref& page = OpenEvents({NamedEvent("x"), NamedEvent("y"), NamedEvent("z")}, true);
    // Entries 0 and 2 give 1 + 4 = 5, and entry 1 gives 2. An event may name itself, as x does
    // here.
    page.m_enable_list->SetSelection(0);
    page.m_enable_list->SetSelection(2);
    page.m_disable_list->SetSelection(1);
    const CEvent stored = page.GetEventVector()[0];
    EXPECT_EQ(stored.m_enable_events.to_ulong(), 5u);
    EXPECT_EQ(stored.m_disable_events.to_ulong(), 2u);
    std::vector<CEvent> many;
    // Forty events exceed the 32 that the lists offer, so the last eight cannot be chosen. Bit 31
    // is the highest one offered and must survive loading and storing, as 0x80000000.
    for (int k = 0; k < 40; ++k)
        many.push_back(NamedEvent("e"));
    many[0].m_enable_events.set(31);
    // This destroys the dialog that `page` refers to; only `crowded` may be used from here on.
    CEventPref& crowded = OpenEvents(many, true);
    EXPECT_EQ(crowded.m_enable_list->GetCount(), 32u);
    EXPECT_TRUE(crowded.m_enable_list->IsSelected(31));
    EXPECT_EQ(crowded.GetEventVector()[0].m_enable_events.to_ulong(), 0x80000000u);
}

// "Simple" makes a rising crossing; an unedited store keeps both thresholds.
TEST_F(EventPrefTest, SimpleStoreAndUneditedStore)
{
    CEventPref& page = OpenEvents({NamedEvent("x", CEvent::TYPE_POSITIVE_EDGE, 2, 1.5)});
    // "Simple" has a single field and shows the high threshold. The low one, 1.5, is not visible
    // there, so storing must not overwrite it unless the field was edited.
    EXPECT_DOUBLE_EQ(page.m_simple_threshold->ExactValue(), 2);
    CEvent stored = page.GetEventVector()[0];
    EXPECT_DOUBLE_EQ(stored.m_threshold_high, 2);
    EXPECT_DOUBLE_EQ(stored.m_threshold_low, 1.5);
    // After an edit both thresholds are written: the high one takes the typed 1 and the low one
    // follows at 0.8, replacing the 1.5 kept so far.
    Type(page.m_simple_threshold, 1);
    stored = page.GetEventVector()[0];
    EXPECT_DOUBLE_EQ(stored.m_threshold_high, 1);
    EXPECT_NEAR(stored.m_threshold_low, 0.8, 1e-6);
    EXPECT_EQ(stored.m_type, CEvent::TYPE_POSITIVE_EDGE);
    EXPECT_TRUE(stored.m_enabled);
    EXPECT_EQ(stored.m_priority, 50);
}

// Selecting another event stores the shown one; a refresh shows the stored values again.
TEST_F(EventPrefTest, SelectingStoresAndRefreshShowsTheStoredValues)
{
    CEventPref& page = OpenEvents({NamedEvent("x"), NamedEvent("y")}, true);
    page.m_priority->SetValue(70);
    // The order inside the page matters: x's 70 must be stored before y's values fill the same
    // controls, or it would be lost or land in y.
    ChooseIn(page.m_event_selector, 1);
    EXPECT_EQ(page.m_events[0].m_priority, 70);
    EXPECT_EQ(page.m_priority->GetValue(), 50);
    page.m_priority->SetValue(90);
    // The refresh loads the controls from m_events without storing them first, so the unsaved 90
    // is dropped and the vector fetched afterwards still holds 50.
    page.UpdateSequenceandChTitle();
    EXPECT_EQ(page.m_priority->GetValue(), 50);
    EXPECT_EQ(page.GetEventVector()[1].m_priority, 50);
}

// Without channels the stored event watches no channel.
TEST_F(EventPrefTest, NoChannelsStoreChannelMinusOne)
{
    CEventPref& page = OpenEvents({NamedEvent("x")}, true);
    CAcquisitionSettings none;
    // Hands the page default settings directly, past the document, whose own settings still have a
    // channel. The event asks for channel 0, but with an empty channel list the store writes -1.
    page.SetEventVector({NamedEvent("x")}, nullptr, &none, {});
    EXPECT_EQ(page.m_channel_list->GetCount(), 0u);
    EXPECT_EQ(page.GetEventVector()[0].m_channel, -1);
}

// A picture of the page in "Advanced" as the user sees it, taken when asked for.
TEST_F(EventPrefTest, ScreenshotOfTheAdvancedPage)
{
    // Read before any dialog is opened, so an ordinary run skips at once and writes no file.
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    CEventPref& page = OpenEvents({NamedEvent("Breath", CEvent::TYPE_POSITIVE_EDGE, 2, -1), NamedEvent("Timer")}, true);
    // A notebook shows only its selected page, so the events page is brought to the front before
    // the picture is taken.
    dialog->m_notebook->SetSelection(dialog->m_notebook->FindPage(&page));
    zvotest::SaveDialogPicture(*dialog, wxString(pictures) + wxT("/events-page.png"));
}

} // namespace
