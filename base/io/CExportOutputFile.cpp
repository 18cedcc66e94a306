/*
 * Opens the target, offers a stream over it and decides in Finish whether the file stays. Finish
 * must be called after the last write, because the guard otherwise removes the opened file.
 */
#include "CExportOutputFile.h"

#include "ZvoErrorCodes.h"

#include <wx/wfstream.h>

CExportOutputFile::CExportOutputFile(const wxString& path, bool append) : m_guard(path), m_append(append)
{
    m_file.Open(path, append ? wxFile::write_append : wxFile::write);
    m_stream = std::make_unique<wxFileOutputStream>(m_file);
    // Nothing was written, so a file that already stands at the path must survive the guard.
    if (!m_file.IsOpened())
        m_guard.Keep();
}

// Members are destroyed in reverse order, so the file is closed before the guard may remove it.
CExportOutputFile::~CExportOutputFile() = default;

bool CExportOutputFile::IsOk() const
{
    return m_file.IsOpened() && m_stream->IsOk();
}

wxOutputStream& CExportOutputFile::Stream()
{
    return *m_stream;
}

int CExportOutputFile::Finish(int code)
{
    if (!m_stream->IsOk() && code == 0)
        code = ERROR_OPENING_FOR_WRITING;
    // Closing may fail too, so it comes before the guard's decision; an earlier error code is
    // kept.
    if (!m_file.Close() && code == 0)
        code = ERROR_OPENING_FOR_WRITING;
    if (code == 0 || m_append)
        m_guard.Keep();
    return code;
}
