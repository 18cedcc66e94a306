#include "CDataFileWriter.h"

#include "CDataModule.h"
#include "CParallelZipOutput.h"
#include "CProgressSink.h"
#include "CSafeFileSave.h"
#include "CToolkitZipOutput.h"
#include "CZipArchiveOutput.h"
#include "CZipEntryOutput.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <functional>

namespace {

constexpr uint64_t LOW_32_BITS = 0xFFFFFFFFu;
// The steps of the save's progress.
constexpr int SAVE_PROGRESS_RANGE = 1000;

// What a piece's code means for the save: a piece whose records are not written yet
// leaves its entry empty; an unreadable source is 16, a stopped save stays stopped,
// anything else that failed is 15.
int SaveOutcome(int code)
{
    if (code == 0 || code == CDataModule::BASE_CLASS_FUNCTION)
        return 0;
    if (code == ERROR_OPENING_FOR_READING || code == CODE_STOPPED_BY_USER)
        return code;
    return ERROR_OPENING_FOR_WRITING;
}

// One entry whose body writes it; 15 when the archive fails, else the body's outcome.
template <class Body> int WriteEntry(CZipArchiveOutput& zip, const wxString& name, unsigned int& sum, Body body)
{
    CZipEntryOutput entry(zip);
    if (!entry.Open(name))
        return ERROR_OPENING_FOR_WRITING;
    const int outcome = SaveOutcome(body());
    if (!entry.Close(sum))
        return ERROR_OPENING_FOR_WRITING;
    return outcome;
}

// The bytes as they are; 15 when the archive fails.
int WriteBytes(CZipArchiveOutput& zip, const std::string& bytes)
{
    zip.Write(bytes.data(), bytes.size());
    return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}

// Each plain file directly in folder (no folders, no hidden files), in listing order, as
// the entry prefix "/" name. A file that cannot be opened (a dangling link, say) adds no
// entry: one lost picture does not keep the recording from being saved.
int WriteFolderFiles(CZipArchiveOutput& zip, const wxString& folder, const wxString& prefix, unsigned int& sum)
{
    wxLogNull quiet;
    if (!wxDirExists(folder))
        return 0;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return ERROR_OPENING_FOR_READING;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxString path = folder + wxFILE_SEP_PATH + name;
        if (!wxFFile(path, "rb").IsOpened())
            continue;
        const int stored = CZipEntryOutput::StoreFile(zip, prefix + wxT("/") + name, path, sum);
        if (stored != 0)
            return stored;
    }
    return 0;
}

// The bytes of the plain files directly in folder, as WriteFolderFiles stores them.
uint64_t FolderFileBytes(const wxString& folder)
{
    wxLogNull quiet;
    uint64_t bytes = 0;
    if (folder.empty() || !wxDirExists(folder))
        return 0;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxULongLong size = wxFileName::GetSize(folder + wxFILE_SEP_PATH + name);
        if (size != wxInvalidSize)
            bytes += size.GetValue();
    }
    return bytes;
}

} // namespace

CDataFileWriter::CDataFileWriter(CDataModule& module, const CDataFileExtras& extras)
    : m_module(module), m_extras(extras)
{
}

void CDataFileWriter::SetSelection(double start, double time)
{
    m_selection_start = start;
    m_selection_time = time;
}

bool CDataFileWriter::Stopped() const
{
    return m_progress && m_progress->Cancelled();
}

uint64_t CDataFileWriter::StoredFileBytes() const
{
    uint64_t bytes = m_module.GetBlockFileBytes();
    if (!m_module.GetUserFolder().empty())
        bytes += FolderFileBytes(m_module.GetMediaFolder()) + FolderFileBytes(m_module.GetMacroSheetFolder());
    return bytes;
}

