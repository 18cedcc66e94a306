// The file a special export writes: one it fills from empty, or one it appends to. A new
// file that the export could not complete goes again; an appended one keeps what it held,
// and a file that could not be opened is never touched.
#pragma once

#include "CExportFile.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/string.h>

#include <memory>

class wxFileOutputStream;
class wxOutputStream;

class CExportOutputFile
{
public:
    CExportOutputFile(const wxString& path, bool append);
    ~CExportOutputFile();
    CExportOutputFile(const CExportOutputFile&) = delete;
    CExportOutputFile& operator=(const CExportOutputFile&) = delete;

    bool IsOpened() const { return m_file.IsOpened(); }
    bool IsOk() const;
    wxOutputStream& Stream();
    // Closes the file; the code stays, or becomes 15 when the file could not take all.
    int Finish(int code);

private:
    // A file that fails says so through the result, not through the toolkit's log.
    wxLogNull m_quiet;
    CExportFile m_guard;
    wxFile m_file;
    std::unique_ptr<wxFileOutputStream> m_stream;
    bool m_append;
};
