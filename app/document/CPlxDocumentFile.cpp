// CPlxDocument: writing the data file and the settings file.
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include "CSafeFileSave.h"
#include "CZipEntryOutput.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <functional>

namespace {

constexpr uint64_t LOW_32_BITS = 0xFFFFFFFFu;
// The piece writers' bit of unsaved recorded data.
constexpr int DATA_CHANGED = 1;

// What a piece's code means for the save: a piece whose records are not written yet
// leaves its entry empty; an unreadable source is 16, anything else that failed 15.
int SaveOutcome(int code)
{
    if (code == 0 || code == CDataModule::BASE_CLASS_FUNCTION)
        return 0;
    return code == ERROR_OPENING_FOR_READING ? ERROR_OPENING_FOR_READING : ERROR_OPENING_FOR_WRITING;
}

// One entry whose body writes it; 15 when the archive fails, else the body's outcome.
template <class Body> int WriteEntry(wxZipOutputStream& zip, const wxString& name, unsigned int& sum, Body body)
{
    CZipEntryOutput entry(zip);
    if (!entry.Open(name))
        return ERROR_OPENING_FOR_WRITING;
    const int outcome = SaveOutcome(body());
    if (!entry.Close(sum))
        return ERROR_OPENING_FOR_WRITING;
    return outcome;
}

// Each plain file directly in folder (no folders, no hidden files), in listing order, as
// the entry prefix "/" name. A file that cannot be opened (a dangling link, say) adds no
// entry: one lost picture does not keep the recording from being saved.
int WriteFolderFiles(wxZipOutputStream& zip, const wxString& folder, const wxString& prefix, unsigned int& sum)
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

} // namespace

int CPlxDocument::SaveFile(wxString path, bool settings_only, bool with_sequences)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    // The piece writers clear their own bits as they go; a save that fails gives them back.
    const int flags_before = m_data_module.GetChangedFlags();
    int result = 0;
    {
        wxZipOutputStream zip(save.GetStream(), -1, wxConvUTF8);
        unsigned int sum = 0;
        result = WriteArchive(zip, settings_only, with_sequences, sum);
        zip.SetComment(wxString::Format(wxT("%u"), sum));
        const bool closed = zip.Close();
        if (result == 0 && !closed)
            result = ERROR_OPENING_FOR_WRITING;
    }
    if (result == 0 && !save.Commit())
        result = ERROR_OPENING_FOR_WRITING;
    if (result != 0) {
        RestoreChangedFlags(flags_before);
        return result;
    }
    if (!settings_only)
        m_data_module.ClearChangedFlag(DATA_CHANGED);
    m_data_module.AddtoFileHistory(path);
    return 0;
}

int CPlxDocument::SaveSelection(wxString& path)
{
    CDocumentUi::Busy busy(*m_ui);
    // Writing the pieces clears their change bits; this file is not the document's.
    const int flags_before = m_data_module.GetChangedFlags();
    int result = ERROR_OPENING_FOR_WRITING;
    {
        CSafeFileSave save(path);
        if (save.IsOk()) {
            {
                wxZipOutputStream zip(save.GetStream(), -1, wxConvUTF8);
                unsigned int sum = 0;
                result = WriteArchive(zip, false, true, sum, true);
                zip.SetComment(wxString::Format(wxT("%u"), sum));
                if (!zip.Close() && result == 0)
                    result = ERROR_OPENING_FOR_WRITING;
            }
            if (result == 0 && !save.Commit())
                result = ERROR_OPENING_FOR_WRITING;
        }
    }
    RestoreChangedFlags(flags_before);
    if (result == 0)
        m_data_module.AddtoFileHistory(path);
    return result;
}

int CPlxDocument::SaveOutputSeqFile(wxString path)
{
    m_ui->BeginBusyCursor();
    const int flags_before = m_data_module.GetChangedFlags();
    int result = ERROR_OPENING_FOR_WRITING;
    {
        CSafeFileSave save(path);
        if (save.IsOk()) {
            {
                // No comment: an output-sequence file carries no checksum.
                wxZipOutputStream zip(save.GetStream(), -1, wxConvUTF8);
                unsigned int sum = 0;
                result = WriteEntry(zip, OUT_SEQ_FILE, sum, [&] {
                    return m_data_module.SaveFilePieces(zip, sum, CDataModule::PIECE_OUTPUT_SEQUENCES, false);
                });
                if (!zip.Close() && result == 0)
                    result = ERROR_OPENING_FOR_WRITING;
            }
            if (result == 0 && !save.Commit())
                result = ERROR_OPENING_FOR_WRITING;
        }
    }
    if (result != 0)
        RestoreChangedFlags(flags_before);
    m_ui->EndBusyCursor();
    return result;
}

