// The three menus the frame rebuilds at run time: Settings from the setting group, the
// Experiment menu that comes and goes at the end of the bar, and Advanced from the value
// bars and the recording state.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::TraceFile;
using FramePeer = CMainFrameTestPeer;
using Lines = std::vector<std::string>;

// One line per item: "-" for a separator, "label=id" for an item, and for a submenu
// "label=id[" followed by its items and "]".
void DescribeMenuItems(const wxMenu& menu, Lines& lines)
{
    // Items are written in menu order, and a submenu's lines stand between its own line and "]". A
    // submenu Heart with two settings gives "Heart=12463[", "A1=11962", "A2=11963", "]".
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            lines.push_back("-");
            continue;
        }
        // GetItemLabelText leaves out mnemonics and accelerators, so the expected lines hold the
        // plain label.
        const std::string line = zvotest::Utf8(item->GetItemLabelText()) + "=" + std::to_string(item->GetId());
        if (!item->GetSubMenu()) {
            lines.push_back(line);
            continue;
        }
        lines.push_back(line + "[");
        DescribeMenuItems(*item->GetSubMenu(), lines);
        lines.push_back("]");
    }
}

Lines DescribeMenu(const wxMenu& menu)
{
    Lines lines;
    DescribeMenuItems(menu, lines);
    return lines;
}

// The ids of every item, submenus included, deepest first.
void CollectMenuIds(const wxMenu& menu, std::vector<int>& ids)
{
    // Separators are collected as well; their id is negative, so they fall outside the ranges that
    // are counted later.
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->GetSubMenu())
            CollectMenuIds(*item->GetSubMenu(), ids);
        ids.push_back(item->GetId());
    }
}

std::vector<std::string> MenuTitles(const wxMenuBar& bar)
{
    std::vector<std::string> titles;
    for (size_t k = 0; k < bar.GetMenuCount(); ++k)
        titles.push_back(zvotest::Utf8(bar.GetMenuLabelText(k)));
    return titles;
}

// These items head the Settings menu whatever the group holds, and they are the whole menu when
// there is no group to read.
const Lines kFixedSettingsItems = {"Load Group...=11173", "Manage Settings...=11171", "Default Setting=11172", "-"};

Lines Fixed(const Lines& rest)
{
    Lines lines = kFixedSettingsItems;
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// Each test gets a new frame, while the document belongs to the application and outlives it.
// Whatever a test changes in the document must therefore be put back in TearDown.
class MainFrameMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(900, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
        folder = environment.Home() + wxT("/group");
        wxMkdir(folder);
        // The Advanced menu test overwrites these flags in the shared document's current view.
        saved_flags = document().GetCurrentView().m_show_flags;
    }
    void TearDown() override
    {
        CDataModule& module = document().DataModule();
        // Reset here as well as in the test, because a failed ASSERT leaves the test body before
        // its own reset.
        CDataModuleTestPeer::m_record(module).store(0);
        module.SetCurrentSettingList(wxString());
        document().GetCurrentView().m_show_flags = saved_flags;
        delete frame;
        frame = nullptr;
        zvotest::Settle();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    // A group file of "category^name" entries; each entry's settings file is an empty file
    // in the group's folder.
    void WriteGroup(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // The entry {"Heart", "A1"} becomes the line "Heart^A1.zvoset^" between the two markers.
        // The order of entries is kept, and the menu's ids and submenus depend on it.
        std::string text = "BEGIN_SETTING_GROUP:\n";
        for (const auto& [category, name] : entries) {
            const wxString file = folder + wxT("/") + wxString::FromUTF8(name) + wxT(".zvoset");
            if (!wxFileExists(file))
                wxFFile(file, "w").Close();
            text += category + "^" + name + ".zvoset^\n";
        }
        text += "END_SETTING_GROUP:\n";
        const wxString path = folder + wxT("/lab.zvogrp");
        wxFFile(path, "w").Write(wxString::FromUTF8(text));
        // This only names the group file; the menu does not change until UpdateSettingsMenu is
        // called.
        document().DataModule().SetCurrentSettingList(path);
    }
    // The menu is looked up at every call because an update replaces it, and a pointer kept from
    // before would no longer be the one in the bar.
    wxMenu* SettingsMenu() { return frame->GetMenuBar()->GetMenu(4); }

    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/menus.log")};
    CMainFrame* frame = nullptr;
    wxString folder;
    uint32_t saved_flags = 0;
};

struct SettingsMenuRow
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    Lines menu;
};

