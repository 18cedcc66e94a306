// The channel page of the preferences, alone in a frame: the start list and the option rows
// per choice, the stop time, the speed list, the titles and the displayed set read back, the
// computed channels added, changed, set up and deleted, the scrolled bar column, and stored
// choices without an entry that stay as they are.
#include "../../frame/FrameTestSupport.h"
#include "../../view/ChannelStripTestSupport.h"
#include "ChPrefTestSettings.h"

#include "CAcquisitionSettings.h"
#include "CChPrefBarPanel.h"
#include "CChPrefPanel.h"
#include "CDisplaySettings.h"
#include "CPeriodicSetupDlg.h"
#include "ZvoColourConversion.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

// A named namespace: the test program is built in batches of sources.
namespace ch_pref_page_tests {

using Page = CChPrefPanel;
using Bar = CChPrefBarPanel;

// MenuAnswer receives these ids as the entry picked from a function menu. In the tests below,
// 20022 leaves the channel with function type 3 and 20001 with type 1.
constexpr int DERIVATIVE_COMMAND = 20022;
constexpr int PERIODIC_RATE_COMMAND = 20001;

using chpreftest::ChainedSettings;
using chpreftest::Settings;

// The page works on the fixture's own settings through the pointer that Fill hands over, so
// results are read from settings and not from the record a test built. Some handlers, such as
// adding or deleting a computed channel, change it at once; titles, ticks and number boxes arrive
// with Save.
class ChPrefPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = zvotest::PageFillingAFrame<Page>(frame, wxT("page"), wxSize(1300, 900), 16038);
        // Two clearly different colours let a test tell a computed channel's bar from a raw one:
        // the bar of an added channel must come out as (11, 22, 33).
        display.m_comp_ch_bar_color = CZvoColour(11, 22, 33);
        display.m_raw_ch_bar_color = CZvoColour(200, 200, 200);
        zvotest::Settle();
    }
    // The bars reach the display settings through a static setter, so the pointer is cleared
    // before display goes away with the fixture. Destroy() only queues a top-level window for
    // deletion, hence the Settle after it. Several tests call TearDown and SetUp again for each
    // case, so the pair has to stay repeatable.
    void TearDown() override
    {
        Bar::SetDisplaysettings(nullptr);
        frame->Destroy();
        zvotest::Settle();
    }
    // Many callers pass a temporary or a loop variable, so the record is copied into the member
    // before the page gets its address. Layout runs ahead of UpdateChBars because the bars are
    // arranged within the size of their column.
    void Fill(const CAcquisitionSettings& s, float display_time = 10)
    {
        settings = s;
        page->SetAcquisitionSettings(nullptr, &settings, display_time, &display, CMainWinChView());
        frame->Layout();
        page->UpdateChBars();
    }
    // SetSelection sends no event in wxWidgets, so the handler would not run without the event
    // built here. ProcessWindowEvent is synchronous: what the handler shows, hides or stores can
    // be checked right after the call.
    static void Choose(wxComboBox* list, int entry)
    {
        list->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(entry);
        list->ProcessWindowEvent(chosen);
    }
    static void Click(wxButton* button) { chpreftest::Click(button); }
    static void Uncheck(Bar* bar) { chpreftest::SetBox(bar, false); }
    // Bars stand in the order analog inputs, outputs, digital inputs, computed channels, and the
    // position counts through all of them. The index is not checked, so a test asserts the bar
    // count first where it may vary.
    Bar* BarAt(int position) const { return page->m_bars[static_cast<size_t>(position)]; }
    // The display time goes in as the previous value and is returned as the page leaves it, so a
    // test sees both the stored settings and the time that the caller would get back.
    double Save(double display_time = 10)
    {
        page->UpdateAcquisitionSettings(display_time);
        return display_time;
    }
    std::vector<wxString> SpeedEntries() const
    {
        std::vector<wxString> entries;
        for (unsigned k = 0; k < page->m_speed_combo->GetCount(); ++k)
            entries.push_back(page->m_speed_combo->GetString(k));
        return entries;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    zvotest::AppEnvironment environment;
    CDisplaySettings display;
    CAcquisitionSettings settings;
    wxFrame* frame = nullptr;
    Page* page = nullptr;
};

