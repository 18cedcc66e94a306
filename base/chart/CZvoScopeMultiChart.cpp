#include "CZvoScopeMultiChart.h"

#include "CDisplayChannel.h"
#include "CAxisPanel.h"
#include "CDisplaySettings.h"
#include "CMultiYAxisPanel.h"
#include "CToolkitThread.h"
#include "CTraceVertexPicker.h"
#include "ZvoAvailableCores.h"
#include "ZvoChartDrawing.h"
#include "ZvoOverlayCharts.h"
#include "ZvoColourConversion.h"
#include "ZvoOwnWindow.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <thread>
#include <vector>

namespace {

// The grey of the sweeps drawn over the current one.
const wxColour OVERLAID_SWEEP_GREY(175, 175, 175);

// The addresses of the sweeps' columns from sweep `first` on.
std::vector<const std::vector<TraceColumn>*> TracesFrom(const std::vector<std::vector<TraceColumn>>& traced,
                                                        size_t first)
{
    std::vector<const std::vector<TraceColumn>*> traces;
    for (size_t s = first; s < traced.size(); ++s)
        traces.push_back(&traced[s]);
    return traces;
}

} // namespace

CZvoScopeMultiChart::CZvoScopeMultiChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
#if defined(__WXGTK3__)
    // Made in a parent already shown, it was realized before it was a chart.
    if (GTKGetDrawingWindow())
        zvochart::ShowAsWindowOfItsOwn(this);
#endif
    Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
        m_text_font_valid = false;
        event.Skip();
    });
}

CZvoScopeMultiChart::~CZvoScopeMultiChart() = default;

#if defined(__WXGTK3__)
void CZvoScopeMultiChart::GTKHandleRealized()
{
    CZvoBaseChart::GTKHandleRealized();
    zvochart::ShowAsWindowOfItsOwn(this);
}
#endif

void CZvoScopeMultiChart::Draw(wxGraphicsContext* gc)
{
    SetTextFont(gc);
    if (!PaintStripPicture(gc)) {
        // The window was not cleared where the strip's picture was to cover it.
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(GetBackgroundColour()));
        gc->DrawRectangle(0, 0, m_width, m_height);
        DrawBackground(gc);
        DrawDataGraph(gc);
    }
    DrawMarks(gc);
    DrawCursors(gc);
}

void CZvoScopeMultiChart::SetTextFont(wxGraphicsContext* gc)
{
    // On another target the font is made for that target's resolution.
    if (gc->GetWindow() != this) {
        gc->SetFont(GetFont(), *wxBLACK);
        return;
    }
    if (!m_text_font_valid || m_text_font_renderer != gc->GetRenderer() || !(m_text_font_of == GetFont())) {
        m_text_font = gc->CreateFont(GetFont(), *wxBLACK);
        m_text_font_of = GetFont();
        m_text_font_renderer = gc->GetRenderer();
        m_text_font_valid = true;
    }
    gc->SetFont(m_text_font);
}

bool CZvoScopeMultiChart::DrawCoversWindow()
{
    const wxSize size = GetClientSize();
    return size.x == static_cast<int>(m_width) && size.y == static_cast<int>(m_height) &&
           m_width == std::floor(m_width) && m_height == std::floor(m_height) && m_width > 0 && m_height > 0;
}

void CZvoScopeMultiChart::DrawDataGraph(wxGraphicsContext* gc)
{
    if (!m_dspl_channel)
        return;
    m_num_points = Window().m_num_data_points;
    if (m_num_points <= 0)
        return;
    if (!PaintKeptSweeps(gc))
        DrawSweeps(gc);
}

bool CZvoScopeMultiChart::SweepKey::operator==(const SweepKey& o) const
{
    return std::tie(width, height, offset, channel, stamp, points, sweeps, separators, average, colour, pen, units,
                    ymin, span) == std::tie(o.width, o.height, o.offset, o.channel, o.stamp, o.points, o.sweeps,
                                            o.separators, o.average, o.colour, o.pen, o.units, o.ymin, o.span);
}

bool CZvoScopeMultiChart::SweepKey::SameLayout(const SweepKey& o) const
{
    return std::tie(width, height, offset, channel, points, average, colour, pen, units, ymin, span) ==
           std::tie(o.width, o.height, o.offset, o.channel, o.points, o.average, o.colour, o.pen, o.units, o.ymin,
                    o.span);
}

CZvoScopeMultiChart::SweepKey CZvoScopeMultiChart::CurrentSweepKey(bool offset) const
{
    const CDisplayChannel& channel = *m_dspl_channel;
    SweepKey key;
    key.width = static_cast<int>(std::ceil(m_width));
    key.height = static_cast<int>(std::ceil(m_height));
    key.offset = offset;
    key.channel = &channel;
    key.stamp = channel.GetDisplayStamp();
    key.points = Window().m_num_data_points;
    key.sweeps = Window().m_num_sweeps;
    key.separators = Window().m_block_separator_vector;
    key.average = Window().m_show_average_sweep;
    key.colour = zvochart::ChartRgb(m_line_colour);
    key.pen = zvochart::LiveDisplaySettings(Window()).m_graph_line_width;
    key.units = channel.m_units_settings != nullptr;
    key.ymin = channel.GetYMin();
    key.span = channel.m_y_span;
    return key;
}

