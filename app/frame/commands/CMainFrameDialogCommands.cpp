// Frame commands that open a dialog and pass its answer on: the eye-tracking and EEG segment
// exports, the EEG table to the journal, the marks dialog, the gas and flow-head
// calibrations, the preferences and the macro editor.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CDisplaySettings.h"
#include "CEEGDisplay.h"
#include "CFlowHeadCalDlg.h"
#include "CJournalPanel.h"
#include "CMarksDialog.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CPrefDialog.h"
#include "CSegmentsExportDialog.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/filedlg.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The online calculation whose first two channels are the oxygen and carbon-dioxide
// channels: the mixing chamber.
constexpr int MIXING_CHAMBER_CALCULATION = 11;
constexpr int DIALOG_COMMAND_ID = 10000;
constexpr int PREFERENCES_DIALOG_ID = 13344;

// The preferences with the pages of the mask, filled from the document; when confirmed the
// pages are handed to the document and the result is true.
bool ConfirmPreferencePages(wxWindow* parent, CPlxDocument* document, int page_mask)
{
    CPrefDialog dialog(parent, document, page_mask, document->GetAcquisitionSettings(), PREFERENCES_DIALOG_ID,
                       wxT("Preferences Dialog"), wxDefaultPosition, wxSize(900, 700),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ReadSettingsFromDocument(document);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.SaveSettingsToDocument(document);
    return true;
}

constexpr int ALL_PREFERENCE_PAGES = 255;

// The comma-separated file an export writes, or empty when the user cancelled. The
// exports asked for here ask themselves whether an existing file is appended to.
wxString ChooseExportCsvFile(wxWindow* parent, const wxString& default_name)
{
    CMainFrame::FileChooserRequest request;
    request.message = _("Choose a file");
    request.file_name = default_name;
    request.wildcard = _("Comma Separated Text File (*.csv)|*.csv");
    request.style = wxFD_SAVE;
    request.command_confirms_replace = true;
    const CMainFrame::FileChooserAnswer answer = CMainFrame::ChooseFile(parent, request);
    if (answer.result != wxID_OK)
        return wxString();
    return answer.path;
}

void TraceFrameCommand(const wxString& line)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(line + wxT("\n"));
}

} // namespace

// The display shows the marks chosen in the dialog: the span between two marks from the
// earlier one, whichever was chosen first, otherwise the one mark in the middle. A time
// below 0 means none was chosen; a mark at the file's start is one.
bool CMainFrame::GoToMarkTimes(CPlxDocument& document, double start, double end)
{
    if (start >= 0 && end >= 0 && std::fabs(end - start) > 0) {
        document.SetDisplayStart(std::min(start, end));
        document.SetDisplayTime(std::fabs(end - start));
        return true;
    }
    if (start >= 0) {
        document.SetDisplayStart(start - 0.5 * document.DisplayTime());
        return true;
    }
    return false;
}

void CMainFrame::OnExportEyeTrackingData(wxCommandEvent&)
{
    wxString path = ChooseExportCsvFile(this, _("ExportEyeTracking Data"));
    if (path.empty())
        return;
    CDataModule& module = m_document->DataModule();
    const int code = module.ExportEyeTrackingData(path);
    wxString unwritten;
    for (const wxString& name : module.GetUnwrittenExportFiles())
        unwritten += name + wxT("\n");
    ShowExportError(code, unwritten);
}

void CMainFrame::OnExportEEGSegments(wxCommandEvent&)
{
    CDataModule& module = m_document->DataModule();
    std::map<int, wxString> titles;
    m_document->GetChTitlesMap(titles);
    CSegmentsExportDialog dialog(this, CSegmentsExportDialog::DIALOG_ID, _("CSegmentsExportDialog"));
    dialog.SendDataToDialog(titles, module.GetSegmentExportData());
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = ChooseExportCsvFile(this, _("Export Segments"));
    if (path.empty())
        return;
    ShowExportError(module.ExportEEGSegments(path, dialog.GetDataFromDialog()));
}