// The files stored whole (channel files, media, macro sheets) are nearly all of a data
// file's bytes: the sink hears the share of them read after every deflated segment
// written, which keeps a progress window answering while the workers deflate.
int CDataFileWriter::Write(const wxString& path, Content content, bool with_sequences)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    int result = 0;
    {
        CParallelZipOutput zip(save.GetStream());
        CProgressSink* progress = content == Content::DATA ? m_progress : nullptr;
        const uint64_t expected = progress ? StoredFileBytes() : 0;
        if (expected > 0) {
            progress->Start(_("Saving ") + path, SAVE_PROGRESS_RANGE);
            zip.SetProgress([progress, &zip, expected](uint64_t read) {
                progress->Step(static_cast<int>(std::min(read, expected) * SAVE_PROGRESS_RANGE / expected));
                if (progress->Cancelled())
                    zip.Cancel();
            });
        }
        unsigned int sum = 0;
        result = WriteEntries(zip, content, with_sequences, sum);
        if (zip.IsCancelled() || result == CODE_STOPPED_BY_USER) {
            zip.Cancel();
            result = CODE_STOPPED_BY_USER;
        }
        if (result == 0 && !zip.Close(wxString::Format(wxT("%u"), sum)))
            result = ERROR_OPENING_FOR_WRITING;
        if (result == 0 && expected > 0)
            progress->Step(SAVE_PROGRESS_RANGE);
    }
    if (result == 0 && !save.Commit())
        result = ERROR_OPENING_FOR_WRITING;
    return result;
}

int CDataFileWriter::WriteOutputSequences(const wxString& path)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    int result = 0;
    {
        // No comment: an output-sequence file carries no checksum.
        wxZipOutputStream zip(save.GetStream(), -1, wxConvUTF8);
        CToolkitZipOutput entries(zip);
        unsigned int sum = 0;
        result = WriteEntry(entries, OUT_SEQ_FILE, sum, [&] {
            return m_module.SaveFilePieces(entries, sum, CDataModule::PIECE_OUTPUT_SEQUENCES, false);
        });
        if (!zip.Close() && result == 0)
            result = ERROR_OPENING_FOR_WRITING;
    }
    if (result == 0 && !save.Commit())
        result = ERROR_OPENING_FOR_WRITING;
    return result;
}

