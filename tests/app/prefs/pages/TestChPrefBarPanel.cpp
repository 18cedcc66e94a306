// The channel bar of the channel page: binding per channel kind (labels, range fields, tints,
// mapped indices), what each handler tells the page through the two class-wide values, the
// mode commands, the check box per kind, the units dialog and the colour chooser.
#include "../../frame/ColourDialogAnswer.h"
#include "../../frame/FrameTestSupport.h"
#include "../../view/ChannelStripTestSupport.h"
#include "ChPrefTestSettings.h"

#include "CChPrefBarPanel.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplaySettings.h"
#include "CSimpleUnitsDlg.h"
#include "ZvoColourConversion.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

// A named namespace: the test program is built in batches of sources.
namespace ch_pref_bar_tests {

using Bar = CChPrefBarPanel;
// A non-zero id, because the handlers publish it in m_ch_fn_change, negated for the second
// function button, and zero there stands for no report yet.
constexpr int BAR_ID = 16107;

// The option list holds "Off" followed by names - 1 modes, so it runs one ahead of the mode index:
// mode -1 is entry 0, "Off", mode 0 is "Mode 1" and mode 1 is "Mode 2". With the default of three
// names the last valid mode is 1.
CChannelUnitsSettings Units(const wxString& label, int mode = -1, int names = 3)
{
    CChannelUnitsSettings units;
    units.m_default_title = wxT("Input ") + label;
    units.m_hardware_label = label;
    units.m_options.Clear();
    units.m_options.Add(wxT("Off"));
    for (int k = 1; k < names; ++k)
        units.m_options.Add(wxString::Format("Mode %d", k));
    units.m_mode_index = mode;
    units.m_colour = CZvoColour(10, 20, 30);
    return units;
}

// Each test gets a real bar in a shown frame, since the handlers are driven by events and some
// tests watch what reaches the parent. The environment is a member, so it exists before SetUp
// makes the windows and outlives TearDown, which destroys them.
class ChPrefBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("bar"), wxPoint(0, 0), wxSize(900, 80));
        bar = new Bar(frame, BAR_ID);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(bar, 0, wxEXPAND);
        frame->SetSizer(column);
        frame->Show();
        bar->Show();
        frame->Layout();
        Bar::SetDisplaysettings(&display);
        // These two values belong to the class, not to the bar, and would carry over from the test
        // before. Here -1 means no channel named and 0 no change reported.
        Bar::m_current_ch_id = -1;
        Bar::m_ch_fn_change = 0;
        zvotest::Settle();
    }
    void TearDown() override
    {
        // The display settings are a member of the fixture and end with it, so the class-wide
        // pointer is cleared first.
        Bar::SetDisplaysettings(nullptr);
        // A frame's Destroy may put off the deletion until pending events are handled, hence the
        // Settle after it.
        frame->Destroy();
        zvotest::Settle();
    }
    static void Click(wxButton* button) { chpreftest::Click(button); }
    void Check(bool value) { chpreftest::SetBox(bar, value); }
    // Sends a menu choice straight to the bar, so a mode command can be tested without opening a
    // menu.
    void Command(int id)
    {
        wxCommandEvent chosen(wxEVT_MENU, id);
        chosen.SetEventObject(bar);
        bar->ProcessWindowEvent(chosen);
    }

    zvotest::AppEnvironment environment;
    CDisplaySettings display;
    wxFrame* frame = nullptr;
    Bar* bar = nullptr;
};

struct BindCase
{
    int kind;
    int index;
    wxString label;
    wxColour page_colour;
    // The number the bar publishes for the channel, with a separate range for each kind: in the
    // cases here analog 3 stays 3, stimulator 2 becomes 67, digital 0 becomes 96 and computed 2
    // becomes 130.
    int mapped_index;
    wxColour shown_colour;
};

