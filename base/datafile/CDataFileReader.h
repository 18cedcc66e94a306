// The data file and the settings file read into the data module, without a document.
#pragma once

#include "CDataFileEntries.h"
#include "CDataFileExtras.h"
#include "CDataFileParts.h"
#include "ZvoErrorCodes.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CInflatedEntries;
class IDataFileDocument;
class CZipArchiveReader;
class wxZipEntry;
class wxZipInputStream;

// The archive's entries told apart by their names and handed to their entries' readers
// over the document's records, the views entry and the text-import record into the extras; the channel files,
// by far the largest entries, last and several at a time. Media and macro sheets are
// extracted into the document's folders (a name that could lead out of them is never
// followed). With import_settings only the settings are taken: no blocks, journal, audit,
// information or media. Without load_journal the journal and its table stay as they are.
class CDataFileReader
{
public:
    CDataFileReader(IDataFileDocument& document, bool load_journal, bool import_settings);
    ~CDataFileReader();

    // The archive's directory; false when it cannot be opened or read (Failure says why).
    bool Open(const wxString& path);
    // Every entry of the opened archive read to its end, before anything of the module
    // changes; false when one is damaged or cut short, or (unless only settings are taken)
    // when the working folder's disk has no room for the file once the module's working
    // copy is gone, as an open into the module empties it (Failure says which and how).
    // The channel files are kept as they were inflated, as unnamed files on the working
    // folder's disk where it has room for them beside the working copy, else within half
    // the free memory, so that Read inflates them no second time.
    bool Check();
    // Why Open or Check refused the file, in the user's words; empty while neither did.
    const wxString& Failure() const { return m_failure; }
    // The code of that refusal: 15 when the working folder has no room, else 16.
    int FailureCode() const { return m_failure_code; }
    // Check found room for the file beside the working copy still there (or could not tell
    // the free space): the open need not wait for the old copy's bytes to be freed.
    bool RoomBesideWorkingCopy() const { return m_room_beside; }
    // Every entry of the opened archive, then the module brought into one consistent
    // state. The extras keep the values the file does not set. 0; 15, before anything is
    // read, when the working folder has no room for the file's entries (checked here unless
    // Check checked it); 16 when an entry
    // cannot be read to its end (also one that unpacks past its size in the directory, a
    // settings or list entry past 256 MiB, a channel file past what its block's points fill: Messages()
    // then says which); or the code of a block that could not be read into the current-file
    // folder.
    int Read(CDataFileExtras& extras);

    // Tells the free bytes of the disk a folder is on; false when they cannot be told.
    using FreeSpaceQuery = std::function<bool(const wxString& folder, uint64_t& free_bytes)>;
    // The room checks ask query instead of the system (tests give the disk a size).
    void SetFreeSpaceQuery(FreeSpaceQuery query) { m_free_space = std::move(query); }

    // The archive holds a checksum comment, and it matches the sum of the entries' CRC-32.
    bool HasChecksum() const;
    bool ChecksumMatches() const;
    // The file's acquisition settings were read (the display time came with them).
    bool AcquisitionSettingsRead() const { return m_acquisition_settings_read; }
    // The display start of the views entry was read.
    bool DisplayStartRead() const { return m_display_start_read; }
    // The warnings of the read, for the user: an entry of a later version of the program.
    const std::vector<wxString>& Messages() const { return m_messages; }

private:
    // Empty when the working folder's disk, with freed bytes more, has room for every entry
    // of the file as their sizes in the directory give them and 16 MiB besides; otherwise
    // the message why not.
    wxString RoomFailure(uint64_t freed) const;
    // The message of an entry that unpacked past its limit (past its size in the directory,
    // or past the text limit).
    void ReportLimit(const wxZipEntry& entry, uint64_t limit);
    int ReadEntry(wxZipInputStream& zip, wxString name, bool is_folder, CDataFileExtras& extras);
    // Whether this read takes the entries read so.
    bool Takes(CDataFileEntry::Reading reading) const;
    void ReadDocumentEntry(const CDataFileEntry& row, wxZipInputStream& zip, wxString& name);
    void ReadViews(wxZipInputStream& zip, CDataFileExtras& extras);
    void ReadViewRecords(wxZipInputStream& zip, int32_t count, CDataFileExtras& extras);

    IDataFileDocument& m_document;
    CDataFileParts m_parts;
    bool m_load_journal;
    bool m_import_settings;
    wxString m_path;
    wxString m_failure;
    std::unique_ptr<CZipArchiveReader> m_archive;
    // The channel files as the check inflated them, for the read to take.
    std::unique_ptr<CInflatedEntries> m_inflated;
    FreeSpaceQuery m_free_space;
    int m_failure_code = ERROR_OPENING_FOR_READING;
    // Check found room for the file, counting the working copy the open empties.
    bool m_room_checked = false;
    bool m_room_beside = false;
    unsigned int m_received_sum = 0;
    bool m_unknown_reported = false;
    bool m_acquisition_settings_read = false;
    bool m_display_start_read = false;
    std::vector<wxString> m_messages;
};
