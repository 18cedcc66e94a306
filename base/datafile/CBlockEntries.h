// The block folders of a data file: "blk0/", "blk1/", ..., one per block, each with the
// block's settings, marks and channel files.
#pragma once

#include "CDataFileParts.h"

#include <cstdint>
#include <vector>

class CInflatedEntries;
class CZipArchiveOutput;
class wxZipEntry;
class wxZipInputStream;

class CBlockEntries
{
public:
    CBlockEntries() = delete;

    // One folder per block, numbered by its place in the list, each entry adding its CRC-32
    // to checksum; the first failure ends it and is returned.
    static int Write(const std::list<std::unique_ptr<COnlineBlock>>& blocks, CZipArchiveOutput& zip,
                     unsigned int& checksum);
    // The bytes of every block's files that Write stores whole.
    static uint64_t StoredFileBytes(const std::list<std::unique_ptr<COnlineBlock>>& blocks);

    // One entry of a block folder, at which the zip stream stands: entry_name is cut to
    // begin at its "blk". 45 without a working copy's folder; else the block reader's code.
    static int Read(CBlockEntryParts& parts, wxZipInputStream& zip, wxString& entry_name);
    // After the last entry of a file: the blocks that received channel files before their
    // settings had no channels to load them into; they are loaded now from their working
    // folders. 0, or the first failure's code. The next file's entries start afresh.
    static int FinishReading(CBlockEntryParts& parts);

    // The block a block-folder entry belongs to (appended as a copy of the template when
    // the list has none of its number): entry_name is cut to begin at its "blk", folder
    // becomes the block's folder in the working copy's folder. Null without that folder.
    static COnlineBlock* BlockOfEntry(CBlockEntryParts& parts, wxString& entry_name, wxString& folder);
};