TEST_F(ChPrefBar, BindingFillsTheBarByKind)
{
    const wxColour grey(200, 200, 200);
    // The tint depends on label and kind together. On an analog bar "i2" takes 30 from red and
    // green and fills blue, so 200 gives 170; "EEG1" turns the same grey into 220, 220, 255. The
    // stimulator bar labelled "i3" keeps the page colour.
    const std::vector<BindCase> cases = {
        {Bar::KIND_ANALOG, 0, wxT("A1"), grey, 0, grey},
        {Bar::KIND_ANALOG, 3, wxT("-"), grey, 3, grey},
        {Bar::KIND_ANALOG, 1, wxT("i2"), grey, 1, wxColour(170, 170, 255)},
        // Eight-bit arithmetic: 20 - 30 wraps round to 246.
        {Bar::KIND_ANALOG, 1, wxT("i2"), wxColour(20, 40, 0), 1, wxColour(246, 10, 255)},
        {Bar::KIND_ANALOG, 2, wxT("EEG1"), grey, 2, wxColour(220, 220, 255)},
        {Bar::KIND_STIMULATOR, 2, wxT("i3"), grey, 67, grey},
        {Bar::KIND_DIGITAL, 0, wxT("D1"), grey, 96, grey},
        {Bar::KIND_COMPUTED, 2, wxT("E3"), grey, 130, grey},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.label + wxString::Format(" kind %d", c.kind));
        CChannelUnitsSettings units = Units(c.label, 1);
        units.m_display_max = 5;
        units.m_display_min = -2.5;
        CCompChannelSettings comp;
        comp.m_title = wxT("Derivative(Input A1)");
        // One bar serves all the cases, so colour and binding must fully replace what the last
        // case left: the grey after the "EEG1" case has to come back untinted.
        bar->SetColor(c.page_colour);
        const bool computed = c.kind == Bar::KIND_COMPUTED;
        // Only a computed bar is given computed settings; odd indices are bound as visible, so
        // both states of the box are covered.
        bar->SetChannelUnitsSettingsPointer(&units, computed ? &comp : nullptr, c.kind, c.index, c.index % 2 == 1,
                                            nullptr);
        EXPECT_EQ(bar->m_ch_id, c.mapped_index);
        EXPECT_EQ(bar->m_ch_type, c.kind);
        EXPECT_EQ(bar->p_comp_settings, computed ? &comp : nullptr);
        EXPECT_EQ(bar->m_title_text->GetValue(), wxT("Input ") + c.label);
        EXPECT_EQ(bar->m_ymax_text->GetValue(), "5.000000");
        EXPECT_EQ(bar->m_ymin_text->GetValue(), "-2.500000");
        EXPECT_EQ(bar->m_visible_check->GetLabel(), c.label);
        EXPECT_EQ(bar->GetVisibleState(), c.index % 2 == 1);
        // A computed bar shows the title of its function; the others show the name for mode 1,
        // which is entry 2 of the list.
        EXPECT_EQ(bar->m_function_button->GetLabel(), computed ? comp.m_title : wxString(wxT("Mode 2")));
        EXPECT_EQ(bar->GetBackgroundColour(), c.shown_colour);
        EXPECT_EQ(bar->m_title_text->GetBackgroundColour(), c.shown_colour);
        EXPECT_EQ(bar->m_color_button->GetBackgroundColour(), wxColour(10, 20, 30));
    }
}

// A bar builds its controls when first shown, filled from what it was bound to meanwhile.
TEST_F(ChPrefBar, ABarNeverShownKeepsItsBindingForItsControls)
{
    // The frame is already on screen, yet the new bar must stay hidden and without controls until
    // Show is called on it.
    Bar* later = new Bar(frame, BAR_ID + 1);
    frame->GetSizer()->Add(later, 0, wxEXPAND);
    EXPECT_FALSE(later->IsShown());
    EXPECT_FALSE(later->HasControls());
    CChannelUnitsSettings units = Units(wxT("A2"), 1);
    // A title of its own takes the place of the default "Input A2".
    units.SetTitle(wxT("Flow"));
    later->SetColor(wxColour(200, 200, 200));
    later->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 1, true, nullptr);
    EXPECT_FALSE(later->HasControls());
    // State and title are answered from the binding, as there is no box or text field to ask yet.
    EXPECT_TRUE(later->GetVisibleState());
    EXPECT_EQ(later->GetTitle(), "Flow");
    // Never shown, never edited: reading it back leaves the range alone.
    units.m_display_max = 9;
    later->UpdateChannelUnitsSettingsPointer();
    EXPECT_DOUBLE_EQ(units.m_display_max, 9.0);
    later->Show();
    ASSERT_TRUE(later->HasControls());
    EXPECT_EQ(later->m_title_text->GetValue(), "Flow");
    // The range was changed to 9 after the binding, so the controls are filled from the live
    // settings when they are built, not from a copy taken at binding.
    EXPECT_EQ(later->m_ymax_text->GetValue(), "9.000000");
    EXPECT_TRUE(later->m_visible_check->GetValue());
    EXPECT_EQ(later->m_visible_check->GetLabel(), "A2");
    EXPECT_EQ(later->m_function_button->GetLabel(), "Mode 2");
    EXPECT_EQ(later->m_units_button->GetBackgroundColour(), wxColour(200, 200, 200));
    EXPECT_EQ(later->m_color_button->GetBackgroundColour(), wxColour(10, 20, 30));
}

