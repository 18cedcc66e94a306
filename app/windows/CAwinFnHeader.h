// The analysis-function header of the scope, analysis and Fourier windows: one column label
// per analysis function, then "Add Function", scrolled by the window's own bar.
#pragma once

#include <vector>

class CSweepGrid;
class wxMenu;
class wxScrollBar;
struct FN_STRUCT;

// The header is rebuilt whole from the document's function list: columns that the bar has
// scrolled out get width 0, so the strips' value rows below can hide the same columns
// without rebuilding their data. The windows differ only in how wide the bar's thumb is.
// The grid and the bar belong to the window. GUI thread only.
class CAwinFnHeader
{
public:
    enum class ThumbRule
    {
        // The thumb counts the leading function columns that fit the grid.
        FittingColumns,
        // The thumb is the grid's share of the columns' width, in columns.
        Proportional,
    };
    // Where the bar stands: position first, thumb and page thumb, range columns.
    struct BarLayout
    {
        int first = 0;
        int thumb = 1;
        int range = 1;
    };
    // The width the window gives a function column at least.
    static constexpr int MIN_COLUMN_WIDTH = 5;
    // "Delete" of the label menu; the functions follow from 20101, "Parameters" is 20100.
    static constexpr int DELETE_MENU_ID = 20099;
    static constexpr int FIRST_FUNCTION_MENU_ID = 20101;
    static constexpr int LAST_FUNCTION_MENU_ID = 20803;

    // rights: the right edge of every column, "Add Function" last, with the columns at
    // their own widths; first: the bar's thumb position.
    static BarLayout Layout(const std::vector<int>& rights, int grid_width, int first, ThumbRule rule);

    CAwinFnHeader(CSweepGrid* grid, wxScrollBar* bar, ThumbRule rule);

    // Rebuilds the columns and the bar from the list (null: no functions); returns the
    // first column left visible.
    int Rebuild(const std::vector<FN_STRUCT>* list);
    // The label menu of a click on column: "Delete" first on a function column; on the
    // "Add Function" column the column becomes -1, so that a pick appends.
    static void BuildMenu(wxMenu& menu, int& column, int functions);
    // A dragged column width into its function's entry; false for any other column, which
    // stores nothing.
    static bool StoreWidth(std::vector<FN_STRUCT>* list, int column, int width);

private:
    CSweepGrid* m_grid;
    wxScrollBar* m_bar;
    ThumbRule m_rule;
};
