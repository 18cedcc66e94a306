// The correct-response and biofeedback score set-ups confirmed through the dispatcher,
// saved as a settings file and read back from outside the program.
#include "../../frame/ColourDialogAnswer.h"
#include "FnSetupHarness.h"

#include "CBioFeedbackSetupDialog.h"
#include "CRightResponseDialog.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/grid.h>

using namespace zvotest::fnsetup;

// Edits one settings object through two set-up dialogs, then writes it to disk and has a separate
// script judge the file. RunFnSetup takes the position of the computed channel in the builder's
// list, so 0 reaches the function 19 record and 1 the function 24 record. Both edits have to come
// before the settings are copied into the saving document, because the file is written from that
// copy.
TEST(FnSetupSavedResponses, StimulusTextsAndBarColoursReadBackFromTheSettingsFile)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(1000)
                                        .Input(0)
                                        .DigitalInput(0)
                                        .Computed(19, 4, "Response", 96, {0, 500, 100, 0, 0})
                                        .Computed(24, 0, "Score", 0, {0, 1, 5, 10, 1})
                                        .Build();
    settings.m_comp_settings[0].m_expression = wxT("A");
    settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
    EXPECT_TRUE(RunFnSetup<CRightResponseDialog>(settings, 0, nullptr, [](CRightResponseDialog& d) {
                    d.m_grid->SetCellValue(2, 0, wxT("tone"));
                    return wxID_OK;
                }).dialog_shown);
    EXPECT_TRUE(RunFnSetup<CBioFeedbackSetupDialog>(settings, 1, nullptr, [](CBioFeedbackSetupDialog& d) {
                    // The button is pressed by an event made here. Its handler opens the colour
                    // chooser modally, so the call returns after the nested expectation has
                    // answered that chooser.
                    wxCommandEvent click(wxEVT_BUTTON, CBioFeedbackSetupDialog::ID_LOW_COLOR_BUTTON);
                    wxTEST_DIALOG(d.ProcessWindowEvent(click),
                                  zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog& chooser) {
                                      zvotest::ChooseColourInDialog(chooser, wxColour(10, 20, 30));
                                      return wxID_OK;
                                  }));
                    return wxID_OK;
                }).dialog_shown);

    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Responses.zvoset");
    // An assertion, because after a failed save the script would have no valid file to read.
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    EXPECT_TRUE(zvotest::fnsetup::OutsideCheckPasses(wxT("fnsetup_responses_check.py"), {path}));
}
