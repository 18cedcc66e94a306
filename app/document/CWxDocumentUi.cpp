/*
 * Answers the document's requests for messages, busy cursor, log, folder choice, progress and data
 * editing with toolkit windows. The dialogs are modal and have no parent window, so a call returns
 * only after the user has answered. The two editing dialogs are filled from the caller's values,
 * and the results are copied back only after OK. Progress differs: the caller receives an object
 * it owns, and the window lives as long as that object.
 */
#include "CWxDocumentUi.h"

#include "CDisplayTimeSetupDialog.h"
#include "CFileChooser.h"
#include "COffsetUnitsDlg.h"

#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The window hides itself when the work reaches its range: without wxPD_AUTO_HIDE the
// toolkit's window would turn Cancel into Close at "Done." and wait for a click.
class CWxDocumentProgressDialog : public CDocumentProgress
{
public:
    // The toolkit needs a positive maximum, so a range of 0 for empty work becomes 1.
    CWxDocumentProgressDialog(const wxString& title, const wxString& message, int range)
        : m_dialog(title, message, std::max(range, 1), nullptr, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE)
    {
    }
    // Values outside the range are clamped because the toolkit rejects them: with range 50, 70 is
    // shown as 50 and -3 as 0. The result turns false once the user cancels.
    bool Update(int value) override { return m_dialog.Update(std::clamp(value, 0, m_dialog.GetRange())); }
    int GetRange() const override { return m_dialog.GetRange(); }

private:
    wxProgressDialog m_dialog;
};

} // namespace

int CWxDocumentUi::MessageBox(const wxString& text, const wxString& title, long style)
{
    return wxMessageBox(text, title, style);
}

void CWxDocumentUi::BeginBusyCursor()
{
    wxBeginBusyCursor();
}

void CWxDocumentUi::EndBusyCursor()
{
    wxEndBusyCursor();
}

void CWxDocumentUi::LogMessage(const wxString& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    wxLogMessage("%s", text);
}

void CWxDocumentUi::ShowLogNow()
{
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
    // Reached only after OK, so a cancelled edit leaves the caller's vector untouched.
    times = dialog.GetDsplTimeVector();
    return true;
}
