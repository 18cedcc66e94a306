/*
 * Ties each piece of a data file to the functions that write and read it, through one constant row
 * per piece. A caller finds a row by piece number or by the name of an archive entry, and Save and
 * Load then call through the row's function pointers. The small adapters give the differing record
 * classes two common signatures: each picks its own members out of the shared parts and turns the
 * outcome into an int, where 0 is success. Arguments an adapter has no use for stay unnamed.
 * Adding a piece takes an adapter pair, a row and a place in the list that All returns.
 */
#include "CDataFileEntries.h"

#include "CBlockEntries.h"
#include "CListEntries.h"
#include "COutputSequenceEntry.h"
#include "CPreferencesEntry.h"
#include "CSettingInfo.h"
#include "CSettingsEntries.h"
#include "CWorkingFileEntries.h"
#include "COnlineMCGraphSetupData.h"
#include "CZipArchiveOutput.h"
#include "IDataFileDocument.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"

#include <wx/zipstrm.h>

#include <algorithm>

namespace {

using Parts = CDataFileParts;
using Zip = CZipArchiveOutput;
using In = wxZipInputStream;
using Reading = CDataFileEntry::Reading;
using D = IDataFileDocument;

// A record writer's 0 stays 0, any other code means the archive failed.
int Written(int code)
{
    // The record's own number is lost here: a writer that returns 3 and one that returns -1 both
    // come out as ERROR_OPENING_FOR_WRITING.
    return code == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
}

// For writers whose call gives no code of its own: the state of the archive after the write stands
// in for it, so this has to be asked after writing, not before.
int ArchiveOk(const Zip& zip)
{
    return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}

// ---- Each entry's writer and reader.

int WritePreferences(Parts& p, Zip& zip, unsigned int&, bool)
{
    CPreferencesEntry::Write(p.preferences, zip);
    return ArchiveOk(zip);
}

// The constant 0 tells only that the reader returned. The other adapters that end in a plain 0
// work the same way, so a caller learns nothing more from their code.
int ReadPreferences(Parts& p, In& zip, wxString&, bool)
{
    CPreferencesEntry::Read(p.preferences, zip);
    return 0;
}

// The one writer that uses default_cursors; the document goes along with the settings.
int WriteAcquisition(Parts& p, Zip& zip, unsigned int&, bool default_cursors)
{
    return CSettingsEntries::WriteAcquisition(p.acquisition, p.document, default_cursors, zip);
}

// Reading needs the block parts as well as the settings, and it is the only reader handed
// import_settings. The other pieces depend on an import only through the reading condition in
// their rows.
int ReadAcquisition(Parts& p, In& zip, wxString&, bool import_settings)
{
    CSettingsEntries::ReadAcquisition(p.acquisition, p.blocks, import_settings, zip);
    return 0;
}

// The only writer that is given the checksum, so saving any other piece leaves the caller's value
// untouched.
int WriteBlocks(Parts& p, Zip& zip, unsigned int& checksum, bool)
{
    return CBlockEntries::Write(p.blocks.blocks, zip, checksum);
}

// Handles one entry per call, unlike WriteBlocks, which is given the whole block list. The name is
// passed on because the piece number alone does not tell which block or file the entry belongs to.
int ReadBlock(Parts& p, In& zip, wxString& name, bool)
{
    return CBlockEntries::Read(p.blocks, zip, name);
}

int WriteSequences(Parts& p, Zip& zip, unsigned int&, bool)
{
    return Written(COutputSequenceEntry::Write(p.output_sequences, zip));
}

// The reader's code goes back as it is; only the writing side is folded into a single error by
// Written.
int ReadSequences(Parts& p, In& zip, wxString&, bool)
{
    return COutputSequenceEntry::Read(p.output_sequences, zip);
}

int WriteInfo(Parts& p, Zip& zip, unsigned int&, bool)
{
    return Written(p.info.WriteFile(zip));
}

int ReadInfo(Parts& p, In& zip, wxString&, bool)
{
    p.info.ReadFile(zip);
    return 0;
}

int WriteJournal(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CWorkingFileEntries::WriteJournal(p.user_folder, zip);
}

// The target path is built from the same user folder that WriteJournal is given.
int ReadJournal(Parts& p, In& zip, wxString&, bool)
{
    CWorkingFileEntries::ReplaceFile(zip, CWorkingFileEntries::UserFile(p.user_folder, JOURNAL_FILE));
    return 0;
}

int WritePlaybackList(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CSettingsEntries::WritePlaybackList(p.playback_exercises, zip);
}

int ReadPlaybackList(Parts& p, In& zip, wxString&, bool)
{
    CSettingsEntries::ReadPlaybackList(p.playback_exercises, zip);
    return 0;
}

int WriteAudit(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CWorkingFileEntries::WriteExistingFile(p.document.GetAuditFilename(), zip);
}

// Writer and reader both ask the document for the path, so the two stay in step if the document's
// audit file name changes.
int ReadAudit(Parts& p, In& zip, wxString&, bool)
{
    CWorkingFileEntries::ReplaceFile(zip, p.document.GetAuditFilename());
    return 0;
}

// Has no writer beside it: the row holds null there, and Save answers 0 for this piece.
int ReadPlaybackFile(Parts& p, In& zip, wxString& name, bool)
{
    p.document.LoadPlaybackFilePiece(zip, name);
    return 0;
}

int WriteJournalTable(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CWorkingFileEntries::WriteExistingFile(CWorkingFileEntries::UserFile(p.user_folder, JOURNAL_TABLE_FILE),
                                                  zip);
}

int ReadJournalTable(Parts& p, In& zip, wxString&, bool)
{
    CWorkingFileEntries::ReplaceFile(zip, CWorkingFileEntries::UserFile(p.user_folder, JOURNAL_TABLE_FILE));
    return 0;
}

int WriteMontages(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CListEntries::WriteMontages(p.montages, zip);
}

// The document is needed for reading only; protocols follow the same pattern, while macros and
// events do without it.
int ReadMontages(Parts& p, In& zip, wxString&, bool)
{
    return CListEntries::ReadMontages(p.montages, p.document, zip);
}

int WriteProtocols(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CListEntries::WriteProtocols(p.protocols, zip);
}

int ReadProtocols(Parts& p, In& zip, wxString&, bool)
{
    return CListEntries::ReadProtocols(p.protocols, p.document, zip);
}

int WriteMacros(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CListEntries::WriteMacros(p.macros, zip);
}

int ReadMacros(Parts& p, In& zip, wxString&, bool)
{
    return CListEntries::ReadMacros(p.macros, zip);
}

// Preset marks and events travel together in one piece, so writer and reader must both be given
// the two lists.
int WriteEvents(Parts& p, Zip& zip, unsigned int&, bool)
{
    return CListEntries::WriteEvents(p.preset_marks, p.events, zip);
}

int ReadEvents(Parts& p, In& zip, wxString&, bool)
{
    return CListEntries::ReadEvents(p.preset_marks, p.events, zip);
}

// The code of WriteFile is returned unchanged here, not passed through Written as the info and
// sequence codes are.
int WriteMetabolicGraph(Parts& p, Zip& zip, unsigned int&, bool)
{
    return p.metabolic_graph.WriteFile(zip);
}

int ReadMetabolicGraph(Parts& p, In& zip, wxString&, bool)
{
    return p.metabolic_graph.ReadFile(zip);
}

} // namespace

