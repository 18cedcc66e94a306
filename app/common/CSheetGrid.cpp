/*
 * Makes or remakes a wxGrid for a given row and column count, and sets and reads fonts by row.
 */
#include "CSheetGrid.h"

CSheetGrid::CSheetGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
}

void CSheetGrid::CreateSheet(int rows, int columns)
{
    if (!GetTable()) {
        CreateGrid(rows, columns);
        return;
    }
    ClearGrid();
    // Rows go or come at the end, so the rows that stay keep their index: from 5 rows to 3 this is
    // DeleteRows(3, 2).
    if (GetNumberRows() > rows)
        DeleteRows(rows, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        AppendRows(rows - GetNumberRows());
    if (GetNumberCols() > columns)
        DeleteCols(columns, GetNumberCols() - columns);
    else if (GetNumberCols() < columns)
        AppendCols(columns - GetNumberCols());
    // ClearGrid empties the texts only; a font left by SetRowFont would otherwise show on the
    // remade sheet.
    for (int r = 0; r < rows; ++r)
        SetRowAttr(r, nullptr);
}

wxFont CSheetGrid::GetCellFontAnyLevel(int row, int column) const
{
    if (GetTable() && row >= 0 && row < GetNumberRows() && column >= 0 && column < GetNumberCols())
        return GetCellFont(row, column);
    return GetDefaultCellFont();
}

void CSheetGrid::SetRowFont(int row, const wxFont& font)
{
    // The grid takes over this reference, so it is not released here.
    auto* attr = new wxGridCellAttr();
    attr->SetFont(font);
    SetRowAttr(row, attr);
}
