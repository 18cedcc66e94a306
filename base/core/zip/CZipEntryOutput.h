// One entry at a time of a zip archive being written, with the archive's checksum sum.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class CZipArchiveOutput;

// Creates the entries of the program's archives: each is deflated at the default level,
// dated when it is created, and named with "/" as separator. Closing an entry adds its
// CRC-32 to the archive's checksum sum:
//
//     CZipEntryOutput entry(zip);
//     if (!entry.Open(name)) return 15;
//     ... write to zip ...
//     if (!entry.Close(sum)) return 15;
class CZipEntryOutput
{
public:
    explicit CZipEntryOutput(CZipArchiveOutput& zip) : m_zip(zip) {}
    CZipEntryOutput(const CZipEntryOutput&) = delete;
    CZipEntryOutput& operator=(const CZipEntryOutput&) = delete;

    // False, with nothing created, when the archive stream is not good.
    bool Open(const wxString& name, const wxDateTime& date = wxDateTime::Now());
    // Closes the open entry and adds its CRC-32 to sum; false when the archive failed.
    bool Close(unsigned int& sum);

    // An entry holding the whole file at path, its CRC-32 added to sum: 0; 15 when the
    // archive failed; 16 when the file cannot be opened or read to its end.
    static int StoreFile(CZipArchiveOutput& zip, const wxString& name, const wxString& path, unsigned int& sum);

private:
    CZipArchiveOutput& m_zip;
    bool m_open = false;
};
