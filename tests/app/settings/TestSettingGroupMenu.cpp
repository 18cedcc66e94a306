// The Settings menu and the group tree read back from the real menu and tree controls.
#include "CSettingGroup.h"
#include "CSettingTreeItemData.h"

#include "SettingGroupFixtures.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each item as "id label help", a submenu's items indented below it.
void DescribeMenu(const wxMenu& menu, const std::string& indent, std::vector<std::string>& lines)
{
    // A separator has no label to print and becomes "---". An item without help keeps the blank
    // after its label, as in "11172 Default Setting ".
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            lines.push_back(indent + "---");
            continue;
        }
        lines.push_back(indent + std::to_string(item->GetId()) + " " + zvotest::Utf8(item->GetItemLabelText()) + " " +
                        zvotest::Utf8(item->GetHelp()));
        if (item->GetSubMenu())
            DescribeMenu(*item->GetSubMenu(), indent + "  ", lines);
    }
}

// The menu is attached to no menu bar, so it belongs to the caller and is deleted here. Building
// it also sets the group's root index, so GetRootIndex read afterwards tells of this build.
std::vector<std::string> MenuLines(CSettingGroup& group)
{
    std::unique_ptr<wxMenu> menu(group.GetSettingsMenu());
    std::vector<std::string> lines;
    DescribeMenu(*menu, "", lines);
    return lines;
}

void DescribeTree(const wxTreeCtrl& tree, const wxTreeItemId& item, const std::string& indent,
                  std::vector<std::string>& lines)
{
    // The root carries no record, so the cast gives null and its line stays bare. Paths are cut to
    // the file name, which keeps the temporary folder out of the expected text.
    const auto* record = dynamic_cast<const CSettingTreeItemData*>(tree.GetItemData(item));
    std::string line = indent + zvotest::Utf8(tree.GetItemText(item));
    if (record)
        line += " [" +
                zvotest::Utf8(record->m_category + "|" + wxFileName(record->m_path).GetFullName() + "|" +
                              record->m_info.m_aim) +
                "]";
    lines.push_back(line);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        DescribeTree(tree, child, indent + "  ", lines);
}

// A group of every kind of run: an empty category first, a category split by a root
// entry, two settings of one name in different folders, an empty category later on.
CSettingGroup MixedGroup(const zvotest::TempDir& tree)
{
    // The Heart in folder a is the one setting with a file behind it, so its aim "beat" can be
    // read back. The other entries are paths without files and show an empty aim.
    CSettingGroup group;
    auto& settings = group.GetSettings();
    const wxString heart = zvotest::WriteSettingsFixture(tree.Path(), "a/Heart.zvoset", "beat");
    settings.push_back({tree.File("Loose.zvoset"), "", "", 0, "loose help"});
    settings.push_back({heart, "Cardio", "", 0, "heart help"});
    settings.push_back({tree.File("b/Heart.zvoset"), "Cardio", "", 0, ""});
    settings.push_back({tree.File("Intro.zvoset"), "zzzzzroot0", "", 0, ""});
    settings.push_back({tree.File("Lung.zvoset"), "Cardio", "", 0, ""});
    settings.push_back({tree.File("Odd.zvoset"), "", "", 0, ""});
    return group;
}

// An item's id is 11962 plus the entry's index, so Lung at index 4 gets 11966, while submenus
// count up separately from 12463. Loose, with an empty category at the front, is a plain item;
// Odd, with an empty category later on, gets a submenu. Intro splits Cardio in two.
TEST(SettingGroupMenu, TheMenuHoldsTheFixedItemsThenOneSubmenuPerRun)
{
    CSettingGroup empty;
    EXPECT_EQ(MenuLines(empty), (std::vector<std::string>{"11173 Load Group... ", "11171 Manage Settings... ",
                                                          "11172 Default Setting ", "---"}));
    EXPECT_EQ(empty.GetRootIndex(), -1);

    zvotest::TempDir tree;
    CSettingGroup group = MixedGroup(tree);
    const std::vector<std::string> expected = {
        "11173 Load Group... ",
        "11171 Manage Settings... ",
        "11172 Default Setting ",
        "---",
        "11962 Loose loose help",
        "12463 Cardio ",
        "  11963 Heart heart help",
        "  11964 Heart ",
        "11965 Intro ",
        "12464 Cardio ",
        "  11966 Lung ",
        // The toolkit takes no empty label: the empty category shows as a blank.
        "12465   ",
        "  11967 Odd ",
    };
    EXPECT_EQ(MenuLines(group), expected);
    EXPECT_EQ(group.GetRootIndex(), 2);
}

TEST(SettingGroupMenu, SettingsPastThe501stGetNoItem)
{
    CSettingGroup group;
    // Indices 0 to 499 are Big, 500 to 502 are Late. The ids 11962 to 12462 cover indices 0 to
    // 500; index 501 would need 12463, which is already the first submenu's id.
    for (int i = 0; i < 503; ++i)
        group.GetSettings().push_back({wxString::Format("/s/S%d.zvoset", i), i < 500 ? "Big" : "Late", "", 0, ""});
    std::unique_ptr<wxMenu> menu(group.GetSettingsMenu());
    EXPECT_NE(menu->FindItem(12462), nullptr);
    EXPECT_EQ(menu->FindItem(12463)->GetItemLabelText(), "Big");
    EXPECT_EQ(menu->FindItem(12464)->GetItemLabelText(), "Late");
    // Late has three settings but one item, S500, which takes the last id before the submenus.
    EXPECT_EQ(menu->FindItem(12464)->GetSubMenu()->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItem(12465), nullptr);
    // The group still holds the entry that the menu leaves out.
    EXPECT_EQ(group.GetSettingPath(502), "/s/S502.zvoset");
}

TEST(SettingGroupMenu, TheTreeHoldsTheRunsWithTheirRecords)
{
    zvotest::TempDir tree;
    CSettingGroup group = MixedGroup(tree);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "group tree");
    auto* control = new wxTreeCtrl(frame, wxID_ANY);
    // A tree control has a single root, so the old one must be deleted before a new one goes in.
    // If it stayed, "stale" would show in the lines read back.
    control->AddRoot("stale");
    CSettingGroup empty;
    empty.SetupGroupTree(control);
    std::vector<std::string> lines;
    DescribeTree(*control, control->GetRootItem(), "", lines);
    EXPECT_EQ(lines, std::vector<std::string>{"Root"});

    group.SetupGroupTree(control);
    // DescribeTree appends to the vector, so the lines of the first build have to go first.
    lines.clear();
    DescribeTree(*control, control->GetRootItem(), "", lines);
    // A category's record has a name but no file. The later empty category keeps its empty label
    // here, where the menu shows a blank.
    const std::vector<std::string> expected = {
        "Root",
        "  Loose [|Loose.zvoset|]",
        "  Cardio [Cardio||]",
        "    Heart [Cardio|Heart.zvoset|beat\n]",
        "    Heart [Cardio|Heart.zvoset|]",
        "  Intro [zzzzzroot0|Intro.zvoset|]",
        "  Cardio [Cardio||]",
        "    Lung [Cardio|Lung.zvoset|]",
        "   [||]",
        "    Odd [|Odd.zvoset|]",
    };
    EXPECT_EQ(lines, expected);
    // The same entries give 2 once the menu is built, so the index depends on which build ran
    // last.
    EXPECT_EQ(group.GetRootIndex(), 0);
    // Destroying the frame takes the tree control with it.
    frame->Destroy();
}

} // namespace
