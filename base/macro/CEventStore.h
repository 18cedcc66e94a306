// How the events page turns its fields into an event and back, without windows.
#pragma once

#include "CEvent.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// What the events page shows of one event, control by control: the trigger type, the two
// value fields (the thresholds, or the period and the repeat count of a timed event), the
// simple threshold, the enabled box, the priority, the mark box, the mapped index of the
// chosen channel, the action code of the chosen action entry, the action's value and the
// selections of the "Enable Events" and "Disable Events" lists (one flag per event offered).
struct CEventPageValues
{
    int type = CEvent::TYPE_NONE;
    double high = 0;
    double low = 0;
    double simple_threshold = 0;
    bool enabled = false;
    int priority = 50;
    bool mark = false;
    // -1 when the channel list is empty.
    int channel = -1;
    int action = CEvent::ACTION_NONE;
    int value = 0;
    std::vector<bool> enable;
    std::vector<bool> disable;
};

// One entry of the action list: its text and the value it carries (the action code + 1).
struct CEventActionEntry
{
    wxString label;
    int attached = 0;
};

// The rules of the events page. An event's enable and disable masks keep one bit per event
// of the list, and the event line of the data file keeps 32 of them, so the page offers
// only the first 32 events for enabling and disabling. Deleting an event moves the later
// events up one position, and their bits in every mask move down with them. An event whose
// macro is no longer on the macro page keeps its action code: the action list shows it as
// a missing macro instead of silently selecting whatever entry stands at that position.
class CEventStore
{
public:
    CEventStore() = delete;

    // The events offered in the two mask lists: the first 32 of `count`.
    static constexpr int MASK_BITS = 32;
    static int OfferedEvents(int count) { return count < MASK_BITS ? count : MASK_BITS; }

    // The action list for the macro names in the macro page's order: "Do Nothing", one
    // "run macro " entry per macro, a missing-macro entry when `action` names a macro past
    // the list, then the eight parameter entries.
    static std::vector<CEventActionEntry> ActionEntries(const std::vector<wxString>& macro_names, int action);
    // The entry of the list that carries the action code; 0 ("Do Nothing") when none does.
    static int EntryOfAction(const std::vector<CEventActionEntry>& entries, int action);
    // The parameter actions show the value field.
    static bool ShowsValue(int action) { return action >= CEvent::ACTION_SET_PARAMETER1; }

    // The page's fields for the event, with a mask list entry per offered event of `count`.
    static CEventPageValues Show(const CEvent& event, int count);
    // Stores the fields into the event. Advanced mode takes every field. Simple mode makes
    // a rising crossing, always enabled, priority 50, no masks; when the simple threshold
    // differs from the stored high threshold it becomes the high threshold and the low one
    // lies 1/50 of the display range below it (of |threshold| without a display range).
    static void Store(CEvent& event, const CEventPageValues& values, bool advanced, bool has_range, double ymin,
                      double ymax);

    // Removes event `k` and its bit from every remaining mask; false when there is no such event.
    static bool Delete(std::vector<CEvent>& events, int k);
    // The mask without bit `k`, the bits above it moved down by one.
    static std::bitset<32> DropBit(const std::bitset<32>& mask, int k);
    static std::bitset<32> MaskOf(const std::vector<bool>& selected);
};