// SetUp has just created a page. Both fields are static and outlive any page, so a request left by
// an earlier one would otherwise be taken for a new one; -1 means that none is pending.
TEST_F(ChPrefPage, CreationClearsTheBarRequests)
{
    EXPECT_EQ(Bar::m_current_ch_id, -1);
    EXPECT_EQ(Bar::m_ch_fn_change, -1);
}

// One stored start and the row it must select. The digital inputs add rows at the end of the list,
// so the expected count is 5 plus digital when there are two analog inputs.
struct StartCase
{
    int digital;
    int start_mode;
    int start_channel;
    int selected;
    wxString text;
    bool thresholds_shown;
};

TEST_F(ChPrefPage, TheStartListOpensOnTheStoredStart)
{
    // With two analog inputs the rows carry 0, 1, 2, 300, 301 and then the digital ones. Mode 3 on
    // channel 1 is 301 in row 4, and mode 4 on channel 1 is 401 in row 6. Mode 2 needs no channel,
    // so its -1 still finds row 2.
    const std::vector<StartCase> cases = {
        {0, 3, 1, 4, wxT("Channel 2"), true},
        {2, 4, 1, 6, wxT("Dig Input 2"), false},
        {2, 2, -1, 2, wxT("Trigger "), false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new page per case keeps rows and visibility of the last case out of this one. The
        // calls stay balanced: the framework's SetUp made the first page and its TearDown removes
        // the last.
        TearDown();
        SetUp();
        CAcquisitionSettings s = Settings(2, 0, c.digital);
        s.m_start_mode = c.start_mode;
        s.m_trigger_channel = c.start_channel;
        Fill(s);
        EXPECT_EQ(page->m_start_combo->GetCount(), 5u + static_cast<unsigned>(c.digital));
        EXPECT_EQ(page->m_start_combo->GetSelection(), c.selected);
        EXPECT_EQ(page->m_start_combo->GetStringSelection(), c.text);
        EXPECT_EQ(page->m_lower_text->IsShown(), c.thresholds_shown);
        EXPECT_EQ(page->m_upper_text->IsShown(), c.thresholds_shown);
        EXPECT_EQ(page->m_value_label->IsShown(), c.thresholds_shown);
        EXPECT_TRUE(page->m_pretrigger_check->IsShown());
        if (c.thresholds_shown)
            EXPECT_EQ(page->m_value_label->GetLabel(), "< value <");
        // Opening the page must not rewrite the stored channel, not even the -1 of the third case.
        EXPECT_EQ(settings.m_trigger_channel, c.start_channel);
    }
    // The list is still that of the last case, with two digital inputs. Client data is a pointer
    // slot holding a plain number, hence the conversion; modes 3 and 4 are coded as mode times 100
    // plus the channel.
    std::vector<int> data;
    for (unsigned k = 0; k < page->m_start_combo->GetCount(); ++k)
        data.push_back(static_cast<int>(wxPtrToUInt(page->m_start_combo->GetClientData(k))));
    EXPECT_EQ(data, (std::vector<int>{0, 1, 2, 300, 301, 400, 401}));
}

// The upper threshold box doubles as the wait: for a timed start it stays visible under another
// label, and its number is saved in m_trigger_high. That is why 2.5 is looked for there.
TEST_F(ChPrefPage, ATimedStartShowsTheWaitAlone)
{
    Fill(Settings(2, 0, 0));
    Choose(page->m_start_combo, 1);
    EXPECT_FALSE(page->m_lower_text->IsShown());
    EXPECT_TRUE(page->m_upper_text->IsShown());
    EXPECT_EQ(page->m_value_label->GetLabel(), "Wait (sec)");
    EXPECT_FALSE(page->m_pretrigger_check->IsShown());
    page->m_upper_text->SetValue(wxT("2.5"));
    Save();
    EXPECT_EQ(settings.m_start_mode, 1);
    EXPECT_EQ(settings.m_trigger_type, 1);
    EXPECT_FLOAT_EQ(settings.m_trigger_high, 2.5f);
    // A threshold start on the second input.
    Choose(page->m_start_combo, 4);
    // No Save stands between the choice and these checks: the handler itself stores the start. Row
    // 4 carries 301, which splits into mode 3 and channel 1, while the trigger type takes the row
    // number.
    EXPECT_EQ(settings.m_start_mode, 3);
    EXPECT_EQ(settings.m_trigger_channel, 1);
    EXPECT_EQ(settings.m_trigger_type, 4);
}

// A stored time of 40 opens with the box ticked. Unticking wins over the text: the number was last
// set to 25, yet 0 is saved.
TEST_F(ChPrefPage, AnUncheckedPretriggerSavesNone)
{
    CAcquisitionSettings s = Settings(1, 0, 0);
    s.m_start_mode = 2;
    s.m_trigger_time = 40;
    Fill(s);
    EXPECT_TRUE(page->m_pretrigger_check->GetValue());
    EXPECT_EQ(page->m_pretrigger_text->GetValue(), "40.000000");
    page->m_pretrigger_text->SetValue(wxT("25"));
    Save();
    EXPECT_FLOAT_EQ(settings.m_trigger_time, 25.0f);
    page->m_pretrigger_check->SetValue(false);
    Save();
    EXPECT_FLOAT_EQ(settings.m_trigger_time, 0.0f);
}

// Row 0 of the stop list hides the time box, and the saved time becomes -1 although 30 was stored
// before.
TEST_F(ChPrefPage, ChartWithAUserStopSavesNoStopTime)
{
    CAcquisitionSettings s = Settings(1, 0, 0);
    s.m_stop_mode = 1;
    s.m_stop_time = 30;
    Fill(s);
    EXPECT_TRUE(page->m_stop_time_text->IsShown());
    Choose(page->m_stop_combo, 0);
    EXPECT_FALSE(page->m_stop_time_text->IsShown());
    // The display time is the box's, or the previous one when the box holds no number.
    page->m_display_time_text->SetValue(wxT("12"));
    // The 3 handed in is replaced by the 12 in the box. With "x" there is no number to take, so
    // the same 3 comes back.
    EXPECT_DOUBLE_EQ(Save(3), 12.0);
    page->m_display_time_text->SetValue(wxT("x"));
    EXPECT_DOUBLE_EQ(Save(3), 3.0);
    EXPECT_EQ(settings.m_stop_mode, 0);
    EXPECT_FLOAT_EQ(settings.m_stop_time, -1.0f);
}

TEST_F(ChPrefPage, AScopeModeStopsTimedAfterTheDisplayTime)
{
    Fill(Settings(1, 0, 0), 10);
    EXPECT_FALSE(page->m_stop_time_text->IsShown());
    EXPECT_FALSE(page->m_sweeps_spin->IsShown());
    // Taking mode 2 also moves the stop list to row 1 and puts the display time of 10 into the
    // stop box, so the user starts from a timed stop without touching the stop list.
    Choose(page->m_acq_mode_combo, 2);
    EXPECT_EQ(page->m_stop_combo->GetSelection(), 1);
    EXPECT_EQ(page->m_stop_time_text->GetValue(), "10.000000");
    EXPECT_TRUE(page->m_sweeps_spin->IsShown());
    EXPECT_TRUE(page->m_delay_text->IsShown());
    EXPECT_FALSE(page->m_save_file_text->IsShown());
    page->m_stop_time_text->SetValue(wxT("20"));
    // In this mode the stop time also becomes the display time: 10 goes in and 20 comes back, the
    // same 20 that is stored as m_stop_time.
    EXPECT_DOUBLE_EQ(Save(10), 20.0);
    EXPECT_EQ(settings.m_acquisition_mode, 2);
    EXPECT_EQ(settings.m_stop_mode, 1);
    EXPECT_FLOAT_EQ(settings.m_stop_time, 20.0f);
    Choose(page->m_acq_mode_combo, 4);
    EXPECT_TRUE(page->m_save_file_text->IsShown());
    Choose(page->m_acq_mode_combo, 1);
    EXPECT_FALSE(page->m_sweeps_spin->IsShown());
}

// "0" and "-4" are numbers but not positive, and "soon" is no number at all; the three end as 1 in
// the box and in the settings.
TEST_F(ChPrefPage, AStopTimeThatIsNoPositiveNumberBecomesOne)
{
    for (const wxString& text : {wxString("0"), wxString("-4"), wxString("soon")}) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        CAcquisitionSettings s = Settings(1, 0, 0);
        s.m_stop_mode = 1;
        s.m_stop_time = 5;
        Fill(s);
        page->m_stop_time_text->SetValue(text);
        // Row 1 was selected already. Choosing it again runs the list's handler over the text just
        // typed, and the box is expected to be corrected before Save.
        Choose(page->m_stop_combo, 1);
        EXPECT_EQ(page->m_stop_time_text->GetValue(), "1.000000");
        Save();
        EXPECT_FLOAT_EQ(settings.m_stop_time, 1.0f);
    }
}

