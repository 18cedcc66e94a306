// What a device that replays a file offers.
#pragma once

#include <wx/string.h>

class wxZipInputStream;

class IFileSource
{
public:
    virtual ~IFileSource() = default;

    // The file replayed; empty while none is chosen.
    virtual wxString GetFilename() = 0;
    // Reads the device's own entry of a data file from the entry at which zip stands; an
    // entry of another name is left alone. 0.
    virtual int LoadFilePiece(wxZipInputStream& zip, wxString& entry_name) = 0;
};
