// The oxygen-uptake and carbon-dioxide-output set-up opened by the dispatcher on a document
// whose gas channel is shown on a 0 ... 25 scale: the record as it opens, percentages and
// absolute levels, cursors, fields, and a gas channel without a display or a scale.
#include "CVO2CalculationDialog.h"

#include "../prefs/fnsetup/FnSetupHarness.h"
#include "CStepSpin.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

using namespace zvotest::fnsetup;

namespace {

using VO2Dialog = CVO2CalculationDialog;

// Gas on input 1 (shown, 0 ... 25), volume on input 2 (not shown); the channel set up is
// computed channel 1, after one computed channel and before another.
CAcquisitionSettings GasSettings(int subtype, std::vector<double> parameters, std::vector<double> extra)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(100)
                                        .Input(0)
                                        .Input(1)
                                        .Computed(1, 0, "Rate")
                                        .Computed(4, subtype, "Gas out", 0, parameters)
                                        .Computed(1, 0, "Later")
                                        .Build();
    // The gas source stays at input 0; the second source slot holds the volume channel, input 1.
    // The tests read these two slots back as the gas and volume choices.
    settings.m_comp_settings[1].m_source_channels[1] = 1;
    // Extra parameters are body weight, then inhaled concentration. An empty vector stands for a
    // record that has neither, and the dialog then has to show its own starting values.
    settings.m_comp_settings[1].m_extra_parameters = extra;
    return settings;
}

void VO2Select(wxWindow& dialog, wxRadioButton* radio)
{
    // SetValue changes the button without sending an event, so the dialog would not notice the new
    // mode. The event is therefore built and sent by hand, with 1 as its checked state.
    // ProcessWindowEvent runs the handler before it returns, so the converted fields can be
    // checked on the next line.
    radio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
    chosen.SetInt(1);
    dialog.ProcessWindowEvent(chosen);
}

double VO2Spin(const wxSpinCtrlDouble* spin)
{
    // The tests compare this value exactly, even for 20.93 and 0.04, so it must carry all the
    // decimals that were stored.
    return CStepSpin::Value(spin);
}

} // namespace

TEST(VO2CalculationDialog, AnAllZeroRecordOpensInPercentAndTakesTheBottomOfTheScale)
{
    // The scale runs from 5 to 25 rather than from 0, so that a level of 0 % can be told apart
    // from an untouched zero.
    ShownRecording recording(100, 10, 25, 5);
    CAcquisitionSettings settings = GasSettings(3, {0, 0, 0, 0, 0}, {});
    auto outcome = RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString("Metabolic Output Calculation Dialog"));
        EXPECT_EQ(dialog.m_gas_label->GetLabel(), "Oxygen Channel");
        EXPECT_EQ(dialog.m_inhaled_label->GetLabel(), "O2 Conc. in Inhaled Air");
        // Parameters 3 and 4 decide the mode: zeros count as percentages, while -1 in both means
        // absolute levels.
        EXPECT_TRUE(dialog.m_percent_radio->GetValue());
        EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 0);
        EXPECT_EQ(VO2Spin(dialog.m_tolerance_spin), 0);
        // With no extra parameters stored, weight and inhaled oxygen come from the dialog's
        // defaults, 100 and 21.
        EXPECT_EQ(VO2Spin(dialog.m_weight_spin), 100);
        EXPECT_EQ(VO2Spin(dialog.m_inhaled_spin), 21);
        EXPECT_EQ(dialog.m_threshold_units->GetLabel(), "Percentage of data viewed in graph");
        EXPECT_TRUE(dialog.m_chart->IsShown());
        // Both lists may hold only channels that come before computed channel 1, so a calculation
        // cannot take itself or a later result as its source.
        EXPECT_TRUE(OffersChannelsBefore(*dialog.m_gas_choice, settings, 1));
        EXPECT_TRUE(OffersChannelsBefore(*dialog.m_volume_choice, settings, 1));
        EXPECT_EQ(SelectedChannel(*dialog.m_gas_choice), 0);
        EXPECT_EQ(SelectedChannel(*dialog.m_volume_choice), 1);
        return wxID_CANCEL;
    });
    ASSERT_TRUE(outcome.dialog_shown);
    // Cancel keeps what opening wrote: the levels of 0 % on the scale shown.
    EXPECT_EQ(outcome.changed, (std::vector<std::string>{"param1", "param2"}));
    // Threshold 0 % and tolerance 0 % give 5 + 0 * (25 - 5) = 5 for the upper and the lower level
    // alike.
    EXPECT_EQ(settings.m_comp_settings[1].m_parameters[1], 5);
    EXPECT_EQ(settings.m_comp_settings[1].m_parameters[2], 5);
    EXPECT_FALSE(outcome.others_changed);
}

