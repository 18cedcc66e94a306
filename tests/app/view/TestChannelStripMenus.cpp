/*
 * Checks the menus that a channel strip opens, by comparing the item ids of each menu, in order,
 * with literal lists. The strip tests create a MenuAnswer before triggering a menu; it collects
 * what was shown in menus and supplies the choices queued in picks. The function and mode menus
 * are built directly through AppResources, without a strip. The channel bar flag, the current
 * channel id and the function-add flag are statics of CChannelChart shared by all strips, so a
 * test sets them to known values before it acts.
 */
#include "AppResources.h"
#include "CChannelChart.h"
#include "CCompChannelSettings.h"
#include "ChannelMenuIds.h"
#include "ChannelStripTestSupport.h"
#include "wxClickText.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>

using zvotest::MenuAnswer;
using zvotest::StripFixture;

namespace {

constexpr int SEP = wxID_SEPARATOR;

// The chart items of a channel that isn't computed. 11222 is absent here; the computed cases (type
// 3) use a list of their own that has it between 11221 and 11223.
const std::vector<int> MENU_CHART_ITEMS = {11106, 11219, 11220, 11221, 11223, 11224, 11507};
const std::vector<int> MENU_EXTRA_ITEMS = {SEP, 11510, SEP, 11511};

// Appends the parts in the order given. Separators are ordinary entries, so a misplaced SEP fails
// a comparison just as a wrong item does.
std::vector<int> MenuJoin(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST_F(StripFixture, ContextMenuTable)
{
    // These items lead the menu when the channel bar is hidden or when the menu is opened from the
    // keyboard, even if the bar is shown.
    const std::vector<int> no_bar = {11216, 11509, SEP};
    const std::vector<int> chart_with_delete = {11106, 11219, 11220, 11221, 11222, 11223, 11224, 11507};
    struct Case
    {
        const char* name;
        int host;
        bool recording;
        bool bar_shown;
        bool keyboard;
        int type;
        std::vector<int> expect;
    };
    const Case cases[] = {
        {"host 0, bar shown", 0, false, true, false, 0,
         MenuJoin({{11225}, MENU_CHART_ITEMS, {11508}, MENU_EXTRA_ITEMS})},
        {"host 0, keyboard, computed", 0, false, true, true, 3,
         MenuJoin({no_bar, {11225}, chart_with_delete, {11508}, MENU_EXTRA_ITEMS})},
        {"host 0, bar hidden, stimulator", 0, false, false, false, 1,
         MenuJoin({no_bar, {11225}, MENU_CHART_ITEMS, {11508}, MENU_EXTRA_ITEMS})},
        {"host 0, recording", 0, true, true, false, 3, {11225, 11508}},
        {"host 0, recording, keyboard", 0, true, true, true, 0, MenuJoin({no_bar, {11225, 11508}})},
        {"host 1", 1, false, true, false, 0,
         MenuJoin({{11107, 11109, 11108, SEP, 12972, SEP, 11225}, MENU_CHART_ITEMS, {11508}, MENU_EXTRA_ITEMS})},
        {"host 1, recording", 1, true, true, false, 2, {11107, 11109, 11108, SEP, 12972, SEP, 11225, 11508}},
        {"host 2, computed", 2, false, true, false, 3,
         MenuJoin({{11107, 11109, 11108, SEP, 11225}, chart_with_delete, {11508}, MENU_EXTRA_ITEMS})},
    };
    // The three strips are made once and reused, and a case's host number doubles as the index
    // into this array.
    CChannelChart* strips[] = {AddStrip(0, 8000), AddStrip(1, 8001), AddStrip(2, 8002)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChannelChart* strip = strips[c.host];
        // A new channel for each case, because the type decides whether 11222 appears.
        CDisplayChannel& channel = AddChannel(1, c.type, wxT("Channel"));
        strip->SetDsplChannel(&channel, nullptr);
        CChannelChart::m_show_channel_bar = c.bar_shown;
        strip->m_recording = c.recording;
        // -1 is no strip's id, so the later comparison with GetId() proves that opening the menu
        // set it. The 7 below works the other way: it must survive the call.
        CChannelChart::m_current_ch_id = -1;
        CChannelChart::m_ch_fn_add = 7;
        // Created anew in each case, so that menus holds just this case's menu and index 0 is the
        // right one.
        MenuAnswer answer;
        strip->ShowContextMenu(c.keyboard);
        ASSERT_EQ(answer.menus.size(), 1u);
        EXPECT_EQ(answer.menus[0].ids, c.expect);
        EXPECT_EQ(answer.menus[0].window, strip);
        // A keyboard menu has no mouse position to open at and uses a fixed point in the strip; a
        // mouse menu gets the default position.
        EXPECT_EQ(answer.menus[0].position, c.keyboard ? wxPoint(70, 22) : wxDefaultPosition);
        EXPECT_EQ(CChannelChart::m_current_ch_id, strip->GetId());
        EXPECT_EQ(CChannelChart::m_ch_fn_add, 7);
        // The strip serves later cases too, which must not start out recording.
        strip->m_recording = false;
    }
    CChannelChart::m_show_channel_bar = true;
}

TEST_F(StripFixture, SubmenusOfTheChannelMenu)
{
    // Host 1, because submenu 12972 is in the menu of that host and not in those of hosts 0 and 2.
    CChannelChart* strip = AddStrip(1, 8010);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Channel"));
    strip->SetDsplChannel(&channel, nullptr);
    channel.Invert();
    MenuAnswer answer;
    strip->ShowContextMenu(true);
    ASSERT_EQ(answer.menus.size(), 1u);
    const zvotest::ShownMenu& menu = answer.menus[0];
    // As a map, an id without a submenu yields an empty list, so a missing submenu shows up as a
    // failed comparison.
    std::map<int, std::vector<int>> subs(menu.submenus.begin(), menu.submenus.end());
    EXPECT_EQ(subs[12972], (std::vector<int>{12973, 12974, 12975, 12976}));
    EXPECT_EQ(subs[11507], (std::vector<int>{11225, 11208, 11209, 11210, 11211}));
    EXPECT_EQ(subs[11508], (std::vector<int>{11213, 11214, 11215, 11216, 11217, 11218}));
    EXPECT_EQ(subs[11510], (std::vector<int>{11159, 11160}));
    EXPECT_EQ(subs[11511], (std::vector<int>{11226, 11228, 11227, 11229, SEP, 11230, SEP, 11231}));
    // "Invert" is checked for an inverted channel.
    const auto invert = std::find(menu.ids.begin(), menu.ids.end(), 11225);
    ASSERT_NE(invert, menu.ids.end());
    // checked runs parallel to ids, so the position found in one is the index into the other.
    EXPECT_TRUE(menu.checked[static_cast<size_t>(invert - menu.ids.begin())]);
    // Without a channel no menu opens.
    strip->SetDsplChannel(nullptr, nullptr);
    strip->ShowContextMenu(false);
    EXPECT_EQ(answer.menus.size(), 1u);
}

TEST_F(StripFixture, FunctionAndModeMenus)
{
    // Only "Periodic" visible: its submenu, two separators and the hidden categories.
    m_settings.m_visible_functions.reset();
    // Bit 1 of the set belongs to the category whose submenu id is 20001.
    m_settings.m_visible_functions.set(1);
    wxMenu menu;
    AppResources::CreateFunctionMenu(&menu, &m_settings);
    EXPECT_EQ(zvotest::MenuItemIds(menu), (std::vector<int>{20001, SEP, SEP, 20098}));
    const std::vector<int> periodic = zvotest::SubmenuIds(menu, 20001);
    // Ids 20001 to 20017 make 17 entries; the first one has the same id as the submenu that holds
    // it.
    ASSERT_EQ(periodic.size(), 17u);
    EXPECT_EQ(periodic.front(), 20001);
    EXPECT_EQ(periodic.back(), 20017);
    const std::vector<int> hidden = zvotest::SubmenuIds(menu, 20098);
    ASSERT_EQ(hidden.size(), 26u);
    EXPECT_EQ(hidden[0], 20018);
    EXPECT_EQ(hidden[1], 20022);
    EXPECT_EQ(std::vector<int>(hidden.end() - 3, hidden.end()), (std::vector<int>{22211, 22232, 22264}));

    // Every category visible: no "..." and so no online values.
    m_settings.m_visible_functions.set();
    wxMenu all;
    AppResources::CreateFunctionMenu(&all, &m_settings);
    const std::vector<int> ids = zvotest::MenuItemIds(all);
    // The list ends in two separators, which leaves 24 entries before them.
    ASSERT_EQ(ids.size(), 26u);
    EXPECT_EQ(std::vector<int>(ids.end() - 2, ids.end()), (std::vector<int>{SEP, SEP}));
    EXPECT_EQ(zvotest::SubmenuIds(all, 20088).size(), 2u);

    // A Derivative channel's mode menu has no "Setup Function"; a filter's has.
    CCompChannelSettings derivative;
    derivative.m_function_type = 3;
    // The caller owns the menu returned, and each reset below deletes the previous one.
    std::unique_ptr<wxMenu> mode(AppResources::CreateModeMenu(&derivative, nullptr, &m_settings));
    // For function type 3 the mode menu is exactly the function menu, so it can be compared with
    // the ids collected above under the same settings.
    EXPECT_EQ(zvotest::MenuItemIds(*mode), ids);
    CCompChannelSettings filter;
    filter.m_function_type = 7;
    mode.reset(AppResources::CreateModeMenu(&filter, nullptr, &m_settings));
    EXPECT_EQ(zvotest::MenuItemIds(*mode).front(), ID_SETUP_FUNCTION);
    EXPECT_EQ(zvotest::MenuItemIds(*mode)[1], SEP);

    // A hardware channel's input modes, the current one checked.
    CChannelUnitsSettings units;
    units.m_options.Clear();
    for (const char* name : {"Off", "Mode A", "Mode B"})
        units.m_options.Add(name);
    units.m_option_type = 1;
    units.m_mode_index = 0;
    mode.reset(AppResources::CreateModeMenu(nullptr, &units, &m_settings));
    // One id for each option name, counted from 11515; option type 1 adds a separator and 11514,
    // which type 0 below lacks.
    EXPECT_EQ(zvotest::MenuItemIds(*mode), (std::vector<int>{11515, 11516, 11517, SEP, 11514}));
    // The checked item is one further on than m_mode_index: index 0 checks 11516, and index -1
    // checks the first item, 11515.
    EXPECT_TRUE(mode->IsChecked(11516));
    EXPECT_FALSE(mode->IsChecked(11515));
    units.m_option_type = 0;
    units.m_mode_index = -1;
    mode.reset(AppResources::CreateModeMenu(nullptr, &units, &m_settings));
    EXPECT_EQ(zvotest::MenuItemIds(*mode), (std::vector<int>{11515, 11516, 11517}));
    EXPECT_TRUE(mode->IsChecked(11515));
    // With neither kind of settings the result is an empty menu, not a null pointer.
    mode.reset(AppResources::CreateModeMenu(nullptr, nullptr, &m_settings));
    EXPECT_EQ(mode->GetMenuItemCount(), 0u);
}

TEST_F(StripFixture, BarLabelMenusAndTheReadOutFunction)
{
    CChannelChart* strip = AddStrip(0, 8020);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Channel"));
    strip->SetDsplChannel(&channel, nullptr);
    MenuAnswer answer;

    // The read-out label: the value kinds, "Add Meter" and the calibration items; the
    // chosen kind becomes the channel's read-out.
    answer.picks = {ID_READOUT_FIRST + 3};
    // Starts at 1 so that the 0 expected below can only come from the click.
    CChannelChart::m_ch_fn_add = 1;
    // The handler takes a non-const reference, to which a temporary event can't bind;
    // dereferencing the unique_ptr gives an lvalue that lives until the call ends.
    strip->OnUnitClick(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, CChannelChart::ID_UNITS_TEXT));
    ASSERT_EQ(answer.menus.size(), 1u);
    EXPECT_EQ(answer.menus[0].ids, (std::vector<int>{11232, 11233, 11234, 11235, 11236, 11237, 11238, 11503, SEP, 11225,
                                                     11208, 11209, 11210, 11211}));
    EXPECT_EQ(CChannelChart::m_ch_fn_add, 0);
    EXPECT_EQ(channel.m_units_settings->m_cursor_value_type, 3);
    EXPECT_TRUE(strip->m_units_text->GetLabelText().StartsWith("Max"));
    // Id 11239 arrives at the strip and is ignored there.
    wxCommandEvent ignored(wxEVT_MENU, 11239);
    strip->ProcessWindowEvent(ignored);
    EXPECT_EQ(channel.m_units_settings->m_cursor_value_type, 3);
    // The strip's parent got no command either, so the ignored id wasn't handed on.
    EXPECT_TRUE(m_panel->commands.empty());

    // The function label: the input modes of the channel.
    channel.m_units_settings->m_options.Clear();
    channel.m_units_settings->m_options.Add("Off");
    channel.m_units_settings->m_options.Add("ECG");
    strip->OnChangeFnClick(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, CChannelChart::ID_MODE_TEXT));
    ASSERT_EQ(answer.menus.size(), 2u);
    EXPECT_EQ(answer.menus[1].ids, (std::vector<int>{11515, 11516}));

