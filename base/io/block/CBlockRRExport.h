// The block's share of the RR-interval export, and of the eye-tracking export.
#pragma once

#include <wx/string.h>

#include <cstdint>

class CBlock;
class wxOutputStream;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockRRExport
{
public:
    CBlockRRExport() = delete;

    static int ExportRRIntervals(CBlock& block, double level1, double level2, int channel, wxOutputStream& out,
                                 int type);
    static int ExportEyeTrackingData(CBlock& block, wxString& file_name);
};
