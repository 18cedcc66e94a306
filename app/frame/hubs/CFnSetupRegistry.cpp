/*
 * Chooses and runs the set-up dialog of one computed channel. Open turns a mapped index into a
 * computed channel, asks FnSetupRowFor for the row that fits its function type and subtype, checks
 * the row's conditions, and passes a filled CFnSetupCall to the row's opener. The opener shows its
 * dialog modally and writes back only on OK, into the caller's settings or, for the online rows,
 * also through the document's data module. Openers that use the source or the document untested
 * rely on the conditions in their row, so a row and its opener must be changed together.
 */
#include "CFnSetupRegistry.h"

#include "CAcquisitionSettings.h"
#include "CAdVolCalcDialog.h"
#include "CArithmeticSetupDlg.h"
#include "CAutoCorellationDialog.h"
#include "CBaselineSetupDialog.h"
#include "CBioFeedbackSetupDialog.h"
#include "CCardiacDlg.h"
#include "CCompChannelSettings.h"
#include "CCrossTimeChannelSetupDlg.h"
#include "CDisplayChannel.h"
#include "CDigInputSetupDlg.h"
#include "CEEGIndexSetupDialog.h"
#include "CEnergyEstimationDialog.h"
#include "CEyeTrackingAOISetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "CFilterDlg.h"
#include "CFnSetupCall.h"
#include "CGainTelegraphDialog.h"
#include "CIntegralPrefDialog.h"
#include "CMultiPointCalDlg.h"
#include "CNotchFilterDialog.h"
#include "COnlinePVLoopSetupDlg.h"
#include "CZvoOnlineCalcData.h"
#include "ConlineMBsetupdlg.h"
#include "CPeriodicSetupDlg.h"
#include "CPowerDlg.h"
#include "CPVLoopVolumeSimpleCalibration.h"
#include "CRERDialog.h"
#include "CRightResponseDialog.h"
#include "CSmoothingDialog.h"
#include "CSonometryDlg.h"
#include "CSpiroCalDlg.h"
#include "CTemplateDialog.h"
#include "CNotBuiltReport.h"
#include "CPlxDocument.h"
#include "CTransducerCalDialog.h"
#include "CVO2CalculationDialog.h"
#include "CWallStressDlg.h"
#include "ZvoThousandths.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

#include <algorithm>
#include <vector>

namespace {

// The window frame of a set-up dialog: resizable, fixed, or none at all (the periodic
// set-up's).
enum class FnSetupFrame
{
    RESIZABLE,
    FIXED,
    BARE,
};

long FnSetupStyle(FnSetupFrame frame)
{
    // BARE gives no style bits at all. Some openers add a system menu and a close box to the
    // result, so the value is not always the final style.
    switch (frame) {
    case FnSetupFrame::FIXED:
        return wxDEFAULT_DIALOG_STYLE;
    case FnSetupFrame::BARE:
        return 0;
    case FnSetupFrame::RESIZABLE:
    default:
        return wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
    }
}

using FnSetupOpener = void (*)(const CFnSetupCall& call);

// One row of the dispatch. A row with an opener shows its dialog; a row with a caption and
// no opener waits for its dialog and says it is not built yet; a row with neither sets up
// nothing.
struct FnSetupRow
{
    FnSetupOpener open = nullptr;
    // The untranslated text: wxTRANSLATE only marks it for the catalogue, and Open looks up the
    // translation at the moment of the call, in the language then in use.
    const char* caption = nullptr;
    int id = 10000;
    wxSize size{400, 300};
    FnSetupFrame frame = FnSetupFrame::RESIZABLE;
    // Shows "Raw Data Channel is not available." without a source display channel.
    bool needs_source = false;
    // Opens nothing, and says nothing, without a document or without a source.
    bool silent_without_document = false;
    // For openers that use the source but should not bother the user with a message, such as the
    // transducer's.
    bool silent_without_source = false;
    // The online calculation whose record the dialog edits (categories 100 to 103).
    int online_index = 0;
    // No such function: "Not Yet Implemented" is logged.
    bool not_implemented = false;
};

// Leaves the size at 400 by 300 and all conditions off; callers change the returned row where they
// need something else.
FnSetupRow Row(FnSetupOpener open, const char* caption, int id, FnSetupFrame frame = FnSetupFrame::RESIZABLE)
{
    FnSetupRow row;
    row.open = open;
    row.caption = caption;
    row.id = id;
    row.frame = frame;
    return row;
}

FnSetupRow Waiting(const char* caption, FnSetupFrame frame = FnSetupFrame::RESIZABLE)
{
    return Row(nullptr, caption, 10000, frame);
}

// Takes the row by value and returns the changed copy, so it can be wrapped around a call of Row.
FnSetupRow WithSource(FnSetupRow row)
{
    row.needs_source = true;
    return row;
}

// The index must be above 0, because Open reads 0 as "not an online row" and would then leave the
// record unset.
FnSetupRow Online(FnSetupOpener open, const char* caption, int id, wxSize size, int online_index)
{
    FnSetupRow row = Row(open, caption, id);
    row.size = size;
    row.online_index = online_index;
    return row;
}

// ---- The openers of the rows built so far.

// The online set-ups edit a copy of the program's record of the calculation and hand it
// back, so a calculator running on the recording worker keeps the settings it started with.
template <class Dialog> void OpenOnlineForm(const CFnSetupCall& call, int index, long style)
{
    // Open leaves both pointers null when it was given no document at all; the command then ends
    // without a dialog.
    if (!call.online || !call.online_document)
        return;
    Dialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, style);
    dialog.SetupDialogParameters(call.online_document, index);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Taken after OK, so that it starts from the record as it stands then and whatever the dialog
    // does not write keeps its present value.
    CZvoOnlineCalcData copy = *call.online;
    dialog.GetDataFromDialog(&copy, call.entry);
    call.online_document->DataModule().SetOnlineData(copy, index);
}

