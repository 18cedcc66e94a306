// The grid text form: sort, drop the empty and repeated cells, then write rows and fields.
#include "CGridTextForm.h"

#include <algorithm>

namespace {

bool GridCellBefore(const CGridTextCellRef& a, const CGridTextCellRef& b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool SameGridCell(const CGridTextCellRef& a, const CGridTextCellRef& b)
{
    return a.row == b.row && a.column == b.column;
}

bool GridCellWritten(const CGridTextCellRef& cell)
{
    return cell.text && !cell.text->empty();
}

// Short texts go in character by character, which is cheaper than a copy of a string.
void AppendGridSeparator(wxString& out, const wxString& separator)
{
    const wxChar* text = separator.wx_str();
    for (size_t i = 0, n = separator.length(); i < n; ++i)
        out += text[i];
}

void AppendGridCellText(wxString& out, const wxString& text, const wxString& tab_replacement)
{
    const wxChar* begin = text.wx_str();
    const wxChar* end = begin + text.length();
    if (!tab_replacement.empty()) {
        // Cells are short: a plain scan finds their tabs sooner than a library call.
        for (const wxChar* from = begin; from != end;) {
            const wxChar* tab = std::find(from, end, wxT('\t'));
            if (tab == end && from == begin)
                break;
            out.append(from, size_t(tab - from));
            if (tab == end)
                return;
            AppendGridSeparator(out, tab_replacement);
            from = tab + 1;
            if (from == end)
                return;
        }
    }
    out.append(begin, size_t(end - begin));
}

} // namespace

wxString CGridTextForm::Write(std::vector<CGridTextCell> cells, wxChar separator)
{
    wxString out;
    Append(out, cells, separator);
    return out;
}

void CGridTextForm::Append(wxString& out, const std::vector<CGridTextCell>& cells, wxChar separator)
{
    std::vector<CGridTextCellRef> refs;
    refs.reserve(cells.size());
    for (const CGridTextCell& cell : cells)
        refs.push_back({cell.row, cell.column, &cell.text});
    AppendRefs(out, refs, wxString(separator), wxString());
}

void CGridTextForm::AppendRefs(wxString& out, std::vector<CGridTextCellRef>& cells, const wxString& separator,
                               const wxString& tab_replacement)
{
    // The grid hands its cells over in order; only an unordered set needs the sort, after
    // which the measures are taken again.
    const CGridTextCellRef* first = nullptr;
    int leftmost = 0;
    size_t length = 0;
    for (bool sorted = false; !sorted;) {
        sorted = true;
        first = nullptr;
        length = 0;
        for (size_t k = 0; k < cells.size() && sorted; ++k) {
            const CGridTextCellRef& cell = cells[k];
            if (k > 0 && GridCellBefore(cell, cells[k - 1]))
                sorted = false;
            if (!GridCellWritten(cell))
                continue;
            if (!first || cell.column < leftmost)
                leftmost = cell.column;
            if (!first)
                first = &cell;
            length += cell.text->length() + separator.length();
        }
        if (!sorted)
            std::stable_sort(cells.begin(), cells.end(), GridCellBefore);
    }
    if (!first)
        return;
    out.reserve(out.length() + length + size_t(cells.back().row - first->row));
    const CGridTextCellRef* previous = nullptr;
    int row = first->row;
    int column = leftmost;
    for (const CGridTextCellRef& cell : cells) {
        // Empty cells are dropped, and a cell copied twice is written once.
        if (!GridCellWritten(cell) || (previous && SameGridCell(*previous, cell)))
            continue;
        previous = &cell;
        if (cell.row != row) {
            out.append(size_t(cell.row - row), wxT('\n'));
            row = cell.row;
            column = leftmost;
        }
        for (; column < cell.column; ++column)
            AppendGridSeparator(out, separator);
        AppendGridCellText(out, *cell.text, tab_replacement);
    }
}