// The speed is the stored one in samples per second, while selected is the text in the list, empty
// when no entry fits. Units row 0 means samples per second and row 1 seconds per sample.
struct SpeedCase
{
    const char* name;
    float top_speed;
    bool shared;
    int analog_used;
    int outputs_used;
    double speed;
    wxString last_entry;
    wxString selected;
    int units;
};

TEST_F(ChPrefPage, TheSpeedListEndsWhereTheHardwareAndTheChannelsAllow)
{
    // Shared, 100000 over 4 inputs leaves 25000, so the list ends at 20000. Otherwise 400000 over
    // 8 channels gives 50000, and over one channel 400000, where the top speed of 100000 is the
    // lower limit. With no channel in use that division does not apply. A limit of 5 over 40
    // inputs is below 1, yet the entry "1" stays, so the list is not empty.
    const std::vector<SpeedCase> cases = {
        {"shared converter, 4 inputs", 100000, true, 4, 0, 1000, "20000", "1000", 0},
        {"8 channels share 400000", 100000, false, 4, 4, 1000, "50000", "1000", 0},
        {"stored speed above the top", 100000, false, 1, 0, 500000, "100000", "100000", 0},
        {"top beyond the table", 3000000, false, 0, 0, 1000, "2000000", "1000", 0},
        {"reduction below the table", 5, true, 40, 0, 2, "1", "1", 0},
        {"half a sample per second", 100000, false, 1, 0, 0.5, "100000", "2", 1},
        {"no entry for 0.3", 100000, false, 1, 0, 0.3, "100000", "", 1},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The record is built with at least one analog input; the case that wants none then takes
        // it out of the count with mode index -1.
        CAcquisitionSettings s = Settings(std::max(c.analog_used, 1), c.outputs_used, 0);
        if (c.analog_used == 0)
            s.m_ain_calibration[0].m_mode_index = -1;
        // Mode index 0 makes the outputs count as used. The second case needs this to reach 8
        // channels from 4 inputs and 4 outputs.
        for (CChannelUnitsSettings& output : s.m_dac_calibration)
            output.m_mode_index = 0;
        s.m_max_speed = c.top_speed;
        s.m_shared_speed = c.shared;
        s.m_speed = c.speed;
        Fill(s);
        const std::vector<wxString> entries = SpeedEntries();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.front(), "1");
        EXPECT_EQ(entries.back(), c.last_entry);
        EXPECT_EQ(page->m_speed_combo->GetStringSelection(), c.selected);
        EXPECT_EQ(page->m_speed_units_combo->GetSelection(), c.units);
    }
}