// Serves categories 100 and 101, which differ only in the record they edit, 1 or 2. The dialog's
// own style is passed, so the frame named in the row plays no part.
void OpenOnlinePressure(const CFnSetupCall& call)
{
    OpenOnlineForm<COnlinePVLoopSetupDlg>(call, call.online_index, COnlinePVLoopSetupDlg::SYMBOL_STYLE);
}

// The same arrangement for categories 102 and 103, with records 10 and 11.
void OpenOnlineMetabolic(const CFnSetupCall& call)
{
    OpenOnlineForm<ConlineMBsetupdlg>(call, call.online_index, ConlineMBsetupdlg::SYMBOL_STYLE);
}

// Uses the settings form: the dialog gets the whole settings and the channel number, not just the
// channel's entry. Which of the two templates an opener uses depends on the calls its dialog
// offers.
void OpenDigitalInputs(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CDigInputSetupDlg>();
}

void OpenGainTelegraph(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CGainTelegraphDialog>();
}

void OpenNotchFilter(const CFnSetupCall& call)
{
    call.OpenEntryForm<CNotchFilterDialog>();
}

void OpenFirFilter(const CFnSetupCall& call)
{
    call.OpenEntryForm<CFilterDlg>();
}

void OpenIntegral(const CFnSetupCall& call)
{
    call.OpenEntryForm<CIntegralPrefDialog>();
}

void OpenChannelMath(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CArithmeticSetupDlg>();
}

void OpenEEGIndex(const CFnSetupCall& call)
{
    call.OpenEntryForm<CEEGIndexSetupDialog>();
}

// The template is cut from the source's points as displayed, turned back into its units.
void OpenAutoCorrelation(const CFnSetupCall& call)
{
    // Declared before the dialog, so that the points outlive it.
    std::vector<float> points = call.DisplayedPoints();
    // The source is used untested: the row is made with WithSource, so Open has already turned
    // away a call without one. With a display range of -5 to 5 the dialog gets a span of 10 and a
    // bottom of -5, and a point scaled to 0.75 stands for 2.5.
    const float top = static_cast<float>(call.source->GetYMax());
    const float bottom = static_cast<float>(call.source->GetYMin());
    CAutoCorellationDialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    dialog.SetDialogParameters(call.entry, points.data(), static_cast<int>(points.size()), top - bottom, bottom);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetCompChSettingsFromDialog(call.entry);
}

