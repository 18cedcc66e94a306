// The conductance catheter's volume set-up opened by the dispatcher: both forms as stored and
// filled back, fields that keep stored decimals, the refused infinite gains, the calculate
// button with and without a document, and the record in a saved settings file.
#include "../../../prefs/fnsetup/FnSetupHarness.h"

#include "CPVLoopVolumeSimpleCalibration.h"
#include "CPvloopVolCalDlg.h"
#include "CStepSpin.h"
#include "ZvoToolCheck.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

using namespace zvotest::fnsetup;

namespace {

using VolumeDialog = CPVLoopVolumeSimpleCalibration;

// A catheter channel as first created on input 1: 1, 1, 4; param1 0, param2 1; "uL".
CAcquisitionSettings CatheterSettings(int subtype)
{
    CAcquisitionSettings settings =
        SettingsBuilder().Speed(1000).Input(0).Computed(17, subtype, "Volume", 0, {0, 0, 1, 1, 1}).Build();
    // Only three extra values here: alpha 1, resistivity 1 and length 4. The dialog writes back
    // four, the last being the selected resistivity unit, so the tests that start from this record
    // also cover reading one without a stored unit, which shows as unit 0.
    settings.m_comp_settings[0].m_extra_parameters = {1, 1, 4};
    settings.m_comp_calibration[0].m_units = wxT("uL");
    return settings;
}

void Set(wxSpinCtrlDouble* spin, double value)
{
    CStepSpin::SetValue(spin, value);
}

} // namespace

