// Reading a base chart's picture: the rows or columns of a colour, runs of them, and a
// chart fixture with a display channel of its own.
#pragma once

#include "ChartTestSupport.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CZvoBaseChart.h"
#include "ZvoColourConversion.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace charttest {

// Colours the drawing tests give their traces, apart from the grid's greys and black.
const wxColour TRACE_COLOUR(10, 160, 30);
const wxColour SECOND_TRACE_COLOUR(200, 40, 160);
const wxColour GRID_COLOUR(210, 210, 210);
// The grid colour made lighter for the minor lines: 255 + 0.4 × (210 − 255).
const wxColour MINOR_GRID_COLOUR(237, 237, 237);

inline bool SameColour(const wxColour& a, const wxColour& b, int tolerance = 0)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

// The rows of column x (or the columns of row y) whose pixel is of the colour.
inline std::vector<int> RowsOfColour(const wxImage& image, int x, const wxColour& colour)
{
    std::vector<int> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (SameColour(PixelAt(image, x, y), colour))
            rows.push_back(y);
    }
    return rows;
}

inline std::vector<int> ColumnsOfColour(const wxImage& image, int y, const wxColour& colour)
{
    std::vector<int> columns;
    for (int x = 0; x < image.GetWidth(); ++x) {
        if (SameColour(PixelAt(image, x, y), colour))
            columns.push_back(x);
    }
    return columns;
}

inline std::vector<int> DarkColumns(const wxImage& image, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < image.GetWidth(); ++x) {
        if (IsDark(PixelAt(image, x, y)))
            columns.push_back(x);
    }
    return columns;
}

inline int CountOfColour(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            count += SameColour(PixelAt(image, x, y), colour) ? 1 : 0;
    }
    return count;
}

// The smallest rectangle of the area that holds every dark pixel (the ink of black text
// and lines); empty when there is none.
inline wxRect DarkBox(const wxImage& image, const wxRect& area)
{
    return BoxOfPixels(image, area, [](const wxColour& c) { return IsDark(c); });
}

// What the drawing does on a white 24-bit bitmap of the size, with a graphics context
// without antialiasing, as the charts paint.
inline wxImage PaintOnWhite(int width, int height, const std::function<void(wxGraphicsContext*)>& draw)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        draw(gc.get());
    }
    return bitmap.ConvertToImage();
}

// Whether two pictures hold the same pixels, and how many pixels differ.
inline int PixelsApart(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight() + b.GetWidth() * b.GetHeight();
    int apart = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const size_t count = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
    for (size_t i = 0; i < count; ++i, p += 3, q += 3)
        apart += p[0] == q[0] && p[1] == q[1] && p[2] == q[2] ? 0 : 1;
    return apart;
}

// Consecutive positions as runs (first, last).
inline std::vector<std::pair<int, int>> Runs(const std::vector<int>& positions)
{
    std::vector<std::pair<int, int>> runs;
    for (const int p : positions) {
        if (!runs.empty() && p == runs.back().second + 1)
            runs.back().second = p;
        else
            runs.emplace_back(p, p);
    }
    return runs;
}

// True when every expected position has a run within a pixel of it and no run stands
// elsewhere: a 1-pixel line may land a pixel either side.
inline bool LinesAt(const std::vector<std::pair<int, int>>& runs, std::vector<double> expected)
{
    std::sort(expected.begin(), expected.end());
    if (runs.size() != expected.size())
        return false;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].first > expected[i] + 1 || runs[i].second < expected[i] - 1)
            return false;
    }
    return true;
}

// A test frame with charts of given sizes and one valid display channel on the range -1 to
// 1 in TRACE_COLOUR, whose title is "ECG".
class BaseChartDrawingTest : public ChartTest
{
protected:
    BaseChartDrawingTest() : m_channel(TestDisplayWindow(), 0, 0, &m_units, nullptr)
    {
        SetRange(m_units, m_channel, 1, -1);
        m_units.m_colour = ToZvoColour(TRACE_COLOUR);
        m_units.SetTitle("ECG");
    }

    static void SetRange(CChannelUnitsSettings& units, CDisplayChannel& channel, double ymax, double ymin)
    {
        units.m_display_max = ymax;
        units.m_display_min = ymin;
        channel.m_y_span = ymax - ymin;
    }

    // The grid divisions of the document's settings, which every new chart copies.
    void SetDocumentGrid(int value_divisions, int time_divisions)
    {
        m_document.GetDisplaySettings().m_num_divisions = value_divisions;
        m_document.GetDisplaySettings().m_num_time_divisions = time_divisions;
    }

    // A chart of the size, laid out, without cursors; owned by the frame.
    CZvoBaseChart& NewChart(int width, int height)
    {
        auto* chart = new CZvoBaseChart(m_frame, wxID_ANY, wxDefaultPosition, wxSize(width, height));
        SizeChart(*chart, width, height);
        chart->m_num_cursors = 0;
        return *chart;
    }

    // The channel's display buffer holds the values; the shared point count is theirs.
    static void Show(CDisplayChannel& channel, const std::vector<float>& values)
    {
        channel.ReserveDataSize(static_cast<int>(values.size()), 1);
        for (const float v : values)
            channel.AddData(v);
    }

    // What the chart draws on a white bitmap larger by the margin to the right and below:
    // lines on the bottom and right edges fall into the first rows and columns outside.
    static wxImage PictureWithMargin(CZvoBaseChart& chart, int margin)
    {
        return PaintOnWhite(static_cast<int>(chart.m_width) + margin, static_cast<int>(chart.m_height) + margin,
                            [&chart](wxGraphicsContext* gc) { chart.Draw(gc); });
    }

    static wxImage Picture(CZvoBaseChart& chart) { return chart.GetBitmap().ConvertToImage(); }

    CChannelUnitsSettings m_units;
    CDisplayChannel m_channel{TestDisplayWindow()};
};

} // namespace charttest
