// The window styles the dialogs open with by default, written out in the toolkit's flags:
// resizable or not, with the Tab key moving between controls or not.
#include "CAWindowParametersSetupDialog.h"
#include "CAboutDlg.h"
#include "CAdVolCalcDialog.h"
#include "CAdvancedUnitsConversionDialog.h"
#include "CArithmeticSetupDlg.h"
#include "CAutoCorellationDialog.h"
#include "CBaselineSetupDialog.h"
#include "CBioFeedbackSetupDialog.h"
#include "CCrossTimeChannelSetupDlg.h"
#include "CDigInputSetupDlg.h"
#include "CDisplayTimeSetupDialog.h"
#include "CEEGIndexSetupDialog.h"
#include "CEnergyEstimationDialog.h"
#include "CEyeTrackingAOISetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "CFlowHeadCalDlg.h"
#include "CGainTelegraphDialog.h"
#include "CGasUnitsCalDialog.h"
#include "CGoToTimeDialog.h"
#include "CIMUSetupDialog.h"
#include "CInputManager.h"
#include "CInputManager648Bio.h"
#include "CInputManagerKXX.h"
#include "CMetabolicProtocolEditorDialog.h"
#include "CNormalizationDialog.h"
#include "CNotchFilterDialog.h"
#include "COffsetUnitsDlg.h"
#include "COnlineOSBSetupDlg.h"
#include "CPVLoopVolumeSimpleCalibration.h"
#include "CPowerDlg.h"
#include "CPvloopVolCalDlg.h"
#include "CRERDialog.h"
#include "CRightResponseDialog.h"
#include "CSimpleUnitsDlg.h"
#include "CSmoothingDialog.h"
#include "CSourceChannelsDlg.h"
#include "CSubjectDialog.h"
#include "CSweepManagerDlg.h"
#include "CTemplateDialog.h"
#include "CTransducerCalDialog.h"
#include "CVO2CalculationDialog.h"
#include "CWelcomeDialog.h"
#include "ConlineMBsetupdlg.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

namespace {

// One line of the table: a dialog's own default style beside the value it should have. The rows
// are filled by position, and both styles are plain longs, so swapping them would still compile;
// the comparison would give the same result, but a failure message would show the two values in
// the wrong roles.
struct DialogDefaultStyle
{
    // Used only to label a failure. It is typed by hand and not derived from the class, so when a
    // row is copied or a class renamed, it has to be changed together with the constant beside it.
    const char* dialog;
    // The SYMBOL_STYLE constant of the dialog class, taken without constructing the dialog.
    long style;
    // Spelled out in toolkit flags instead of being taken from the class, so that changing the
    // class constant makes the row fail. The whole value is compared, not single bits: a flag too
    // many fails just like a missing one. The order in which the flags are combined does not
    // matter.
    long expected;
};

} // namespace

// Compares constants only: no dialog is created, so the test needs no window, parent or document.
// It therefore covers the default alone; a caller that passes its own style to a constructor is
// not checked here. A dialog is covered only if it has a row, so a new one needs its header
// included above and a line in the table. When a default is changed on purpose, the expected flags
// in its row have to change with it.
TEST(DialogStyles, EachDialogOpensWithItsOwnFrameAndKeys)
{
    // The rows come down to three distinct values. The toolkit defines wxDEFAULT_DIALOG_STYLE as
    // caption, system menu and close box, so CAutoCorellationDialog and CArithmeticSetupDlg expect
    // the same number although their rows are written differently. CAboutDlg, CPowerDlg and
    // CSourceChannelsDlg have just those three flags and cannot be resized. The others add
    // wxRESIZE_BORDER, and some of these also wxTAB_TRAVERSAL, as CGoToTimeDialog and
    // CBaselineSetupDialog do; no row has tab traversal without the resize border.
    const DialogDefaultStyle dialogs[] = {
        {"CAWindowParametersSetupDialog", CAWindowParametersSetupDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CAboutDlg", CAboutDlg::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CAdVolCalcDialog", CAdVolCalcDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CAdvancedUnitsConversionDialog", CAdvancedUnitsConversionDialog::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
        {"CArithmeticSetupDlg", CArithmeticSetupDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CAutoCorellationDialog", CAutoCorellationDialog::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"CBaselineSetupDialog", CBaselineSetupDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CBioFeedbackSetupDialog", CBioFeedbackSetupDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CCrossTimeChannelSetupDlg", CCrossTimeChannelSetupDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CDigInputSetupDlg", CDigInputSetupDlg::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"CDisplayTimeSetupDialog", CDisplayTimeSetupDialog::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"CEEGIndexSetupDialog", CEEGIndexSetupDialog::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
        {"CEnergyEstimationDialog", CEnergyEstimationDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CEyeTrackingAOISetupDlg", CEyeTrackingAOISetupDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CEyeTrackingPupilDiaSetupDlg", CEyeTrackingPupilDiaSetupDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CFlowHeadCalDlg", CFlowHeadCalDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CGainTelegraphDialog", CGainTelegraphDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CGasUnitsCalDialog", CGasUnitsCalDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CGoToTimeDialog", CGoToTimeDialog::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
        {"CIMUSetupDialog", CIMUSetupDialog::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
        {"CInputManager", CInputManager::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CInputManager648Bio", CInputManager648Bio::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CInputManagerKXX", CInputManagerKXX::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CMetabolicProtocolEditorDialog", CMetabolicProtocolEditorDialog::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
        {"CNormalizationDialog", CNormalizationDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CNotchFilterDialog", CNotchFilterDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"COffsetUnitsDlg", COffsetUnitsDlg::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"COnlineOSBSetupDlg", COnlineOSBSetupDlg::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"CPVLoopVolumeSimpleCalibration", CPVLoopVolumeSimpleCalibration::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CPowerDlg", CPowerDlg::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CPvloopVolCalDlg", CPvloopVolCalDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CRERDialog", CRERDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CRightResponseDialog", CRightResponseDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"CSimpleUnitsDlg", CSimpleUnitsDlg::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"CSmoothingDialog", CSmoothingDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CSourceChannelsDlg", CSourceChannelsDlg::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CSubjectDialog", CSubjectDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CSweepManagerDlg", CSweepManagerDlg::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CTemplateDialog", CTemplateDialog::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER},
        {"CTransducerCalDialog", CTransducerCalDialog::SYMBOL_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
        {"CVO2CalculationDialog", CVO2CalculationDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX},
        {"CWelcomeDialog", CWelcomeDialog::SYMBOL_STYLE, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL},
        {"ConlineMBsetupdlg", ConlineMBsetupdlg::SYMBOL_STYLE, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER},
    };
    // EXPECT_EQ does not stop the loop, so a single run reports every dialog whose style differs.
    // The name is added to the message because the styles themselves print as bare numbers, which
    // do not tell which row failed.
    for (const DialogDefaultStyle& d : dialogs)
        EXPECT_EQ(d.style, d.expected) << d.dialog;
}
