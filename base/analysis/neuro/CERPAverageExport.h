// The averaged event-related potential export, without a window.
#pragma once

#include <wx/string.h>

#include <vector>

class CERPStimulusData;

// The stimulus averages as text: the title line "Average ERP Segment Data", then one line per
// sample with every entry's sample ("%f") followed by ", ". No header, no time column. An
// entry whose average is shorter than the longest leaves an empty field (", " alone).
// Numbers always with a point, whatever the user's locale; lines end in "\n".
class CERPAverageExport
{
public:
    // Empty when there is no stimulus entry: nothing is written then.
    static wxString Text(const std::vector<CERPStimulusData>& stimuli);
};
