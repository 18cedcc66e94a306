// How the two cycle thresholds of an online calculation sit on its set-up preview.
#pragma once

// The preview draws a channel from the bottom (its display minimum) to the top (its
// display maximum); a horizontal cursor's position runs from -1 at the bottom to +1 at the
// top. A threshold is stored either as a percentage of the display range or as a value in
// the channel's units. The range is the one taken from the channel when the preview was
// filled; a range of zero span (a channel showing one value) puts every cursor in the
// middle and every absolute threshold at that value.
class COnlineThresholdCursor
{
public:
    COnlineThresholdCursor() = delete;

    // The clamp of the pressure set-ups: a cursor never sits on the chart's edge, where it
    // could not be grabbed.
    static constexpr float EDGE_CLAMP = 0.975f;

    // (c + 1) x 100 / 2, the product in single precision as the calculators expect.
    static double PercentFromPosition(float position);
    // ymin + ((ymax - ymin) x (c + 1)) / 2, the product in single precision, the sum in
    // double.
    static double AbsoluteFromPosition(float position, float ymin, float ymax);

    // t / 50 - 1, in single precision; held to +-clamp when clamp is above 0.
    static float PositionFromPercent(double threshold, float clamp);
    // 2 x (t - ymin) / (ymax - ymin) - 1, in single precision; held to +-clamp when clamp is
    // above 0; 0 (the middle) for a range of zero span.
    static float PositionFromAbsolute(double threshold, float ymin, float ymax, float clamp);
};
