// CPlxDocument: reading data and settings files.
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include "CDataFileReader.h"
#include "CPlurimondConstants.h"

#include <wx/intl.h>

#include <vector>

namespace {

const char* const CHECKSUM_WARNING =
    "Warning!!! The checksum of this File does not match its contents.\n The file may have been changed or "
    "damaged.\n Please check the data before saving the file.";

// The deleting of discarded working copies held while a file is read.
class DeletingHeld
{
public:
    explicit DeletingHeld(CDataModule& module) : m_module(module) { m_module.HoldDeleting(); }
    ~DeletingHeld() { Resume(); }
    DeletingHeld(const DeletingHeld&) = delete;
    DeletingHeld& operator=(const DeletingHeld&) = delete;
    void Resume() { m_module.ResumeDeleting(); }

private:
    CDataModule& m_module;
};

} // namespace

int CPlxDocument::LoadFile(wxString path, bool& checksum_mismatch, bool load_journal, bool import_settings)
{
    WriteAuditData(0, wxGetTranslation("Load File: ") + path);
    m_load_replaced_document = false;
    CDataFileReader reader(m_data_module, load_journal, import_settings);
    m_ui->BeginBusyCursor();
    // The whole file is read once before the document changes: a damaged or short file
    // leaves the open document, its unsaved changes and its working copy as they were.
    if (!reader.Open(path) || !reader.Check()) {
        m_ui->LogMessage(LoadFailureMessage(path, reader.Failure()));
        m_ui->EndBusyCursor();
        // 15 when the working folder has no room for the file, as a plain read gives.
        return reader.Failure().empty() ? ERROR_OPENING_FOR_READING : reader.FailureCode();
    }
    // The old working copy is deleted in the background where the new one fits beside it,
    // once the new one is read.
    DeletingHeld held(m_data_module);
    if (!import_settings) {
        m_data_module.DeleteTempFileFolder(reader.RoomBesideWorkingCopy());
        m_data_module.SetCurrentFilename(path);
        Reset();
        m_load_replaced_document = true;
    }
    checksum_mismatch = false;
    CDataFileExtras extras = GetFileExtras();
    const int failure = reader.Read(extras);
    held.Resume();
    SetFileExtras(extras);
    if (reader.DisplayStartRead())
        m_undo_display_start = m_display_start;
    if (reader.AcquisitionSettingsRead())
        m_display_time = m_data_module.GetDisplayTime();
    FinishReadingFile();
    std::vector<wxString> messages = reader.Messages();
    if (failure != 0) {
        messages.push_back(LoadFailureMessage(path, CPlurimondConstants::GetError(failure).Strip(wxString::both)));
    } else if (IsCrashDataFile(path)) {
        // Recovered data were never saved, and the next crash replaces the crash file:
        // the recording counts as unsaved and the crash file is no file to open again.
        if (!import_settings)
            m_data_module.SetChangedFlag(1);
    } else {
        m_data_module.AddtoFileHistory(path);
        if (reader.HasChecksum()) {
            checksum_mismatch = !reader.ChecksumMatches();
            if (checksum_mismatch)
                messages.push_back(wxGetTranslation(CHECKSUM_WARNING));
        }
    }
    for (const wxString& message : messages)
        m_ui->LogMessage(message);
    m_ui->EndBusyCursor();
    return failure;
}

wxString CPlxDocument::LoadFailureMessage(const wxString& path, const wxString& reason)
{
    return wxString::Format(wxT("%s %s (%s)"), wxGetTranslation("Error! Loading file:"), path, reason);
}

// The views follow the channels read; a file that replaced the document counts as
// unchanged, imported settings keep the open document's changes and add their own (the
// data module decided that when the reader finished).
void CPlxDocument::FinishReadingFile()
{
    // The views following the channels read is no change of the user's.
    const int flags = m_data_module.GetChangedFlags();
    OnAcquisitionSettingsChanged();
    RestoreChangedFlags(flags);
}

CDataFileExtras CPlxDocument::GetFileExtras() const
{
    CDataFileExtras extras;
    extras.display_start = m_display_start;
    extras.toolbar_visibility = m_toolbar_visibility;
    extras.voltmeter_panel_size = m_voltmeter_panel_size;
    extras.spiro_export_indices = m_spiro_export_indices;
    extras.ecg_export_indices = m_ecg_export_indices;
    extras.bp_export_indices = m_bp_export_indices;
    extras.peak_export_indices = m_peak_export_indices;
    extras.current_view = m_current_view;
    extras.views = m_main_window_view;
    extras.text_import = m_text_import_parameters;
    return extras;
}

void CPlxDocument::SetFileExtras(const CDataFileExtras& extras)
{
    m_display_start = extras.display_start;
    m_toolbar_visibility = extras.toolbar_visibility;
    m_voltmeter_panel_size = extras.voltmeter_panel_size;
    m_spiro_export_indices = extras.spiro_export_indices;
    m_ecg_export_indices = extras.ecg_export_indices;
    m_bp_export_indices = extras.bp_export_indices;
    m_peak_export_indices = extras.peak_export_indices;
    m_current_view = extras.current_view;
    m_main_window_view = extras.views;
    m_text_import_parameters = extras.text_import;
}
