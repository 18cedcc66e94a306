#include "CDataFileReader.h"

#include "CBlockEntries.h"
#include "CChannelFileEntries.h"
#include "CDataFileCheck.h"
#include "CDataFileEntries.h"
#include "CWorkingFileEntries.h"
#include "IDataFileDocument.h"

#include "CAcquisitionSettings.h"
#include "CBlock.h"
#include "CEntryLimitText.h"
#include "CInflatedEntries.h"
#include "CStreamCopy.h"
#include "CZipArchiveReader.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextInputStream.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <limits>
#include <set>

namespace {

// Bits 14 to 17 of the toolbar word are always set.
constexpr uint64_t TOOLBARS_ALWAYS_SHOWN = 0x3C000;
// No more views than this are reserved ahead of reading them.
constexpr int32_t VIEWS_RESERVED_AT_MOST = 1024;
// Far more than any settings, marks, journal or text-data entry holds: one that unpacks
// past it is a damaged or a hostile file.
constexpr uint64_t TEXT_ENTRY_LIMIT = uint64_t(256) << 20;
// Free space the working folder keeps beyond the file's entries.
constexpr uint64_t FREE_SPACE_SPARE = uint64_t(16) << 20;

const char* const LATER_VERSION_WARNING =
    "Warning!!! This File was created by a later version of the software.\n All data in the file may not have "
    "been loaded.\n Please take care before saving the file.";

// What the reader does with an entry, decided by its name: one of these, or the reader of
// a document-wide entry of the table.
enum class EntryKind
{
    FOLDER,
    UNKNOWN,
    MEDIA,
    MACRO_SHEET,
    VIEWS,
    TEXT_IMPORT,
    BLOCK,
    DOCUMENT,
};

struct Classified
{
    EntryKind kind;
    const CDataFileEntry* row = nullptr;
};

wxArrayString PathParts(const wxString& name)
{
    return wxStringTokenize(name, wxT("/\\"), wxTOKEN_RET_EMPTY_ALL);
}

// A name that could lead out of the folder it is extracted into.
bool IsUnsafeName(const wxString& name)
{
    if (name.empty() || name.StartsWith(wxT("/")) || name.StartsWith(wxT("\\")) ||
        (name.length() > 1 && name[1] == ':'))
        return true;
    const wxArrayString parts = PathParts(name);
    return std::any_of(parts.begin(), parts.end(), [](const wxString& part) { return part == wxT(".."); });
}

// The folder the entry's file is in, right above its base name.
wxString LastFolder(const wxString& name)
{
    const wxArrayString parts = PathParts(name);
    return parts.size() < 2 ? wxString() : parts[parts.size() - 2];
}

// "blk" with its decimal number (one an int holds), as a folder with at least one name
// after it.
bool IsBlockEntry(const wxString& name)
{
    const int start = name.Find(BLOCK_FOLDER_PREFIX);
    if (start == wxNOT_FOUND)
        return false;
    const wxString rest = name.Mid(static_cast<size_t>(start));
    const size_t separator = rest.find('/');
    if (separator == wxString::npos || separator + 1 >= rest.length())
        return false;
    const wxString digits = rest.Mid(BLOCK_FOLDER_PREFIX.length(), separator - BLOCK_FOLDER_PREFIX.length());
    unsigned long number = 0;
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }) &&
           digits.ToULong(&number, 10) && number <= static_cast<unsigned long>(std::numeric_limits<int>::max());
}

// Media and macro-sheet files are told by the folder they are in, before anything else, so
// that a picture named "blk1.png" stays a picture; then the names of the document-wide
// entries are looked for in the order of the entries' table, those read ahead of the
// block folders first.
Classified ClassifyEntry(const wxString& name, bool is_folder)
{
    if (is_folder)
        return {EntryKind::FOLDER};
    if (IsUnsafeName(name))
        return {EntryKind::UNKNOWN};
    const wxString folder = LastFolder(name);
    if (!folder.empty() && (folder == MEDIA || folder == wxGetTranslation(MEDIA)))
        return {EntryKind::MEDIA};
    if (folder == MACROFILE)
        return {EntryKind::MACRO_SHEET};
    if (const CDataFileEntry* row = CDataFileEntries::Named(name, true))
        return {EntryKind::DOCUMENT, row};
    if (name.Contains(VIEWS_FILE))
        return {EntryKind::VIEWS};
    if (name.Contains(wxT("import.txt")))
        return {EntryKind::TEXT_IMPORT};
    if (name.Contains(BLOCK_FOLDER_PREFIX))
        return {IsBlockEntry(name) ? EntryKind::BLOCK : EntryKind::UNKNOWN};
    if (const CDataFileEntry* row = CDataFileEntries::Named(name, false))
        return {EntryKind::DOCUMENT, row};
    return {EntryKind::UNKNOWN};
}

