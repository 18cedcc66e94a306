// The RER set-up: the channels offered, each type's rows, the whole-number fields, a new
// channel's type, lists left without a selection, the trace lines and Cancel.
#include "FnSetupHarness.h"

#include "CRERDialog.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

// Inputs 1 and 2, a digital input, then computed channels 0 to 2, the second one the RER
// channel (ch1 input 1, ch2 input 2).
CAcquisitionSettings RERChannels(std::vector<double> parameters, int ch1 = 0, int ch2 = 1)
{
    // Inputs are numbered from 0 and computed channels from 128, so here "Rate" is 128, the RER
    // channel itself 129 and "Later" 130.
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Input(0)
                                        .Input(1)
                                        .DigitalInput(0)
                                        .Computed(1, 0, "Rate")
                                        .Computed(4, 5, "RER", 0, parameters)
                                        .Computed(1, 0, "Later")
                                        .Build();
    // Both sources are set after Build, so a test can store a channel that the dialog does not
    // offer, such as 129 or 130.
    settings.m_comp_settings[1].m_source_channels[0] = ch1;
    settings.m_comp_settings[1].m_source_channels[1] = ch2;
    return settings;
}

// The part of the dialog that depends on the type: the captions of the two channel rows, and
// whether the flow and delta rows are shown.
struct Rows
{
    wxString first, second;
    bool flow, delta;
};

Rows RowsOf(const CRERDialog& d)
{
    // The values follow the member order of Rows. IsShown reads a control's own flag, so this
    // works on a dialog that was never opened.
    return {d.m_ch1_label->GetLabel(), d.m_ch2_label->GetLabel(), d.m_flow_spin->IsShown(), d.m_delta_spin->IsShown()};
}

void ExpectRows(const CRERDialog& d, const Rows& wanted)
{
    const Rows rows = RowsOf(d);
    EXPECT_EQ(rows.first, wanted.first);
    EXPECT_EQ(rows.second, wanted.second);
    EXPECT_EQ(rows.flow, wanted.flow);
    EXPECT_EQ(rows.delta, wanted.delta);
    // A caption must appear and vanish with its field, so the labels are held to the same two
    // flags.
    EXPECT_EQ(d.m_flow_label->IsShown(), wanted.flow);
    EXPECT_EQ(d.m_delta_label->IsShown(), wanted.delta);
}

TEST(RERDialog, OffersTheChannelsBeforeThisOne)
{
    CAcquisitionSettings settings = RERChannels({0, 10, 50, 0, 1});
    CRERDialog dialog(nullptr);
    dialog.SetDialogParameters(&settings, 1);
    EXPECT_TRUE(OffersChannelsBefore(*dialog.m_ch1_combo, settings, 1));
    EXPECT_TRUE(OffersChannelsBefore(*dialog.m_ch2_combo, settings, 1));
    EXPECT_EQ(SelectedChannel(*dialog.m_ch1_combo), 0);
    EXPECT_EQ(SelectedChannel(*dialog.m_ch2_combo), 1);
    // Equal channels select the same one; this channel or a later one selects nothing.
    CAcquisitionSettings same = RERChannels({0, 10, 50, 0, 1}, 128, 128);
    // The same dialog is filled again, so the selections left by the record before must give way
    // to the new ones.
    dialog.SetDialogParameters(&same, 1);
    EXPECT_EQ(SelectedChannel(*dialog.m_ch1_combo), 128);
    EXPECT_EQ(SelectedChannel(*dialog.m_ch2_combo), 128);
    // 129 is the RER channel itself and 130 comes after it.
    CAcquisitionSettings later = RERChannels({0, 10, 50, 0, 1}, 129, 130);
    dialog.SetDialogParameters(&later, 1);
    EXPECT_EQ(SelectedChannel(*dialog.m_ch1_combo), zvotest::fnsetup::NO_CHANNEL_SELECTED);
    EXPECT_EQ(SelectedChannel(*dialog.m_ch2_combo), zvotest::fnsetup::NO_CHANNEL_SELECTED);
}

