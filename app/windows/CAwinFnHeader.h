// The analysis-function header of the scope, analysis and Fourier windows: one column label
// per analysis function, then "Add Function", scrolled by the window's own bar.
#pragma once

#include <vector>

class CMainChartPanel;
class CPlxDocument;
class CSweepGrid;
class wxMenu;
class wxScrollBar;
class wxWindow;
struct FN_STRUCT;

// The header is rebuilt whole from the document's function list: columns that the bar has
// scrolled out get width 0, and the strips' value rows below hide the same columns without
// rebuilding their data. The windows differ only in how wide the bar's thumb is. The grid,
// the bar and the strips belong to the window. GUI thread only.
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

    CAwinFnHeader(CPlxDocument* document, CSweepGrid* grid, wxScrollBar* bar, CMainChartPanel* strips, ThumbRule rule);

    // Rebuilds the columns and the bar from the document's list and lines the strips' value
    // rows up with them; returns the first column left visible.
    int Update();
    // The document's list, as the last Update read it.
    std::vector<FN_STRUCT>* List() const { return m_list; }
    // A click on a column label: the label menu pops up over host, "Delete" first on a
    // function column; on the "Add Function" column the column becomes -1, so that a pick
    // appends. The corner (-1) opens nothing.
    void ShowLabelMenu(wxWindow* host, int& column) const;
    static void BuildMenu(wxMenu& menu, int& column, int functions);
    // A pick of the label menu for column: a function replaces the column's or is appended
    // (column -1), "Delete" removes the column's; then Update. The first visible column.
    int Pick(int menu_id, int column);
    // A dragged column's width into its function's entry, the strips following; false for
    // any other column, which stores nothing.
    bool ColumnResized(int column, int first);
    static bool StoreWidth(std::vector<FN_STRUCT>* list, int column, int width);

private:
    CPlxDocument* m_document;
    CSweepGrid* m_grid;
    wxScrollBar* m_bar;
    CMainChartPanel* m_strips;
    ThumbRule m_rule;
    std::vector<FN_STRUCT>* m_list = nullptr;
};
