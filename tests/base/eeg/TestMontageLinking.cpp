// Linking montage electrodes to the display channels of a recording: by input label,
// "Ref" and "Gnd", by title, and the electrode positions the links bring.
#include "CChannelUnitsSettings.h"
#include "MontageTestSupport.h"
#include "CDisplayChannel.h"
#include "CHardwareChannel.h"
#include "CMontageData.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Display channels over units records with the given input labels and titles (an empty
// title keeps the default one); the records live in a deque, so their addresses stay.
class Recording
{
public:
    void Add(const wxString& label, const wxString& title = wxString(), int mapped_index = -1)
    {
        m_units.emplace_back();
        m_units.back().m_hardware_label = label;
        if (!title.empty())
            m_units.back().SetTitle(title);
        const int index = mapped_index < 0 ? static_cast<int>(displays.size()) : mapped_index;
        displays.emplace_back(index, 0, &m_units.back(), nullptr);
        displays.back().m_mapped_index = index;
    }
    // A computed channel without a units record of its own.
    void AddWithoutUnits(int mapped_index)
    {
        displays.emplace_back(mapped_index - 128, 3, nullptr, nullptr);
        displays.back().m_mapped_index = mapped_index;
    }
    CChannelUnitsSettings& Units(size_t k) { return m_units[k]; }

    std::vector<CDisplayChannel> displays;

private:
    std::deque<CChannelUnitsSettings> m_units;
};

using RestoreReference = zvotest::RestoreMontageReference;

CMontageChannelData Linked(const wxString& active, const wxString& reference, const Recording& recording)
{
    CMontageChannelData channel(active, reference);
    channel.UpdateEEGMontageChannels(&recording.displays);
    return channel;
}

TEST(MontageLinking, ElectrodesLinkByInputLabelOrByTitle)
{
    RestoreReference restore;
    Recording byLabel;
    for (const char* label : {"FP1", "FP2", "F7", "Cz"})
        byLabel.Add(label, wxString("Title ") + label);
    Recording byTitle;
    byTitle.Add("A1", "F7");
    byTitle.Add("A2", "FP1");
    byTitle.Add("A3", "Ref");
    Recording prefix;
    prefix.Add("A1");
    prefix.Add("A10");

    struct Case
    {
        const char* what;
        const Recording* recording;
        const char* active;
        const char* reference;
        int active_at;    // display channel, -1 none
        int reference_at; // display channel, -1 none
    };
    const Case cases[] = {
        {"both by input label", &byLabel, "FP1", "F7", 0, 2},
        {"labels occur inside the electrode names", &byLabel, "FP1-avg", "xF7x", 0, 2},
        {"ground has no reference", &byLabel, "FP2", "Gnd", 1, -1},
        {"Ref falls back to the Cz input", &byLabel, "F7", "Ref", 2, 3},
        {"an unknown reference stays unlinked", &byLabel, "FP1", "O2", 0, -1},
        {"by title when no label matches", &byTitle, "FP1", "F7", 1, 0},
        {"Ref by title when nothing matches by label", &byTitle, "FP1", "Ref", 1, 2},
        {"the first input label wins", &prefix, "A10", "Gnd", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CMontageChannelData channel = Linked(c.active, c.reference, *c.recording);
        const auto at = [&c](int k) { return k < 0 ? nullptr : &c.recording->displays[static_cast<size_t>(k)]; };
        EXPECT_EQ(channel.m_active_channel, at(c.active_at));
        EXPECT_EQ(channel.m_reference_channel, at(c.reference_at));
    }
}

TEST(MontageLinking, GroundNeverLinksEvenToAChannelTitledGnd)
{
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
    RestoreReference restore;
    Recording recording;
    recording.Add("FP1");
    recording.Add("Cz");
    recording.AddWithoutUnits(130);
    CMontageData::m_reference_ch_index = 130;
    const CMontageChannelData channel = Linked("FP1", "Ref", recording);
    EXPECT_EQ(channel.m_active_channel, &recording.displays[0]);
    EXPECT_EQ(channel.m_reference_channel, &recording.displays[2]);
}

TEST(MontageLinking, LinksBringTheInputsPositionsAndRelinkingClearsStaleLinks)
{
    CHardwareChannel fp1;
    fp1.SetPosition(0.5f, -0.25f, 0.75f);
    Recording recording;
    recording.Add("FP1");
    recording.Add("F7");
    recording.Units(0).SetHardwareChannel(&fp1);
    CMontageData montage;
    montage.m_channels = {CMontageChannelData("FP1", "F7"), CMontageChannelData("F7", "T3")};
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
    other.Add("F7");
    montage.UpdateEEGMontageChannels(&other.displays);
    EXPECT_EQ(montage.m_channels[0].m_active_channel, nullptr);
    EXPECT_EQ(montage.m_channels[0].m_reference_channel, &other.displays[0]);
    montage.UpdateEEGMontageChannels(nullptr);
    EXPECT_EQ(montage.m_channels[0].m_reference_channel, nullptr);
}

} // namespace
