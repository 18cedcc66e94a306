// Column widths of the analysis dialogs' results tables that fit every cell, measured on a
// few cells instead of all of them.
#pragma once

class wxGrid;

// Sizes every column of the grid to its widest cell or its label, the widths also made the
// columns' least, as wxGrid::AutoSizeColumns(true) does. Cells that differ only in their
// digits have the same width in the toolkit's fonts, whose digits are all alike wide, so
// only one cell of each such shape per column is measured: a column of thousands of
// numbers holds a handful of shapes. The measuring is wxGrid's own, on a hidden grid with
// the same fonts and labels.
void AutoSizeResultsColumns(wxGrid& grid);
