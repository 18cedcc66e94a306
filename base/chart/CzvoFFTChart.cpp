/*
 * Turns a spectrum and four view limits into a staircase trace with two draggable cursors.
 * SetDsplChannels and UpdateFFTGraphData only store what they are given and ask for a repaint; the
 * drawing methods work from that stored state later. Cursor positions are kept as fractions of the
 * visible part, and bins are derived from them on demand in single precision. StartBin, EndBin and
 * BinAt depend on m_num_points, so their callers run Bins first to match it to the spectrum, which
 * is pointed to and not copied. MouseEvent and MoveCursor change the same fractions, but only a
 * mouse drag queues an event about it.
 */
#include "CzvoFFTChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartMouse.h"
#include "ZvoColourConversion.h"

#include <wx/cursor.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float FFT_FIRST_CURSOR = 0.25f;
constexpr float FFT_SECOND_CURSOR = 0.75f;
// Half the width of a cursor's tick at the spectrum's level.
constexpr double FFT_TICK = 5.0;
// A staircase row limited to a band this far beyond the edges: the lines outside it are
// not visible, and the path keeps finite coordinates for any value (a level of 0 on a
// logarithmic scale is minus infinity).
constexpr double FFT_ROW_MARGIN = 4.0;

// A bin from a product in single precision, truncated towards zero; saturated, and 0 for
// what is not a number.
int64_t TruncatedBin(float value)
{
    if (std::isnan(value))
        return 0;
    // Just below 2^63 (about 9.22e18), so the cast stays defined: an infinite product ends at this
    // limit instead of overflowing int64_t.
    constexpr float LIMIT = 9.0e18f;
    return static_cast<int64_t>(std::clamp(value, -LIMIT, LIMIT));
}

} // namespace

CzvoFFTChart::CzvoFFTChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
    m_cursor_fraction[0] = FFT_FIRST_CURSOR;
    m_cursor_fraction[1] = FFT_SECOND_CURSOR;
}

CzvoFFTChart::~CzvoFFTChart() = default;

// ---- Loading and the bins.

void CzvoFFTChart::SetDsplChannels(CDisplayChannel* channel, const std::vector<double>* spectrum)
{
    // The channel only lends its colour. With a null channel the previous line colour stays.
    if (channel)
        m_line_colour = ToWxColour(channel->GetLineColor());
    m_dspl_channel = nullptr;
    m_fft_data = spectrum;
    m_num_points = spectrum ? static_cast<int64_t>(spectrum->size()) : 0;
    m_redraw_data = 1;
    Refresh();
}

void CzvoFFTChart::UpdateFFTGraphData(float start_fraction, float end_fraction, float bottom, float top)
{
    m_start_fraction = start_fraction;
    m_end_fraction = end_fraction;
    m_y_min = bottom;
    m_y_max = top;
    m_redraw_data = 1;
    Refresh();
}

// Reads the size afresh on each call because the vector belongs to someone else and may have
// changed length since SetDsplChannels.
int64_t CzvoFFTChart::Bins()
{
    m_num_points = m_fft_data ? static_cast<int64_t>(m_fft_data->size()) : 0;
    return m_num_points;
}

// With 1024 bins, a start fraction of 0.25 gives bin 256 and an end fraction of 0.75 gives bin
// 768. Neither result is limited to the spectrum, so callers that index with them must do that.
int64_t CzvoFFTChart::StartBin() const
{
    return TruncatedBin(static_cast<float>(m_num_points) * m_start_fraction);
}

int64_t CzvoFFTChart::EndBin() const
{
    return TruncatedBin(static_cast<float>(m_num_points) * m_end_fraction);
}

// For a visible part from bin 256 to 768 the span is 512, and a cursor at 0.25 lies on 256 + 128 =
// bin 384. A fraction of 1 gives the end bin, one past the last visible one.
int64_t CzvoFFTChart::BinAt(float fraction, int64_t span) const
{
    return TruncatedBin(static_cast<float>(StartBin()) + fraction * static_cast<float>(span));
}

double CzvoFFTChart::LevelY(double value) const
{
    // With a range of 0 to 10 and a height of 200, the value 7.5 lands at (1 - 0.75) × 200 = row
    // 50. The NaN test must precede the clamp, which would pass NaN on unchanged into the path.
    const double y = (1.0 - (value - m_y_min) / (static_cast<double>(m_y_max) - m_y_min)) * m_height;
    if (std::isnan(y))
        return m_height + FFT_ROW_MARGIN;
    return std::clamp(y, -FFT_ROW_MARGIN, m_height + FFT_ROW_MARGIN);
}

