/*
 * Turns an event into the values the page shows and back, builds the list of actions, and keeps
 * the enable and disable masks in step with the event list. The functions hold no state: Show
 * fills a value set from an event, and Store writes an edited one back. Action entries carry the
 * code plus 1, which EntryOfAction matches. Mask bits are positions in the event list, so Delete
 * shifts them whenever it takes an event out.
 */
#include "CEventStore.h"

#include <wx/intl.h>

#include <cmath>

namespace {

constexpr int SIMPLE_PRIORITY = 50;
constexpr float HYSTERESIS_PARTS = 50.0f;

// The parameter entries in their order: set and change of each user parameter.
wxString ParameterLabel(int offset)
{
    // Two entries share a parameter, even offsets setting and odd ones changing: offset 5 gives 5
    // / 2 + 1 = 3, "Change Parameter3 by".
    const int parameter = offset / 2 + 1;
    return wxString::Format(offset % 2 == 0 ? _("Set Parameter%d to") : _("Change Parameter%d by"), parameter);
}

} // namespace

std::vector<CEventActionEntry> CEventStore::ActionEntries(const std::vector<wxString>& macro_names, int action)
{
    std::vector<CEventActionEntry> entries;
    entries.push_back({_("Do Nothing"), CEvent::ACTION_NONE + 1});
    const int count = static_cast<int>(macro_names.size());
    for (int k = 0; k < count; ++k)
        entries.push_back({_("run macro ") + macro_names[static_cast<size_t>(k)], k + 1});
    // Macro codes are positions from 0. With 3 macros, action 5 gets an extra entry "(missing
    // macro 6)" carrying 6; the upper bound keeps parameter codes out of this branch.
    if (action >= count && action <= CEvent::ACTION_LAST_MACRO)
        entries.push_back({_("run macro ") + wxString::Format(_("(missing macro %d)"), action + 1), action + 1});
    const int parameter_entries = CEvent::ACTION_LAST_PARAMETER - CEvent::ACTION_SET_PARAMETER1 + 1;
    for (int offset = 0; offset < parameter_entries; ++offset)
        entries.push_back({ParameterLabel(offset), CEvent::ACTION_SET_PARAMETER1 + offset + 1});
    return entries;
}

int CEventStore::EntryOfAction(const std::vector<CEventActionEntry>& entries, int action)
{
    // Searches by carried value, since a missing-macro entry shifts the parameter entries: after 3
    // macros they start at index 4 without it, at 5 with it.
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].attached == action + 1)
            return static_cast<int>(k);
    return 0;
}

CEventPageValues CEventStore::Show(const CEvent& event, int count)
{
    CEventPageValues values;
    values.type = static_cast<int>(event.m_type);
    values.high = event.m_threshold_high;
    values.low = event.m_threshold_low;
    // The high threshold, so that an event stored again unedited keeps both thresholds.
    values.simple_threshold = event.m_threshold_high;
    values.enabled = event.m_enabled;
    values.priority = event.m_priority;
    values.mark = event.m_add_mark;
    values.channel = static_cast<int>(event.m_channel);
    values.action = event.m_action;
    // Cut toward zero, so 2.7 shows as 2 and -2.7 as -2.
    values.value = ShowsValue(event.m_action) ? static_cast<int>(std::trunc(event.m_value)) : 0;
    const int offered = OfferedEvents(count);
    values.enable.resize(static_cast<size_t>(offered));
    values.disable.resize(static_cast<size_t>(offered));
    for (int k = 0; k < offered; ++k) {
        values.enable[static_cast<size_t>(k)] = event.m_enable_events.test(static_cast<size_t>(k));
        values.disable[static_cast<size_t>(k)] = event.m_disable_events.test(static_cast<size_t>(k));
    }
    return values;
}

void CEventStore::Store(CEvent& event, const CEventPageValues& values, bool advanced, bool has_range, double ymin,
                        double ymax)
{
    // Cleared for both modes; simple mode sets no bits afterwards, so storing in it drops earlier
    // masks.
    event.m_enable_events.reset();
    event.m_disable_events.reset();
    if (advanced) {
        event.m_type = values.type;
        event.m_enabled = values.enabled;
        event.m_threshold_high = values.high;
        event.m_threshold_low = values.low;
        event.m_enable_events = MaskOf(values.enable);
        event.m_disable_events = MaskOf(values.disable);
        event.m_priority = values.priority;
    } else {
        const double v = values.simple_threshold;
        // Show copies the high threshold unchanged, so exact comparison detects an edit; without
        // one the low threshold keeps its own distance. An edit to 10 with a range of -5 to 5
        // gives h = 10 / 50 = 0.2 and a low of about 9.8. Without a range, -20 gives h = 0.4 and
        // about -20.4.
        if (v != event.m_threshold_high) {
            const float h = has_range ? (static_cast<float>(ymax) - static_cast<float>(ymin)) / HYSTERESIS_PARTS
                                      : static_cast<float>(std::fabs(v)) / HYSTERESIS_PARTS;
            event.m_threshold_high = v;
            event.m_threshold_low = v - h;
        }
        event.m_priority = SIMPLE_PRIORITY;
        event.m_enabled = true;
        event.m_type = CEvent::TYPE_POSITIVE_EDGE;
    }
    event.m_add_mark = values.mark;
    event.m_channel = values.channel;
    event.m_action = values.action;
    event.m_value = values.value;
}

std::bitset<32> CEventStore::MaskOf(const std::vector<bool>& selected)
{
    std::bitset<32> mask;
    // Flags past bit 31 are ignored, because bitset::set throws beyond its size; a shorter list
    // leaves the remaining bits clear.
    for (size_t k = 0; k < selected.size() && k < static_cast<size_t>(MASK_BITS); ++k)
        mask.set(k, selected[k]);
    return mask;
}

std::bitset<32> CEventStore::DropBit(const std::bitset<32>& mask, int k)
{
    if (k < 0 || k >= MASK_BITS)
        return mask;
    const uint32_t bits = static_cast<uint32_t>(mask.to_ulong());
    const uint32_t below = k == 0 ? 0u : bits & ((1u << k) - 1u);
    // For bits 10110 and k = 2, below is 10 and above is 1000, together 1010. The last position is
    // handled apart because shifting a 32-bit value by 32 is undefined.
    const uint32_t above = k == MASK_BITS - 1 ? 0u : (bits >> (k + 1)) << k;
    return std::bitset<32>(below | above);
}

bool CEventStore::Delete(std::vector<CEvent>& events, int k)
{
    if (k < 0 || k >= static_cast<int>(events.size()))
        return false;
    events.erase(events.begin() + k);
    // Bit 31 ends up clear when k is below 32, so the event moving from position 32 to 31 starts
    // unselected. For k of 32 or more the masks stay as they are.
    for (CEvent& event : events) {
        event.m_enable_events = DropBit(event.m_enable_events, k);
        event.m_disable_events = DropBit(event.m_disable_events, k);
    }
    return true;
}
