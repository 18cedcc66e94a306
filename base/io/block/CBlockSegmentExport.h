// The block's share of the segment export.
#pragma once

#include <wx/string.h>

#include <cstdint>

class CBlock;
class CSegmentExportData;
class wxOutputStream;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockSegmentExport
{
public:
    CBlockSegmentExport() = delete;

    static wxString SampleClockText(const CBlock& block, int64_t index);
    static int ExportEEGSegments(CBlock& block, wxOutputStream& out, const CSegmentExportData& settings);
};
