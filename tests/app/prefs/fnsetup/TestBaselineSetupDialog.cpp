// The baseline set-up: the channels offered in both lists, the selections a record opens
// with, the seconds as shown and stored, and what OK and Cancel write through the
// dispatcher.
#include "FnSetupHarness.h"

#include "CBaselineSetupDialog.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

// Inputs 1 (in use) and 2 (displayed only), input 3 off, an output and a digital input,
// then computed channels 0 to 2, the second one the baseline channel (main input 2,
// reference input 1, 30 s), the third one after it.
CAcquisitionSettings BaselineChannels(double seconds = 30, int main = 1, int reference = 0)
{
    // The seconds sit in parameter slot 1, between a 0 and the fillers 7, 8 and 9. The fillers are
    // distinct and nonzero, so an OK that cleared or shifted the neighbouring slots would leave
    // different numbers behind.
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(1000)
                                        .MixedRawChannels()
                                        .Computed(1, 0, "Rate")
                                        .Computed(24, 2, "Baseline", 0, {0, seconds, 7, 8, 9})
                                        .Computed(1, 0, "Later")
                                        .Build();
    // Record 1 is the second computed channel, mapped index 129: computed channels count from 128,
    // so 128 comes before it and 130 after it. Slots 0 and 1 hold the main and the reference
    // source; 5 and 6 fill the two slots that OK has to leave as they are.
    CCompChannelSettings& entry = settings.m_comp_settings[1];
    entry.m_source_channels[0] = main;
    entry.m_source_channels[1] = reference;
    entry.m_source_channels[2] = 5;
    entry.m_source_channels[3] = 6;
    return settings;
}

TEST(BaselineSetupDialog, BothListsOfferTheChannelsBeforeThisOne)
{
    CAcquisitionSettings settings = BaselineChannels();
    CBaselineSetupDialog dialog(nullptr);
    dialog.SetDialogParameters(&settings, 1);
    // For record 1 the offered channels are the raw ones in use or displayed, then computed
    // channel 0 (128). The channel itself (129) and the later one (130) must stay out, or a
    // channel could take its input from itself or from one computed after it.
    EXPECT_TRUE(OffersChannelsBefore(*dialog.m_main_combo, settings, 1));
    // The reference list: "None" carrying -1, then the same channels.
    ASSERT_GT(dialog.m_reference_combo->GetCount(), 1u);
    EXPECT_EQ(dialog.m_reference_combo->GetString(0), "None");
    std::vector<int> reference = ListedChannels(*dialog.m_reference_combo);
    EXPECT_EQ(reference.front(), -1);
    // With the -1 of "None" removed, the rest must match the main list in order as well as in
    // content. Row n of the main list is therefore row n + 1 of the reference list.
    reference.erase(reference.begin());
    EXPECT_EQ(reference, ListedChannels(*dialog.m_main_combo));
    EXPECT_EQ(SelectedChannel(*dialog.m_main_combo), 1);
    EXPECT_EQ(SelectedChannel(*dialog.m_reference_combo), 0);
    EXPECT_EQ(dialog.m_seconds_spin->GetValue(), 30);
    // Nothing can be typed into the lists.
    EXPECT_TRUE(dialog.m_main_combo->HasFlag(wxCB_READONLY));
    EXPECT_TRUE(dialog.m_reference_combo->HasFlag(wxCB_READONLY));
}

