/*
 * Draws the button bitmaps in code: Picture gives a drawing routine a white 16 by 16 canvas and
 * then makes white transparent.
 */
#include "EEGButtonPictures.h"

#include "CCalculationsDialogBase.h"

#include <wx/dcmemory.h>

#include <cmath>

namespace zvoeegpictures {

namespace {

constexpr int SIDE = 16;

template <class Draw> wxBitmap Picture(Draw draw)
{
    wxBitmap bitmap(SIDE, SIDE, 24);
    {
        // The inner block ends the device context, which frees the bitmap before the mask is made
        // from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.SetBrush(*wxBLACK_BRUSH);
        draw(dc);
    }
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

} // namespace

wxBitmap OptionsArrow()
{
    return CCalculationsDialogBase::DownArrowBitmap();
}

wxBitmap Update()
{
    return Picture([](wxDC& dc) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawArc(12, 4, 13, 11, 8, 8);
        dc.SetBrush(*wxBLACK_BRUSH);
        const wxPoint head[3] = {wxPoint(9, 1), wxPoint(15, 4), wxPoint(10, 7)};
        dc.DrawPolygon(3, head);
    });
}

wxBitmap Settings()
{
    return Picture([](wxDC& dc) {
        for (int k = 0; k < 8; ++k) {
            // Eight spokes, 45 degrees apart: k = 2 runs from (8, 11) to (8, 15).
            const double a = k * M_PI / 4;
            dc.DrawLine(8 + static_cast<int>(3 * std::cos(a)), 8 + static_cast<int>(3 * std::sin(a)),
                        8 + static_cast<int>(7 * std::cos(a)), 8 + static_cast<int>(7 * std::sin(a)));
        }
        dc.DrawCircle(8, 8, 4);
        // White becomes a see-through hub once the mask is set.
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawCircle(8, 8, 1);
    });
}

} // namespace zvoeegpictures