// A new channel of either gas: 50 % and 2 %, 100 kg, and the inhaled concentration held as
// typed: 0.04 % of carbon dioxide is not rounded to 0.
TEST(VO2CalculationDialog, NewChannelsOfBothGasesKeepTheirConcentration)
{
    ShownRecording recording(100, 10, 25, 0);
    for (const int subtype : {3, 4}) {
        SCOPED_TRACE(subtype);
        const double inhaled = subtype == 3 ? 20.93 : 0.04;
        // The settings are built afresh for each gas, so the levels written for subtype 3 cannot
        // hide a missing write for subtype 4.
        CAcquisitionSettings settings = GasSettings(subtype, {100, 0, 0, 50, 2}, {100, inhaled});
        auto outcome = RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
            EXPECT_EQ(dialog.m_gas_label->GetLabel(), subtype == 3 ? "Oxygen Channel" : "Carbon Dioxide Channel");
            EXPECT_EQ(dialog.m_inhaled_label->GetLabel(),
                      subtype == 3 ? "O2 Conc. in Inhaled Air" : "CO2 Conc. in Inhaled Air");
            EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 50);
            EXPECT_EQ(VO2Spin(dialog.m_tolerance_spin), 2);
            EXPECT_EQ(VO2Spin(dialog.m_inhaled_spin), inhaled);
            return wxID_OK;
        });
        const CCompChannelSettings& record = settings.m_comp_settings[1];
        EXPECT_EQ(record.m_parameters[3], 50);
        EXPECT_EQ(record.m_parameters[4], 2);
        // The tolerance is the full width of a band centred on the threshold. On 0 ... 25, 50 % is
        // 12.5 and 2 % is 0.5, so the levels are 12.5 + 0.25 and 12.5 - 0.25.
        EXPECT_DOUBLE_EQ(record.m_parameters[1], 12.75);
        EXPECT_DOUBLE_EQ(record.m_parameters[2], 12.25);
        EXPECT_EQ(record.m_extra_parameters, (std::vector<double>{100, inhaled}));
        // Only the derived levels differ from what was stored; confirming untouched fields must
        // not alter the percentages, weight or concentration.
        EXPECT_EQ(outcome.changed, (std::vector<std::string>{"param1", "param2"}));
    }
}

TEST(VO2CalculationDialog, AbsoluteLevelsTurnIntoPercentagesAndBack)
{
    ShownRecording recording(100, 10, 25, 0);
    // The -1 pair marks absolute mode, where parameters 1 and 2 are the upper and lower levels
    // themselves.
    CAcquisitionSettings settings = GasSettings(3, {0, 11, 9, -1, -1}, {80, 21});
    RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
        EXPECT_TRUE(dialog.m_absolute_radio->GetValue());
        // The fields are derived from the levels: the threshold is the midpoint (11 + 9) / 2 = 10,
        // the tolerance the distance 11 - 9 = 2.
        EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 10);
        EXPECT_EQ(VO2Spin(dialog.m_tolerance_spin), 2);
        EXPECT_EQ(dialog.m_threshold_units->GetLabel(), recording.channel->m_units);
        EXPECT_EQ(VO2Spin(dialog.m_weight_spin), 80);
        // Cursor positions run from -1 at the bottom of the scale to 1 at the top. Level 11 gives
        // 2 * 11 / 25 - 1 = -0.12, and level 9 gives -0.28.
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[0], -0.12, 1e-6);
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[1], -0.28, 1e-6);
        VO2Select(dialog, dialog.m_percent_radio);
        // Level 10 is 40 % of the 25 units shown and a width of 2 is 8 %. Changing the mode
        // converts the numbers but must leave the cursors where they are.
        EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 40);
        EXPECT_EQ(VO2Spin(dialog.m_tolerance_spin), 8);
        EXPECT_EQ(dialog.m_tolerance_units->GetLabel(), "Percentage of data viewed in graph");
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[0], -0.12, 1e-6);
        VO2Select(dialog, dialog.m_absolute_radio);
        EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 10);
        EXPECT_EQ(VO2Spin(dialog.m_tolerance_spin), 2);
        return wxID_OK;
    });
    const double* p = settings.m_comp_settings[1].m_parameters;
    EXPECT_EQ(p[1], 11);
    EXPECT_EQ(p[2], 9);
    // After the round trip the record still has to say absolute, so both percentages stay at -1
    // and the levels come back without drift.
    EXPECT_EQ(p[3], -1);
    EXPECT_EQ(p[4], -1);

    RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
        VO2Select(dialog, dialog.m_percent_radio);
        return wxID_OK;
    });
    // The pointer taken after the first run still refers to the same record, so it shows what this
    // second run stored. Percentages replace the -1 marks, and the levels worked out from them are
    // again 11 and 9.
    EXPECT_EQ(p[3], 40);
    EXPECT_EQ(p[4], 8);
    EXPECT_DOUBLE_EQ(p[1], 11);
    EXPECT_DOUBLE_EQ(p[2], 9);
}

