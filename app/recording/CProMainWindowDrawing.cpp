// The main recording window's drawing: handlers only raise the redraw request, and the idle
// handler draws once for any number of them. Also the display-time, time-mode, cursor-time
// and scroll controls, whose numbers live in the document and the data module.
#include "CProMainWindow.h"

#include "CBPBarPanel.h"
#include "CMainChartPanel.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineMCPanel.h"
#include "CPVLoopBarPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "CTraceLog.h"
#include "CWindowPicture.h"
#include "mmMultiButton.h"
#include "zvoVoltText.h"

#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Most handlers here store a new value in the document or the data module and then raise the
// redraw flag or call DrawGraph directly. DrawGraph takes the values back from there, so the
// button texts, axis labels and scroll bar are copies of that state. While recording, the charts
// take the online path and the scroll bar is left alone. The menu ids below are bases: a handler
// subtracts its base from the event id to get the index it passes on.
constexpr int FIRST_TIME_MODE_ID = 11504;
constexpr int FIRST_CURSOR_TIME_ID = 11240;
constexpr int ADD_METER_ID = 11245;
constexpr int FIRST_DISPLAY_TIME_MENU_ID = 13411;

// A part of a colon-separated time: its leading number (whole, or with a decimal point
// whatever the running language), 0 when it begins with none.
double LeadingTimeNumber(const wxString& part, bool whole)
{
    const wxString text = part.Strip(wxString::leading);
    size_t used = 0;
    // A sign alone is no number: without a digit after it the result is 0.
    if (used < text.size() && (text[used] == '-' || text[used] == '+'))
        ++used;
    // Starting with the point already counted as seen makes the scan stop at the first '.', so
    // "12.5" gives 12 as a whole part and 12.5 otherwise.
    bool point = whole;
    bool digits = false;
    for (; used < text.size(); ++used) {
        const wxUniChar c = text[used];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    double value = 0.0;
    // The C-locale conversion keeps '.' as the decimal point, and only the scanned prefix is
    // converted, so "30 s" gives 30.
    if (!digits || !text.Left(used).ToCDouble(&value))
        return 0.0;
    return value;
}

} // namespace

// Seconds of an entry text: "s", "m:s" or "h:m:s" (further parts ignored).
double CProMainWindow::ParseDisplayTimeText(const wxString& text)
{
    if (!text.Contains(wxT(":")))
        return LeadingTimeNumber(text, false);
    // The null escape character leaves backslashes as ordinary text.
    wxArrayString parts = wxSplit(text, wxT(':'), wxT('\0'));
    // One trailing colon adds no part: "5:" means 5 seconds, not 5 minutes.
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    // Only the last part used may have a fraction: "1:02:03.5" gives 3600 + 120 + 3.5 = 3723.5.
    if (parts.size() >= 3)
        return LeadingTimeNumber(parts[0], true) * 3600.0 + LeadingTimeNumber(parts[1], true) * 60.0 +
               LeadingTimeNumber(parts[2], false);
    if (parts.size() == 2)
        return LeadingTimeNumber(parts[0], true) * 60.0 + LeadingTimeNumber(parts[1], false);
    if (parts.size() == 1)
        return LeadingTimeNumber(parts[0], false);
    return 0.0;
}

// ---- Drawing and refresh.

void CProMainWindow::OnIdle(wxIdleEvent& event)
{
    if (m_redraw)
        DrawGraph(m_cursor_redraw);
    // Runs on every idle event, whether or not a redraw was pending.
    CheckRestartTimer();
    event.Skip();
}

