// The rules behind the scope window's sweep grid and choice: column scrolling, the marked
// sweep, the choice entries of a selection and of a group, and clicks on sweep columns.
#include "CScopeSweepRules.h"
#include "CSweepGroup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Entries = std::vector<SweepChoiceEntry>;

wxArrayString Names(int count)
{
    wxArrayString names;
    for (int i = 0; i < count; ++i)
        names.Add(wxString::Format(wxT("S%d"), i));
    return names;
}

CSweepGroup Group(std::initializer_list<int> sweeps)
{
    CSweepGroup group;
    group.m_name = wxT("G");
    for (int sweep : sweeps)
        group.AddSweep(sweep);
    return group;
}

TEST(ScopeSweepRules, ColumnScrollingFollowsTheBarOrShowsTheEnd)
{
    struct Case
    {
        std::vector<int> rights;
        int width;
        int first;
        bool show_end;
        int want_first, want_thumb, want_range;
    };
    const Case cases[] = {
        // Everything fits: back to the start, the whole range in the thumb.
        {{20, 40, 60}, 100, 2, false, 0, 3, 3},
        {{20, 40, 60}, 60, 1, true, 0, 3, 3},
        // Too wide: the thumb is the grid's share, product first; the bar's position stays.
        {{50, 100, 150, 200}, 120, 1, false, 1, 2, 4},
        // The end shown: the first column whose right edge passes R - W.
        {{50, 100, 150, 200}, 120, 0, true, 1, 2, 4},
        {{30, 60, 90, 120, 150}, 100, 0, true, 1, 3, 5},
        {{30, 60, 90, 120, 150}, 70, 4, true, 2, 2, 5},
        // A position beyond the columns stays inside them.
        {{50, 100, 150, 200}, 120, 9, false, 3, 2, 4},
        // No columns.
        {{}, 100, 3, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CScopeSweepRules::ColumnScroll s =
            CScopeSweepRules::ScrollColumns(c.rights, c.width, c.first, c.show_end);
        EXPECT_EQ(s.first, c.want_first) << c.width << " " << c.first;
        EXPECT_EQ(s.thumb, c.want_thumb) << c.width << " " << c.first;
        EXPECT_EQ(s.range, c.want_range) << c.width << " " << c.first;
    }
}

TEST(ScopeSweepRules, TheMarkedSweepIsTheCurrentOrTheLast)
{
    EXPECT_EQ(CScopeSweepRules::MarkedSweep(2, 5), 2);
    EXPECT_EQ(CScopeSweepRules::MarkedSweep(-1, 5), 4);
    EXPECT_EQ(CScopeSweepRules::MarkedSweep(7, 5), 4);
    EXPECT_EQ(CScopeSweepRules::MarkedSweep(-1, 0), -1);
    EXPECT_EQ(CScopeSweepRules::MarkedSweep(0, 0), -1);
}

TEST(ScopeSweepRules, TheChoiceListsTheSelectedSweepsAndTheAverageFromTwoOn)
{
    const wxArrayString names = Names(5);
    EXPECT_EQ(CScopeSweepRules::SelectedSweepEntries(names, {0, 0, 1, 0, 0}, true), (Entries{{wxT("S2"), 2}}));
    EXPECT_EQ(CScopeSweepRules::SelectedSweepEntries(names, {0, 1, 0, 1, 0}, true),
              (Entries{{wxT("S1"), 1}, {wxT("S3"), 3}, {wxT("Average"), 10000}, {wxT("Hide Average"), 10001}}));
    EXPECT_EQ(CScopeSweepRules::SelectedSweepEntries(names, {1, 1, 0, 0, 0}, false).back(),
              (SweepChoiceEntry{wxT("Show Average"), 10001}));
    EXPECT_TRUE(CScopeSweepRules::SelectedSweepEntries(wxArrayString(), {}, true).empty());
}

TEST(ScopeSweepRules, GroupEntriesMarkTheGroupsSweepsOrFallBackToSweepZero)
{
    struct Case
    {
        std::vector<int> group;
        Entries want;
        std::vector<int> selection;
    };
    const Case cases[] = {
        {{3}, {{wxT("S3"), 3}}, {0, 0, 0, 1}},
        {{1, 2}, {{wxT("S1"), 1}, {wxT("S2"), 2}, {wxT("Average"), 10000}, {wxT("Hide Average"), 10001}}, {0, 1, 1, 0}},
        // Indices beyond the last sweep are passed over.
        {{2, 9}, {{wxT("S2"), 2}}, {0, 0, 1, 0}},
        // An empty group, or one of missing sweeps only, shows sweep 0.
        {{}, {{wxT("S0"), 0}}, {1, 0, 0, 0}},
        {{7, 9}, {{wxT("S0"), 0}}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CSweepGroup group;
        for (int sweep : c.group)
            group.AddSweep(sweep);
        const CSweepGroup before = group;
        std::vector<int> selection(4, 0);
        EXPECT_EQ(CScopeSweepRules::GroupEntries(group, Names(4), selection, true), c.want);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(group.m_sweeps, before.m_sweeps);
    }
    // Without sweeps nothing is listed or marked.
    std::vector<int> none;
    EXPECT_TRUE(CScopeSweepRules::GroupEntries(Group({0, 1}), wxArrayString(), none, true).empty());
}

TEST(ScopeSweepRules, AClickSelectsOrUnselectsButNeverTheCurrentSweep)
{
    using Toggle = CScopeSweepRules::Toggle;
    std::vector<int> selection = {0, 1, 0, 1};
    EXPECT_EQ(CScopeSweepRules::ToggleSweep(selection, 2, 1), Toggle::Selected);
    EXPECT_EQ(selection, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(CScopeSweepRules::ToggleSweep(selection, 1, 1), Toggle::Refused);
    EXPECT_EQ(selection, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(CScopeSweepRules::ToggleSweep(selection, 3, 1), Toggle::Unselected);
    EXPECT_EQ(selection, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(CScopeSweepRules::ToggleSweep(selection, 4, 1), Toggle::Ignored);
    EXPECT_EQ(CScopeSweepRules::ToggleSweep(selection, -1, 1), Toggle::Ignored);
    EXPECT_EQ(selection, (std::vector<int>{0, 1, 1, 0}));
}

} // namespace
