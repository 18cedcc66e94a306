// What a value bar makes of an online calculation's latest row: its cells, whether the row
// is new, and the line it appends to its export file.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// Pure text rules of the value bars, free of windows so that the engine tests hold them.
// A row is the calculator's latest published row (count values by output number); an
// output that the row does not hold (a settings file may name any index) is shown as "-",
// and an empty row (nothing published yet) is neither shown nor exported.
class COnlineBarRow
{
public:
    COnlineBarRow() = delete;

    // The column's text on screen: the value by the bar's printf format in the user's
    // locale, "-" for an output the row does not hold.
    static wxString CellText(const std::vector<double>& row, int output, const wxString& format);

    // True when the row's first value (its running number) differs from the number seen
    // at the last check, or either is not a number; the row's number is then remembered.
    // An empty row is never new.
    static bool IsNewRow(const std::vector<double>& row, float& last_row_number);

    // The export file's text for a row: with `header`, the columns' labels each followed
    // by ", " and a line end; then every column's value as "%g" writes it in the C locale,
    // each followed by ", ", and a line end. A column the row does not hold gives "-".
    static wxString ExportText(const std::vector<wxString>& labels, const std::vector<double>& row,
                               const std::vector<int32_t>& columns, bool header);

    // The first `limit` outputs shown (all of them with a negative limit).
    static std::vector<int32_t> Columns(const std::vector<int32_t>& shown, int limit);

    // The label of an output from a catalog of short labels; empty past the catalog.
    static wxString Label(const std::vector<wxString>& catalog, int output);
};