int CDataFileWriter::WriteEntries(CZipArchiveOutput& zip, Content content, bool with_sequences, unsigned int& sum)
{
    CDataModule& dm = m_module;
    const bool settings_only = content == Content::SETTINGS;
    const bool selection = content == Content::SELECTION;
    auto piece = [&](int number) {
        return [&zip, &sum, &dm, number] { return dm.SaveFilePieces(zip, sum, number, false); };
    };
    // The editor's bytes when it handed them over, else the module's working copy.
    auto journal_or_piece = [&](const std::string CJournalBytes::*part, int number) -> std::function<int()> {
        if (m_extras.journal)
            return [&zip, this, part] { return WriteBytes(zip, (*m_extras.journal).*part); };
        return piece(number);
    };
    struct Step
    {
        bool wanted;
        std::function<int()> write;
    };
    const wxString media = dm.GetUserFolder().empty() ? wxString() : dm.GetMediaFolder();
    const wxString sheets = dm.GetUserFolder().empty() ? wxString() : dm.GetMacroSheetFolder();
    const Step steps[] = {
        {true, [&] { return WriteEntry(zip, INFO_FILE, sum, piece(CDataModule::PIECE_INFO)); }},
        {true, [&] { return WriteEntry(zip, VIEWS_FILE, sum, [&] { return WriteViews(zip, sum, selection); }); }},
        {!selection,
         [&] { return WriteEntry(zip, wxT("import.txt"), sum, [&] { return m_extras.text_import.WriteFile(zip); }); }},
        {true, [&] { return WriteEntry(zip, ACQ_SETTING_FILE, sum, piece(CDataModule::PIECE_ACQ_SETTINGS)); }},
        {true,
         [&] {
             return WriteEntry(zip, JOURNAL_FILE, sum,
                               journal_or_piece(&CJournalBytes::journal, CDataModule::PIECE_JOURNAL));
         }},
        {!settings_only,
         [&] {
             return WriteEntry(zip, JOURNAL_TABLE_FILE, sum,
                               journal_or_piece(&CJournalBytes::table, CDataModule::PIECE_JOURNAL_TABLE));
         }},
        {!settings_only, [&] { return WriteEntry(zip, AUDIT_FILE, sum, piece(CDataModule::PIECE_AUDIT)); }},
        {with_sequences,
         [&] { return WriteEntry(zip, OUT_SEQ_FILE, sum, piece(CDataModule::PIECE_OUTPUT_SEQUENCES)); }},
        {true, [&] { return WriteEntry(zip, EEG_MONTAGE_FILE, sum, piece(CDataModule::PIECE_EEG_MONTAGES)); }},
        {!settings_only && !selection,
         [&] { return SaveOutcome(dm.SaveFilePieces(zip, sum, CDataModule::PIECE_BLOCKS, false)); }},
        {selection,
         [&] { return SaveOutcome(dm.SaveSelectionBlockData(zip, sum, m_selection_start, m_selection_time)); }},
        {!media.empty(), [&] { return WriteFolderFiles(zip, media, MEDIA, sum); }},
        {true, [&] { return WriteEntry(zip, MET_PROTOCOL_FILE, sum, piece(CDataModule::PIECE_METABOLIC_PROTOCOLS)); }},
        {true, [&] { return WriteEntry(zip, MACRO_DATA_FILE, sum, piece(CDataModule::PIECE_MACROS)); }},
        {true, [&] { return WriteEntry(zip, EVENT_FILE, sum, piece(CDataModule::PIECE_EVENTS)); }},
        {!sheets.empty(), [&] { return WriteFolderFiles(zip, sheets, MACROFILE, sum); }},
        {true,
         [&] { return WriteEntry(zip, MET_ONLINE_GRAPH_DATA_FILE, sum, piece(CDataModule::PIECE_METABOLIC_GRAPH)); }},
    };
    for (const Step& step : steps) {
        if (!step.wanted)
            continue;
        if (Stopped())
            return CODE_STOPPED_BY_USER;
        const int result = step.write();
        if (result != 0)
            return result;
    }
    return 0;
}

// "Views.txt": the values kept with the views, the views, then the preferences piece and
// the text-import record.
int CDataFileWriter::WriteViews(CZipArchiveOutput& zip, unsigned int& sum, bool selection)
{
    const CDataFileExtras& x = m_extras;
    {
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("DISPLAY_START: ") << (selection ? 0.0 : x.display_start) << wxT("\n");
        text << wxT("TOOLBAR_VISIBLE_SETTINGS: ") << static_cast<unsigned int>(x.toolbar_visibility & LOW_32_BITS)
             << wxT("\n");
        if (!selection)
            text << wxT("VOLTMETER_PANEL_SIZE: ") << static_cast<unsigned int>(x.voltmeter_panel_size & LOW_32_BITS)
                 << wxT("\n");
        text << wxT("SPIRO_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(x.spiro_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("ECG_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(x.ecg_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("BP_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(x.bp_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("PEAK_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(x.peak_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("CURRENT_VIEW_INDEX: ") << static_cast<unsigned int>(x.current_view) << wxT("\n");
        text << wxT("FILE_TIME_MODE: ") << m_module.GetTimeMode() << wxT("\n");
        text << wxT("NUM_VIEWS ") << static_cast<int>(x.views.size()) << wxT("\n");
    }
    for (const CMainWinChView& view : x.views)
        view.WriteFile(zip);
    {
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("END_MAIN_VIEWS ") << wxT("\n");
    }
    const int preferences = SaveOutcome(m_module.SaveFilePieces(zip, sum, CDataModule::PIECE_PREFERENCES, false));
    if (preferences != 0)
        return preferences;
    if (!selection)
        x.text_import.WriteFile(zip);
    return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}
