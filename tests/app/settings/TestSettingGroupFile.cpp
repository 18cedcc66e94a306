// The group file: what a group file of each form loads into, where a group file is looked
// for, and writing a group so that it loads back the same.
#include "CSettingGroup.h"

#include "SettingGroupFixtures.h"
#include "ZvoReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zvotest::GroupEntries;
using zvotest::TempDir;
using zvotest::WriteSettingsFixture;
using zvotest::WriteTextFixture;

// An expected entry reads category|path|aim|help, the path relative to the test folder. The root
// index is the number of root entries less one, so -1 stands for none.
struct GroupFileCase
{
    const char* what;
    std::string text;
    std::vector<std::string> expected;
    int root_index;
};

TEST(SettingGroupFile, EachFormOfGroupFileLoadsItsEntries)
{
    TempDir tree;
    WriteSettingsFixture(tree.Path(), "Lab1/Heart.zvoset", "beat");
    // Only the variant with the suffix is written; there is no plain Lung.zvoset. The entry naming
    // the plain file can therefore be kept only through the "ZVTA" given to LoadFile.
    WriteSettingsFixture(tree.Path(), "Lab1/Lung_ZVTA.zvoset", "air");
    WriteSettingsFixture(tree.Path(), "Lab1/Other.zvoset", "other");
    WriteSettingsFixture(tree.Path(), "Nerve.zvoset", "spike");
    // A name holding a backslash: the native reading finds it until the Windows reading
    // has taken over for the rest of the file.
    WriteSettingsFixture(tree.Path(), "Lab1\\Heart.zvoset", "literal");
    // A file that exists but is no settings file: its entry must stay, with an empty aim.
    WriteTextFixture(tree.Path(), "plain.txt", "no zip");
    // The help texts lie beside the group file under the same base name. The lines cover two tabs
    // in a row, a further field that is ignored, and blanks round a name, which are trimmed: "
    // Lung " still serves Lung.
    WriteTextFixture(tree.Path(), "group.zvoaim",
                     "Heart\t\tHeart help\tignored\nNerve\tNerve help\n  Lung \tLung help\n");

    // In the carry-over case A finds the file whose name really holds a backslash and reads
    // "literal". B exists only with the backslash taken as a separator, which switches the
    // reading. C names the same text as A but now gets Lab1/Heart.zvoset with "beat". In the root
    // case two of three categories contain "zzzzzroot", so the index is 1, whatever the 3 in the
    // name says.
    const std::vector<GroupFileCase> cases = {
        {"no begin line", "Cat^Nerve.zvoset^\n", {}, -1},
        {"empty file", "", {}, -1},
        {"begin and end are no entries, lines after the end are ignored",
         "BEGIN_SETTING_GROUP:\nCat^Nerve.zvoset^\nEND_SETTING_GROUP:\nCat^Lab1/Heart.zvoset^\n",
         {"Cat|Nerve.zvoset|spike\n|Nerve help"},
         -1},
        {"keywords anywhere in a line",
         "x BEGIN_SETTING_GROUP y\nCat^Nerve.zvoset\n--END_SETTING_GROUP--\n",
         {"Cat|Nerve.zvoset|spike\n|Nerve help"},
         -1},
        {"a missing relative path is dropped, a missing absolute one kept",
         "BEGIN_SETTING_GROUP:\nA^Gone.zvoset^\nB^/nowhere/Gone.zvoset^\nC^plain.txt^\n",
         {"B|/nowhere/Gone.zvoset||", "C|plain.txt||"},
         -1},
        {"the hardware variant keeps the plain name",
         "BEGIN_SETTING_GROUP:\nL^Lab1/Lung.zvoset^\n",
         {"L|Lab1/Lung.zvoset||Lung help"},
         -1},
        {"lines without a caret or a path, and extra fields",
         "BEGIN_SETTING_GROUP:\nno caret\n\nA^^\nB^Nerve.zvoset^more^fields\n",
         {"B|Nerve.zvoset|spike\n|Nerve help"},
         -1},
        {"CR LF ends",
         "BEGIN_SETTING_GROUP:\r\nA^Nerve.zvoset^\r\nB^Nerve.zvoset\r\nEND_SETTING_GROUP:\r\n",
         {"A|Nerve.zvoset|spike\n|Nerve help", "B|Nerve.zvoset|spike\n|Nerve help"},
         -1},
        {"parent and current steps",
         "BEGIN_SETTING_GROUP:\nA^./Lab1/../Nerve.zvoset^\n",
         {"A|Nerve.zvoset|spike\n|Nerve help"},
         -1},
        {"the Windows reading and its carry-over",
         "BEGIN_SETTING_GROUP:\nA^Lab1\\Heart.zvoset^\nB^Lab1\\Other.zvoset^\nC^Lab1\\Heart.zvoset^\n"
         "D^Lab1\\Lung.zvoset^\nE^Lab1/Heart.zvoset^\n",
         {"A|Lab1\\Heart.zvoset|literal\n|", "B|Lab1/Other.zvoset|other\n|", "C|Lab1/Heart.zvoset|beat\n|Heart help",
          "D|Lab1/Lung.zvoset||Lung help", "E|Lab1/Heart.zvoset|beat\n|Heart help"},
         -1},
        {"root counting is a substring test",
         "BEGIN_SETTING_GROUP:\nzzzzzroot3^Nerve.zvoset^\nCat^Nerve.zvoset^\nmyzzzzzrootcat^Nerve.zvoset^\n",
         {"zzzzzroot3|Nerve.zvoset|spike\n|Nerve help", "Cat|Nerve.zvoset|spike\n|Nerve help",
          "myzzzzzrootcat|Nerve.zvoset|spike\n|Nerve help"},
         1},
    };
    for (const GroupFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, because group.zvoaim is found through the name
        // group.zvogrp.
        const wxString path = WriteTextFixture(tree.Path(), "group.zvogrp", c.text);
        CSettingGroup group;
        // A file without a begin line, or an empty one, also loads with 0: it gives an empty group
        // and not an error.
        ASSERT_EQ(group.LoadFile(path, "ZVTA"), 0);
        EXPECT_EQ(GroupEntries(group, tree.Path()), c.expected);
        EXPECT_EQ(group.GetRootIndex(), c.root_index);
        EXPECT_EQ(group.GetGroupFile(), path);
    }
}