// A stored 0.5 is shown as 2 seconds per sample and must be saved as 1 / 2, not as 2. Setting the
// two lists from code sends no event, so the second half shows that Save reads both of them.
TEST_F(ChPrefPage, SecondsPerSampleAreSavedAsAFraction)
{
    CAcquisitionSettings s = Settings(1, 0, 0);
    s.m_speed = 0.5;
    Fill(s);
    Save();
    EXPECT_DOUBLE_EQ(settings.m_speed, 0.5);
    page->m_speed_units_combo->SetSelection(0);
    page->m_speed_combo->SetStringSelection(wxT("2000"));
    Save();
    EXPECT_DOUBLE_EQ(settings.m_speed, 2000.0);
}

TEST_F(ChPrefPage, TitlesAndTheDisplayedSetAreReadFromTheBars)
{
    Fill(Settings(2, 1, 2, 2));
    ASSERT_EQ(page->m_bars.size(), 6u);
    EXPECT_EQ(page->m_first_comp_bar, 4);
    // A bar's id is not its position: the output has 65, the digital bar 96, and computed channels
    // start at 128. The two digital inputs asked for give a single bar, which makes six bars and
    // not seven.
    const std::vector<int> mapped = {0, 1, 65, 96, 128, 129};
    for (size_t p = 0; p < mapped.size(); ++p)
        EXPECT_EQ(BarAt(static_cast<int>(p))->m_ch_id, mapped[p]);
    BarAt(0)->m_title_text->SetValue(wxT("ECG"));
    BarAt(1)->m_visible_check->SetValue(false);
    BarAt(2)->m_visible_check->SetValue(true);
    BarAt(2)->m_title_text->SetValue(wxT("Stim"));
    BarAt(3)->m_title_text->SetValue(wxT("Marker"));
    BarAt(3)->m_visible_check->SetValue(true);
    BarAt(5)->m_title_text->SetValue(wxT("Rate"));
    // SetValue on a check box sends no event, so this does not start the deletion that Uncheck
    // does; it only leaves a cleared tick for Save to read.
    BarAt(5)->m_visible_check->SetValue(false);
    BarAt(0)->m_ymax_text->SetValue(wxT("2.5"));
    Save();
    EXPECT_EQ(settings.m_ain_calibration[0].GetTitle(), "ECG");
    EXPECT_DOUBLE_EQ(settings.m_ain_calibration[0].m_display_max, 2.5);
    EXPECT_EQ(settings.m_dac_calibration[0].GetTitle(), "Stim");
    EXPECT_EQ(settings.m_din_calibration[0].GetTitle(), "Marker");
    EXPECT_EQ(settings.m_comp_calibration[1].GetTitle(), "Rate");
    // The bits are numbered by bar id, not by position. Bit 1 is gone because bar 1 was cleared,
    // and 65 and 96 come from the ticks set on bars 2 and 3.
    std::vector<int> shown;
    for (size_t k = 0; k < settings.m_displayed.size(); ++k)
        if (settings.m_displayed.test(k))
            shown.push_back(static_cast<int>(k));
    // Computed channels are always displayed.
    EXPECT_EQ(shown, (std::vector<int>{0, 65, 96, 128, 129}));
}

