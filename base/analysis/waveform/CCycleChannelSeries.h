// The working series of the one-channel cycle modules (action potentials, calcium
// transients): the displayed values, their derivative and the raw-data chart's two traces.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

class CDisplayChannel;

// One value per display point of the main window, as 32-bit floats in the channel's units.
// GUI thread only, like the display buffers it reads.
class CCycleChannelSeries
{
public:
    // The channel's displayed values and its values scaled to its display range (0 to 1),
    // with that range; a null channel leaves every series empty.
    void ReadDisplay(const CDisplayChannel* channel, int num_points);
    // The same from values at hand.
    void TakeValues(const std::deque<float>& values, const std::vector<float>& scaled, double y_max, double y_min);

    // The derivative is the running slope of the values (0 for the first ten points); its
    // extremes are those of the slopes from point 10 on.
    void DeriveRunning(float rate);
    // The derivative is the toolkit's (half width 3) of the values; the extremes are those
    // of the running slope of the chart's upper trace read back in the channel's units.
    void DeriveSmoothed(float rate);
    // The derivative is the running slope (as DeriveRunning) and m_smoothed its moving average
    // of the given half width; the extremes are those of the averaged points only (the copied
    // edges do not count), and the chart's lower trace shows the averaged derivative.
    void DeriveRunningSmoothed(float rate, int half_width);

    int64_t NumPoints() const { return static_cast<int64_t>(m_values.size()); }

    std::deque<float> m_values;
    std::deque<float> m_derivative;
    // The averaged derivative of DeriveRunningSmoothed; empty otherwise.
    std::deque<float> m_smoothed;
    std::vector<float> m_scaled;
    double m_y_max = 0.0;
    double m_y_min = 0.0;
    // The derivative's extremes: in single precision, and as computed.
    float m_derivative_max = 0.0f;
    float m_derivative_min = 0.0f;
    double m_derivative_high = 0.0;
    double m_derivative_low = 0.0;
    // Three floats per point, two traces used: the channel in the upper half, its derivative
    // in the lower half (at the bottom when the derivative's extremes are equal).
    std::vector<float> m_chart;

private:
    // The running slope into m_derivative with its extremes, and the upper trace.
    void TakeRunningSlope(float rate);
    void FillLowerTrace(const std::deque<float>& derivative, double low, double high);
};
