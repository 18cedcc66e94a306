// The breath-finding levels of the oxygen-uptake and carbon-dioxide-output channels.
#pragma once

// A breath is found on the gas signal by an upper and a lower crossing level: a threshold
// with a band of the tolerance's width around it. The set-up gives both in the gas channel's
// units (absolute) or in percent of its displayed range, 0 % at the bottom of the scale and
// 100 % at the top; the preview chart shows a percentage p as the level (p - 50) / 50.
// A range of no height (top = bottom) converts nothing: Usable answers false.
struct CMetabolicOutputLevels
{
    float top = 0;
    float bottom = 0;

    float Range() const { return top - bottom; }
    bool Usable() const;

    // Percent of the range and back; the tolerance, a width, has no bottom term.
    double ThresholdPercent(double threshold) const;
    double TolerancePercent(double tolerance) const;
    double ThresholdValue(double percent) const;
    double ToleranceValue(double percent) const;

    // The crossing levels of a threshold and tolerance in percent, as stored on OK.
    void Levels(double threshold_percent, double tolerance_percent, double& upper, double& lower) const;
    // The same in single precision, as the levels are refreshed when the set-up opens.
    void LevelsSingle(double threshold_percent, double tolerance_percent, double& upper, double& lower) const;

    static double ChartLevel(double percent) { return (percent - 50) / 50; }
    static double PercentOfLevel(double level) { return (level + 1) * 50; }
};
