// A block filled from an EDF file.
#pragma once

#include <wx/string.h>

#include <cstdint>

class CAcquisitionSettings;
class CBlock;
class CEDFFile;
class CProgressSink;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockEDFImport
{
public:
    CBlockEDFImport() = delete;

    static int ImportEDFFile(CBlock& block, const CAcquisitionSettings& settings, CEDFFile* file,
                             const wxString& folder, CProgressSink& sink);
};
