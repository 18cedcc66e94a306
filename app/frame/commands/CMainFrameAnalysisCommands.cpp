// The main frame's commands that open the analysis modules on the open document: the
// two-cursor calculations, the peak automark, the offline analysis windows, the modal
// electroretinogram window, the stimulus-response export and the display panes.
#include "CMainFrame.h"

#include "CAPcalculationsdialog.h"
#include "CAdvCalcDlg.h"
#include "CBPcalculationsdialog.h"
#include "CBioFeedbackDisplay.h"
#include "CCAcalculationsdialog.h"
#include "CDRcalculationsdialog.h"
#include "CECGcalculationsdialog.h"
#include "CEEGDisplay.h"
#include "CERGcalculationsdialog.h"
#include "CERPCalculationDialog.h"
#include "CJournalPanel.h"
#include "CLymphContractionsCalcDialog.h"
#include "CMaxRespAutoMarkDlg.h"
#include "CMetabolicCalculationsDialog.h"
#include "CPVLoopCalculationsDialog.h"
#include "CPlxDocument.h"
#include "CRESPcalculationsdialog.h"
#include "CSpikeCalculationsDialog.h"
#include "CStimulusResponseDialog.h"
#include "CzvoIMUDisplayGC.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <map>

namespace {

constexpr long OFFLINE_WINDOW_STYLE = wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
const wxSize OFFLINE_WINDOW_SIZE(800, 600);

// The offline analysis window kept in the slot of slot_type: made by `make` when the slot is
// empty, else the one already open; either way given the document again and shown. Nothing
// happens, beyond the document's warning, without recorded data.
template <class Dialog, class Make>
void ShowOfflineAnalysisWindow(CMainFrame& frame, CPlxDocument* document, int slot_type, Make make)
{
    if (!document || !document->IsThereDataInFile(true))
        return;
    auto* dialog = dynamic_cast<Dialog*>(frame.GetAnalysisDialog(slot_type));
    if (!dialog) {
        dialog = make();
        frame.SetAnalysisDialog(slot_type, dialog);
    }
    dialog->UpdateDialogWithData(document);
    dialog->Show(true);
}

// The windows whose constructor takes the usual six arguments.
template <class Dialog> void ShowOfflineAnalysisWindow(CMainFrame& frame, CPlxDocument* document, const wxString& title)
{
    ShowOfflineAnalysisWindow<Dialog>(frame, document, Dialog::ANALYSIS_TYPE, [&] {
        return new Dialog(&frame, Dialog::DIALOG_ID, title, wxDefaultPosition, OFFLINE_WINDOW_SIZE,
                          OFFLINE_WINDOW_STYLE);
    });
}

// The windows that take the document they analyse in their constructor.
template <class Dialog>
void ShowDocumentAnalysisWindow(CMainFrame& frame, CPlxDocument* document, const wxString& title)
{
    ShowOfflineAnalysisWindow<Dialog>(frame, document, Dialog::ANALYSIS_TYPE, [&] {
        return new Dialog(&frame, document, Dialog::DIALOG_ID, title, wxDefaultPosition, OFFLINE_WINDOW_SIZE,
                          OFFLINE_WINDOW_STYLE);
    });
}

// The metabolic window in its one slot, made in the given mode (1 breath by breath, else the
// mixing chamber) when the slot is empty.
void ShowMetabolicWindow(CMainFrame& frame, CPlxDocument* document, int kind)
{
    ShowOfflineAnalysisWindow<CMetabolicCalculationsDialog>(
        frame, document, CMetabolicCalculationsDialog::MIXING_CHAMBER_TYPE, [&] {
            return new CMetabolicCalculationsDialog(&frame, document, kind, CMetabolicCalculationsDialog::DIALOG_ID,
                                                    _("Metabolic Calculations Dialog"), wxDefaultPosition,
                                                    OFFLINE_WINDOW_SIZE, OFFLINE_WINDOW_STYLE);
        });
}

} // namespace

// ---- The two-cursor calculations of one channel.

