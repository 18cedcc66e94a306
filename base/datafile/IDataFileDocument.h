// What the data file's entries need of the document beyond its records.
#pragma once

#include <wx/string.h>

class CAcquisitionSettings;
class CZipArchiveOutput;
class wxZipInputStream;
struct CDataFileParts;

// The document a data file is written from and read into: it hands out its records, and
// does what an entry cannot do with the records alone (the display's cursors, the built-in
// lists it rebuilds, the devices, the audit file's place, the selection's blocks, the state
// after a read).
class IDataFileDocument
{
public:
    virtual ~IDataFileDocument() = default;

    // The piece numbers: which document-wide entry a piece writes and reads.
    enum FilePiece : int
    {
        PIECE_PREFERENCES = 0,      // inside "Views.txt", after the views
        PIECE_ACQ_SETTINGS = 1,     // "acq_setting.txt"
        PIECE_BLOCKS = 2,           // the block folders "blk0/", "blk1/", ...
        PIECE_OUTPUT_SEQUENCES = 3, // "out_seq.txt"
        PIECE_INFO = 4,             // "info.txt"
        PIECE_JOURNAL = 5,          // "journal.xml"
        PIECE_PLAYBACK_LIST = 6,    // no entry of its own
        PIECE_AUDIT = 7,            // "audit.txt"
        PIECE_PLAYBACK_FILE = 8,    // "playback.txt", read only
        PIECE_ERG = 9,              // "erg_setting.txt", read and ignored
        PIECE_JOURNAL_TABLE = 10,   // "jrnl_table.txt"
        PIECE_EEG_MONTAGES = 11,    // "eeg_montage.txt"
        PIECE_METABOLIC_PROTOCOLS = 12,
        PIECE_MACROS = 13,
        PIECE_EVENTS = 14,
        PIECE_METABOLIC_GRAPH = 15, // "met_graphdata.txt"
        PIECE_COUNT = 16,
    };

    // The records of the document, for one save or one load.
    virtual CDataFileParts FileParts() = 0;
    // The display's cursors, when the display shows channels; false otherwise.
    virtual bool DisplayCursors(long& cursor1, long& cursor2) const = 0;
    // The header entry of a playback file, for the devices.
    virtual void LoadPlaybackFilePiece(wxZipInputStream& zip, wxString& entry_name) = 0;
    // The built-in montages and protocols, before the user's ones are read.
    virtual void ResetMontages() = 0;
    virtual void ResetMetabolicProtocols() = 0;
    // The audit file of the working copy, brought up to date.
    virtual wxString GetAuditFilename() = 0;
    // The blocks of the span, cut to it, as block folders.
    virtual int SaveSelectionBlockData(CZipArchiveOutput& zip, unsigned int& checksum, double start, double time) = 0;
    // After the last entry of a file: the document brought into one consistent state,
    // with the acquisition settings the file gave when it keeps its own inputs.
    virtual void DoneReadingFile(bool settings_imported, const CAcquisitionSettings* file_settings) = 0;
};
