// The gain-telegraph set-up: which channels it offers, which amplifier it shows for the
// stored maker and model, and what OK writes (and what it keeps).
#include "../frame/FrameTestSupport.h"
#include "../prefs/fnsetup/FnSetupHarness.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CGainTelegraphDialog.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/testing.h>

#include <cstdint>
#include <vector>

using zvotest::ExpectDriven;

namespace {

// Analog inputs A1 to A3 in use, and four gain-telegraph computed channels.
CAcquisitionSettings TelegraphSettings()
{
    CAcquisitionSettings settings;
    settings.m_speed = 1000;
    settings.m_ain_calibration.resize(3);
    for (size_t i = 0; i < 3; ++i) {
        settings.m_ain_calibration[i].SetTitle(wxString::Format("Input %d", int(i) + 1));
        settings.m_ain_calibration[i].m_mode_index = 0;
        settings.m_displayed.set(i);
    }
    for (int j = 0; j < 4; ++j) {
        CCompChannelSettings entry;
        entry.m_function_type = 13;
        settings.m_comp_settings.push_back(entry);
        CChannelUnitsSettings units;
        units.SetTitle(wxString::Format("Telegraph %d", j + 1));
        settings.m_comp_calibration.push_back(units);
    }
    return settings;
}

std::vector<int> TelegraphChannels(const wxComboBox& list)
{
    std::vector<int> mapped;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        mapped.push_back(static_cast<int>(reinterpret_cast<intptr_t>(list.GetClientData(k))));
    return mapped;
}

std::vector<wxString> TelegraphEntries(const wxComboBox& list)
{
    std::vector<wxString> entries;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        entries.push_back(list.GetString(k));
    return entries;
}

void TelegraphChooseMaker(CGainTelegraphDialog& dialog, int maker)
{
    dialog.m_manufacturer_combo->SetSelection(maker);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CGainTelegraphDialog::ID_GT_MANUFACTURER_COMBOBOX);
    dialog.m_manufacturer_combo->ProcessWindowEvent(chosen);
}

void TelegraphChooseChannel(wxComboBox& list, int mapped)
{
    const std::vector<int> attached = TelegraphChannels(list);
    for (size_t k = 0; k < attached.size(); ++k)
        if (attached[k] == mapped)
            list.SetSelection(static_cast<int>(k));
}

} // namespace

// A channel depends only on the raw channels and the computed channels before it: inputs
// in use or displayed, outputs and digital inputs, never an input that is off.
TEST(GainTelegraphDialog, ChannelListsHoldTheChannelsBeforeThisOne)
{
    CAcquisitionSettings settings = zvotest::fnsetup::SettingsBuilder()
                                        .Input(0)
                                        .DisplayedInput(1)
                                        .UnusedInput(2)
                                        .Input(3)
                                        .Output(1)
                                        .DigitalInput(0)
                                        .Computed(13, 0, "Telegraph 1")
                                        .Computed(13, 0, "Telegraph 2")
                                        .Computed(13, 0, "Telegraph 3")
                                        .Computed(13, 0, "Telegraph 4")
                                        .Build();
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        CGainTelegraphDialog dialog(nullptr);
        dialog.SetDialogParameters(&settings, j);
        EXPECT_TRUE(zvotest::fnsetup::OffersChannelsBefore(*dialog.m_signal_combo, settings, j));
        EXPECT_TRUE(zvotest::fnsetup::OffersChannelsBefore(*dialog.m_telegraph_combo, settings, j));
        EXPECT_EQ(dialog.m_manufacturer_combo->GetCount(), 3u);
    }
    CGainTelegraphDialog last(nullptr);
    last.SetDialogParameters(&settings, 3);
    EXPECT_EQ(TelegraphChannels(*last.m_signal_combo), (std::vector<int>{0, 1, 3, 66, 96, 128, 129, 130}));
}

