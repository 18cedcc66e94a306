// The function header of the analysis, scope and FFT windows: one grid column per entry of
// a window function list.
#pragma once

#include "CSheetGrid.h"
#include "FN_STRUCT.h"

#include <vector>

// Column j shows function j of the list with the entry's width and, as its label, the
// entry's name (or, in a value strip, the function's value); an optional last column
// "Add Function" sized to its label is where new functions are appended. The window
// scrolls the functions by giving the leading columns width 0. GUI thread only.
class CFunctionHeaderGrid : public CSheetGrid
{
public:
    static constexpr int MIN_FUNCTION_WIDTH = 5;

    CFunctionHeaderGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

    // Remakes the grid with `rows` rows and one column per function (plus "Add Function"
    // with add_column), a label row label_height high and a row-label column of 1 pixel.
    void ShowFunctions(const std::vector<FN_STRUCT>& functions, int rows, int label_height, bool add_column);
    // The function columns before `start` shrink to width 0; the others get their entry's
    // width back.
    void ScrollOutColumns(const std::vector<FN_STRUCT>& functions, int start);
    // Whether the right edge of the last of the first `count` columns lies beyond the
    // grid's width.
    bool Overflows(int count) const;
    // How many of the first `count` columns, from column 0, end left of the grid's width;
    // the count stops at the first that does not.
    int FittingColumns(int count) const;

private:
    // The right edge of column `column` from the grid's left, at the columns' widths.
    int RightEdge(int column) const;
};
