// The events page's rules without windows: storing in both modes, the action list and its
// codes, the enable and disable masks, and what deleting an event does to the others.
#include "CEventStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the names m0 to m(n-1), so a macro's name tells its index; with n = 0 the list is empty.
std::vector<wxString> EventMacros(int n)
{
    std::vector<wxString> names;
    for (int k = 0; k < n; ++k)
        names.push_back(wxString::Format(wxT("m%d"), k));
    return names;
}

// Fills just the simple threshold and the channel; a test that needs other page fields sets them
// on the returned copy.
CEventPageValues SimpleValues(double threshold)
{
    CEventPageValues values;
    values.simple_threshold = threshold;
    values.channel = 3;
    return values;
}

TEST(EventStore, SimpleStoreMakesARisingCrossingWithHysteresis)
{
    // The expected low threshold lies below the high one by 2 percent of the channel's range: -5
    // to 5 gives a gap of 0.2, so 1 becomes 1 and 0.8, and 0 to 1000 gives 100 and 80. Without a
    // range the gap is 2 percent of the threshold's size, 0.04 for -2. In the third row the
    // entered 3 equals the stored high threshold, so the stored low of 1 stays instead of becoming
    // 2.8.
    struct Case
    {
        const char* what;
        double stored_high, stored_low;
        double threshold;
        bool has_range;
        double ymin, ymax;
        double high, low;
    } cases[] = {
        {"range -5 to 5", 0, 0, 1, true, -5, 5, 1, 0.8},
        {"no display channel", 0, 0, -2, false, 0, 0, -2, -2.04},
        {"unchanged threshold keeps both", 3, 1, 3, true, -5, 5, 3, 1},
        {"range 0 to 1000", 7, 2, 100, true, 0, 1000, 100, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEvent event;
        event.m_threshold_high = c.stored_high;
        event.m_threshold_low = c.stored_low;
        // The masks and the priority start away from the expected 0 and 50, so a store that leaves
        // them alone fails.
        event.m_enable_events = 0xff;
        event.m_disable_events = 0x3;
        event.m_priority = 7;
        CEventPageValues values = SimpleValues(c.threshold);
        // These belong to advanced mode. The simple store has to pass over them: the event still
        // ends as an enabled positive edge with priority 50 and empty masks.
        values.enable = {true, true};
        values.priority = 90;
        values.type = CEvent::TYPE_IN_WINDOW;
        CEventStore::Store(event, values, false, c.has_range, c.ymin, c.ymax);
        EXPECT_DOUBLE_EQ(event.m_threshold_high, c.high);
        // The low threshold is computed, so it is compared with a tolerance, while the high one
        // must be the entered number.
        EXPECT_NEAR(event.m_threshold_low, c.low, 1e-6);
        EXPECT_EQ(event.m_type, CEvent::TYPE_POSITIVE_EDGE);
        EXPECT_TRUE(event.m_enabled);
        EXPECT_EQ(event.m_priority, 50);
        EXPECT_EQ(event.m_enable_events.to_ulong(), 0u);
        EXPECT_EQ(event.m_disable_events.to_ulong(), 0u);
        EXPECT_EQ(event.m_channel, 3);
    }
}

// An event shown and stored again without an edit is the event it was, in either mode.
TEST(EventStore, ShownEventStoredUneditedIsUnchanged)
{
    CEvent event;
    event.m_type = CEvent::TYPE_POSITIVE_EDGE;
    event.m_threshold_high = 2.5;
    // A low threshold worked out afresh for the range -10 to 10 would be 2.5 - 0.4 = 2.1, so 1.25
    // survives only if the store notices that the threshold was not edited.
    event.m_threshold_low = 1.25;
    event.m_enabled = true;
    event.m_channel = 129;
    event.m_action = 10005;
    event.m_value = 7;
    event.m_enable_events = 0x5;
    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced ? "advanced" : "simple");
        // The store works on a copy, so the second mode starts from the same event as the first.
        CEvent again = event;
        CEventStore::Store(again, CEventStore::Show(event, 3), advanced, true, -10, 10);
        // The comparison is exact, because a round trip that rounds would alter an event each time
        // its page is left.
        EXPECT_EQ(again.m_threshold_high, event.m_threshold_high);
        EXPECT_EQ(again.m_threshold_low, event.m_threshold_low);
        EXPECT_EQ(again.m_action, 10005);
        EXPECT_EQ(again.m_value, 7);
        EXPECT_EQ(again.m_channel, 129);
        // Simple mode clears the masks, so just the advanced round trip can return 0x5. The three
        // events offered by Show cover its bits 0 and 2.
        if (advanced)
            EXPECT_EQ(again.m_enable_events.to_ulong(), 5u);
    }
}

