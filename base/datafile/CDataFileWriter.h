// The data file and the settings file written from the data module, without a document.
#pragma once

#include "CDataFileExtras.h"
#include "CDataFileParts.h"

#include <wx/string.h>

#include <cstdint>

class CProgressSink;
class CZipArchiveOutput;
class IDataFileDocument;
struct CDataFileEntry;

// The archive's entries in their fixed order, each written by its entry's writer over the
// document's records or from the extras: the information, the views, the text-import record, the
// acquisition settings, the journal and its table, the audit trail, the output sequences,
// the EEG montages, one folder per block (or the blocks of the span saved), the media
// files, the metabolic protocols, the macros, the events, the macro sheets and the
// metabolic graph. A settings file leaves out the journal table, the audit trail and the
// blocks; a selection starts its views at 0 and has no voltmeter panel size and no
// text-import record. The sum of the entries' CRC-32 is the archive's comment.
class CDataFileWriter
{
public:
    enum class Content
    {
        DATA,
        SETTINGS,
        SELECTION,
    };

    CDataFileWriter(IDataFileDocument& document, const CDataFileExtras& extras);

    // The span a SELECTION holds: display start and time, in seconds of the recording.
    void SetSelection(double start, double time);
    // Told the share of the stored files read while a data file is written; a sink that is
    // cancelled stops the save.
    void SetProgress(CProgressSink* progress) { m_progress = progress; }

    // The archive goes to a temporary file beside path, which replaces path only once it
    // is complete. 0; 15 when the file cannot be created or written; 16 when a file that
    // belongs in it cannot be read; CODE_STOPPED_BY_USER when the sink was cancelled. On
    // anything but 0 path is untouched.
    int Write(const wxString& path, Content content, bool with_sequences);
    // The output-sequence file: its one entry in the toolkit's zip stream, without a
    // comment. Codes and the old file as Write.
    int WriteOutputSequences(const wxString& path);
    // The entries in their order into an open archive, adding their CRC-32 to sum; the
    // first failure ends it and is returned.
    int WriteEntries(CZipArchiveOutput& zip, Content content, bool with_sequences, unsigned int& sum);

    // The bytes of the files a data file stores whole: the channel files of the blocks,
    // the media and the macro sheets.
    uint64_t StoredFileBytes() const;

private:
    int WriteViews(CZipArchiveOutput& zip, unsigned int& sum, bool selection);
    // The row's body as the whole of its entry.
    int WriteNamedEntry(CZipArchiveOutput& zip, const CDataFileEntry& row, unsigned int& sum);
    bool Stopped() const;

    IDataFileDocument& m_document;
    CDataFileParts m_parts;
    const CDataFileExtras& m_extras;
    CProgressSink* m_progress = nullptr;
    double m_selection_start = 0.0;
    double m_selection_time = 0.0;
};