TEST_F(MainFrameMenus, SettingsMenuFollowsTheGroupInItsPlace)
{
    const std::string root = "zzzzzroot";
    // Settings are numbered from 11962 in file order across all categories, submenus from 12463.
    // In the first row R1 stands directly in the menu, so it takes setting id 11964 but no submenu
    // id, and Lungs gets 12464. Only neighbouring entries share a submenu: A, B, A makes three,
    // with A twice. The second root entry shows that a category with a character before the root
    // name counts as root too.
    const SettingsMenuRow rows[] = {
        {"the example",
         {{"Heart", "A1"}, {"Heart", "A2"}, {root, "R1"}, {"Lungs", "B1"}},
         Fixed({"Heart=12463[", "A1=11962", "A2=11963", "]", "R1=11964", "Lungs=12464[", "B1=11965", "]"})},
        {"one category", {{"Heart", "A1"}, {"Heart", "A2"}}, Fixed({"Heart=12463[", "A1=11962", "A2=11963", "]"})},
        {"all in the root", {{root, "A1"}, {"1" + root, "A2"}}, Fixed({"A1=11962", "A2=11963"})},
        {"a category met twice",
         {{"A", "A1"}, {"B", "B1"}, {"A", "A2"}},
         Fixed({"A=12463[", "A1=11962", "]", "B=12464[", "B1=11963", "]", "A=12465[", "A2=11964", "]"})},
        {"an empty group", {}, kFixedSettingsItems},
    };
    wxMenuBar* bar = frame->GetMenuBar();
    // The count is taken before the first update, since a rebuild must replace the menu and never
    // add one.
    const size_t menus = bar->GetMenuCount();
    for (const SettingsMenuRow& row : rows) {
        SCOPED_TRACE(row.name);
        WriteGroup(row.entries);
        frame->UpdateSettingsMenu();
        EXPECT_EQ(bar->GetMenuCount(), menus);
        EXPECT_EQ(bar->GetMenuLabelText(4), "Settings");
        EXPECT_EQ(DescribeMenu(*SettingsMenu()), row.menu);
        EXPECT_EQ(frame->GetSettingGroup().GetSettings().size(), row.entries.size());
    }

    // No group file, then a group file that is not there: the fixed items alone.
    for (const wxString& path : {wxString(), folder + wxT("/gone.zvogrp")}) {
        document().DataModule().SetCurrentSettingList(path);
        frame->UpdateSettingsMenu();
        EXPECT_EQ(DescribeMenu(*SettingsMenu()), kFixedSettingsItems);
    }
    EXPECT_TRUE(trace.Holds("CMainFrame::UpdateSettingsMenu ReplaceMenu : 4\n"));
}

TEST_F(MainFrameMenus, SettingsMenuWithoutItsTitleOrWithoutAMenuBar)
{
    // One setting is enough here: its submenu shows that the menu was really rebuilt and not just
    // renamed.
    WriteGroup({{"Heart", "A1"}});
    wxMenuBar* bar = frame->GetMenuBar();
    // A Settings menu under another title: position 4 is replaced all the same.
    bar->SetMenuLabel(4, wxT("Other"));
    frame->UpdateSettingsMenu();
    EXPECT_EQ(bar->GetMenuLabelText(4), "Settings");
    EXPECT_EQ(DescribeMenu(*SettingsMenu()), Fixed({"Heart=12463[", "A1=11962", "]"}));

    // Without a menu bar only the trace lines are written.
    frame->SetMenuBar(nullptr);
    {
        // A second trace file with its own scope receives only this one call, so its whole text
        // can be compared.
        TraceFile alone(environment.Cwd() + wxT("/no-bar.log"));
        frame->UpdateSettingsMenu();
        EXPECT_EQ(alone.Text(), "CMainFrame::UpdateSettingsMenu \tCMainFrame::UpdateSettingsMenu Exit \n");
    }
    // A bar that is detached is no longer destroyed with the frame, so it is handed back before
    // TearDown deletes the frame.
    frame->SetMenuBar(bar);
    EXPECT_EQ(frame->GetMenuBar(), bar);
}