TEST(EventStore, AdvancedStoreTakesEveryFieldAndMasksFromSelections)
{
    CEvent event;
    CEventPageValues values;
    values.type = CEvent::TYPE_OUT_OF_WINDOW;
    values.high = 4;
    values.low = -4;
    values.enabled = true;
    values.priority = 80;
    values.mark = true;
    values.channel = 96;
    values.action = 2;
    // Position k of a selection list becomes bit k of the mask: true, false, true gives 1 + 4 = 5,
    // and false, true, false gives 2.
    values.enable = {true, false, true};
    values.disable = {false, true, false};
    // No range is passed, since advanced mode takes both thresholds as entered and derives
    // neither.
    CEventStore::Store(event, values, true, false, 0, 0);
    EXPECT_EQ(event.m_type, CEvent::TYPE_OUT_OF_WINDOW);
    EXPECT_EQ(event.m_threshold_high, 4);
    EXPECT_EQ(event.m_threshold_low, -4);
    EXPECT_TRUE(event.m_enabled);
    EXPECT_EQ(event.m_priority, 80);
    EXPECT_TRUE(event.m_add_mark);
    EXPECT_EQ(event.m_channel, 96);
    EXPECT_EQ(event.m_action, 2);
    EXPECT_EQ(event.m_enable_events.to_ulong(), 5u);
    EXPECT_EQ(event.m_disable_events.to_ulong(), 2u);
}

// The action list with n macros: each entry's code, and the entry each code selects.
TEST(EventStore, ActionCodesAndEntries)
{
    for (const int n : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << n << " macros");
        const std::vector<CEventActionEntry> entries = CEventStore::ActionEntries(EventMacros(n), CEvent::ACTION_NONE);
        // The list holds one entry for doing nothing, n macros and eight parameter actions, which
        // makes n + 9.
        ASSERT_EQ(entries.size(), static_cast<size_t>(n + 9));
        EXPECT_EQ(entries[0].label, "Do Nothing");
        // An entry's attached number is its action code plus one, so 0 stands for no action and
        // code 10000 is attached as 10001.
        EXPECT_EQ(entries[0].attached, 0);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(entries[static_cast<size_t>(k + 1)].label, wxString::Format(wxT("run macro m%d"), k));
            EXPECT_EQ(CEventStore::EntryOfAction(entries, k), k + 1);
        }
        EXPECT_EQ(entries[static_cast<size_t>(n + 1)].label, "Set Parameter1 to");
        EXPECT_EQ(entries[static_cast<size_t>(n + 6)].label, "Change Parameter3 by");
        EXPECT_EQ(entries[static_cast<size_t>(n + 8)].label, "Change Parameter4 by");
        // The parameter actions follow the macros in code order, a Set and a Change for each of
        // four parameters. With three macros, code 10005 is entry 3 + 1 + 5 = 9, labelled "Change
        // Parameter3 by".
        for (int code = 10000; code <= 10007; ++code) {
            const int entry = CEventStore::EntryOfAction(entries, code);
            EXPECT_EQ(entry, n + 1 + code - 10000);
            EXPECT_EQ(entries[static_cast<size_t>(entry)].attached - 1, code);
        }
        EXPECT_EQ(CEventStore::EntryOfAction(entries, CEvent::ACTION_NONE), 0);
    }
    EXPECT_FALSE(CEventStore::ShowsValue(CEvent::ACTION_NONE));
    // Codes below 10000 are macro indexes and take no value, so 9999 is the last code without one.
    EXPECT_FALSE(CEventStore::ShowsValue(9999));
    EXPECT_TRUE(CEventStore::ShowsValue(10000));
}

