#include "CXYDataChart.h"

#include "CDisplaySettings.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartMouse.h"
#include "CToolkitThread.h"
#include "PointFingerprint.h"
#include "ZvoAvailableCores.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

CXYDataChart::CXYDataChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
}

CXYDataChart::~CXYDataChart() = default;

void CXYDataChart::UpdateData(std::vector<std::vector<wxPoint2DDouble>*>& series, std::vector<wxColour>& colours,
                              std::vector<int> styles, std::vector<uint64_t> versions,
                              std::vector<SeriesChange> changes, std::vector<const CLineOutline*> outlines)
{
    m_dspl_channel = nullptr;
    m_num_traces = 0;
    m_num_points = 0;
    m_data = nullptr;
    // The generation moves unless every series is one the owner says is unchanged.
    bool same = !versions.empty() && versions.size() == series.size() && series.size() == m_xy_series.size() &&
                versions.size() == m_series_versions.size();
    for (size_t k = 0; same && k < series.size(); ++k)
        same = series[k] == m_xy_series[k] && (!series[k] || (versions[k] != 0 && versions[k] == m_series_versions[k]));
    m_xy_series = series;
    m_series_versions = std::move(versions);
    m_series_changes = std::move(changes);
    m_series_outlines = std::move(outlines);
    // A series without a version is read to find whether it changed: its points are written.
    for (size_t k = 0; k < m_xy_series.size(); ++k)
        if (SeriesVersion(k) == 0)
            WriteSampledPoints(k);
    if (!same)
        ++m_series_generation;
    m_trace_list.clear();
    m_series_colours = colours;
    m_series_styles = std::move(styles);
    if (m_series_colours.empty())
        m_series_colours.push_back(m_line_colour);
    m_graph_style = 6;
    if (m_series_colours.size() < m_xy_series.size())
        m_series_colours.resize(m_xy_series.size(), m_second_line_colour);
    if (m_series_styles.empty())
        m_series_styles = {0, 1};
    if (m_series_styles.size() < m_xy_series.size())
        m_series_styles.resize(m_xy_series.size(), Window().m_display_settings.m_graph_line_width + 2);
    m_redraw_data = 1;
    m_redraw_background = 1;
    Refresh();
}

int CXYDataChart::SetMultipleCursors(int mode, std::vector<float> positions, int divisor, std::vector<wxString>& labels,
                                     bool movable, std::vector<float> label_heights, wxColour colour)
{
    m_movable_cursors = movable;
    m_cursor_mode = mode;
    m_cursor_colour = colour;
    m_num_cursors = std::min(static_cast<int>(positions.size()), MAX_CURSORS);
    const int by = divisor <= 0 ? 1 : divisor;
    m_num_points = by;
    for (int i = 0; i < m_num_cursors; ++i) {
        m_cursor_fraction[i] = positions[i] / static_cast<float>(by);
        m_cursor_location[i] = m_cursor_fraction[i];
        m_cursor_label_y[i] = static_cast<size_t>(i) < label_heights.size() ? label_heights[i] : 0.0f;
    }
    m_cursor_labels = labels;
    return m_num_cursors;
}

void CXYDataChart::GetOnlyCursorLocations(std::vector<float>& fractions)
{
    fractions.assign(m_cursor_fraction, m_cursor_fraction + zvochart::CursorsInUse(*this));
}

void CXYDataChart::DrawDataGraph(wxGraphicsContext* gc)
{
    if (m_paint_reduces >= 0 ? m_paint_reduces == 1 : ReducesSeries()) {
        DrawReducedSeries(gc);
        return;
    }
    // Stroked, every series is read as its points.
    for (size_t k = 0; k < m_xy_series.size(); ++k)
        WriteSampledPoints(k);
    // Dense lines are laid down before the next stroked series and at the end, so that the
    // series stay in their order.
    m_dense_count = 0;
    ++m_paint_count;
    for (size_t k = 0; k < m_xy_series.size(); ++k) {
        // A series without an entry of its own: no style draws nothing, no colour is the
        // second line colour.
        if (!m_xy_series[k] || k >= m_series_styles.size())
            continue;
        const wxColour colour = k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour;
        if (AddDenseDots(k, m_series_styles[k], colour) || AddDenseLine(k, m_series_styles[k], colour, gc))
            continue;
        DrawDenseLines(gc);
        zvochart::DrawXYSeries(*this, gc, k, colour, m_series_styles[k], zvochart::XYDotStyle{1.0, 2});
    }
    DrawDenseLines(gc);
    // What this paint did not use is not kept.
    m_dense_lines.erase(std::remove_if(m_dense_lines.begin(), m_dense_lines.end(),
                                       [this](const DenseLine& line) { return line.paint != m_paint_count; }),
                        m_dense_lines.end());
}