TEST_F(ChPrefBar, AnOffChannelShowsOffAndAModeBelowOffTheFirstName)
{
    CChannelUnitsSettings units = Units(wxT("A1"), -1);
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, false, nullptr);
    EXPECT_EQ(bar->m_function_button->GetLabel(), "Off");
    // One below "Off" would already point before the start of the list; -4 would give entry -3, so
    // the bar has to fall back on entry 0.
    units.m_mode_index = -4;
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, false, nullptr);
    EXPECT_EQ(bar->m_function_button->GetLabel(), "Off");
}

TEST_F(ChPrefBar, AnUnboundBarIgnoresItsButtonsAndItsBox)
{
    zvotest::MenuAnswer menus;
    int seen = 0;
    // Command events climb to the parent window when a handler skips them, so a count of zero
    // shows that the unbound bar keeps the click to itself.
    frame->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++seen; });
    for (wxButton* button :
         {bar->m_function_button, bar->m_add_function_button, bar->m_units_button, bar->m_color_button})
        Click(button);
    Check(false);
    EXPECT_TRUE(menus.menus.empty());
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Bar::m_current_ch_id, -1);
    EXPECT_EQ(Bar::m_ch_fn_change, 0);
}

// The channel is stimulator 1, published as 66. The shared values are put back between steps where
// a leftover would otherwise pass for a fresh report.
TEST_F(ChPrefBar, EachHandlerTellsThePageWhichChannelAndWhat)
{
    CChannelUnitsSettings units = Units(wxT("A2"), 0);
    units.m_option_type = 1;
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_STIMULATOR, 1, true, nullptr);
    {
        zvotest::MenuAnswer menus;
        Click(bar->m_function_button);
        EXPECT_EQ(Bar::m_ch_fn_change, BAR_ID);
        EXPECT_EQ(Bar::m_current_ch_id, 66);
        ASSERT_EQ(menus.menus.size(), 1u);
        EXPECT_EQ(menus.menus[0].window, bar);
        // The three mode names, then the input manager; the current mode is checked.
        EXPECT_EQ(menus.menus[0].ids, (std::vector<int>{11515, 11516, 11517, wxID_SEPARATOR, 11514}));
        EXPECT_EQ(menus.menus[0].checked, (std::vector<bool>{false, true, false, false, false}));
    }
    Bar::m_current_ch_id = -1;
    {
        zvotest::MenuAnswer menus;
        Click(bar->m_add_function_button);
        // The negated id lets the page tell this button's menu from that of the function button,
        // which reports the same channel.
        EXPECT_EQ(Bar::m_ch_fn_change, -BAR_ID);
        EXPECT_EQ(Bar::m_current_ch_id, 66);
        ASSERT_EQ(menus.menus.size(), 1u);
        EXPECT_EQ(menus.menus[0].window, bar);
    }
    Bar::m_current_ch_id = -1;
    // The hook answers the modal dialog, which would otherwise block the test. Even when
    // cancelled, the click has named its bar and channel.
    wxTEST_DIALOG(Click(bar->m_units_button),
                  zvotest::ExpectDriven<CSimpleUnitsDlg>([](CSimpleUnitsDlg&) { return wxID_CANCEL; }));
    EXPECT_EQ(Bar::m_ch_fn_change, BAR_ID);
    EXPECT_EQ(Bar::m_current_ch_id, 66);
    // The colour chooser names no channel.
    Bar::m_current_ch_id = -1;
    // The units button left BAR_ID here, so without this reset the check after the colour chooser
    // would prove nothing.
    Bar::m_ch_fn_change = 0;
    wxTEST_DIALOG(Click(bar->m_color_button),
                  zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(Bar::m_ch_fn_change, BAR_ID);
    EXPECT_EQ(Bar::m_current_ch_id, -1);
    Check(false);
    // The box reports -1 in place of the bar's id.
    EXPECT_EQ(Bar::m_ch_fn_change, -1);
    EXPECT_EQ(Bar::m_current_ch_id, 66);
}

