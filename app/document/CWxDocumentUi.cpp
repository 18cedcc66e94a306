#include "CWxDocumentUi.h"

#include "CNotBuiltReport.h"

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

bool CWxDocumentUi::AskOffset(double, double&, bool&, int&)
{
    CNotBuiltReport::Report(nullptr, wxT("CPlxDocument::SetBaseline"), _("Apply Offset to Data"), true);
    return false;
}

bool CWxDocumentUi::EditDisplayTimes(std::vector<double>&)
{
    CNotBuiltReport::Report(nullptr, wxT("CPlxDocument::OnManageDisplayMenu"), _("DisplayTime Setup Dialog"), true);
    return false;
}
