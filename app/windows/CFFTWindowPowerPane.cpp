// The FFT window's spectrum: its calculation, the spectrum pane's drawing, the frequency and
// power ranges, the time cursors and the pictures.
#include "CFFTWindow.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CFFTCursorSnap.h"
#include "CPlxDocument.h"
#include "CWindowPicture.h"
#include "CXYwinChart.h"
#include "CzvoFFTChart.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>

float CFFTWindow::ValuesPerFraction() const
{
    return m_document->GetDisplayWindow().m_current_display_speed * m_period * 0.5f;
}

void CFFTWindow::CalculateFFTArray()
{
    // Without a channel the test stops at once: no message appears and m_spectrum keeps its
    // values, but the redraw is still requested.
    if (m_channel &&
        !m_channel->CalculateFFT(m_spectrum, m_period, m_snap_check->GetValue(), true, m_normalize_check->GetValue())) {
        // The spectrum now has the new resolution's length: values of the old one would be
        // drawn, measured and exported on the wrong frequencies.
        std::fill(m_spectrum.begin(), m_spectrum.end(), 0.0);
        wxMessageBox(_("Insufficient data in selection to calculate spectrum at requested resolution"), _("Message"),
                     wxOK | wxCENTRE);
    }
    // Set after a failure too, so that the zeroed spectrum replaces the curve on the screen.
    m_redraw_fft = true;
}

void CFFTWindow::DrawFFTGraph()
{
    // The handlers may leave limits in m_range as the user entered them, so they are clamped
    // before the chart, the bar and the labels read them.
    m_range.Clamp();
    if (m_channel) {
        const float e = ValuesPerFraction();
        m_range.SnapToValues(e);
        m_fft_chart->UpdateFFTGraphData(m_range.m_x_start, m_range.m_x_end, m_range.m_y_min, m_range.m_y_max);
        // The bar counts in spectrum values. With 1000 values per unit and a range of 0.25 to
        // 0.75, the position is 250, the thumb and page are 500 and the whole is 1000.
        m_fft_scroll->SetScrollbar(static_cast<int>(m_range.m_x_start * e),
                                   static_cast<int>((m_range.m_x_end - m_range.m_x_start) * e), static_cast<int>(e),
                                   static_cast<int>((m_range.m_x_end - m_range.m_x_start) * e));
        m_fft_scroll->Refresh();
    }
    UpdateAxisLabels();
    FillFFTfnValues();
    m_redraw_fft = false;
}

void CFFTWindow::UpdateAxisLabels()
{
    if (!m_channel)
        return;
    // The range's end of 1.0 is half the display speed: at 1000 points per second an end of 0.5 is
    // labelled 250 Hz.
    const float half_speed = m_document->GetDisplayWindow().m_current_display_speed / 2.0f;
    m_fft_y_axis->SetTitleAndScaling(_("Power"), m_range.m_y_max, m_range.m_y_min, AXIS_VERTICAL, 5, false, wxT("%g"),
                                     *wxBLACK);
    m_fft_x_axis->SetTitleAndScaling(_("Frequency (Hz)"), m_range.m_x_end * half_speed, m_range.m_x_start * half_speed,
                                     AXIS_HORIZONTAL, 5, false, wxT("%g"), *wxBLACK);
}

// Marks the spectrum and wakes idle processing instead of drawing here, so that several changes in
// a row can share one drawing.
void CFFTWindow::RedrawSpectrum()
{
    m_redraw_fft = true;
    wxWakeUpIdle();
}

// ---- Power range.

void CFFTWindow::OnFftAutoscaleButtonClick(wxCommandEvent&)
{
    m_range.AutoScale(m_spectrum);
    RedrawSpectrum();
}

void CFFTWindow::OnNormalize(wxCommandEvent&)
{
    // The new values must exist before the autoscale, which would otherwise fit the power range to
    // the old scale.
    CalculateFFTArray();
    m_range.AutoScale(m_spectrum);
    RedrawSpectrum();
}

void CFFTWindow::OnFftZoominBitmapbuttonClick(wxCommandEvent&)
{
    m_range.ZoomIn();
    RedrawSpectrum();
}

void CFFTWindow::OnFftZoomoutBitmapbuttonClick(wxCommandEvent&)
{
    m_range.ZoomOut(m_spectrum);
    RedrawSpectrum();
}

void CFFTWindow::OnYAxisScaleChanged(wxCommandEvent&)
{
    m_range.m_y_max = static_cast<float>(m_fft_y_axis->m_max);
    m_range.m_y_min = static_cast<float>(m_fft_y_axis->m_min);
    UpdateAxisLabels();
    RedrawSpectrum();
}

void CFFTWindow::OnFFTOffsetChange(wxCommandEvent&)
{
    const float offset = m_fft_chart->m_offset_step;
    // The step is taken out of the chart and zeroed, so that a later event does not apply it
    // again.
    m_fft_chart->m_offset_step = 0.0f;
    m_range.Offset(offset);
    RedrawSpectrum();
}

// ---- Frequency range.

void CFFTWindow::OnFftDsplHalfBitmapbuttonClick(wxCommandEvent&)
{
    m_range.HalfDisplay();
    RedrawSpectrum();
}

void CFFTWindow::OnFftDsplDoubleBitmapbuttonClick(wxCommandEvent&)
{
    m_range.DoubleDisplay();
    RedrawSpectrum();
}

void CFFTWindow::OnFftDsplZoomBitmapbuttonClick(wxCommandEvent&)
{
    // Without a spectrum the chart names no cursor values: the range stays.
    if (m_spectrum.empty())
        return;
    long first = 0;
    long second = 0;
    m_fft_chart->GetCursorLocation(first, second);
    m_range.ZoomBetween(first, second, m_spectrum.size());
    RedrawSpectrum();
}