TEST_F(ChPrefBar, ModeCommandsSetTheModeAndTheButton)
{
    // Twenty-five names reach up to "Mode 24", which is entry 24 and therefore mode 23.
    CChannelUnitsSettings units = Units(wxT("A1"), 2, 25);
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, true, nullptr);
    // Command ids count list entries from 11515, and the mode is one less than the entry: 11515
    // gives -1, and 11539 is entry 24, giving mode 23.
    Command(11515);
    EXPECT_EQ(units.m_mode_index, -1);
    EXPECT_EQ(bar->m_function_button->GetLabel(), "Off");
    // "Off" from the menu leaves the box alone.
    EXPECT_TRUE(bar->GetVisibleState());
    Command(11539);
    EXPECT_EQ(units.m_mode_index, 23);
    EXPECT_EQ(bar->m_function_button->GetLabel(), "Mode 24");
}

TEST_F(ChPrefBar, TheBoxSwitchesARawChannelOnAndOff)
{
    CChannelUnitsSettings units = Units(wxT("A1"), -1);
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, false, nullptr);
    int passed_on = 0;
    frame->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++passed_on; });
    Check(true);
    // Ticking the box of a channel that is off picks the first real mode.
    EXPECT_EQ(units.m_mode_index, 0);
    EXPECT_EQ(bar->m_function_button->GetLabel(), "Mode 1");
    // A channel already on keeps its mode.
    units.m_mode_index = 1;
    Check(true);
    EXPECT_EQ(units.m_mode_index, 1);
    Check(false);
    EXPECT_EQ(units.m_mode_index, -1);
    EXPECT_EQ(bar->m_function_button->GetLabel(), "Off");
    // A raw channel is switched entirely within the bar, so neither ticking nor clearing reaches
    // the frame.
    EXPECT_EQ(passed_on, 0);
}

TEST_F(ChPrefBar, AComputedBarHandsAClearedBoxToThePage)
{
    // Mode 4 lies outside the three names, so the 0 expected after ticking shows that a computed
    // bar sets the mode even when it was not off, unlike a raw one.
    CChannelUnitsSettings units = Units(wxT("C3"), 4);
    CCompChannelSettings comp;
    bar->SetChannelUnitsSettingsPointer(&units, &comp, Bar::KIND_COMPUTED, 2, true, nullptr);
    std::vector<int> passed_on;
    frame->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& event) {
        // The value is noted while the event is being handled, because the page reads it at that
        // moment; the bar must set it before passing the event on.
        passed_on.push_back(Bar::m_ch_fn_change);
        EXPECT_EQ(event.GetId(), Bar::ID_VISIBLE_CHECK);
    });
    Check(true);
    EXPECT_EQ(units.m_mode_index, 0);
    EXPECT_TRUE(passed_on.empty());
    EXPECT_EQ(Bar::m_ch_fn_change, -1);
    Check(false);
    EXPECT_EQ(passed_on, (std::vector<int>{BAR_ID}));
    EXPECT_EQ(Bar::m_current_ch_id, 130);
    // Clearing leaves the mode alone: what becomes of a computed channel is left to the page.
    EXPECT_EQ(units.m_mode_index, 0);
}

TEST_F(ChPrefBar, SetupFunctionIsLeftOutForDerivativeAndEEG)
{
    CChannelUnitsSettings units = Units(wxT("C1"), 0);
    for (const int function : {1, 3, 12}) {
        SCOPED_TRACE(function);
        CCompChannelSettings comp;
        comp.m_function_type = function;
        bar->SetChannelUnitsSettingsPointer(&units, &comp, Bar::KIND_COMPUTED, 0, true, nullptr);
        zvotest::MenuAnswer menus;
        Click(bar->m_function_button);
        ASSERT_EQ(menus.menus.size(), 1u);
        // Calling front() on an empty list is undefined, so the test stops here if the menu has no
        // entries.
        ASSERT_FALSE(menus.menus[0].ids.empty());
        // One comparison covers both outcomes: 11513 must come first for function 1 and must not
        // for 3 and 12.
        EXPECT_EQ(menus.menus[0].ids.front() == 11513, function == 1);
    }
}

