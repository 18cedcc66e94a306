// The periodic, smoothing and notch filter set-ups confirmed through the dispatcher, saved
// as a settings file and read back from outside the program.
#include "FnSetupHarness.h"

#include "CNotchFilterDialog.h"
#include "CPeriodicSetupDlg.h"
#include "CSmoothingDialog.h"
#include "CStepSpin.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

using zvotest::fnsetup::ChooseChannel;
using zvotest::fnsetup::RunFnSetup;
using zvotest::fnsetup::SettingsBuilder;
using zvotest::fnsetup::ShownRecording;

TEST(FnSetupSavedSettings, ConfirmedSetupsReadBackFromTheSettingsFile)
{
    ShownRecording recording(1000, 10, 10, 0);
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(1000)
                                        .Input(0)
                                        .Computed(1, 0, "Rate", 0, {0, 0, 0, 60, 3})
                                        .Computed(8, 0, "Smooth", 0, {0, 1, 0, 3, 0})
                                        .Computed(7, 1, "Notch", 0, {0, 60, 1, 0, 0})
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
    EXPECT_TRUE(periodic.dialog_shown);
    auto smoothing = RunFnSetup<CSmoothingDialog>(settings, 1, &recording.memory.doc, [](CSmoothingDialog& dialog) {
        dialog.m_type_combo->SetSelection(2);
        dialog.m_order_spin->SetValue(3);
        dialog.m_points_spin->SetValue(4);
        return wxID_OK;
    });
    EXPECT_TRUE(smoothing.dialog_shown);
    auto notch = RunFnSetup<CNotchFilterDialog>(settings, 2, &recording.memory.doc, [](CNotchFilterDialog& dialog) {
        dialog.m_50hz_radio->SetValue(true);
        dialog.m_3rd_harmonic_check->SetValue(false);
        dialog.m_2nd_harmonic_check->SetValue(true);
        return wxID_OK;
    });
    EXPECT_TRUE(notch.dialog_shown);

    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.m_data_module.GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Setups.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    ASSERT_TRUE(wxFileExists(path));

    const wxString command = wxT("/usr/bin/python3 \"") + wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) +
                             wxT("/tools/fnsetup_settings_check.py\" \"") + path + wxT("\"");
    wxArrayString output, errors;
    const long code = wxExecute(command, output, errors, wxEXEC_SYNC);
    wxString said;
    for (const wxString& line : output)
        said += line + "\n";
    for (const wxString& line : errors)
        said += line + "\n";
    EXPECT_EQ(code, 0) << said;
}
