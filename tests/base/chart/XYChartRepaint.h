// A full repaint of an XY chart that keeps its picture of series numbers from paint to paint.
#pragma once

#include "ChartTestSupport.h"

#include "CXYDataChart.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace charttest {

// What the chart draws when nothing is kept: a size change there and back makes it lay every
// series in anew at its own size.
inline wxImage FullRepaint(CXYDataChart& chart)
{
    const int w = static_cast<int>(chart.m_width);
    const int h = static_cast<int>(chart.m_height);
    const uint64_t builds = chart.CoverBuilds();
    SizeChart(chart, w + 3, h + 2);
    chart.GetBitmap();
    SizeChart(chart, w, h);
    const wxImage full = chart.GetBitmap().ConvertToImage();
    if (chart.ReducesSeries())
        EXPECT_EQ(chart.CoverBuilds(), builds + 2);
    return full;
}

} // namespace charttest