TEST_F(ChPrefPage, AddingOnARawBarAppendsAComputedChannelAndOpensItsSetup)
{
    Fill(Settings(2, 0, 0, 2));
    zvotest::MenuAnswer menus;
    menus.picks = {PERIODIC_RATE_COMMAND};
    int setups = 0;
    // The click returns after the setup dialog has closed, because the dialog is modal and opens
    // inside the handler. It is cancelled here, which ends the setup but does not take back the
    // channel added before it.
    wxTEST_DIALOG(Click(BarAt(1)->m_add_function_button),
                  zvotest::ExpectDriven<CPeriodicSetupDlg>([&](CPeriodicSetupDlg&) {
                      ++setups;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(settings.m_comp_calibration.size(), 3u);
    ASSERT_EQ(settings.m_comp_settings.size(), 3u);
    EXPECT_EQ(settings.m_comp_calibration[2].GetTitle(), "Comp Ch 3");
    EXPECT_EQ(settings.m_comp_calibration[2].m_hardware_label, "C3");
    // The new channel reads the input whose bar was clicked, channel 1. Its own id is 130, which
    // is 128 plus its index 2.
    EXPECT_EQ(settings.m_comp_settings[2].m_source_channels[0], 1);
    EXPECT_EQ(settings.m_comp_settings[2].m_function_type, 1);
    EXPECT_EQ(Bar::m_current_ch_id, 130);
    ASSERT_EQ(page->m_bars.size(), 5u);
    EXPECT_EQ(page->m_bars_in_use, 5);
    EXPECT_EQ(BarAt(4)->m_ch_id, 130);
    // Appending to a vector can move its elements, so the pointers held by the older bars have to
    // be renewed as well. Bar 2 is checked beside the new bar for that reason.
    EXPECT_EQ(BarAt(4)->p_units_settings, &settings.m_comp_calibration[2]);
    EXPECT_EQ(BarAt(2)->p_units_settings, &settings.m_comp_calibration[0]);
    EXPECT_TRUE(BarAt(4)->IsShown());
    EXPECT_EQ(BarAt(4)->GetBackgroundColour(), wxColour(11, 22, 33));
}

TEST_F(ChPrefPage, ChangingAFunctionKeepsItsSourceAndSetupFunctionOpensTheDialog)
{
    CAcquisitionSettings s = Settings(2, 0, 0, 1);
    // The sources are set to 1 so that a change of function which reset them to 0 would be
    // noticed.
    for (int& source : s.m_comp_settings[0].m_source_channels)
        source = 1;
    s.m_comp_settings[0].m_function_type = 1;
    Fill(s);
    zvotest::MenuAnswer menus;
    menus.picks = {DERIVATIVE_COMMAND};
    // This click stands outside wxTEST_DIALOG: changing to the derivative is expected to open no
    // dialog.
    Click(BarAt(2)->m_function_button);
    EXPECT_EQ(settings.m_comp_settings[0].m_function_type, 3);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[0], 1);
    EXPECT_EQ(BarAt(2)->m_function_button->GetLabel(), settings.m_comp_settings[0].m_title);
    EXPECT_EQ(settings.m_comp_calibration.size(), 1u);
    // Back to a periodic function, whose menu offers "Setup Function".
    settings.m_comp_settings[0].m_function_type = 1;
    menus.picks = {11513};
    int setups = 0;
    wxTEST_DIALOG(Click(BarAt(2)->m_function_button), zvotest::ExpectDriven<CPeriodicSetupDlg>([&](CPeriodicSetupDlg&) {
                      ++setups;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(setups, 1);
}

// Bar 2 is the first computed channel, id 128, and no other channel reads it. The ids above it
// move down by one: the source 129 becomes 128 and the trigger 130 becomes 129, while the raw
// source 1 stays. Titles travel with their channels and are not renumbered.
TEST_F(ChPrefPage, DeletingAComputedChannelRenumbersTheOthersAndKeepsASpareBar)
{
    Fill(ChainedSettings());
    ASSERT_EQ(page->m_bars.size(), 6u);
    Uncheck(BarAt(2));
    ASSERT_EQ(settings.m_comp_settings.size(), 3u);
    EXPECT_EQ(settings.m_comp_calibration[0].GetTitle(), "Comp Ch 2");
    const CCompChannelSettings& math = settings.m_comp_settings[1];
    EXPECT_EQ(math.m_source_channels[0], 128);
    // The channel number inside the extra parameters moves from 129 to 128 too; the other values
    // in the row are no channels of the computed range and stay.
    EXPECT_EQ(math.m_extra_parameters, (std::vector<double>{0, 128, 1, -1}));
    const CCompChannelSettings& cross = settings.m_comp_settings[2];
    EXPECT_EQ(cross.m_source_channels[0], 1);
    EXPECT_DOUBLE_EQ(cross.m_parameters[3], 129);
    // The request must be back at -1 once handled, or the same change could be carried out again.
    EXPECT_EQ(Bar::m_ch_fn_change, -1);
    EXPECT_EQ(page->m_bars_in_use, 5);
    // Each remaining bar has to be tied to the record that moved into its place, and ticked: bar 2
    // was cleared to ask for the deletion and now shows another channel.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(BarAt(2 + j)->m_ch_id, 128 + j);
        EXPECT_TRUE(BarAt(2 + j)->GetVisibleState());
        EXPECT_EQ(BarAt(2 + j)->p_comp_settings, &settings.m_comp_settings[static_cast<size_t>(j)]);
    }
    EXPECT_FALSE(BarAt(5)->IsShown());

    // The spare bar takes the next added channel.
    zvotest::MenuAnswer menus;
    menus.picks = {DERIVATIVE_COMMAND};
    // Five bars are in use and the sixth is hidden, so the count stays at 6 and the new channel
    // gets id 128 + 3 = 131.
    Click(BarAt(0)->m_add_function_button);
    EXPECT_EQ(page->m_bars.size(), 6u);
    EXPECT_EQ(page->m_bars_in_use, 6);
    EXPECT_TRUE(BarAt(5)->IsShown());
    EXPECT_EQ(BarAt(5)->m_ch_id, 131);
    EXPECT_EQ(settings.m_comp_calibration[3].GetTitle(), "Comp Ch 4");
}

// Bar 3 is the second computed channel, which the third reads as a source. A refusal has to undo
// the click as well: the tick returns, the request is cleared and the four channels stay.
TEST_F(ChPrefPage, AComputedChannelThatAnotherReadsIsNotDeleted)
{
    Fill(ChainedSettings());
    zvotest::DialogRecord record;
    wxTEST_DIALOG(Uncheck(BarAt(3)), zvotest::ExpectBox(&record, wxOK));
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0], "Comp Ch 2 cannot be deleted: Comp Ch 3 is computed from it.");
    EXPECT_EQ(settings.m_comp_settings.size(), 4u);
    EXPECT_TRUE(BarAt(3)->GetVisibleState());
    EXPECT_EQ(Bar::m_ch_fn_change, -1);
    // The trigger of the cross-time channel counts too.
    record.messages.clear();
    // Bar 4 is read by the last channel through a parameter and not through its sources, so a
    // check of the sources alone would let it be deleted.
    wxTEST_DIALOG(Uncheck(BarAt(4)), zvotest::ExpectBox(&record, wxOK));
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0], "Comp Ch 3 cannot be deleted: Comp Ch 4 is computed from it.");
    EXPECT_EQ(settings.m_comp_settings.size(), 4u);
}

