// The visible part of the FFT window's spectrum: a frequency range as fractions of the
// spectrum and a power range, with the window's zoom, scroll and scale rules.
#pragma once

#include <vector>

// Fractions run from 0 (0 Hz) to 1 (half the display speed). Products are formed in single
// precision before they are truncated, as the spectrum bins and the scroll bar count them.
// The rules that need the spectrum's extremes leave the power range unchanged on an empty
// spectrum.
class CFourierRange
{
public:
    // The whole spectrum over the power range 0 to 1.
    void Reset();

    // The fractions within 0 to 1 and the power range not below 0.
    void Clamp();
    // Both ends on whole spectrum values, with e values per unit fraction.
    void SnapToValues(float e);

    // ---- Frequency range.
    void HalfDisplay();
    void DoubleDisplay();
    // The range between two spectrum values of n; nothing on an empty spectrum.
    void ZoomBetween(long first, long second, size_t n);
    void ShowAllFrequencies();
    // The range between two frequencies at the display speed.
    void SetFrequencies(float min_hz, float max_hz, float speed);
    // One spectrum value left (step < 0) or right, of e per unit fraction, keeping the
    // width; the range ends at 1 at most.
    void ScrollLine(int step, float e);
    // The range starting at scroll position `thumb`, counted in spectrum values.
    void ScrollTo(int thumb, float e);

    // ---- Power range.
    void ZoomIn();
    // Twice the span about the centre, limited by the spectrum's extremes.
    void ZoomOut(const std::vector<double>& spectrum);
    // The visible values with 10 % above the largest and down to 80 % of the smallest.
    void AutoScale(const std::vector<double>& spectrum);
    // A vertical drag by `offset`; a range pushed below 0 keeps its span and starts at 0.
    void Offset(float offset);

    float m_x_start = 0.0f;
    float m_x_end = 1.0f;
    float m_y_min = 0.0f;
    float m_y_max = 1.0f;

private:
    // Keeps the width w and ends at 1 at most.
    void EndAfterStart(float width);
};