void CXYDataChart::PaintInto(wxDC& dc)
{
    // The draw within this paint takes its answer rather than reading every series again.
    const bool reduced = ReducesSeries();
    m_paint_reduces = reduced ? 1 : 0;
    // Only a picture with dense lines gains from the picture of its own (one more copy).
    bool dense = reduced;
    for (size_t k = 0; k < m_xy_series.size() && k < m_series_styles.size() && !dense; ++k)
        dense = m_xy_series[k] && (m_series_styles[k] == 0 || m_series_styles[k] == 2 || m_series_styles[k] == 3) &&
                static_cast<double>(m_xy_series[k]->size()) > m_width;
    if (!dense || !zvochart::PaintThroughPicture(*this, m_picture, dc))
        CZvoBaseChart::PaintInto(dc);
    m_paint_reduces = -1;
}

// A line of the 1-pixel pen (styles 2 and 3) with more points than the chart has pixel
// columns, ordered by x, is written as its columns' runs of rows, which the toolkit's
// stroker finds slowly, joining and scanning every segment; any other series is stroked.
bool CXYDataChart::AddDenseLine(size_t k, int style, const wxColour& colour, wxGraphicsContext* gc)
{
    const std::vector<wxPoint2DDouble>& points = *m_xy_series[k];
    if ((style != 2 && style != 3) || !(static_cast<double>(points.size()) > m_width))
        return false;
    // The 1-pixel line through x lands in pixel column x where the context offsets thin
    // lines, half a pixel to the left of it otherwise.
    const double shift = gc->OffsetEnabled() ? 0.0 : -0.5;
    if (ReuseLoopLine(k, shift, colour))
        return true;
    for (size_t i = 1; i < points.size(); ++i)
        if (!(points[i].m_x >= points[i - 1].m_x))
            return AddLoopLine(k, shift, colour);
    std::vector<wxPoint2DDouble>& vertices = m_vertices;
    vertices.clear();
    const auto add = [&](const wxPoint2DDouble& p) {
        vertices.emplace_back(p.m_x * m_width, (1.0 - p.m_y) * m_height);
    };
    if (zvochart::ManyPointsPerColumn(points.size(), m_width)) {
        // Pixel column c holds the points within half a pixel of its centre.
        for (const size_t i : zvochart::ColumnExtremePoints(points, m_width, 0.5 + shift))
            add(points[i]);
    } else {
        for (const wxPoint2DDouble& p : points)
            add(p);
    }
    DenseLine& line = NextDenseLine();
    line.loops = false;
    line.dots = false;
    line.source = nullptr;
    zvochart::ColumnsOfVertices(vertices, shift, static_cast<int>(std::ceil(m_width)) + 1, line.columns);
    line.colour = zvochart::ChartRgb(colour);
    m_num_points = static_cast<int64_t>(points.size());
    return true;
}

CXYDataChart::DenseLine& CXYDataChart::NextDenseLine()
{
    if (m_dense_count == m_dense_lines.size()) {
        m_dense_lines.emplace_back();
    } else if (m_dense_lines[m_dense_count].loops) {
        // A kept loop line in the place moves to the end of the list, for a series further on.
        m_dense_lines.emplace_back();
        std::swap(m_dense_lines[m_dense_count], m_dense_lines.back());
    }
    DenseLine& line = m_dense_lines[m_dense_count++];
    line.paint = m_paint_count;
    return line;
}

