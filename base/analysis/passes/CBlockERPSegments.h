// The ERP pass over one block: a segment around every stimulus mark.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBlock;
class CERPStimulusData;
class COfflineCalcData;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockERPSegments
{
public:
    CBlockERPSegments() = delete;

    static int FindERPSegments(CBlock& block, COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli);
};
