// The averaged event-related potential export text.
#include "CERPAverageExport.h"

#include "CERPStimulusData.h"
#include "CFixedPointText.h"

#include <wx/intl.h>

#include <algorithm>

wxString CERPAverageExport::Text(const std::vector<CERPStimulusData>& stimuli)
{
    if (stimuli.empty())
        return wxString();
    // The longest average sets the line count, so that an entry without segments ahead of
    // the others hides none of them.
    size_t length = 0;
    for (const CERPStimulusData& entry : stimuli)
        length = std::max(length, entry.m_average.size());
    constexpr int FIXED_DECIMALS = 6; // as "%f" writes
    wxString text = _("Average ERP Segment Data\n");
    for (size_t i = 0; i < length; ++i) {
        for (const CERPStimulusData& entry : stimuli) {
            if (i < entry.m_average.size())
                CFixedPointText::Append(text, entry.m_average[i], FIXED_DECIMALS);
            text += wxT(", ");
        }
        text += wxT('\n');
    }
    return text;
}