// ---- The pictures written ahead of the paints.

namespace {

// A thread of its own pays for at least this many points read, or trace columns written
// (a few tenths of a millisecond's work); as many threads as the bands' writing takes.
constexpr int64_t AHEAD_POINTS_PER_THREAD = 250000;
constexpr int64_t AHEAD_COLUMNS_PER_THREAD = 8192;
constexpr int64_t AHEAD_THREADS = 4;
// A thread of its own pays for at least this many pixels laid into the strips' pictures.
constexpr int64_t AHEAD_PIXELS_PER_THREAD = 200000;

// A kept picture's pixels, and those its paint writes the traces into (the chart's w × h
// of them, as a context on the picture gives them).
struct AheadPixels
{
    TracePixels whole;
    TracePixels traces;
};

AheadPixels PixelsAhead(const CChartPicture& picture, double w, double h)
{
    AheadPixels pixels{picture.Pixels(), {}};
    pixels.traces = pixels.whole;
    pixels.traces.width = std::min(pixels.whole.width, static_cast<int>(std::ceil(w)));
    pixels.traces.height = std::min(pixels.whole.height, static_cast<int>(std::ceil(h)));
    return pixels;
}

// The pixels of the columns from … to − 1 cleared.
void ClearColumns(const TracePixels& pixels, int from, int to)
{
    for (int y = 0; y < pixels.height; ++y)
        std::fill(pixels.Row(y) + from, pixels.Row(y) + to, 0u);
}

// A kept picture's pixels outside those its paint writes the traces into cleared; those
// inside are cleared by the pieces that write them, just before (while they are still in
// the processor's cache).
void ClearMargins(const AheadPixels& pixels)
{
    ClearColumns(pixels.traces, pixels.traces.width, pixels.whole.width);
    for (int y = pixels.traces.height; y < pixels.whole.height; ++y)
        std::fill_n(pixels.whole.Row(y), pixels.whole.width, 0u);
}

// The steps' pieces taken in turn by up to `threads` threads.
void RunPieces(const std::vector<std::function<void()>>& pieces, int64_t work, int64_t per_thread)
{
    const unsigned threads = static_cast<unsigned>(std::clamp<int64_t>(work / per_thread, 1, AHEAD_THREADS));
    CToolkitThread::TakeInTurn(pieces.size(), threads, [&pieces](size_t k) { pieces[k](); });
}

} // namespace

struct CZvoScopeMultiChart::Ahead
{
    SweepLayout layout{};
    TraceRowMapping rows;
    // The sweeps' picture, when written: its key and pixels, the sweeps to read and then
    // write in their colours, the bands.
    bool sweeps = false;
    SweepKey sweep_key;
    AheadPixels sweep_pixels;
    std::vector<CKeptSweepColumns::Sweep> named;
    size_t reads = 0;
    int64_t points_read = 0;
    std::vector<const std::vector<TraceColumn>*> traces;
    std::vector<uint32_t> colours;
    size_t bands = 0;
    // The average's picture, when written: its key, pixels and points shown.
    bool average = false;
    SweepKey average_key;
    AheadPixels average_pixels;
    int64_t shown = 0;
    // The strip's picture, when laid after them: its key, its pixels and those laid into it.
    bool strip = false;
    StripKey strip_key;
    TracePixels strip_pixels;
    TracePixels grid_pixels;
    TracePixels sweeps_laid;
    TracePixels average_laid;
};

size_t CZvoScopeMultiChart::PrepareKeptPictures(const std::vector<CZvoScopeMultiChart*>& charts)
{
    std::vector<CZvoScopeMultiChart*> planned;
    std::vector<Ahead> aheads;
    aheads.reserve(charts.size());
    for (CZvoScopeMultiChart* chart : charts) {
        aheads.emplace_back();
        if (chart && chart->PlanAhead(aheads.back()))
            planned.push_back(chart);
        else
            aheads.pop_back();
    }
    // The pictures cleared and the sweeps and averages read, then the bands written.
    int64_t points = 0;
    const std::vector<std::function<void()>> reads = ReadPieces(planned, aheads, points);
    RunPieces(reads, points, AHEAD_POINTS_PER_THREAD);
    int64_t columns = 0;
    const std::vector<std::function<void()>> writes = WritePieces(planned, aheads, columns);
    RunPieces(writes, columns, AHEAD_COLUMNS_PER_THREAD);
    LayStripsAhead(planned, aheads);
    for (size_t k = 0; k < planned.size(); ++k)
        planned[k]->EndAhead(aheads[k]);
    return planned.size();
}

