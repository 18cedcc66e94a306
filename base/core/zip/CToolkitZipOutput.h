// The archive written through the toolkit's zip stream.
#pragma once

#include "CZipArchiveOutput.h"

class wxZipEntry;
class wxZipOutputStream;

// Entries deflated by the toolkit's zip stream as the bytes come, on the calling thread;
// for the small archives (settings, output sequences) and the tests of the entry writers.
class CToolkitZipOutput : public CZipArchiveOutput
{
public:
    explicit CToolkitZipOutput(wxZipOutputStream& zip);

    bool OpenEntry(const wxString& name, const wxDateTime& date) override;
    bool CloseEntry(uint32_t& crc) override;
    int StoreFile(const wxString& name, const wxString& path, uint32_t& crc) override;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    void TakeState();

    wxZipOutputStream& m_zip;
    // Owned by the zip stream, which keeps it for its central directory until it goes.
    wxZipEntry* m_entry = nullptr;
};
