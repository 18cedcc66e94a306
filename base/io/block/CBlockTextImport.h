// Blocks filled from a plain text file of numbers.
#pragma once

#include <wx/string.h>

#include <cstdint>

class CAcquisitionSettings;
class CBlock;
class CProgressSink;
class CTextImportParameters;
class wxDateTime;
class wxInputStream;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockTextImport
{
public:
    CBlockTextImport() = delete;

    static int ImportFile(CBlock& block, const CAcquisitionSettings& settings, CTextImportParameters parameters,
                          wxString blockFolder, CProgressSink& sink, wxInputStream& stream, wxString& carriedLine,
                          bool& more, wxDateTime& startTime);
    static int ImportAppendFile(CBlock& block, const CAcquisitionSettings& settings, CTextImportParameters parameters,
                                CProgressSink& sink);
};
