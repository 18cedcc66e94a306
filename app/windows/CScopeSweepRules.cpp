/*
 * Works out what the sweep grid and the sweep choice show from the values passed in, and remembers
 * nothing between calls. Both entry builders collect their sweeps first and then pass the list to
 * AppendAverageEntries, so the two kinds of list end alike. GroupEntries and ToggleSweep change
 * the caller's selection.
 */
#include "CScopeSweepRules.h"

#include "CSweepGroup.h"

#include <wx/intl.h>

#include <algorithm>

CScopeSweepRules::ColumnScroll CScopeSweepRules::ScrollColumns(const std::vector<int>& rights, int grid_width,
                                                               int first, bool show_end)
{
    ColumnScroll scroll;
    const int columns = int(rights.size());
    scroll.range = columns;
    const int right = rights.empty() ? 0 : rights.back();
    // When all columns fit, the thumb fills the range and first stays 0. No columns at a width of
    // zero or more also ends here, which keeps the division below away from zero.
    if (right <= grid_width) {
        scroll.thumb = columns;
        return scroll;
    }
    // With right edges 100, 200, 300, 400 and a width of 200, the thumb is 200 * 4 / 400 = 2. For
    // show_end the first edge beyond 400 - 200 = 200 is 300, so first becomes 2. The long long
    // keeps the product from overflowing an int.
    scroll.thumb = int((long long)grid_width * columns / right);
    scroll.first = first;
    if (show_end) {
        const auto past = std::upper_bound(rights.begin(), rights.end(), right - grid_width);
        if (past != rights.end())
            scroll.first = int(past - rights.begin());
    }
    scroll.first = std::min(std::max(scroll.first, 0), columns - 1);
    return scroll;
}

int CScopeSweepRules::MarkedSweep(int current, int sweeps)
{
    if (sweeps <= 0)
        return -1;
    if (current < 0)
        return sweeps - 1;
    return std::min(current, sweeps - 1);
}

void CScopeSweepRules::AppendAverageEntries(std::vector<SweepChoiceEntry>& entries, bool show_average)
{
    // Counts the sweep entries gathered so far, so this must run after them.
    if (entries.size() < 2)
        return;
    entries.push_back({_("Average"), AVERAGE_ENTRY});
    entries.push_back({show_average ? _("Hide Average") : _("Show Average"), AVERAGE_TOGGLE});
}

std::vector<SweepChoiceEntry>
CScopeSweepRules::SelectedSweepEntries(const wxArrayString& names, const std::vector<int>& selection, bool show_average)
{
    std::vector<SweepChoiceEntry> entries;
    const size_t sweeps = std::min(names.size(), selection.size());
    for (size_t i = 0; i < sweeps; ++i) {
        if (selection[i] != 0)
            entries.push_back({names[i], int(i)});
    }
    AppendAverageEntries(entries, show_average);
    return entries;
}

std::vector<SweepChoiceEntry> CScopeSweepRules::GroupEntries(const CSweepGroup& group, const wxArrayString& names,
                                                             std::vector<int>& selection, bool show_average)
{
    std::vector<SweepChoiceEntry> entries;
    const int sweeps = int(std::min(names.size(), selection.size()));
    if (sweeps == 0)
        return entries;
    for (int sweep : group.m_sweeps) {
        if (sweep < 0 || sweep >= sweeps)
            continue;
        // Marks are added and none is cleared; sweeps selected earlier stay selected.
        selection[size_t(sweep)] = 1;
        entries.push_back({names[size_t(sweep)], sweep});
    }
    if (entries.empty()) {
        selection[0] = 1;
        entries.push_back({names[0], 0});
    }
    AppendAverageEntries(entries, show_average);
    return entries;
}

CScopeSweepRules::Toggle CScopeSweepRules::ToggleSweep(std::vector<int>& selection, int sweep, int current)
{
    if (sweep < 0 || sweep >= int(selection.size()))
        return Toggle::Ignored;
    int& entry = selection[size_t(sweep)];
    if (entry == 0) {
        entry = 1;
        return Toggle::Selected;
    }
    // Tested after the unselected case, so a current sweep that is not selected can still be
    // selected.
    if (sweep == current)
        return Toggle::Refused;
    entry = 0;
    return Toggle::Unselected;
}

int CScopeSweepRules::FindEntry(const std::vector<SweepChoiceEntry>& entries, int value)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].value == value)
            return int(i);
    }
    return -1;
}
