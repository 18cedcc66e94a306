// Curves a graph builds again at every change, rewritten in place so that a chart can tell
// which of them changed.
#pragma once

#include "CToolkitThread.h"

#include <wx/geometry.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace curverewrite {

// The points of a curve a rewrite stored anew: first ... end − 1 (none when first == end).
struct Span
{
    size_t first = 0;
    size_t end = 0;
};

// Stores point(i) at held[i] for i from first to end − 1 where it differs from the one held
// (a point that is not a number always differs); the span of those stored (end at 0 where
// none was).
template <class Point> Span RewriteRange(wxPoint2DDouble* held, size_t first, size_t end, Point& point)
{
    Span span{end, 0};
    for (size_t i = first; i < end; ++i) {
        const wxPoint2DDouble p = point(i);
        if (!(held[i].m_x == p.m_x && held[i].m_y == p.m_y)) {
            held[i] = p;
            span.first = std::min(span.first, i);
            span.end = i + 1;
        }
    }
    return span;
}

// Makes the curve the n points point(0) ... point(n − 1), in order, storing only the points
// that differ from the ones it holds (a point that is not a number always differs); true
// when any point or the count changed. A rebuild that leaves a curve as it was writes
// nothing to it. written, where given, is told which points were stored.
template <class Point> bool Rewrite(std::vector<wxPoint2DDouble>& curve, size_t n, Point&& point, Span* written = nullptr)
{
    const bool resized = curve.size() != n;
    curve.resize(n);
    Span span = RewriteRange(curve.data(), 0, n, point);
    if (span.end == 0)
        span.first = 0;
    if (written)
        *written = span;
    return resized || span.end != 0;
}

// Room for n points in curve (its points kept), at least twice what it had where it grows: for
// millions of them in the memory's large pages where the system gives them, so that a few
// pages are faulted in and looked up as they are written and read, not thousands.
void TakeRoom(std::vector<wxPoint2DDouble>& curve, size_t n);

// The same rewrite on up to threads threads at once (no more than there are points), each
// over a run of the points of its own: for millions of points, whose read one core's memory
// bandwidth bounds. point is called on those threads.
template <class Point>
bool Rewrite(std::vector<wxPoint2DDouble>& curve, size_t n, Point&& point, Span* written, size_t threads)
{
    const bool resized = curve.size() != n;
    TakeRoom(curve, n);
    curve.resize(n);
    wxPoint2DDouble* held = curve.data();
    Span span{n, 0};
    std::mutex joined;
    CToolkitThread::RunOnThreadCount(n, threads, [&](size_t first, size_t end) {
        const Span run = RewriteRange(held, first, end, point);
        if (run.end == 0)
            return;
        const std::lock_guard<std::mutex> lock(joined);
        span.first = std::min(span.first, run.first);
        span.end = std::max(span.end, run.end);
    });
    if (span.end == 0)
        span.first = 0;
    if (written)
        *written = span;
    return resized || span.end != 0;
}

// Rewrite of the curve as the n points ((x_first + i) × x_scale, (samples[i] − y_offset) ×
// y_scale), i from 0 (x_first a whole number), as a graph maps a run of samples onto its
// plot: each point worked out as written here, stored only where it differs from the one
// held; true when any point or the count changed. With the processor's AVX2 units (two
// points a register) where wide (only where HasWideUnits), or with the baseline set; the
// curve is the same bit for bit either way. The form without wide takes AVX2 where the
// processor has it.
bool RewriteSamples(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_first, double x_scale,
                    double y_offset, double y_scale, bool wide);
bool RewriteSamples(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_first, double x_scale,
                    double y_offset, double y_scale);
// The same rewrite with the points as fractions of the plot's spans: (i / x_span,
// (samples[i] − y_offset) / y_span), i from 0, each quotient worked out as written here.
bool RewriteSampleFractions(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_span,
                            double y_offset, double y_span, bool wide);
bool RewriteSampleFractions(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_span,
                            double y_offset, double y_span);
// Whether this processor has AVX2.
bool HasWideUnits();

// The versions of a graph's curves (as CXYDataChart::UpdateData takes them): a curve that
// changed takes the next one, never 0 and never one given before.
class CCurveVersions
{
public:
    uint64_t Next() { return ++m_last; }
    // version itself when unchanged, the next one otherwise.
    uint64_t After(uint64_t version, bool changed) { return changed || version == 0 ? Next() : version; }

private:
    uint64_t m_last = 0;
};

} // namespace curverewrite