std::vector<std::function<void()>> CZvoScopeMultiChart::ReadPieces(const std::vector<CZvoScopeMultiChart*>& planned,
                                                                   const std::vector<Ahead>& aheads, int64_t& points)
{
    std::vector<std::function<void()>> pieces;
    for (size_t k = 0; k < planned.size(); ++k) {
        CZvoScopeMultiChart& chart = *planned[k];
        const Ahead& ahead = aheads[k];
        if (ahead.sweeps) {
            pieces.emplace_back([&ahead] { ClearMargins(ahead.sweep_pixels); });
            for (size_t r = 0; r < ahead.reads; ++r)
                pieces.emplace_back([&chart, r] { chart.m_sweep_columns.Read(r); });
            points += ahead.points_read;
        }
        if (ahead.average) {
            pieces.emplace_back([&chart, &ahead] {
                ClearMargins(ahead.average_pixels);
                const SweepLayout& layout = ahead.layout;
                zvochart::ColumnsOfValues(chart.m_dspl_channel->m_average_data, 0, ahead.shown,
                                          CTraceColumnGrid(layout.n, layout.w),
                                          static_cast<int>(std::ceil(layout.w)) + 1, chart.m_average_columns);
            });
            points += ahead.shown;
        }
    }
    return pieces;
}

std::vector<std::function<void()>> CZvoScopeMultiChart::WritePieces(const std::vector<CZvoScopeMultiChart*>& planned,
                                                                    const std::vector<Ahead>& aheads, int64_t& columns)
{
    std::vector<std::function<void()>> pieces;
    for (size_t k = 0; k < planned.size(); ++k) {
        CZvoScopeMultiChart& chart = *planned[k];
        const Ahead& ahead = aheads[k];
        const int pen = std::max(ahead.layout.width, 1);
        const int average_pen = std::max(2 * ahead.layout.width, 1);
        if (ahead.sweeps) {
            for (size_t b = 0; b < ahead.bands; ++b)
                pieces.emplace_back([&chart, &ahead, b, pen] {
                    const TracePixels& pixels = ahead.sweep_pixels.traces;
                    const auto [from, to] = CDenseTraceRenderer::BandColumns(pixels.width, b, ahead.bands);
                    ClearColumns(pixels, from, to);
                    chart.m_bands[b].WriteBand(pixels, b, ahead.bands, ahead.traces, ahead.colours, ahead.rows, pen);
                });
            columns += static_cast<int64_t>(ahead.traces.size()) * ahead.sweep_pixels.traces.width;
        }
        if (ahead.average) {
            pieces.emplace_back([&chart, &ahead, average_pen] {
                ClearColumns(ahead.average_pixels.traces, 0, ahead.average_pixels.traces.width);
                chart.m_average_renderer.WriteBand(ahead.average_pixels.traces, 0, 1, {&chart.m_average_columns},
                                                   {zvochart::ChartRgb(*wxRED)}, ahead.rows, average_pen);
            });
            columns += ahead.average_pixels.traces.width;
        }
    }
    return pieces;
}

void CZvoScopeMultiChart::LayStripsAhead(const std::vector<CZvoScopeMultiChart*>& planned,
                                         const std::vector<Ahead>& aheads)
{
    std::vector<size_t> strips;
    int64_t pixels = 0;
    for (size_t k = 0; k < aheads.size(); ++k)
        if (aheads[k].strip) {
            strips.push_back(k);
            pixels += static_cast<int64_t>(aheads[k].strip_pixels.width) * aheads[k].strip_pixels.height;
        }
    if (strips.empty())
        return;
    const size_t count = strips.size();
    std::atomic<size_t> next{0};
    const std::unique_ptr<std::atomic<bool>[]> laid(new std::atomic<bool>[count]);
    for (size_t i = 0; i < count; ++i)
        laid[i].store(false, std::memory_order_relaxed);
    // The next strip not taken yet laid; false once all are taken.
    const auto take = [&] {
        const size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= count)
            return false;
        const Ahead& ahead = aheads[strips[i]];
        LayStripPixels(ahead.strip_pixels, ahead.grid_pixels, &ahead.sweeps_laid,
                       ahead.strip_key.average ? &ahead.average_laid : nullptr);
        laid[i].store(true, std::memory_order_release);
        return true;
    };
    const unsigned threads =
        static_cast<unsigned>(std::clamp<int64_t>(pixels / AHEAD_PIXELS_PER_THREAD, 1, AHEAD_THREADS));
    CToolkitThread::RunOnThreads(threads, threads, [&](size_t first, size_t) {
        if (first > 0) {
            while (take()) {
            }
            return;
        }
        // The calling thread sends each strip to the display as soon as it is laid (the
        // display takes it while the other strips are laid), laying strips itself meanwhile.
        for (size_t i = 0; i < count; ++i) {
            while (!laid[i].load(std::memory_order_acquire))
                if (!take())
                    std::this_thread::yield();
            CZvoScopeMultiChart& chart = *planned[strips[i]];
            chart.m_strip.Changed();
            chart.m_strip.SendToDisplay();
        }
    });
}

