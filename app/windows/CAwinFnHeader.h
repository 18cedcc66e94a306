// The function headers of the scope, analysis and Fourier windows: one column label per
// function of a list, then "Add Function", scrolled by the window's own bar.
#pragma once

#include <functional>
#include <vector>

#include <wx/arrstr.h>

class CMainChartPanel;
class CPlxDocument;
class CSweepGrid;
class wxMenu;
class wxScrollBar;
class wxWindow;
struct FN_STRUCT;

// The header is rebuilt whole from its function list: columns that the bar has scrolled
// out get width 0, and the values shown for the columns (the strips' value rows below, or
// rows of the header grid itself) follow the same columns without rebuilding their data.
// The windows differ in how wide the bar's thumb is and in which list a header edits: the
// analysis-function list of the document, or the Fourier window's spectrum functions. The
// grid, the bar and the value rows belong to the window. GUI thread only.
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
    // The list a header edits and the label menu that offers its functions.
    struct FunctionList
    {
        // The list as it stands now; null when there is none.
        std::function<std::vector<FN_STRUCT>*()> list;
        // Puts function menu_id into column, or appends it for column -1; menu_id -1
        // removes the column's function.
        std::function<void(int menu_id, int column)> add_replace;
        // Appends the function items to a label menu.
        void (*create_menu)(wxMenu*);
        // "Delete" of the label menu.
        int delete_menu_id;
    };
    // The width the window gives a function column at least.
    static constexpr int MIN_COLUMN_WIDTH = 5;
    // "Delete" of the analysis-function label menu; the functions follow from 20101,
    // "Parameters" is 20100.
    static constexpr int DELETE_MENU_ID = 20099;
    static constexpr int FIRST_FUNCTION_MENU_ID = 20101;
    static constexpr int LAST_FUNCTION_MENU_ID = 20803;

    // rights: the right edge of every column, "Add Function" last, with the columns at
    // their own widths; first: the bar's thumb position.
    static BarLayout Layout(const std::vector<int>& rights, int grid_width, int first, ThumbRule rule);
    // The document's analysis-function list, which all three windows head.
    static FunctionList AnalysisFunctions(CPlxDocument* document);

    // value_rows(first) lines up the values with the columns from first on. Without a bar
    // the header never scrolls. rows: value rows of the grid itself, below the labels.
    CAwinFnHeader(FunctionList functions, CSweepGrid* grid, wxScrollBar* bar, std::function<void(int)> value_rows,
                  ThumbRule rule, int rows = 0);
    // The analysis-function header over a chart panel's strips.
    CAwinFnHeader(CPlxDocument* document, CSweepGrid* grid, wxScrollBar* bar, CMainChartPanel* strips, ThumbRule rule);

    // Rebuilds the columns and the bar from the list and lines the value rows up with
    // them; returns the first column left visible.
    int Update();
    // The list, as the last Update read it.
    std::vector<FN_STRUCT>* List() const { return m_list; }
    // A click on a column label: the label menu pops up over host, "Delete" first on a
    // function column; on the "Add Function" column the column becomes -1, so that a pick
    // appends. The corner (-1) opens nothing.
    void ShowLabelMenu(wxWindow* host, int& column) const;
    static void BuildMenu(wxMenu& menu, int& column, int functions, const FunctionList& kind);
    // A pick of the label menu for column: a function replaces the column's or is appended
    // (column -1), "Delete" removes the column's; then Update. The first visible column.
    int Pick(int menu_id, int column);
    // A dragged column's width into its function's entry, the value rows following; false
    // for any other column, which stores nothing.
    bool ColumnResized(int column, int first);
    static bool StoreWidth(std::vector<FN_STRUCT>* list, int column, int width);
    // A value strip under a header: one unlabelled column per function at the entry's
    // width, the columns before first at width 0, labels label_height high.
    static void LineUpValueStrip(CSweepGrid* strip, const std::vector<FN_STRUCT>* list, int first, int label_height);

private:
    // The columns' widths from the list, at least MIN_COLUMN_WIDTH each.
    static std::vector<int> FunctionWidths(const std::vector<FN_STRUCT>* list);
    // Remakes the grid's columns and rows: labels label_height high, a row-label column of
    // 1 pixel, the columns before first at width 0.
    static void ShowColumns(CSweepGrid* grid, const wxArrayString& labels, const std::vector<int>& widths, int first,
                            int label_height, int rows);

    FunctionList m_functions;
    CSweepGrid* m_grid;
    wxScrollBar* m_bar;
    std::function<void(int)> m_value_rows;
    ThumbRule m_rule;
    int m_rows;
    std::vector<FN_STRUCT>* m_list = nullptr;
};
