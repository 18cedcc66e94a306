// The outline of a line as the series cover map reads it.
#include "CLineOutline.h"

#include <algorithm>
#include <cmath>

void CLineOutline::Read(const std::vector<wxPoint2DDouble>& points)
{
    m_boxes.resize(points.size() / BLOCK);
    m_increasing = ReadBlocks(points.data(), points.size(), m_boxes.data());
    m_count = points.size();
}

bool CLineOutline::ReadBlocks(const wxPoint2DDouble* p, size_t n, Box* boxes)
{
    // Four points at a time, each on bounds of its own (a bound waits on the one before it),
    // held in registers; without branches: the first point is held against itself (a
    // block's second point then tells a first x that is not a number).
    static_assert(BLOCK % 4 == 0, "a block is read four points at a time");
    bool up = true;
    const auto lane = [p, &up](size_t i, bool& numbers, double& low, double& high) {
        const double y = p[i].m_y;
        up &= p[i].m_x >= p[i == 0 ? 0 : i - 1].m_x;
        numbers &= y == y;
        low = std::min(low, y);
        high = std::max(high, y);
    };
    for (size_t b = 0; b < n / BLOCK; ++b) {
        const size_t first = b * BLOCK;
        double low0 = p[first].m_y, low1 = p[first + 1].m_y, low2 = p[first + 2].m_y, low3 = p[first + 3].m_y;
        double high0 = low0, high1 = low1, high2 = low2, high3 = low3;
        bool numbers = true;
        for (size_t i = first; i < first + BLOCK; i += 4) {
            lane(i, numbers, low0, high0);
            lane(i + 1, numbers, low1, high1);
            lane(i + 2, numbers, low2, high2);
            lane(i + 3, numbers, low3, high3);
        }
        // x never goes back (and is a number): the block's first and last bound it.
        Box& box = boxes[b];
        box.left = p[first].m_x;
        box.right = p[first + BLOCK - 1].m_x;
        box.low = numbers ? std::min(std::min(low0, low1), std::min(low2, low3)) : std::nan("");
        box.high = std::max(std::max(high0, high1), std::max(high2, high3));
    }
    for (size_t i = std::max<size_t>(n / BLOCK * BLOCK, 1); i < n; ++i)
        up = up && p[i].m_x >= p[i - 1].m_x;
    return up;
}