bool CZvoScopeMultiChart::PlanAhead(Ahead& ahead)
{
    if (!m_painted_kept || !m_dspl_channel || Window().m_num_data_points <= 0 || !IsShown())
        return false;
    const CDisplayChannel& channel = *m_dspl_channel;
    ahead.layout = CurrentSweepLayout();
    ahead.rows =
        zvochart::RowsOfRange(channel.GetYMin(), channel.m_units_settings ? channel.m_y_span : 0.0, ahead.layout.h);
    ahead.sweeps = PlanSweepsAhead(ahead);
    ahead.average = PlanAverageAhead(ahead);
    if (!ahead.sweeps && !ahead.average)
        return false;
    ahead.strip = PlanStripAhead(ahead);
    return true;
}

bool CZvoScopeMultiChart::PlanStripAhead(Ahead& ahead)
{
    if (!m_painted_strip || !DrawCoversWindow())
        return false;
    // The key the paint will find: each picture written ahead, or kept as it shows now.
    StripKey key;
    key.grid = CurrentGridKey(m_paint_offset);
    key.traces = true;
    SweepKey now = CurrentSweepKey(m_paint_offset);
    now.average = false;
    if (ahead.sweeps)
        key.sweeps = ahead.sweep_key;
    else if (m_sweeps_valid && m_sweep_key == now)
        key.sweeps = m_sweep_key;
    else
        return false;
    key.average = ShowsAverage();
    now.average = true;
    if (key.average && ahead.average)
        key.average_key = ahead.average_key;
    else if (key.average && m_average_valid && m_average_key == now)
        key.average_key = m_average_key;
    else if (key.average)
        return false;
    if ((m_strip_valid && key == m_strip_key) || !UpdateGrid(key.grid) ||
        !m_strip.Ensure(key.grid.width, key.grid.height))
        return false;
    m_strip_valid = false;
    ahead.strip_key = std::move(key);
    ahead.strip_pixels = m_strip.Pixels();
    ahead.grid_pixels = m_grid.Pixels();
    ahead.sweeps_laid = m_sweeps->Pixels();
    ahead.average_laid = m_average.Pixels();
    return true;
}

bool CZvoScopeMultiChart::PlanSweepsAhead(Ahead& ahead)
{
    SweepKey key = CurrentSweepKey(m_paint_offset);
    key.average = false;
    if (m_sweeps_valid && key == m_sweep_key)
        return false;
    std::vector<CKeptSweepColumns::Sweep> named = NamedColumnSweeps(key.offset);
    if (named.empty() || FollowOf(key, named) != Follow::none)
        return false;
    if (!EnsurePicture(*m_sweeps, key))
        return false;
    const SweepLayout& layout = ahead.layout;
    m_sweeps_valid = false;
    ahead.sweep_key = key;
    ahead.sweep_pixels = PixelsAhead(*m_sweeps, layout.w, layout.h);
    ahead.reads = m_sweep_columns.Keep(m_dspl_channel->GetDisplayData(), named, layout.n, layout.w,
                                       static_cast<int>(std::ceil(layout.w)) + 1);
    for (size_t r = 0; r < ahead.reads; ++r)
        ahead.points_read += m_sweep_columns.PointsOf(r);
    ahead.named = std::move(named);
    // The current sweep in the chart's colour, the others in grey over it.
    const std::vector<std::vector<TraceColumn>>& traced = m_sweep_columns.Kept();
    ahead.traces = TracesFrom(traced, 0);
    ahead.colours.assign(traced.size(), zvochart::ChartRgb(OVERLAID_SWEEP_GREY));
    ahead.colours.front() = zvochart::ChartRgb(m_line_colour);
    // Bands for the threads that can run at once: more only add each band's start.
    ahead.bands = CDenseTraceRenderer::BandsFor(
        traced.size(), ahead.sweep_pixels.traces.width,
        std::min(static_cast<unsigned>(AHEAD_THREADS), std::max(ZvoAvailableCores(), 1u)));
    m_bands.resize(ahead.bands);
    return true;
}

bool CZvoScopeMultiChart::PlanAverageAhead(Ahead& ahead)
{
    if (!ShowsAverage())
        return false;
    SweepKey key = CurrentSweepKey(m_paint_offset);
    key.average = true;
    if (m_average_valid && key == m_average_key)
        return false;
    const auto [n, w, h, width, dx] = ahead.layout;
    const int64_t shown =
        zvochart::VisiblePoints(static_cast<int64_t>(m_dspl_channel->m_average_data.size()), dx, w, 2 * width);
    if (n < 2 || shown < 2 || !zvochart::IsDenseTrace(shown, dx * static_cast<double>(shown - 1)) ||
        !zvochart::WritesColumns(key.offset, 2 * width))
        return false;
    if (!EnsurePicture(m_average, key))
        return false;
    m_average_valid = false;
    ahead.average_key = key;
    ahead.average_pixels = PixelsAhead(m_average, w, h);
    ahead.shown = shown;
    return true;
}

