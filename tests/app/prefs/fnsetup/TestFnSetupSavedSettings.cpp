// The periodic, smoothing, notch filter, power and cross-time set-ups confirmed through the
// dispatcher, saved as a settings file and read back from outside the program.
#include "FnSetupHarness.h"

#include "CCrossTimeChannelSetupDlg.h"
#include "CNotchFilterDialog.h"
#include "CPeriodicSetupDlg.h"
#include "CPowerDlg.h"
#include "CSmoothingDialog.h"
#include "CStepSpin.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

using namespace zvotest::fnsetup;

// Drives five set-up dialogs over one settings object, saves the result and hands the path to a
// script that reads the file independently. The calls use positions 0 to 4, which follow the order
// of the Computed lines, so a line inserted or moved there redirects the later edits. The dialogs
// share one recorded document, while saving goes through a second document that receives a copy of
// the settings. The callbacks put values into the controls, and returning wxID_OK confirms them.
TEST(FnSetupSavedSettings, ConfirmedSetupsReadBackFromTheSettingsFile)
{
    ShownRecording recording(1000, 10, 10, 0);
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(1000)
                                        .Input(0)
                                        .Computed(1, 0, "Rate", 0, {0, 0, 0, 60, 3})
                                        .Computed(8, 0, "Smooth", 0, {0, 1, 0, 3, 0})
                                        .Computed(7, 1, "Notch", 0, {0, 60, 1, 0, 0})
                                        .Computed(10, 0, "Band", 0, {0, 500, 0, 51, 2})
                                        .Computed(15, 0, "Cross", 0, {0, 0, 0, -1, 1})
                                        .Build();
    settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);

    auto periodic = RunFnSetup<CPeriodicSetupDlg>(settings, 0, &recording.memory.doc, [](CPeriodicSetupDlg& dialog) {
        EXPECT_TRUE(ChooseChannel(*dialog.m_timing_combo, 0));
        CStepSpin::SetValue(dialog.m_threshold_spin, 70);
        CStepSpin::SetValue(dialog.m_tolerance_spin, 4);
        dialog.m_artifact_check->SetValue(true);
        CStepSpin::SetValue(dialog.m_low_rate_spin, 40);
        CStepSpin::SetValue(dialog.m_high_rate_spin, 180);
        dialog.m_missing_beats_check->SetValue(true);
        return wxID_OK;
    });
    // Catches the case where no dialog opened: the callback would then not have run, and its edits
    // and checks would be missing without a failure of their own.
    EXPECT_TRUE(periodic.dialog_shown);
    auto smoothing = RunFnSetup<CSmoothingDialog>(settings, 1, &recording.memory.doc, [](CSmoothingDialog& dialog) {
        // SetSelection counts from 0 and sends no event, so this picks the third entry and the
        // choice is there to be found when the dialog reads the control.
        dialog.m_type_combo->SetSelection(2);
        dialog.m_order_spin->SetValue(3);
        dialog.m_points_spin->SetValue(4);
        return wxID_OK;
    });
    EXPECT_TRUE(smoothing.dialog_shown);
    auto notch = RunFnSetup<CNotchFilterDialog>(settings, 2, &recording.memory.doc, [](CNotchFilterDialog& dialog) {
        // Setting a radio button clears the others of its group. Both harmonic boxes are then set
        // explicitly, one off and one on, so the saved values do not depend on how the record
        // filled them.
        dialog.m_50hz_radio->SetValue(true);
        dialog.m_3rd_harmonic_check->SetValue(false);
        dialog.m_2nd_harmonic_check->SetValue(true);
        return wxID_OK;
    });
    EXPECT_TRUE(notch.dialog_shown);
    auto power = RunFnSetup<CPowerDlg>(settings, 3, &recording.memory.doc, [](CPowerDlg& dialog) {
        // Unlike a bare SetSelection, ChooseEntry also makes the dialog react to the choice, as a
        // user's pick would.
        ChooseEntry(dialog.m_resolution_combo, 3);
        EditSpin(dialog.m_low_spin, 1.14);
        EditSpin(dialog.m_high_spin, 12.34);
        return wxID_OK;
    });
    EXPECT_TRUE(power.dialog_shown);
    auto cross = RunFnSetup<CCrossTimeChannelSetupDlg>(settings, 4, &recording.memory.doc,
                                                       [](CCrossTimeChannelSetupDlg& dialog) {
                                                           EXPECT_TRUE(ChooseChannel(*dialog.m_source_combo[1], 128));
                                                           ChooseEntry(dialog.m_trigger_combo, 1);
                                                           dialog.m_from_spin->SetValue(1);
                                                           dialog.m_to_spin->SetValue(2);
                                                           dialog.m_delay_spin->SetValue(0.5);
                                                           dialog.m_duration_spin->SetValue(2);
                                                           dialog.m_measure_combo[0]->SetSelection(3);
                                                           dialog.m_start_spin[0]->SetValue(0.25);
                                                           dialog.m_end_spin[0]->SetValue(1.5);
                                                           dialog.m_measure_combo[1]->SetSelection(1);
                                                           // The start of the second measure is not set here,
                                                           // so it stays as the dialog has it, while the first
                                                           // measure gets both ends of its range.
                                                           dialog.m_end_spin[1]->SetValue(2);
                                                           // ChangeValue sends no text event, so these four
                                                           // strings reach the settings through what the dialog
                                                           // reads from the fields.
                                                           dialog.m_expression_text->ChangeValue(wxT("A-B"));
                                                           dialog.m_mark_text->ChangeValue(wxT("stim"));
                                                           dialog.m_title_text->ChangeValue(wxT("Delta"));
                                                           dialog.m_units_text->ChangeValue(wxT("mV"));
                                                           return wxID_OK;
                                                       });
    EXPECT_TRUE(cross.dialog_shown);

    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Setups.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    // Checked apart from the return value, so that a missing file is not mistaken for contents the
    // script rejects.
    ASSERT_TRUE(wxFileExists(path));

    EXPECT_TRUE(zvotest::fnsetup::OutsideCheckPasses(wxT("fnsetup_settings_check.py"), {path}));
}
