/*
 * Gathers from each column the first non-empty cell of every digit shape, lets a hidden scratch
 * grid measure these samples together with the column labels, and copies the resulting widths to
 * the real grid. The real grid's cells are only read, and its widths change in one batch at the
 * end.
 */
#include "ResultsTableAutoSize.h"

#include <wx/grid.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// The text with every digit written as 0.
wxString DigitShape(const wxString& text)
{
    wxString shape(text);
    for (wxString::iterator c = shape.begin(); c != shape.end(); ++c)
        if (*c >= wxT('0') && *c <= wxT('9'))
            *c = wxT('0');
    return shape;
}

// The set of shapes needs a hash for wxString; going through std::wstring gives equal texts equal
// hashes.
struct ShapeHash
{
    size_t operator()(const wxString& text) const { return std::hash<std::wstring>()(text.ToStdWstring()); }
};

} // namespace

void AutoSizeResultsColumns(wxGrid& grid)
{
    wxGridTableBase* table = grid.GetTable();
    if (!table)
        return;
    const int rows = grid.GetNumberRows();
    const int columns = grid.GetNumberCols();
    if (columns <= 0)
        return;
    // One cell of each shape per column.
    std::vector<std::vector<wxString>> samples(static_cast<size_t>(columns));
    size_t depth = 0;
    for (int c = 0; c < columns; ++c) {
        std::unordered_set<wxString, ShapeHash> shapes;
        std::vector<wxString>& kept = samples[static_cast<size_t>(c)];
        for (int r = 0; r < rows; ++r) {
            const wxString value = table->GetValue(r, c);
            // The second member is true only for a shape not met before in this column. Of 12.50
            // and 98.71, both of shape 00.00, only the first is kept.
            if (!value.empty() && shapes.insert(DigitShape(value)).second)
                kept.push_back(value);
        }
        // The scratch grid needs as many rows as the column with the most shapes; shorter columns
        // leave their lower cells empty.
        depth = std::max(depth, kept.size());
    }
    wxWindow* parent = grid.GetParent() ? grid.GetParent() : &grid;
    // The scratch grid is a real child window of the parent, and the unique_ptr destroys it when
    // the function returns.
    std::unique_ptr<wxGrid> scratch(new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1)));
    scratch->Hide();
    scratch->CreateGrid(static_cast<int>(std::max<size_t>(depth, 1)), columns);
    scratch->SetDefaultCellFont(grid.GetDefaultCellFont());
    scratch->SetLabelFont(grid.GetLabelFont());
    scratch->BeginBatch();
    for (int c = 0; c < columns; ++c) {
        scratch->SetColLabelValue(c, grid.GetColLabelValue(c));
        const std::vector<wxString>& kept = samples[static_cast<size_t>(c)];
        for (size_t r = 0; r < kept.size(); ++r)
            scratch->SetCellValue(static_cast<int>(r), c, kept[r]);
    }
    scratch->AutoSizeColumns(true);
    scratch->EndBatch();
    grid.BeginBatch();
    for (int c = 0; c < columns; ++c) {
        const int width = scratch->GetColSize(c);
        grid.SetColMinimalWidth(c, width);
        grid.SetColSize(c, width);
    }
    grid.EndBatch();
}