void CPlxDocument::RestoreChangedFlags(int flags)
{
    m_data_module.ClearChangedFlag(~0);
    m_data_module.SetChangedFlag(flags);
}

// The entries in their order; the first failure ends the archive.
int CPlxDocument::WriteArchive(wxZipOutputStream& zip, bool settings_only, bool with_sequences, unsigned int& sum,
                               bool selection)
{
    CDataModule& dm = m_data_module;
    auto piece = [&](int number) {
        return [&zip, &sum, &dm, number] { return dm.SaveFilePieces(zip, sum, number, false); };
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
         [&] {
             return WriteEntry(zip, wxT("import.txt"), sum, [&] { return m_text_import_parameters.WriteFile(zip); });
         }},
        {true, [&] { return WriteEntry(zip, ACQ_SETTING_FILE, sum, piece(CDataModule::PIECE_ACQ_SETTINGS)); }},
        {true, [&] { return WriteEntry(zip, JOURNAL_FILE, sum, piece(CDataModule::PIECE_JOURNAL)); }},
        {!settings_only,
         [&] { return WriteEntry(zip, JOURNAL_TABLE_FILE, sum, piece(CDataModule::PIECE_JOURNAL_TABLE)); }},
        {!settings_only, [&] { return WriteEntry(zip, AUDIT_FILE, sum, piece(CDataModule::PIECE_AUDIT)); }},
        {with_sequences,
         [&] { return WriteEntry(zip, OUT_SEQ_FILE, sum, piece(CDataModule::PIECE_OUTPUT_SEQUENCES)); }},
        {true, [&] { return WriteEntry(zip, EEG_MONTAGE_FILE, sum, piece(CDataModule::PIECE_EEG_MONTAGES)); }},
        {!settings_only && !selection,
         [&] { return SaveOutcome(dm.SaveFilePieces(zip, sum, CDataModule::PIECE_BLOCKS, false)); }},
        {selection, [&] { return SaveOutcome(dm.SaveSelectionBlockData(zip, sum, m_display_start, m_display_time)); }},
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
        const int result = step.write();
        if (result != 0)
            return result;
    }
    return 0;
}

// "Views.txt": the values kept with the views, the views, then the preferences piece and
// the text-import record.
int CPlxDocument::WriteViews(wxZipOutputStream& zip, unsigned int& sum, bool selection)
{
    {
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("DISPLAY_START: ") << (selection ? 0.0 : m_display_start) << wxT("\n");
        text << wxT("TOOLBAR_VISIBLE_SETTINGS: ") << static_cast<unsigned int>(m_toolbar_visibility & LOW_32_BITS)
             << wxT("\n");
        if (!selection)
            text << wxT("VOLTMETER_PANEL_SIZE: ") << static_cast<unsigned int>(m_voltmeter_panel_size & LOW_32_BITS)
                 << wxT("\n");
        text << wxT("SPIRO_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(m_spiro_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("ECG_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(m_ecg_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("BP_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(m_bp_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("PEAK_CAL_EXPORT_INDICES: ") << static_cast<unsigned int>(m_peak_export_indices & LOW_32_BITS)
             << wxT("\n");
        text << wxT("CURRENT_VIEW_INDEX: ") << static_cast<unsigned int>(m_current_view) << wxT("\n");
        text << wxT("FILE_TIME_MODE: ") << m_data_module.GetTimeMode() << wxT("\n");
        text << wxT("NUM_VIEWS ") << static_cast<int>(m_main_window_view.size()) << wxT("\n");
    }
    for (CMainWinChView& view : m_main_window_view)
        view.WriteFile(zip);
    {
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("END_MAIN_VIEWS ") << wxT("\n");
    }
    const int preferences = SaveOutcome(m_data_module.SaveFilePieces(zip, sum, CDataModule::PIECE_PREFERENCES, false));
    if (preferences != 0)
        return preferences;
    if (!selection)
        m_text_import_parameters.WriteFile(zip);
    return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}
