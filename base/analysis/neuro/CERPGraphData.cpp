// The curves of the event-related potential graph.
#include "CERPGraphData.h"

#include "CERPStimulusData.h"
#include "CToolkitThread.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace {

// A span of 0 counts as 1.
double ErpSpan(double high, double low)
{
    const double span = high - low;
    return span != 0 ? span : 1.0;
}

bool ErpChecked(const std::vector<bool>& checked, size_t k)
{
    return k < checked.size() && checked[k];
}

// Asks the processor to fetch the samples from ... end − 1 of a segment, and the start of the
// curve they become or, where given, the kept copy they are compared with (kept_count
// samples): the deque holds the samples in short blocks of their own, which the processor
// does not fetch ahead by itself.
void ErpFetchSegment(const std::deque<float>& samples, size_t from, size_t end, const wxPoint2DDouble* curve,
                     const float* kept = nullptr, size_t kept_count = 0)
{
    constexpr size_t LINE_BYTES = 64;
    constexpr size_t LINE_SAMPLES = LINE_BYTES / sizeof(float);
    constexpr size_t CURVE_LINES = 4;
    end = std::min(end, samples.size());
    for (size_t i = from; i < end; i += LINE_SAMPLES)
        __builtin_prefetch(&samples[i]);
    if (from < end)
        __builtin_prefetch(&samples[end - 1]);
    if (kept) {
        for (size_t i = 0; i < kept_count; i += LINE_SAMPLES)
            __builtin_prefetch(kept + i);
        return;
    }
    for (size_t line = 0; curve && line < CURVE_LINES; ++line)
        __builtin_prefetch(reinterpret_cast<const char*>(curve) + line * LINE_BYTES, 1);
}

// The longest run of a deque's floats that may lie side by side in memory: libstdc++ keeps
// them in blocks of 512 bytes; elsewhere the blocks' size is not known and the runs are of
// one sample.
#if defined(__GLIBCXX__)
constexpr size_t ERP_DEQUE_RUN = 512 / sizeof(float);
#else
constexpr size_t ERP_DEQUE_RUN = 1;
#endif

// Calls piece(p, at, count) over samples from ... from + n − 1 run by run, a run of count
// samples side by side in memory from p, at samples from from on; stops at the first piece
// that gives false, and gives whether none did. A run no longer than a block spans at most
// two, and lies side by side where its last sample is count − 1 places after its first: in
// one block, or in two of which the second follows the first in memory.
template <class Piece> bool ErpForRuns(const std::deque<float>& samples, size_t from, size_t n, Piece&& piece)
{
    for (size_t at = 0; at < n;) {
        const float* first = &samples[from + at];
        const auto side_by_side = [&](size_t count) { return &samples[from + at + count - 1] == first + (count - 1); };
        size_t count = std::min(n - at, ERP_DEQUE_RUN);
        if (!side_by_side(count)) {
            // The run's end found between a length that holds (1 always does) and one that
            // does not: every shorter run than one that holds holds too.
            size_t holds = 1;
            size_t fails = count;
            while (fails - holds > 1) {
                const size_t mid = holds + (fails - holds) / 2;
                (side_by_side(mid) ? holds : fails) = mid;
            }
            count = holds;
        }
        if (!piece(first, at, count))
            return false;
        at += count;
    }
    return true;
}

} // namespace

template <class Point> void CERPGraphData::WriteCurve(Curve& curve, uint64_t& version, size_t n, Point&& point)
{
    version = m_versions.After(version, curverewrite::Rewrite(curve, n, point));
}

void CERPGraphData::EmptyCurve(Curve& curve, uint64_t& version)
{
    if (!curve.empty() || version == 0)
        version = m_versions.Next();
    curve.clear();
}

void CERPGraphData::CopySelected(const Curve& curve)
{
    m_selected_written = true;
    WriteCurve(m_selected_curve, m_selected_version, curve.size(), [&curve](size_t i) { return curve[i]; });
}

