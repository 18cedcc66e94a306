/*
 * Puts the document's questions, messages and waits on screen through wxWidgets dialogs. Most
 * questions follow one path: a dialog is built on the stack, loaded with the caller's data, run
 * with ShowModal, and read back only after wxID_OK, while any other ending returns false or -1.
 * Progress differs, because its window has to outlive the call and is handed to the caller as an
 * object. No method here stores anything in the object, so one question leaves nothing behind for
 * the next.
 */
#include "CWxDocumentUi.h"

#include "CDisplayTimeSetupDialog.h"
#include "CFileChooser.h"
#include "CGasUnitsCalDialog.h"
#include "CHardwareSelDlg.h"
#include "CHtmlMsgDialog.h"
#include "CMultipleDeviceDialog.h"
#include "COffsetUnitsDlg.h"
#include "CScriptingInfo.h"
#include "CScriptingSetupDialog.h"

#include <wx/choicdlg.h>
#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The window hides itself when the work reaches its range: without wxPD_AUTO_HIDE the
// toolkit's window would turn Cancel into Close at "Done." and wait for a click.
class CWxDocumentProgressDialog : public CDocumentProgress
{
public:
    // A range of 0 or less becomes 1, so the dialog has a maximum it can reach even when there is
    // nothing to count.
    CWxDocumentProgressDialog(const wxString& title, const wxString& message, int range)
        : m_dialog(title, message, std::max(range, 1), nullptr, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE)
    {
    }
    // Returns false once the user has pressed Cancel. Values are clamped because the toolkit
    // accepts only 0 to its maximum: with a range of 50, an update to 53 is passed on as 50, which
    // also completes and hides the window.
    bool Update(int value) override { return m_dialog.Update(std::clamp(value, 0, m_dialog.GetRange())); }
    int GetRange() const override { return m_dialog.GetRange(); }

private:
    // Held by value, so destroying the progress object removes the window and gives input back to
    // the application's other windows.
    wxProgressDialog m_dialog;
};

// Shared by the two hardware dialogs below. They have no parent to stay in front of, so
// wxSTAY_ON_TOP keeps them above other windows.
constexpr long HARDWARE_DIALOG_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP;

// The toolkit's choice list shows three and a half rows whatever the size asked for; the
// first-run questions have at most a dozen answers, and every one of them is shown.
void ShowEveryEntry(wxSingleChoiceDialog& dialog, size_t entries)
{
    constexpr size_t MOST_ROWS = 12;
    for (wxWindow* child : dialog.GetChildren()) {
        // The dialog offers no accessor for its list, so it is found by type among the children;
        // the message text and other controls are skipped.
        auto* list = dynamic_cast<wxListBox*>(child);
        if (!list)
            continue;
        const int rows = static_cast<int>(std::min(entries, MOST_ROWS));
        const int row_height = list->GetTextExtent(wxT("Ag")).y + 10;
        // With text 15 pixels high, a row counts as 25, so 5 entries ask for 5 * 25 + 4 = 129
        // pixels; 20 entries are capped at 12 rows, 304 pixels, and the rest scroll. The width of
        // -1 sets no minimum.
        list->SetMinClientSize(wxSize(-1, rows * row_height + 4));
    }
    // The dialog was already laid out by its constructor, so the new minimum takes effect only
    // when the sizer is measured again. Centring comes last because it depends on the final size.
    if (dialog.GetSizer())
        dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.Centre();
}

} // namespace

std::unique_ptr<CDocumentUi> MakeProgramDocumentUi()
{
    // Each call makes a new object, owned by the caller.
    return std::make_unique<CWxDocumentUi>();
}

int CWxDocumentUi::MessageBox(const wxString& text, const wxString& title, long style)
{
    // The result is a flag such as wxYES, wxNO, wxOK or wxCANCEL, not a wxID_ value.
    return wxMessageBox(text, title, style);
}

void CWxDocumentUi::BeginBusyCursor()
{
    // The toolkit counts these calls, so each one needs its own EndBusyCursor before the normal
    // cursor returns.
    wxBeginBusyCursor();
}

void CWxDocumentUi::EndBusyCursor()
{
    wxEndBusyCursor();
}

void CWxDocumentUi::LogMessage(const wxString& text)
{
    // Passed as an argument, not as the format, so a percent sign in the text is printed
    // literally.
    wxLogMessage("%s", text);
}

void CWxDocumentUi::ShowLogNow()
{
    // The graphical log target holds messages back until idle time; flushing shows them at once.
    wxLog::FlushActive();
}

wxString CWxDocumentUi::ChooseFolder(const wxString& message, const wxString& start)
{
    CFileChooser::Request request;
    request.choose_folder = true;
    request.message = message;
    request.folder = start;
    request.style = wxDD_DIR_MUST_EXIST;
    return CFileChooser::ChoosePath(nullptr, request);
}

