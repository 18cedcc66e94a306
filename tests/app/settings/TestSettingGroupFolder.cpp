// Groups built from folder trees, and the order of the curriculum collection.
#include "CSettingGroup.h"

#include "SettingGroupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

using zvotest::GroupEntries;
using zvotest::TempDir;
using zvotest::WriteSettingsFixture;
using zvotest::WriteTextFixture;

// The tree mixes device variants, hidden names, both letter cases, dotted folders and links that
// lead back up. The whole entry list is compared at once, so a missing, doubled or misplaced entry
// fails alike.
TEST(SettingGroupFolder, AFolderTreeGivesOneEntryPerSettingAndEntersEachFolderOnce)
{
    TempDir tree;
    // No Heart.zvoset is written: the three Heart_ files fold into one entry of that name, and its
    // aim is expected empty because there is no plain file to read it from.
    WriteSettingsFixture(tree.Path(), "Heart_X.zvoset", "x");
    WriteSettingsFixture(tree.Path(), "Heart_ZVTA.zvoset", "a");
    WriteSettingsFixture(tree.Path(), "Heart_ZVTB.zvoset", "b");
    // Here the plain file stands beside its variant, so the one Nerve entry has to carry the aim
    // "plain" and not "variant".
    WriteSettingsFixture(tree.Path(), "Nerve_ZVTA.zvoset", "variant");
    WriteSettingsFixture(tree.Path(), "Nerve.zvoset", "plain");
    WriteSettingsFixture(tree.Path(), "Lung.ZVOSET", "upper");
    WriteSettingsFixture(tree.Path(), ".Hidden.zvoset", "hidden");
    WriteSettingsFixture(tree.Path(), ".hidden/Secret.zvoset", "hidden");
    // These two names differ by case alone, so the test needs a case-sensitive file system; both
    // stay as entries, the capital first.
    WriteSettingsFixture(tree.Path(), "Lab/cells.zvoset", "lower");
    WriteSettingsFixture(tree.Path(), "Lab/Cells.zvoset", "capital");
    WriteSettingsFixture(tree.Path(), "Lab/Deep/Inner.zvoset", "inner");
    WriteSettingsFixture(tree.Path(), "Other/Alpha.zvoset", "alpha");
    WriteSettingsFixture(tree.Path(), "Other.v2/Beta.zvoset", "beta");
    WriteTextFixture(tree.Path(), "notes.txt", "not a setting");
    WriteTextFixture(tree.Path(), "group.zvoaim", "Heart\tHeart help\nInner\tInner help\n");
    // A link target counts from the folder the link lies in: up leads from Lab/Deep to the top,
    // sib from Lab to Other, self to the top itself. A walk that followed them without remembering
    // folders would list the same settings again.
    ASSERT_EQ(symlink("../..", zvotest::Utf8(tree.File("Lab/Deep/up")).c_str()), 0);
    ASSERT_EQ(symlink("../Other", zvotest::Utf8(tree.File("Lab/sib")).c_str()), 0);
    ASSERT_EQ(symlink(".", zvotest::Utf8(tree.File("self")).c_str()), 0);
    // Entries before the keyword stay in front; the lines after it are not read.
    const wxString path = WriteTextFixture(tree.Path(), "group.zvogrp",
                                           "BEGIN_SETTING_GROUP:\nFirst^Other/Alpha.zvoset^\n"
                                           "CREATE_AUTO_GROUP_FROM_FOLDER\nLast^Nerve.zvoset^\n");

    CSettingGroup group;
    ASSERT_EQ(group.LoadFile(path, "ZVTA"), 0);
    // The fields are category, path, aim and help. Settings of the top folder get the category
    // zzzzzroot, deeper ones the name of their innermost folder, so Inner stands under Deep and
    // not Lab. Alpha comes twice, since naming it before the keyword does not keep the walk from
    // listing it.
    const std::vector<std::string> expected = {
        "First|Other/Alpha.zvoset|alpha\n|",
        "zzzzzroot|Heart.zvoset||Heart help",
        "zzzzzroot|Lung.ZVOSET|upper\n|",
        "zzzzzroot|Nerve.zvoset|plain\n|",
        "Lab|Lab/Cells.zvoset|capital\n|",
        "Lab|Lab/cells.zvoset|lower\n|",
        "Deep|Lab/Deep/Inner.zvoset|inner\n|Inner help",
        // The link to the sibling is met first and stands for it; the sibling itself and
        // the links back to the top are not entered again.
        "sib|Lab/sib/Alpha.zvoset|alpha\n|",
        "Other|Other.v2/Beta.zvoset|beta\n|",
    };
    EXPECT_EQ(GroupEntries(group, tree.Path()), expected);

    // Handed a folder, its settings take the folder's name (cut at its last dot).
    CSettingGroup folder;
    folder.CreateNewGroupFromFolder(tree.File("Other.v2"));
    EXPECT_EQ(GroupEntries(folder, tree.Path()), std::vector<std::string>{"Other|Other.v2/Beta.zvoset|beta\n|"});
}

