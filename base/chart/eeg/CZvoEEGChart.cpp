/*
 * Turns a montage into stacked strips of traces or coloured power cells. Live and stored traces
 * share DrawMontageTraces, which reads a strip's values and then either writes them as column runs
 * straight into the picture's pixels or strokes a path; the power pictures are drawn from the
 * channels' power lists through the graphics context. The data drawing records the point count
 * that DrawCursors later divides by, so it has to run first. The work arrays are reused from strip
 * to strip, so a strip's values last only until the next one is read.
 */
#include "CZvoEEGChart.h"

#include "CDenseTraceRenderer.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "COnlineRingAccess.h"
#include "EEGChartGeometry.h"
#include "ZvoChartDrawing.h"
#include "ZvoColourConversion.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <limits>

using zvochart::AddHorizontalLine;
using zvochart::AddVerticalLine;
using zvochart::ChartPen;
using zvochart::StrokeWith;

namespace {

// The whole seconds the display shows: the points over the display speed, truncated;
// -1 where that is no count.
int64_t WholeSeconds(int points, float speed)
{
    // 1000 points at speed 256 give 3.9, so 3 seconds. A zero speed divides to infinity or,
    // without points, to no number, and both come out as -1; the upper bound keeps the cast within
    // int64_t.
    const float seconds = static_cast<float>(points) / speed;
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds > 1e9f)
        return -1;
    return static_cast<int64_t>(seconds);
}

// A montage value as the column runs take it: an infinite one is left out like a value
// that is no number, so that it reaches no strip edge.
float Drawable(float v)
{
    return std::isfinite(v) ? v : std::numeric_limits<float>::quiet_NaN();
}

// The online values of window points 0 … n − 1 as GetOnlineRawData reads them: point k at
// ring position start + k, continued from 0 at the ring's end, 0 where the ring holds
// nothing. Read run by run through the ring's iterator and the rings' atomic access.
void ReadOnlineWindow(const CDisplayChannel& channel, int64_t start, int64_t size, int n, float* into)
{
    const std::deque<float>* ring = channel.m_units_settings ? channel.m_online_data : nullptr;
    const int64_t held = ring ? std::min<int64_t>(size, static_cast<int64_t>(ring->size())) : 0;
    // Each pass handles one stretch without a wrap. With size 1000, start 900, n 300 and 950
    // values held, the first pass covers positions 900 to 999 (50 values, then 50 zeros) and the
    // second positions 0 to 199.
    for (int64_t k = 0; k < n;) {
        int64_t j = start + k;
        if (j >= size)
            j -= size;
        // The ring's size is taken off only once, so a start outside the ring can still land
        // outside here. Such points become 0 one at a time, which also ends the loop when the size
        // is 0.
        if (j < 0 || j >= size) {
            into[k++] = 0.0f;
            continue;
        }
        const int64_t run = std::min<int64_t>(n - k, size - j);
        const int64_t readable = std::clamp<int64_t>(held - j, 0, run);
        // An iterator into the ring is formed only when there is something to read; begin() + j
        // could otherwise lie beyond the end.
        auto value =
            readable > 0 ? ring->begin() + static_cast<std::ptrdiff_t>(j) : std::deque<float>::const_iterator();
        for (int64_t i = 0; i < readable; ++i, ++value)
            into[k + i] = COnlineRingAccess::Load(*value);
        std::fill(into + k + readable, into + k + run, 0.0f);
        k += run;
    }
}

// The display values of points 0 … n − 1 as GetRawData reads them (0 beyond those held).
void ReadDisplayValues(const CDisplayChannel& channel, int n, float* into)
{
    const std::deque<float>& values = channel.GetDisplayData();
    // The smaller of the stated count and the deque's real size bounds the copy, so neither can
    // make it read past the values or write past n.
    const int64_t held = std::clamp<int64_t>(
        std::min<int64_t>(channel.GetNumPointsInDisplayBuffer(), static_cast<int64_t>(values.size())), 0, n);
    std::copy_n(values.begin(), held, into);
    std::fill(into + held, into + n, 0.0f);
}

} // namespace

CZvoEEGChart::CZvoEEGChart(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, int unused)
    : CzvoChGraph(parent, id, pos, size, style, name, unused)
{
}

const CDisplayChannel* CZvoEEGChart::ShownChannel() const
{
    if (const CDisplayChannel* channel = CzvoChGraph::ShownChannel())
        return channel;
    if (m_montage_channels)
        for (const CMontageChannelData& electrode : *m_montage_channels)
            if (electrode.m_active_channel)
                return electrode.m_active_channel;
    return nullptr;
}

