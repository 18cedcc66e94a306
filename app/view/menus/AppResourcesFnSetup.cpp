// AppResources::OnFnSetup: which set-up dialog answers a computed channel's function.
#include "AppResources.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDigInputSetupDlg.h"
#include "CMultiPointCalDlg.h"
#include "CNotBuiltReport.h"
#include "CPlxDocument.h"
#include "CTransducerCalDialog.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

#include <algorithm>
#include <cmath>

namespace {

// What one row of the dispatch does.
enum class FnSetupAction
{
    NOTHING,         // the function has no set-up
    NOT_IMPLEMENTED, // no such function: "Not Yet Implemented"
    NOT_BUILT,       // its dialog is not in the program yet
    DIGITAL_INPUTS,
    TIME_SHIFT,
    MULTI_POINT,
    TRANSDUCER,
};

// The answer for one pair of function type and subtype. A default row has action NOTHING and no
// guards, so returning {} means the function opens nothing. OnFnSetup tests the guard flags before
// it looks at the action.
struct FnSetupRow
{
    FnSetupAction action = FnSetupAction::NOTHING;
    // An untranslated literal, marked with wxTRANSLATE where it is given. Only the NOT_BUILT
    // branch reads it, so it may stay null for NOTHING and NOT_IMPLEMENTED.
    const char* caption = nullptr;
    // Shows "Raw Data Channel is not available." without a source display channel.
    bool needs_source = false;
    // Opens nothing without a document (the metabolic outputs) or without a source (the
    // linearised temperature sensors).
    bool needs_document = false;
    bool silent_without_source = false;
};

// Leaves the three guards false; a caller that needs one sets it on the returned row. It also
// serves NOT_IMPLEMENTED, with a null caption.
FnSetupRow FnSetupBuilt(FnSetupAction action, const char* caption)
{
    FnSetupRow row;
    row.action = action;
    row.caption = caption;
    return row;
}

FnSetupRow FnSetupUnbuilt(const char* caption, bool needs_source = false)
{
    FnSetupRow row = FnSetupBuilt(FnSetupAction::NOT_BUILT, caption);
    row.needs_source = needs_source;
    return row;
}

// A plain lookup that touches neither settings nor document, so the guards it asks for are
// enforced by OnFnSetup. Within a category the special subtypes are tested first and the last
// return takes whatever is left, negative subtypes included, so a new subtype must be placed
// before that return.
FnSetupRow FnSetupRowFor(int category, int subtype)
{
    switch (category) {
    case 1:
        return FnSetupUnbuilt(wxTRANSLATE("Periodic Setup"));
    case 2:
        return FnSetupUnbuilt(wxTRANSLATE("Integral Setup"));
    case 3:
        return {};
    case 4:
        // These two rows open nothing without a document and give no message, unlike the source
        // check of the last return in this category.
        if (subtype == 3 || subtype == 4) {
            FnSetupRow row = FnSetupUnbuilt(wxTRANSLATE("Metabolic Output Calculation Dialog"));
            row.needs_document = true;
            return row;
        }
        if (subtype == 5)
            return FnSetupUnbuilt(wxTRANSLATE("RER Calculation Dialog"));
        if (subtype == 6)
            return FnSetupUnbuilt(wxTRANSLATE("Metabolic Energy Estimation Dialog"));
        if (subtype == 9)
            return {};
        // Subtypes other than 3, 4, 5, 6 and 9 end here, for example 0 or 7, and need a source
        // channel.
        return FnSetupUnbuilt(wxTRANSLATE("Spirometer Calibration Dialog"), true);
    case 5: {
        FnSetupRow row = FnSetupBuilt(FnSetupAction::MULTI_POINT, wxTRANSLATE("Multipoint Units Conversion Dialog"));
        // The source is looked up in the document, so this also stops a call that came without
        // one, with the message box.
        row.needs_source = true;
        return row;
    }
    case 6:
        return FnSetupUnbuilt(wxTRANSLATE("Channel Math Setup Dialog"));
    case 7:
        return FnSetupUnbuilt(subtype == 1 ? wxTRANSLATE("Notch Filter Dialog") : wxTRANSLATE("Filter Setup Dialog"));
    case 8:
        return FnSetupUnbuilt(wxTRANSLATE("Smoothing Dialog"));
    case 9:
        return FnSetupUnbuilt(wxTRANSLATE("AutoCorrelation Dialog"), true);
    case 10:
        return FnSetupUnbuilt(wxTRANSLATE("Power Setup Dialog"));
    case 11:
        // Subtype 2 gives the cardiac row and 8 gives nothing, while 5, 6, 7 and anything from 9
        // up fall through to the periodic row, which here needs a source although category 1 uses
        // the same caption without one.
        if (subtype >= 0 && subtype <= 4)
            return FnSetupUnbuilt(wxTRANSLATE("Cardiac Setup"));
        if (subtype == 8)
            return {};
        return FnSetupUnbuilt(wxTRANSLATE("Periodic Setup"), true);
    case 12:
        return subtype == 16 ? FnSetupUnbuilt(wxTRANSLATE("EEGIndexSetupDialog")) : FnSetupRow();
    case 13:
        return FnSetupUnbuilt(wxTRANSLATE("Gain Telegraph Dialog"));
    case 14:
        return FnSetupBuilt(FnSetupAction::DIGITAL_INPUTS, wxTRANSLATE("Digital Inputs"));
    case 15:
        return FnSetupUnbuilt(wxTRANSLATE("Cross Time Channel Setup Dialog"));
    case 16:
        return FnSetupUnbuilt(wxTRANSLATE("Template Match Dialog"), true);
    case 17:
        if (subtype == 0 || subtype == 1)
            return FnSetupUnbuilt(wxTRANSLATE("PVLoop Volume Simple Calibration"));
        if (subtype >= 2 && subtype <= 4)
            return FnSetupUnbuilt(wxTRANSLATE("Admittance Volume Calculation Dialog"));
        return FnSetupUnbuilt(wxTRANSLATE("Wall Stress Dialog"));
    case 18:
        return FnSetupBuilt(FnSetupAction::TIME_SHIFT, wxTRANSLATE("Time Shift Channel Dialog"));
    case 19:
        return subtype == 4 ? FnSetupUnbuilt(wxTRANSLATE("Correct Response Dialog")) : FnSetupRow();
    case 20:
        return subtype == 0 ? FnSetupUnbuilt(wxTRANSLATE("Sonometry Dialog")) : FnSetupRow();
    case 21:
        if (subtype == 0 || subtype == 1) {
            FnSetupRow row = FnSetupBuilt(FnSetupAction::TRANSDUCER, wxTRANSLATE("Transducer Calibration Dialog"));
            // Without a source the request ends with no message, where needs_source would show
            // one.
            row.silent_without_source = true;
            return row;
        }
        return {};
    case 22:
        return {};
    case 23:
        if (subtype == 1)
            return FnSetupUnbuilt(wxTRANSLATE("Eye Tracking Area of Interest Setup Dialog"));
        if (subtype == 2)
            return FnSetupUnbuilt(wxTRANSLATE("Eye Tracking Pupil Diameter Setup Dialog"));
        return {};
    case 24:
        if (subtype == 0)
            return FnSetupUnbuilt(wxTRANSLATE("BioFeedbackSetupDialog"));
        if (subtype == 2)
            return FnSetupUnbuilt(wxTRANSLATE("BaselineSetupDialog"));
        return {};
    case 100:
    case 101:
        return FnSetupUnbuilt(wxTRANSLATE("Online Calculation Setup"));
    case 102:
    case 103:
        return FnSetupUnbuilt(wxTRANSLATE("Online Metabolic Calculations Setup"));
    default:
        // Takes the types without a case, such as 0, 25 or 104. The null caption is fine because
        // that action logs a fixed text.
        return FnSetupBuilt(FnSetupAction::NOT_IMPLEMENTED, nullptr);
    }
}

// The number box of the time shift: whole milliseconds, stored as seconds. The dialog is
// asked directly, since the plain number function answers -1 both for Cancel and for a
// shift of -1 ms.
void EditFnTimeShift(CCompChannelSettings& entry)
{
    // 100000 ms allows a shift of 100 seconds either way; the same limit bounds the box and its
    // starting value, so the box never starts outside its own range.
    constexpr long LIMIT_MS = 100000;
    // Truncation goes toward zero: a stored 0.25 shows as 250, and -0.0015 as -1. A stored 250
    // seconds is clamped to 100000. OK writes back the whole milliseconds shown, so 0.0125
    // accepted unchanged becomes 0.012.
    const long shown = std::clamp(static_cast<long>(std::trunc(entry.m_parameters[1] * 1000.0)), -LIMIT_MS, LIMIT_MS);
    wxNumberEntryDialog box(nullptr,
                            _("The Channel Data can be time shifted to the right ( positive) or the left (negative)"),
                            _("Time in msec: "), _("Time Shift Channel Dialog"), shown, -LIMIT_MS, LIMIT_MS);
    if (box.ShowModal() != wxID_OK)
        return;
    // The divisor is a floating-point number so that fractions of a second survive: 250 becomes
    // 0.25 and -1 becomes -0.001.
    entry.m_parameters[1] = static_cast<double>(box.GetValue()) / 1000.0;
}

} // namespace