// More dots than the chart has pixel columns (the markers of thousands of loops) are written
// as the pixels within the circle's outer edge (radius and half the pen), where the toolkit
// would stroke every circle of the path.
bool CXYDataChart::AddDenseDots(size_t k, int style, const wxColour& colour)
{
    const std::vector<wxPoint2DDouble>& points = *m_xy_series[k];
    if (style != 0 || !(static_cast<double>(points.size()) > m_width))
        return false;
    DenseLine& line = NextDenseLine();
    line.loops = false;
    line.dots = true;
    line.source = nullptr;
    constexpr double DOT_REACH = 1.0 + 2 / 2.0;
    zvochart::CoveredDotPixels(points, m_width, m_height, DOT_REACH, static_cast<int>(std::ceil(m_width)),
                               static_cast<int>(std::ceil(m_height)), line.covered);
    line.colour = zvochart::ChartRgb(colour);
    m_num_points = static_cast<int64_t>(points.size());
    return true;
}

bool CXYDataChart::ReuseLoopLine(size_t k, double shift, const wxColour& colour)
{
    const uint64_t version = SeriesVersion(k);
    auto kept = [&](const DenseLine& line) {
        const bool same_series = line.generation == m_series_generation || (version != 0 && line.version == version);
        return line.loops && line.source == m_xy_series[k] && same_series && line.width == m_width &&
               line.height == m_height && line.shift == shift;
    };
    // The line kept for this series may sit further down the list when the lines before it
    // changed: it moves up into this paint's place.
    size_t j = m_dense_count;
    while (j < m_dense_lines.size() && !kept(m_dense_lines[j]))
        ++j;
    if (j == m_dense_lines.size())
        return false;
    if (j != m_dense_count)
        std::swap(m_dense_lines[j], m_dense_lines[m_dense_count]);
    DenseLine& line = m_dense_lines[m_dense_count++];
    line.paint = m_paint_count;
    line.generation = m_series_generation;
    line.colour = zvochart::ChartRgb(colour);
    m_num_points = static_cast<int64_t>(m_xy_series[k]->size());
    return true;
}

bool CXYDataChart::AddLoopLine(size_t k, double shift, const wxColour& colour)
{
    const std::vector<wxPoint2DDouble>& points = *m_xy_series[k];
    DenseLine& line = NextDenseLine();
    line.loops = true;
    line.dots = false;
    line.source = &points;
    line.generation = m_series_generation;
    line.version = SeriesVersion(k);
    line.width = m_width;
    line.height = m_height;
    line.shift = shift;
    // The pixel that holds the 1-pixel pen's centre.
    zvochart::CoveredPointLinePixels(points, m_width, m_height, shift + 0.5, static_cast<int>(std::ceil(m_width)),
                                     static_cast<int>(std::ceil(m_height)), line.covered);
    line.colour = zvochart::ChartRgb(colour);
    m_num_points = static_cast<int64_t>(points.size());
    return true;
}

void CXYDataChart::DrawDenseLines(wxGraphicsContext* gc)
{
    if (m_dense_count == 0)
        return;
    CChartPicture::WriteOnto(gc, static_cast<int>(std::ceil(m_width)), static_cast<int>(std::ceil(m_height)),
                             [this](const TracePixels& pixels) {
                                 CDenseTraceRenderer renderer;
                                 renderer.Begin(pixels, 0, pixels.width);
                                 for (size_t i = 0; i < m_dense_count; ++i) {
                                     const DenseLine& line = m_dense_lines[i];
                                     if (!line.loops && !line.dots) {
                                         renderer.Add(line.columns, TraceRowMapping{1.0, 0.0}, line.colour, 1);
                                         continue;
                                     }
                                     // The runs of the lines before go down first, so that the order holds.
                                     renderer.Finish();
                                     zvochart::WriteCoveredPixels(line.covered, line.colour, pixels);
                                     renderer.Begin(pixels, 0, pixels.width);
                                 }
                                 renderer.Finish();
                             });
    m_dense_count = 0;
}

