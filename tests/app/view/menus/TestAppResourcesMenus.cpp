// The menu builders read back item by item: label, command id, kind and check state, with
// the submenus they hold, and the short channel labels.
#include "AppResources.h"
#include "CDisplaySettings.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One item as a user sees it: "label|id|kind" with kind n (normal), c (check item, "c+" when
// checked), s (separator) or m (submenu).
std::string MenuRow(const wxMenuItem& item)
{
    // A separator is reported as a bare "-", before its label, id or kind is looked at.
    if (item.IsSeparator())
        return "-";
    // The submenu test comes first, so an item that holds a submenu is "m" whatever else it is,
    // and IsChecked is asked only of an item that can be checked.
    std::string kind = "n";
    if (item.GetSubMenu())
        kind = "m";
    else if (item.IsCheckable())
        kind = item.IsChecked() ? "c+" : "c";
    // GetItemLabel returns the label with its mnemonics and accelerator, so an "&" or a shortcut
    // added to an item changes its row.
    return std::string(item.GetItemLabel().utf8_str()) + "|" + std::to_string(item.GetId()) + "|" + kind;
}

// Rows come in menu order and stop at this level: a submenu is one "m" row, and its own items are
// read by a second call on what Submenu returns.
std::vector<std::string> MenuRows(const wxMenu& menu)
{
    std::vector<std::string> rows;
    for (const wxMenuItem* item : menu.GetMenuItems())
        rows.push_back(MenuRow(*item));
    return rows;
}

// Looks only at direct items and returns the first match, still owned by its menu. An item with
// the right label but no submenu is passed over; nullptr means that no submenu has the label.
const wxMenu* Submenu(const wxMenu& menu, const wxString& label)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (item->GetSubMenu() && item->GetItemLabel() == label)
            return item->GetSubMenu();
    return nullptr;
}

} // namespace

TEST(AppResourcesMenus, ValueBarAndXYChannelMenus)
{
    // The builder returns a bare pointer and no menu bar takes the menu over, so the test has to
    // delete it.
    std::unique_ptr<wxMenu> bar(AppResources::CreateOnlineCalcMenu());
    EXPECT_EQ(MenuRows(*bar), (std::vector<std::string>{"Setup|13085|n", "AutoSize|13086|n", "Set Font Size|13087|n"}));

    // The inverted flag changes only the tick, "c" to "c+", while the full flag adds "Color..."
    // and the "Scale" submenu after the first two items.
    const struct
    {
        bool full, inverted;
        std::vector<std::string> rows;
    } cases[] = {
        {false, false, {"Invert|11225|c", "Copy Graph|11106|n"}},
        {false, true, {"Invert|11225|c+", "Copy Graph|11106|n"}},
        {true, true, {"Invert|11225|c+", "Copy Graph|11106|n", "Color...|11224|n", "Scale|11508|m"}},
    };
    for (const auto& c : cases) {
        wxMenu menu;
        AppResources::CreateXYChannelMenu(&menu, c.full, c.inverted);
        EXPECT_EQ(MenuRows(menu), c.rows) << c.full << c.inverted;
        // "Scale" is found only in the full case. The row comparison above already requires it
        // there, so this condition cannot hide a lost submenu.
        if (const wxMenu* scale = Submenu(menu, "Scale"))
            EXPECT_EQ(MenuRows(*scale),
                      (std::vector<std::string>{"Set Scale...|11213|n", "Preferred Scale|11214|n", "Zoom In|11215|n",
                                                "AutoScale|11216|n", "Zoom Out|11218|n"}));
    }
}

