// The arithmetic of the main chart panel's stack of strips, free of windows: heights from
// the weights of a view, a sash drag turned into new weights, and a point turned into the
// strip under it.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class CChartPanelLayout
{
public:
    // The panel has room for this many strips; later entries of a view are not shown.
    static constexpr int MAX_STRIPS = 256;
    // Every shown strip is at least this high; a minimised one exactly.
    static constexpr int MIN_STRIP_HEIGHT = 23;
    // A point this far below a strip's top edge still belongs to the strip above.
    static constexpr int HIT_OFFSET = 22;

    // How many of a view's entries get a strip.
    static int ShownEntries(size_t entries);

    // The heights of the strips of the weights given: the height above 23 pixels per strip
    // is shared in proportion to the weights (in single precision, truncated). When the
    // weights have no positive sum the share is equal and every weight becomes 1.0. A panel
    // lower than 23 pixels per strip gives every strip 23 pixels.
    static std::vector<int> StripHeights(int client_height, std::vector<float>& weights);

    // A drag of strip i's bottom sash to dragged_height: strip i's new height, bounded by
    // the room of the panel, at least 23 (23 when the drag was out of range), taken from
    // the strips below in turn, each down to 23, or given to strip i + 1 when it shrinks.
    // present holds the shown strips' present heights, stored the heights of the last
    // layout, which receive the new ones. False, and nothing changed, when strip i has no
    // shown strip below it.
    static bool DragSash(int client_height, int i, int dragged_height, bool out_of_range,
                         const std::vector<int>& present, std::vector<int>& stored);

    // The weights of the stored heights: each height above 23 pixels over their sum; all
    // 1.0 when no strip stands above 23 pixels.
    static std::vector<float> WeightsFromHeights(const std::vector<int>& stored);

    // The strip whose hit rectangle (its rectangle moved 22 pixels down) holds the point
    // first, or -1.
    static int StripAtPoint(const std::vector<wxRect>& strips, const wxPoint& point);

    // Where y lies in a trace area starting at top with the height given; 0 above it, not
    // limited below.
    static double TraceFraction(int y, int top, int height);
};