void OpenTemplateMatch(const CFnSetupCall& call)
{
    // The dialog is given the source channel itself and not a copy of its points; the row's source
    // condition keeps it from being null.
    CTemplateDialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    dialog.SetDialogParameters(call.entry, call.source);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetCompChSettingsFromDialog(call.entry);
}

void OpenSmoothing(const CFnSetupCall& call)
{
    call.OpenEntryForm<CSmoothingDialog>();
}

void OpenPower(const CFnSetupCall& call)
{
    call.OpenEntryForm<CPowerDlg>();
}

void OpenBaseline(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CBaselineSetupDialog>();
}

void OpenEyeTrackingArea(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CEyeTrackingAOISetupDlg>();
}

void OpenEyeTrackingPupil(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CEyeTrackingPupilDiaSetupDlg>();
}

void OpenBioFeedbackScore(const CFnSetupCall& call)
{
    // Runs the same steps as the entry form, but this dialog's read-back has another name, so the
    // template does not fit.
    CBioFeedbackSetupDialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    dialog.SetDialogParameters(call.entry);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetDataFromDialog(call.entry);
}

void OpenRER(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CRERDialog>();
}

void OpenCorrectResponse(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CRightResponseDialog>();
}

void OpenCrossTime(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CCrossTimeChannelSetupDlg>();
}

// A periodic channel with a document chooses its timing channel among the document's; the
// channel page (no document) gives the band in the range of the channel's own units.
void OpenPeriodic(const CFnSetupCall& call)
{
    CPeriodicSetupDlg dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    if (call.document) {
        dialog.SetDialogParameters(call.settings, call.document, call.channel);
    } else {
        // The units are held in a list of their own, which may be shorter than the list of
        // channels. A channel past its end gets default units instead of a read outside the list.
        const size_t j = static_cast<size_t>(call.channel);
        const CChannelUnitsSettings units = j < call.settings->m_comp_calibration.size()
                                                ? call.settings->m_comp_calibration[j]
                                                : CChannelUnitsSettings();
        // A null pointer and a count of 0 say that there is no trace to draw.
        dialog.SetDialogParameters(call.entry, units.m_units, static_cast<float>(units.m_display_max),
                                   static_cast<float>(units.m_display_min), nullptr, 0);
    }
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetCompChSettingsFromDialog(call.entry);
}

// The powers of the heart-rate variability set their band on the source's trace as shown.
void OpenPeriodicOnSourcePoints(const CFnSetupCall& call)
{
    // Declared before the dialog, so that the points outlive it.
    std::vector<float> points = call.DisplayedPoints();
    CPeriodicSetupDlg dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    // Unlike OpenPeriodic, this takes units and range from the source channel, which the row made
    // in CardiacRow guarantees. The dialog gets a pointer into the local vector, not the vector
    // itself.
    dialog.SetDialogParameters(call.entry, call.source->m_units, static_cast<float>(call.source->GetYMax()),
                               static_cast<float>(call.source->GetYMin()), points.data(),
                               static_cast<int>(points.size()));
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetCompChSettingsFromDialog(call.entry);
}

void OpenMultiPoint(const CFnSetupCall& call)
{
    CMultiPointCalDlg dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    const size_t j = static_cast<size_t>(call.channel);
    // Points into the settings, or is null when the channel has no units there. It would dangle if
    // that list were resized while the dialog is open.
    const CChannelUnitsSettings* units =
        j < call.settings->m_comp_calibration.size() ? &call.settings->m_comp_calibration[j] : nullptr;
    dialog.SetDialogParameters(call.entry, call.source, units);
    // The read-back needs the channel number too, so the settings form cannot be used here.
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(call.settings, call.channel);
}

void OpenTransducer(const CFnSetupCall& call)
{
    CTransducerCalDialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size, call.style);
    // The source is never null here, because the row sets silent_without_source.
    dialog.SetDialogParameters(call.entry, call.source);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetDialogParameters(call.entry);
}