// The stored maker, model and channels as the lists show them, out-of-list values included.
TEST(GainTelegraphDialog, StoredChoicesAreShownAndValuesOutsideTheListsFallBack)
{
    const struct
    {
        int maker;
        double model;
        int ch1, ch2;
        const char* maker_shown; // "" when no maker is selected
        const char* amplifier_shown;
        size_t amplifiers;
        const char* signal_shown; // "" when no entry is selected
        const char* telegraph_shown;
    } cases[] = {
        {1, 12, 1, 2, "Dagan", "CA-1B x 5", 16, "Input 2", "Input 3"},
        {0, 4.7, 0, 128, "Warner", "OC725", 9, "Input 1", "Telegraph 1"},
        {0, 9, 2, 0, "Warner", "PC501", 9, "Input 3", "Input 1"},
        {2, 3, -1, 77, "Misc", "TEV_200", 1, "", ""},
        {5, 0, 130, 1, "", "TEV_200", 1, "", "Input 2"},
        {-1, -2, 0, 0, "", "TEV_200", 1, "Input 1", "Input 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maker << "/" << c.model);
        CAcquisitionSettings settings = TelegraphSettings();
        CCompChannelSettings& entry = settings.m_comp_settings[2];
        entry.m_subtype = c.maker;
        entry.m_parameters[1] = c.model;
        entry.m_source_channels[0] = c.ch1;
        entry.m_source_channels[1] = c.ch2;
        CGainTelegraphDialog dialog(nullptr);
        dialog.SetDialogParameters(&settings, 2);
        EXPECT_EQ(dialog.m_manufacturer_combo->GetStringSelection(), c.maker_shown);
        EXPECT_EQ(dialog.m_amplifier_combo->GetStringSelection(), c.amplifier_shown);
        EXPECT_EQ(dialog.m_amplifier_combo->GetCount(), c.amplifiers);
        EXPECT_EQ(dialog.m_signal_combo->GetStringSelection(), c.signal_shown);
        EXPECT_EQ(dialog.m_telegraph_combo->GetStringSelection(), c.telegraph_shown);
    }
}

// Picking a maker shows the amplifier at the remembered place of its list; a list too short
// for it resets the place to the first amplifier for good.
TEST(GainTelegraphDialog, AChangeOfMakerSelectsTheRememberedPlace)
{
    CAcquisitionSettings settings = TelegraphSettings();
    settings.m_comp_settings[0].m_subtype = 1;
    settings.m_comp_settings[0].m_parameters[1] = 12;
    CGainTelegraphDialog dialog(nullptr);
    dialog.SetDialogParameters(&settings, 0);
    // Picking an amplifier is not remembered.
    dialog.m_amplifier_combo->SetSelection(3);
    const struct
    {
        int maker;
        const char* amplifier;
    } steps[] = {{0, "PC501"}, {1, "PC-ONE x100"}, {2, "TEV_200"}, {1, "PC-ONE x100"}};
    for (const auto& step : steps) {
        TelegraphChooseMaker(dialog, step.maker);
        EXPECT_EQ(dialog.m_amplifier_combo->GetStringSelection(), step.amplifier) << step.maker;
    }
    EXPECT_EQ(TelegraphEntries(*dialog.m_amplifier_combo).back(), "CA-1B x 100");
}

// OK writes maker, amplifier and both channels, and traces them; a list without a selection
// keeps what was stored, and nothing else of the channel changes.
TEST(GainTelegraphDialog, GetSettingsWritesTheChoicesAndKeepsWhatIsNotChosen)
{
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    CAcquisitionSettings settings = TelegraphSettings();
    CCompChannelSettings& entry = settings.m_comp_settings[2];
    entry.m_subtype = 1;
    entry.m_parameters[1] = 3;
    entry.m_parameters[2] = 0.25;
    entry.m_source_channels[0] = 55;
    entry.m_source_channels[1] = 66;
    entry.m_source_channels[2] = 7;
    CGainTelegraphDialog dialog(nullptr);
    dialog.SetDialogParameters(&settings, 2);

    // Neither channel list shows a stored channel: both stay as stored.
    dialog.GetSettings(&settings);
    EXPECT_EQ(entry.m_source_channels[0], 55);
    EXPECT_EQ(entry.m_source_channels[1], 66);
    EXPECT_EQ(entry.m_subtype, 1);
    EXPECT_EQ(entry.m_parameters[1], 3.0);

    TelegraphChooseMaker(dialog, 0);
    dialog.m_amplifier_combo->SetSelection(6); // OC725B
    TelegraphChooseChannel(*dialog.m_signal_combo, 1);
    TelegraphChooseChannel(*dialog.m_telegraph_combo, 2);
    dialog.GetSettings(&settings);
    EXPECT_EQ(entry.m_subtype, 0);
    EXPECT_EQ(entry.m_parameters[1], 6.0);
    EXPECT_EQ(entry.m_source_channels[0], 1);
    EXPECT_EQ(entry.m_source_channels[1], 2);
    EXPECT_EQ(entry.m_source_channels[2], 7);
    EXPECT_EQ(entry.m_parameters[2], 0.25);
    EXPECT_EQ(entry.m_function_type, 13);
    EXPECT_TRUE(trace.Holds("CGainTelegraphDialog::GetSettings: m_cur_ch_index = 2 \n"));
    EXPECT_TRUE(trace.Holds("\t: sub_fn_type = 0 ch1 = 1 ch2 = 2 ch3 = 7 ch4 = -1  param1 = 6.000000 "
                            "param2 = 0.250000 param3 = 0.000000 param4 = 0.000000\n"));
}

// "Setup Function" of a gain-telegraph channel opens the dialog; only OK writes.
TEST(GainTelegraphDialog, TheDispatcherOpensItAndOnlyOkWrites)
{
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = TelegraphSettings();
        settings.m_comp_settings[1].m_source_channels[0] = 0;
        wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 129, nullptr, nullptr),
                      ExpectDriven<CGainTelegraphDialog>([=](CGainTelegraphDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Gain Telegraph Dialog");
                          EXPECT_EQ(dialog.GetId(), 10000);
                          EXPECT_EQ(dialog.m_signal_combo->GetStringSelection(), "Input 1");
                          TelegraphChooseChannel(*dialog.m_signal_combo, 128);
                          TelegraphChooseMaker(dialog, 1);
                          return result;
                      }));
        const CCompChannelSettings& entry = settings.m_comp_settings[1];
        EXPECT_EQ(entry.m_source_channels[0], result == wxID_OK ? 128 : 0);
        EXPECT_EQ(entry.m_subtype, result == wxID_OK ? 1 : 0);
        EXPECT_EQ(entry.m_parameters[0], 1000);
    }
}