TEST(SettingGroupFile, DamagedOrMissingGroupFilesGiveTheirCode)
{
    TempDir tree;
    WriteSettingsFixture(tree.Path(), "Nerve.zvoset", "spike");
    // Bytes that are no UTF-8 in a category: the entry stays, with its path.
    const wxString latin = WriteTextFixture(tree.Path(), "latin.zvogrp",
                                            "BEGIN_SETTING_GROUP:\nM\xfc"
                                            "de^Nerve.zvoset^\n");
    // The literal above is split after \xfc because d and e are hexadecimal digits and would be
    // read as part of the escape.
    CSettingGroup group;
    ASSERT_EQ(group.LoadFile(latin, ""), 0);
    ASSERT_EQ(group.GetSettings().size(), 1u);
    EXPECT_EQ(group.GetSettings()[0].m_path, tree.File("Nerve.zvoset"));
    // Only the presence of a category is asked for; the text that stands in for the bad byte is
    // left open.
    EXPECT_FALSE(group.GetSettings()[0].m_category.empty());

    // Three ways to have no readable file: an empty path, a folder, and a name that does not
    // exist.
    for (const wxString& bad : {wxString(), tree.Path(), tree.File("missing.zvogrp")}) {
        SCOPED_TRACE(zvotest::Utf8(bad));
        // A good file is loaded again first, so that the empty group below is the work of the
        // failed load and not a leftover of the round before.
        ASSERT_EQ(group.LoadFile(latin, ""), 0);
        EXPECT_EQ(group.LoadFile(bad, ""), 50);
        EXPECT_TRUE(group.GetSettings().empty());
        EXPECT_TRUE(group.GetGroupFile().empty());
        EXPECT_EQ(group.GetRootIndex(), -1);
    }
    // The group is empty here, so both indices are out of range and have to give an empty path.
    EXPECT_EQ(group.GetSettingPath(-1), wxString());
    EXPECT_EQ(group.GetSettingPath(0), wxString());
}

