// The built-in montages on a recording from the EEG recorder's inputs, and the builders
// over a montage that held something else.
#include "MontageTestSupport.h"

#include "../datamodule/DataModuleTestPeer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using zvotest::MontageRecording;

// One recorder input. The coordinates are floats so that a linked position can be compared with
// them for exact equality.
struct Electrode
{
    const char* label;
    float x, y, z;
};

// The EEG recorder's first twenty inputs with their head positions.
const Electrode TEN_TWENTY[] = {
    {"FP1", 0.9511f, 0.3090f, 0.0001f},   {"FP2", 0.9511f, -0.3091f, 0},
    {"F7", 0.5878f, 0.8090f, 0},          {"F3", 0.6726f, 0.5399f, 0.5043f},
    {"Fz", 0.7067f, 0, 0.7067f},          {"F4", 0.6726f, -0.5399f, 0.5043f},
    {"F8", 0.5878f, -0.8090f, 0},         {"T3", 0, 1, 0},
    {"C3", 0.0001f, 0.7066f, 0.7066f},    {"Cz", 0.0002f, 0, 1},
    {"C4", 0.0001f, -0.7066f, 0.7066f},   {"T4", 0, -1, 0},
    {"T5", -0.5878f, 0.8090f, -0.0001f},  {"P3", -0.6724f, 0.5401f, 0.5045f},
    {"Pz", -0.7063f, 0, 0.7065f},         {"P4", -0.6724f, -0.5401f, 0.5045f},
    {"T6", -0.5878f, -0.8090f, -0.0001f}, {"O1", -0.9511f, 0.3090f, 0},
    {"O2", -0.9511f, -0.3090f, 0},        {"Oz", -1, 0, 0},
};

// Looks a label up by its full text, case included, and gives null for one not in the table. The
// result points into the constant table and stays good for the whole run.
const Electrode* Find(const wxString& label)
{
    for (const Electrode& e : TEN_TWENTY)
        if (label == e.label)
            return &e;
    return nullptr;
}

// An electrode linked to the input of its own name, with that input's position.
void ExpectLinkedTo(const wxString& label, const CDisplayChannel* link, const float* position)
{
    SCOPED_TRACE(label.utf8_string());
    // A failed ASSERT returns from this helper only, which is enough to keep the next line from
    // using a null link; the calling loop goes on to its next electrode.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_units_settings->m_hardware_label, label);
    const Electrode* e = Find(label);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(position[0], e->x);
    EXPECT_EQ(position[1], e->y);
    EXPECT_EQ(position[2], e->z);
}

// Runs every built-in montage against one recording that has an input for each scalp electrode, so
// a misspelt or unknown electrode name in any of them shows up as a missing link.
TEST(MontageBuiltIns, OnTheTenTwentyInputsEveryElectrodeLinksButTheEarLobes)
{
    MontageRecording recording;
    for (const Electrode& e : TEN_TWENTY)
        recording.AddAt(e.label, e.x, e.y, e.z);
    // These inputs come after the twenty electrodes and have no hardware channel, hence no
    // position. None of them is the partner of an electrode in the checks below.
    for (const char* label : {"B1", "B2", "GSR", "EM"})
        recording.Add(label);
    auto module = std::make_unique<CDataModule>();
    // The montages are held in a local list, so linking them here leaves pointers to this test's
    // channels in that list only. The recording is declared earlier and outlives it.
    std::vector<CMontageData> montages = module->GetEEGMontageData();
    ASSERT_EQ(montages.size(), 23u);
    for (CMontageData& montage : montages) {
        SCOPED_TRACE(montage.m_title.utf8_string());
        montage.UpdateEEGMontageChannels(&recording.displays);
        for (const CMontageChannelData& channel : montage.m_channels) {
            const wxString& active = channel.m_active_label;
            const wxString& reference = channel.m_reference_label;
            // A1 and A2 are no inputs; the other electrode was found by label, so the title
            // pass does not look for them.
            if (active == "A1")
                EXPECT_EQ(channel.m_active_channel, nullptr);
            else
                ExpectLinkedTo(active, channel.m_active_channel, channel.m_active_position);
            // No reference index is passed to the linking above, so "Ref" has to end at the Cz
            // input, with the position of Cz.
            if (reference == "A2")
                EXPECT_EQ(channel.m_reference_channel, nullptr);
            else
                ExpectLinkedTo(reference == "Ref" ? wxString("Cz") : reference, channel.m_reference_channel,
                               channel.m_reference_position);
        }
    }
}

TEST(MontageBuiltIns, ABuilderLeavesNothingOfTheMontageBefore)
{
    MontageRecording recording;
    // The position has no zero in it, so a coordinate that a builder failed to reset cannot pass
    // for a cleared one.
    recording.AddAt("F7", 1, 2, 3);
    CMontageData montage;
    montage.m_title = wxT("Mine");
    montage.m_y_range = 3;
    // Twenty channels are more than the sixteen the next builder makes, so a builder that only
    // overwrote the front of the list would leave four behind. Both electrodes are F7, which gives
    // every channel two links to lose.
    montage.m_channels.assign(20, CMontageChannelData(wxT("F7"), wxT("F7")));
    montage.UpdateEEGMontageChannels(&recording.displays);
    for (CMontageChannelData& channel : montage.m_channels)
        channel.m_power.resize(4);

    montage.CreateMontage_R_16_1();
    EXPECT_EQ(montage.m_title, "Referential Montage: R-16.1 wrt Cz");
    EXPECT_EQ(montage.m_montage_type, CMontageData::TYPE_REFERENTIAL_CZ);
    EXPECT_EQ(montage.m_y_range, 0.5);
    ASSERT_EQ(montage.m_channels.size(), 16u);
    for (const CMontageChannelData& channel : montage.m_channels) {
        EXPECT_EQ(channel.m_active_channel, nullptr);
        EXPECT_EQ(channel.m_reference_channel, nullptr);
        EXPECT_EQ(channel.m_active_position[0], 0.0f);
        EXPECT_EQ(channel.m_active_position[2], 0.0f);
        EXPECT_TRUE(channel.m_power.empty());
        EXPECT_EQ(channel.m_reference_label, "Cz");
    }
    // The first and last labels pin the order of the channels, which the count alone would not.
    EXPECT_EQ(montage.m_channels.front().m_active_label, "F7");
    EXPECT_EQ(montage.m_channels.back().m_active_label, "T6");
    // An 18-channel builder after a 16-channel one.
    montage.CreateMontage_TB_18_2();
    EXPECT_EQ(montage.m_channels.size(), 18u);
    EXPECT_EQ(montage.m_channels[5].m_active_label, "A1");
    EXPECT_EQ(montage.m_channels[10].m_reference_label, "A2");
}

} // namespace
