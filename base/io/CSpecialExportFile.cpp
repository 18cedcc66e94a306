/*
 * Opens an export file for writing or appending, lends its stream to the exporter and, in Finish,
 * turns stream and close failures into a result code unless the caller already passes one.
 */
#include "CSpecialExportFile.h"

#include "ZvoErrorCodes.h"

#include <wx/wfstream.h>

CSpecialExportFile::CSpecialExportFile(const wxString& path, bool append) : m_guard(path), m_append(append)
{
    m_file.Open(path, append ? wxFile::write_append : wxFile::write);
    m_stream = std::make_unique<wxFileOutputStream>(m_file);
    if (!m_file.IsOpened())
        m_guard.Keep();
}

CSpecialExportFile::~CSpecialExportFile() = default;

bool CSpecialExportFile::IsOk() const
{
    return m_file.IsOpened() && m_stream->IsOk();
}

wxOutputStream& CSpecialExportFile::Stream()
{
    return *m_stream;
}

int CSpecialExportFile::Finish(int code)
{
    if (!m_stream->IsOk() && code == 0)
        code = ERROR_OPENING_FOR_WRITING;
    if (!m_file.Close() && code == 0)
        code = ERROR_OPENING_FOR_WRITING;
    // An appended file stays even after a failure, since it may hold data from before.
    if (code == 0 || m_append)
        m_guard.Keep();
    return code;
}