bool CERPGraphData::Build(const std::vector<CERPStimulusData>& stimuli, View& view)
{
    const int n = static_cast<int>(stimuli.size());
    if (n == 0)
        return false;
    if (view.current_stimulus >= n || view.current_stimulus < 0)
        view.current_stimulus = 0;
    // The curves keep their storage from rebuild to rebuild: a redraw of thousands of
    // segments allocates nothing, and writes only the points that changed.
    m_used_curves = 0;
    m_selected_written = false;
    m_average_written = false;
    if (m_x_auto) {
        m_x_min = view.window_start_ms;
        m_x_max = view.window_end_ms;
    }
    const double h = view.rate / 1000.0;
    const int first = SaturatingCast<int>((m_x_min - view.window_start_ms) * h);
    int last = SaturatingCast<int>((m_x_max - view.window_start_ms) * h);
    if (view.average_view)
        BuildAverages(stimuli, view, first, last);
    else
        last = BuildStimulus(stimuli[static_cast<size_t>(view.current_stimulus)], view, first, last);
    if (!m_selected_written)
        EmptyCurve(m_selected_curve, m_selected_version);
    if (!m_average_written)
        EmptyCurve(m_average_curve, m_average_version);
    m_segment_curves.resize(m_used_curves);
    m_segment_versions.resize(m_used_curves);
    m_segment_outlines.resize(m_used_curves);
    m_segment_samples.resize(m_used_curves);
    m_segment_y_max = m_y_max;
    m_segment_y_min = m_y_min;
    m_first_sample = first;
    m_last_sample = last;
    return true;
}

void CERPGraphData::BuildAverages(const std::vector<CERPStimulusData>& stimuli, const View& view, int first, int last)
{
    if (m_y_auto) {
        m_average_y_max = -FLT_MAX;
        m_average_y_min = FLT_MAX;
        for (const CERPStimulusData& entry : stimuli) {
            m_average_y_max = std::max<double>(m_average_y_max, entry.m_average_max);
            m_average_y_min = std::min<double>(m_average_y_min, entry.m_average_min);
        }
    } else {
        m_average_y_max = m_y_max;
        m_average_y_min = m_y_min;
    }
    m_y_max = m_average_y_max;
    m_y_min = m_average_y_min;
    const double x_span = ErpSpan(last, first);
    const double y_span = ErpSpan(m_y_max, m_y_min);
    for (size_t s = 0; s < stimuli.size(); ++s) {
        const bool checked = ErpChecked(view.checked, s);
        const bool selected = static_cast<int>(s) == view.selected;
        if (!checked && !selected)
            continue;
        const size_t k = checked ? NextCurve() : 0;
        Curve& curve = checked ? m_segment_curves[k] : m_selected_curve;
        uint64_t& version = checked ? m_segment_versions[k] : m_selected_version;
        m_selected_written = m_selected_written || !checked;
        const auto& average = stimuli[s].m_average;
        if (checked)
            m_segment_outlines[k].WritePoints(curve);
        WriteCurve(curve, version, average.size(), [&](size_t i) {
            return wxPoint2DDouble((static_cast<double>(i) - first) / x_span, (average[i] - m_y_min) / y_span);
        });
        if (checked)
            m_segment_outlines[k].Read(curve);
        if (selected && checked)
            CopySelected(curve);
    }
}