// Needs a spectrum with at least one bin, since an empty one would make the upper limit -1, below
// the lower one. Both drawing methods check the bin count before they come here.
double CzvoFFTChart::BinY(int64_t bin) const
{
    const int64_t last = static_cast<int64_t>(m_fft_data->size()) - 1;
    return LevelY((*m_fft_data)[static_cast<size_t>(std::clamp<int64_t>(bin, 0, last))]);
}

void CzvoFFTChart::GetCursorLocation(long& first, long& second)
{
    if (!m_fft_data)
        return;
    Bins();
    const int64_t span = EndBin() - StartBin();
    first = static_cast<long>(BinAt(m_cursor_fraction[0], span));
    second = static_cast<long>(BinAt(m_cursor_fraction[1], span));
}

void CzvoFFTChart::SetCursorPosition(long first, long second)
{
    if (first < 0 || second < 0 || !m_fft_data) {
        m_cursor_fraction[0] = FFT_FIRST_CURSOR;
        m_cursor_fraction[1] = FFT_SECOND_CURSOR;
        return;
    }
    // The inverse of BinAt: for a visible part from 256 to 768, bin 384 becomes 128 / 512 = 0.25.
    Bins();
    const int64_t start = StartBin();
    const int64_t span = EndBin() - start;
    // A visible part without bins has no fractions to give.
    if (span <= 0)
        return;
    m_cursor_fraction[0] = static_cast<float>(static_cast<double>(first - start) / static_cast<double>(span));
    m_cursor_fraction[1] = static_cast<float>(static_cast<double>(second - start) / static_cast<double>(span));
}

// ---- Drawing.

void CzvoFFTChart::DrawDataGraph(wxGraphicsContext* gc)
{
    const int64_t bins = Bins();
    if (bins == 0)
        return;
    // A start fraction below 0 shows the spectrum from its first bin.
    const int64_t start = std::max<int64_t>(StartBin(), 0);
    // An end fraction above 1 adds no bins; those that exist are stretched over the full width.
    const int64_t last = std::min(bins, EndBin());
    // Nothing to show: the visible part starts beyond the spectrum, or the value range has
    // no extent (before the window's first update).
    if (start >= bins || m_y_max == m_y_min || !std::isfinite(m_y_max - m_y_min))
        return;
    const double w = m_width;
    const std::vector<double>& spectrum = *m_fft_data;
    zvochart::ChartTraceVertices trace;
    trace.points.emplace_back(0, BinY(start));
    if (start + 1 < last) {
        // Bin start + j rises at x = j × dx; with many bins per pixel column only each
        // column's first, lowest, highest and last bin are needed.
        const int64_t count = last - start;
        const double dx = w / static_cast<double>(count);
        // The first bin starts at x = 0 and has no rise, so count bins have count - 1 rises. Four
        // bins on 400 pixels give dx = 100, rises at 100, 200 and 300, and a width of 300.
        const double width = dx * static_cast<double>(count - 1);
        CTraceVertexPicker picker;
        picker.Begin(count, width);
        trace.dense = zvochart::IsDenseTrace(count, width);
        // Levels go to the picker in blocks through a small stack buffer, which avoids a float
        // copy of the whole spectrum. They only decide which bins are kept; the drawn rows come
        // from the original doubles through BinY.
        if (CTraceVertexPicker::Reduces(count, width)) {
            constexpr int64_t CHUNK = 256;
            float levels[CHUNK];
            for (int64_t i = start; i < last; i += CHUNK) {
                const int64_t n = std::min(CHUNK, last - i);
                for (int64_t j = 0; j < n; ++j)
                    levels[j] = static_cast<float>(spectrum[static_cast<size_t>(i + j)]);
                picker.Add(levels, static_cast<size_t>(n));
            }
        }
        // Carries the row of the previously kept bin. Each further bin adds two points at the same
        // x, the old row and then the new one, which makes the step. Bin 0 is skipped because its
        // point is already in the trace.
        double level = trace.points.back().m_y;
        for (const int64_t k : picker.Finish()) {
            if (k == 0)
                continue;
            const double x = static_cast<double>(k) * dx;
            trace.points.emplace_back(x, level);
            level = BinY(start + k);
            trace.points.emplace_back(x, level);
        }
    }
    zvochart::DrawTraces(gc, {trace}, m_line_colour, Window().m_display_settings.m_graph_line_width, w, m_height);
}

