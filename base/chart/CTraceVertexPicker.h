// The points of a trace ordered by x that its path needs at the width it is drawn in.
#pragma once

#include "CTraceExtremesSummary.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Point k of a trace of n points stands at x = k × width / (n − 1). When a trace holds more
// than MAX_POINTS_PER_COLUMN points per pixel column, a path through every point sets the
// same pixels (with a 1-pixel pen and no antialiasing; wider pens nearly so) as a path
// through each column's first, lowest, highest and last point, in the order they occur:
// the column's segments span its lowest to its highest value either way, and the segments
// between columns are the original ones. Column c holds the points from x = c − 0.5 to
// c + 0.5, where the toolkit draws them; the few points within 1/256 pixel of a boundary
// are all kept, as the path's grid may put them on either side. The picker finds those
// points; for a trace that is not that dense it keeps every point.
//
// It only compares values, so it serves any trace whose y is a linear function of the
// value, whatever its direction (an inverted range): the caller scales the kept points.
// Values that are not numbers are never a column's lowest or highest. A picker is reused
// from trace to trace; it keeps its index list between traces.
class CTraceVertexPicker
{
public:
    static constexpr int MAX_POINTS_PER_COLUMN = 4;

    // True when a trace of count points across width pixels is reduced to its columns'
    // extremes.
    static bool Reduces(int64_t count, double width);

    // Starts a trace of count points across width pixels.
    void Begin(int64_t count, double width);
    // The next n values of the trace, in order.
    void Add(const float* values, size_t n);
    // The next n points have no value (they lie beyond the values held): such a point can
    // be the first or last of its column, never its lowest or highest.
    void AddMissing(int64_t n);
    // The next n points are positions first … first + n − 1 of the summarized values (points
    // beyond the values held are missing): each column piece reads its extremes from the
    // summary instead of from every value.
    void AddSummarized(const CTraceExtremesSummary& summary, int64_t first, int64_t n);
    // Ends the trace (points not given yet count as missing); the kept point indices,
    // ascending.
    const std::vector<int64_t>& Finish();

    // A whole trace: point k is values[k], walked block by block; points beyond the
    // values held are missing.
    const std::vector<int64_t>& Pick(const std::deque<float>& values, int64_t count, double width);
    // Point k is values[first + k].
    const std::vector<int64_t>& Pick(const std::deque<float>& values, int64_t first, int64_t count, double width);
    const std::vector<int64_t>& Pick(const float* values, int64_t count, double width);
    // Point k is position k of the summarized values.
    const std::vector<int64_t>& Pick(const CTraceExtremesSummary& summary, int64_t count, double width);

    const std::vector<int64_t>& Kept() const { return m_kept; }

private:
    // A column's lowest or highest value and where it stands: resolved (at), or still to be
    // found in the piece of values that first held it, which stays readable.
    struct Extreme
    {
        bool set = false;
        float value = 0.0f;
        int64_t at = -1;
        const float* piece = nullptr;
        int64_t piece_start = 0;
        size_t piece_length = 0;
    };

    void StartColumn();
    void CloseColumn();
    // The next n values; values stay readable until the trace ends when stable, so that
    // where an extreme stands is looked up only once its column closes.
    void AddPiece(const float* values, int64_t n, bool stable);
    // The next n points join the open column; the column closes once they reach its end.
    void OpenPiece(int64_t n);
    void ClosePiece(int64_t n);
    void TakeFound(Extreme& extreme, float value, int64_t at);
    void Feed(const float* values, int64_t n, bool stable);
    void TakeExtreme(Extreme& extreme, float value, const float* values, int64_t n, bool stable);
    static void Resolve(Extreme& extreme);

    std::vector<int64_t> m_kept;
    int64_t m_count = 0;
    bool m_reduce = false;
    // Points per pixel: (count − 1) / width.
    double m_points_per_pixel = 0.0;
    // The next point to come, the column it belongs to and that column's end.
    int64_t m_index = 0;
    int64_t m_column = 0;
    int64_t m_column_end = 0;
    // The open column: its first and last point (-1 while empty), its lowest and highest
    // value and where they stand (unset while it holds no number).
    int64_t m_first = -1;
    int64_t m_last = -1;
    Extreme m_lowest;
    Extreme m_highest;
};