bool IsChannelFileOfBlock(const wxZipEntry& entry)
{
    return ClassifyEntry(entry.GetName(), entry.IsDir()).kind == EntryKind::BLOCK &&
           CBlock::IsChannelFileEntry(entry.GetName());
}

bool EntryDamaged(const wxInputStream& zip)
{
    return zip.GetLastError() == wxSTREAM_READ_ERROR;
}

// Pictures, videos and macro sheets are the user's own files, and a block's text data and
// a playback file's rows are samples, of any size: only their size in the directory and
// the free space bound them.
uint64_t TextLimitOf(const wxZipEntry& entry)
{
    const wxString name = entry.GetName();
    const Classified classified = ClassifyEntry(name, entry.IsDir());
    const EntryKind kind = classified.kind;
    if (kind == EntryKind::MEDIA || kind == EntryKind::MACRO_SHEET ||
        classified.row == &CDataFileEntries::PLAYBACK_FILE)
        return UINT64_MAX;
    if (kind == EntryKind::BLOCK && (name.Contains(VIDEOCAPTURE_FILE) || name.Contains(DATA_FILE)))
        return UINT64_MAX;
    return TEXT_ENTRY_LIMIT;
}

// The folder itself or the nearest one above it that exists: where its files will go.
wxString ExistingFolderOf(wxString folder)
{
    while (!folder.empty() && !wxDirExists(folder)) {
        const wxString above = wxFileName(folder).GetPath();
        if (above == folder)
            break;
        folder = above;
    }
    return folder;
}

// Megabytes, rounded up, for the user.
wxString Megabytes(uint64_t bytes)
{
    return wxString::Format(wxT("%llu"), static_cast<unsigned long long>((bytes + (1u << 20) - 1) >> 20));
}

} // namespace

CDataFileReader::CDataFileReader(IDataFileDocument& document, bool load_journal, bool import_settings)
    : m_document(document), m_parts(document.FileParts()), m_load_journal(load_journal),
      m_import_settings(import_settings)
{
    m_free_space = [](const wxString& folder, uint64_t& free_bytes) {
        wxLogNull quiet;
        wxLongLong bytes = 0;
        if (!wxGetDiskSpace(folder, nullptr, &bytes) || bytes < 0)
            return false;
        free_bytes = static_cast<uint64_t>(bytes.GetValue());
        return true;
    };
}

CDataFileReader::~CDataFileReader() = default;

bool CDataFileReader::Open(const wxString& path)
{
    m_path = path;
    m_failure.clear();
    m_archive = std::make_unique<CZipArchiveReader>(path, wxConvLocal);
    wxLogNull quiet;
    if (!m_archive->IsOpened() || !m_archive->ReadDirectory()) {
        m_archive.reset();
        m_failure = CDataFileCheck::DirectoryFailure(path);
        return false;
    }
    m_received_sum = 0;
    for (const std::unique_ptr<wxZipEntry>& entry : m_archive->GetEntries())
        m_received_sum += static_cast<unsigned int>(entry->GetCrc());
    return true;
}

bool CDataFileReader::Check()
{
    if (!m_archive)
        return false;
    m_inflated.reset();
    m_failure_code = ERROR_OPENING_FOR_READING;
    m_room_checked = false;
    m_room_beside = false;
    if (!m_import_settings) {
        const wxMemorySize free_memory = wxGetFreeMemory();
        // The channel files wait for the read as unnamed files on the working folder's disk
        // when it has room for them beside the working copy that is still there.
        m_room_beside = RoomFailure(0).empty();
        const wxString file_folder = m_room_beside ? ExistingFolderOf(m_parts.blocks.current_file_folder) : wxString();
        m_inflated = std::make_unique<CInflatedEntries>(
            free_memory > 0 ? static_cast<uint64_t>(free_memory.GetValue()) / 2 : 0, file_folder);
    }
    // The channel files are told here, on this thread: their names are compared with
    // translated folder names.
    std::set<wxFileOffset> channel_files;
    for (const std::unique_ptr<wxZipEntry>& entry : m_archive->GetEntries()) {
        if (m_inflated && IsChannelFileOfBlock(*entry))
            channel_files.insert(entry->GetOffset());
    }
    auto keep = [&channel_files](const wxZipEntry& entry) { return channel_files.count(entry.GetOffset()) > 0; };
    m_failure = CDataFileCheck::EntriesFailure(*m_archive, m_path, keep, m_inflated.get());
    if (m_failure.empty() && !m_import_settings) {
        // The open empties the working folder before it reads: the old working copy's
        // bytes count as free. The read makes no second check (the channel files kept on
        // the disk fill some of that room already).
        const wxString working = m_parts.blocks.current_file_folder;
        wxLogNull quiet;
        const wxULongLong freed = wxDirExists(working) ? wxDir::GetTotalSize(working) : wxULongLong(0);
        m_failure = RoomFailure(freed == wxInvalidSize ? 0 : freed.GetValue());
        if (!m_failure.empty())
            m_failure_code = ERROR_OPENING_FOR_WRITING;
        m_room_checked = true;
    }
    return m_failure.empty();
}