void CMainFrame::OpenTwoCursorCalculation(int kind)
{
    if (!m_document)
        return;
    CDisplayChannel* channel = m_document->FindDsplChannelByMappedIndex(m_document->SelectedChannel());
    if (!channel)
        return;
    CAdvCalcDlg dialog(this, channel, kind, static_cast<unsigned long>(m_document->ExportIndices(kind)),
                       CAdvCalcDlg::ID_DIALOG, _("Spirometry Calculations"), wxDefaultPosition, wxSize(400, 500),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CDisplaySettings settings(m_document->DataModule().GetDisplaySettings());
    const wxString values = dialog.GetValues(settings.DataSeparatorText());
    if (m_journal_panel)
        m_journal_panel->AddToJournal(values);
    // The next dialog of the kind starts with the same parameters ticked.
    m_document->SetExportIndices(kind, dialog.GetExportIndices());
}

void CMainFrame::OnCalcSpiroData(wxCommandEvent&)
{
    OpenTwoCursorCalculation(0);
}

void CMainFrame::OnCalcECGData(wxCommandEvent&)
{
    OpenTwoCursorCalculation(1);
}

void CMainFrame::OnCalcBPData(wxCommandEvent&)
{
    OpenTwoCursorCalculation(2);
}

void CMainFrame::OnCalcPeakData(wxCommandEvent&)
{
    OpenTwoCursorCalculation(3);
}

// ---- The peak automark.

void CMainFrame::OnAutoMarkPeakAnalysis(wxCommandEvent&)
{
    if (!m_document)
        return;
    CMaxRespAutoMarkDlg dialog(this, CMaxRespAutoMarkDlg::DIALOG_ID, _("Peak Analysis AutoMark Dialog"),
                               wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    {
        wxBusyCursor busy;
        dialog.UpdateDialogWithData(m_document);
    }
    if (dialog.ShowModal() == wxID_OK) {
        CAutoMarkData data = dialog.GetDataFromDialog();
        wxString report;
        m_document->AddAutomarks(data, report);
        if (!report.empty() && m_journal_panel)
            m_journal_panel->AddToJournal(report);
    }
    UpdateGraph(false);
}

// ---- The offline analysis windows, at most one of each kind.

void CMainFrame::OnSyncMainWindow(wxCommandEvent& event)
{
    // The button belongs to an analysis window, which shows its region; from anywhere else
    // there is no region to show.
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window; window = window->GetParent()) {
        if (auto* dialog = dynamic_cast<CCalculationsDialogBase*>(window)) {
            dialog->OnSyncMainWindow(event);
            return;
        }
    }
}

void CMainFrame::OnOfflinePVLoopCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CPVLoopCalculationsDialog>(*this, m_document, _("PVLoop Calculations Dialog"));
}

void CMainFrame::OnOfflineBPCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CBPcalculationsdialog>(*this, m_document, _("Blood Pressure Calculations Dialog"));
}

void CMainFrame::OnOfflineECGCalc(wxCommandEvent&)
{
    ShowOfflineAnalysisWindow<CECGcalculationsdialog>(*this, m_document, _("ECG Calculations Dialog :"));
}

void CMainFrame::OnOfflineDRCalc(wxCommandEvent&)
{
    ShowOfflineAnalysisWindow<CDRcalculationsdialog>(*this, m_document, _("Dose Response Calculations Dialog"));
}

void CMainFrame::OnOfflineCACalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CCAcalculationsdialog>(*this, m_document, _("Calcium Transients Calculations Dialog"));
}

void CMainFrame::OnOfflineActionPotentialCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CAPcalculationsdialog>(*this, m_document, _("Action Potential Calculations Dialog"));
}

void CMainFrame::OnOfflineRespiratoryCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CRESPcalculationsdialog>(*this, m_document, _("Respiratory Calculations Dialog"));
}

void CMainFrame::OnOfflineERPCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CERPCalculationDialog>(*this, m_document, _("ERP Calculations Dialog"));
}

void CMainFrame::OnOfflineLymphaticContractionsCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CLymphContractionsCalcDialog>(*this, m_document,
                                                             _("Lymphatic Contractions Calculations Dialog"));
}

void CMainFrame::OnOfflineSpikeCalc(wxCommandEvent&)
{
    ShowDocumentAnalysisWindow<CSpikeCalculationsDialog>(*this, m_document, _("Spike Calculations Dialog"));
}

