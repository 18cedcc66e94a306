// The Edit menu, the arrow and Return keys and the Tools and Display commands that forward
// to the document: each edit command goes to the journal when the focus is in it and to
// the charts otherwise.
#include "CMainFrame.h"

#include "CAnalysisWindow.h"
#include "CScopeWindow.h"
#include "CProMainWindow.h"

#include "CDisplayChannel.h"
#include "CFFTWindow.h"
#include "CGoToTimeDialog.h"
#include "CJournalPanel.h"
#include "CKeyStateQuery.h"
#include "CPlxDocument.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/richtext/richtextctrl.h>

namespace {

// Upper bound of the ids taken as automatic. The toolkit's own automatic ids are negative, so they
// pass a "not above" test too. Some chosen ids, such as 10524 below, also lie under the bound, so
// the helpers look at the parent as well.
constexpr int LAST_AUTOMATIC_ID = 10999;
constexpr int MARK_SELECTOR_ID = 13305;
constexpr int GO_TO_TIME_DIALOG_ID = 10524;

// The journal's table has the focus itself or through its cell window, a child with one of
// the toolkit's automatic ids; which of the two depends on the toolkit.
bool IsJournalTableFocus(const wxWindow* focus)
{
    if (focus->GetId() == CJournalPanel::ID_JOURNAL_TABLE)
        return true;
    // Only the direct parent is looked at, and a window without one fails the test before its
    // parent's id is read.
    return focus->GetId() <= LAST_AUTOMATIC_ID && focus->GetParent() &&
           focus->GetParent()->GetId() == CJournalPanel::ID_JOURNAL_TABLE;
}

// The id that decides where Undo, Redo and Paste go: an automatic id stands for its parent.
int JournalEditFocusId(const wxWindow* focus)
{
    // A cell window with an automatic id thus yields the table's id. A top-level window has no
    // parent and keeps its own id.
    if (focus->GetId() <= LAST_AUTOMATIC_ID && focus->GetParent())
        return focus->GetParent()->GetId();
    return focus->GetId();
}

// OnJrnlEdit and OnJrnlEditUpdate both decide by this test, so an item is enabled for the same
// focus that its command acts on.
bool IsJournalFocusId(int id)
{
    return id == CJournalPanel::ID_JOURNAL_TABLE || id == CJournalPanel::ID_JOURNAL_EDITOR;
}

// Display points per arrow key: 1, with Shift 6, with Ctrl 11, with both 16.
int ArrowKeyStep(bool right)
{
    int step = 1;
    if (CKeyStateQuery::IsKeyDown(WXK_SHIFT))
        step += 5;
    if (CKeyStateQuery::IsKeyDown(WXK_CONTROL))
        step += 10;
    // The sign carries the direction: Ctrl with the left arrow gives 1 + 10 = 11, returned as -11.
    return right ? step : -step;
}

} // namespace

// Takes the picture from the window of the current mode. A mode not listed, or one whose window
// does not exist, gives the null bitmap, so callers have to test IsOk before using it.
wxBitmap CMainFrame::ShownWindowBitmap()
{
    if (m_window_mode == 0 && m_main_window)
        return m_main_window->GetScreenBitmap();
    if (m_window_mode == 1 && m_analysis_window)
        return m_analysis_window->GetScreenBitmap();
    if (m_window_mode == 2 && m_scope_window)
        return m_scope_window->GetScreenBitmap();
    if (m_window_mode == 4 && m_fft_window)
        return m_fft_window->GetScreenBitmap();
    return wxNullBitmap;
}

void CMainFrame::OnCopy(wxCommandEvent& event)
{
    wxWindow* focus = FindFocus();
    if (!focus) {
        event.Skip();
        return;
    }
    // The journal is tested before the charts: its editor takes the command event itself, its
    // table copies its selection, and any other focus copies a picture of the shown window.
    if (focus->GetId() == CJournalPanel::ID_JOURNAL_EDITOR) {
        m_journal_panel->HandleJournalEvents(CJournalPanel::ID_JOURNAL_EDITOR, event);
        return;
    }
    if (IsJournalTableFocus(focus)) {
        m_journal_panel->CopyTableSelectionToClipboard();
        return;
    }
    const wxBitmap picture = ShownWindowBitmap();
    // The locker opens the clipboard and closes it again on each way out. It tests false when the
    // clipboard could not be opened.
    wxClipboardLocker locker;
    if (!locker || !picture.IsOk())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(picture));
}

void CMainFrame::OnUpdateCopy(wxUpdateUIEvent& event)
{
    // Copy stays enabled by default because the charts can be copied as well; only the journal's
    // editor may change that below.
    event.Enable(true);
    wxWindow* focus = FindFocus();
    if (!focus) {
        event.Skip();
        return;
    }
    if (focus->GetId() == CJournalPanel::ID_JOURNAL_EDITOR)
        m_journal_panel->UpdateJournalEvents(event);
}

// There is no cut for the charts.
void CMainFrame::OnCut(wxCommandEvent& event)
{
    wxWindow* focus = FindFocus();
    if (!focus) {
        event.Skip();
        return;
    }
    if (focus->GetId() == CJournalPanel::ID_JOURNAL_EDITOR)
        m_journal_panel->HandleJournalEvents(CJournalPanel::ID_JOURNAL_EDITOR, event);
    else if (IsJournalTableFocus(focus))
        m_journal_panel->CutTableSelection();
}