void CMainFrame::OnSendEEGTableToJournal(wxCommandEvent&)
{
    const int index = m_document->DataModule().GetDisplaySettings().m_data_separator;
    const wxString separator(CPlurimondConstants::Data_Separator_Char[index >= 0 && index < 5 ? index : 1]);
    wxString text;
    if (m_eeg_display)
        m_eeg_display->GetTableString(text, separator, -1);
    if (m_journal_panel)
        m_journal_panel->AddToJournal(text);
}

void CMainFrame::OnMarksClick(wxCommandEvent&)
{
    CDataModule& module = m_document->DataModule();
    std::vector<MarkValueTime>& marks = m_document->GetMarkTimeVector(true);
    std::map<int, wxString> titles;
    m_document->GetChTitlesMap(titles);
    wxArrayString presets = m_document->GetPresetMarksVector();
    CMarksDialog dialog(this, DIALOG_COMMAND_ID, _("Marks Dialog"), wxDefaultPosition, wxSize(800, 600),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.UpdateDialogWithMarks(marks, titles, module.GetFileStartTime(), presets, m_file_name,
                                 m_document->GetDisplayWindow().m_show_image_marks);
    dialog.SetPrintFunction([this](const wxString& html) {
        if (m_html_printer)
            m_html_printer->PrintText(html, wxEmptyString);
    });
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.GetMarksFromDialog(marks, titles, presets);
    m_document->UpdateMarksinBlocks();
    GoToMarkTimes(*m_document, dialog.m_goto_start, dialog.m_goto_end);
    module.SetPresetMarksVector(presets);
    if (m_main_window)
        m_main_window->UpdatePresetMarkDropdown();
    UpdateGraph(false);
}

void CMainFrame::OnCalibrateFlowHead(wxCommandEvent&)
{
    CFlowHeadCalDlg dialog(this, DIALOG_COMMAND_ID, _("FlowHead Calibration Dialog"), wxDefaultPosition,
                           wxSize(800, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.SetDialogParameters(m_document);
    dialog.ShowModal();
}

void CMainFrame::OnCalibrateGases(wxCommandEvent&)
{
    m_document->CalibrateGasChannels(MIXING_CHAMBER_CALCULATION, this);
}

void CMainFrame::OnPreferences(wxCommandEvent&)
{
    TraceFrameCommand(wxT("CMainFrame::OnPreferences enter"));
    SaveToolBarsVisibility();
    CPrefDialog dialog(this, m_document, ALL_PREFERENCE_PAGES, m_document->GetAcquisitionSettings(),
                       PREFERENCES_DIALOG_ID, wxT("Preferences Dialog"), wxDefaultPosition, wxSize(900, 700),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ReadSettingsFromDocument(m_document);
    TraceFrameCommand(wxT("CMainFrame::OnPreferences before the dialog"));
    if (dialog.ShowModal() == wxID_OK) {
        dialog.SaveSettingsToDocument(m_document);
        if (m_macro_toolbar)
            UpdateMacroToolBar();
        UpdateViewToolBar();
    }
    TraceFrameCommand(wxT("CMainFrame::OnPreferences exit"));
}

// The preferences with the views page alone; on OK the main window shows the edited current
// view and the views toolbar and the saved panes follow the new list.
void CMainFrame::OnViewEdit(wxCommandEvent&)
{
    if (!ConfirmPreferencePages(this, m_document, CPrefDialog::VIEWS_PAGE_BIT))
        return;
    m_document->UpdateCurrentView();
    ViewChanged();
    UpdateViewToolBar();
    Refresh();
    SaveViewPerspective();
}

// The preferences with the macros page alone; the macro toolbar follows the macros.
void CMainFrame::OnEditMacro(wxCommandEvent&)
{
    if (!ConfirmPreferencePages(this, m_document, CPrefDialog::MACROS_PAGE_BIT))
        return;
    if (m_macro_toolbar)
        UpdateMacroToolBar();
}