// One raw and 128 computed channels make 129 bars. Both vectors are counted after the refusal
// because settings and calibration run in parallel and must keep the same length.
TEST_F(ChPrefPage, A129thComputedChannelIsRefused)
{
    Fill(Settings(1, 0, 0, 128));
    zvotest::MenuAnswer menus;
    menus.picks = {DERIVATIVE_COMMAND};
    zvotest::DialogRecord record;
    wxTEST_DIALOG(Click(BarAt(0)->m_add_function_button), zvotest::ExpectBox(&record, wxOK));
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0], "A recording holds at most 128 computed channels: no channel was added.");
    EXPECT_EQ(settings.m_comp_settings.size(), 128u);
    EXPECT_EQ(settings.m_comp_calibration.size(), 128u);
    EXPECT_EQ(page->m_bars.size(), 129u);
}

TEST_F(ChPrefPage, TwentyBarsScrollSixteenAtATime)
{
    Fill(Settings(20, 0, 0));
    const int row = BarAt(0)->GetSize().GetHeight();
    ASSERT_GT(row, 0);
    // The column is made high enough for all 20 rows, so the limit of 16 comes from the page and
    // not from lack of room. The row height is measured, since it depends on platform and font.
    page->m_bar_column->SetSize(page->m_bar_column->GetSize().GetWidth(), 20 * row);
    page->m_scroll_bar->SetThumbPosition(0);
    page->UpdateChBars();
    EXPECT_TRUE(page->m_scroll_bar->IsShown());
    EXPECT_EQ(page->m_scroll_bar->GetRange(), 20);
    EXPECT_EQ(page->m_scroll_bar->GetThumbSize(), 16);
    EXPECT_EQ(page->m_scroll_bar->GetPageSize(), 15);
    const auto shown = [&] {
        std::vector<int> positions;
        for (int p = 0; p < 20; ++p)
            if (BarAt(p)->IsShown())
                positions.push_back(p);
        return positions;
    };
    EXPECT_EQ(shown().front(), 0);
    EXPECT_EQ(shown().size(), 16u);
    page->m_scroll_bar->SetThumbPosition(4);
    // SetThumbPosition sends no event, so the scroll is announced by hand. The last start position
    // is 20 - 16 = 4, which shows bars 4 to 19.
    wxScrollEvent bottom(wxEVT_SCROLL_BOTTOM, Page::ID_BAR_SCROLL, 4, wxVERTICAL);
    bottom.SetEventObject(page->m_scroll_bar);
    page->m_scroll_bar->ProcessWindowEvent(bottom);
    EXPECT_EQ(shown().front(), 4);
    EXPECT_EQ(shown().back(), 19);
    // A column lower than 101 pixels still counts 16 bars.
    page->m_bar_column->SetSize(page->m_bar_column->GetSize().GetWidth(), 60);
    page->UpdateChBars();
    EXPECT_EQ(page->m_scroll_bar->GetThumbSize(), 16);
}