// The units dialog converts the range; the bar shows the converted range, so that reading
// the bar back keeps it.
TEST_F(ChPrefBar, UnitsOkShowsTheConvertedRange)
{
    CChannelUnitsSettings units = Units(wxT("A1"), 0);
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, true, nullptr);
    wxTEST_DIALOG(Click(bar->m_units_button), zvotest::ExpectDriven<CSimpleUnitsDlg>([](CSimpleUnitsDlg& dialog) {
                      dialog.m_mode_combo->SetSelection(CSimpleUnitsDlg::MODE_SLOPE_OFFSET);
                      wxCommandEvent chosen(wxEVT_COMBOBOX, CSimpleUnitsDlg::ID_SIMPLE_UNITS_MODE_COMBOBOX);
                      // SetSelection sends no event, so the handler is called by hand to make the
                      // dialog follow the new mode.
                      dialog.OnUnitsModeComboboxSelected(chosen);
                      dialog.m_unit1_text->SetValue(wxT("2"));
                      dialog.m_unit2_text->SetValue(wxT("1"));
                      dialog.m_units_text->SetValue(wxT("mmHg"));
                      return wxID_OK;
                  }));
    EXPECT_DOUBLE_EQ(units.m_slope, 2.0);
    EXPECT_EQ(units.m_units, "mmHg");
    // Slope 2 and offset 1 turn the limits 5 and -5 into 2 * 5 + 1 = 11 and 2 * -5 + 1 = -9.
    EXPECT_EQ(bar->m_ymax_text->GetValue(), "11.000000");
    EXPECT_EQ(bar->m_ymin_text->GetValue(), "-9.000000");
    // Reading back parses the text fields, so a bar still showing the old range would overwrite
    // the converted one here.
    bar->UpdateChannelUnitsSettingsPointer();
    EXPECT_DOUBLE_EQ(units.m_display_max, 11.0);
    EXPECT_DOUBLE_EQ(units.m_display_min, -9.0);
}

TEST_F(ChPrefBar, TheColourChooserSetsOrKeepsTheChannelColour)
{
    CChannelUnitsSettings units = Units(wxT("A1"), 0);
    bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, true, nullptr);
    wxTEST_DIALOG(Click(bar->m_color_button),
                  zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog&) { return wxID_CANCEL; }));
    // Cancel must leave both the stored colour and the button's as they were; OK below must change
    // both.
    EXPECT_EQ(units.m_colour, CZvoColour(10, 20, 30));
    EXPECT_EQ(bar->m_color_button->GetBackgroundColour(), wxColour(10, 20, 30));
    wxTEST_DIALOG(Click(bar->m_color_button), zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog& dialog) {
                      zvotest::ChooseColourInDialog(dialog, wxColour(0, 128, 255));
                      return wxID_OK;
                  }));
    EXPECT_EQ(units.m_colour, CZvoColour(0, 128, 255));
    EXPECT_EQ(bar->m_color_button->GetBackgroundColour(), wxColour(0, 128, 255));
}

struct RangeCase
{
    wxString max_text, min_text;
    double max, min;
};

TEST_F(ChPrefBar, RangeFieldsReadTheirLeadingNumber)
{
    const std::vector<RangeCase> cases = {
        {wxT("5.000000"), wxT("-5.000000"), 5.0, -5.0},
        {wxT("12 volts"), wxT("-3.5x"), 12.0, -3.5},
        // No leading number: the limit stays.
        {wxT("abc"), wxT(""), 7.0, -7.0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.max_text);
        CChannelUnitsSettings units = Units(wxT("A1"), 0);
        // Limits of 7 and -7 differ from every number typed in the cases, so a limit that was kept
        // can be told from one that was read.
        units.m_display_max = 7.0;
        units.m_display_min = -7.0;
        // Binding fills the fields from the settings, so it has to come before the texts are typed
        // in.
        bar->SetChannelUnitsSettingsPointer(&units, nullptr, Bar::KIND_ANALOG, 0, true, nullptr);
        bar->m_ymax_text->SetValue(c.max_text);
        bar->m_ymin_text->SetValue(c.min_text);
        bar->UpdateChannelUnitsSettingsPointer();
        EXPECT_DOUBLE_EQ(units.m_display_max, c.max);
        EXPECT_DOUBLE_EQ(units.m_display_min, c.min);
    }
}

} // namespace ch_pref_bar_tests
