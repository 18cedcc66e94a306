// The archive the program's files are written into, one entry at a time.
#pragma once

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>

// What the entry writers of a data file see: an entry is opened, its bytes are written to
// this stream, and closing it gives its CRC-32; a file is stored whole as one entry. Every
// entry is deflated, except where the archive stores a small one that deflate cannot
// shrink.
class CZipArchiveOutput : public wxOutputStream
{
public:
    // False, with nothing opened, when the archive is not good or an entry is open.
    virtual bool OpenEntry(const wxString& name, const wxDateTime& date) = 0;
    // Closes the open entry with its CRC-32 in crc; false when the archive failed.
    virtual bool CloseEntry(uint32_t& crc) = 0;
    // The whole file at path as the entry name, dated now, its CRC-32 in crc: 0; 15 when
    // the archive failed; 16 when the file cannot be opened or read to its end.
    virtual int StoreFile(const wxString& name, const wxString& path, uint32_t& crc) = 0;
};
