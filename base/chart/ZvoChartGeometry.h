// Where the points of a chart's traces stand: the x of a point and the fraction of a point
// index, shared by the chart's loaders, drawing steps and cursor operations.
#pragma once

#include <cstdint>

namespace zvochart {

// A point index as a fraction of the display width: index / (points - 1). A display of
// one point has no width to divide; its point stands at the left edge (0).
inline double PointFraction(double location, double num_points)
{
    const double last = num_points - 1.0;
    return last == 0.0 ? 0.0 : location / last;
}

// The same in single precision, where the chart keeps its fractions so.
inline float PointFraction(float location, float num_points)
{
    const float last = num_points - 1.0f;
    return last == 0.0f ? 0.0f : location / last;
}

// The x in pixels of point k of n across width pixels: k × width / (n − 1), in double
// precision; 0 for a trace of one point.
inline double PointX(int64_t k, int64_t n, double width)
{
    return n <= 1 ? 0.0 : static_cast<double>(k) * width / static_cast<double>(n - 1);
}

// The visible online window of the rings as one paint sees it: the start and ring size
// are read once, so that the paint draws one window whatever the recording thread does
// meanwhile.
struct OnlineWindow
{
    int64_t start;
    int64_t size;
    int64_t points;

    // The ring position of the window's k-th sample: start + k, wrapped to the ring's
    // start once it reaches the ring's size.
    int64_t Position(int64_t k) const
    {
        const int64_t p = start + k;
        return p >= size ? p - size : p;
    }
};

} // namespace zvochart
