// The text exports of the pressure-volume loop analysis.
#include "PVLoopExport.h"

#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <cmath>
#include <limits>

namespace PVLoopExport {

namespace {

// Turns a rate into a whole number that is safe to print and divide by, cutting rather than
// rounding: 999.9 gives 999.
int ExportWholeRate(double rate)
{
    // The negated test catches a rate that is not a number along with the negative ones; `rate <
    // 0.0` would let it through to the cast.
    if (!(rate >= 0.0))
        return 0;
    // The bound is tested before the cast, because converting a double outside int's range is
    // undefined.
    return rate >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(rate);
}

} // namespace

wxString Text(const wxString& title, const wxString& columns, double rate, const Rows& rows, bool csv)
{
    wxString text = title;
    text += wxString::Format(_("Sampling Speed: %d\n"), ExportWholeRate(rate));
    text += columns;
    for (const auto& row : rows) {
        text += wxCLocaleTextOutputStream::FormatGeneral(row.first);
        text += wxT('\t');
        text += wxCLocaleTextOutputStream::FormatGeneral(row.second);
        text += wxT('\n');
    }
    text += wxT('\n');
    // The replacement runs over the finished text, so tabs in the title and column line turn into
    // commas too.
    if (csv)
        text.Replace(wxT("\t"), wxT(","));
    return text;
}

Rows ElastanceRows(const std::vector<double>& values, const std::vector<int>& steps, double rate)
{
    Rows rows;
    const int r = ExportWholeRate(rate);
    if (r < 1)
        return rows;
    rows.reserve(values.size());
    const bool by_step = steps.size() == values.size();
    // Step 50 at a rate of 250 lies at 50 x 1000 / 250 = 200 ms.
    for (size_t i = 0; i < values.size(); ++i)
        rows.emplace_back((by_step ? double(steps[i]) : double(i)) * 1000.0 / double(r), values[i]);
    return rows;
}

// Undoes the range's X and Y. With y from 0 to 120, a stored 0.5 returns as 60; on a zero span it
// returns as the minimum.
Rows PressureVolumeRows(const std::vector<CycleGraphPoint>& points, const PVLoopGraphRange& range)
{
    Rows rows;
    rows.reserve(points.size());
    for (const CycleGraphPoint& p : points)
        rows.emplace_back(p.y * (range.y_max - range.y_min) + range.y_min,
                          p.x * (range.x_max - range.x_min) + range.x_min);
    return rows;
}

} // namespace PVLoopExport