TEST(VO2CalculationDialog, CursorsAndFieldsFollowEachOther)
{
    ShownRecording recording(100, 10, 25, 0);
    CAcquisitionSettings settings = GasSettings(3, {0, 0, 0, 50, 2}, {});
    RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
        // The lower cursor dragged above the other still gives a positive tolerance.
        DragCursors(*dialog.m_chart, -0.2F, 0.2F);
        // Positions -0.2 and 0.2 are 40 % and 60 % of the scale, giving a midpoint of 50 and a
        // width of 20.
        EXPECT_NEAR(VO2Spin(dialog.m_threshold_spin), 50, 1e-9);
        EXPECT_NEAR(VO2Spin(dialog.m_tolerance_spin), 20, 1e-4);
        EditSpin(dialog.m_threshold_spin, 40);
        EditSpin(dialog.m_tolerance_spin, 8);
        // The fields now drive the cursors: 40 % plus and minus half of 8 % is 44 % and 36 %,
        // which lie at -0.12 and -0.28.
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[0], -0.12, 1e-6);
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[1], -0.28, 1e-6);
        VO2Select(dialog, dialog.m_absolute_radio);
        DragCursors(*dialog.m_chart, 0.0F, -0.2F);
        // In absolute mode, position 0 is level 12.5 and -0.2 is level 10, so the midpoint is
        // 11.25 and the width 2.5.
        EXPECT_NEAR(VO2Spin(dialog.m_threshold_spin), 11.25, 1e-9);
        EXPECT_NEAR(VO2Spin(dialog.m_tolerance_spin), 2.5, 1e-9);
        return wxID_OK;
    });
    const double* p = settings.m_comp_settings[1].m_parameters;
    EXPECT_NEAR(p[1], 12.5, 1e-9);
    EXPECT_NEAR(p[2], 10, 1e-9);
}

// Without a display of the gas channel, or with a scale of no height, the chart is hidden and
// the stored levels stay: nothing can turn percentages into levels.
TEST(VO2CalculationDialog, AGasChannelWithoutAScaleKeepsTheStoredLevels)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "scale of no height" : "not shown");
        // Top and bottom both at 5 make a scale of zero height, on which a percentage would mean
        // dividing by zero.
        ShownRecording recording(100, 10, shown ? 5 : 25, 5);
        CAcquisitionSettings settings = GasSettings(4, {0, 7, 3, 50, 2}, {100, 0.04});
        // Pointing the gas source at input 1, which has no display, produces the other case
        // without changing the recording.
        if (!shown)
            settings.m_comp_settings[1].m_source_channels[0] = 1;
        auto outcome = RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
            EXPECT_FALSE(dialog.m_chart->IsShown());
            EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 50);
            EditSpin(dialog.m_threshold_spin, 60);
            // Going to absolute and back must leave the typed 60 alone, since neither switch has a
            // scale to convert with.
            VO2Select(dialog, dialog.m_absolute_radio);
            VO2Select(dialog, dialog.m_percent_radio);
            EXPECT_EQ(VO2Spin(dialog.m_threshold_spin), 60);
            return wxID_OK;
        });
        const double* p = settings.m_comp_settings[1].m_parameters;
        // The stored 7 and 3 do not match 50 % and 2 % on either scale, so any recalculation would
        // show up here.
        EXPECT_EQ(p[1], 7);
        EXPECT_EQ(p[2], 3);
        EXPECT_EQ(p[3], 60);
        EXPECT_EQ(outcome.changed, (std::vector<std::string>{"param3"}));
    }
}

// A stored source that is not offered (here a later computed channel) is left unselected and
// kept on OK, not rewired to the first analog input.
TEST(VO2CalculationDialog, ASourceNotOfferedIsKept)
{
    ShownRecording recording(100, 10, 25, 0);
    CAcquisitionSettings settings = GasSettings(3, {0, 0, 0, 50, 2}, {100, 21});
    // Computed channels are numbered from 128, so the channel being set up is 129 and 130 is the
    // one after it, which the list leaves out.
    settings.m_comp_settings[1].m_source_channels[1] = 130;
    auto outcome = RunFnSetup<VO2Dialog>(settings, 1, &recording.memory.doc, [&](VO2Dialog& dialog) {
        EXPECT_EQ(SelectedChannel(*dialog.m_volume_choice), NO_CHANNEL_SELECTED);
        // Choosing another gas source, the computed channel 128, shows that OK does write sources
        // while the unselected volume source is left as stored.
        EXPECT_TRUE(ChooseChannel(*dialog.m_gas_choice, 128));
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[1], 130);
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 128);
}
