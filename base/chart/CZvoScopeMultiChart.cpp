#include "CZvoScopeMultiChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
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
    m_num_points = CDisplayChannel::m_num_data_points;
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
    key.points = CDisplayChannel::m_num_data_points;
    key.sweeps = CDisplayChannel::m_num_sweeps;
    key.separators = CDisplayChannel::m_block_separator_vector;
    key.average = m_show_average_sweep;
    key.colour = zvochart::ChartRgb(m_line_colour);
    key.pen = zvochart::LiveDisplaySettings().m_graph_line_width;
    key.units = channel.m_units_settings != nullptr;
    key.ymin = channel.GetYMin();
    key.span = channel.m_y_span;
    return key;
}

bool CZvoScopeMultiChart::KeepPicture(CChartPicture& picture, SweepKey& kept, bool& valid, const SweepKey& key,
                                      const std::function<void(wxGraphicsContext*)>& draw)
{
    if (valid && key == kept)
        return true;
    valid = false;
    // Wide pens reach past the chart's edges, where a larger target shows them.
    const int margin = 2 * std::max(key.pen, 1) + 2;
    if (!picture.Ensure(key.width + margin, key.height + margin))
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
    if (gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !gc->GetNativeContext() ||
        gc->GetContentScaleFactor() > 1.0)
        return false;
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

bool CZvoScopeMultiChart::FollowKeptSweeps(const SweepKey& key)
{
    if (!m_sweeps_valid || m_drawn_sweeps.empty() || !key.SameLayout(m_sweep_key))
        return false;
    const std::vector<CKeptSweepColumns::Sweep> sweeps = NamedColumnSweeps(key.offset);
    const auto same = [](const CKeptSweepColumns::Sweep& a, const CKeptSweepColumns::Sweep& b) {
        return a.name == b.name && a.first == b.first && a.count == b.count;
    };
    const auto equal = [&same](const std::vector<CKeptSweepColumns::Sweep>& a,
                               const std::vector<CKeptSweepColumns::Sweep>& b, size_t count) {
        return a.size() >= count && b.size() >= count && std::equal(a.begin(), a.begin() + count, b.begin(), same);
    };
    if (sweeps.empty())
        return false;
    if (m_before_valid && key.SameLayout(m_before_key) && m_before_sweeps.size() == sweeps.size() &&
        equal(m_before_sweeps, sweeps, sweeps.size())) {
        std::swap(m_sweeps, m_before);
        std::swap(m_drawn_sweeps, m_before_sweeps);
        std::swap(m_sweep_key, m_before_key);
        m_sweep_key = key;
        return true;
    }
    const size_t drawn = m_drawn_sweeps.size();
    if (sweeps.size() <= drawn || !equal(m_drawn_sweeps, sweeps, drawn))
        return false;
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
    const int n = CDisplayChannel::m_num_data_points;
    const double w = m_width;
    return {n, w, m_height, zvochart::LiveDisplaySettings().m_graph_line_width, n > 1 ? w / (n - 1) : 0.0};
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
                                                                                int width)
{
    const std::vector<long>& separators = CDisplayChannel::m_block_separator_vector;
    const int64_t sweeps = std::min<int64_t>(CDisplayChannel::m_num_sweeps, static_cast<int64_t>(separators.size()));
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