TEST(PVLoopVolumeSimpleCalibration, ParallelVolumeStoredAndFilledBack)
{
    CAcquisitionSettings settings = CatheterSettings(0);
    // The lambda drives the open dialog, and the button id it returns ends it: after wxID_OK the
    // fields are stored in settings, after wxID_CANCEL they are not. The outcome lists the
    // record's fields that differ afterwards.
    auto outcome = RunFnSetup<VolumeDialog>(settings, 0, nullptr, [](VolumeDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString("PVLoop Volume Simple Calibration"));
        // This form has no resistivity field, so the pointer stays null and must not be used for
        // subtype 0.
        EXPECT_EQ(dialog.m_rho_spin, nullptr);
        EXPECT_EQ(CStepSpin::Value(dialog.m_alpha_spin), 1);
        EXPECT_EQ(CStepSpin::Value(dialog.m_parallel_spin), 0);
        EXPECT_EQ(dialog.m_calc_button->GetLabel(), "Calculate Parallel Volume from Channel Data");
        // The channel preferences give no document: no loops to calibrate on.
        EXPECT_FALSE(dialog.m_calc_button->IsEnabled());
        Set(dialog.m_alpha_spin, 2);
        Set(dialog.m_parallel_spin, 30);
        return wxID_OK;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[0];
    // Alpha comes first. The other three places are written as 0 in this form, which drops the 1
    // and the 4 the record started with.
    EXPECT_EQ(record.m_extra_parameters, (std::vector<double>{2, 0, 0, 0}));
    EXPECT_EQ(record.m_parameters[1], 30);
    // The stored gain is 1 / alpha, here 1 / 2.
    EXPECT_EQ(record.m_parameters[2], 0.5);
    EXPECT_EQ(outcome.changed, (std::vector<std::string>{"param1", "param2", "extra"}));

    // Decimals a record holds are shown and stored again as they are.
    settings.m_comp_settings[0].m_extra_parameters = {0.6, 0, 0, 0};
    settings.m_comp_settings[0].m_parameters[1] = 23.7;
    // Written as the quotient and not as a rounded literal: OK calculates 1 / alpha again, and a
    // gain with fewer digits would count as a changed param2.
    settings.m_comp_settings[0].m_parameters[2] = 1 / 0.6;
    outcome = RunFnSetup<VolumeDialog>(settings, 0, nullptr, [](VolumeDialog& dialog) {
        EXPECT_EQ(CStepSpin::Value(dialog.m_alpha_spin), 0.6);
        EXPECT_EQ(CStepSpin::Value(dialog.m_parallel_spin), 23.7);
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.changed.empty());
}

TEST(PVLoopVolumeSimpleCalibration, BaansEquationInEachResistivityUnit)
{
    CAcquisitionSettings settings = CatheterSettings(1);
    RunFnSetup<VolumeDialog>(settings, 0, nullptr, [](VolumeDialog& dialog) {
        EXPECT_EQ(dialog.m_rho_unit->GetString(0), "Ohm-m");
        EXPECT_EQ(dialog.m_rho_unit->GetString(1), "uS");
        EXPECT_EQ(dialog.m_rho_unit->GetSelection(), 0);
        EXPECT_EQ(CStepSpin::Value(dialog.m_rho_spin), 1);
        EXPECT_EQ(CStepSpin::Value(dialog.m_length_spin), 4);
        EXPECT_EQ(dialog.m_calc_button->GetLabel(), "Calculate Parallel Conductance from Channel Data");
        // The order of these two does not matter to the result: the number is converted with the
        // unit selected when OK is handled, so 5 in unit 2 becomes 1000 / 5 = 200.
        Set(dialog.m_rho_spin, 5);
        dialog.m_rho_unit->SetSelection(2);
        Set(dialog.m_parallel_spin, 1000);
        return wxID_OK;
    });
    // A reference into settings, so the checks further down see what the later dialog runs store.
    const CCompChannelSettings& record = settings.m_comp_settings[0];
    EXPECT_EQ(record.m_extra_parameters, (std::vector<double>{1, 200, 4, 2}));
    EXPECT_EQ(record.m_parameters[1], 1000);
    // Gain = resistivity * length squared * 0.00001 / alpha: 200 * 16 * 0.00001 / 1 = 0.032.
    EXPECT_DOUBLE_EQ(record.m_parameters[2], 0.032);
    RunFnSetup<VolumeDialog>(settings, 0, nullptr, [](VolumeDialog& dialog) {
        // The record holds the converted 200, and the field turns it back with the stored unit:
        // 1000 / 200 = 5. Without the unit in the fourth place the 5 could not be shown again.
        EXPECT_EQ(CStepSpin::Value(dialog.m_rho_spin), 5);
        EXPECT_EQ(dialog.m_rho_unit->GetSelection(), 2);
        Set(dialog.m_rho_spin, 6700);
        dialog.m_rho_unit->SetSelection(1);
        return wxID_OK;
    });
    // Unit 1 divides a million by the typed number, so 6700 is stored as about 149.25. The
    // unconverted number is not kept anywhere in the record.
    EXPECT_DOUBLE_EQ(record.m_extra_parameters[1], 1e6 / 6700);
    RunFnSetup<VolumeDialog>(settings, 0, nullptr, [](VolumeDialog& dialog) {
        EXPECT_EQ(CStepSpin::Value(dialog.m_rho_spin), 6700);
        EXPECT_EQ(dialog.m_rho_unit->GetSelection(), 1);
        // 1.5 ohm-metres are 150 ohm-centimetres.
        Set(dialog.m_rho_spin, 1.5);
        dialog.m_rho_unit->SetSelection(0);
        return wxID_OK;
    });
    EXPECT_DOUBLE_EQ(record.m_extra_parameters[1], 150);
    EXPECT_DOUBLE_EQ(record.m_parameters[2], 150 * 16 * 0.00001);
}

// Alpha 0 or no conductivity would store an infinite gain: OK says so and keeps the dialog.
TEST(PVLoopVolumeSimpleCalibration, AnInfiniteGainIsRefusedOnOk)
{
    for (const bool conductivity : {false, true}) {
        SCOPED_TRACE(conductivity ? "conductivity 0" : "alpha 0");
        CAcquisitionSettings settings = CatheterSettings(1);
        auto outcome = RunFnSetup<VolumeDialog>(settings, 0, nullptr, [&](VolumeDialog& dialog) {
            // Each pass zeroes one divisor: a conductivity of 0 makes the resistivity 1e6 / 0, an
            // alpha of 0 makes the gain itself a division by 0. The 0 has to be typed in a
            // conductivity unit, as in unit 0 it would be a resistivity of 0 and the gain would be
            // finite.
            if (conductivity) {
                Set(dialog.m_rho_spin, 0);
                dialog.m_rho_unit->SetSelection(1);
            } else {
                Set(dialog.m_alpha_spin, 0);
            }
            DialogRecord boxes;
            // The expected message box is answered by the hook, so the click returns instead of
            // waiting for a user. The test fails if no box appears.
            wxTEST_DIALOG(ClickButton(dialog, wxID_OK), ExpectBox(&boxes, wxOK));
            EXPECT_EQ(boxes.messages.size(), 1u);
            EXPECT_NE(boxes.messages[0].Find("infinite"), wxNOT_FOUND);
            // What the dispatcher would store after an OK is refused all the same.
            EXPECT_FALSE(dialog.GetSettings(&settings));
            // The refused OK left the dialog open, so it is left by Cancel, and the record must
            // then be untouched.
            return wxID_CANCEL;
        });
        EXPECT_TRUE(outcome.changed.empty());
    }
}

// With a document the button stores the fields at once, reminds of alpha and opens the
// saline-bolus calibration with this alpha; Cancel there and here keeps what the button stored.
TEST(PVLoopVolumeSimpleCalibration, TheCalculateButtonStoresBeforeTheCalibration)
{
    ShownRecording recording(1000, 2, 10, 0);
    CAcquisitionSettings settings = CatheterSettings(0);
    auto outcome = RunFnSetup<VolumeDialog>(settings, 0, &recording.memory.doc, [](VolumeDialog& dialog) {
        EXPECT_TRUE(dialog.m_calc_button->IsEnabled());
        Set(dialog.m_alpha_spin, 4);
        Set(dialog.m_parallel_spin, 12.5);
        DialogRecord boxes;
        float alpha = 0;
        // The expectations are met in the order given: first the reminder box, then the
        // calibration dialog. The alpha is copied out because that dialog is gone once the click
        // returns.
        wxTEST_DIALOG(ClickButton(dialog, VolumeDialog::ID_PVC_CALC_BUTTON), ExpectBox(&boxes, wxOK),
                      zvotest::ExpectDriven<CPvloopVolCalDlg>([&alpha](CPvloopVolCalDlg& bolus) {
                          alpha = bolus.m_alpha;
                          return wxID_CANCEL;
                      }));
        EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Please set the alpha value before calculating the "
                                                         "parallel volume."}));
        // The calibration gets the 4 just typed, not the 1 the record held when the set-up was
        // opened.
        EXPECT_EQ(alpha, 4);
        EXPECT_EQ(CStepSpin::Value(dialog.m_parallel_spin), 12.5);
        return wxID_CANCEL;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[0];
    // Although both dialogs ended with Cancel, the record holds the typed values: the button had
    // stored them, with the gain 1 / 4 = 0.25.
    EXPECT_EQ(record.m_extra_parameters, (std::vector<double>{4, 0, 0, 0}));
    EXPECT_EQ(record.m_parameters[1], 12.5);
    EXPECT_EQ(record.m_parameters[2], 0.25);
    EXPECT_FALSE(outcome.others_changed);
}

TEST(PVLoopVolumeSimpleCalibration, TheStoredCalibrationIsInTheSavedSettingsFile)
{
    CAcquisitionSettings settings = CatheterSettings(1);
    RunFnSetup<VolumeDialog>(settings, 0, nullptr, [](VolumeDialog& dialog) {
        // Alpha 0.5 doubles the gain: 200 * 16 * 0.00001 / 0.5 = 0.064, the third parameter in the
        // line expected below.
        Set(dialog.m_alpha_spin, 0.5);
        Set(dialog.m_rho_spin, 5);
        dialog.m_rho_unit->SetSelection(2);
        Set(dialog.m_parallel_spin, 1000);
        return wxID_OK;
    });
    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Catheter.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    long code = -1;
    const wxArrayString lines = zvotest::RunToolCheck(wxT("computed_records_print.py"), path, code);
    ASSERT_EQ(code, 0);
    // Index compares whole lines, so a difference in any field of the record, or in the way a
    // number is written, fails the test.
    EXPECT_NE(lines.Index(wxT("Volume|17 1|RAW_DATA_CH 0 0 0 0|PARAMETERS 1000 1000 0.064 1 1|EXTRA_PARAM 0.5 200 4 "
                              "2|UNITS uL")),
              wxNOT_FOUND)
        << (lines.empty() ? "" : lines[0]);
}
