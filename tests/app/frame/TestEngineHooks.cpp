// The application's engine hooks reach the toolkit's windows: an analysis pass reads and
// writes the status label of the dialog that runs it, through the label's progress sink; an
// axis panel opens the set-scale dialog.
#include "FrameTestSupport.h"

#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CECGClassifierData.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"
#include "PlurimondApp.h"
#include "CSetScaleDlg.h"
#include "CStatusLabelProgress.h"
#include "CTevraChooserHook.h"
#include "ZvoRecordingLabel.h"
#include "ZvoScaleMenuIds.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

// A beat every second at 1000 samples/s: triangles one unit high, ten samples wide.
std::deque<float> Train()
{
    std::deque<float> x(6000, 0.0f);
    for (int r = 500; r < 6000; r += 1000) {
        for (int k = -5; k <= 5; ++k)
            x[static_cast<size_t>(r + k)] = static_cast<float>((5 - std::abs(k)) / 5.0);
    }
    return x;
}

} // namespace

// The application shows an analysis pass's progress in the status label of the dialog that
// runs it: each line becomes the label's text, in order, and the label's text when the pass
// began heads the pass's lines about its cycles.
TEST(EngineHooks, AnalysisPassWritesTheDialogsLabel)
{
    PlurimondApp::InstallEngineHooks();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("ECG"));
    auto* label = new zvotest::RecordingLabel(frame, wxT("Block 1: "));
    frame->Show();
    CStatusLabelProgress status(label);
    EXPECT_EQ(status.CurrentMessage(), wxT("Block 1: "));
    CZvoUiHook::ShowProgress(status, wxT("Block 1:   : Finding Cycles"));
    EXPECT_EQ(label->GetLabel(), wxT("Block 1:   : Finding Cycles"));
    EXPECT_EQ(status.CurrentMessage(), wxT("Block 1:   : Finding Cycles"));
    label->SetLabel(wxT("Block 1: "));
    label->texts.clear();

    const std::deque<float> x = Train();
    std::vector<double> settings(CAutoMarkCalculation::ECG_NUM_SETTINGS, 0.0);
    settings[4] = 200, settings[5] = 35, settings[6] = 20, settings[7] = 100, settings[8] = 200;
    settings[36] = 1000;
    settings[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = 20;
    settings[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = 10;
    std::vector<CECGClassifierData> records;
    std::vector<std::deque<float>> windows;
    CAutoMarkCalculation engine;
    EXPECT_EQ(engine.FindECG_R_Location(x, records, windows, 1000, 0, -1, settings, 0, 0, &status, 0), 0);
    EXPECT_EQ(records.size(), 5u + 2u); // five R-R intervals and the two summaries
    EXPECT_EQ(label->texts,
              (std::vector<wxString>{"Calculating Derivative", "Detecting R waves", "Block 1:   : Finding Cycles",
                                     "Block 1: Detected 5 cycles", "Block 1:   :Calculating Parameters for cycle# 0",
                                     "Done: Detecting R waves"}));
    EXPECT_EQ(label->GetLabel(), wxT("Done: Detecting R waves"));

    // Without a label nothing is shown, and the pass runs the same.
    CStatusLabelProgress none(nullptr);
    EXPECT_EQ(none.CurrentMessage(), wxString());
    records.clear();
    windows.clear();
    EXPECT_EQ(engine.FindECG_R_Location(x, records, windows, 1000, 0, -1, settings, 0, 0, &none, 0), 0);
    EXPECT_EQ(records.size(), 5u + 2u);

    frame->Destroy();
    CZvoUiHook::Uninstall();
    CTevraChooserHook::Uninstall();
    CZvoMessageHook::Uninstall();
    CZvoPromptHook::Uninstall();
}

// The program's start connects the set-scale dialog: "Set Scale..." of any axis panel opens it.
TEST(EngineHooks, AnAxisPanelsSetScaleOpensTheApplicationsDialog)
{
    const CAxisPanel::SetScaleHook saved = CAxisPanel::InstallSetScaleHook(nullptr);
    PlurimondApp::InstallEngineHooks();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("axis"));
    CAxisPanel* axis = new CAxisPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(60, 200));
    axis->SetTitleAndScaling("", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    frame->Show();
    wxCommandEvent menu(wxEVT_MENU, ID_SET_SCALE);
    menu.SetEventObject(axis);
    wxTEST_DIALOG(axis->ProcessWindowEvent(menu), zvotest::ExpectDriven<CSetScaleDlg>([](CSetScaleDlg& dialog) {
                      dialog.m_max_text->SetValue("2");
                      dialog.m_min_text->SetValue("1");
                      return wxID_OK;
                  }));
    EXPECT_EQ(axis->m_max, 2.0);
    EXPECT_EQ(axis->m_min, 1.0);
    frame->Destroy();
    zvotest::Settle();
    CZvoUiHook::Uninstall();
    CTevraChooserHook::Uninstall();
    CZvoMessageHook::Uninstall();
    CZvoPromptHook::Uninstall();
    CAxisPanel::InstallSetScaleHook(saved);
}
