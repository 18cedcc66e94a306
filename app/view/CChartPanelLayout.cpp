/*
 * Divides a panel's height among stacked strips and maps mouse positions back onto them, using
 * plain numbers only. Weights and heights feed each other: StripHeights turns weights into pixels,
 * DragSash edits the stored pixels, and WeightsFromHeights turns those back into weights for the
 * next layout. No state is kept here, so the caller holds both vectors between calls.
 */
#include "CChartPanelLayout.h"

#include <algorithm>
#include <cmath>

int CChartPanelLayout::ShownEntries(size_t entries)
{
    return static_cast<int>(std::min(entries, static_cast<size_t>(MAX_STRIPS)));
}

// With client_height 300 and weights 1, 1 and 2, three strips reserve 69 pixels and share 231,
// which gives 80, 80 and 138. Truncation leaves 2 pixels unused here.
std::vector<int> CChartPanelLayout::StripHeights(int client_height, std::vector<float>& weights)
{
    const int n = static_cast<int>(weights.size());
    std::vector<int> heights(weights.size(), MIN_STRIP_HEIGHT);
    if (n == 0)
        return heights;
    float sum = 0.0f;
    for (float weight : weights)
        sum += weight;
    // The negated comparison also catches a NaN sum, which a plain sum <= 0 would let through to
    // the division.
    if (!(sum > 0.0f) || !std::isfinite(sum)) {
        // Every strip minimised: no share is defined, so all come back to the normal size.
        std::fill(weights.begin(), weights.end(), 1.0f);
        sum = static_cast<float>(n);
    }
    const float spare = static_cast<float>(std::max(0, client_height - MIN_STRIP_HEIGHT * n));
    for (int i = 0; i < n; ++i) {
        const float height = weights[static_cast<size_t>(i)] / sum * spare + static_cast<float>(MIN_STRIP_HEIGHT);
        heights[static_cast<size_t>(i)] = static_cast<int>(height);
    }
    return heights;
}

bool CChartPanelLayout::DragSash(int client_height, int i, int dragged_height, bool out_of_range,
                                 const std::vector<int>& present, std::vector<int>& stored)
{
    const int n = static_cast<int>(present.size());
    if (i < 0 || i + 1 >= n || stored.size() < present.size())
        return false;
    int height = std::min(dragged_height, client_height - MIN_STRIP_HEIGHT * n);
    if (height < MIN_STRIP_HEIGHT || out_of_range)
        height = MIN_STRIP_HEIGHT;
    stored[static_cast<size_t>(i)] = height;
    int delta = height - present[static_cast<size_t>(i)];
    // With present heights 100, 60, 60 and a new height of 145, delta 45 takes 37 from the next
    // strip and 8 from the last, leaving 23 and 52. A negative delta stops at strip i + 1, which
    // grows by that amount.
    for (int j = i + 1; j < n; ++j) {
        const int own = present[static_cast<size_t>(j)];
        const int room = own - MIN_STRIP_HEIGHT;
        if (delta < room) {
            stored[static_cast<size_t>(j)] = own - delta;
            break;
        }
        stored[static_cast<size_t>(j)] = MIN_STRIP_HEIGHT;
        delta -= room;
    }
    return true;
}

std::vector<float> CChartPanelLayout::WeightsFromHeights(const std::vector<int>& stored)
{
    float total = 0.0f;
    for (int height : stored)
        total += static_cast<float>(height - MIN_STRIP_HEIGHT);
    std::vector<float> weights(stored.size(), 1.0f);
    if (!(total > 0.0f))
        return weights;
    for (size_t k = 0; k < stored.size(); ++k)
        weights[k] = static_cast<float>(stored[k] - MIN_STRIP_HEIGHT) / total;
    return weights;
}

int CChartPanelLayout::StripAtPoint(const std::vector<wxRect>& strips, const wxPoint& point)
{
    for (size_t i = 0; i < strips.size(); ++i) {
        wxRect hit = strips[i];
        hit.y += HIT_OFFSET;
        if (hit.Contains(point))
            return static_cast<int>(i);
    }
    return -1;
}

double CChartPanelLayout::TraceFraction(int y, int top, int height)
{
    const double fraction = static_cast<double>(y - top) / static_cast<double>(height);
    // A height of 0 yields infinity or NaN, and both come back as 0.
    return fraction < 0 || !std::isfinite(fraction) ? 0.0 : fraction;
}
