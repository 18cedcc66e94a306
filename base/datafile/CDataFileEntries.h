// The document-wide entries of a data file, each with its writer and its reader.
#pragma once

#include "CDataFileParts.h"

#include <wx/string.h>

#include <vector>

class CZipArchiveOutput;
class wxZipInputStream;

// One document-wide entry: the name the reader knows it by, its piece number, and the
// functions that write its body into an entry the caller opened (the block folders open
// their own) and read it from the entry at which the stream stands.
struct CDataFileEntry
{
    // When the reader takes the entry.
    enum class Reading
    {
        ALWAYS,
        UNLESS_IMPORTING, // not when only the settings are taken
        WITH_JOURNAL,     // not when importing, and only when the journal is loaded
    };
    using Writer = int (*)(CDataFileParts& parts, CZipArchiveOutput& zip, unsigned int& checksum, bool default_cursors);
    using Reader = int (*)(CDataFileParts& parts, wxZipInputStream& zip, wxString& entry_name, bool import_settings);

    int piece;
    // Looked for in the entries' names; null for a piece without an entry of its own.
    const wxString* name;
    // Looked for before the block folders' names (a block entry holding it is this entry).
    bool before_blocks;
    // Null for an entry that is only read.
    Writer write;
    // Null for an entry that is read and ignored.
    Reader read;
    Reading reading;
};

// The entries' table. The writer's steps name its rows; the reader finds a row by the
// entry's name; the data module's piece functions by the piece number.
class CDataFileEntries
{
public:
    CDataFileEntries() = delete;

    static const CDataFileEntry PREFERENCES;
    static const CDataFileEntry ACQ_SETTINGS;
    static const CDataFileEntry BLOCKS;
    static const CDataFileEntry OUTPUT_SEQUENCES;
    static const CDataFileEntry INFO;
    static const CDataFileEntry JOURNAL;
    static const CDataFileEntry PLAYBACK_LIST;
    static const CDataFileEntry AUDIT;
    static const CDataFileEntry PLAYBACK_FILE;
    static const CDataFileEntry ERG;
    static const CDataFileEntry JOURNAL_TABLE;
    static const CDataFileEntry EEG_MONTAGES;
    static const CDataFileEntry METABOLIC_PROTOCOLS;
    static const CDataFileEntry MACROS;
    static const CDataFileEntry EVENTS;
    static const CDataFileEntry METABOLIC_GRAPH;

    // Every row, in the order the reader looks for their names.
    static const std::vector<const CDataFileEntry*>& All();
    // The row of a piece number; null for a number no piece has.
    static const CDataFileEntry* OfPiece(int piece);
    // The first row whose name the entry's name holds, among those looked for before the
    // block folders (before_blocks) or after them; null when none does.
    static const CDataFileEntry* Named(const wxString& entry_name, bool before_blocks);

    // The piece's writer into the entry the caller opened: 0 for a piece without one.
    static int Save(CDataFileParts& parts, CZipArchiveOutput& zip, unsigned int& checksum, int piece,
                    bool default_cursors);
    // The piece's reader: 0 for a piece without one.
    static int Load(CDataFileParts& parts, wxZipInputStream& zip, int piece, wxString& entry_name,
                    bool import_settings);
};