bool CDataFileReader::HasChecksum() const
{
    return m_archive && !m_archive->GetComment().empty();
}

bool CDataFileReader::ChecksumMatches() const
{
    if (!HasChecksum())
        return false;
    unsigned long long stored = 0;
    return m_archive->GetComment().ToULongLong(&stored, 10) && stored == m_received_sum;
}

wxString CDataFileReader::RoomFailure(uint64_t freed) const
{
    uint64_t needed = FREE_SPACE_SPARE;
    for (const std::unique_ptr<wxZipEntry>& entry : m_archive->GetEntries()) {
        if (!entry->IsDir() && entry->GetSize() > 0)
            needed += static_cast<uint64_t>(entry->GetSize());
    }
    const wxString folder = ExistingFolderOf(m_parts.blocks.current_file_folder);
    uint64_t free_bytes = 0;
    // A folder whose free space cannot be told is left to the copies' own checks.
    if (folder.empty() || !m_free_space(folder, free_bytes))
        return wxString();
    const uint64_t free_space = free_bytes + freed;
    if (free_space >= needed)
        return wxString();
    return wxString::Format(_("This file unpacks to %s MB, but the working folder %s has only %s MB "
                              "free: the file was not opened."),
                            Megabytes(needed), folder, Megabytes(free_space));
}

void CDataFileReader::ReportLimit(const wxZipEntry& entry, uint64_t limit)
{
    if (!m_archive->LimitExceeded())
        return;
    if (m_archive->DeclaredSizeExceeded())
        m_messages.push_back(
            EntryLimitText(entry.GetName(), static_cast<uint64_t>(entry.GetSize()), EntryLimitKind::DECLARED_SIZE));
    else
        m_messages.push_back(EntryLimitText(entry.GetName(), limit, EntryLimitKind::TEXT_ENTRY));
}

int CDataFileReader::Read(CDataFileExtras& extras)
{
    if (!m_archive)
        return ERROR_OPENING_FOR_READING;
    // Checked first, so that a file that cannot fit leaves the working folder as it was;
    // after Check, which counted the working copy the open empties, not again.
    int failure = 0;
    if (!m_import_settings && !m_room_checked) {
        const wxString room = RoomFailure(0);
        if (!room.empty()) {
            m_messages.push_back(room);
            failure = ERROR_OPENING_FOR_WRITING;
        }
    }
    // The channel files, by far the largest entries, are read after the others, several at
    // a time; their blocks' settings have come by then, wherever they stand in the file.
    std::vector<const wxZipEntry*> channel_files;
    if (failure == 0) {
        wxLogNull quiet;
        for (const std::unique_ptr<wxZipEntry>& entry : m_archive->GetEntries()) {
            if (!m_import_settings && IsChannelFileOfBlock(*entry)) {
                channel_files.push_back(entry.get());
                continue;
            }
            const uint64_t limit = TextLimitOf(*entry);
            wxZipInputStream* zip = m_archive->OpenEntry(*entry, limit);
            if (!zip) {
                failure = ERROR_OPENING_FOR_READING;
                break;
            }
            const int read = ReadEntry(*zip, entry->GetName(), entry->IsDir(), extras);
            if (EntryDamaged(*zip) || !CStreamCopy::Drain(*zip)) {
                ReportLimit(*entry, limit);
                failure = ERROR_OPENING_FOR_READING;
                break;
            }
            if (read != 0) {
                failure = read;
                break;
            }
        }
    }
    if (failure == 0) {
        wxString refusal;
        failure = CChannelFileEntries::Read(m_parts.blocks, m_path, channel_files, refusal, m_inflated.get());
        if (!refusal.empty())
            m_messages.push_back(refusal);
    }
    m_inflated.reset();
    CBlockEntries::FinishReading(m_parts.blocks);
    // A file opens with its own inputs, whatever unit is connected.
    const CAcquisitionSettings file_settings = m_parts.acquisition.settings;
    const bool own_inputs = m_acquisition_settings_read && !m_import_settings;
    m_document.DoneReadingFile(m_import_settings, own_inputs ? &file_settings : nullptr);
    return failure;
}

bool CDataFileReader::Takes(CDataFileEntry::Reading reading) const
{
    switch (reading) {
    case CDataFileEntry::Reading::ALWAYS:
        return true;
    case CDataFileEntry::Reading::UNLESS_IMPORTING:
        return !m_import_settings;
    case CDataFileEntry::Reading::WITH_JOURNAL:
        return !m_import_settings && m_load_journal;
    }
    return false;
}

