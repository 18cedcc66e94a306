// The small placing rules that every graph of the metabolic analysis dialog shares.
#pragma once

#include "CMetabolicColumns.h"
#include "CMultiYAxisPanel.h"
#include "CZvoOnlineCalcData.h"

#include <wx/colour.h>
#include <wx/geometry.h>

#include <cmath>
#include <vector>

namespace metabolic_graph {

const wxColour GREY(192, 192, 192);
constexpr int DOTS = 0;
constexpr int THIN_LINE = 2;
constexpr int ZONE_STRIP = 9;
constexpr int FILLED = 14;

// A value's place on an axis as a fraction; not a number when the axis has no range, so
// that the point is left out rather than divided by zero.
inline double Place(double v, double min, double max)
{
    const double span = max - min;
    if (!(span != 0) || !std::isfinite(span))
        return std::nan("");
    return (v - min) / span;
}

inline bool Finite(const wxPoint2DDouble& p)
{
    return std::isfinite(p.m_x) && std::isfinite(p.m_y);
}

// Points that cannot be placed (a ratio over 0, an axis without range) are left out.
inline void Append(std::vector<wxPoint2DDouble>& points, double x, double y)
{
    const wxPoint2DDouble p(x, y);
    if (Finite(p))
        points.push_back(p);
}

inline double Cell(const std::vector<double>& row, int column)
{
    return CMetabolicColumns::Cell(row, column, std::nan(""));
}

inline CYaxisData Axis(const wxString& title, double max, double min, const wxColour& colour)
{
    CYaxisData axis;
    axis.m_title = title;
    axis.m_ymax = float(max);
    axis.m_ymin = float(min);
    axis.m_colour = CZvoColour(colour.Red(), colour.Green(), colour.Blue());
    return axis;
}

// The breath-by-breath long label of a result column, as the catalog holds it.
inline wxString LongLabel(int column)
{
    return CZvoOnlineCalcData::Online_MB_Long_Labels[size_t(column)];
}

} // namespace metabolic_graph
