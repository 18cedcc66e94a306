// Linking montage electrodes to the display channels of a recording: by input label,
// "Ref" and "Gnd", by title, and the electrode positions the links bring.
#include "MontageTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Recording = zvotest::MontageRecording;

// Makes a channel and links it in one step. The result holds pointers into the recording's display
// list, so the recording must outlive it and must not get further channels meanwhile.
CMontageChannelData Linked(const wxString& active, const wxString& reference, const Recording& recording,
                           int reference_index = CMontageData::NO_REFERENCE)
{
    CMontageChannelData channel(active, reference);
    channel.UpdateEEGMontageChannels(&recording.displays, reference_index);
    return channel;
}

TEST(MontageLinking, ElectrodesLinkByInputLabelOrByTitle)
{
    Recording byLabel;
    for (const char* label : {"FP1", "FP2", "F7", "Cz"})
        byLabel.Add(label, wxString("Title ") + label);
    // No input label here occurs in FP1, F7 or Ref, so only the titles can match, and they stand
    // in another order than the electrodes are asked for.
    Recording byTitle;
    byTitle.Add("A1", "F7");
    byTitle.Add("A2", "FP1");
    byTitle.Add("A3", "Ref");
    // "A1" occurs inside "A10" and comes first, so asking for A10 links channel 0 although channel
    // 1 has the exact label.
    Recording prefix;
    prefix.Add("A1");
    prefix.Add("A10");
    // One electrode by label, the other only by title.
    Recording mixed;
    mixed.Add("FP1", "Fp");
    mixed.Add("A2", "F7");
    mixed.Add("A3", "Ref");
    // The chosen reference channel comes after the Cz input.
    Recording chosen;
    chosen.Add("FP1");
    chosen.Add("Cz");
    // The mapped index 7 differs from the place 2 in the list, which shows that the chosen
    // reference is looked up by mapped index and not by position.
    chosen.Add("A3", "", 7);

    struct Case
    {
        const char* what;
        const Recording* recording;
        const char* active;
        const char* reference;
        int active_at;    // display channel, -1 none
        int reference_at; // display channel, -1 none
        int reference_index = -1;
    };
    // The label has to occur in the electrode name, not the other way round: "FP1-avg" contains
    // "FP1". Titles are tried only if neither electrode was found by label. In the mixed recording
    // FP1 links by label, so F7, known there only as the title of channel 1, stays unlinked.
    const Case cases[] = {
        {"both by input label", &byLabel, "FP1", "F7", 0, 2},
        {"labels occur inside the electrode names", &byLabel, "FP1-avg", "xF7x", 0, 2},
        {"ground has no reference", &byLabel, "FP2", "Gnd", 1, -1},
        {"Ref falls back to the Cz input", &byLabel, "F7", "Ref", 2, 3},
        {"an unknown reference stays unlinked", &byLabel, "FP1", "O2", 0, -1},
        {"by title when no label matches", &byTitle, "FP1", "F7", 1, 0},
        {"Ref by title when nothing matches by label", &byTitle, "FP1", "Ref", 1, 2},
        {"the first input label wins", &prefix, "A10", "Gnd", 0, -1},
        {"no title pass once one electrode was found", &mixed, "FP1", "F7", 0, -1},
        {"no title pass for Ref once the active was found", &mixed, "FP1", "Ref", 0, -1},
        {"Ref through the chosen reference channel", &chosen, "FP1", "Ref", 0, 2, 7},
        {"a chosen reference that is not there falls back to Cz", &chosen, "FP1", "Ref", 0, 1, 8},
        {"the chosen reference serves Ref only", &chosen, "FP1", "Cz", 0, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CMontageChannelData channel = Linked(c.active, c.reference, *c.recording, c.reference_index);
        // The links are compared as addresses, so a channel with the same label at another place
        // would not pass.
        const auto at = [&c](int k) { return k < 0 ? nullptr : &c.recording->displays[static_cast<size_t>(k)]; };
        EXPECT_EQ(channel.m_active_channel, at(c.active_at));
        EXPECT_EQ(channel.m_reference_channel, at(c.reference_at));
    }
}

TEST(MontageLinking, GroundNeverLinksEvenToAChannelTitledGnd)
{
    // Both names exist as titles only, so a title pass would find FP1 at channel 0 and Gnd at
    // channel 1.
    Recording recording;
    recording.Add("A1", "FP1");
    recording.Add("A2", "Gnd");
    const CMontageChannelData channel = Linked("FP1", "Gnd", recording);
    // With the reference not wanted the title pass does not run either.
    EXPECT_EQ(channel.m_active_channel, nullptr);
    EXPECT_EQ(channel.m_reference_channel, nullptr);
}

TEST(MontageLinking, TheChosenReferenceChannelMayBeOfAnyKind)
{
    Recording recording;
    recording.Add("FP1");
    recording.Add("Cz");
    // This channel has no units record and so neither input label nor title to match; its mapped
    // index 130 is the one way to it. The Cz input before it would be the fallback, so a link to
    // channel 2 proves that the choice came first.
    recording.AddWithoutUnits(130);
    const CMontageChannelData channel = Linked("FP1", "Ref", recording, 130);
    EXPECT_EQ(channel.m_active_channel, &recording.displays[0]);
    EXPECT_EQ(channel.m_reference_channel, &recording.displays[2]);
}

TEST(MontageLinking, LinksBringTheInputsPositionsAndRelinkingClearsStaleLinks)
{
    // The units record keeps a pointer to this hardware channel, so it is declared before the
    // recording and is destroyed after it.
    CHardwareChannel fp1;
    fp1.SetPosition(0.5f, -0.25f, 0.75f);
    Recording recording;
    recording.Add("FP1");
    recording.Add("F7");
    recording.Units(0).SetHardwareChannel(&fp1);
    CMontageData montage;
    montage.m_channels = {CMontageChannelData("FP1", "F7"), CMontageChannelData("F7", "T3")};
    // A marker value: T3 is not found, and the check below shows that a failed link becomes null
    // while the position beside it keeps its old numbers. A position therefore means something
    // only together with its link.
    montage.m_channels[1].m_reference_position[0] = 9;
    montage.UpdateEEGMontageChannels(&recording.displays);
    const CMontageChannelData& first = montage.m_channels[0];
    EXPECT_EQ(first.m_active_channel, &recording.displays[0]);
    EXPECT_EQ(first.m_active_position[0], 0.5f);
    EXPECT_EQ(first.m_active_position[1], -0.25f);
    EXPECT_EQ(first.m_active_position[2], 0.75f);
    EXPECT_EQ(first.m_reference_position[0], 0.0f);
    EXPECT_EQ(montage.m_channels[1].m_active_channel, &recording.displays[1]);
    EXPECT_EQ(montage.m_channels[1].m_reference_channel, nullptr);
    EXPECT_EQ(montage.m_channels[1].m_reference_position[0], 9.0f);

    // The layout changes: FP1 is gone.
    Recording other;
    // F7 moves from place 1 to place 0 of a different list. Every link has to be searched anew,
    // since the old pointers still lead into the first recording.
    other.Add("F7");
    montage.UpdateEEGMontageChannels(&other.displays);
    EXPECT_EQ(montage.m_channels[0].m_active_channel, nullptr);
    EXPECT_EQ(montage.m_channels[0].m_reference_channel, &other.displays[0]);
    // Without a display list there is nothing to link to, and the links are cleared rather than
    // kept. This is the way to drop them before the channels go away.
    montage.UpdateEEGMontageChannels(nullptr);
    EXPECT_EQ(montage.m_channels[0].m_reference_channel, nullptr);
}

} // namespace
