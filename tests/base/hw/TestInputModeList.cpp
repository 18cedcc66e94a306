// The list operations the input managers share: the index rules of New and Delete, what a
// missing current mode stops, name trimming, and what a channel receives.
#include "CChannelUnitsSettings.h"
#include "CHardwareChannel.h"
#include "CInputModeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each field is derived from the position k so that a copied mode can be told from its neighbours:
// the third one gets number 2, high-pass value 200 and code 0x42.
std::vector<CChannelMode> NamedModes(std::initializer_list<const char*> names)
{
    std::vector<CChannelMode> modes;
    int k = 0;
    for (const char* name : names) {
        CChannelMode mode;
        mode.m_name = name;
        mode.m_mode_number = k;
        mode.m_hp_filter = 100 * k;
        mode.m_usb_code = 0x40u + static_cast<unsigned>(k);
        ++k;
        modes.push_back(mode);
    }
    return modes;
}

std::vector<wxString> NamesOf(const std::vector<CChannelMode>& modes)
{
    std::vector<wxString> names;
    for (const CChannelMode& mode : modes)
        names.push_back(mode.m_name);
    return names;
}

} // namespace

// The index after a delete is one less than before but not below 0, and -1 once the list is empty:
// deleting C at 2 selects B at 1, while deleting A at 0 stays at 0, where B now stands.
TEST(InputModeList, DeleteMakesTheModeBeforeCurrent)
{
    const struct
    {
        const char* name;
        std::vector<CChannelMode> modes;
        int current;
        std::vector<wxString> left;
        int current_after;
    } cases[] = {
        {"first of three", NamedModes({"A", "B", "C"}), 0, {"B", "C"}, 0},
        {"middle", NamedModes({"A", "B", "C"}), 1, {"A", "C"}, 0},
        {"last", NamedModes({"A", "B", "C"}), 2, {"A", "B"}, 1},
        {"only", NamedModes({"A"}), 0, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInputModeList list;
        list.Assign(c.modes, c.current);
        EXPECT_TRUE(list.DeleteCurrent());
        EXPECT_EQ(NamesOf(list.Modes()), c.left);
        EXPECT_EQ(list.Current(), c.current_after);
    }
}

// Without a current mode (the channel is off, or the list is empty) nothing acts.
TEST(InputModeList, WithoutACurrentModeNothingChanges)
{
    // Index 3 equals the size and is the first one past the end. Assign stores such an index as
    // given and does not pull it into the list, so Current returns it unchanged.
    for (int current : {-1, 3, 99}) {
        SCOPED_TRACE(current);
        CInputModeList list;
        list.Assign(NamedModes({"A", "B", "C"}), current);
        EXPECT_FALSE(list.Rename("X"));
        EXPECT_FALSE(list.AppendCopy("X"));
        EXPECT_FALSE(list.DeleteCurrent());
        EXPECT_EQ(NamesOf(list.Modes()), (std::vector<wxString>{"A", "B", "C"}));
        EXPECT_EQ(list.Current(), current);
    }
    CInputModeList empty;
    // Index 0 is no current mode either when there is nothing to point at.
    empty.Assign({}, 0);
    EXPECT_FALSE(empty.AppendCopy("X"));
    EXPECT_TRUE(empty.Modes().empty());
}

// New copies the stored mode, every field but the name, and shows the copy.
TEST(InputModeList, AppendCopyKeepsTheStoredFields)
{
    CInputModeList list;
    list.Assign(NamedModes({"A", "B"}), 0);
    // An empty name is accepted. The copy is not renumbered: its number stays 0, that of A, though
    // it stands at index 2, so m_mode_number cannot serve as a position.
    ASSERT_TRUE(list.AppendCopy(""));
    ASSERT_EQ(list.Modes().size(), 3u);
    EXPECT_EQ(list.Current(), 2);
    const CChannelMode& copy = list.Modes()[2];
    EXPECT_EQ(copy.m_name, "");
    EXPECT_EQ(copy.m_mode_number, 0);
    EXPECT_EQ(copy.m_usb_code, 0x40u);
    // The default list does not trim, so the blanks of the new name stay.
    EXPECT_TRUE(list.Rename("  Slow "));
    EXPECT_EQ(list.Modes()[2].m_name, "  Slow ");
}

// Trimming changes the stored modes, not just the names handed out. Tabs count as blanks, and the
// blank after EMG stays because only the front is cut.
TEST(InputModeList, NamesLoseLeadingBlanksOnlyWhenTrimming)
{
    for (bool trim : {true, false}) {
        SCOPED_TRACE(trim);
        CInputModeList list(trim);
        list.Assign(NamedModes({"  ECG", "\tEMG ", ""}), 0);
        const std::vector<wxString> expected =
            trim ? std::vector<wxString>{"ECG", "EMG ", ""} : std::vector<wxString>{"  ECG", "\tEMG ", ""};
        EXPECT_EQ(list.Names(), expected);
        EXPECT_EQ(NamesOf(list.Modes()), expected);
    }
}

TEST(InputModeList, FixedPlacesArePlaces)
{
    CInputModeList list;
    list.Assign(NamedModes({"A", "B", "C"}), 0);
    list.SetFixedCount(2);
    EXPECT_TRUE(list.IsFixed(0));
    EXPECT_TRUE(list.IsFixed(1));
    EXPECT_FALSE(list.IsFixed(2));
    EXPECT_FALSE(list.IsFixed(-1));
    // A fixed place does not stop the delete here; a caller that wants to keep those modes has to
    // ask IsFixed first.
    list.DeleteCurrent();
    // "C" has moved into the second fixed place.
    EXPECT_EQ(list.Modes()[1].m_name, "C");
    EXPECT_TRUE(list.IsFixed(1));
}

// Both channels get equal copies with "Off" first, never their hardware inputs; the
// reference channel's mode past the shorter list is off.
TEST(InputModeList, WriteToGivesEqualCopiesAndKeepsModesInsideTheList)
{
    const struct
    {
        const char* name;
        int reference_mode;
        int reference_after;
    } cases[] = {
        {"reference mode still listed", 1, 1},
        {"reference mode deleted from the end", 2, -1},
        {"reference off", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHardwareChannel input;
        std::vector<CChannelMode> own = NamedModes({"Own"});
        input.SetChRecordingOptions(own);
        CChannelUnitsSettings reference;
        reference.SetHardwareChannel(&input);
        std::vector<CChannelMode> three = NamedModes({"A", "B", "C"});
        // False keeps the list from the bound input, whose single mode Own is checked at the end
        // of the loop.
        reference.SetChannelModeVector(three, false);
        reference.m_mode_index = c.reference_mode;
        CChannelUnitsSettings channel;
        CInputModeList list;
        // Current 2 is C; deleting it leaves A and B with index 1, which WriteTo gives to the
        // channel. The reference keeps its own index if it is below 2, otherwise it becomes -1.
        list.Assign(reference.m_channel_modes, 2);
        list.DeleteCurrent();
        list.WriteTo(&channel, &reference);
        EXPECT_EQ(NamesOf(channel.m_channel_modes), (std::vector<wxString>{"A", "B"}));
        EXPECT_EQ(NamesOf(reference.m_channel_modes), (std::vector<wxString>{"A", "B"}));
        EXPECT_EQ(channel.m_options, reference.m_options);
        ASSERT_EQ(channel.m_options.GetCount(), 3u);
        EXPECT_EQ(channel.m_options[0], "Off");
        EXPECT_EQ(channel.m_mode_index, 1);
        EXPECT_EQ(reference.m_mode_index, c.reference_after);
        ASSERT_EQ(input.m_modes.size(), 1u);
        EXPECT_EQ(input.m_modes[0].m_name, "Own");
    }
    // One channel that is its own reference takes the current index, whatever it was.
    CChannelUnitsSettings alone;
    // Index 1 would still be inside the list of two, so a separate reference would keep it. The -1
    // shows that the channel's rule wins when both arguments are one object.
    std::vector<CChannelMode> two = NamedModes({"A", "B"});
    alone.SetChannelModeVector(two, false);
    alone.m_mode_index = 1;
    CInputModeList list;
    list.Assign(alone.m_channel_modes, -1);
    list.WriteTo(&alone, &alone);
    EXPECT_EQ(alone.m_mode_index, -1);
}