void CZvoScopeMultiChart::EndAhead(const Ahead& ahead)
{
    if (ahead.sweeps) {
        m_sweeps->Changed();
        m_before_valid = false;
        m_wrote_columns = true;
        m_drawn_sweeps = ahead.named;
        m_sweep_key = ahead.sweep_key;
        m_sweeps_valid = true;
    }
    if (ahead.average) {
        m_average.Changed();
        m_average_key = ahead.average_key;
        m_average_valid = true;
    }
    if (ahead.strip) {
        m_strip_key = ahead.strip_key;
        m_strip_valid = true;
    }
}

bool CZvoScopeMultiChart::EnsurePicture(CChartPicture& picture, const SweepKey& key)
{
    // Wide pens reach past the chart's edges, where a larger target shows them.
    const int margin = 2 * std::max(key.pen, 1) + 2;
    return picture.Ensure(key.width + margin, key.height + margin);
}

bool CZvoScopeMultiChart::KeepPicture(CChartPicture& picture, SweepKey& kept, bool& valid, const SweepKey& key,
                                      const std::function<void(wxGraphicsContext*)>& draw)
{
    if (valid && key == kept)
        return true;
    valid = false;
    if (!EnsurePicture(picture, key))
        return false;
    picture.Clear();
    if (!picture.Draw(draw, key.offset))
        return false;
    kept = key;
    valid = true;
    return true;
}

namespace {

// Whether kept pictures can be copied onto the context: a cairo one, one unit to a pixel.
bool TakesKeptPictures(wxGraphicsContext* gc)
{
    return gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer() && gc->GetNativeContext() &&
           gc->GetContentScaleFactor() <= 1.0;
}

// Whether the (cairo) context draws nothing outside the chart's w × h pixels, as on the
// chart's own window: what wide pens draw past the chart's edges then shows nowhere.
bool DrawsWithin(wxGraphicsContext* gc, int w, int h)
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(static_cast<cairo_t*>(gc->GetNativeContext()), &left, &top, &right, &bottom);
    return left >= 0 && top >= 0 && right <= w && bottom <= h;
}

} // namespace

bool CZvoScopeMultiChart::GridKey::operator==(const GridKey& o) const
{
    return std::tie(width, height, offset, background, grid, divisions, time_divisions, time_minor, time_labels,
                    value_minor, value_labels, multi, multi_ticks) ==
           std::tie(o.width, o.height, o.offset, o.background, o.grid, o.divisions, o.time_divisions, o.time_minor,
                    o.time_labels, o.value_minor, o.value_labels, o.multi, o.multi_ticks);
}

bool CZvoScopeMultiChart::StripKey::operator==(const StripKey& o) const
{
    return grid == o.grid && traces == o.traces && (!traces || sweeps == o.sweeps) && average == o.average &&
           (!average || average_key == o.average_key);
}

CZvoScopeMultiChart::GridKey CZvoScopeMultiChart::CurrentGridKey(bool offset) const
{
    // What DrawBackground draws from.
    GridKey key;
    key.width = static_cast<int>(m_width);
    key.height = static_cast<int>(m_height);
    key.offset = offset;
    key.background = zvochart::ChartRgb(GetBackgroundColour());
    key.grid = zvochart::ChartRgb(ToWxColour(Window().m_display_settings.m_grid_color));
    key.divisions = Window().m_display_settings.m_num_divisions;
    key.time_divisions = Window().m_display_settings.m_num_time_divisions;
    if (m_x_axis_panel) {
        key.time_minor = m_x_axis_panel->m_minor_ticks;
        key.time_labels = m_x_axis_panel->m_label_positions;
    }
    if (m_y_axis_panel && m_y_axis_panel->IsShown()) {
        key.value_minor = m_y_axis_panel->m_minor_ticks;
        key.value_labels = m_y_axis_panel->m_label_positions;
    } else if (m_multi_y_axis_panel && m_multi_y_axis_panel->IsShown()) {
        key.multi = true;
        key.multi_ticks = m_multi_y_axis_panel->m_tick_positions;
    }
    return key;
}

bool CZvoScopeMultiChart::PaintStripPicture(wxGraphicsContext* gc)
{
    m_painted_strip = false;
    if (!TakesKeptPictures(gc) || !DrawCoversWindow() ||
        !DrawsWithin(gc, static_cast<int>(m_width), static_cast<int>(m_height)))
        return false;
    StripKey key;
    key.grid = CurrentGridKey(gc->OffsetEnabled());
    // As DrawDataGraph takes them, for the marks and the cursors too.
    if (m_dspl_channel)
        m_num_points = Window().m_num_data_points;
    key.traces = m_dspl_channel && m_num_points > 0;
    if (key.traces) {
        m_painted_kept = true;
        m_paint_offset = gc->OffsetEnabled();
        if (!KeepSweepPictures(m_paint_offset)) {
            m_painted_kept = false;
            return false;
        }
        key.sweeps = m_sweep_key;
        key.average = ShowsAverage();
        if (key.average)
            key.average_key = m_average_key;
    }
    if (!(m_strip_valid && key == m_strip_key) && !LayStrip(key))
        return false;
    m_painted_strip = m_strip.PaintOnto(gc);
    return m_painted_strip;
}

