// The blood-pressure pass over one block.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBlock;
class CDocumentPassEngine;
class COfflineCalcData;
class CProgressSink;
class wxDateTime;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockBPDocumentPass
{
public:
    CBlockBPDocumentPass() = delete;

    static int CalculateBPParametersDocument(CBlock& block, COfflineCalcData& settings,
                                             std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                             CProgressSink& progress, wxDateTime& reference,
                                             CDocumentPassEngine* engine);
};
