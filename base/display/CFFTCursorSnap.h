// The FFT window's time cursors snapped to whole FFT lengths after a drag.
#pragma once

// Static only. GUI thread only, like the shared cursors it is given.
class CFFTCursorSnap
{
public:
    CFFTCursorSnap() = delete;

    // With cursors first < second on a display of `points` points and an FFT length n
    // below `points`: second moves to first plus the nearer whole number of FFT lengths
    // that stays on the display; a span shorter than n becomes n, moved left when it
    // would leave the display.
    static void Snap(long& first, long& second, long n, long points);
};