// Only the first 501 settings get an item; every submenu id stays below the Experiment ids.
TEST_F(MainFrameMenus, SixHundredSettingsKeepToTheSettingsIds)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // The categories alternate, so no two neighbours share one and each setting opens a submenu of
    // its own. That is the largest number of submenu ids the group can ask for.
    for (int k = 0; k < 600; ++k)
        entries.push_back({k % 2 ? "Odd" : "Even", "S" + std::to_string(k)});
    WriteGroup(entries);
    frame->UpdateSettingsMenu();
    ASSERT_EQ(frame->GetSettingGroup().GetSettings().size(), 600u);
    std::vector<int> ids;
    CollectMenuIds(*SettingsMenu(), ids);
    int settings = 0;
    int submenus = 0;
    for (int id : ids) {
        // Fixed items and separators lie below the first range and are not counted. The second
        // range has no upper end here; an id that ran too far is caught by the check against
        // ID_EXPT_INTRO. By the numbering in the table above, the last ids are 11962 + 500 = 12462
        // and 12463 + 500 = 12963, below the 12977 of Introduction.
        if (id >= ID_SETTING_FIRST && id <= ID_SETTING_LAST)
            ++settings;
        else if (id >= ID_SETTING_CATEGORY_FIRST)
            ++submenus;
        EXPECT_LT(id, ID_EXPT_INTRO);
    }
    EXPECT_EQ(settings, 501);
    EXPECT_EQ(submenus, 501);
    // FindItem searches submenus too, which is needed because each setting sits inside one.
    EXPECT_NE(SettingsMenu()->FindItem(ID_SETTING_LAST), nullptr);
    EXPECT_NE(SettingsMenu()->FindItem(ID_SETTING_CATEGORY_FIRST + 500), nullptr);
    // 600 settings less the 501 with an item leave the 99 named in the trace; the group itself
    // still holds all 600.
    EXPECT_TRUE(trace.Holds("CSettingGroup::GetSettingsMenu: 99 settings past the first 501 have no menu item\n"));
}

TEST_F(MainFrameMenus, ExperimentMenuEntersLastStaysOnceAndLeaves)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const std::vector<std::string> titles = MenuTitles(*bar);
    // The positions below build on this count: with eight menus at 0 to 7, the new one must land
    // at 8.
    ASSERT_EQ(titles.size(), 8u);
    // Without pages nothing is added.
    frame->UpdateExperimentMenu();
    EXPECT_EQ(MenuTitles(*bar), titles);
    // An index of -1 means that the menu is not in the bar.
    EXPECT_EQ(FramePeer::ExperimentMenuIndex(*frame), -1);

    std::vector<std::string> with = titles;
    with.push_back("Experiment");
    FramePeer::SetExperimentPages(*frame, true);
    // The second pass updates while the menu is already there; it must keep its place and its
    // items, without a second copy.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        frame->UpdateExperimentMenu();
        EXPECT_EQ(MenuTitles(*bar), with);
        EXPECT_EQ(FramePeer::ExperimentMenuIndex(*frame), 8);
        EXPECT_EQ(DescribeMenu(*bar->GetMenu(8)),
                  (Lines{"Introduction=12977", "Background=12978", "Setup=12979", "Lab=12980", "Appendix=12981"}));
    }
    FramePeer::SetExperimentPages(*frame, false);
    frame->UpdateExperimentMenu();
    EXPECT_EQ(MenuTitles(*bar), titles);
    EXPECT_EQ(FramePeer::ExperimentMenuIndex(*frame), -1);

    // Entering again puts it at the end of the bar again, after a menu added meanwhile.
    bar->Append(new wxMenu, wxT("Later"));
    // "Later" has taken position 8, so the menu now enters at 9, and the index the frame remembers
    // must follow.
    FramePeer::SetExperimentPages(*frame, true);
    frame->UpdateExperimentMenu();
    EXPECT_EQ(bar->GetMenuCount(), 10u);
    EXPECT_EQ(bar->GetMenuLabelText(9), "Experiment");
    EXPECT_EQ(FramePeer::ExperimentMenuIndex(*frame), 9);
}