// The category submenus of the three secondary windows: one item per name of the row, the
// trailing "," adding none, the names' blanks kept; only the analysis window's items carry
// help texts and only its menu ends with "Parameters".
TEST(AppResourcesMenus, WindowFunctionMenus)
{
    wxMenu analysis, xy, fft;
    AppResources::CreateAWinFunctionMenu(&analysis);
    AppResources::CreateXYWinFunctionMenu(&xy);
    AppResources::CreateFFTWinFunctionMenu(&fft);
    // A category row carries the id of its submenu's first item: "General" has 20101, and so has
    // "Value1" inside it.
    EXPECT_EQ(MenuRows(analysis),
              (std::vector<std::string>{"General|20101|m", "Derivative|20202|m", "Integral(Area)|20302|m",
                                        "NIBP|20402|m", "-", "Parameters|20100|n"}));
    EXPECT_EQ(MenuRows(xy),
              (std::vector<std::string>{"General|20805|m", "Derivative|20906|m", "Integral(Area)|21006|m"}));
    EXPECT_EQ(MenuRows(fft), (std::vector<std::string>{"General|21509|m", "Integral(Area)|21710|m"}));

    // Ids run on without gaps, so count and ends confirm each other: 22 items from 20101 end at
    // 20101 + 22 - 1 = 20122, and 15 items from 21509 end at 21523.
    const struct
    {
        const wxMenu* menu;
        const char* category;
        size_t items;
        std::string first, last;
        const char* first_help;
        const char* last_help;
    } cases[] = {
        {&analysis, "General", 22, "Value1|20101|n", " Baseline|20122|n", "Value at Cursor1", " Baseline"},
        {&analysis, "Derivative", 5, "dV1/dt|20202|n", "Mean dV/dt|20206|n", "Derivative at Cursor1",
         "Mean Derivative"},
        {&analysis, "NIBP", 3, "Systolic(V1)|20402|n", "Diastolic((3*V2-V1)/2)|20404|n", "Systolic(V1)",
         "Diastolic((3*V2-V1)/2)"},
        {&xy, "General", 15, "Y1|20805|n", "Length|20819|n", "", ""},
        {&xy, "Derivative", 5, " dy1/dx1|20906|n", "Mean dy/dx|20910|n", "", ""},
        {&xy, "Integral(Area)", 4, "Area wrt Ymin|21006|n", "Area Loop|21009|n", "", ""},
        {&fft, "General", 15, "Power1|21509|n", "Dispersion|21523|n", "", ""},
        {&fft, "Integral(Area)", 1, "Power between Cursors|21710|n", "Power between Cursors|21710|n", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const wxMenu* sub = Submenu(*c.menu, c.category);
        // A missing category ends the test here, before the pointer is used.
        ASSERT_NE(sub, nullptr);
        const std::vector<std::string> rows = MenuRows(*sub);
        // The counts in the table are all above zero, so once this holds, front and back have an
        // item to return.
        ASSERT_EQ(rows.size(), c.items);
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
        EXPECT_EQ(sub->GetMenuItems().front()->GetHelp(), c.first_help);
        EXPECT_EQ(sub->GetMenuItems().back()->GetHelp(), c.last_help);
    }
}

// The computed-function menu for three sets of visible categories: only Periodic, all and
// none.
TEST(AppResourcesMenus, FunctionMenuByVisibleCategories)
{
    CDisplaySettings display;
    // An item moves between the menu and "..." as its category is shown or hidden: making Periodic
    // visible takes the hidden items from 27 to 26 and the top ones from 3 to 4.
    const struct
    {
        const char* name;
        std::vector<int> visible; // {-1}: all
        size_t top_items;
        size_t hidden_items; // categories and online submenus under "..."
    } cases[] = {
        {"only Periodic", {1}, 4, 26},
        {"all", {-1}, 26, 0},
        {"none", {}, 3, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings object is shared by the cases, so the bits of the case before must go
        // first; the "none" case has no bits to set and relies on this alone.
        display.m_visible_functions.reset();
        for (int bit : c.visible) {
            if (bit < 0)
                display.m_visible_functions.set();
            else
                display.m_visible_functions.set(static_cast<size_t>(bit));
        }
        wxMenu menu;
        AppResources::CreateFunctionMenu(&menu, &display);
        const std::vector<std::string> rows = MenuRows(menu);
        ASSERT_EQ(rows.size(), c.top_items);
        const wxMenu* hidden = Submenu(menu, "...");
        // A menu without "..." counts as zero hidden items, which is what the "all" case expects.
        EXPECT_EQ(hidden ? hidden->GetMenuItemCount() : 0u, c.hidden_items);
        // With nothing to hide there is no "..." entry, and the menu ends with two separators in a
        // row. The checks below need the hidden menu, so this case stops here.
        if (!hidden) {
            EXPECT_EQ(std::vector<std::string>(rows.end() - 2, rows.end()), (std::vector<std::string>{"-", "-"}));
            continue;
        }
        EXPECT_EQ(rows.back(), "...|20098|m");
        // The three toolbar submenus come after the hidden categories, in this order, in both
        // cases that reach this point.
        const std::vector<std::string> hidden_rows = MenuRows(*hidden);
        EXPECT_EQ(std::vector<std::string>(hidden_rows.end() - 3, hidden_rows.end()),
                  (std::vector<std::string>{"PV Loop Toolbar|22211|m", "BP Toolbar|22232|m",
                                            "M-MixChamber Toolbar|22264|m"}));
        const wxMenu* pv = Submenu(*hidden, "PV Loop Toolbar");
        ASSERT_NE(pv, nullptr);
        EXPECT_EQ(MenuRows(*pv).front(), "Heart Rate (HR)|22213|n");
        EXPECT_EQ(MenuRows(*pv).back(), "Arterial Elastance (EA)|22230|n");
        EXPECT_EQ(MenuRows(*Submenu(*hidden, "BP Toolbar")).back(), "P1:Pulse Height|22248|n");
        EXPECT_EQ(MenuRows(*Submenu(*hidden, "M-MixChamber Toolbar")).back(), "Lactate|22282|n");
    }

    // Items keep the blanks of their names; a category without subtypes is one item.
    display.m_visible_functions.set();
    wxMenu all;
    AppResources::CreateFunctionMenu(&all, &display);
    const std::vector<std::string> rows = MenuRows(all);
    // The kinds differ on purpose: "Periodic" opens a submenu and ends in "m", while "Derivative"
    // is itself the command and ends in "n".
    EXPECT_EQ(rows[0], "Periodic|20001|m");
    EXPECT_EQ(rows[2], "Derivative|20022|n");
    EXPECT_EQ(MenuRows(*Submenu(all, "Sonomicrometry")),
              (std::vector<std::string>{"Volume|20088|n", " Remove Outliers|20089|n"}));
    EXPECT_EQ(MenuRows(*Submenu(all, "Linearize Sensor")),
              (std::vector<std::string>{"TM-560|20090|n", " TM-570|20091|n", "TM-VYR|20092|n"}));
}

TEST(AppResourcesMenus, ShortChannelLabelsAtEveryKindBoundary)
{
    // Each kind counts from 1 at its first index: 0 to 64 give A1 to A65, 65 to 95 S1 to S31, 96
    // to 127 D1 to D32, and 128 to 255 C1 to C128. Index 95, for example, is 95 - 65 + 1 = 31.
    const struct
    {
        int mapped;
        const char* label;
    } cases[] = {{0, "A1"},  {63, "A64"},  {64, "A65"}, {65, "S1"},   {95, "S31"},
                 {96, "D1"}, {127, "D32"}, {128, "C1"}, {255, "C128"}};
    for (const auto& c : cases)
        EXPECT_EQ(AppResources::GetChPrefixFromChIndex(c.mapped), c.label) << c.mapped;
}

// The context menu of a computed and of an analog channel, as the chart strip builds it with
// the channel bar hidden.
TEST(AppResourcesMenus, ChannelContextMenuByKind)
{
    CDisplaySettings display;
    // The items before the place where "Delete" may stand; head and tail are the same for both
    // kinds.
    const std::vector<std::string> head = {"AutoScale|11216|n", "Add Function|11509|m", "-",
                                           "Invert|11225|c",    "Copy Graph|11106|n",   "Hide|11219|n",
                                           "Minimize|11220|n",  "Restore Size|11221|n"};
    const std::vector<std::string> tail = {
        "Title...|11223|n", "Color...|11224|n", "Units|11507|m", "Scale|11508|m", "-", "Normalization|11510|m", "-",
        "Artifact|11511|m"};
    // Kind 3 gets "Delete" between "Restore Size" and "Title...", kind 0 does not; nothing else in
    // the menu differs.
    for (int kind : {3, 0}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> expected = head;
        if (kind == 3)
            expected.push_back("Delete|11222|n");
        expected.insert(expected.end(), tail.begin(), tail.end());
        // The builder adds to the menu it is given, so each kind needs a fresh one.
        wxMenu menu;
        AppResources::CreateChannelMenu(&menu, kind, false, false, true, false, &display);
        EXPECT_EQ(MenuRows(menu), expected);
    }
    // The analysis window's chart: no chart items, no full scale menu, no display settings.
    wxMenu plain;
    // The fourth argument is now true and ticks "Invert", which the calls above left unticked. The
    // menu also starts with that item, so "AutoScale", "Add Function" and their separator are
    // absent.
    AppResources::CreateChannelMenu(&plain, 0, false, true, false, true, nullptr);
    EXPECT_EQ(MenuRows(plain).front(), "Invert|11225|c+");
    EXPECT_EQ(MenuRows(*Submenu(plain, "Scale")).size(), 5u);
}