void CProMainWindow::DrawGraph(bool cursor_only)
{
    // Both flags are cleared before any work, so a request raised during the draw survives to the
    // next idle event. A hidden window drops its request here, because the shown test comes after.
    m_redraw = false;
    m_cursor_redraw = false;
    if (!IsShown())
        return;
    ++m_draw_count;
    // A full redraw goes on only when this call returns 0; otherwise it ends before charts and
    // labels are touched, though it has already been counted. A cursor-only redraw skips the call.
    if (!cursor_only && m_document->SetDisplayTime(-1) != 0)
        return;
    // While recording, the charts update even for a cursor-only redraw; when idle, such a redraw
    // leaves the chart data as it is and refreshes only what follows.
    if (m_recording_state != 0)
        m_chart_panel->UpdateOnlineGraphData();
    else if (!cursor_only)
        m_chart_panel->UpdateOfflineGraphData();
    wxString first;
    wxString second;
    const wxString times = m_document->GetTimeLabel(first, second);
    m_time_label_button->SetLabel(times);
    if (m_time_meter) {
        m_time_meter->SetLabel(times);
        m_time_meter->Refresh();
    }
    UpdateValueBars(second);
    wxArrayString labels;
    m_document->DataModule().GetTimeLabelArray(labels);
    // Stops at the shorter of the two lists, so an axis label without a new text keeps its old
    // one.
    for (size_t i = 0; i < m_time_axis_labels.size() && i < labels.size(); ++i)
        m_time_axis_labels[i]->SetLabel(labels[i]);
    if (m_recording_state == 0) {
        SetDisplayTimeLabel(true);
        m_document->SetScrollbarPosition(m_time_scrollbar);
    } else {
        SetDisplayTimeLabel(false);
    }
    if (m_mark_container)
        DisplayMarks();
}

// Hidden bars are skipped and get their values at the first redraw after they are shown. The bars
// are used without a null test, so all of them must exist before the first draw.
void CProMainWindow::UpdateValueBars(const wxString& second_time)
{
    if (m_pvloop_panel->IsShown())
        m_pvloop_panel->UpdatePVLoopValues();
    for (CBPBarPanel* bar : m_bp_panels) {
        if (bar->IsShown())
            bar->UpdateBPValues();
    }
    if (m_metabolic_panel->IsShown())
        m_metabolic_panel->UpdateMetabolicBYBValues();
    if (m_metabolic_mc_panel->IsShown())
        m_metabolic_mc_panel->UpdateMetabolicMCValues();
    if (m_mc_panel->IsShown())
        m_mc_panel->UpdateMetabolicMCValues(wxString(second_time));
    if (m_osb_panel->IsShown())
        m_osb_panel->UpdateOSBValues();
}

void CProMainWindow::UpdateGraph(bool now)
{
    if (now) {
        DrawGraph(false);
        return;
    }
    m_redraw = true;
    // Without the wake-up, the raised flag could wait until some other event makes the loop go
    // idle.
    wxWakeUpIdle();
}

void CProMainWindow::OnDataAcquired()
{
    m_redraw = true;
}

void CProMainWindow::OnDataChanged()
{
    m_redraw = true;
}

void CProMainWindow::ActivateWindow()
{
    // The display is resumed before the view is refreshed; the chart panel is told of a recording
    // only if the live flag is set at that point.
    m_document->OnResumeDisplay();
    OnViewChanged();
    if (m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE)
        m_chart_panel->OnRecordingStarted();
}

wxBitmap CProMainWindow::GetScreenBitmap()
{
    // Forces pending painting to finish first, since the picture is copied from the screen.
    Refresh();
    Update();
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxNullBitmap;
    wxBitmap bitmap = CWindowPicture::FromScreen(this);
    const wxBitmap chart = m_chart_panel->GetScreenBitmap();
    if (chart.IsOk()) {
        // The inner block ends the memory DC, which releases the bitmap before it is returned.
        wxMemoryDC memory(bitmap);
        memory.DrawBitmap(chart, m_splitter->GetPosition(), false);
    }
    return bitmap;
}

// ---- Display time, time mode and cursor times.

void CProMainWindow::OnDsplTimeTextChanged(wxCommandEvent&)
{
    // A text without a number is passed on as 0.
    m_document->SetDisplayTime(ParseDisplayTimeText(m_display_time_text->GetValue()));
    DrawGraph(false);
}

void CProMainWindow::OnClickDisplayTime(wxCommandEvent&)
{
    wxMenu* menu = m_document->CreateDisplayTimeMenu();
    if (!menu)
        return;
    PopupMenu(menu);
    // The menu belongs to this handler; PopupMenu returns only after it has closed.
    delete menu;
}

void CProMainWindow::OnSetDisplayTimeFromMenu(wxCommandEvent& event)
{
    m_document->OnSetDisplayFromMenu(event.GetId() - FIRST_DISPLAY_TIME_MENU_ID);
    m_redraw = true;
    wxWakeUpIdle();
}

