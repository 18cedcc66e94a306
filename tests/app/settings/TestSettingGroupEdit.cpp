// Adding, deleting and moving the entries of a setting group, as the settings manager does.
#include "CSettingGroup.h"

#include "SettingGroupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using EditEntries = std::vector<std::pair<std::string, std::string>>;

// A group loaded from a group file of "category", "name" entries whose paths are
// /lib/<name>.zvoset, so that its root counter is the one a loaded group has.
CSettingGroup EditGroup(const EditEntries& entries)
{
    // An entry {"A", "a1"} becomes the line "A^/lib/a1.zvoset^". The /lib files need not exist,
    // since a missing absolute path is kept on loading. The folder is deleted on return; the group
    // no longer needs its file.
    zvotest::TempDir folder;
    std::string text = "BEGIN_SETTING_GROUP:\n";
    for (const auto& entry : entries)
        text += entry.first + "^/lib/" + entry.second + ".zvoset^\n";
    text += "END_SETTING_GROUP:\n";
    CSettingGroup group;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot stand in
    // a function that returns one.
    EXPECT_EQ(group.LoadFile(zvotest::WriteTextFixture(folder.Path(), "edit.zvogrp", text), wxString()), 0);
    return group;
}

// An empty name stays an empty path instead of becoming "/lib/.zvoset". The group reads an empty
// path as "no single entry": the end of the list when adding, the whole category when deleting or
// moving.
wxString EditPath(const std::string& name)
{
    return name.empty() ? wxString() : wxT("/lib/") + wxString(name) + wxT(".zvoset");
}

// Writes a group as one line, such as "A:a1 A:a2 zzzzzroot0:r0", so that one comparison covers
// order, categories and file names. Folder and extension are left out.
std::string EditOrder(const CSettingGroup& group)
{
    std::string order;
    for (const CSettingMapInfo& entry : group.GetSettings())
        order += (order.empty() ? "" : " ") + zvotest::Utf8(entry.m_category) + ":" +
                 zvotest::Utf8(wxFileName(entry.m_path).GetName());
    return order;
}

// Every entry of before is still there, once, whatever the order.
void ExpectSameEntries(const CSettingGroup& before, const CSettingGroup& after)
{
    // Entries count up for before and down for after, keyed by path and category. A lost entry
    // leaves 1 and an added or doubled one -1, and equal entries that occur twice are still
    // counted rightly.
    std::map<std::string, int> count;
    for (const CSettingMapInfo& entry : before.GetSettings())
        ++count[zvotest::Utf8(entry.m_path + "|" + entry.m_category)];
    for (const CSettingMapInfo& entry : after.GetSettings())
        --count[zvotest::Utf8(entry.m_path + "|" + entry.m_category)];
    for (const auto& left : count)
        EXPECT_EQ(left.second, 0) << left.first;
}

// Two categories of two entries stand round one root entry. Loading this sets the root counter to
// 0, so the next root entry is numbered 1.
const EditEntries kEditSample = {{"A", "a1"}, {"A", "a2"}, {"zzzzzroot0", "r0"}, {"B", "b1"}, {"B", "b2"}};