void CFFTWindow::OnFftXAxisAutoscale(wxCommandEvent&)
{
    m_range.ShowAllFrequencies();
    UpdateAxisLabels();
    RedrawSpectrum();
}

void CFFTWindow::OnXAxisScaleChanged(wxCommandEvent&)
{
    // The axis holds hertz and the range holds fractions, so the display speed goes along for the
    // conversion.
    m_range.SetFrequencies(static_cast<float>(m_fft_x_axis->m_min), static_cast<float>(m_fft_x_axis->m_max),
                           m_document->GetDisplayWindow().m_current_display_speed);
    UpdateAxisLabels();
    RedrawSpectrum();
}

void CFFTWindow::OnFftDualCursorClick(wxCommandEvent&)
{
    m_fft_chart->SetCursorPosition(-1, -1);
    RedrawSpectrum();
}

void CFFTWindow::OnFftWinScrollbarScroll(wxScrollEvent& event)
{
    if (!m_channel)
        return;
    // Line events are steps of one, while the other events carry a position in the units
    // DrawFFTGraph gave the bar: position 250 at 1000 values per unit means a start of 0.25.
    const float e = ValuesPerFraction();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP)
        m_range.ScrollLine(-1, e);
    else if (type == wxEVT_SCROLL_LINEDOWN)
        m_range.ScrollLine(1, e);
    else
        m_range.ScrollTo(event.GetPosition(), e);
    // Drawn at once so that the curve follows the thumb; this also sets the bar again from the
    // clamped and snapped range.
    DrawFFTGraph();
}

void CFFTWindow::OnFFTResolutionChanged(wxCommandEvent&)
{
    const int choice = m_resolution_combo->GetSelection();
    // GetSelection gives -1 when nothing is selected, which must not index the table of periods.
    if (choice < 0 || choice >= NUM_RESOLUTIONS)
        return;
    m_period = RESOLUTION_PERIODS[choice];
    CalculateFFTArray();
}

// ---- Cursors.

void CFFTWindow::OnFFTCursorsChange(wxCommandEvent&)
{
    FillFFTfnValues();
}

void CFFTWindow::OnTimeCursorsChange(wxCommandEvent&)
{
    // Noted even without a channel, so that OnDoneDraggingCursor can tell a real move from a mere
    // click.
    m_cursor_moved = true;
    if (!m_channel)
        return;
    m_xy_chart->OnCursorsChange();
    m_redraw_needed = true;
    m_redraw_fft = true;
    wxWakeUpIdle();
}

void CFFTWindow::OnDoneDraggingCursor(wxCommandEvent&)
{
    if (!m_cursor_moved)
        return;
    m_redraw_needed = true;
    m_cursor_moved = false;
    // The points one period needs, rounded down: 0.5 s at 125 points per second gives 62.
    m_fft_points = static_cast<int>(std::trunc(m_period * m_document->GetDisplayWindow().m_current_display_speed));
    const long points = m_channel ? m_channel->GetNumPointsInDisplayBuffer() : 0;
    // Snapping needs more points than one period takes; without a channel the count is 0 and the
    // cursors stay where they are.
    if (m_fft_points < points && m_snap_check->GetValue()) {
        long first = 0;
        long second = 0;
        m_document->GetDisplayWindow().GetCursorPosition(first, second);
        // Without both cursors on the display there is no span to snap.
        if (first >= 0 && second >= 0) {
            // The snapped pair goes back to the chart before CalculateFFTArray runs, so the
            // cursors have their final places by then.
            CFFTCursorSnap::Snap(first, second, m_fft_points, points);
            m_xy_chart->SetCursorPosition(first, second);
        }
    }
    CalculateFFTArray();
    wxWakeUpIdle();
}

// ---- Pictures.

namespace {

// The position of `window` in `ancestor`'s client area.
wxPoint PositionIn(wxWindow* window, wxWindow* ancestor)
{
    // Going through screen coordinates gives the right place however many panels lie between the
    // two windows.
    return ancestor->ScreenToClient(window->GetScreenPosition());
}

} // namespace

wxBitmap CFFTWindow::CopyFFTGraphToBitmap()
{
    // Refresh only marks the window for painting; Update paints it now, so the picture does not
    // show an outdated state.
    Refresh();
    Update();
    return CWindowPicture::Of(m_fft_pane);
}

void CFFTWindow::OnCopyGraph(wxCommandEvent&)
{
    // Opening can fail while another program holds the clipboard; the copy is then dropped without
    // a message.
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(CopyFFTGraphToBitmap()));
    wxTheClipboard->Close();
}

wxBitmap CFFTWindow::GetScreenBitmap()
{
    Refresh();
    Update();
    wxBitmap picture = CWindowPicture::Of(this);
    const wxBitmap trace = m_xy_chart->CopyToBitmap();
    const wxBitmap spectrum = CopyFFTGraphToBitmap();
    wxMemoryDC memory(picture);
    // A hidden chart's trace is left out, since it would cover whatever the window shows in that
    // place.
    if (m_xy_chart->IsShown())
        memory.DrawBitmap(trace, PositionIn(m_xy_chart, this), false);
    memory.DrawBitmap(spectrum, PositionIn(m_fft_pane, this), false);
    // The bitmap is released from the device context before it is handed to the caller, as a
    // selected bitmap must not be used elsewhere.
    memory.SelectObject(wxNullBitmap);
    return picture;
}
