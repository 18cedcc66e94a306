// The rich-text add-on's file functions: the temporary folder, extensions and copies of
// files into streams.
#pragma once

#include <wx/string.h>

class wxOutputStream;

class FileUtilities
{
public:
    // TMP, else TEMP, else "/tmp", as it stands; the folder is not checked.
    static wxString GetTempDirectory();

    // Cuts the extension and its dot from path; with a non-empty list the extension must
    // occur in it. False, and path unchanged, when nothing was cut.
    static bool StripExtension(wxString& path, const wxString& extensions);

    // Copies the whole file into the stream in pieces of at most 1,024 bytes; false when
    // the file cannot be read to its end or the stream refuses a piece.
    static bool CopyFileToStream(wxOutputStream& stream, const wxString& path);
};
