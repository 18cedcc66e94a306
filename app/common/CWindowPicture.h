// Pictures of windows made of the program's own controls, drawn part by part.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxDC;
class wxGrid;
class wxStaticText;
class wxWindow;

// Reading the screen back does not work on every display server, so a window's picture is
// drawn from its parts at their places: panel backgrounds, picture buttons, labels, the
// text of choices and check boxes, grid labels and first-row cells, axis panels and charts
// (from their own pictures). Hidden windows are left out. GUI thread only.
class CWindowPicture
{
public:
    CWindowPicture() = delete;

    // The window's client area as a 24-bit picture.
    static wxBitmap Of(wxWindow* window);
    // The window's client area as the screen shows it now, as a 24-bit picture at least one
    // pixel each way: where the screen cannot be read back, the caller draws its parts over
    // it.
    static wxBitmap FromScreen(wxWindow* window);
    // The window and its shown children into dc with the window's client origin at `at`.
    static void DrawWindow(wxDC& dc, wxWindow* window, const wxPoint& at);

    // A label's text as it stands in its rectangle at `at`.
    static void DrawLabel(wxDC& dc, const wxStaticText& label, const wxPoint& at);
    // A grid's column labels (in a value strip they hold the values) and, when it has
    // rows, its first row of cells.
    static void DrawGridLabels(wxDC& dc, wxGrid& grid, const wxPoint& at);
};