TEST(RERDialog, EachTypeShowsItsRows)
{
    // param3 holds the type and param4 the delta, so the dialog opens with type 1, the one type
    // here that shows the delta row.
    CAcquisitionSettings settings = RERChannels({0, 10, 50, 1, 3});
    CRERDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetSize(), wxSize(400, 300));
    dialog.SetDialogParameters(&settings, 1);
    ExpectRows(dialog, {"O2 Channel", "CO2 Channel", false, true});
    ChooseEntry(dialog.m_type_combo, 0);
    ExpectRows(dialog, {"VO2 Channel", "VCO2 Channel", false, false});
    ChooseEntry(dialog.m_type_combo, 2);
    ExpectRows(dialog, {"O2 Channel", "CO2 Channel", false, false});
    // A type outside the table changes nothing: the rows and the selection of type 2 stay.
    dialog.ChangeRERType(7);
    ExpectRows(dialog, {"O2 Channel", "CO2 Channel", false, false});
    EXPECT_EQ(dialog.m_type_combo->GetSelection(), 2);
}

TEST(RERDialog, WholeNumberFieldsAndTheHiddenFlowRate)
{
    const struct
    {
        const char* what;
        std::vector<double> parameters;
        // param0 is left out, so stored[0] is param1. In the third case 2.4 becomes 2, 49.6
        // becomes 50 and 3.5 becomes 4; types 8 and -1 are both stored as 0.
        std::vector<double> stored; // param1 to param4
    } cases[] = {
        {"new channel (type 8)", {0, 10, 50, 8, 0}, {10, 50, 0, 1}},
        {"delta 0 -> 1, averaging 2000 -> 1000", {0, 2000, 50, 1, 0}, {1000, 50, 1, 1}},
        {"fractions rounded", {0, 2.4, 49.6, 0, 3.5}, {2, 50, 0, 4}},
        {"negative type", {0, 1, 0, -1, 1}, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAcquisitionSettings settings = RERChannels(c.parameters);
        // The user changes nothing, so every difference comes from filling the fields and reading
        // them back. The flow rate in param2 is written even though its row is hidden.
        RunFnSetup<CRERDialog>(settings, 1, nullptr, [](CRERDialog& d) { return wxID_OK; });
        const double* p = settings.m_comp_settings[1].m_parameters;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<double>{p[1], p[2], p[3], p[4]}), c.stored);
    }
}

TEST(RERDialog, OkStoresTheChoiceAndTracesIt)
{
    zvotest::TempDir folder;
    // Declared after the folder and so destroyed before it, while the directory of its log still
    // exists.
    zvotest::TraceFile trace(folder.File("trace.log"));
    CAcquisitionSettings settings = RERChannels({0, 10, 50, 0, 1});
    const auto outcome = RunFnSetup<CRERDialog>(settings, 1, nullptr, [](CRERDialog& d) {
        EXPECT_EQ(d.GetTitle(), "RER Calculation Dialog");
        EXPECT_TRUE(ChooseChannel(*d.m_ch1_combo, 128));
        EXPECT_TRUE(ChooseChannel(*d.m_ch2_combo, 128));
        ChooseEntry(d.m_type_combo, 1);
        d.m_delta_spin->SetValue(5);
        return wxID_OK;
    });
    // Type 0 becomes 1 and delta 1 becomes 5. param1 and param2 are already whole numbers in
    // range, so they come back as 10 and 50 and are not listed.
    EXPECT_EQ(outcome.changed, (Fields{"ch1", "ch2", "param3", "param4"}));
    EXPECT_FALSE(outcome.others_changed);
    // The whole text is compared, so one extra trace line would fail the test.
    EXPECT_EQ(trace.Text(), "CRERDialog::GetSettings: m_cur_ch_index = 1 \n\t: ch1 = 128 ch2 = 128 \n");
}

// Lists without a selection keep the stored channels.
TEST(RERDialog, ListsWithoutSelectionKeepTheChannels)
{
    // The first list has no selection from the start, because 129 is this channel; the second has
    // input 0 selected and loses it by hand below.
    CAcquisitionSettings settings = RERChannels({0, 10, 50, 0, 1}, 129, 0);
    const auto outcome = RunFnSetup<CRERDialog>(settings, 1, nullptr, [](CRERDialog& d) {
        d.m_ch2_combo->SetSelection(wxNOT_FOUND);
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.changed.empty());
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 129);
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[1], 0);
}

TEST(RERDialog, CancelAfterATypeChangeWritesNothing)
{
    CAcquisitionSettings settings = RERChannels({0, 10, 50, 0, 1});
    const auto outcome = RunFnSetup<CRERDialog>(settings, 1, nullptr, [](CRERDialog& d) {
        ChooseEntry(d.m_type_combo, 2);
        ChooseChannel(*d.m_ch1_combo, 128);
        return wxID_CANCEL;
    });
    // Without this check, a dialog that never opened would pass too, as it also changes nothing.
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_TRUE(outcome.changed.empty());
}

} // namespace
