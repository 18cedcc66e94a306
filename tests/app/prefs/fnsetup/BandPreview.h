// The band preview of the filter and power set-up dialogs painted into a bitmap, read along
// its middle row: which columns the band fills in the line colour and where the cursors stand.
#pragma once

#include "../../../base/chart/BaseChartPixels.h"
#include "FnSetupHarness.h"

#include "CZvoBaseChart.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zvotest::fnsetup {

struct BandPreview
{
    // The chart painted 500 x 100 on white.
    explicit BandPreview(CZvoBaseChart& preview)
        : chart(preview), image(PaintedChart(preview, 500, 100)), w(static_cast<int>(preview.m_width)),
          h(static_cast<int>(preview.m_height)),
          filled(charttest::ColumnsOfColour(image, h / 2, preview.m_line_colour)),
          cursors(charttest::ColumnsOfColour(image, h / 2, preview.m_cursor_colour))
    {
    }

    // The runs of the middle row's filled columns with the cursors' columns among them (the
    // cursors are drawn over the band's edges).
    std::vector<std::pair<int, int>> BandRuns() const
    {
        std::vector<int> columns = filled;
        columns.insert(columns.end(), cursors.begin(), cursors.end());
        std::sort(columns.begin(), columns.end());
        return charttest::Runs(columns);
    }

    CZvoBaseChart& chart;
    const wxImage image;
    // The plot's width and height.
    const int w;
    const int h;
    // The middle row's columns in the line colour and in the cursors' colour.
    const std::vector<int> filled;
    const std::vector<int> cursors;
};

} // namespace zvotest::fnsetup
