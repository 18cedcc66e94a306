// The Tools and Marks commands that search the recorded data, place the cursors on the
// hits and add or show marks.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CAutoFindFile.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CFindDialog.h"
#include "CJournalPanel.h"
#include "CMark.h"
#include "CQuestionBoxAnswer.h"
#include "CPlxDocument.h"
#include "CTextEntryQuestion.h"
#include "CTraceLog.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

namespace {

constexpr int FIND_DIALOG_ID = 10000;
constexpr uint64_t HIDE_IMAGE_MARKS_BIT = 0x1000;

void TraceFindCommand(const wchar_t* line)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(line);
}

long FindDialogStyle()
{
    return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFULL_REPAINT_ON_RESIZE;
}

// A ".csv" anywhere after the first character makes the export comma-separated.
bool IsCommaExportName(const wxString& name)
{
    return name.length() > 1 && name.Mid(1).Contains(wxT(".csv"));
}

// The find settings asked for in `dialog`, an auto find's when `autofind`, and stored in
// the document on OK; false on Cancel.
bool AskFindSettings(CFindDialog& dialog, CPlxDocument* document, bool autofind)
{
    dialog.m_is_autofind = autofind;
    dialog.UpdateDialogWithData(document);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDataFromDialog(document);
    return true;
}

} // namespace

void CMainFrame::OnFind(wxCommandEvent&)
{
    TraceFindCommand(L"CMainFrame::OnFind enter \n");
    if (!(m_document->GetTotalTimeInFile() > 0))
        return;
    CFindDialog dialog(this, m_document, FIND_DIALOG_ID, _("Find Dialog"), wxDefaultPosition, wxSize(700, 600),
                       FindDialogStyle());
    if (!AskFindSettings(dialog, m_document, false))
        return;
    m_document->FindAndPlaceCursors(false);
    UpdateGraph(false);
    Refresh();
}

void CMainFrame::OnFindNext(wxCommandEvent&)
{
    TraceFindCommand(L"CMainFrame::OnFindNext enter \n");
    if (m_document->FindAndPlaceCursors(false) == 0)
        UpdateGraph(false);
}

void CMainFrame::OnAutoFind(wxCommandEvent&)
{
    TraceFindCommand(L"CMainFrame::OnAutoFind enter \n");
    if (!(m_document->GetTotalTimeInFile() > 0))
        return;
    CFindDialog dialog(this, m_document, FIND_DIALOG_ID, _("Find Dialog"), wxDefaultPosition, wxSize(700, 600),
                       FindDialogStyle());
    if (!AskFindSettings(dialog, m_document, true))
        return;
    const wxString path = dialog.m_export_path;
    const bool to_file = CAutoFindFile::IsFileTarget(dialog);
    if (!CAutoFindFile::MayAppend(dialog, this))
        return;
    SetStatusField0(_("Starting AutoFind"));
    wxBusyCursor busy;
    CDataModule& module = m_document->DataModule();
    CDisplaySettings settings = module.GetDisplaySettings();
    const int separator = settings.m_data_separator;
    CAutoFindFile file;
    if (to_file) {
        if (IsCommaExportName(path)) {
            settings.m_data_separator = 2;
            module.GetDisplaySettings() = settings;
        }
        file.Open(path);
        file.Append(m_document->OnAddTitleToJournal(m_window_mode, true));
    } else {
        AddtoJournal(m_document->OnAddTitleToJournal(m_window_mode, true));
    }
    for (int n = 1; m_document->FindAndPlaceCursors(true) == 0; ++n) {
        SetStatusField0(wxString::Format(_("AutoFind Cycle #%d"), n));
        const wxString row = m_document->OnAddAllDataToJournal(m_window_mode, true);
        if (to_file)
            file.Append(row);
        else
            AddtoJournal(row);
    }
    UpdateGraph(false);
    Refresh();
    file.Close();
    settings.m_data_separator = separator;
    module.GetDisplaySettings() = settings;
}

void CMainFrame::OnAutoMarkMoved(wxCommandEvent&)
{
    wxMessageBox(_("Automarks have been moved to the Advanced Menu"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
}

void CMainFrame::OnLockCursors(wxCommandEvent&)
{
    TraceFindCommand(L"CMainFrame::OnLockCursors enter \n");
    m_document->GetDisplayWindow().m_lock_cursor_separation = !m_document->GetDisplayWindow().m_lock_cursor_separation;
}

void CMainFrame::OnLockCursorsUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_document->GetDisplayWindow().m_lock_cursor_separation &&
                !m_document->GetDisplayChPointerVector().empty());
}

void CMainFrame::OnMarksAdd(wxCommandEvent&)
{
    wxString text = _("mark");
    if (!CTextEntryQuestion::Ask(this, _("Please enter the Mark Text"), _("Add Mark Dialog"), text))
        return;
    if (m_main_window)
        m_main_window->AddMark(text);
    UpdateGraph(false);
}

void CMainFrame::ResetMarkLocation(wxCommandEvent& event)
{
    TraceFindCommand(L"CMainFrame::ResetMarkLocation enter \n");
    if (m_main_window)
        m_main_window->ResetMarkLocation(event);
}

void CMainFrame::DisplayImageMarks(wxCommandEvent&)
{
    m_document->SetToolbarVisibility(m_document->ToolbarVisibility() ^ (HIDE_IMAGE_MARKS_BIT));
    m_document->GetDisplayWindow().m_show_image_marks = (m_document->ToolbarVisibility() & HIDE_IMAGE_MARKS_BIT) == 0;
    UpdateGraph(false);
}

void CMainFrame::UpdateDisplayImageMarksMenu(wxUpdateUIEvent& event)
{
    event.Check((m_document->ToolbarVisibility() & HIDE_IMAGE_MARKS_BIT) != 0);
}
