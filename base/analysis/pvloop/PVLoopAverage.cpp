#include "PVLoopAverage.h"

#include <algorithm>

namespace PVLoopAverage {

int64_t SampleOfPoint(int64_t a, int64_t b, int64_t p)
{
    const int64_t q = TICKS / (b - a);
    // Point p is taken at tick 1000 p + 1; the k-th advance happens at tick k q + 1, before
    // that tick's take; the walk ends after the tick at which the held sample became b.
    const int64_t tick = NUM_POINTS * p + 1;
    const int64_t held = q > 0 ? a + (tick - 1) / q : a + tick;
    // Held at b, the walk went on only when b came on this very tick.
    if (held > b || (held == b && q > 0 && NUM_POINTS * p != (b - a) * q))
        return -1;
    return held;
}

std::vector<CycleGraphPoint> Compute(const std::vector<int>& starts, const std::vector<bool>& checked,
                                     const std::deque<float>& pressure, const std::deque<float>& volume,
                                     const PVLoopGraphRange& range)
{
    std::vector<CycleGraphPoint> points(static_cast<size_t>(NUM_POINTS));
    const int64_t available = int64_t(std::min(pressure.size(), volume.size()));
    auto add = [&](size_t p, int64_t s) {
        if (s < 0 || s >= available)
            return;
        points[p].x += range.X(volume[size_t(s)]);
        points[p].y += range.Y(pressure[size_t(s)]);
    };
    int count = 0;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        if (i >= checked.size() || !checked[i])
            continue;
        const int64_t a = starts[i];
        const int64_t b = starts[i + 1];
        add(0, a);
        ++count;
        if (b <= a)
            continue;
        for (int64_t p = 1; p < NUM_POINTS; ++p) {
            const int64_t s = SampleOfPoint(a, b, p);
            if (s < 0)
                break;
            add(size_t(p), s);
        }
    }
    if (count == 0)
        return {};
    for (CycleGraphPoint& point : points) {
        point.x /= count;
        point.y /= count;
    }
    points.push_back(points.front());
    return points;
}

} // namespace PVLoopAverage
