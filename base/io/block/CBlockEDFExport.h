// The block as one EDF+ file.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBlock;
class CDisplayChannel;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockEDFExport
{
public:
    CBlockEDFExport() = delete;

    static int WriteEDFFile(CBlock& block, const wxString& path, const std::vector<CDisplayChannel*>& channels,
                            double& start, double& duration);
};