void CZvoEEGChart::SetEEGMontage(const CMontageData* montage, float power_scale)
{
    m_montage = montage;
    // Points into the montage itself, so it is valid only as long as the montage is. Both pointers
    // are set together, and the data drawing tests both before using either.
    m_montage_channels = montage ? &montage->m_channels : nullptr;
    m_power_scale = power_scale;
    // The kept columns may name display channels of a list the window has replaced.
    m_strips.clear();
    UpdateGraphData();
}

void CZvoEEGChart::SetGraphType(int type)
{
    m_graph_type = type;
    m_redraw_data = 1;
    Refresh(true);
}

void CZvoEEGChart::SetPowerScale(double power_scale)
{
    m_power_scale = power_scale;
    m_redraw_data = 1;
    Refresh(true);
}

// ---- Pictures.

void CZvoEEGChart::DrawBackground(wxGraphicsContext*) {}

void CZvoEEGChart::DrawCentreLines(wxGraphicsContext* gc, const std::vector<float>& centres)
{
    if (centres.empty())
        return;
    wxGraphicsPath path = gc->CreatePath();
    for (const float y : centres)
        AddHorizontalLine(path, y, m_width);
    StrokeWith(gc, path, ChartPen(ToWxColour(Window().m_display_settings.m_grid_color), 1));
}

void CZvoEEGChart::ReadValues(const CMontageChannelData& channel, int n, bool live, std::vector<float>& into)
{
    into.resize(static_cast<size_t>(n));
    const CDisplayChannel& active = *channel.m_active_channel;
    const CDisplayChannel* reference = channel.m_reference_channel;
    // One paint draws one window, whatever the recording thread moves meanwhile.
    const int64_t start = Window().m_buffer_start_index;
    const int64_t size = Window().m_online_buffer_size;
    const auto read = [&](const CDisplayChannel& electrode, float* values) {
        if (live)
            ReadOnlineWindow(electrode, start, size, n, values);
        else
            ReadDisplayValues(electrode, n, values);
    };
    read(active, into.data());
    if (reference) {
        m_reference_values.resize(static_cast<size_t>(n));
        read(*reference, m_reference_values.data());
        for (size_t k = 0; k < into.size(); ++k)
            into[k] -= m_reference_values[k];
    }
    // This comes after the subtraction so that a difference which overflows is caught as well as
    // an infinite electrode value.
    for (float& v : into)
        v = Drawable(v);
}

const std::vector<TraceColumn>& CZvoEEGChart::StoredColumns(size_t i, const CMontageChannelData& channel, int n)
{
    if (m_strips.size() <= i)
        m_strips.resize(i + 1);
    // The returned columns live in m_strips, so a later call that enlarges it for a higher strip
    // can move them; use the reference before asking for the next strip.
    StripColumns& kept = m_strips[i];
    const CDisplayChannel* active = channel.m_active_channel;
    const CDisplayChannel* reference = channel.m_reference_channel;
    const uint64_t active_stamp = active->GetDisplayStamp();
    const uint64_t reference_stamp = reference ? reference->GetDisplayStamp() : 0;
    // A new entry's count of -1 matches no real point count, so its columns are read the first
    // time. Strip height, value range, colour and pen width are not compared: they enter only when
    // the renderer takes the columns, so changing them reuses what is kept. Anything new that
    // affects the columns themselves has to be added to this test.
    if (kept.active == active && kept.reference == reference && kept.active_stamp == active_stamp &&
        kept.reference_stamp == reference_stamp && kept.count == n && kept.width == m_width)
        return kept.columns;
    ReadValues(channel, n, false, m_values);
    // One column more than the width rounded up: 800 and 799.5 both give 801. DrawMontageTraces
    // uses the same count for live columns.
    const int columns = static_cast<int>(std::ceil(m_width)) + 1;
    zvochart::ColumnsOfValues(m_values.data(), n, CTraceColumnGrid(n, m_width), columns, kept.columns);
    // The stamps kept are those taken before the values were read, so a stamp that moves during
    // the reading makes the next paint read again.
    kept.active = active;
    kept.reference = reference;
    kept.active_stamp = active_stamp;
    kept.reference_stamp = reference_stamp;
    kept.count = n;
    kept.width = m_width;
    return kept.columns;
}

