/*
 * Paints a fixed illustration in memory: the trace first, then the level lines, arrow and labels
 * on top, so that these stay readable where they cross. It takes no input, so the picture shows
 * the idea of a band and not the values set in a dialog.
 */
#include "CPeriodicBandPicture.h"

#include <wx/dcmemory.h>
#include <wx/intl.h>

#include <cmath>
#include <vector>

wxBitmap CPeriodicBandPicture::Draw()
{
    wxBitmap picture(WIDTH, HEIGHT, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(0xF8, 0xF8, 0xF8)));
    dc.Clear();

    // Two and a half cycles between the bottom and the top of the plot.
    constexpr int LEFT = 30;
    constexpr int RIGHT = WIDTH - 4;
    constexpr int TOP = 8;
    constexpr int BOTTOM = HEIGHT - 8;
    std::vector<wxPoint> trace;
    for (int x = LEFT; x <= RIGHT; ++x) {
        const double phase = 2.5 * 2.0 * M_PI * (x - LEFT) / (RIGHT - LEFT);
        // Pixel rows grow downwards, hence the minus before the sine: a sine of 1 lands on TOP
        // (8), a sine of -1 on BOTTOM (131).
        const int y = static_cast<int>(std::lround(TOP + (BOTTOM - TOP) * (0.5 - 0.5 * std::sin(phase))));
        trace.emplace_back(x, y);
    }
    dc.SetPen(wxPen(wxColour(0x80, 0x00, 0x00), 2));
    dc.DrawLines(static_cast<int>(trace.size()), trace.data());

    // The threshold at 60 % of the height, the band 10 % wide around it.
    const int threshold = BOTTOM - (BOTTOM - TOP) * 60 / 100;
    // Integer arithmetic: the plot is 123 pixels high, so the threshold lies at 131 - 73 = 58 and
    // the tolerance lines at 46 and 70.
    const int band = (BOTTOM - TOP) * 10 / 100;
    dc.SetPen(wxPen(*wxBLACK, 1));
    for (int y : {threshold - band, threshold, threshold + band})
        dc.DrawLine(LEFT, y, RIGHT, y);

    // The arrow over the full height, marked 100%.
    constexpr int ARROW_X = 12;
    dc.DrawLine(ARROW_X, TOP, ARROW_X, BOTTOM);
    for (int tip : {TOP, BOTTOM}) {
        const int back = tip == TOP ? tip + 5 : tip - 5;
        dc.DrawLine(ARROW_X, tip, ARROW_X - 4, back);
        dc.DrawLine(ARROW_X, tip, ARROW_X + 4, back);
    }
    wxFont small(wxFontInfo(7));
    dc.SetFont(small);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawRotatedText(wxT("100%"), ARROW_X + 2, (TOP + BOTTOM) / 2 + 12, 90);
    dc.DrawText(_("Threshold"), RIGHT - dc.GetTextExtent(_("Threshold")).x, threshold - dc.GetCharHeight());
    dc.DrawText(_("Tolerance"), LEFT + 2, threshold - band - dc.GetCharHeight());
    dc.DrawText(_("Tolerance"), LEFT + 2, threshold + band);
    // Releases the bitmap from the DC before it is handed to the caller.
    dc.SelectObject(wxNullBitmap);
    return picture;
}
