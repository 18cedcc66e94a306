// A data file read whole before the open document changes.
#pragma once

#include <wx/string.h>

#include <functional>

class CInflatedEntries;
class CZipArchiveReader;
class wxZipEntry;

// Every entry of a data file is read to its end, its CRC-32 checked, before the reader
// touches the document: a damaged file is refused whole, and the user learns which entry
// failed and how ("blk0/CH001.dat: checksum does not match", "the file ends inside entry
// acq_setting.txt"). The reasons are translated texts, ready for the user.
class CDataFileCheck
{
public:
    CDataFileCheck() = delete;

    // Why the archive's directory cannot be read: the file is empty, ends inside an entry
    // or inside its directory, or its directory or end record is damaged.
    static wxString DirectoryFailure(const wxString& path);
    // Empty when every entry of the archive reads to its end with the checksum and the
    // size its headers give; else the first entry that does not, and how.
    // The entries keep() names are kept in kept as they were inflated, while its budget lasts.
    static wxString EntriesFailure(CZipArchiveReader& archive, const wxString& path,
                                   const std::function<bool(const wxZipEntry&)>& keep = nullptr,
                                   CInflatedEntries* kept = nullptr);
};
