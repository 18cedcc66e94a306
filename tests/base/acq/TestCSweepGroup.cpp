// Sweep groups: the set of sweep numbers and the group's text line.
#include "CSweepGroup.h"

#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Line(const CSweepGroup& group)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(group.Save(out));
    return zvotest::BytesOf(out);
}

std::vector<int> Sweeps(const CSweepGroup& group)
{
    return std::vector<int>(group.m_sweeps.begin(), group.m_sweeps.end());
}

TEST(SweepGroup, AddAndRemoveKeepEachNumberOnceInOrder)
{
    CSweepGroup group;
    EXPECT_EQ(group.AddSweep(5), 0);
    EXPECT_EQ(group.AddSweep(0), 0);
    EXPECT_EQ(group.AddSweep(2), 0);
    EXPECT_EQ(group.AddSweep(-3), 0);
    EXPECT_EQ(group.AddSweep(2), 49);
    EXPECT_EQ(group.RemoveSweep(9), 0);
    EXPECT_EQ(Sweeps(group), (std::vector<int>{-3, 0, 2, 5}));
    EXPECT_EQ(group.RemoveSweep(0), 0);
    EXPECT_EQ(Sweeps(group), (std::vector<int>{-3, 2, 5}));
}

TEST(SweepGroup, LinesAreWrittenInAscendingOrderAndReadBack)
{
    CSweepGroup control;
    control.m_name = "Control";
    for (int n : {5, 0, 2, -1})
        control.AddSweep(n);
    EXPECT_EQ(Line(control), "SWEEP_GROUP_SETTING: Control: -1: 0: 2: 5: \n");
    CSweepGroup empty;
    empty.m_name = "Group3";
    EXPECT_EQ(Line(empty), "SWEEP_GROUP_SETTING: Group3: \n");

    wxMemoryOutputStream out;
    control.Save(out);
    empty.Save(out);
    EXPECT_TRUE(CSweepGroup::EndHeader(out));
    zvotest::TextInput in(zvotest::BytesOf(out));
    CSweepGroup a;
    CSweepGroup b;
    CSweepGroup c;
    c.m_name = "kept";
    c.AddSweep(4);
    ASSERT_TRUE(a.Read(in.stream));
    ASSERT_TRUE(b.Read(in.stream));
    EXPECT_FALSE(c.Read(in.stream)) << "the closing line";
    EXPECT_FALSE(c.Read(in.stream)) << "the end of the stream";
    EXPECT_EQ(Line(a), Line(control));
    EXPECT_EQ(b.m_name, "Group3");
    EXPECT_TRUE(b.m_sweeps.empty());
    EXPECT_EQ(c.m_name, "kept");
    EXPECT_EQ(Sweeps(c), std::vector<int>{4});
}

TEST(SweepGroup, ReadingOneLine)
{
    struct Case
    {
        const char* line;
        bool result;
        const char* name;
        std::vector<int> sweeps;
    };
    const std::vector<Case> cases = {
        {"SWEEP_GROUP_SETTING:   Drug  : 3: 7: \n", true, "Drug  ", {3, 7}},
        {"x SWEEP_GROUP_SETTING: Pre: 1: \n", true, "Pre", {1}},
        {"SWEEP_GROUP_SETTING: R: 4: 4: 1: 4: \n", true, "R", {1, 4}},
        {"SWEEP_GROUP_SETTING: W: two: 3x: 99999999999: 8: \n", true, "W", {8}},
        {"SWEEP_GROUP_SETTING", true, "", {}},
        {"SWEEP_GROUP_SETTING: E: END_SWEEP_GROUPS: \n", false, "old", {9}},
        {"BEGIN_SWEEP_GROUPS\n", false, "old", {9}},
        {"", false, "old", {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CSweepGroup group;
        group.m_name = "old";
        group.AddSweep(9);
        zvotest::TextInput in(c.line);
        EXPECT_EQ(group.Read(in.stream), c.result);
        EXPECT_EQ(group.m_name, c.name);
        EXPECT_EQ(Sweeps(group), c.sweeps);
    }
}

// The record has no escaping, so the separators of a name are written as blanks: every
// group of a list comes back, the ones after such a name included.
TEST(SweepGroup, SeparatorsInNamesAreWrittenAsBlanks)
{
    struct Case
    {
        const char* name;
        const char* written;
        const char* read;
    };
    const std::vector<Case> cases = {
        {"Drug: 5 mg", "Drug  5 mg", "Drug  5 mg"},
        {"two\nlines", "two lines", "two lines"},
        {"dos\r\nline", "dos  line", "dos  line"},
        {"old mac\rname", "old mac name", "old mac name"},
        {":12: 3", " 12  3", "12  3"},
        {"  padded  ", "  padded  ", "padded  "},
        {"\n", " ", ""},
        {"", "", ""},
    };
    wxMemoryOutputStream out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSweepGroup group;
        group.m_name = c.name;
        group.AddSweep(1);
        EXPECT_EQ(Line(group), std::string("SWEEP_GROUP_SETTING: ") + c.written + ": 1: \n");
        EXPECT_EQ(group.m_name, c.name) << "the group itself keeps its name";
        group.Save(out);
    }
    CSweepGroup::EndHeader(out);

    zvotest::TextInput in(zvotest::BytesOf(out));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSweepGroup group;
        ASSERT_TRUE(group.Read(in.stream));
        EXPECT_EQ(group.m_name, c.read);
        EXPECT_EQ(Sweeps(group), std::vector<int>{1});
    }
    CSweepGroup end;
    EXPECT_FALSE(end.Read(in.stream));
    EXPECT_EQ(CSweepGroup::RecordName(wxString::FromUTF8("Grüße:\r\n")), wxString::FromUTF8("Grüße   "));
}

} // namespace