namespace {

// The styles the reduced drawing lays in: dots and the 1-pixel lines.
bool IsReducedStyle(int style)
{
    return style == 0 || style == 2 || style == 3;
}

// A style that draws something of a series of n points (DrawXYSeries).
bool DrawsPoints(int style, size_t n)
{
    if (style == 0)
        return n > 0;
    if (style == 1)
        return n > 1;
    return n > 1 && ((style >= 2 && style <= 14) || style == 16);
}

// A fingerprint of 64-bit words, four lanes apart so that the multiplications overlap.
class WordFingerprint
{
public:
    void Add(uint64_t word)
    {
        uint64_t& lane = m_lanes[m_next++ & 3];
        lane = Mixed(lane, word);
    }
    void AddPoints(const std::vector<wxPoint2DDouble>& points)
    {
        // The points folded two at a time into four words (the read of the points is the
        // cost), those and an odd point's two words added.
        uint64_t folded[4];
        const size_t n = points.size();
        pointprint::FoldStripes(points.data(), n, folded);
        for (const uint64_t word : folded)
            Add(word);
        if (n % 2 != 0) {
            AddNumber(points[n - 1].m_x);
            AddNumber(points[n - 1].m_y);
        }
    }
    void AddNumber(double value)
    {
        uint64_t w;
        std::memcpy(&w, &value, sizeof w);
        Add(w);
    }
    uint64_t Value() const
    {
        uint64_t h = 0xcbf29ce484222325ull;
        for (const uint64_t lane : m_lanes)
            h = (h ^ lane) * 0x100000001b3ull ^ (h >> 31);
        return h;
    }

private:
    static uint64_t Mixed(uint64_t lane, uint64_t word)
    {
        lane = (lane ^ word) * 0x9e3779b97f4a7c15ull;
        return lane ^ (lane >> 29);
    }
    uint64_t m_lanes[4] = {1, 2, 3, 4};
    unsigned m_next = 0;
};

} // namespace

bool CXYDataChart::ReducesSeries() const
{
    size_t reduced = 0;
    for (size_t k = 0; k < m_xy_series.size() && k < m_series_styles.size(); ++k) {
        if (!m_xy_series[k])
            continue;
        const int style = m_series_styles[k];
        const size_t n = m_xy_series[k]->size();
        if (!DrawsPoints(style, n))
            continue;
        const wxColour colour = k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour;
        if (!IsReducedStyle(style) || (colour.IsOk() && colour.Alpha() != wxALPHA_OPAQUE))
            return false;
        reduced += style == 0 ? DOT_POINTS * n : n;
    }
    return reduced >= REDUCED_POINTS;
}

uint64_t CXYDataChart::PlotFingerprint(double line_centre) const
{
    WordFingerprint plot;
    plot.AddNumber(m_width);
    plot.AddNumber(m_height);
    plot.AddNumber(line_centre);
    return plot.Value();
}

void CXYDataChart::WriteSampledPoints(size_t k) const
{
    if (k < m_series_outlines.size() && m_series_outlines[k] && m_xy_series[k])
        m_series_outlines[k]->WritePoints(*m_xy_series[k]);
}

uint64_t CXYDataChart::SeriesFingerprint(size_t k) const
{
    const std::vector<wxPoint2DDouble>* series = m_xy_series[k];
    const int style = m_series_styles[k];
    WordFingerprint print;
    if (series && SeriesVersion(k) != 0) {
        // A series with a version is told by its address and version: a version that moved
        // is a change, and its points are not read.
        print.Add(static_cast<uint64_t>(style));
        print.Add(static_cast<uint64_t>(series->size()));
        print.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(series)));
        print.Add(SeriesVersion(k));
    } else if (series && DrawsPoints(style, series->size())) {
        print.Add(static_cast<uint64_t>(style == 0 ? 1 : 2));
        print.Add(static_cast<uint64_t>(series->size()));
        print.AddPoints(*series);
    }
    return print.Value();
}

void CXYDataChart::SeriesFingerprints(std::vector<uint64_t>& prints, size_t from, size_t to) const
{
    size_t points = 0;
    for (size_t k = from; k < to; ++k)
        points += m_xy_series[k] && SeriesVersion(k) == 0 ? m_xy_series[k]->size() : 0;
    // Millions of points are read on a few threads, each a run of series of its own.
    constexpr size_t POINTS_PER_THREAD = 500000;
    CToolkitThread::RunOnThreads(to - from, static_cast<unsigned>(std::clamp<size_t>(points / POINTS_PER_THREAD, 1, 4)),
                                 [&](size_t first, size_t end) {
                                     for (size_t k = from + first; k < from + end; ++k)
                                         prints[k + 1] = SeriesFingerprint(k);
                                 });
}