void CZvoEEGChart::DrawMontageTraces(wxGraphicsContext* gc, int n, bool live)
{
    const std::vector<CMontageChannelData>& channels = *m_montage_channels;
    const float h = zvoeeg::StripHeight(m_height, channels.size());
    const std::vector<float> centres = zvoeeg::StripCentres(h, channels.size());
    // Drawn ahead of the spacing test, so the strips show their centre lines even when there are
    // too few points for a trace.
    DrawCentreLines(gc, centres);
    double dx = 0.0;
    if (!zvoeeg::PointSpacing(m_width, n, dx))
        return;
    const float range = static_cast<float>(m_montage->m_y_range);
    const int pen = std::max(1, Window().m_display_settings.m_graph_line_width);
    const bool dense = zvochart::IsDenseTrace(n, m_width);
    CDenseTraceRenderer renderer;
    if (dense) {
        // The renderer writes pixels behind the context's back. The centre lines still pending in
        // the context must land first, or they could cover the traces; Changed() below then tells
        // the picture that its pixels differ.
        gc->Flush();
        renderer.Begin(m_trace_picture.Pixels(), 0, m_trace_picture.Width());
    }
    const int columns = static_cast<int>(std::ceil(m_width)) + 1;
    for (size_t i = 0; i < channels.size(); ++i) {
        const CMontageChannelData& channel = channels[i];
        TraceRowMapping rows;
        // The colour lookup and the value reading below use the active channel without a null test
        // of their own, so this check must stay ahead of them.
        if (!channel.HasTrace() || !zvoeeg::ValueRows(centres[i], h, range, rows))
            continue;
        const wxColour colour = ToWxColour(channel.m_active_channel->GetLineColor());
        if (dense && !live) {
            renderer.Add(StoredColumns(i, channel, n), rows, zvochart::ChartRgb(colour), pen);
            continue;
        }
        ReadValues(channel, n, live, m_values);
        if (dense) {
            zvochart::ColumnsOfValues(m_values.data(), n, CTraceColumnGrid(n, m_width), columns, m_live_columns);
            renderer.Add(m_live_columns, rows, zvochart::ChartRgb(colour), pen);
            continue;
        }
        // Fewer points than columns: one path through every point, broken where a value is
        // no number.
        wxGraphicsPath path = gc->CreatePath();
        // Tells whether the previous point was drawable. With values 1, 2, none, 4, 5 the path
        // joins points 0 and 1, then starts afresh at point 3 and joins it to 4. A lone value
        // between two gaps adds no line.
        bool open = false;
        for (int k = 0; k < n; ++k) {
            const double y = rows.scale * m_values[static_cast<size_t>(k)] + rows.offset;
            if (!std::isfinite(y)) {
                open = false;
                continue;
            }
            if (open)
                path.AddLineToPoint(k * dx, y);
            else
                path.MoveToPoint(k * dx, y);
            open = true;
        }
        StrokeWith(gc, path, ChartPen(colour, pen));
    }
    if (dense) {
        renderer.Finish();
        m_trace_picture.Changed();
    }
}

void CZvoEEGChart::DrawOfflineData(wxGraphicsContext* gc)
{
    // The picture is kept until the data, the graph type, the power scale or the size
    // change (SetGraphType and SetPowerScale raise the mark).
    m_redraw_data = 0;
    const int n = Window().m_num_data_points;
    // Recorded before the montage test, because DrawCursors needs the count even when no montage
    // is shown.
    m_num_points = n;
    if (!m_montage || !m_montage_channels)
        return;
    switch (m_graph_type) {
    case GRAPH_EEG_DATA:
        DrawMontageTraces(gc, n, false);
        break;
    case GRAPH_EEG_POWER:
        DrawPowerMap(gc);
        break;
    case GRAPH_ALPHA_POWER:
    case GRAPH_BETA_POWER:
    case GRAPH_THETA_POWER:
    case GRAPH_DELTA_POWER:
        // The band index is the distance from GRAPH_ALPHA_POWER, so beta (3) gives 1 and delta (5)
        // gives 3. The four types must stay consecutive and in the order BandPower counts the
        // bands.
        DrawPowerTraces(gc, m_graph_type - GRAPH_ALPHA_POWER);
        break;
    default:
        break;
    }
}

void CZvoEEGChart::DrawOnlineData(wxGraphicsContext* gc)
{
    const int n = Window().m_num_data_points;
    m_num_points = n;
    if (m_montage && m_montage_channels)
        DrawMontageTraces(gc, n, true);
}