// The spirometer's set-up, given the settings, the flow signal ch1 shows and the channel.
void OpenSpirometer(const CFnSetupCall& call)
{
    // The subtype goes to the constructor, which the shared templates do not provide for. The
    // extra style bits add a system menu, a close box and a minimise box to the row's frame.
    CSpiroCalDlg dialog(call.parent, call.entry->m_subtype, call.id, call.caption, wxDefaultPosition, call.size,
                        call.style | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
    dialog.SetDialogParameters(call.settings, call.source, call.channel);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetCompChSettingsFromDialog(call.entry);
}

// The conductance catheter's volume; the saline-bolus calibration it opens needs the
// document's displayed loops.
void OpenConductanceVolume(const CFnSetupCall& call)
{
    // Handles subtypes 0 and 1. The row sets no condition on the document, so a null one is passed
    // on as it is.
    CPVLoopVolumeSimpleCalibration dialog(call.parent, call.entry->m_subtype, call.document, call.id, call.caption,
                                          wxDefaultPosition, call.size, call.style | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.SetDialogParameters(call.settings, call.channel);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(call.settings);
}

void OpenAdmittance(const CFnSetupCall& call)
{
    // One dialog for subtypes 2 to 4; the constructor is told which of them is being set up.
    CAdVolCalcDialog dialog(call.parent, call.entry->m_subtype, call.id, call.caption, wxDefaultPosition, call.size,
                            call.style | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.SetDialogParameters(call.settings, call.channel);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(call.settings);
}

void OpenCardiacLeads(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CCardiacDlg>();
}

void OpenWallStress(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CWallStressDlg>();
}

void OpenSonometry(const CFnSetupCall& call)
{
    call.OpenSettingsForm<CSonometryDlg>();
}

// The oxygen-uptake and carbon-dioxide-output set-up, given the document whose display
// channels show the gas channel.
void OpenMetabolicOutput(const CFnSetupCall& call)
{
    CVO2CalculationDialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size,
                                 call.style | wxSYSTEM_MENU | wxCLOSE_BOX);
    // The row's silent_without_document ensures that there is a document here.
    dialog.SetDialogParameters(call.document, call.settings, call.channel);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(call.settings);
}

void OpenEnergyEstimation(const CFnSetupCall& call)
{
    CEnergyEstimationDialog dialog(call.parent, call.id, call.caption, wxDefaultPosition, call.size,
                                   call.style | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.SetDialogParameters(call.settings, call.channel);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(call.settings);
}

// The number box of the time shift: whole milliseconds, stored as seconds. The dialog is
// asked directly, since the plain number function answers -1 both for Cancel and for a
// shift of -1 ms.
void OpenTimeShift(const CFnSetupCall& call)
{
    constexpr int LIMIT_MS = 100000;
    // A reference, so the assignment at the end changes the channel's entry directly. Parameter 0
    // is not free for such use: Open overwrites it with the speed.
    double& shift = call.entry->m_parameters[1];
    // The number box needs a start value within its limits. A stored 0.25 s is shown as 250, and a
    // stored 150 s as 100000, so OK on the latter stores 100 s, while Cancel keeps the 150 s.
    const int shown = std::clamp(WholeThousandths(shift), -LIMIT_MS, LIMIT_MS);
    wxNumberEntryDialog box(nullptr,
                            _("The Channel Data can be time shifted to the right ( positive) or the left (negative)"),
                            _("Time in msec: "), call.caption, shown, -LIMIT_MS, LIMIT_MS);
    if (box.ShowModal() != wxID_OK)
        return;
    // The divisor has to be a floating-point number: 250 becomes 0.25 and -1 becomes -0.001, where
    // whole-number division would give 0 for both.
    shift = static_cast<double>(box.GetValue()) / 1000.0;
}

// ---- The dispatch table.

FnSetupRow SpirometryRow(int subtype)
{
    // Subtypes 3 to 6 have dialogs of their own and 9 has nothing to set up. Any other value, also
    // an unknown one, gets the spirometer calibration, which needs the source channel.
    switch (subtype) {
    case 3:
    case 4: {
        FnSetupRow row = Row(&OpenMetabolicOutput, wxTRANSLATE("Metabolic Output Calculation Dialog"),
                             CVO2CalculationDialog::ID_CVO2CALCULATIONDIALOG);
        row.silent_without_document = true;
        return row;
    }
    case 5:
        return Row(&OpenRER, wxTRANSLATE("RER Calculation Dialog"), CRERDialog::ID_CRERDIALOG);
    case 6: {
        FnSetupRow row = Row(&OpenEnergyEstimation, wxTRANSLATE("Metabolic Energy Estimation Dialog"),
                             CEnergyEstimationDialog::ID_CENERGYESTIMATIONDIALOG);
        row.size = wxSize(450, 500);
        return row;
    }
    case 9:
        return {};
    default:
        return WithSource(
            Row(&OpenSpirometer, wxTRANSLATE("Spirometer Calibration Dialog"), CSpiroCalDlg::ID_CSPIROCALDLG));
    }
}

FnSetupRow CardiacRow(int subtype)
{
    // Subtypes 0 to 4 set up the leads and 8 has no dialog. All the rest, for example 5 or 9, fall
    // through to the band set-up on the source's points.
    if (subtype >= 0 && subtype <= 4)
        return Row(&OpenCardiacLeads, wxTRANSLATE("Cardiac Setup"), 16562, FnSetupFrame::FIXED);
    if (subtype == 8)
        return {};
    FnSetupRow row =
        WithSource(Row(&OpenPeriodicOnSourcePoints, wxTRANSLATE("Periodic Setup"), 10000, FnSetupFrame::BARE));
    row.size = wxSize(600, 450);
    return row;
}

FnSetupRow PVLoopRow(int subtype)
{
    if (subtype == 0 || subtype == 1)
        return Row(&OpenConductanceVolume, wxTRANSLATE("PVLoop Volume Simple Calibration"),
                   CPVLoopVolumeSimpleCalibration::ID_CPVLOOPVOLUMESIMPLECALIBRATION);
    if (subtype >= 2 && subtype <= 4) {
        FnSetupRow row = Row(&OpenAdmittance, wxTRANSLATE("Admittance Volume Calculation Dialog"),
                             CAdVolCalcDialog::ID_CADVOLCALCDIALOG);
        row.size = wxSize(400, 500);
        return row;
    }
    // Reached by each subtype outside 0 to 4, not by one particular number.
    return Row(&OpenWallStress, wxTRANSLATE("Wall Stress Dialog"), 10489, FnSetupFrame::FIXED);
}

// Only looks up: it changes nothing and returns the row by value. An empty row means a known
// function without a set-up, which Open passes over in silence, while the default case marks an
// unknown category, which is logged. A new category without a dialog therefore needs its own case.
FnSetupRow FnSetupRowFor(int category, int subtype)
{
    switch (category) {
    case 1: {
        FnSetupRow row = Row(&OpenPeriodic, wxTRANSLATE("Periodic Setup"), 10000, FnSetupFrame::BARE);
        row.size = wxSize(600, 450);
        return row;
    }
    case 2:
        return Row(&OpenIntegral, wxTRANSLATE("Integral Setup"), CIntegralPrefDialog::ID_CINTEGRALPREFDIALOG,
                   FnSetupFrame::FIXED);
    case 4:
        return SpirometryRow(subtype);
    case 5:
        return WithSource(Row(&OpenMultiPoint, wxTRANSLATE("Multipoint Units Conversion Dialog"),
                              CMultiPointCalDlg::ID_CMULTIPOINTCALDLG));
    case 6:
        return Row(&OpenChannelMath, wxTRANSLATE("Channel Math Setup Dialog"),
                   CArithmeticSetupDlg::ID_CARITHMETICSETUPDLG);
    case 7:
        // Subtype 1 is the notch filter; every other subtype shares the general filter dialog.
        if (subtype == 1)
            return Row(&OpenNotchFilter, wxTRANSLATE("Notch Filter Dialog"), CNotchFilterDialog::ID_CNOTCHFILTERDIALOG);
        return Row(&OpenFirFilter, wxTRANSLATE("Filter Setup Dialog"), CFilterDlg::ID_CFILTERDLG, FnSetupFrame::FIXED);
    case 8:
        return Row(&OpenSmoothing, wxTRANSLATE("Smoothing Dialog"), CSmoothingDialog::ID_CSMOOTHINGDIALOG);
    case 9:
        return WithSource(Row(&OpenAutoCorrelation, wxTRANSLATE("AutoCorrelation Dialog"),
                              CAutoCorellationDialog::ID_CAUTOCORELLATIONDIALOG));
    case 10:
        return Row(&OpenPower, wxTRANSLATE("Power Setup Dialog"), CPowerDlg::ID_CPOWERDLG, FnSetupFrame::FIXED);
    case 11:
        return CardiacRow(subtype);
    case 12:
        // Among the subtypes of this category only 16 has something to set up; the others get an
        // empty row.
        return subtype == 16 ? Row(&OpenEEGIndex, wxTRANSLATE("EEGIndexSetupDialog"),
                                   CEEGIndexSetupDialog::ID_CEEGINDEXSETUPDIALOG)
                             : FnSetupRow();
    case 13:
        return Row(&OpenGainTelegraph, wxTRANSLATE("Gain Telegraph Dialog"),
                   CGainTelegraphDialog::ID_CGAINTELEGRAPHDIALOG);
    case 14:
        return Row(&OpenDigitalInputs, wxTRANSLATE("Digital Inputs"), CDigInputSetupDlg::ID_CDIGINPUTSETUPDLG);
    case 15: {
        FnSetupRow row = Row(&OpenCrossTime, wxTRANSLATE("Cross Time Channel Setup Dialog"),
                             CCrossTimeChannelSetupDlg::ID_CCROSSTIMECHANNELSETUPDLG);
        row.size = wxSize(266, 184);
        return row;
    }
    case 16: {
        FnSetupRow row = WithSource(
            Row(&OpenTemplateMatch, wxTRANSLATE("Template Match Dialog"), CTemplateDialog::ID_CTEMPLATEDIALOG));
        row.size = wxSize(700, 400);
        return row;
    }
    case 17:
        return PVLoopRow(subtype);
    case 18:
        // Neither the id nor the size and frame of this row reach the number box; its opener uses
        // just the caption and the entry.
        return Row(&OpenTimeShift, wxTRANSLATE("Time Shift Channel Dialog"), wxID_ANY);
    case 19:
        if (subtype == 4) {
            FnSetupRow row = Row(&OpenCorrectResponse, wxTRANSLATE("Correct Response Dialog"),
                                 CRightResponseDialog::ID_CRIGHTRESPONSEDIALOG);
            row.size = wxSize(500, 500);
            return row;
        }
        return {};
    case 20:
        return subtype == 0 ? Row(&OpenSonometry, wxTRANSLATE("Sonometry Dialog"), 10000) : FnSetupRow();
    case 21:
        // The two subtypes share one dialog, and without a source the command ends without a
        // message, unlike the rows made with WithSource.
        if (subtype == 0 || subtype == 1) {
            FnSetupRow row = Row(&OpenTransducer, wxTRANSLATE("Transducer Calibration Dialog"),
                                 CTransducerCalDialog::ID_CTRANSDUCERCALDIALOG);
            row.silent_without_source = true;
            return row;
        }
        return {};
    case 23:
        if (subtype == 1)
            return Row(&OpenEyeTrackingArea, wxTRANSLATE("Eye Tracking Area of Interest Setup Dialog"),
                       CEyeTrackingAOISetupDlg::ID_CEYETRACKINGAOISETUPDLG);
        if (subtype == 2)
            return Row(&OpenEyeTrackingPupil, wxTRANSLATE("Eye Tracking Pupil Diameter Setup Dialog"),
                       CEyeTrackingPupilDiaSetupDlg::ID_CEYETRACKINGPUPILDIASETUPDLG);
        return {};
    case 24:
        if (subtype == 0)
            return Row(&OpenBioFeedbackScore, wxTRANSLATE("BioFeedbackSetupDialog"),
                       CBioFeedbackSetupDialog::ID_CBIOFEEDBACKSETUPDIALOG);
        if (subtype == 2)
            return Row(&OpenBaseline, wxTRANSLATE("BaselineSetupDialog"),
                       CBaselineSetupDialog::ID_CBASELINESETUPDIALOG);
        return {};
    // The last argument is the index of the online record, which is not derived from the category:
    // 100, 101, 102 and 103 edit records 1, 2, 10 and 11.
    case 100:
        return Online(&OpenOnlinePressure, wxTRANSLATE("Online Calculation Setup"), COnlinePVLoopSetupDlg::ID_DIALOG,
                      wxSize(600, 600), 1);
    case 101:
        return Online(&OpenOnlinePressure, wxTRANSLATE("Online Calculation Setup"), COnlinePVLoopSetupDlg::ID_DIALOG,
                      wxSize(600, 600), 2);
    case 102:
        return Online(&OpenOnlineMetabolic, wxTRANSLATE("Online Metabolic Calculations Setup"),
                      ConlineMBsetupdlg::ID_DIALOG, wxSize(500, 300), 10);
    case 103:
        return Online(&OpenOnlineMetabolic, wxTRANSLATE("Online Metabolic Calculations Setup"),
                      ConlineMBsetupdlg::ID_DIALOG, wxSize(500, 300), 11);
    // Listed so that they do not reach the default case and get logged as not implemented.
    case 3:
    case 22:
        return {};
    default: {
        FnSetupRow row;
        row.not_implemented = true;
        return row;
    }
    }
}

} // namespace

void CFnSetupRegistry::Open(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent, CPlxDocument* document,
                            CPlxDocument* online_document)
{
    if (!settings)
        return;
    // Computed channels are numbered from FIRST_COMPUTED_INDEX, so that index plus 2 gives j = 2.
    // A lower index belongs to no computed channel and makes j negative, which is tested before
    // the conversion to an unsigned type.
    const int j = mapped_index - CAcquisitionSettings::FIRST_COMPUTED_INDEX;
    // Only an existing computed channel can be set up.
    if (j < 0 || static_cast<size_t>(j) >= settings->m_comp_settings.size())
        return;
    // A reference into the settings' list: openers write through it, so the list must not be
    // resized until the dialog has closed.
    CCompChannelSettings& entry = settings->m_comp_settings[static_cast<size_t>(j)];
    // Written before any dialog opens, so it is kept on Cancel too, and also when the row turns
    // out to open nothing.
    entry.m_parameters[0] = settings->m_speed;
    // Looked up by the entry's first source channel. It is null without a document, and also when
    // the lookup gives nothing, so the conditions below test the pointer and not just the
    // document.
    CDisplayChannel* source = document ? document->FindDsplChannelByMappedIndex(entry.m_source_channels[0]) : nullptr;

    const FnSetupRow row = FnSetupRowFor(entry.m_function_type, entry.m_subtype);
    if (row.not_implemented) {
        wxLogMessage(_("Not Yet Implemented"));
        return;
    }
    // Comes before the source checks, so a function with nothing to set up does not complain about
    // a missing channel.
    if (!row.caption)
        return;
    // Checked before the silent conditions: a row that set both would show the message.
    if (row.needs_source && !source) {
        wxMessageBox(_("Raw Data Channel is not available."));
        return;
    }
    if ((row.silent_without_document && !document) || (row.silent_without_source && !source))
        return;
    // Lives on the stack and holds plain pointers, which is enough because the openers are modal
    // and return before it goes. An opener must not keep the address of the call.
    CFnSetupCall call;
    call.settings = settings;
    call.channel = j;
    call.entry = &entry;
    call.source = source;
    call.document = document;
    call.parent = parent;
    call.caption = wxGetTranslation(row.caption);
    call.id = row.id;
    call.size = row.size;
    // The frame kind becomes real style bits only here; an opener may add to them or use its
    // dialog's own style.
    call.style = FnSetupStyle(row.frame);
    // The online rows edit the program's own record of the calculation, whichever working
    // copy is being set up.
    call.online_index = row.online_index;
    if (row.online_index > 0) {
        // The online document has precedence and the channel's document stands in for it. With
        // neither, both online pointers stay null and OpenOnlineForm returns at once.
        call.online_document = online_document ? online_document : document;
        if (call.online_document)
            call.online = &call.online_document->DataModule().GetOnlineData(row.online_index);
    }
    // Comes after the condition checks, so a row still waiting for its dialog reports a missing
    // source first.
    if (!row.open) {
        CNotBuiltReport::Report(parent, wxT("AppResources::OnFnSetup"), call.caption, true);
        return;
    }
    // Returns once the dialog has closed; by then an accepted change is already in the settings or
    // in the online record.
    row.open(call);
}