size_t CXYDataChart::KnownFingerprints(std::vector<uint64_t>& prints) const
{
    // Where the plot changed, or nothing was laid in, every series is laid in: their prints
    // are left to the lay-in. Otherwise those of the first few series, and where none of
    // them changed, all.
    if (!m_cover_valid || prints[0] != m_cover_prints[0])
        return 0;
    const size_t count = prints.size() - 1;
    const size_t head = std::min(count, HEAD_SERIES);
    for (size_t k = 0; k < head; ++k)
        prints[k + 1] = SeriesFingerprint(k);
    for (size_t k = 0; k < head; ++k)
        if (k + 1 >= m_cover_prints.size() || prints[k + 1] != m_cover_prints[k + 1])
            return head;
    SeriesFingerprints(prints, head, count);
    return count;
}

void CXYDataChart::LayInSeries(CSeriesCoverMap& map, size_t from, size_t to, double line_centre,
                               std::vector<uint64_t>* prints, size_t known, bool kept,
                               const std::function<void()>& ready)
{
    // A few of the processor's threads, each on a band of columns of its own.
    const int workers = static_cast<int>(std::min(ZvoAvailableCores(), 4u));
    const int columns = static_cast<int>(std::ceil(m_width));
    const int rows = static_cast<int>(std::ceil(m_height));
    std::vector<CSeriesCoverMap::Series>& laid = m_laid_series;
    laid.clear();
    std::vector<size_t> long_lines;
    // The prints still to make, of the series laid in as the map reads their points.
    const auto unknown = [&](size_t k) { return prints && k >= known; };
    const auto print_read = [&](size_t s) {
        const size_t k = laid[s].number - 1;
        if (unknown(k))
            (*prints)[k + 1] = SeriesFingerprint(k);
    };
    // The map made ready, and the series listed laid into it on up to threads threads.
    bool made_ready = !ready;
    const auto lay = [&](int threads) {
        if (!made_ready) {
            ready();
            made_ready = true;
        }
        if (!laid.empty())
            map.Lay(laid, m_width, m_height, line_centre, threads,
                    prints ? CSeriesCoverMap::SeriesRead(print_read) : CSeriesCoverMap::SeriesRead());
        m_series_laid += laid.size();
        laid.clear();
    };
    for (size_t k = from; k < to && k < m_xy_series.size() && k < m_series_styles.size(); ++k) {
        const std::vector<wxPoint2DDouble>* points = m_xy_series[k];
        const int style = m_series_styles[k];
        if (!points || !DrawsPoints(style, points->size())) {
            if (unknown(k))
                (*prints)[k + 1] = SeriesFingerprint(k);
            continue;
        }
        // The map reads a line handed as its samples from them; any other series as its points.
        const CLineOutline* outline = k < m_series_outlines.size() ? m_series_outlines[k] : nullptr;
        if (!(outline && style != 0 && points->size() < LINE_RUN_POINTS && outline->ReadsFromSamples(points->size())))
            WriteSampledPoints(k);
        if (style == 0 || points->size() < LINE_RUN_POINTS) {
            laid.push_back({points, static_cast<uint32_t>(k + 1), style == 0,
                            k < m_series_outlines.size() ? m_series_outlines[k] : nullptr, kept});
            continue;
        }
        if (unknown(k))
            (*prints)[k + 1] = SeriesFingerprint(k);
        long_lines.push_back(k);
    }
    if (long_lines.empty()) {
        lay(workers);
        return;
    }
    // A long line (the loop list) lies in the map from its kept runs, laid in again only where
    // its points changed. Its runs lie under every series with a higher number, so the other
    // series are all laid while the first long line's runs are, on the calling thread alone
    // (the runs keep the other cores busy), whether they lie under it or over it.
    for (const size_t k : long_lines) {
        const std::vector<wxPoint2DDouble>* points = m_xy_series[k];
        if (m_line_runs.size() <= k)
            m_line_runs.resize(k + 1);
        LineRuns& runs = m_line_runs[k];
        CLineRunCover::Changed changed;
        const bool known = KnownChange(k, runs, changed);
        // The first lay-in of a series with a version skips the runs' fingerprints: its owner
        // tells what changes after it (where it does not, the runs are laid in again then).
        const bool first_of_version = runs.version == 0 && SeriesVersion(k) != 0;
        runs.cover.Update(*points, columns, rows, m_width, m_height, line_centre, workers, known ? &changed : nullptr,
                          !first_of_version, [&lay] { lay(1); }, &map, static_cast<uint32_t>(k + 1));
        runs.source = points;
        runs.version = SeriesVersion(k);
        ++m_series_laid;
    }
}