// Checks the index, asks FnSetupRowFor for the row, applies the row's guards and then runs its
// action. Null settings or an index that names no computed channel return without a message.
void AppResources::OnFnSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent, CPlxDocument* document)
{
    if (!settings)
        return;
    // Computed channels are numbered from 128, so 130 gives j = 2 and 127 gives -1. The sign is
    // tested before the cast to size_t, which would turn -1 into a huge index.
    const int j = mapped_index - 128;
    // Only an existing computed channel can be set up.
    if (j < 0 || static_cast<size_t>(j) >= settings->m_comp_settings.size())
        return;
    // A reference, not a copy: the time shift and the dialogs that receive &entry work directly on
    // the caller's settings.
    CCompChannelSettings& entry = settings->m_comp_settings[static_cast<size_t>(j)];
    const int category = entry.m_function_type;
    const int subtype = entry.m_subtype;
    const int source_index = entry.m_source_channels[0];
    // Stored ahead of the guards and the dialogs, so slot 0 takes the current speed whatever
    // happens afterwards. Slot 1 is the one EditFnTimeShift changes.
    entry.m_parameters[0] = settings->m_speed;
    // Only the first source channel is looked up. A null document gives a null source, so the
    // source guards cover that case too.
    CDisplayChannel* source = document ? document->FindDsplChannelByMappedIndex(source_index) : nullptr;

    const FnSetupRow row = FnSetupRowFor(category, subtype);
    // Both source guards run before the switch, which is why the MULTI_POINT and TRANSDUCER cases
    // can pass source on without testing it: their rows each set one of the two.
    if (row.needs_source && !source) {
        wxMessageBox(_("Raw Data Channel is not available."));
        return;
    }
    if ((row.needs_document && !document) || (row.silent_without_source && !source))
        return;
    switch (row.action) {
    case FnSetupAction::NOTHING:
        return;
    case FnSetupAction::NOT_IMPLEMENTED:
        wxLogMessage(_("Not Yet Implemented"));
        return;
    case FnSetupAction::NOT_BUILT:
        // wxTRANSLATE only marks a text for the catalogue; the translation itself is looked up
        // here, when the report is shown.
        CNotBuiltReport::Report(parent, wxT("AppResources::OnFnSetup"), wxGetTranslation(row.caption), true);
        return;
    case FnSetupAction::DIGITAL_INPUTS: {
        CDigInputSetupDlg dialog(parent, CDigInputSetupDlg::ID_CDIGINPUTSETUPDLG, _("Digital Inputs"),
                                 wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        // This dialog takes the whole settings and the channel number instead of the entry, and
        // GetSettings receives the settings again only after OK.
        dialog.SetDialogParameters(settings, j);
        if (dialog.ShowModal() == wxID_OK)
            dialog.GetSettings(settings);
        return;
    }
    case FnSetupAction::TIME_SHIFT:
        EditFnTimeShift(entry);
        return;
    case FnSetupAction::MULTI_POINT: {
        CMultiPointCalDlg dialog(parent, CMultiPointCalDlg::ID_CMULTIPOINTCALDLG,
                                 _("Multipoint Units Conversion Dialog"), wxDefaultPosition, wxSize(600, 600),
                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX);
        // The calibration list has its own length and may be shorter than the channel list. With
        // three calibrations and j = 3 the dialog gets null instead of an element past the end.
        const CChannelUnitsSettings* units = static_cast<size_t>(j) < settings->m_comp_calibration.size()
                                                 ? &settings->m_comp_calibration[static_cast<size_t>(j)]
                                                 : nullptr;
        dialog.SetDialogParameters(&entry, source, units);
        // The result goes back through settings and j, not through entry alone, although the
        // dialog was filled from the entry.
        if (dialog.ShowModal() == wxID_OK)
            dialog.GetSettings(settings, j);
        return;
    }
    case FnSetupAction::TRANSDUCER: {
        CTransducerCalDialog dialog(parent, CTransducerCalDialog::ID_CTRANSDUCERCALDIALOG,
                                    _("Transducer Calibration Dialog"), wxDefaultPosition, wxSize(400, 300),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.SetDialogParameters(&entry, source);
        if (dialog.ShowModal() == wxID_OK)
            dialog.GetDialogParameters(&entry);
        return;
    }
    }
}

void AppResources::CustomInputMode(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                                   CChannelUnitsSettings* preset_holder)
{
    // Both managers (the bio-amplifier modes of type 4 and the others) edit a copy of the
    // mode list and write nothing until OK; neither is in the program yet, so the list
    // stays as it is.
    (void)mode_type;
    (void)channel;
    (void)preset_holder;
    CNotBuiltReport::Report(parent, wxT("AppResources::CustomInputMode"), _("Input Manager"), true);
}