// Stored choices that have no entry, and boxes without a number: what the user did not
// touch stays as it was.
TEST_F(ChPrefPage, DamagedSettingsKeepWhatTheUserDidNotTouch)
{
    CAcquisitionSettings s = Settings(2, 0, 1);
    // None of these choices has a row: there are two inputs and the channel is 9, and the stop and
    // acquisition lists have no entry for 5 and 7. An empty selection has to mean "leave the
    // stored value", not row 0 or -1.
    s.m_start_mode = 3;
    s.m_trigger_channel = 9;
    s.m_trigger_type = 7;
    s.m_stop_mode = 5;
    s.m_stop_time = 12.5f;
    s.m_acquisition_mode = 7;
    s.m_trigger_low = -1.5f;
    s.m_trigger_high = 2.5f;
    s.m_sweep_delay = 3;
    s.m_save_file_every = 6;
    s.m_trigger_time = 8;
    Fill(s);
    EXPECT_EQ(page->m_start_combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page->m_stop_combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page->m_acq_mode_combo->GetSelection(), wxNOT_FOUND);
    // Text that is no number must not be saved as 0: each of these fields keeps its stored value,
    // for example 8 for the pretrigger time.
    for (wxTextCtrl* box :
         {page->m_lower_text, page->m_upper_text, page->m_delay_text, page->m_save_file_text, page->m_pretrigger_text})
        box->SetValue(wxT("x"));
    Save();
    EXPECT_EQ(settings.m_start_mode, 3);
    EXPECT_EQ(settings.m_trigger_channel, 9);
    EXPECT_EQ(settings.m_trigger_type, 7);
    EXPECT_EQ(settings.m_stop_mode, 5);
    EXPECT_FLOAT_EQ(settings.m_stop_time, 12.5f);
    EXPECT_EQ(settings.m_acquisition_mode, 7);
    EXPECT_FLOAT_EQ(settings.m_trigger_low, -1.5f);
    EXPECT_FLOAT_EQ(settings.m_trigger_high, 2.5f);
    EXPECT_FLOAT_EQ(settings.m_sweep_delay, 3.0f);
    EXPECT_EQ(settings.m_save_file_every, 6);
    EXPECT_FLOAT_EQ(settings.m_trigger_time, 8.0f);
    // Choosing an entry takes it.
    Choose(page->m_start_combo, 0);
    Choose(page->m_acq_mode_combo, 0);
    Choose(page->m_stop_combo, 0);
    Save();
    EXPECT_EQ(settings.m_start_mode, 0);
    EXPECT_EQ(settings.m_acquisition_mode, 0);
    EXPECT_EQ(settings.m_stop_mode, 0);
}

} // namespace ch_pref_page_tests