// A macro removed from the macro page: the event keeps its code behind an entry of its own,
// rather than taking a parameter action that happens to stand at that position.
TEST(EventStore, MissingMacroKeepsItsCode)
{
    // Two macros have the codes 0 and 1, so code 4 has no macro. It gets an entry after them, at
    // position 3, which makes 2 + 9 + 1 = 12 and moves the parameter actions down by one. Taking
    // code + 1 as the position would select entry 5, a parameter action.
    const std::vector<CEventActionEntry> entries = CEventStore::ActionEntries(EventMacros(2), 4);
    ASSERT_EQ(entries.size(), 12u);
    const int entry = CEventStore::EntryOfAction(entries, 4);
    EXPECT_EQ(entry, 3);
    EXPECT_EQ(entries[3].attached - 1, 4);
    EXPECT_TRUE(entries[3].label.StartsWith(wxT("run macro ")));
    EXPECT_EQ(entries[4].label, "Set Parameter1 to");
    EXPECT_EQ(CEventStore::EntryOfAction(entries, 10000), 4);
}

TEST(EventStore, ShowTruncatesTheValueAndOffersThirtyTwoEvents)
{
    CEvent event;
    event.m_action = 10005;
    // The value is cut, not rounded: 7.9 shows as 7.
    event.m_value = 7.9;
    event.m_enable_events.set(31);
    event.m_disable_events.set(0);
    // Forty events are more than a 32-bit mask can name, so the page offers 32. Bits 31 and 0
    // check both ends.
    const CEventPageValues values = CEventStore::Show(event, 40);
    EXPECT_EQ(values.value, 7);
    ASSERT_EQ(values.enable.size(), 32u);
    EXPECT_TRUE(values.enable[31]);
    EXPECT_TRUE(values.disable[0]);
    EXPECT_EQ(values.simple_threshold, event.m_threshold_high);
    EXPECT_EQ(CEventStore::OfferedEvents(3), 3);
    EXPECT_EQ(CEventStore::OfferedEvents(33), 32);
    // The flags from 32 to 39 have no bit and must be dropped; std::bitset::set throws for such a
    // position.
    std::vector<bool> selected(40, true);
    EXPECT_EQ(CEventStore::MaskOf(selected).to_ulong(), 0xffffffffu);
}

// Deleting event k: the later events move up, and so do their bits in every mask.
TEST(EventStore, DeleteRenumbersEveryMask)
{
    // Bits below k stay, bit k goes and the bits above it move down by one. For 0b1011 and k = 1,
    // bit 0 stays and bit 3 becomes bit 2, giving 0b101. With k = 31 there is nothing above to
    // move.
    struct Case
    {
        int k;
        unsigned long before, after;
    } cases[] = {
        {0, 0b1011, 0b101}, {1, 0b1011, 0b101},   {3, 0b1011, 0b011},
        {2, 0b0100, 0},     {31, 0x80000001u, 1}, {0, 0xffffffffu, 0x7fffffffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " mask " << c.before);
        EXPECT_EQ(CEventStore::DropBit(std::bitset<32>(c.before), c.k).to_ulong(), c.after);
    }
    std::vector<CEvent> events(4);
    // The mark text serves as an identity that shows which event stands at an index after the
    // deletion.
    for (size_t k = 0; k < events.size(); ++k)
        events[k].m_mark_text = wxString::Format(wxT("e%zu"), k);
    events[0].m_enable_events = 0b1100;  // e2, e3
    events[3].m_disable_events = 0b0011; // e0, e1
    ASSERT_TRUE(CEventStore::Delete(events, 1));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].m_mark_text, "e2");
    // Bits 2 and 3 become 1 and 2, so e0 still points at e2 and e3. The last event, now at index
    // 2, loses its bit for e1 and keeps the one for e0.
    EXPECT_EQ(events[0].m_enable_events.to_ulong(), 0b110u);
    EXPECT_EQ(events[2].m_disable_events.to_ulong(), 0b001u);
    // Three events are left, so index 3 is one past the end; like -1 it is refused.
    EXPECT_FALSE(CEventStore::Delete(events, 3));
    EXPECT_FALSE(CEventStore::Delete(events, -1));
}

} // namespace
