// The spectrum chart of the FFT window.
#pragma once

#include "CZvoBaseChart.h"

#include <cstdint>
#include <vector>

// Draws the visible part of a spectrum (one value per frequency bin, owned by the FFT
// window) as a staircase, with two frequency cursors that carry a tick at the spectrum's
// level under them; the user drags the cursors, and the window converts between cursor
// fractions and bins. The frequency labels and the value axis are the window's axis
// panels. GUI thread only.
class CzvoFFTChart : public CZvoBaseChart
{
public:
    CzvoFFTChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = wxEmptyString,
                 int unused = 0);
    ~CzvoFFTChart() override;

    // ---- The base chart's slots this chart replaces, in their order.
    // Drags the two cursors (cursor 1 stays left of cursor 2, fractions within 0 to 1); the
    // control key pans the display in time. Refreshes and skips every event.
    void MouseEvent(wxMouseEvent& event) override;
    // Moves the active cursor by step bins of the whole spectrum, within 0 to 1; no event,
    // no refresh.
    void MoveCursor(int step) override;
    // The two cursors, with their ticks while the value range has an extent; none for
    // fewer than 3 bins.
    void DrawCursors(wxGraphicsContext* gc) override;
    // The visible bins as a staircase; nothing while the start bin lies beyond the
    // spectrum or the value range has no extent.
    void DrawDataGraph(wxGraphicsContext* gc) override;

    // ---- Slots of its own.
    // Places the cursors on two bins of the visible part; a negative bin or no spectrum
    // brings back 0.25 and 0.75, a visible part of no bins keeps them. Does not refresh.
    virtual void SetCursorPosition(long first, long second);

    // The source channel's colour and the spectrum (not owned); refreshes.
    void SetDsplChannels(CDisplayChannel* channel, const std::vector<double>* spectrum);
    // The visible part as fractions of the spectrum and the values at the bottom and top
    // edges; refreshes.
    void UpdateFFTGraphData(float start_fraction, float end_fraction, float bottom, float top);
    // The bins under the two cursors (the last cursor may give the bin past the last one);
    // unchanged without a spectrum.
    void GetCursorLocation(long& first, long& second);

    // ---- Members, in the order owners know them.
    const std::vector<double>* m_fft_data = nullptr;
    float m_start_fraction = 0.0f;
    float m_end_fraction = 1.0f;
    float m_y_min = 0.0f;
    float m_y_max = 0.0f;

private:
    // The number of bins, kept in m_num_points; 0 without a spectrum.
    int64_t Bins();
    // The first visible bin and the end of the visible part, from the fractions.
    int64_t StartBin() const;
    int64_t EndBin() const;
    // The bin under a cursor fraction over the span.
    int64_t BinAt(float fraction, int64_t span) const;
    // The pixel row of a spectrum value, and of bin i's value with i limited to the
    // spectrum.
    double LevelY(double value) const;
    double BinY(int64_t bin) const;
};
