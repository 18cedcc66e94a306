// The channel files of a data file's block folders, read after its other entries, several
// at a time.
#pragma once

#include "CDataFileParts.h"

#include <wx/string.h>

#include <vector>

class CInflatedEntries;
class wxZipEntry;

class CChannelFileEntries
{
public:
    CChannelFileEntries() = delete;

    // The channel files of the block folders of the archive at path, given by their
    // directory entries in archive order, read as a block folder's entries are read, but
    // after the other entries and several at a time: each thread reads through a stream of
    // its own, and the entries of one channel of a block stay on one thread, in order.
    // Every entry is read to its end, so its CRC-32 is checked. 0; 16 when an entry is
    // damaged or its copy cannot be made or read back (refusal then says why when the
    // entry unpacked past what its block's points fill or its declared size); 45 when a
    // block folder cannot be created (or there is no working copy's folder). An entry whose
    // bytes inflated holds (by its offset) is read from them.
    static int Read(CBlockEntryParts& parts, const wxString& path, const std::vector<const wxZipEntry*>& entries,
                    wxString& refusal, CInflatedEntries* inflated);
};