bool CZvoScopeMultiChart::UpdateGrid(const GridKey& key)
{
    if (m_grid_valid && key == m_grid_key)
        return true;
    m_grid_valid = false;
    if (!m_grid.Ensure(key.width, key.height))
        return false;
    m_grid.Fill(key.background);
    if (!m_grid.Draw([this](wxGraphicsContext* into) { DrawBackground(into); }, key.offset))
        return false;
    m_grid_key = key;
    m_grid_valid = true;
    return true;
}

bool CZvoScopeMultiChart::LayStrip(const StripKey& key)
{
    m_strip_valid = false;
    if (!UpdateGrid(key.grid) || !m_strip.Ensure(key.grid.width, key.grid.height))
        return false;
    const TracePixels sweeps = m_sweeps->Pixels();
    const TracePixels average = m_average.Pixels();
    LayStripPixels(m_strip.Pixels(), m_grid.Pixels(), key.traces ? &sweeps : nullptr, key.average ? &average : nullptr);
    m_strip.Changed();
    m_strip_key = key;
    m_strip_valid = true;
    return true;
}

void CZvoScopeMultiChart::LayStripPixels(const TracePixels& strip, const TracePixels& grid, const TracePixels* sweeps,
                                         const TracePixels* average)
{
    for (int y = 0; y < strip.height; ++y)
        std::copy_n(grid.Row(y), strip.width, strip.Row(y));
    // The lines of the sweeps and the average are not antialiased, so laying the average's
    // picture over the sweeps' gives the pixels of drawing it over them.
    if (sweeps)
        CChartPicture::LayPixelsOver(strip, *sweeps, true);
    if (average)
        CChartPicture::LayPixelsOver(strip, *average, true);
}

bool CZvoScopeMultiChart::PaintKeptSweeps(wxGraphicsContext* gc)
{
    m_painted_kept = false;
    if (!TakesKeptPictures(gc))
        return false;
    m_painted_kept = true;
    m_paint_offset = gc->OffsetEnabled();
    if (!KeepSweepPictures(m_paint_offset) || !m_sweeps->PaintOnto(gc))
        return false;
    return !ShowsAverage() || m_average.PaintOnto(gc);
}

bool CZvoScopeMultiChart::KeepSweepPictures(bool offset)
{
    // The sweeps and the average are kept apart, so that showing or hiding the average
    // draws no sweep again.
    SweepKey key = CurrentSweepKey(offset);
    key.average = false;
    if (!(m_sweeps_valid && key == m_sweep_key) && !FollowKeptSweeps(key)) {
        m_before_valid = false;
        m_drawn_sweeps.clear();
        m_wrote_columns = false;
        if (!KeepPicture(*m_sweeps, m_sweep_key, m_sweeps_valid, key,
                         [this](wxGraphicsContext* into) { DrawSweepLines(into); }))
            return false;
        if (m_wrote_columns)
            m_drawn_sweeps = NamedColumnSweeps(key.offset);
    }
    if (!ShowsAverage())
        return true;
    key.average = true;
    return KeepPicture(m_average, m_average_key, m_average_valid, key,
                       [this](wxGraphicsContext* into) { DrawAverage(into); });
}

CZvoScopeMultiChart::Follow CZvoScopeMultiChart::FollowOf(const SweepKey& key,
                                                          const std::vector<CKeptSweepColumns::Sweep>& sweeps) const
{
    if (!m_sweeps_valid || m_drawn_sweeps.empty() || !key.SameLayout(m_sweep_key) || sweeps.empty())
        return Follow::none;
    const auto same = [](const CKeptSweepColumns::Sweep& a, const CKeptSweepColumns::Sweep& b) {
        return a.name == b.name && a.first == b.first && a.count == b.count;
    };
    const auto equal = [&same](const std::vector<CKeptSweepColumns::Sweep>& a,
                               const std::vector<CKeptSweepColumns::Sweep>& b, size_t count) {
        return a.size() >= count && b.size() >= count && std::equal(a.begin(), a.begin() + count, b.begin(), same);
    };
    if (m_before_valid && key.SameLayout(m_before_key) && m_before_sweeps.size() == sweeps.size() &&
        equal(m_before_sweeps, sweeps, sweeps.size()))
        return Follow::before;
    const size_t drawn = m_drawn_sweeps.size();
    return sweeps.size() > drawn && equal(m_drawn_sweeps, sweeps, drawn) ? Follow::more : Follow::none;
}

