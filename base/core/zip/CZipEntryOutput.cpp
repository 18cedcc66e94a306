/*
 * Passes entry calls on to the shared archive output and adds CRC-32s to the caller's sum, which
 * changes only on success.
 */
#include "CZipEntryOutput.h"

#include "CZipArchiveOutput.h"

bool CZipEntryOutput::Open(const wxString& name, const wxDateTime& date)
{
    m_open = m_zip.OpenEntry(name, date);
    return m_open;
}

bool CZipEntryOutput::Close(unsigned int& sum)
{
    if (!m_open)
        return false;
    // Cleared before the archive is asked, so a second Close returns false even after a failed
    // one.
    m_open = false;
    uint32_t crc = 0;
    if (!m_zip.CloseEntry(crc))
        return false;
    sum += crc;
    return true;
}

int CZipEntryOutput::StoreFile(CZipArchiveOutput& zip, const wxString& name, const wxString& path, unsigned int& sum)
{
    uint32_t crc = 0;
    const int stored = zip.StoreFile(name, path, crc);
    if (stored == 0)
        sum += crc;
    return stored;
}
