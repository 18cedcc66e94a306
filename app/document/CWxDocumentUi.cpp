#include "CWxDocumentUi.h"

#include "CNotBuiltReport.h"
#include "COffsetUnitsDlg.h"

#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

namespace {

class CWxDocumentProgressDialog : public CDocumentProgress
{
public:
    CWxDocumentProgressDialog(const wxString& title, const wxString& message, int range)
        : m_dialog(title, message, range, nullptr, wxPD_APP_MODAL | wxPD_CAN_ABORT)
    {
    }
    bool Update(int value) override { return m_dialog.Update(value); }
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
    wxLogMessage("%s", text);
}

wxString CWxDocumentUi::ChooseFolder(const wxString& message, const wxString& start)
{
    wxDirDialog dialog(nullptr, message, start, wxDD_DIR_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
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
    // A value box that holds no number gives 0, as the opener's preset.
    value = 0.0;
    next_block = true;
    choice = COffsetUnitsDlg::APPLY_THIS_BLOCK;
    dialog.GetDialogData(value, next_block, choice);
    return true;
}

bool CWxDocumentUi::EditDisplayTimes(std::vector<double>&)
{
    CNotBuiltReport::Report(nullptr, wxT("CPlxDocument::OnManageDisplayMenu"), _("DisplayTime Setup Dialog"), true);
    return false;
}
