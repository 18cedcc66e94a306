// Thresholds drawn as horizontal level cursors on a channel's preview chart.
#pragma once

// A chart shows its channel from the bottom ymin (level -1) to the top ymax (level +1) of
// its Y scale; a threshold value is drawn at its level and a dragged level is read back as
// a value. A scale whose top equals its bottom (or is no number) has no levels: both
// conversions then answer false and leave their result alone, so the cursors and the
// fields stay where they were.
class CThresholdLevel
{
public:
    CThresholdLevel() = delete;

    // (value - ymin) * 2 / (ymax - ymin) - 1, handed to the chart in single precision.
    static bool ToLevel(double value, double ymin, double ymax, float& level);
    // ymin + (ymax - ymin) * (level + 1) / 2.
    static bool ToValue(float level, double ymin, double ymax, double& value);
};