bool CZvoScopeMultiChart::FollowKeptSweeps(const SweepKey& key)
{
    const std::vector<CKeptSweepColumns::Sweep> sweeps = m_sweeps_valid && !m_drawn_sweeps.empty()
                                                             ? NamedColumnSweeps(key.offset)
                                                             : std::vector<CKeptSweepColumns::Sweep>();
    const Follow follow = FollowOf(key, sweeps);
    if (follow == Follow::none)
        return false;
    if (follow == Follow::before) {
        std::swap(m_sweeps, m_before);
        std::swap(m_drawn_sweeps, m_before_sweeps);
        std::swap(m_sweep_key, m_before_key);
        m_sweep_key = key;
        return true;
    }
    const size_t drawn = m_drawn_sweeps.size();
    // The picture before the new sweeps, for a change that takes them away again.
    m_before_valid = m_before->Ensure(m_sweeps->Width(), m_sweeps->Height());
    if (m_before_valid) {
        m_before->CopyColumns(*m_sweeps, 0, m_sweeps->Width());
        m_before_key = m_sweep_key;
        m_before_sweeps = m_drawn_sweeps;
    }
    const CDisplayChannel& channel = *m_dspl_channel;
    const SweepLayout layout = CurrentSweepLayout();
    const std::vector<std::vector<TraceColumn>>& traced = m_sweep_columns.Columns(
        channel.GetDisplayData(), sweeps, layout.n, layout.w, static_cast<int>(std::ceil(layout.w)) + 1);
    const TraceRowMapping rows =
        zvochart::RowsOfRange(channel.GetYMin(), channel.m_units_settings ? channel.m_y_span : 0.0, layout.h);
    bool written = false;
    const bool drew = m_sweeps->Draw(
        [&](wxGraphicsContext* into) {
            written = zvochart::WriteColumnTraces(into, TracesFrom(traced, drawn), rows, OVERLAID_SWEEP_GREY,
                                                  layout.width, layout.w, layout.h, m_bands);
        },
        key.offset);
    if (!drew || !written) {
        m_sweeps_valid = false;
        return false;
    }
    m_drawn_sweeps = sweeps;
    m_sweep_key = key;
    return true;
}

std::vector<CKeptSweepColumns::Sweep> CZvoScopeMultiChart::NamedColumnSweeps(bool offset) const
{
    const CDisplayChannel& channel = *m_dspl_channel;
    const auto [n, w, h, width, dx] = CurrentSweepLayout();
    const std::vector<SweepSpan> overlaid = OverlaidSweeps(n, dx, w, width);
    const int64_t held = static_cast<int64_t>(channel.GetDisplayData().size());
    const double step = dx; // a structured binding cannot be taken into a lambda in C++17
    const auto dense = [&](int64_t first, int64_t count) {
        return zvochart::IsDenseTrace(count, step * static_cast<double>(count - 1)) && first + count <= held;
    };
    const std::vector<uint64_t> names = channel.GetSweepNames();
    if (!zvochart::WritesColumns(offset, width) || !zvochart::IsDenseTrace(n, w) || n > held || names.empty() ||
        !std::all_of(overlaid.begin(), overlaid.end(), [&](const SweepSpan& sweep) {
            return dense(sweep.first, sweep.count) && sweep.sweep < names.size();
        }))
        return {};
    std::vector<CKeptSweepColumns::Sweep> sweeps = {{names[0], 0, n}};
    for (const SweepSpan& sweep : overlaid)
        sweeps.push_back({names[sweep.sweep], sweep.first, sweep.count});
    return sweeps;
}

bool CZvoScopeMultiChart::ShowsAverage() const
{
    return Window().m_show_average_sweep && !m_dspl_channel->m_average_data.empty();
}

void CZvoScopeMultiChart::DrawSweeps(wxGraphicsContext* gc)
{
    DrawSweepLines(gc);
    if (ShowsAverage())
        DrawAverage(gc);
}

CZvoScopeMultiChart::SweepLayout CZvoScopeMultiChart::CurrentSweepLayout() const
{
    const int n = Window().m_num_data_points;
    const double w = m_width;
    return {n, w, m_height, zvochart::LiveDisplaySettings(Window()).m_graph_line_width, n > 1 ? w / (n - 1) : 0.0};
}

void CZvoScopeMultiChart::DrawSweepLines(wxGraphicsContext* gc)
{
    const CDisplayChannel& channel = *m_dspl_channel;
    const auto [n, w, h, width, dx] = CurrentSweepLayout();
    const std::vector<SweepSpan> overlaid = OverlaidSweeps(n, dx, w, width);
    m_wrote_columns = WriteSweepColumns(gc, n, overlaid, width);
    if (m_wrote_columns)
        return;
    CTraceVertexPicker picker;
    const auto scaled = [&channel](int64_t position) { return zvochart::ScaledAt(channel, position); };
    zvochart::DrawTraces(gc, {zvochart::ChannelTrace(channel, picker, n, w, h)}, m_line_colour, width, w, h);
    std::vector<zvochart::ChartTraceVertices> traces;
    for (const SweepSpan& sweep : overlaid)
        traces.push_back(
            zvochart::BufferTrace(channel.GetDisplayData(), sweep.first, sweep.count, dx, picker, h, scaled));
    if (!traces.empty())
        zvochart::DrawTraces(gc, traces, OVERLAID_SWEEP_GREY, width, w, h);
}