int CERPGraphData::BuildStimulus(const CERPStimulusData& entry, const View& view, int first, int last)
{
    if (m_y_auto) {
        m_y_max = entry.m_segment_max;
        m_y_min = entry.m_segment_min;
    } else {
        m_y_max = m_segment_y_max;
        m_y_min = m_segment_y_min;
    }
    const double y_span = ErpSpan(m_y_max, m_y_min);
    // Which curve each drawn segment becomes (the selected one's place is NO_CURVE) and where
    // it ends; then the curves are rewritten, thousands of them on a few threads.
    struct Drawn
    {
        size_t segment;
        size_t curve;
        int end;
        bool selected;
    };
    constexpr size_t NO_CURVE = SIZE_MAX;
    std::vector<Drawn> drawn;
    size_t points = 0;
    int end = last;
    const int from = std::max(first, 0);
    for (size_t c = 0; c < entry.m_segments.size(); ++c) {
        const auto& samples = entry.m_segments[c].m_samples;
        end = std::min(end, static_cast<int>(std::min<size_t>(samples.size(), INT32_MAX)));
        const bool checked = ErpChecked(view.checked, c);
        const bool selected = static_cast<int>(c) == view.selected && end > first;
        if (!checked && !selected)
            continue;
        drawn.push_back({c, checked ? NextCurve() : NO_CURVE, end, selected});
        points += static_cast<size_t>(std::max(end - from, 0));
    }
    std::vector<char> changed(drawn.size(), 0);
    // Point i of a curve is sample from + i, at from + i − first samples into the x range.
    const double x_first = static_cast<double>(from) - static_cast<double>(first);
    const auto rewrite = [&](size_t begin, size_t stop) {
        // Each segment's samples copied out of their deque into one run (a few kB, in the
        // processor's cache), kept for the thread's next segment, and the points of a curve
        // handed as its samples, worked out to read its outline.
        std::vector<float> run;
        Curve room;
        const auto curve_of = [&](size_t k) -> Curve& {
            return drawn[k].curve == NO_CURVE ? m_selected_curve : m_segment_curves[drawn[k].curve];
        };
        const auto fetch = [&](size_t k) {
            if (k >= stop)
                return;
            // A curve handed as its samples is not written: its samples' kept copy is read.
            const std::vector<float>* kept =
                drawn[k].curve != NO_CURVE && m_points_on_demand ? &m_segment_samples[drawn[k].curve] : nullptr;
            ErpFetchSegment(entry.m_segments[drawn[k].segment].m_samples, static_cast<size_t>(from),
                            static_cast<size_t>(std::max(drawn[k].end, from)), curve_of(k).data(),
                            kept ? kept->data() : nullptr, kept ? kept->size() : 0);
        };
        fetch(begin);
        for (size_t k = begin; k < stop; ++k) {
            // The next segment's samples are fetched while this one is written.
            fetch(k + 1);
            const CERPSegmentData& segment = entry.m_segments[drawn[k].segment];
            const double x_scale = 1.0 / ErpSpan(drawn[k].end, first);
            const double y_scale = 1.0 / y_span;
            const double y_offset = segment.m_baseline + m_y_min;
            Curve& curve = curve_of(k);
            const size_t n = static_cast<size_t>(std::max(drawn[k].end - from, 0));
            const auto sample =
                segment.m_samples.begin() + std::min<ptrdiff_t>(from, static_cast<ptrdiff_t>(segment.m_samples.size()));
            if (drawn[k].curve != NO_CURVE && m_points_on_demand) {
                changed[k] = HandSamples(drawn[k].curve, segment.m_samples, static_cast<size_t>(from), n,
                                         {nullptr, x_first, x_scale, y_offset, y_scale}, room);
                continue;
            }
            run.resize(n);
            std::copy(sample, sample + static_cast<ptrdiff_t>(n), run.begin());
            if (drawn[k].curve != NO_CURVE)
                m_segment_outlines[drawn[k].curve].WritePoints(curve);
            changed[k] =
                curverewrite::RewriteSamples(curve, run.data(), n, x_first, x_scale, y_offset, y_scale) ? 1 : 0;
            // Read while the points are in the cache.
            if (drawn[k].curve != NO_CURVE &&
                (changed[k] != 0 || !m_segment_outlines[drawn[k].curve].Describes(curve.size())))
                m_segment_outlines[drawn[k].curve].Read(curve);
        }
    };
    constexpr size_t POINTS_PER_THREAD = 500000;
    CToolkitThread::RunOnThreads(drawn.size(), points > POINTS_PER_THREAD ? 4 : 1, rewrite);
    for (size_t k = 0; k < drawn.size(); ++k) {
        const bool own = drawn[k].curve == NO_CURVE;
        uint64_t& version = own ? m_selected_version : m_segment_versions[drawn[k].curve];
        version = m_versions.After(version, changed[k] != 0);
        m_selected_written = m_selected_written || own;
        if (drawn[k].selected && !own) {
            m_segment_outlines[drawn[k].curve].WritePoints(m_segment_curves[drawn[k].curve]);
            CopySelected(m_segment_curves[drawn[k].curve]);
        }
    }
    const double x_span = ErpSpan(end, first);
    const auto& average = entry.m_average;
    m_average_written = true;
    WriteCurve(m_average_curve, m_average_version, average.size(), [&](size_t i) {
        return wxPoint2DDouble((static_cast<double>(i) - first) / x_span, (average[i] - m_y_min) / y_span);
    });
    return end;
}