struct SortCase
{
    const char* what;
    std::vector<const char*> categories;
    std::vector<const char*> sorted;
};

TEST(SettingGroupFolder, SortingPutsTheCurriculumCategoriesFirst)
{
    // In the second case Tutorial moves from place 4 to place 0, both Foundations follow, then
    // Human Body and Human in their given order. Matching heeds case and the full word Tutorial,
    // so human and Tutorial2 stay behind Zeta as they came.
    const std::vector<SortCase> cases = {
        {"no matching category", {"B", "A", "tutorial"}, {"B", "A", "tutorial"}},
        {"the three passes keep their order",
         {"Zeta", "Human Body", "Foundations", "Human", "Tutorial", "human", "Foundations", "Tutorial2"},
         {"Tutorial", "Foundations", "Foundations", "Human Body", "Human", "Zeta", "human", "Tutorial2"}},
        {"tutorial before foundations", {"Foundations", "Tutorial", "X"}, {"Tutorial", "Foundations", "X"}},
        {"empty", {}, {}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSettingGroup group;
        // The index starts at 99, a place no list here reaches, so an entry that the sort left
        // unnumbered shows up in the check against i.
        for (const char* category : c.categories)
            group.GetSettings().push_back({wxString(category) + ".zvoset", category, "", 99, ""});
        group.SortSettingsVector();
        std::vector<std::string> categories;
        for (size_t i = 0; i < group.GetSettings().size(); ++i) {
            categories.push_back(zvotest::Utf8(group.GetSettings()[i].m_category));
            EXPECT_EQ(group.GetSettings()[i].m_index, static_cast<int>(i));
        }
        EXPECT_EQ(categories, std::vector<std::string>(c.sorted.begin(), c.sorted.end()));
    }
}

TEST(SettingGroupFolder, TheCurriculumCollectionIsSortedWhenLoaded)
{
    TempDir tree;
    // Listed in name order, "Alpha" comes first; the collection puts "Tutorial" first.
    WriteSettingsFixture(tree.Path(), "QOLT/Alpha/Z.zvoset", "z");
    WriteSettingsFixture(tree.Path(), "QOLT/Tutorial/T.zvoset", "t");
    WriteSettingsFixture(tree.Path(), "Plain/Alpha/Z.zvoset", "z");
    WriteSettingsFixture(tree.Path(), "Plain/Tutorial/T.zvoset", "t");
    // Both trees hold the same settings and the same group file. The folder name is the one
    // difference, so it alone can turn the order round.
    for (const char* folder : {"QOLT", "Plain"}) {
        SCOPED_TRACE(folder);
        const wxString path = WriteTextFixture(tree.File(folder), "group.zvogrp", "CREATE_AUTO_GROUP_FROM_FOLDER\n");
        CSettingGroup group;
        ASSERT_EQ(group.LoadFile(path, ""), 0);
        ASSERT_EQ(group.GetSettings().size(), 2u);
        EXPECT_EQ(group.GetSettings()[0].m_category, wxString(folder) == "QOLT" ? "Tutorial" : "Alpha");
    }
}

} // namespace
