// The two level cursors of the small charts on which the find and event pages set a
// channel's high and low thresholds.
#pragma once

class CZvoBaseChart;

// The cursors stand at the levels of the two thresholds within the channel's range
// [ymin, ymax]; a range without height has no levels, and then nothing is placed or read.
class CThresholdCursors
{
public:
    // Moves the chart's cursors to the levels of high and low.
    static void Place(CZvoBaseChart& chart, double high, double low, double ymin, double ymax);
    // The values at the chart's first two cursors, the higher one as high: the lines may
    // cross. False, leaving high and low alone, when the chart has fewer than two cursors
    // or the range has no height.
    static bool Read(CZvoBaseChart& chart, double ymin, double ymax, double& high, double& low);
};
