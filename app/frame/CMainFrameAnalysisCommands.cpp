// The main frame's commands that open the offline analysis modules.
#include "CMainFrame.h"

#include "CDRcalculationsdialog.h"
#include "CECGcalculationsdialog.h"
#include "CMaxRespAutoMarkDlg.h"
#include "CPlxDocument.h"

#include <wx/utils.h>

// Opens analysis dialogs on the frame's current document and does nothing when there is none. The
// ECG and dose response commands also need data in the file; each stores its dialog under its
// analysis type, so a later call refills and shows the same one. The peak command builds a modal
// dialog on the stack and adds marks only after OK.
void CMainFrame::OnOfflineECGCalc(wxCommandEvent&)
{
    if (!m_document || !m_document->IsThereDataInFile(true))
        return;
    constexpr int type = CECGcalculationsdialog::ANALYSIS_TYPE;
    // The cast gives null both for an empty slot and for a dialog of another class, so either case
    // leads to a new dialog.
    auto* dialog = wxDynamicCast(GetAnalysisDialog(type), CECGcalculationsdialog);
    if (!dialog) {
        dialog = new CECGcalculationsdialog(
            this, CECGcalculationsdialog::DIALOG_ID, _("ECG Calculations Dialog :"), wxDefaultPosition,
            wxSize(800, 600), wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        SetAnalysisDialog(type, dialog);
    }
    dialog->UpdateDialogWithData(m_document);
    dialog->Show();
}

void CMainFrame::OnOfflineDRCalc(wxCommandEvent&)
{
    if (!m_document || !m_document->IsThereDataInFile(true))
        return;
    constexpr int type = CDRcalculationsdialog::ANALYSIS_TYPE;
    auto* dialog = wxDynamicCast(GetAnalysisDialog(type), CDRcalculationsdialog);
    if (!dialog) {
        dialog = new CDRcalculationsdialog(
            this, CDRcalculationsdialog::DIALOG_ID, _("Dose Response Calculations Dialog"), wxDefaultPosition,
            wxSize(800, 600), wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        SetAnalysisDialog(type, dialog);
    }
    dialog->UpdateDialogWithData(m_document);
    dialog->Show();
}

void CMainFrame::OnAutoMarkPeakAnalysis(wxCommandEvent&)
{
    if (!m_document)
        return;
    CMaxRespAutoMarkDlg dialog(this, CMaxRespAutoMarkDlg::DIALOG_ID, _("Peak Analysis AutoMark Dialog"),
                               wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    {
        // The inner block ends the busy cursor before ShowModal, so it covers the filling of the
        // dialog and not the user's choice.
        wxBusyCursor busy;
        dialog.UpdateDialogWithData(m_document);
    }
    if (dialog.ShowModal() == wxID_OK) {
        CAutoMarkData data = dialog.GetDataFromDialog();
        wxString report;
        m_document->AddAutomarks(data, report);
        // The journal cannot take the report yet: it says so rather than dropping it unseen.
        if (!report.empty())
            ReportNotBuilt(wxT("AddToJournal"), _("Export to Journal"), false);
    }
    // Runs after Cancel too, not just when marks were added.
    UpdateGraph(true);
}