bool CXYDataChart::KnownChange(size_t k, const LineRuns& runs, CLineRunCover::Changed& changed) const
{
    const uint64_t version = SeriesVersion(k);
    if (version == 0 || runs.version == 0 || runs.source != m_xy_series[k])
        return false;
    if (version == runs.version) {
        changed = {};
        return true;
    }
    if (k >= m_series_changes.size() || m_series_changes[k].from_version != runs.version)
        return false;
    changed = {m_series_changes[k].first, m_series_changes[k].end};
    return true;
}

void CXYDataChart::UpdateCover(double line_centre, bool series_kept, const std::function<void()>& alongside)
{
    std::vector<uint64_t>& prints = m_next_prints;
    // The series whose prints are known before the lay-in; the others' are made as the
    // lay-in reads their points.
    size_t known = 0;
    // Only the plot changed: the map reads again only what depends on it.
    const bool kept = series_kept && m_cover_valid;
    if (kept) {
        // Only the plot changed (a resize): the series' fingerprints serve unread.
        prints = m_cover_prints;
        prints[0] = PlotFingerprint(line_centre);
        known = prints.size() - 1;
    } else {
        const size_t count = std::min(m_xy_series.size(), m_series_styles.size());
        for (size_t k = 0; k < count; ++k)
            m_series_read += m_xy_series[k] && SeriesVersion(k) == 0 ? 1 : 0;
        prints.assign(count + 1, 0);
        prints[0] = PlotFingerprint(line_centre);
        known = KnownFingerprints(prints);
    }
    if (m_cover_valid && known + 1 == prints.size() && prints == m_cover_prints)
        return;
    // The first series that changed (all of them where the plot did); the ones before it
    // lie in the kept prefix, laid in as far as they reach up to it.
    size_t first = 0;
    if (m_cover_valid && prints[0] == m_cover_prints[0]) {
        while (first < known && first + 1 < m_cover_prints.size() && prints[first + 1] == m_cover_prints[first + 1])
            ++first;
    }
    // Series that draw nothing (a graph's empty placeholders ahead of its curves) lay nothing
    // into a prefix: where only such series lie before the first that changed, the map starts
    // empty as after a zoom, not as a copy of an empty prefix.
    size_t drawing = 0;
    while (drawing < first && !(m_xy_series[drawing] && drawing < m_series_styles.size() &&
                                DrawsPoints(m_series_styles[drawing], m_xy_series[drawing]->size())))
        ++drawing;
    if (drawing == first)
        first = 0;
    const int columns = static_cast<int>(std::ceil(m_width));
    const int rows = static_cast<int>(std::ceil(m_height));
    if (first == 0) {
        // Nothing lies before the first series that changed (every series, after a zoom or a
        // resize): the map starts empty (emptied as the first long line's runs are laid in),
        // and no prefix is kept (a later lay-in makes it anew).
        m_prefix.Reset(0, 0);
        m_prefix_count = 0;
        // A lay-in cut short (the work alongside it threw) leaves no map taken for whole.
        m_cover_valid = false;
        LayInSeries(m_cover, first, m_xy_series.size(), line_centre, &prints, known, kept,
                    [this, columns, rows, &alongside] {
                        m_cover.Reset(columns, rows);
                        if (alongside)
                            alongside();
                    });
    } else {
        if (!m_cover_valid || first < m_prefix_count || m_prefix.Width() != columns || m_prefix.Height() != rows ||
            prints[0] != m_cover_prints[0]) {
            m_prefix.Reset(columns, rows);
            m_prefix_count = 0;
        }
        LayInSeries(m_prefix, m_prefix_count, first, line_centre);
        m_prefix_count = std::max(m_prefix_count, first);
        m_cover_valid = false;
        m_cover = m_prefix;
        LayInSeries(m_cover, first, m_xy_series.size(), line_centre, &prints, known, kept);
    }
    m_cover_prints.swap(prints);
    m_cover_valid = true;
    ++m_cover_builds;
}