namespace ch_pref_page_tests {

// A page of 20 channels laid out in its frame: the bars line up under their headings and
// the scroll bar shows; a picture for the eye when ZVO_CH_PAGE_SCREENSHOT names a file.
TEST_F(ChPrefPage, ShowsTheBarsUnderTheirHeadings)
{
    CAcquisitionSettings s = Settings(17, 1, 1, 1);
    s.m_start_mode = 3;
    s.m_trigger_channel = 0;
    Fill(s);
    frame->Layout();
    page->UpdateChBars();
    zvotest::Settle();
    const Bar* first = BarAt(0);
    // Stops the test here if the bar has no controls, since the next line reads its title box
    // through a pointer.
    ASSERT_TRUE(first->HasControls());
    EXPECT_GT(first->m_title_text->GetSize().x, 100);
    EXPECT_GT(page->m_bar_column->GetSize().y, 0);
    wxString path;
    // wxGetEnv returns false when the variable is not set, so an ordinary run ends with the size
    // checks. The waiting gives the window time to be painted before the external command grabs
    // the screen.
    if (wxGetEnv(wxT("ZVO_CH_PAGE_SCREENSHOT"), &path)) {
        wxYield();
        wxMilliSleep(200);
        wxYield();
        wxExecute(wxT("import -window root ") + path, wxEXEC_SYNC);
    }
}

} // namespace ch_pref_page_tests
