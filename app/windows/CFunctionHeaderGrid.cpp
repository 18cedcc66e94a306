/*
 * Fills a sheet grid from a function list and scrolls it by changing column widths. ShowFunctions
 * makes the columns, after which ScrollOutColumns collapses or restores them. The two measuring
 * methods add up the current widths, so a collapsed column takes no room in them.
 */
#include "CFunctionHeaderGrid.h"

#include <wx/intl.h>

#include <algorithm>

CFunctionHeaderGrid::CFunctionHeaderGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CSheetGrid(parent, id, pos, size, wxWANTS_CHARS, wxT("wxSheet"))
{
}

void CFunctionHeaderGrid::ShowFunctions(const std::vector<FN_STRUCT>& functions, int rows, int label_height,
                                        bool add_column)
{
    const int count = static_cast<int>(functions.size());
    BeginBatch();
    CreateSheet(rows, count + (add_column ? 1 : 0));
    SetColLabelSize(label_height);
    SetRowLabelSize(1);
    // Allows the width 0 that ScrollOutColumns gives to collapsed columns.
    SetColMinimalAcceptableWidth(0);
    for (int j = 0; j < count; ++j) {
        SetColMinimalWidth(j, MIN_FUNCTION_WIDTH);
        SetColSize(j, functions[static_cast<size_t>(j)].column_width);
        SetColLabelValue(j, functions[static_cast<size_t>(j)].function_name);
    }
    if (add_column) {
        SetColSize(count, 90);
        SetColLabelValue(count, _("Add Function"));
        AutoSizeColLabelSize(count);
    }
    EndBatch();
}

void CFunctionHeaderGrid::ScrollOutColumns(const std::vector<FN_STRUCT>& functions, int start)
{
    // The smaller count keeps j inside both the list and the grid, and leaves an "Add Function"
    // column untouched.
    const int count = std::min(static_cast<int>(functions.size()), GetNumberCols());
    BeginBatch();
    for (int j = 0; j < count; ++j) {
        if (j < start) {
            // The minimum is lowered first, as it would otherwise stand in the way of width 0.
            SetColMinimalWidth(j, 0);
            SetColSize(j, 0);
        } else {
            SetColMinimalWidth(j, MIN_FUNCTION_WIDTH);
            SetColSize(j, functions[static_cast<size_t>(j)].column_width);
        }
    }
    EndBatch();
}

int CFunctionHeaderGrid::RightEdge(int column) const
{
    // The row labels count too: a label width of 1 and columns of 0, 80 and 60 put the edge of
    // column 2 at 141.
    int edge = GetRowLabelSize();
    for (int j = 0; j <= column && j < GetNumberCols(); ++j)
        edge += GetColSize(j);
    return edge;
}

bool CFunctionHeaderGrid::Overflows(int count) const
{
    return count > 0 && RightEdge(count - 1) > GetClientSize().GetWidth();
}

int CFunctionHeaderGrid::FittingColumns(int count) const
{
    const int width = GetClientSize().GetWidth();
    int fitting = 0;
    // An edge exactly at the width ends the count: 1 + 99 + 100 in a width of 200 gives 1.
    while (fitting < count && RightEdge(fitting) < width)
        ++fitting;
    return fitting;
}
