// Dense traces written straight into a picture's pixels, one run of rows per pixel column.
#pragma once

#include "CTraceColumns.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture's 32-bit pixels 0xffRRGGBB in native order (the layout of an opaque cairo
// image surface), its rows stride bytes apart.
struct TracePixels
{
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;

    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride); }
};

// Where a trace's values land: the row whose centre lies at y = scale × value + offset (row
// r's centre at y = r); a negative scale puts higher values higher up.
struct TraceRowMapping
{
    double scale = 1.0;
    double offset = 0.0;
};

// A trace with at least one sample per pixel column, drawn from its columns (TraceColumn):
// each column sets the rows within half the pen width of its samples' run from lowest to
// highest value and of the segments that join the columns' ends, as a round pen stroked
// through every sample would at the column's centre (a wider pen also reaches the
// columns beside). Where a column's extreme lies near its edge the stroke may reach a row
// less; a column without a number breaks the line.
//
// Traces of one colour added one after another share a column's run where theirs overlap
// or touch, so that many overlaid traces write each pixel about once. Nothing is kept
// from one Begin to the next: the caller keeps the columns.
class CDenseTraceRenderer
{
public:
    // Starts writing into the pixel columns from … to − 1 of the picture.
    void Begin(const TracePixels& pixels, int from, int to);
    // A trace whose column x (of those given) is pixel column x, in the colour (0xRRGGBB)
    // and pen width (at least 1). Columns beyond the picture's are read for their joins.
    void Add(const std::vector<TraceColumn>& columns, const TraceRowMapping& rows, uint32_t colour, int pen_width);
    // Writes the runs that wait for a later trace of their colour.
    void Finish();

    // The rows of pixel column x of a trace, inside a picture of the height; false where
    // the column sets none.
    static bool ColumnRows(const std::vector<TraceColumn>& columns, int x, const TraceRowMapping& rows, int pen_width,
                           int height, int& top, int& bottom);

private:
    void Write(int x, int top, int bottom) const;

    TracePixels m_pixels;
    int m_from = 0;
    int m_to = 0;
    // The runs of the traces of the last colour added, per column from m_from on; top >
    // bottom where none.
    bool m_pending = false;
    uint32_t m_colour = 0;
    std::vector<int> m_top;
    std::vector<int> m_bottom;
};
