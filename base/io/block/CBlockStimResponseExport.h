// The block's share of the stimulus-response export.
#pragma once

#include <wx/string.h>

#include <cstdint>

class CBlock;
class CStimRespMeasurementSettings;
class wxOutputStream;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockStimResponseExport
{
public:
    CBlockStimResponseExport() = delete;

    static int ExportOneStimResponseData(CBlock& block, wxOutputStream& out,
                                         const CStimRespMeasurementSettings& settings, int stimulus,
                                         bool& write_header);
};