void CZvoScopeMultiChart::DrawAverage(wxGraphicsContext* gc)
{
    const CDisplayChannel& channel = *m_dspl_channel;
    const auto [n, w, h, width, dx] = CurrentSweepLayout();
    const std::deque<float>& average = channel.m_average_data;
    const int64_t shown = zvochart::VisiblePoints(static_cast<int64_t>(average.size()), dx, w, 2 * width);
    if (WriteAverageColumns(gc, shown))
        return;
    CTraceVertexPicker picker;
    zvochart::DrawTraces(gc,
                         {zvochart::BufferTrace(average, 0, shown, dx, picker, h,
                                                [&channel](int64_t i) {
                                                    return channel.GetScaledAverageDataForGraph(static_cast<int>(i));
                                                })},
                         *wxRED, 2 * width, w, h);
}

bool CZvoScopeMultiChart::WriteAverageColumns(wxGraphicsContext* gc, int64_t shown) const
{
    const CDisplayChannel& channel = *m_dspl_channel;
    const auto [n, w, h, width, dx] = CurrentSweepLayout();
    if (n < 2 || shown < 2 || !zvochart::IsDenseTrace(shown, dx * static_cast<double>(shown - 1)) ||
        !zvochart::WritesColumns(gc, 2 * width))
        return false;
    std::vector<std::vector<TraceColumn>> traced(1);
    zvochart::ColumnsOfValues(channel.m_average_data, 0, shown, CTraceColumnGrid(n, w),
                              static_cast<int>(std::ceil(w)) + 1, traced[0]);
    const TraceRowMapping rows =
        zvochart::RowsOfRange(channel.GetYMin(), channel.m_units_settings ? channel.m_y_span : 0.0, h);
    return zvochart::WriteColumnTraces(gc, traced, rows, *wxRED, 2 * width, w, h);
}

std::vector<CZvoScopeMultiChart::SweepSpan> CZvoScopeMultiChart::OverlaidSweeps(int64_t n, double dx, double w,
                                                                                int width) const
{
    const std::vector<long>& separators = Window().m_block_separator_vector;
    const int64_t sweeps = std::min<int64_t>(Window().m_num_sweeps, static_cast<int64_t>(separators.size()));
    std::vector<SweepSpan> spans;
    int64_t start = n;
    for (int64_t k = 1; k < sweeps; ++k) {
        const int64_t length = static_cast<int64_t>(separators[k]) - separators[k - 1];
        if (length <= 0)
            continue;
        spans.push_back({start, zvochart::VisiblePoints(length, dx, w, width), static_cast<size_t>(k)});
        start += length;
    }
    return spans;
}

bool CZvoScopeMultiChart::WriteSweepColumns(wxGraphicsContext* gc, int64_t n, const std::vector<SweepSpan>& overlaid,
                                            int width)
{
    const CDisplayChannel& channel = *m_dspl_channel;
    const std::deque<float>& values = channel.GetDisplayData();
    const int64_t held = static_cast<int64_t>(values.size());
    const double w = m_width;
    const double dx = w / static_cast<double>(n - 1);
    // Where a sweep is sparse or reads past the buffer (whose missing points draw at 0),
    // every sweep keeps its stroked line.
    const double step = dx; // a structured binding cannot be taken into a lambda in C++17
    const auto dense = [&](int64_t first, int64_t count) {
        return zvochart::IsDenseTrace(count, step * static_cast<double>(count - 1)) && first + count <= held;
    };
    if (!zvochart::IsDenseTrace(n, w) || n > held || !zvochart::WritesColumns(gc, width) ||
        !std::all_of(overlaid.begin(), overlaid.end(),
                     [&](const SweepSpan& sweep) { return dense(sweep.first, sweep.count); }))
        return false;
    const int columns = static_cast<int>(std::ceil(w)) + 1;
    const std::vector<uint64_t> names = channel.GetSweepNames();
    const auto name = [&names](size_t sweep) { return sweep < names.size() ? names[sweep] : 0; };
    std::vector<CKeptSweepColumns::Sweep> sweeps = {{name(0), 0, n}};
    for (const SweepSpan& sweep : overlaid)
        sweeps.push_back({name(sweep.sweep), sweep.first, sweep.count});
    const std::vector<std::vector<TraceColumn>>& traced = m_sweep_columns.Columns(values, sweeps, n, w, columns);
    const TraceRowMapping rows =
        zvochart::RowsOfRange(channel.GetYMin(), channel.m_units_settings ? channel.m_y_span : 0.0, m_height);
    if (!zvochart::WriteColumnTraces(gc, {&traced.front()}, rows, m_line_colour, width, w, m_height, m_bands))
        return false;
    if (traced.size() > 1)
        zvochart::WriteColumnTraces(gc, TracesFrom(traced, 1), rows, OVERLAID_SWEEP_GREY, width, w, m_height, m_bands);
    return true;
}

void CZvoScopeMultiChart::DrawCursors(wxGraphicsContext* gc)
{
    zvochart::DrawOverlayCursors(*this, gc);
}

void CZvoScopeMultiChart::MouseEvent(wxMouseEvent& event)
{
    zvochart::OverlayMouseEvent(*this, event);
}
