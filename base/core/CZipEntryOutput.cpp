#include "CZipEntryOutput.h"
#include "ZvoErrorCodes.h"

#include "CStreamCopy.h"

#include <wx/zipstrm.h>

bool CZipEntryOutput::Open(const wxString& name, const wxDateTime& date)
{
    if (!m_zip.IsOk())
        return false;
    auto* entry = new wxZipEntry(name, date);
    entry->SetMethod(wxZIP_METHOD_DEFLATE);
    if (!m_zip.PutNextEntry(entry))
        return false;
    m_entry = entry;
    return true;
}

bool CZipEntryOutput::Close(unsigned int& sum)
{
    if (!m_entry)
        return false;
    const bool closed = m_zip.CloseEntry() && m_zip.IsOk();
    // The zip stream has set the entry's CRC-32 from the bytes written.
    if (closed)
        sum += static_cast<unsigned int>(m_entry->GetCrc());
    m_entry = nullptr;
    return closed;
}

int CZipEntryOutput::StoreFile(wxZipOutputStream& zip, const wxString& name, const wxString& path, unsigned int& sum)
{
    CZipEntryOutput entry(zip);
    if (!entry.Open(name))
        return ERROR_OPENING_FOR_WRITING;
    const int copied = CStreamCopy::CopyFileInto(path, zip);
    if (!entry.Close(sum))
        return ERROR_OPENING_FOR_WRITING;
    return copied;
}