size_t CERPGraphData::NextCurve()
{
    if (m_used_curves == m_segment_curves.size())
        m_segment_curves.emplace_back();
    m_segment_versions.resize(m_segment_curves.size(), 0);
    m_segment_outlines.resize(m_segment_curves.size());
    m_segment_samples.resize(m_segment_curves.size());
    return m_used_curves++;
}

bool CERPGraphData::HandSamples(size_t k, const std::deque<float>& source, size_t from, size_t n,
                                CLineOutline::Samples samples, Curve& room)
{
    // The curve is as it was where its samples and their map are: its outline serves on.
    std::vector<float>& kept = m_segment_samples[k];
    CLineOutline& outline = m_segment_outlines[k];
    Curve& curve = m_segment_curves[k];
    // Compared bit for bit (a sample that is not a number is kept as it is) in the deque,
    // without copying them out first.
    const bool same_samples =
        kept.size() == n && ErpForRuns(source, from, n, [&kept](const float* p, size_t at, size_t count) {
            return std::memcmp(p, kept.data() + at, count * sizeof(float)) == 0;
        });
    const CLineOutline::Samples* held = outline.Sampled();
    if (same_samples && held && held->SameMap(samples) && held->samples == kept.data() && curve.size() == n &&
        outline.Describes(n))
        return false;
    if (!same_samples) {
        kept.resize(n);
        ErpForRuns(source, from, n, [&kept](const float* p, size_t at, size_t count) {
            std::memcpy(kept.data() + at, p, count * sizeof(float));
            return true;
        });
    }
    curve.resize(n);
    samples.samples = kept.data();
    outline.ReadSamples(samples, n, room);
    return true;
}

bool CERPGraphData::PlaceDefaultCursors(int first, int last, std::array<int, MAX_CURSORS>& cursors)
{
    if (cursors[0] != -1 || cursors[1] != -1)
        return false;
    const int64_t span = static_cast<int64_t>(last) - first;
    for (int k = 1; k <= MAX_CURSORS; ++k)
        cursors[static_cast<size_t>(k - 1)] = SaturatingCast<int>(first + (k * span) / 8);
    return true;
}

int CERPGraphData::NearestCurve(double px, double py) const
{
    if (m_segment_curves.empty())
        return -1;
    const double index = px * (static_cast<double>(m_last_sample) - m_first_sample);
    if (!(index >= 0))
        return -1;
    const auto point = static_cast<size_t>(index);
    double best = 100;
    int found = -1;
    for (size_t i = 0; i < m_segment_curves.size(); ++i) {
        const Curve& curve = m_segment_curves[i];
        if (curve.size() <= point)
            continue;
        // A curve handed as its samples may not hold its points.
        const CLineOutline::Samples* samples =
            i < m_segment_outlines.size() ? m_segment_outlines[i].Sampled() : nullptr;
        const double y = samples ? (*samples)(point).m_y : curve[point].m_y;
        const double distance = std::abs(y - py);
        if (distance < best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}