// ---- The rows: piece, name, looked for ahead of the block folders, writer, reader, when read.

const CDataFileEntry CDataFileEntries::PREFERENCES = {D::PIECE_PREFERENCES, nullptr,         false,
                                                      WritePreferences,     ReadPreferences, Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::ACQ_SETTINGS = {D::PIECE_ACQ_SETTINGS, &ACQ_SETTING_FILE, false,
                                                       WriteAcquisition,      ReadAcquisition,   Reading::ALWAYS};
// A null name keeps this row out of Named, so it is reached by its piece number alone. The same
// holds for the preferences and the playback list.
const CDataFileEntry CDataFileEntries::BLOCKS = {D::PIECE_BLOCKS, nullptr,   false,
                                                 WriteBlocks,     ReadBlock, Reading::UNLESS_IMPORTING};
const CDataFileEntry CDataFileEntries::OUTPUT_SEQUENCES = {
    D::PIECE_OUTPUT_SEQUENCES, &OUT_SEQ_FILE, false, WriteSequences, ReadSequences, Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::INFO = {D::PIECE_INFO, &INFO_FILE, true,
                                               WriteInfo,     ReadInfo,   Reading::UNLESS_IMPORTING};
const CDataFileEntry CDataFileEntries::JOURNAL = {D::PIECE_JOURNAL, &JOURNAL_FILE, false,
                                                  WriteJournal,     ReadJournal,   Reading::WITH_JOURNAL};
const CDataFileEntry CDataFileEntries::PLAYBACK_LIST = {D::PIECE_PLAYBACK_LIST, nullptr,          false,
                                                        WritePlaybackList,      ReadPlaybackList, Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::AUDIT = {D::PIECE_AUDIT, &AUDIT_FILE, false,
                                                WriteAudit,     ReadAudit,   Reading::UNLESS_IMPORTING};
// The leading :: is required: inside this initializer the plain name would mean the row being
// defined, not the global file name.
const CDataFileEntry CDataFileEntries::PLAYBACK_FILE = {D::PIECE_PLAYBACK_FILE, &::PLAYBACK_FILE, true, nullptr,
                                                        ReadPlaybackFile,       Reading::ALWAYS};
// With both functions null, saving and loading this piece do nothing and return 0, yet Named still
// recognises its entry by name.
const CDataFileEntry CDataFileEntries::ERG = {D::PIECE_ERG, &ERG_STIMULATOR_FILE, false, nullptr,
                                              nullptr,      Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::JOURNAL_TABLE = {
    D::PIECE_JOURNAL_TABLE, &JOURNAL_TABLE_FILE, false, WriteJournalTable, ReadJournalTable, Reading::WITH_JOURNAL};
const CDataFileEntry CDataFileEntries::EEG_MONTAGES = {D::PIECE_EEG_MONTAGES, &EEG_MONTAGE_FILE, false,
                                                       WriteMontages,         ReadMontages,      Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::METABOLIC_PROTOCOLS = {
    D::PIECE_METABOLIC_PROTOCOLS, &MET_PROTOCOL_FILE, false, WriteProtocols, ReadProtocols, Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::MACROS = {D::PIECE_MACROS, &MACRO_DATA_FILE, false,
                                                 WriteMacros,     ReadMacros,       Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::EVENTS = {D::PIECE_EVENTS, &EVENT_FILE, false,
                                                 WriteEvents,     ReadEvents,  Reading::ALWAYS};
const CDataFileEntry CDataFileEntries::METABOLIC_GRAPH = {
    D::PIECE_METABOLIC_GRAPH, &MET_ONLINE_GRAPH_DATA_FILE, false,
    WriteMetabolicGraph,      ReadMetabolicGraph,          Reading::ALWAYS};

// The list is built on the first call and holds addresses of the static rows, so the pointers
// handed out stay valid. A row left out of it can be found neither by piece nor by name.
const std::vector<const CDataFileEntry*>& CDataFileEntries::All()
{
    // The names are looked for in this order: the first a name holds is its entry.
    static const std::vector<const CDataFileEntry*> rows = {
        &PLAYBACK_FILE, &INFO,          &ACQ_SETTINGS, &OUTPUT_SEQUENCES,    &MACROS,
        &EVENTS,        &ERG,           &EEG_MONTAGES, &METABOLIC_PROTOCOLS, &METABOLIC_GRAPH,
        &JOURNAL,       &JOURNAL_TABLE, &AUDIT,        &PREFERENCES,         &BLOCKS,
        &PLAYBACK_LIST,
    };
    return rows;
}

// Null for a piece without a row, which Save and Load rely on. Were two rows to share a number,
// the earlier one would win.
const CDataFileEntry* CDataFileEntries::OfPiece(int piece)
{
    const std::vector<const CDataFileEntry*>& rows = All();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [piece](const CDataFileEntry* row) { return row->piece == piece; });
    return found == rows.end() ? nullptr : *found;
}

// The row's name may stand anywhere in entry_name, so a folder in front of it does not matter.
// Each call sees only one group: with before_blocks true just the playback file and info rows are
// tried, with false the other named ones. Null when nothing matches.
const CDataFileEntry* CDataFileEntries::Named(const wxString& entry_name, bool before_blocks)
{
    for (const CDataFileEntry* row : All()) {
        if (row->name && row->before_blocks == before_blocks && entry_name.Contains(*row->name))
            return row;
    }
    return nullptr;
}

// A piece with no row or no writer counts as saved: 0 comes back and the archive is not touched.
// Otherwise the result is the adapter's code.
int CDataFileEntries::Save(CDataFileParts& parts, CZipArchiveOutput& zip, unsigned int& checksum, int piece,
                           bool default_cursors)
{
    const CDataFileEntry* row = OfPiece(piece);
    return row && row->write ? row->write(parts, zip, checksum, default_cursors) : 0;
}

// The row's reading condition is not tested here, so calling this runs the reader whatever that
// condition says. entry_name is handed on by reference, and an unknown piece or one without a
// reader gives 0 with the stream left unread.
int CDataFileEntries::Load(CDataFileParts& parts, wxZipInputStream& zip, int piece, wxString& entry_name,
                           bool import_settings)
{
    const CDataFileEntry* row = OfPiece(piece);
    return row && row->read ? row->read(parts, zip, entry_name, import_settings) : 0;
}
