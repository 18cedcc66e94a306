/*
 * Builds zip archives for a whole recording, its settings or a selected span, and a smaller one
 * for output sequences alone. Write runs WriteEntries over a temporary file, closes the archive
 * and commits last, so a failure on the way never reaches the target. WriteEntries walks a table
 * of steps in file order, and one running checksum passes from entry to entry. Codes from the
 * entry bodies are narrowed by SaveOutcome. A cancelled sink ends the save between two steps or
 * through the archive itself.
 */
#include "CDataFileWriter.h"

#include "CBlockEntries.h"
#include "CDataFileEntries.h"
#include "CParallelZipOutput.h"
#include "CProgressSink.h"
#include "CSafeFileSave.h"
#include "CToolkitZipOutput.h"
#include "CZipArchiveOutput.h"
#include "CWorkingFileEntries.h"
#include "CZipEntryOutput.h"
#include "IDataFileDocument.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <functional>

namespace {

// Keeps the low half of a wider setting, so that the cast to unsigned int below states openly
// which bits are stored.
constexpr uint64_t LOW_32_BITS = 0xFFFFFFFFu;
// The steps of the save's progress.
constexpr int SAVE_PROGRESS_RANGE = 1000;

// What an entry's code means for the save: an entry whose records are not written yet
// leaves its entry empty; an unreadable source is 16, a stopped save stays stopped,
// anything else that failed is 15.
int SaveOutcome(int code)
{
    // CODE_BASE_CLASS counts as success, so the entry stays in the archive without content and the
    // save goes on to the next one.
    if (code == 0 || code == CODE_BASE_CLASS)
        return 0;
    if (code == ERROR_OPENING_FOR_READING || code == CODE_STOPPED_BY_USER)
        return code;
    return ERROR_OPENING_FOR_WRITING;
}

// One entry whose body writes it; 15 when the archive fails, else the body's outcome.
template <class Body> int WriteEntry(CZipArchiveOutput& zip, const wxString& name, unsigned int& sum, Body body)
{
    // The entry is closed even when the body failed, and a failed Close wins over the body's code:
    // a body that returned 16 in an archive that then fails to close gives 15.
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
    // Write returns nothing that is used here; the archive's state afterwards tells whether the
    // bytes were taken.
    zip.Write(bytes.data(), bytes.size());
    return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}

} // namespace

// The extras are held by reference and must outlive the writer, so a temporary must not be passed.
// The document's parts are asked for once, here.
CDataFileWriter::CDataFileWriter(IDataFileDocument& document, const CDataFileExtras& extras)
    : m_document(document), m_parts(document.FileParts()), m_extras(extras)
{
}

// Must come before a Write with Content::SELECTION; without it the span is start 0 and time 0.
// Other contents ignore both values.
void CDataFileWriter::SetSelection(double start, double time)
{
    m_selection_start = start;
    m_selection_time = time;
}

// Without a sink the save cannot be stopped. The content is not looked at, so a cancelled sink
// also stops a settings or selection save between entries, although only a data file reports
// progress to it.
bool CDataFileWriter::Stopped() const
{
    return m_progress && m_progress->Cancelled();
}

uint64_t CDataFileWriter::StoredFileBytes() const
{
    // This total is the divisor of the progress share, so it has to cover the same files that the
    // archive counts as read.
    return CBlockEntries::StoredFileBytes(m_parts.blocks.blocks) +
           CWorkingFileEntries::FolderFileBytes(m_parts.media_folder) +
           CWorkingFileEntries::FolderFileBytes(m_parts.macro_sheet_folder);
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
        // Only a data file gets a progress range. Leaving expected at 0 for the others, or for a
        // recording without stored files, also keeps the division below from dividing by zero.
        CProgressSink* progress = content == Content::DATA ? m_progress : nullptr;
        const uint64_t expected = progress ? StoredFileBytes() : 0;
        if (expected > 0) {
            progress->Start(_("Saving ") + path, SAVE_PROGRESS_RANGE);
            zip.SetProgress([progress, &zip, expected](uint64_t read) {
                // The share is scaled to the range in 64 bits: 1000 of 4000 bytes read gives 1000
                // * 1000 / 4000 = 250. The minimum holds the step at 1000 should more be read than
                // was measured beforehand.
                progress->Step(static_cast<int>(std::min(read, expected) * SAVE_PROGRESS_RANGE / expected));
                if (progress->Cancelled())
                    zip.Cancel();
            });
        }
        unsigned int sum = 0;
        result = WriteEntries(zip, content, with_sequences, sum);
        // A cancel inside the callback can surface as an ordinary write failure, so the archive is
        // asked as well and the code is replaced. A stop noticed between steps has not reached the
        // archive yet, hence the Cancel here.
        if (zip.IsCancelled() || result == CODE_STOPPED_BY_USER) {
            zip.Cancel();
            result = CODE_STOPPED_BY_USER;
        }
        // The sum is complete only after the last entry, so the comment can be given no earlier
        // than at closing. After a failure the archive is not closed with a comment at all.
        if (result == 0 && !zip.Close(wxString::Format(wxT("%u"), sum)))
            result = ERROR_OPENING_FOR_WRITING;
        if (result == 0 && expected > 0)
            progress->Step(SAVE_PROGRESS_RANGE);
    }
    // Committing waits until the block above has destroyed the archive, which writes into the
    // save's stream.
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
        result = WriteNamedEntry(entries, CDataFileEntries::OUTPUT_SEQUENCES, sum);
        // Close stands first in the condition so that it runs after a failed entry too; the
        // entry's own code is then kept rather than replaced by 15.
        if (!zip.Close() && result == 0)
            result = ERROR_OPENING_FOR_WRITING;
    }
    if (result == 0 && !save.Commit())
        result = ERROR_OPENING_FOR_WRITING;
    return result;
}