void CMainFrame::OnJrnlEdit(wxCommandEvent& event)
{
    wxWindow* focus = FindFocus();
    if (!focus) {
        event.Skip();
        return;
    }
    // The resolved id is passed on, not the focused window's own, so a command from a cell window
    // reaches the panel under the table's id.
    const int id = JournalEditFocusId(focus);
    if (IsJournalFocusId(id))
        m_journal_panel->HandleJournalEvents(id, event);
}

void CMainFrame::OnJrnlEditUpdate(wxUpdateUIEvent& event)
{
    wxWindow* focus = FindFocus();
    if (!focus) {
        event.Enable(true);
        event.Skip();
        return;
    }
    // Unlike Copy, these items have no meaning for the charts and are disabled when the focus is
    // outside the journal.
    if (!IsJournalFocusId(JournalEditFocusId(focus))) {
        event.Enable(false);
        return;
    }
    event.Enable(true);
    m_journal_panel->UpdateJournalEvents(event);
}

void CMainFrame::OnKeyLeft(wxCommandEvent& event)
{
    MoveCursorByArrowKey(event, false);
}

void CMainFrame::OnKeyRight(wxCommandEvent& event)
{
    MoveCursorByArrowKey(event, true);
}

void CMainFrame::MoveCursorByArrowKey(wxCommandEvent& event, bool right)
{
    wxWindow* focus = FindFocus();
    if (!focus) {
        event.Skip();
        return;
    }
    if (focus->GetId() == CJournalPanel::ID_JOURNAL_EDITOR) {
        // Shift counts 1 and Ctrl 2, so both together give 3.
        const int modifiers =
            2 * (CKeyStateQuery::IsKeyDown(WXK_CONTROL) ? 1 : 0) + (CKeyStateQuery::IsKeyDown(WXK_SHIFT) ? 1 : 0);
        m_journal_panel->KeyboardNavigate(right ? WXK_RIGHT : WXK_LEFT, modifiers);
        event.Skip();
        return;
    }
    // There is no return here: after the mark has moved, the shown window still gets the step,
    // together with the focus. MoveMarkCursor takes true for the left arrow, hence the negation.
    if (focus->GetId() == MARK_SELECTOR_ID && m_main_window)
        m_main_window->MoveMarkCursor(!right);
    const int step = ArrowKeyStep(right);
    if (m_window_mode == 0 && m_main_window)
        m_main_window->OnMoveCursor(step, focus);
    else if (m_window_mode == 1 && m_analysis_window)
        m_analysis_window->OnMoveCursor(step, focus);
    else if (m_window_mode == 2 && m_scope_window)
        m_scope_window->OnMoveCursor(step, focus);
    else if (m_window_mode == 4 && m_fft_window)
        m_fft_window->OnMoveCursor(step, focus);
    UpdateOnlineXY();
}

void CMainFrame::OnKeyReturn(wxCommandEvent& event)
{
    wxWindow* focus = FindFocus();
    if (focus && focus->GetId() == CJournalPanel::ID_JOURNAL_EDITOR) {
        m_journal_panel->m_editor->Newline();
        event.Skip();
        return;
    }
    // Outside mode 0 a focused window other than the mark selector keeps its own Return. With no
    // focus, or with the selector focused, the main window is told in every mode.
    if (focus && focus->GetId() != MARK_SELECTOR_ID && m_window_mode != 0) {
        event.Skip();
        return;
    }
    if (m_main_window)
        m_main_window->OnKeyReturn(event);
    event.Skip();
}

void CMainFrame::GoToTime(wxCommandEvent&)
{
    if (!(m_document->GetTotalTimeInFile() > 0))
        return;
    CGoToTimeDialog dialog(this, GO_TO_TIME_DIALOG_ID, _("GoToTime Dialog"), wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The cast drops any fraction, so 12.9 would be passed as 12.
    m_document->GoToTime(static_cast<long>(dialog.GetTime()));
    UpdateGraph(false);
    Refresh();
}

void CMainFrame::AutoScaleAll(wxCommandEvent&)
{
    // The document rescales first; the labels of the shown window are updated afterwards, to
    // follow the new scales. Windows of the other modes are not updated here.
    m_document->OnAutoScaleAll();
    if (m_window_mode == 0 && m_main_window)
        m_main_window->UpdateYAxisLabels();
    else if (m_window_mode == 1 && m_analysis_window)
        m_analysis_window->UpdateYAxisLabels();
    else if (m_window_mode == 2 && m_scope_window)
        m_scope_window->UpdateYAxisLabels();
    else if (m_window_mode == 4 && m_fft_window)
        m_fft_window->UpdateYAxisLabels();
}

void CMainFrame::AutoOffsetAll(wxCommandEvent&)
{
    // Flips the flag that UpdateAutoOffsetAllMenu reads for the check mark, so the item and the
    // setting cannot differ.
    m_document->GetDisplayWindow().m_auto_offset = !m_document->GetDisplayWindow().m_auto_offset;
}

void CMainFrame::UpdateAutoOffsetAllMenu(wxUpdateUIEvent& event)
{
    event.Check(m_document->GetDisplayWindow().m_auto_offset);
}

void CMainFrame::CropData(wxCommandEvent&)
{
    m_document->DataModule().CropData();
    UpdateGraph(false);
}

void CMainFrame::OnEditBlock(wxCommandEvent&)
{
    m_document->DataModule().EditBlock();
    UpdateGraph(false);
}

void CMainFrame::OnDownSample(wxCommandEvent&)
{
    m_document->DataModule().DownSampleBlock();
    ViewChanged();
}
