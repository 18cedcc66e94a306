// An export file that goes again when its writer fails: a short or half-written file must
// not look like a finished export. Only a regular file is ever removed, so a device such as
// /dev/full named as the target stays where it is.
#pragma once

#include <wx/string.h>

class CExportFile
{
public:
    explicit CExportFile(const wxString& path) : m_path(path) {}
    ~CExportFile();
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;

    // The file is complete: it stays.
    void Keep() { m_keep = true; }

    // Removes the file at path when it is a regular file.
    static void RemovePartial(const wxString& path);

private:
    wxString m_path;
    bool m_keep = false;
};