void CzvoFFTChart::DrawCursors(wxGraphicsContext* gc)
{
    const int64_t bins = Bins();
    if (bins < 3)
        return;
    const double w = m_width;
    const double h = m_height;
    const int64_t span = std::min(bins, EndBin()) - StartBin();
    wxGraphicsPath path = gc->CreatePath();
    for (int k = 0; k < 2; ++k) {
        const double x = m_cursor_fraction[k] * w;
        zvochart::AddVerticalLine(path, x, 0, h);
        if (m_y_max - m_y_min > 0) {
            // A cursor at 1.0 may give the bin past the last one, for example 1024 of 1024, so the
            // tick takes its level from bin 1023.
            const double y = BinY(std::min(BinAt(m_cursor_fraction[k], span), bins - 1));
            path.MoveToPoint(x - FFT_TICK, y);
            path.AddLineToPoint(x + FFT_TICK, y);
        }
    }
    zvochart::StrokeWith(gc, path, zvochart::ChartPen(m_cursor_colour, Window().m_display_settings.m_cursor_width));
}

// ---- Cursors by mouse and keyboard.

void CzvoFFTChart::MouseEvent(wxMouseEvent& event)
{
    const int tolerance = Window().m_display_settings.m_cursor_click_width;
    // The drag state is cleared on every event and set again only by the branches below, so the
    // old values must be saved before that.
    const int dragged = m_active_cursor;
    const int previous_x = m_drag_x;
    m_active_cursor = -1;
    m_drag_x = -1;
    m_offset_drag_y = -1;
    SetCursor(wxNullCursor);
    const double w = m_width;
    const int x = event.GetX();
    if (event.LeftIsDown() && event.ControlDown()) {
        SetCursor(wxCursor(wxCURSOR_HAND));
        // The first event of a pan only records x, as no previous position exists. After that, 10
        // pixels on a 512 pixel wide chart with 1024 bins shift the offset by 20 points.
        m_drag_x = x;
        // The chart keeps no channel: only the shared offset changes, nothing is posted.
        if (previous_x >= 0)
            Window().AddSharedTimeOffsetPoints(static_cast<double>(x - previous_x) * Bins() / w);
    } else if (event.LeftIsDown()) {
        const int m = std::max(x, 0);
        // A press only grabs a cursor here; it moves from the next event on, when dragged holds
        // its number. If both are within the tolerance, the second wins because it is tested last.
        for (int k = 0; k < 2; ++k) {
            const double p = m_cursor_fraction[k] * w;
            if (p - tolerance < m && m < p + tolerance)
                m_active_cursor = k + 1;
        }
        float& first = m_cursor_fraction[0];
        float& second = m_cursor_fraction[1];
        if (dragged == 2) {
            const float before = second;
            second = static_cast<float>(std::min(m / w, 1.0));
            m_active_cursor = 2;
            // Dragging cursor 2 from the right of 0.4 to 0.3 swaps the values to 0.3 and 0.4. The
            // held cursor is then number 1, so the drag goes on without a jump.
            if (first > second) {
                std::swap(first, second);
                m_active_cursor = 1;
            }
            if (second != before)
                zvochart::QueueChartEvent(*this, wxEVT_ZVO_CHART_CURSORS_MOVE);
        } else if (dragged == 1) {
            const float before = first;
            first = static_cast<float>(std::min(m / w, 1.0));
            m_active_cursor = 1;
            // Compared before the swap, after which first would hold the other cursor's position.
            if (first != before)
                zvochart::QueueChartEvent(*this, wxEVT_ZVO_CHART_CURSORS_MOVE);
            if (first > second) {
                std::swap(first, second);
                m_active_cursor = 2;
            }
        }
    }
    if (event.LeftUp()) {
        m_active_cursor = 0;
        m_offset_drag_y = -1;
    }
    Refresh();
    event.Skip();
}

void CzvoFFTChart::MoveCursor(int step)
{
    const int64_t bins = Bins();
    if (step == 0 || bins == 0)
        return;
    // The sign is dropped, so 1 and -1 both choose the first cursor, while 0, set when the button
    // is released, moves nothing.
    const int k = std::abs(m_active_cursor);
    if (k != 1 && k != 2)
        return;
    float& moved = m_cursor_fraction[k - 1];
    if ((step > 0 && moved >= 1.0f) || (step < 0 && moved <= 0.0f))
        return;
    moved = std::clamp(moved + static_cast<float>(step) / static_cast<float>(bins), 0.0f, 1.0f);
    if (k == 1 && m_cursor_fraction[0] > m_cursor_fraction[1])
        m_active_cursor = 2;
    else if (k == 2 && m_cursor_fraction[1] < m_cursor_fraction[0])
        m_active_cursor = 1;
}
