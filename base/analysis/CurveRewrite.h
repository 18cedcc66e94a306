// Curves a graph builds again at every change, rewritten in place so that a chart can tell
// which of them changed.
#pragma once

#include <wx/geometry.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace curverewrite {

// Makes the curve the n points point(0) ... point(n − 1), in order, storing only the points
// that differ from the ones it holds (a point that is not a number always differs); true
// when any point or the count changed. A rebuild that leaves a curve as it was writes
// nothing to it.
template <class Point> bool Rewrite(std::vector<wxPoint2DDouble>& curve, size_t n, Point&& point)
{
    bool changed = curve.size() != n;
    curve.resize(n);
    wxPoint2DDouble* held = curve.data();
    for (size_t i = 0; i < n; ++i) {
        const wxPoint2DDouble p = point(i);
        if (!(held[i].m_x == p.m_x && held[i].m_y == p.m_y)) {
            held[i] = p;
            changed = true;
        }
    }
    return changed;
}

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