TEST(BaselineSetupDialog, SelectionsARecordOpensWith)
{
    const struct
    {
        // The first pair is what the record stores, the second the channel number carried by the
        // selected row. A reference that can't be offered, such as 129 or 130, falls back to
        // "None" (-1), while a main channel that can't be offered, here input 3 (index 2), which
        // is off, leaves its list without a selection. One channel may serve as both.
        const char* what;
        int main, reference;
        int main_shown, reference_shown;
    } cases[] = {
        {"reference none", 1, -1, 1, -1},
        {"reference not offered (this channel)", 1, 129, 1, -1},
        {"reference a later channel", 1, 130, 1, -1},
        {"main not offered", 2, 128, zvotest::fnsetup::NO_CHANNEL_SELECTED, 128},
        {"same channel twice", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAcquisitionSettings settings = BaselineChannels(30, c.main, c.reference);
        CBaselineSetupDialog dialog(nullptr);
        dialog.SetDialogParameters(&settings, 1);
        EXPECT_EQ(SelectedChannel(*dialog.m_main_combo), c.main_shown);
        EXPECT_EQ(SelectedChannel(*dialog.m_reference_combo), c.reference_shown);
    }
}

TEST(BaselineSetupDialog, SecondsAsShownAndStored)
{
    const struct
    {
        // The spin control holds whole seconds from 0 to 100000: 2.7 is truncated to 2, -5 rises
        // to 0 and 200000 drops to 100000.
        double stored;
        int shown;
    } cases[] = {{2.7, 2}, {0, 0}, {60, 60}, {200000, 100000}, {-5, 0}, {100000, 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CAcquisitionSettings settings = BaselineChannels(c.stored);
        const Fields changed = RunFnSetup<CBaselineSetupDialog>(settings, 1, nullptr, [&](CBaselineSetupDialog& d) {
                                   EXPECT_EQ(d.m_seconds_spin->GetValue(), c.shown);
                                   return wxID_OK;
                               }).changed;
        EXPECT_EQ(settings.m_comp_settings[1].m_parameters[1], static_cast<double>(c.shown));
        // OK writes back the number shown, so a stored value that did not fit is changed even when
        // the user touches nothing: 2.7 becomes 2 and reports "param1". 60 comes back as 60 and
        // reports no change.
        EXPECT_EQ(changed, c.stored == c.shown ? Fields{} : Fields{"param1"});
    }
}

TEST(BaselineSetupDialog, OkStoresTheChosenChannelsAndSecondsOnly)
{
    CAcquisitionSettings settings = BaselineChannels();
    const auto outcome = RunFnSetup<CBaselineSetupDialog>(settings, 1, nullptr, [](CBaselineSetupDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "BaselineSetupDialog");
        EXPECT_EQ(dialog.GetId(), 10000);
        // All three choices differ from what the record opens with (main 1, reference 0, 30 s), so
        // each has to appear among the changed fields. 128 also shows that a computed channel is
        // stored by its mapped index, not by its row in the list.
        EXPECT_TRUE(ChooseChannel(*dialog.m_main_combo, 128));
        EXPECT_TRUE(ChooseChannel(*dialog.m_reference_combo, 1));
        dialog.m_seconds_spin->SetValue(12);
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_EQ(outcome.changed, (Fields{"ch1", "ch2", "param1"}));
    EXPECT_FALSE(outcome.others_changed);
    const CCompChannelSettings& entry = settings.m_comp_settings[1];
    EXPECT_EQ(entry.m_source_channels[0], 128);
    EXPECT_EQ(entry.m_source_channels[1], 1);
    EXPECT_EQ(entry.m_parameters[1], 12.0);
    // The filler next to the seconds must survive the write to slot 1.
    EXPECT_EQ(entry.m_parameters[2], 7.0);
}

TEST(BaselineSetupDialog, CancelWritesNothing)
{
    CAcquisitionSettings settings = BaselineChannels();
    const auto outcome = RunFnSetup<CBaselineSetupDialog>(settings, 1, nullptr, [](CBaselineSetupDialog& dialog) {
        ChooseChannel(*dialog.m_main_combo, 0);
        // Row 0 is "None", so an unwanted write would turn the stored reference 0 into -1.
        dialog.m_reference_combo->SetSelection(0);
        dialog.m_seconds_spin->SetValue(99);
        return wxID_CANCEL;
    });
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_TRUE(outcome.changed.empty());
    EXPECT_FALSE(outcome.others_changed);
}

TEST(BaselineSetupDialog, TwoChannelsOfOneTitleStoreTheOneChosen)
{
    CAcquisitionSettings settings = BaselineChannels();
    // Inputs 1 and 2 now read the same in both lists, so the title no longer identifies a channel
    // and only the number attached to the row does.
    settings.m_ain_calibration[1].SetTitle(settings.m_ain_calibration[0].GetTitle());
    RunFnSetup<CBaselineSetupDialog>(settings, 1, nullptr, [](CBaselineSetupDialog& dialog) {
        EXPECT_EQ(dialog.m_main_combo->GetString(0), dialog.m_main_combo->GetString(1));
        dialog.m_main_combo->SetSelection(1);
        // Row 1 means different channels in the two lists: input 2 (index 1) in the main list, but
        // input 1 (index 0) here, because "None" takes row 0. A lookup by title would find the
        // first match and store 0 for the main channel.
        dialog.m_reference_combo->SetSelection(1);
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 1);
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[1], 0);
}

// A main list without a selection keeps the stored channel; a reference list without one
// stores "None", never the first analog input.
TEST(BaselineSetupDialog, OkWithoutSelectionKeepsMainAndStoresNoReference)
{
    // Main channel 2 is the input that is off, so the main list opens with nothing selected.
    CAcquisitionSettings settings = BaselineChannels(30, 2, 0);
    const auto outcome = RunFnSetup<CBaselineSetupDialog>(settings, 1, nullptr, [](CBaselineSetupDialog& dialog) {
        EXPECT_EQ(dialog.m_main_combo->GetSelection(), wxNOT_FOUND);
        dialog.m_reference_combo->SetSelection(wxNOT_FOUND);
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 2);
    // The stored reference was 0, a valid channel, so -1 proves that the missing selection was
    // written as "None" and not skipped as it is for the main channel.
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[1], -1);
    EXPECT_EQ(outcome.changed, (Fields{"ch2"}));
}

} // namespace
