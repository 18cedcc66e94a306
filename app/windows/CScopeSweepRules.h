// What the scope window's sweep grid and sweep choice show: plain rules over the sweep
// names, the selection and the groups, kept apart from the controls that show them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class CSweepGroup;

// One entry of the sweep choice: a sweep (its index), the average or the average toggle.
struct SweepChoiceEntry
{
    wxString text;
    int value = 0;

    bool operator==(const SweepChoiceEntry& other) const { return text == other.text && value == other.value; }
};

// Static rules only; the selection holds one entry per sweep, 1 selected and 0 not.
class CScopeSweepRules
{
public:
    CScopeSweepRules() = delete;

    static constexpr int AVERAGE_ENTRY = 10000;
    static constexpr int AVERAGE_TOGGLE = 10001;

    // Where the sweep grid's scroll bar stands: position first, thumb and page thumb,
    // range columns.
    struct ColumnScroll
    {
        int first = 0;
        int thumb = 0;
        int range = 0;
    };
    // rights: the right edge of every column at its label's width; first: the bar's thumb
    // position. With show_end the grid scrolls so that its last columns show.
    static ColumnScroll ScrollColumns(const std::vector<int>& rights, int grid_width, int first, bool show_end);

    // The sweep a sweep-mode rebuild marks: the current one, the last while none is
    // current; -1 without sweeps.
    static int MarkedSweep(int current, int sweeps);

    // "Average" and the toggle, appended to a choice of two or more sweeps.
    static void AppendAverageEntries(std::vector<SweepChoiceEntry>& entries, bool show_average);
    // One entry per selected sweep in sweep order, then the average entries.
    static std::vector<SweepChoiceEntry> SelectedSweepEntries(const wxArrayString& names,
                                                              const std::vector<int>& selection, bool show_average);
    // The group's sweeps that exist, each marked in the selection, then the average
    // entries; a group without such a sweep shows sweep 0, leaving the group as it is.
    // Nothing without sweeps.
    static std::vector<SweepChoiceEntry> GroupEntries(const CSweepGroup& group, const wxArrayString& names,
                                                      std::vector<int>& selection, bool show_average);

    enum class Toggle
    {
        Selected,
        // The current sweep stays selected.
        Refused,
        Unselected,
        // No such sweep.
        Ignored,
    };
    // A click on a sweep's column in sweep mode.
    static Toggle ToggleSweep(std::vector<int>& selection, int sweep, int current);

    // The entry that names value; -1 when none does.
    static int FindEntry(const std::vector<SweepChoiceEntry>& entries, int value);
};
