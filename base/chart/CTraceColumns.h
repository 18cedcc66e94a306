// A trace's samples gathered per pixel column: the first, lowest, highest and last number.
#pragma once

#include "CTraceExtremesSummary.h"

#include <wx/geometry.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// What a dense trace needs of the samples that fall into one pixel column: the first and
// the last number (the ends it joins to its neighbours with) and the lowest and highest
// number (the run it covers). Values that are not numbers are left out; a column without a
// number has lowest > highest and draws nothing, so that a gap of such values stays a gap.
// Infinite values are numbers: they reach the strip's edge.
struct TraceColumn
{
    float first;
    float lowest;
    float highest;
    float last;
    // Where the first and the last number stand: pixels from the column's centre (within
    // half a pixel), so that the joins between columns cross the boundary where the line
    // through the samples does.
    float first_at;
    float last_at;

    bool HasNumber() const { return lowest <= highest; }
    // A column without a number.
    static TraceColumn None();
};

// Which samples fall into which pixel column. Sample k of a trace of count samples drawn
// across width pixels stands at x = k × (width / (count − 1)), and pixel column x holds
// the samples from x − 0.5 to x + 0.5, counted from the column whose centre the grid's
// origin sample lies nearest. The grid can be anchored to a running sample count
// (Anchored), so that the columns of a window that moves on by whole columns keep their
// samples: a live picture then shifts instead of being drawn anew.
class CTraceColumnGrid
{
public:
    // Column 0 holds the samples nearest x = 0: the stored display's columns.
    CTraceColumnGrid(int64_t count, double width);
    // Pixel column 0 is the column that holds the sample start, of a grid whose column 0
    // is centred on sample 0 of the running count: the window's samples lie within half a
    // pixel of where the stored display's grid puts them.
    static CTraceColumnGrid Anchored(int64_t count, double width, int64_t start);

    // Samples per column.
    double PointsPerColumn() const { return m_points_per_column; }
    // The running column number of pixel column 0 (0 for the stored display's grid).
    int64_t FirstColumn() const { return m_first_column; }
    // The trace's first sample of pixel column x (relative to the window start, which
    // Anchored sets).
    int64_t Begin(int64_t x) const;
    // The pixel column of window sample k.
    double ColumnOf(int64_t k) const
    {
        return static_cast<double>(k + m_start) / m_points_per_column - static_cast<double>(m_first_column);
    }

private:
    CTraceColumnGrid(double points_per_column, int64_t first_column, int64_t start);
    double m_points_per_column;
    int64_t m_first_column;
    int64_t m_start;
};

// Which window samples each of a grid's columns holds over a trace of count samples, and
// where a column's first and last sample stand (first_at and last_at where those are
// numbers): worked out once for the traces of one length read on one grid, as the sweeps
// of a scope strip are.
class CTraceColumnSpans
{
public:
    CTraceColumnSpans(const CTraceColumnGrid& grid, int64_t count, int columns);

    const CTraceColumnGrid& Grid() const { return m_grid; }
    int64_t Count() const { return m_count; }
    int Columns() const { return static_cast<int>(m_first_at.size()); }
    // The first sample of column x (x up to Columns(), the last the end of the samples),
    // clipped to 0 … count.
    int64_t Begin(size_t x) const { return m_begins[x]; }
    // Where column x's first sample and last sample stand, from its centre.
    float FirstAt(size_t x) const { return m_first_at[x]; }
    float LastAt(size_t x) const { return m_last_at[x]; }
    // How many columns, from column 0 on, start at or before sample k.
    size_t ColumnsFrom(int64_t k) const;

private:
    CTraceColumnGrid m_grid;
    int64_t m_count;
    std::vector<int64_t> m_begins;
    std::vector<float> m_first_at;
    std::vector<float> m_last_at;
};

// The columns of a trace, built from its samples; every builder fills columns 0 to
// columns − 1, where samples outside those held are missing (a column of missing samples
// only has no number).
namespace zvochart {

// A trace is dense (drawn as column runs) from one sample per pixel column on; a sparser
// trace keeps its stroked line.
bool IsDenseTrace(int64_t count, double width);

// The values count consecutive floats hold.
void ColumnsOfValues(const float* values, int64_t count, const CTraceColumnGrid& grid, int columns,
                     std::vector<TraceColumn>& into);
// The values of a deque from position first on (positions outside it are missing).
void ColumnsOfValues(const std::deque<float>& values, int64_t first, int64_t count, const CTraceColumnGrid& grid,
                     int columns, std::vector<TraceColumn>& into);
// The same read on spans worked out before: window sample k is deque position first + k.
void ColumnsOfValues(const std::deque<float>& values, int64_t first, const CTraceColumnSpans& spans,
                     std::vector<TraceColumn>& into);
// The values a summary holds: each column's extremes read from its blocks.
void ColumnsOfSummary(const CTraceExtremesSummary& summary, int64_t count, const CTraceColumnGrid& grid, int columns,
                      std::vector<TraceColumn>& into);

// The columns of a trace given by its vertices in pixels, left to right (x not decreasing),
// each moved by shift in x and y first: a vertex at x stands in pixel column c where x lies
// from c − 0.5 up to c + 0.5, and its y is the value the column holds (so that the rows
// are drawn with TraceRowMapping{1, 0}). A vertex whose y is not a number is left out. The
// vertices of each column's first, lowest, highest and last sample (CTraceVertexPicker)
// give the columns of every sample.
void ColumnsOfVertices(const std::vector<wxPoint2DDouble>& vertices, double shift, int columns,
                       std::vector<TraceColumn>& into);

// The values of window samples from … to − 1 of a ring that the recording worker writes
// meanwhile, read through the rings' atomic access: window sample k is ring position
// (start + k) wrapped at wrap; positions from held on and window samples from count on
// are missing.
struct RingWindow
{
    const std::deque<float>* ring;
    int64_t held;
    int64_t wrap;
    // The ring position of window sample 0, and the window's samples.
    int64_t start;
    int64_t count;
};
// Pixel column x of the grid from the window's samples from … to − 1.
TraceColumn ColumnOfRing(const RingWindow& window, const CTraceColumnGrid& grid, int x, int64_t from, int64_t to);

// The lowest and highest number among n values; +inf and −inf when none is a number.
// Four lanes twice over: a trace's values stream through here.
void PieceExtremes(const float* values, size_t n, float& lowest, float& highest);


} // namespace zvochart
