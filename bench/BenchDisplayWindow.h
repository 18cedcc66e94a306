// What the display window of a benchmark's document shows. Each document (each data module)
// has a window of its own, which its channels, charts and dialogs read: a benchmark that
// fills a document's channels sets that window, not TestDisplayWindow().
#pragma once

#include "CDisplayWindow.h"

namespace benchwindow {

// `window` shows `points` display points at `rate` points per second; returns it.
inline CDisplayWindow& ShowPoints(CDisplayWindow& window, int points, float rate)
{
    window.m_num_data_points = points;
    window.m_current_display_speed = rate;
    return window;
}

// The same with two cursors left unplaced, so that the analysis dialogs take the whole
// display.
inline CDisplayWindow& ShowWholeForAnalysis(CDisplayWindow& window, int points, float rate)
{
    ShowPoints(window, points, rate);
    window.m_num_cursors = 2;
    window.SetCursorPositions(-1, -1);
    return window;
}

} // namespace benchwindow