    // The new-function button: the function menu, and a chosen function goes on.
    answer.picks = {20022};
    CChannelChart::m_current_ch_id = -1;
    strip->OnChButtonNewFnClick(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, CChannelChart::ID_NEW_FN_BUTTON));
    EXPECT_EQ(CChannelChart::m_ch_fn_add, 1);
    EXPECT_EQ(CChannelChart::m_current_ch_id, 8020);
    ASSERT_EQ(answer.menus.size(), 3u);
    EXPECT_EQ(m_panel->commands, (std::vector<int>{20022}));

    // While recording the three open nothing; the new-function click still records.
    strip->OnRecordingStarted();
    // Both statics are put back first, so that the values checked below must come from the click
    // made during recording.
    CChannelChart::m_ch_fn_add = 0;
    CChannelChart::m_current_ch_id = -1;
    strip->OnChButtonNewFnClick(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, CChannelChart::ID_NEW_FN_BUTTON));
    // This click comes after the new-function click on purpose. Outside a recording it sets
    // m_ch_fn_add to 0, so the 1 found below also shows that it returned before doing so.
    strip->OnUnitClick(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, CChannelChart::ID_UNITS_TEXT));
    strip->OnChangeFnClick(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, CChannelChart::ID_MODE_TEXT));
    EXPECT_EQ(answer.menus.size(), 3u);
    EXPECT_EQ(CChannelChart::m_ch_fn_add, 1);
    EXPECT_EQ(CChannelChart::m_current_ch_id, 8020);
    strip->OnRecordingStopped();
}
