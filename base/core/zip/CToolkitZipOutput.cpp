/*
 * Passes entries straight to the wxZipOutputStream, which deflates them as they are written.
 * OpenEntry must come before any write and CloseEntry before the next entry; m_entry is non-null
 * just between the two. Failures of the zip stream are copied into this stream's own state.
 */
#include "CToolkitZipOutput.h"
#include "ZvoErrorCodes.h"

#include "CStreamCopy.h"

#include <wx/zipstrm.h>

CToolkitZipOutput::CToolkitZipOutput(wxZipOutputStream& zip) : m_zip(zip)
{
    TakeState();
}

// Only ever sets the error: once failed, this stream stays so even if the zip stream recovers.
void CToolkitZipOutput::TakeState()
{
    if (!m_zip.IsOk())
        m_lasterror = wxSTREAM_WRITE_ERROR;
}

size_t CToolkitZipOutput::OnSysWrite(const void* buffer, size_t size)
{
    if (!m_entry) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    const size_t written = m_zip.Write(buffer, size).LastWrite();
    TakeState();
    return written;
}

bool CToolkitZipOutput::OpenEntry(const wxString& name, const wxDateTime& date)
{
    TakeState();
    if (!IsOk() || m_entry)
        return false;
    auto* entry = new wxZipEntry(name, date);
    entry->SetMethod(wxZIP_METHOD_DEFLATE);
    // PutNextEntry takes ownership of the entry even when it fails, so it is not deleted here.
    if (!m_zip.PutNextEntry(entry)) {
        TakeState();
        return false;
    }
    m_entry = entry;
    return true;
}

bool CToolkitZipOutput::CloseEntry(uint32_t& crc)
{
    if (!m_entry)
        return false;
    const bool closed = m_zip.CloseEntry() && m_zip.IsOk();
    // The zip stream has set the entry's CRC-32 from the bytes written.
    crc = static_cast<uint32_t>(m_entry->GetCrc());
    m_entry = nullptr;
    TakeState();
    return closed;
}

int CToolkitZipOutput::StoreFile(const wxString& name, const wxString& path, uint32_t& crc)
{
    if (!OpenEntry(name, wxDateTime::Now()))
        return ERROR_OPENING_FOR_WRITING;
    const int copied = CStreamCopy::CopyFileInto(path, *this);
    // Closed even after a failed copy, so that the next entry can be opened.
    if (!CloseEntry(crc))
        return ERROR_OPENING_FOR_WRITING;
    return copied;
}