TEST(SettingGroupFile, AGroupFileIsLookedForInTheSupportWorkingPathAndCollectionFolders)
{
    TempDir tree;
    // A begin line alone is enough for a load to succeed; the test asks only which file was
    // chosen.
    const std::string body = "BEGIN_SETTING_GROUP:\n";
    const wxString support = tree.File("support");
    const wxString work = tree.File("work");
    const wxString on_path = tree.File("bin");
    // The folder must exist before it can become the working folder. "bin" and "sub" are created
    // later, by the files written into them.
    wxFileName::Mkdir(work, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteTextFixture(support, "Research Settings/lab.zvogrp", body);
    WriteTextFixture(support, "Complete Settings/lab.zvogrp", body);
    zvotest::ScopedWorkingFolder in_work(work);
    // The first PATH entry does not exist and must be passed over. The guards are declared after
    // the tree, so the working folder and PATH are put back before the tree is removed.
    zvotest::ScopedEnv path_variable("PATH", tree.File("none") + ":" + on_path);
    CSettingGroup group;
    group.SetAppSupportFolder(support);

    // By name: PATH before the collections, the collections in their order. By the path as
    // given: the support folder before PATH, the working folder before everything.
    const wxString relative = "sub" + zvotest::SEP + "lab.zvogrp";
    // The same relative path is loaded four times. Before each later load a file is added in a
    // place that comes earlier in the search, so the result has to move there. At first only the
    // collections hold one, and "Complete Settings" wins although "Research Settings" was written
    // first.
    ASSERT_EQ(group.LoadFile(relative, ""), 0);
    EXPECT_EQ(group.GetGroupFile(), support + "/Complete Settings/lab.zvogrp");
    WriteTextFixture(on_path, "lab.zvogrp", body);
    ASSERT_EQ(group.LoadFile(relative, ""), 0);
    EXPECT_EQ(group.GetGroupFile(), on_path + "/lab.zvogrp");
    WriteTextFixture(support, "sub/lab.zvogrp", body);
    ASSERT_EQ(group.LoadFile(relative, ""), 0);
    EXPECT_EQ(group.GetGroupFile(), support + "/sub/lab.zvogrp");
    WriteTextFixture(work, "sub/lab.zvogrp", body);
    ASSERT_EQ(group.LoadFile(relative, ""), 0);
    EXPECT_EQ(group.GetGroupFile(), work + "/sub/lab.zvogrp");

    EXPECT_EQ(group.LoadFile("other.zvogrp", ""), 50);
    // Without a support folder the search still reaches PATH, and the file is found by its name
    // alone, although the folder "nowhere" does not exist.
    CSettingGroup without_support;
    EXPECT_EQ(without_support.LoadFile("nowhere/lab.zvogrp", ""), 0);
    EXPECT_EQ(without_support.GetGroupFile(), on_path + "/lab.zvogrp");
}

TEST(SettingGroupFile, AWrittenGroupLoadsBackTheSameEntries)
{
    TempDir tree;
    const wxString heart = WriteSettingsFixture(tree.Path(), "Lab1/Heart.zvoset", "beat");
    const wxString nerve = WriteSettingsFixture(tree.Path(), "other/Nerve.zvoset", "spike");
    const wxString root = WriteSettingsFixture(tree.Path(), "groups/Intro.zvoset", "first");
    CSettingGroup group;
    // This is the group's own list, not a copy, so the new numbers that WriteFile gives are seen
    // through it below.
    std::vector<CSettingMapInfo>& settings = group.GetSettings();
    // Only path and category are filled in. The aim stays empty here and is no part of the group
    // file.
    settings.push_back({heart, "Cardio", "", 0, ""});
    settings.push_back({root, "zzzzzroot7", "", 0, ""});
    settings.push_back({nerve, wxString::FromUTF8("N\xc3\xa9rf"), "", 0, ""});
    settings.push_back({root, "zzzzzroot", "", 0, ""});

    const wxString path = tree.File("groups/lab.zvogrp");
    ASSERT_EQ(group.WriteFile(path, true), 0);
    // Paths are written relative to the folder of the group file: from "groups", Lab1 is reached
    // by "../Lab1", while Intro.zvoset beside the file needs only its name. Root entries are
    // numbered anew in list order, so "zzzzzroot7" and "zzzzzroot" become 0 and 1.
    EXPECT_EQ(zvotest::FileBytes(path), "BEGIN_SETTING_GROUP:\nCardio^../Lab1/Heart.zvoset^\nzzzzzroot0^Intro.zvoset^\n"
                                        "N\xc3\xa9rf^../other/Nerve.zvoset^\nzzzzzroot1^Intro.zvoset^\n"
                                        "END_SETTING_GROUP:\n");
    // Writing changes the group in memory too, so that its categories agree with the file.
    EXPECT_EQ(settings[1].m_category, "zzzzzroot0");
    EXPECT_EQ(settings[3].m_category, "zzzzzroot1");
    EXPECT_EQ(group.GetRootIndex(), 1);

    CSettingGroup back;
    ASSERT_EQ(back.LoadFile(path, ""), 0);
    ASSERT_EQ(back.GetSettings().size(), settings.size());
    for (size_t i = 0; i < settings.size(); ++i) {
        // The relative paths of the file have become the full ones again.
        EXPECT_EQ(back.GetSettings()[i].m_path, settings[i].m_path);
        EXPECT_EQ(back.GetSettings()[i].m_category, settings[i].m_category);
    }
    // The aim was empty when the group was written; loading takes it from the settings file.
    EXPECT_EQ(back.GetSettings()[0].m_aim, "beat\n");

    // Absolute paths stay as they are without the relative form.
    const wxString absolute = tree.File("absolute.zvogrp");
    ASSERT_EQ(group.WriteFile(absolute, false), 0);
    EXPECT_NE(zvotest::FileBytes(absolute).find("Cardio^" + zvotest::Utf8(heart) + "^\n"), std::string::npos);
}

TEST(SettingGroupFile, AFailedWriteKeepsTheOldFile)
{
    TempDir tree;
    const wxString folder = tree.File("locked");
    const wxString path = WriteTextFixture(folder, "lab.zvogrp", "BEGIN_SETTING_GROUP:\nold^x^\n");
    CSettingGroup group;
    group.GetSettings().push_back({"/a/b.zvoset", "New", "", 0, ""});
    // An empty path is refused with the code for a failed write, before the folder is locked.
    EXPECT_EQ(group.WriteFile("", true), 51);
    std::string why_not;
    // Write protection does not hold for every user or file system, so the helper may give nothing
    // and the test is then skipped with its reason. The object must live until the checks below
    // are done.
    auto locked = zvotest::ReadOnlyFolder::Make(folder, why_not);
    if (!locked)
        GTEST_SKIP() << why_not;
    EXPECT_EQ(group.WriteFile(path, true), 51);
    EXPECT_EQ(zvotest::FileBytes(path), "BEGIN_SETTING_GROUP:\nold^x^\n");
    // One entry means that the old file is alone: the failed write left no temporary file beside
    // it.
    EXPECT_EQ(zvotest::FolderEntries(folder).size(), 1u);
}

} // namespace
