#include "CZvoScopeMultiChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CToolkitThread.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoOverlayCharts.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

bool CZvoScopeMultiChart::m_show_average_sweep = true;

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
}

CZvoScopeMultiChart::~CZvoScopeMultiChart() = default;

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
    key.average = m_show_average_sweep;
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

void ClearPixels(const TracePixels& pixels)
{
    for (int y = 0; y < pixels.height; ++y)
        std::fill_n(pixels.Row(y), pixels.width, 0u);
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
            pieces.emplace_back([&ahead] { ClearPixels(ahead.sweep_pixels.whole); });
            for (size_t r = 0; r < ahead.reads; ++r)
                pieces.emplace_back([&chart, r] { chart.m_sweep_columns.Read(r); });
            points += ahead.points_read;
        }
        if (ahead.average) {
            pieces.emplace_back([&chart, &ahead] {
                ClearPixels(ahead.average_pixels.whole);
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
                    chart.m_bands[b].WriteBand(ahead.sweep_pixels.traces, b, ahead.bands, ahead.traces, ahead.colours,
                                               ahead.rows, pen);
                });
            columns += static_cast<int64_t>(ahead.traces.size()) * ahead.sweep_pixels.traces.width;
        }
        if (ahead.average) {
            pieces.emplace_back([&chart, &ahead, average_pen] {
                chart.m_average_renderer.WriteBand(ahead.average_pixels.traces, 0, 1, {&chart.m_average_columns},
                                                   {zvochart::ChartRgb(*wxRED)}, ahead.rows, average_pen);
            });
            columns += ahead.average_pixels.traces.width;
        }
    }
    return pieces;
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
    return ahead.sweeps || ahead.average;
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
    ahead.bands = CDenseTraceRenderer::BandsFor(traced.size(), ahead.sweep_pixels.traces.width,
                                                static_cast<unsigned>(AHEAD_THREADS));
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

bool CZvoScopeMultiChart::PaintKeptSweeps(wxGraphicsContext* gc)
{
    m_painted_kept = false;
    if (gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !gc->GetNativeContext() ||
        gc->GetContentScaleFactor() > 1.0)
        return false;
    m_painted_kept = true;
    m_paint_offset = gc->OffsetEnabled();
    // The sweeps and the average are kept apart, so that showing or hiding the average
    // draws no sweep again; their lines are not antialiased, so laying the average's picture
    // over the sweeps' gives the pixels of drawing it over them.
    SweepKey key = CurrentSweepKey(gc->OffsetEnabled());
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
    if (!m_sweeps->PaintOnto(gc))
        return false;
    if (!ShowsAverage())
        return true;
    key.average = true;
    return KeepPicture(m_average, m_average_key, m_average_valid, key,
                       [this](wxGraphicsContext* into) { DrawAverage(into); }) &&
           m_average.PaintOnto(gc);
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
    return m_show_average_sweep && !m_dspl_channel->m_average_data.empty();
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
