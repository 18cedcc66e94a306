// The averaged electroretinogram export text.
#include "CERGAverageExport.h"

#include "CECGSetupValues.h"
#include "CFixedPointText.h"

#include <wx/intl.h>

#include <algorithm>

wxString CERGAverageExport::Text(const std::vector<std::deque<float>>& averages, float rate, bool op)
{
    size_t length = 0;
    for (const std::deque<float>& average : averages)
        length = std::max(length, average.size());
    if (averages.empty() || length == 0 || !(rate > 0))
        return wxString();
    wxString text = op ? _("Average OP Group Data\n") : _("Average ERG Group Data\n");
    text += _("Time (ms),");
    for (size_t k = 1; k <= averages.size(); ++k)
        text += wxString::Format(_("Group%d,"), int(k));
    text += wxT("\n");
    constexpr int FIXED_DECIMALS = 6; // as "%f" writes
    for (size_t j = 0; j < length; ++j) {
        text += CECGSetupValues::FormatG(double(j) * 1000.0 / rate);
        text += wxT(',');
        for (const std::deque<float>& average : averages) {
            if (j < average.size())
                CFixedPointText::Append(text, average[j], FIXED_DECIMALS);
            text += wxT(',');
        }
        text += wxT('\n');
    }
    text += wxT("\n");
    return text;
}