// Both metabolic commands share one window: whichever made it fixed its kind, and the other
// shows that same window.
void CMainFrame::OnOfflineMetabolicCalc(wxCommandEvent&)
{
    if (!m_document)
        return;
    const CDisplaySettings settings(m_document->DataModule().GetDisplaySettings());
    ShowMetabolicWindow(*this, m_document, static_cast<int>(settings.m_metabolic_analysis_type));
}

void CMainFrame::OnOfflineMixingChamberCalc(wxCommandEvent&)
{
    ShowMetabolicWindow(*this, m_document, 0);
}

// ---- The electroretinogram window, the one modal analysis window.

void CMainFrame::OnOfflineERGCalc(wxCommandEvent&)
{
    if (!m_document || !m_document->IsThereDataInFile(true))
        return;
    CERGcalculationsdialog dialog(this, m_document, CERGcalculationsdialog::DIALOG_ID, _("ERG Calculations Dialog"),
                                  wxDefaultPosition, OFFLINE_WINDOW_SIZE, CERGcalculationsdialog::SWEEP_WINDOW_STYLE);
    {
        wxBusyCursor busy;
        dialog.UpdateDialogWithData(m_document);
    }
    // Its id lies outside the modeless range, so only OK here stores its record.
    if (dialog.ShowModal() == wxID_OK) {
        dialog.SaveParameterData();
        m_document->DataModule().SetAdvAnalysisTableSettings(CERGcalculationsdialog::ANALYSIS_TYPE,
                                                              dialog.m_calc_data);
    }
    UpdateGraph(false);
}

// ---- The stimulus-response measurement and its export.

void CMainFrame::OnStimulusResponseCalc(wxCommandEvent&)
{
    if (!m_document)
        return;
    CStimulusResponseDialog dialog(this, CStimulusResponseDialog::DIALOG_ID, _("Stimulus Response Dialog"),
                                   wxDefaultPosition, wxSize(500, 500),
                                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    std::map<int, wxString> titles;
    m_document->GetChTitlesMap(titles);
    dialog.SendDataToDialog(titles, m_document->DataModule().GetStimRespSettings());
    if (dialog.ShowModal() != wxID_OK)
        return;
    FileChooserRequest request;
    request.message = _("Choose a file");
    request.folder = _("Export Stimulus Responses");
    request.wildcard = _("Comma Separated Text File (*.csv)|*.csv");
    request.style = wxFD_SAVE;
    request.window_name = wxT("filedlg");
    const FileChooserAnswer answer = ChooseFile(this, request);
    if (answer.result != wxID_OK)
        return;
    // The user may define the measurement and choose the file before hearing that there is
    // nothing to measure.
    if (!m_document->IsThereDataInFile(true))
        return;
    const wxString name = wxFileName(answer.file_name).GetName();
    const int code = m_document->ExportStimResponseData(answer.folder, name, dialog.GetDataFromDialog());
    wxString unwritten;
    for (const wxString& path : m_document->DataModule().GetUnwrittenExportFiles())
        unwritten += path + wxT("\n");
    if (ShowExportError(code, unwritten))
        LaunchDefaultApplication(answer.folder);
}

// ---- The display panes.

void CMainFrame::OnBioFeedbackCalc(wxCommandEvent&)
{
    if (!m_biofeedback_display)
        return;
    m_aui_manager.GetPane(m_biofeedback_display).Show(true);
    m_aui_manager.Update();
    m_biofeedback_display->SetupBioFeedback(false);
    m_biofeedback_pane_shown = true;
}

void CMainFrame::OnIMUDisplay(wxCommandEvent&)
{
    if (!m_imu_display)
        return;
    m_aui_manager.GetPane(m_imu_display).Show(true);
    m_aui_manager.Update();
    m_imu_display->Setup(false, m_is_recording);
    m_imu_pane_shown = true;
}

void CMainFrame::OnEEGViewMontage(wxCommandEvent&)
{
    if (!m_eeg_display)
        return;
    m_aui_manager.GetPane(m_eeg_display).Show(true);
    m_eeg_pane_shown = true;
    m_eeg_display->UpdateEEGDialog(m_document);
    m_aui_manager.Update();
}