void CProMainWindow::OnManageDisplayTimeMenu(wxCommandEvent&)
{
    m_document->OnManageDisplayMenu();
}

void CProMainWindow::OnTimeTypeClicked(wxCommandEvent&)
{
    wxMenu menu;
    for (int mode = 0; mode < 3; ++mode)
        menu.Append(FIRST_TIME_MODE_ID + mode, wxGetTranslation(CPlurimondConstants::TimeModeStrings[mode]));
    PopupMenu(&menu);
}

void CProMainWindow::OnTimeModeChanged(wxCommandEvent& event)
{
    // The id doubles as an index into the mode names with no range check, so the ids must stay
    // consecutive: 11505 gives mode 1.
    const int mode = event.GetId() - FIRST_TIME_MODE_ID;
    m_document->DataModule().SetTimeMode(mode);
    m_time_mode_button->SetLabel(wxGetTranslation(CPlurimondConstants::TimeModeStrings[mode]));
    wxString first;
    wxString second;
    m_time_label_button->SetLabel(m_document->GetTimeLabel(first, second));
    wxArrayString labels;
    m_document->DataModule().GetTimeLabelArray(labels);
    for (size_t i = 0; i < m_time_axis_labels.size() && i < labels.size(); ++i)
        m_time_axis_labels[i]->SetLabel(labels[i]);
    m_redraw = true;
}

void CProMainWindow::OnClickTimeLabel(wxCommandEvent&)
{
    wxMenu menu;
    menu.Append(FIRST_CURSOR_TIME_ID, _("Time2-Time1 = T2-T1"));
    menu.Append(FIRST_CURSOR_TIME_ID + 1, _("T2-T1"));
    menu.Append(FIRST_CURSOR_TIME_ID + 2, _("Time1"));
    menu.Append(FIRST_CURSOR_TIME_ID + 3, _("Time2"));
    menu.Append(ADD_METER_ID, _("Add Meter"));
    PopupMenu(&menu);
}

void CProMainWindow::OnCursorTimeFnChanged(wxCommandEvent& event)
{
    // Ids 11240 to 11243 give functions 0 to 3, in the order of the menu entries. Only the button
    // changes at once; the time meter follows with the next DrawGraph.
    m_document->DataModule().SetCursorTimeFunction(event.GetId() - FIRST_CURSOR_TIME_ID);
    wxString first;
    wxString second;
    m_time_label_button->SetLabel(m_document->GetTimeLabel(first, second));
}

// ---- Cursors and scrolling.

void CProMainWindow::SetNumCursors(int count)
{
    m_chart_panel->SetNumCursors(count, false, m_recording_state != 0);
    // While recording, the time label is left to the next redraw.
    if (m_recording_state != 0)
        return;
    wxString first;
    wxString second;
    m_time_label_button->SetLabel(m_document->GetTimeLabel(first, second));
    m_chart_panel->OnCursorsChange();
}

void CProMainWindow::OnMoveCursor(int step, wxWindow* focus)
{
    m_chart_panel->MoveCursor(step);
    if (focus && focus->GetId() < 11000 && focus->GetParent() && focus->GetParent()->GetId() == ID_SWEEP_GRID) {
        // The sweep moves by one column whatever the size of the step, and a step of 0 counts as
        // left. With nothing selected (-1), a step right selects column 0 and a step left gives
        // -2, which the range test rejects.
        int sweep = step <= 0 ? m_selected_sweep - 1 : m_selected_sweep + 1;
        if (sweep >= 0 && sweep < m_sweep_grid->GetNumberCols() && m_recording_state == 0) {
            m_document->SetDisplaySweep(sweep);
            m_selected_sweep = sweep;
            m_sweep_labels->SetHighlightedColumn(sweep);
            // The highlight lives in the label provider, so the header must be repainted to show
            // it.
            m_sweep_grid->GetGridColLabelWindow()->Refresh();
        }
    }
    m_redraw = true;
}

void CProMainWindow::OnScroll(wxScrollEvent& event)
{
    m_document->SetScrollPosition(event);
    // Draws at once instead of waiting for idle, so the chart follows the scroll bar.
    DrawGraph(false);
    event.Skip();
}

void CProMainWindow::GoToLocation(double seconds)
{
    m_document->SetDisplayStart(seconds);
    m_redraw = true;
    wxWakeUpIdle();
}
