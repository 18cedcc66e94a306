// The dose-response selections of one block.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBlock;
class CDoseResponseData;
class COfflineCalcData;
class CProgressSink;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockDoseResponsePass
{
public:
    CBlockDoseResponsePass() = delete;

    static int FindDoseResponseSelections(CBlock& block, std::vector<CDoseResponseData>& selections,
                                          COfflineCalcData& settings, CProgressSink& progress);
};