int CDataFileWriter::WriteNamedEntry(CZipArchiveOutput& zip, const CDataFileEntry& row, unsigned int& sum)
{
    // The body gets the same sum as the entry around it, so a writer that adds to the sum and the
    // closing entry work on one total.
    return WriteEntry(zip, *row.name, sum, [&] { return row.write(m_parts, zip, sum, false); });
}

int CDataFileWriter::WriteEntries(CZipArchiveOutput& zip, Content content, bool with_sequences, unsigned int& sum)
{
    using E = CDataFileEntries;
    const bool settings_only = content == Content::SETTINGS;
    const bool selection = content == Content::SELECTION;
    // The closures run later, from the step loop. The row is captured by reference and so refers
    // to the caller's row, not to this lambda's parameter.
    auto entry = [&](const CDataFileEntry& row) -> std::function<int()> {
        return [&zip, &sum, &row, this] { return WriteNamedEntry(zip, row, sum); };
    };
    // The editor's bytes when it handed them over, else the working copy's.
    auto journal = [&](const CDataFileEntry& row, const std::string CJournalBytes::*part) -> std::function<int()> {
        if (!m_extras.journal)
            return entry(row);
        // Here part is captured by value, because the parameter is gone by the time the step runs.
        return [&zip, &sum, &row, this, part] {
            return WriteEntry(zip, *row.name, sum, [&] { return WriteBytes(zip, (*m_extras.journal).*part); });
        };
    };
    struct Step
    {
        bool wanted;
        std::function<int()> write;
    };
    const wxString& media = m_parts.media_folder;
    const wxString& sheets = m_parts.macro_sheet_folder;
    // Building the table writes nothing; its order is the order in the archive. Block and folder
    // steps are not wrapped in WriteEntry because they are given the archive and sum to write
    // their entries themselves. Exactly one block step is wanted for a data file or a selection
    // and none for settings, while media and macro sheets depend only on their folder being set.
    const Step steps[] = {
        {true, entry(E::INFO)},
        {true, [&] { return WriteEntry(zip, VIEWS_FILE, sum, [&] { return WriteViews(zip, sum, selection); }); }},
        {!selection,
         [&] { return WriteEntry(zip, wxT("import.txt"), sum, [&] { return m_extras.text_import.WriteFile(zip); }); }},
        {true, entry(E::ACQ_SETTINGS)},
        {true, journal(E::JOURNAL, &CJournalBytes::journal)},
        {!settings_only, journal(E::JOURNAL_TABLE, &CJournalBytes::table)},
        {!settings_only, entry(E::AUDIT)},
        {with_sequences, entry(E::OUTPUT_SEQUENCES)},
        {true, entry(E::EEG_MONTAGES)},
        {!settings_only && !selection,
         [&] { return SaveOutcome(CBlockEntries::Write(m_parts.blocks.blocks, zip, sum)); }},
        {selection,
         [&] { return SaveOutcome(m_document.SaveSelectionBlockData(zip, sum, m_selection_start, m_selection_time)); }},
        {!media.empty(), [&] { return CWorkingFileEntries::WriteFolderFiles(zip, media, MEDIA, sum); }},
        {true, entry(E::METABOLIC_PROTOCOLS)},
        {true, entry(E::MACROS)},
        {true, entry(E::EVENTS)},
        {!sheets.empty(), [&] { return CWorkingFileEntries::WriteFolderFiles(zip, sheets, MACROFILE, sum); }},
        {true, entry(E::METABOLIC_GRAPH)},
    };
    for (const Step& step : steps) {
        if (!step.wanted)
            continue;
        // Asked before each wanted step, so a cancel takes effect even where no stored file is
        // being read.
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
        // The text stream is confined to this block, so it is gone before the views write to the
        // archive directly. Line ends are the platform's own.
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
        text << wxT("FILE_TIME_MODE: ") << m_parts.time_mode << wxT("\n");
        // This count must match the number of views the loop below writes.
        text << wxT("NUM_VIEWS ") << static_cast<int>(x.views.size()) << wxT("\n");
    }
    for (const CMainWinChView& view : x.views)
        view.WriteFile(zip);
    {
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("END_MAIN_VIEWS ") << wxT("\n");
    }
    // The preferences writer is called without opening an entry, so its text lands inside the
    // views entry that is already open.
    const int preferences = SaveOutcome(CDataFileEntries::PREFERENCES.write(m_parts, zip, sum, false));
    if (preferences != 0)
        return preferences;
    if (!selection)
        x.text_import.WriteFile(zip);
    // The text output above reports no failures of its own; the archive's state is checked once
    // for all of it.
    return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}