int CDataFileReader::ReadEntry(wxZipInputStream& zip, wxString name, bool is_folder, CDataFileExtras& extras)
{
    const bool importing = m_import_settings;
    const Classified classified = ClassifyEntry(name, is_folder);
    switch (classified.kind) {
    case EntryKind::FOLDER:
        break;
    case EntryKind::UNKNOWN:
        if (!m_unknown_reported)
            m_messages.push_back(wxGetTranslation(LATER_VERSION_WARNING));
        m_unknown_reported = true;
        break;
    case EntryKind::MEDIA:
        if (!importing)
            CWorkingFileEntries::ExtractInto(zip, name, m_parts.media_folder);
        break;
    case EntryKind::MACRO_SHEET:
        CWorkingFileEntries::ExtractInto(zip, name, m_parts.macro_sheet_folder);
        break;
    case EntryKind::VIEWS:
        ReadViews(zip, extras);
        break;
    case EntryKind::TEXT_IMPORT:
        if (!importing)
            extras.text_import.ReadFile(zip);
        break;
    case EntryKind::BLOCK:
        // A block whose files cannot be made in the current-file folder would stay short
        // without a word: the load ends with the block's code.
        if (!importing)
            return CDataFileEntries::BLOCKS.read(m_parts, zip, name, importing);
        break;
    case EntryKind::DOCUMENT:
        ReadDocumentEntry(*classified.row, zip, name);
        break;
    }
    return 0;
}

// A document-wide entry's code is not the load's: its reader keeps what it could read.
void CDataFileReader::ReadDocumentEntry(const CDataFileEntry& row, wxZipInputStream& zip, wxString& name)
{
    if (!row.read || !Takes(row.reading))
        return;
    row.read(m_parts, zip, name, m_import_settings);
    if (&row == &CDataFileEntries::ACQ_SETTINGS)
        m_acquisition_settings_read = true;
}

// The values kept with the views and the views; the preferences piece reads the rest of
// the entry. The text-import record at its end is read from "import.txt" instead.
void CDataFileReader::ReadViews(wxZipInputStream& zip, CDataFileExtras& extras)
{
    wxCLocaleTextInputStream text(zip, wxT(" \t"), wxConvUTF8);
    bool found = false;
    for (wxString word = text.ReadWord(); !word.empty(); word = text.ReadWord()) {
        if (word.Contains(wxT("NUM_VIEWS"))) {
            found = true;
            break;
        }
        if (word.Contains(wxT("DISPLAY_START:"))) {
            extras.display_start = text.ReadDouble();
            m_display_start_read = true;
        } else if (word.Contains(wxT("TOOLBAR_VISIBLE_SETTINGS:"))) {
            extras.toolbar_visibility = text.Read32() | TOOLBARS_ALWAYS_SHOWN;
        } else if (word.Contains(wxT("VOLTMETER_PANEL_SIZE:"))) {
            extras.voltmeter_panel_size = text.Read32();
        } else if (word.Contains(wxT("SPIRO_CAL_EXPORT_INDICES:"))) {
            extras.spiro_export_indices = text.Read32();
        } else if (word.Contains(wxT("ECG_CAL_EXPORT_INDICES:"))) {
            extras.ecg_export_indices = text.Read32();
        } else if (word.Contains(wxT("BP_CAL_EXPORT_INDICES:"))) {
            extras.bp_export_indices = text.Read32();
        } else if (word.Contains(wxT("PEAK_CAL_EXPORT_INDICES:"))) {
            extras.peak_export_indices = text.Read32();
        } else if (word.Contains(wxT("CURRENT_VIEW_INDEX:"))) {
            extras.current_view = text.Read32S();
        } else if (word.Contains(wxT("FILE_TIME_MODE:"))) {
            m_parts.time_mode = text.Read32S();
        }
    }
    if (found)
        ReadViewRecords(zip, text.Read32S(), extras);
    wxString rest_name = VIEWS_FILE;
    CDataFileEntries::PREFERENCES.read(m_parts, zip, rest_name, m_import_settings);
}

// count records into one scratch view, each appended once read. A count beyond what the
// entry holds stops at the entry's end: a read that ran into the end found no record.
void CDataFileReader::ReadViewRecords(wxZipInputStream& zip, int32_t count, CDataFileExtras& extras)
{
    extras.views.clear();
    extras.views.reserve(static_cast<size_t>(std::clamp<int32_t>(count, 0, VIEWS_RESERVED_AT_MOST)));
    CMainWinChView scratch;
    for (int32_t i = 0; i < count && zip.IsOk(); ++i) {
        if (scratch.ReadFile(zip) == 0 && zip.IsOk())
            extras.views.push_back(scratch);
    }
}
