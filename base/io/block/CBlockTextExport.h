// The block's share of a text export.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBlock;
class CDisplayChannel;
class CExportParameters;
class wxOutputStream;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockTextExport
{
public:
    CBlockTextExport() = delete;

    static int WriteTextFile(CBlock& block, wxOutputStream& out, const wxString& separator,
                             const std::vector<CDisplayChannel*>& channels, double& start, double& duration,
                             const CExportParameters& params);
};
