/*
 * Turns a calculator's row into screen cells and export lines, and tells whether the row is new.
 * The methods keep no state: the caller holds the last row number that IsNewRow compares and
 * updates. Output numbers index the row directly, so each lookup checks the range first.
 */
#include "COnlineBarRow.h"

#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

namespace {

const wxChar* const FILE_SEPARATOR = wxT(", ");
const wxChar* const MISSING = wxT("-");

bool Holds(const std::vector<double>& row, int output)
{
    return output >= 0 && static_cast<size_t>(output) < row.size();
}

} // namespace

wxString COnlineBarRow::CellText(const std::vector<double>& row, int output, const wxString& format)
{
    if (!Holds(row, output))
        return MISSING;
    return wxString::Format(format, row[static_cast<size_t>(output)]);
}

bool COnlineBarRow::IsNewRow(const std::vector<double>& row, float& last_row_number)
{
    if (row.empty())
        return false;
    const double number = row[0];
    if (number == static_cast<double>(last_row_number))
        return false;
    last_row_number = static_cast<float>(number);
    return true;
}

wxString COnlineBarRow::ExportText(const std::vector<wxString>& labels, const std::vector<double>& row,
                                   const std::vector<int32_t>& columns, bool header)
{
    wxString text;
    if (header) {
        // Labels go by position in columns, not by output number as in Label. A column without a
        // label still writes its separator, which keeps the header in step with the values.
        for (size_t i = 0; i < columns.size(); ++i)
            text << (i < labels.size() ? labels[i] : wxString()) << FILE_SEPARATOR;
        text << wxT("\n");
    }
    for (const int32_t output : columns) {
        if (Holds(row, output))
            text << wxCLocaleTextOutputStream::FormatGeneral(row[static_cast<size_t>(output)]);
        else
            text << MISSING;
        text << FILE_SEPARATOR;
    }
    return text + wxT("\n");
}

std::vector<int32_t> COnlineBarRow::Columns(const std::vector<int32_t>& shown, int limit)
{
    // A limit at or past the list's size returns the whole list, so the iterator below stays
    // inside it; 0 gives no columns.
    if (limit < 0 || static_cast<size_t>(limit) >= shown.size())
        return shown;
    return std::vector<int32_t>(shown.begin(), shown.begin() + limit);
}

wxString COnlineBarRow::Label(const std::vector<wxString>& catalog, int output)
{
    if (output < 0 || static_cast<size_t>(output) >= catalog.size())
        return wxString();
    return wxGetTranslation(catalog[static_cast<size_t>(output)]);
}
