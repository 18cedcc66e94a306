// The pixels a 1-pixel trace ordered by x sets, as one run of rows per pixel column.
#pragma once

#include <vector>

class wxGraphicsPath;

// A trace dense enough to zigzag down every pixel column strokes slowly: the toolkit's
// stroker turns every vertex into a join and scans every segment row by row. Where the
// trace's path is x-ordered, its 1-pixel stroke sets in each column one run of rows, the
// pixels whose centre lies within half a pixel of the path; filled as one rectangle per
// column those runs set the same pixels.
//
// Pixel (c, r) has its centre at x = c, y = r in the chart's coordinates: the toolkit draws
// 1-pixel lines half a pixel to the right and down, so a line through x = c lands in
// column c. The path's joins and ends are round; where the toolkit rounds them differently
// a pixel at half a pixel's distance may differ.
class CTraceColumnRuns
{
public:
    // Starts a trace across a chart of the size.
    void Begin(double width, double height);
    // The next vertex of the path (x not left of the previous one; a vertex that is not
    // a number is left out).
    void Add(double x, double y);
    // One rectangle per pixel column that holds a run.
    void AddRectangles(wxGraphicsPath& path) const;
    // Calls run(column, top row, bottom row) for every column that holds a run, left to
    // right, its rows inside the chart.
    template <class Run> void ForEachRun(Run run) const
    {
        for (int c = 0; c < m_columns; ++c) {
            int top = 0;
            int bottom = 0;
            if (RowsOf(c, top, bottom))
                run(c, top, bottom);
        }
    }

private:
    // The rows of the column's run that lie inside the chart; false when it has none.
    bool RowsOf(int column, int& top, int& bottom) const;
    // The rows within half a pixel of the segment and of its end, column by column; its
    // start's were added with the segment before.
    void AddSegment(double ax, double ay, double bx, double by);
    void AddRows(long column, double above, double below);

    int m_columns = 0;
    int m_rows = 0;
    // Per column the open range of y whose pixels the path covers; empty while above is
    // not less than below.
    std::vector<double> m_above;
    std::vector<double> m_below;
    bool m_started = false;
    double m_last_x = 0.0;
    double m_last_y = 0.0;
};
