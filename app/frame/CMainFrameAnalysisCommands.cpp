// The main frame's commands that open the offline analysis modules.
#include "CMainFrame.h"

#include "CDRcalculationsdialog.h"
#include "CECGcalculationsdialog.h"
#include "CPlxDocument.h"

void CMainFrame::OnOfflineECGCalc(wxCommandEvent&)
{
    if (!m_document || !m_document->IsThereDataInFile(true))
        return;
    constexpr int type = CECGcalculationsdialog::ANALYSIS_TYPE;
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