void CZvoEEGChart::DrawPowerMap(wxGraphicsContext* gc)
{
    const std::vector<CMontageChannelData>& channels = *m_montage_channels;
    const float h = zvoeeg::StripHeight(m_height, channels.size());
    const float scale = static_cast<float>(m_power_scale);
    for (size_t i = 0; i < channels.size(); ++i) {
        const std::vector<CEEGPower>& powers = channels[i].m_power;
        // A single entry has no column width: its strip stays empty.
        double c = 0.0;
        if (!zvoeeg::PointSpacing(m_width, static_cast<double>(powers.size()), c))
            continue;
        for (size_t k = 0; k < powers.size(); ++k) {
            for (int r = 0; r < 4; ++r) {
                const wxRect2DDouble cell = zvoeeg::BandCell(i, r, k, h, c);
                wxGraphicsPath path = gc->CreatePath();
                path.AddRectangle(cell.m_x, cell.m_y, cell.m_width, cell.m_height);
                gc->SetBrush(zvochart::ChartBrush(zvoeeg::PowerColour(zvoeeg::BandPower(powers[k], r), scale)));
                gc->FillPath(path);
            }
        }
    }
}

void CZvoEEGChart::DrawPowerTraces(wxGraphicsContext* gc, int band)
{
    const std::vector<CMontageChannelData>& channels = *m_montage_channels;
    const float h = zvoeeg::StripHeight(m_height, channels.size());
    const std::vector<float> centres = zvoeeg::StripCentres(h, channels.size());
    DrawCentreLines(gc, centres);
    const int64_t seconds = WholeSeconds(Window().m_num_data_points, Window().m_current_display_speed);
    double dx = 0.0;
    if (!zvoeeg::PointSpacing(m_width, static_cast<double>(seconds), dx))
        return;
    const float scale = static_cast<float>(m_power_scale);
    const int pen = std::max(1, Window().m_display_settings.m_graph_line_width);
    for (size_t i = 0; i < channels.size(); ++i) {
        const CMontageChannelData& channel = channels[i];
        TraceRowMapping rows;
        if (!zvoeeg::ValueRows(centres[i], h, scale, rows))
            continue;
        wxGraphicsPath path = gc->CreatePath();
        // The trace begins on the centre line at the left edge, and entry k follows at (k + 1) ·
        // dx, so the first entry already lies one step in.
        path.MoveToPoint(0, centres[i]);
        const size_t entries = std::min(static_cast<size_t>(seconds), channel.m_power.size());
        for (size_t k = 0; k < entries; ++k) {
            const double y = rows.scale * zvoeeg::BandPower(channel.m_power[k], band) + rows.offset;
            // Unlike a montage trace, which resumes after a gap, a power trace ends at its first
            // value that cannot be drawn.
            if (!std::isfinite(y))
                break;
            path.AddLineToPoint(static_cast<double>(k + 1) * dx, y);
        }
        // Power strips need no linked electrode: a channel without one still shows its power list,
        // in black and one pixel wide.
        StrokeWith(gc, path,
                   channel.m_active_channel ? ChartPen(ToWxColour(channel.m_active_channel->GetLineColor()), pen)
                                            : ChartPen(*wxBLACK, 1));
    }
}

// ---- Cursors.

void CZvoEEGChart::DrawCursors(wxGraphicsContext* gc)
{
    if (Window().m_is_recording || !m_dspl_channel)
        return;
    m_num_cursors = Window().m_num_cursors;
    // Fewer than two points give the cursors no fraction of the width.
    if (m_num_cursors > 0 && m_num_points >= 2) {
        const long indices[2] = {Window().m_cursor1_point_index, Window().m_cursor2_point_index};
        // The last point lies at the full width, hence one less than the count. With 1001 points,
        // index 250 gives 0.25 and, on a width of 800, a line at x = 200.
        const float span = static_cast<float>(m_num_points - 1);
        for (int c = 0; c < 2; ++c)
            m_cursor_fraction[c] = static_cast<float>(indices[c]) / span;
        wxGraphicsPath path = gc->CreatePath();
        for (int c = 0; c < std::min(m_num_cursors, 2); ++c)
            AddVerticalLine(path, m_cursor_fraction[c] * m_width, 0, m_height);
        StrokeWith(gc, path, ChartPen(m_cursor_colour, Window().m_display_settings.m_cursor_width));
    }
    // The media cursor depends on neither the cursor count nor the number of points, since its
    // location is already a fraction of the width.
    if (!Window().m_show_media_cursor)
        return;
    wxGraphicsPath media = gc->CreatePath();
    AddVerticalLine(media, Window().m_media_cursor_location * m_width, 0, m_height);
    StrokeWith(gc, media, *wxGREEN_PEN);
}