std::unique_ptr<CDocumentProgress> CWxDocumentUi::ShowProgress(const wxString& title, const wxString& message,
                                                               int range)
{
    // The window stays up as long as the caller keeps the returned pointer.
    return std::make_unique<CWxDocumentProgressDialog>(title, message, range);
}

bool CWxDocumentUi::AskOffset(double mean, double& value, bool& next_block, int& choice)
{
    COffsetUnitsDlg dialog(nullptr, COffsetUnitsDlg::ID_COFFSETUNITSDLG, _("Apply Offset to Data"), wxDefaultPosition,
                           wxSize(400, 300));
    dialog.UpdateDialogData(mean);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // A value box that holds no number keeps the mean: the data stay where they are
    // instead of moving to 0.
    value = mean;
    // These start from fixed values too, so the caller need not initialise them.
    next_block = true;
    choice = COffsetUnitsDlg::APPLY_THIS_BLOCK;
    dialog.GetDialogData(value, next_block, choice);
    return true;
}

bool CWxDocumentUi::EditDisplayTimes(std::vector<double>& times)
{
    CDisplayTimeSetupDialog dialog(nullptr, CDisplayTimeSetupDialog::ID_CDISPLAYTIMESETUPDIALOG,
                                   _("DisplayTime Setup Dialog"), wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetDsplTimeVector(times);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    times = dialog.GetDsplTimeVector();
    return true;
}

int CWxDocumentUi::AskChoice(const wxString& message, const wxString& title, const wxArrayString& choices)
{
    // Returns the zero-based index of the chosen entry, or -1 on cancel. The first entry is
    // preselected, so choices must not be empty.
    wxSingleChoiceDialog dialog(nullptr, message, title, choices);
    dialog.SetSelection(0);
    ShowEveryEntry(dialog, choices.size());
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

bool CWxDocumentUi::OrderUnits(wxArrayString& units)
{
    // The dialog works through a pointer to the caller's array, which is why nothing is copied
    // back after OK.
    CHardwareSelDlg dialog(nullptr, &units, CHardwareSelDlg::ID_HARDWARE_SEL_DLG, _("Hardware Selection"),
                           wxDefaultPosition, wxSize(400, 300), HARDWARE_DIALOG_STYLE);
    return dialog.ShowModal() == wxID_OK;
}

int CWxDocumentUi::ChooseEmulatedUnit(const wxString& message, const wxString& title, const wxArrayString& choices,
                                      int preselected)
{
    wxSingleChoiceDialog dialog(nullptr, message, title, choices, nullptr,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxOK | wxCENTRE);
    // The preselected value must be a valid index into choices.
    dialog.SetSelection(preselected);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

bool CWxDocumentUi::ChooseSeveralUnits(std::vector<int>& models)
{
    CMultipleDeviceDialog dialog(nullptr, CMultipleDeviceDialog::ID_MULTIPLE_DEVICE_DIALOG, _("Multiple Device Dialog"),
                                 wxDefaultPosition, wxSize(400, 300), HARDWARE_DIALOG_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Output only: the list passed in is not shown to the dialog, and OK replaces it whole.
    models = dialog.GetSelectedModels();
    return true;
}

bool CWxDocumentUi::CalibrateGas(const CDisplayChannel& o2, const CDisplayChannel& co2, CChannelUnitsSettings& o2_units,
                                 CChannelUnitsSettings& co2_units, int& cal_first, int& cal_last, int& out_of_range,
                                 wxWindow* parent)
{
    CGasUnitsCalDialog dialog(parent, CGasUnitsCalDialog::ID_CGASUNITSCALDIALOG, _("Advanced Units Conversion Dialog"),
                              wxDefaultPosition, wxSize(400, 300));
    dialog.SetDialogParameters(&o2, &co2);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Both unit settings, the calibration bounds and the out-of-range count are filled together,
    // and only after OK.
    dialog.GetDialogParameters(o2_units, co2_units, cal_first, cal_last, out_of_range);
    return true;
}

void CWxDocumentUi::ShowHtmlMessage(const wxString& title, const wxString& html, wxWindow* parent)
{
    CHtmlMsgDialog dialog(parent, title, CHtmlMsgDialog::ID_CHTMLMSGDIALOG, wxDefaultPosition, wxSize(500, 400));
    dialog.SetHtmlString(html);
    dialog.ShowModal();
}

bool CWxDocumentUi::EditScripts(std::vector<CScriptingInfo>& scripts)
{
    CScriptingSetupDialog dialog(nullptr, CScriptingSetupDialog::ID_SCRIPTING_SETUP_DIALOG, _("Scripting Setup Dialog"),
                                 wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetScriptingArray(scripts);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    scripts = dialog.GetScriptingArray();
    return true;
}