bool CXYDataChart::CoverDue(double line_centre) const
{
    return !m_cover_valid || m_cover_generation != m_series_generation ||
           m_cover.Width() != static_cast<int>(std::ceil(m_width)) ||
           m_cover.Height() != static_cast<int>(std::ceil(m_height)) || m_cover_centre != line_centre;
}

void CXYDataChart::LayCover(double line_centre, const std::function<void()>& alongside)
{
    UpdateCover(line_centre, m_cover_generation == m_series_generation, alongside);
    m_cover_generation = m_series_generation;
    m_cover_centre = line_centre;
}

namespace {

// Where a context on a bitmap's memory DC puts the lines' pixel centres (its thin-line
// offset, the same for every such DC: asked once).
double BitmapLineCentre()
{
    static const double centre = [] {
        wxBitmap bitmap(1, 1, 24);
        wxMemoryDC dc(bitmap);
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
        return gc && gc->OffsetEnabled() ? CSeriesCoverMap::OFFSET_CENTRE : CSeriesCoverMap::CENTRE;
    }();
    return centre;
}

} // namespace

bool CXYDataChart::PrepareData(const std::function<void()>& under)
{
    // The paint lays the series in at the centre its context gives (DrawReducedSeries); one
    // laid in here at another is laid in again there.
    const double line_centre = BitmapLineCentre();
    if (!(m_width > 0 && m_height > 0) || !ReducesSeries() || !CoverDue(line_centre))
        return false;
    bool painted = false;
    const auto paint_under = [&] {
        if (!painted) {
            painted = true;
            under();
        }
    };
    LayCover(line_centre, paint_under);
    paint_under();
    return true;
}

void CXYDataChart::DrawReducedSeries(wxGraphicsContext* gc)
{
    const double line_centre = gc->OffsetEnabled() ? CSeriesCoverMap::OFFSET_CENTRE : CSeriesCoverMap::CENTRE;
    // Between two UpdateData calls the owner keeps the series unchanged: only the size and
    // the offset are compared; after one, the fingerprints tell which series changed.
    if (CoverDue(line_centre))
        LayCover(line_centre);
    const int columns = static_cast<int>(std::ceil(m_width));
    const int rows = static_cast<int>(std::ceil(m_height));
    m_cover_colours.assign(m_xy_series.size() + 1, 0u);
    for (size_t k = 0; k < m_xy_series.size() && k < m_series_styles.size(); ++k) {
        if (!m_xy_series[k])
            continue;
        m_cover_colours[k + 1] =
            zvochart::ChartRgb(k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour);
        m_num_points = static_cast<int64_t>(m_xy_series[k]->size());
    }
    CChartPicture::WriteOnto(gc, columns, rows,
                             [this](const TracePixels& pixels) { m_cover.WriteOnto(pixels, m_cover_colours); });
}

void CXYDataChart::MouseEvent(wxMouseEvent& event)
{
    const float tolerance = static_cast<float>(zvochart::ChartClickWidth(*this));
    const int x = event.GetX();
    const int y = event.GetY();
    const int previous = m_active_cursor;
    const int previous_y = m_offset_drag_y;
    m_active_cursor = -1;
    m_offset_drag_y = -1;
    m_drag_x = -1;
    SetCursor(wxNullCursor);
    if (event.LeftIsDown() && m_movable_cursors) {
        if (m_cursor_mode == 1 || m_cursor_mode == 2)
            zvochart::DragLineCursors(*this, previous, tolerance, x, y, zvochart::CursorLocation::FRACTION);
        else if (m_cursor_mode == 3)
            zvochart::DragOffset(*this, previous_y, x, y, false);
        else if (m_cursor_mode == 4)
            zvochart::DragPolygonEdges(*this, previous, tolerance, x, y);
    }
    if (event.LeftUp())
        m_offset_drag_y = -1;
    if (event.LeftDClick())
        zvochart::ReportDoubleClick(*this, x, y);
    event.Skip();
}