// The check marks of the rebuilt Advanced menu follow the value bars; while acquiring it
// holds only the offline entries of the first five modules.
TEST_F(MainFrameMenus, AdvancedMenuDuringAndAfterARecording)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const size_t menus = bar->GetMenuCount();
    CProMainWindow* window = frame->GetMainWindow();
    struct Row
    {
        uint32_t view_flags;
        bool pv_checked;
        bool metabolic_checked;
    };
    // One flag is set at a time, and then none, so an item that reacted to the other's flag would
    // fail.
    for (const Row& row : {Row{0x8, true, false}, Row{0x4, false, true}, Row{0x0, false, false}}) {
        SCOPED_TRACE(row.view_flags);
        document().GetCurrentView().m_show_flags = row.view_flags;
        // The window has to take up the changed flags before the menu is rebuilt, because the
        // check marks are set from its bars during the rebuild.
        window->OnViewChanged();
        frame->UpdateScriptingMenu();
        EXPECT_EQ(bar->GetMenuCount(), menus);
        EXPECT_EQ(FramePeer::AdvancedMenuIndex(*frame), 5);
        EXPECT_EQ(bar->GetMenuLabelText(5), "Advanced");
        // Both items are fetched anew in each round, as the rebuild has replaced the menu they
        // belonged to.
        wxMenuItem* pv = bar->GetMenu(5)->FindItem(ID_PVLOOP_PANEL);
        wxMenuItem* metabolic = bar->GetMenu(5)->FindItem(ID_METABOLIC_PANEL);
        ASSERT_TRUE(pv && metabolic);
        EXPECT_EQ(pv->IsChecked(), row.pv_checked);
        EXPECT_EQ(metabolic->IsChecked(), row.metabolic_checked);
    }

    // The OSB item follows the OSB bar, never the mixing-chamber bar.
    struct OsbRow
    {
        bool osb, mixing_chamber;
    };
    // The two bars are always in opposite states, so an item tied to the wrong one would show the
    // reverse mark.
    for (const OsbRow& row : {OsbRow{true, false}, OsbRow{false, true}}) {
        SCOPED_TRACE(row.osb);
        window->OnShowOSBPanel(row.osb, true);
        window->OnShowMetabolicMCPanel(row.mixing_chamber, true);
        frame->UpdateScriptingMenu();
        EXPECT_EQ(bar->GetMenu(5)->FindItem(ID_OSB_PANEL)->IsChecked(), row.osb);
    }
    window->OnDefaultSettings();

    // A value other than 0 makes the rebuild treat the module as acquiring; storing 0 further down
    // ends that.
    CDataModuleTestPeer::m_record(document().DataModule()).store(0x11);
    frame->UpdateScriptingMenu();
    // This pointer is good only until the next UpdateScriptingMenu, so the checks after the
    // recording ask the bar again.
    wxMenu* during = bar->GetMenu(5);
    EXPECT_EQ(during->FindItem(ID_PVLOOP_PANEL), nullptr);
    EXPECT_EQ(during->FindItem(ID_MANAGE_SCRIPTS), nullptr);
    EXPECT_NE(during->FindItem(ID_OFFLINE_PVLOOP_CALC), nullptr);
    // With the count at five, nothing but the offline entries can be in the menu.
    EXPECT_EQ(during->GetMenuItemCount(), 5u);

    CDataModuleTestPeer::m_record(document().DataModule()).store(0);
    frame->UpdateScriptingMenu();
    EXPECT_NE(bar->GetMenu(5)->FindItem(ID_PVLOOP_PANEL), nullptr);
    EXPECT_NE(bar->GetMenu(5)->FindItem(ID_MANAGE_SCRIPTS), nullptr);
    EXPECT_EQ(bar->GetMenuCount(), menus);
}

} // namespace
