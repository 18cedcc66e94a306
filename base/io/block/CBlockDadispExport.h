// The block's share of a DADiSP export.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBlock;
class CDisplayChannel;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockDadispExport
{
public:
    CBlockDadispExport() = delete;

    static int WriteDADISPFile(CBlock& block, const wxString& file_name, const std::vector<CDisplayChannel*>& channels,
                               double& start, double& duration, int reduction, int per_value, bool time_values);
};