TEST(SettingGroupEdit, AddingPutsTheEntryBeforeItsTargetOrAtTheEnd)
{
    struct Row
    {
        const char* name;
        std::string category;
        std::string before;
        // AddSetting may change the category it is given and hands back the name the entry was
        // stored under, which the caller needs to find it again.
        std::string handed_back;
        std::string order;
    };
    // The target counts only if it lies in the same category: with category A and target b1 the
    // entry goes to the end. A root entry ignores both its own number and the target, so
    // "zzzzzroot7" before r0 is stored last as "zzzzzroot1".
    const std::vector<Row> rows = {
        {"before a setting of its category", "A", "a2", "A", "A:a1 A:n A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"before the first of a category", "B", "b1", "B", "A:a1 A:a2 zzzzzroot0:r0 B:n B:b1 B:b2"},
        {"at the end without a before path", "A", "", "A", "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2 A:n"},
        {"at the end when the before path is of another category", "A", "b1", "A",
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2 A:n"},
        {"a root entry takes the next number", "zzzzzroot", "", "zzzzzroot1",
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2 zzzzzroot1:n"},
        {"a numbered root entry is numbered again and goes last", "zzzzzroot7", "r0", "zzzzzroot1",
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2 zzzzzroot1:n"},
        {"a new category", "C", "", "C", "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2 C:n"},
    };
    for (const Row& row : rows) {
        // A new group for each row, since an addition changes the list and may move the root
        // counter on.
        CSettingGroup group = EditGroup(kEditSample);
        wxString category = row.category;
        EXPECT_EQ(group.AddSetting(category, EditPath("n"), EditPath(row.before)), 0) << row.name;
        EXPECT_EQ(zvotest::Utf8(category), row.handed_back) << row.name;
        EXPECT_EQ(EditOrder(group), row.order) << row.name;
    }
}

TEST(SettingGroupEdit, RootEntriesAddedInTurnCountOnFromTheGroupsCounter)
{
    zvotest::TempDir library;
    const wxString file = zvotest::WriteSettingsFixture(library.Path(), "Lab.zvoset", "heart rate");
    // Nothing was loaded into this group, so its numbering starts at 0.
    CSettingGroup group;
    wxString first = CSettingGroup::RootCategory;
    wxString second = CSettingGroup::RootCategory;
    group.AddSetting(first, file, wxString());
    // The same file is added a second time on purpose. Equal paths are no obstacle; the two
    // entries differ by their numbered category.
    group.AddSetting(second, file, wxString());
    EXPECT_EQ(first, "zzzzzroot0");
    EXPECT_EQ(second, "zzzzzroot1");
    ASSERT_EQ(group.GetSettings().size(), 2u);
    // Unlike the /lib paths above this file exists, so the aim is read from it while adding.
    EXPECT_EQ(group.GetSettings()[0].m_aim, "heart rate\n");
    EXPECT_EQ(group.GetSettings()[1].m_path, file);
}

TEST(SettingGroupEdit, DeletingRemovesOneEntryOrAWholeCategory)
{
    struct Row
    {
        const char* name;
        EditEntries group;
        std::string category;
        std::string path;
        // False means that a path was given and not found under that category. Deleting a category
        // that has no entries gives true.
        bool result;
        std::string order;
    };
    // Without a path the category goes wherever its entries stand: A:a1 B:b1 A:a2 leaves B:b1.
    // With a path only the first match goes, so one of two equal entries remains. For a root entry
    // the path decides and the number does not: "zzzzzroot9" with r0 removes "zzzzzroot0".
    const std::vector<Row> rows = {
        {"one setting", kEditSample, "A", "a2", true, "A:a1 zzzzzroot0:r0 B:b1 B:b2"},
        {"a whole category, also apart from its first run",
         {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}},
         "A",
         "",
         true,
         "B:b1"},
        {"an empty category deletes nothing and says so well", kEditSample, "C", "", true,
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"a root entry by its path, whatever its number", kEditSample, "zzzzzroot9", "r0", true, "A:a1 A:a2 B:b1 B:b2"},
        {"the first of two equal entries", {{"A", "a1"}, {"A", "a1"}}, "A", "a1", true, "A:a1"},
        {"a path of another category", kEditSample, "A", "b1", false, "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"a root path that is not a root entry", kEditSample, "zzzzzroot", "a1", false,
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
    };
    for (const Row& row : rows) {
        CSettingGroup group = EditGroup(row.group);
        EXPECT_EQ(group.DeleteSettings(row.category, EditPath(row.path)), row.result) << row.name;
        // The order is checked for failing rows too: a refused deletion must leave the group as it
        // was.
        EXPECT_EQ(EditOrder(group), row.order) << row.name;
    }
}

TEST(SettingGroupEdit, MovingExchangesNeighboursOrBlocksAndNeverLosesAnEntry)
{
    struct Row
    {
        const char* name;
        EditEntries group;
        // Naming the entry's own category here, together with a path, asks for a step inside the
        // category. Another category asks for a whole block to pass that neighbour.
        std::string neighbour;
        std::string category;
        std::string path;
        bool up;
        // 1 answers a step inside a category and 2 a block move; 0 means that the setting could
        // not move or was not found. It does not tell whether the order changed: the very first
        // entry moved up gives 1, and a missing neighbour gives 2, both with the order as before.
        int result;
        std::string order;
    };
    // Category A stands in two runs here. Moving it gathers both and keeps their order: up past B
    // gives a1 a2 b1 c1, down past C gives b1 c1 a1 a2.
    const EditEntries apart = {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}, {"C", "c1"}};
    const std::vector<Row> rows = {
        {"a setting up in its category", kEditSample, "A", "A", "a2", true, 1, "A:a2 A:a1 zzzzzroot0:r0 B:b1 B:b2"},
        {"a setting down in its category", kEditSample, "B", "B", "b1", false, 1, "A:a1 A:a2 zzzzzroot0:r0 B:b2 B:b1"},
        {"the first setting of a later category up", kEditSample, "B", "B", "b1", true, 0,
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"the last setting of a category down", kEditSample, "A", "A", "a2", false, 0,
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"the very first entry up", kEditSample, "A", "A", "a1", true, 1, "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"the last entry of the group down", kEditSample, "B", "B", "b2", false, 0,
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"a setting not in the group", kEditSample, "A", "A", "zz", true, 0, "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"a category block up past a root entry", kEditSample, "zzzzzroot0", "B", "", true, 2,
         "A:a1 A:a2 B:b1 B:b2 zzzzzroot0:r0"},
        {"a category block down past a root entry", kEditSample, "zzzzzroot0", "A", "", false, 2,
         "zzzzzroot0:r0 A:a1 A:a2 B:b1 B:b2"},
        {"a root entry up past a category block", kEditSample, "A", "zzzzzroot0", "r0", true, 2,
         "zzzzzroot0:r0 A:a1 A:a2 B:b1 B:b2"},
        {"a category down past the next",
         {{"A", "a1"}, {"B", "b1"}, {"B", "b2"}, {"C", "c1"}},
         "B",
         "A",
         "",
         false,
         2,
         "B:b1 B:b2 A:a1 C:c1"},
        {"a block standing apart goes whole before the neighbour", apart, "B", "A", "", true, 2, "A:a1 A:a2 B:b1 C:c1"},
        {"a block standing apart goes whole behind the neighbour", apart, "C", "A", "", false, 2,
         "B:b1 C:c1 A:a1 A:a2"},
        {"a neighbour without entries changes nothing", kEditSample, "New", "A", "", false, 2,
         "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
        {"a block and itself changes nothing", kEditSample, "A", "A", "", true, 2, "A:a1 A:a2 zzzzzroot0:r0 B:b1 B:b2"},
    };
    for (const Row& row : rows) {
        // The loaded group is kept unchanged beside the copy that is moved, as the measure for
        // ExpectSameEntries.
        const CSettingGroup before = EditGroup(row.group);
        CSettingGroup group = before;
        EXPECT_EQ(group.MoveSettings(row.neighbour, row.category, EditPath(row.path), row.up), row.result) << row.name;
        EXPECT_EQ(EditOrder(group), row.order) << row.name;
        // The expected order shows only file names and categories; this compares the full paths,
        // and names the entry that was lost or doubled.
        ExpectSameEntries(before, group);
    }
}

} // namespace
