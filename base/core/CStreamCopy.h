// Copies between streams and files in large pieces.
#pragma once

#include <wx/string.h>

class wxInputStream;
class wxOutputStream;

class CStreamCopy
{
public:
    CStreamCopy() = delete;

    // Copies in to its end into out; false when reading failed before the end (for a zip
    // entry also a damaged entry, whose CRC-32 is checked at its end) or out failed.
    static bool Copy(wxInputStream& in, wxOutputStream& out);
    // Reads in to its end and drops the bytes; false when reading failed before the end.
    static bool Drain(wxInputStream& in);
    // The shared result codes of copying a file into a stream: 0; 16 when the file cannot
    // be opened or read to its end; 15 when out failed.
    static int CopyFileInto(const wxString& path, wxOutputStream& out);
    // Copies in into a new file at path (replacing one there): 0; 16 when the file cannot
    // be created or written, or when in failed; a copy that failed is removed.
    static int CopyIntoFile(wxInputStream& in, const wxString& path);
};
