/*
 * Sets up, resets and closes the document, and keeps its display window and export masks. Both
 * constructors register the document as its data module's listener, and the destructor withdraws
 * it last. Changes of the display window go through ApplyDisplayWindow, which hands start, time
 * and speed to the data module.
 */
#include "CPlxDocument.h"

#include "CTraceLog.h"
#include "PlurimondDefines.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

CPlxDocument::CPlxDocument() : m_ui(MakeProgramDocumentUi())
{
    m_data_module.SetListener(this);
    Reset();
}

CPlxDocument::CPlxDocument(const CPlxDocument& /*other*/) : m_ui(MakeProgramDocumentUi())
{
    m_data_module.SetListener(this);
    ResetDisplayState();
}

CPlxDocument& CPlxDocument::operator=(const CPlxDocument& other)
{
    assign(other);
    return *this;
}

void CPlxDocument::assign(const CPlxDocument& /*other*/) {}

CPlxDocument::~CPlxDocument()
{
    SaveCurrentSettings();
    MarkCleanExit();
    // The data module is destroyed after this body and after the members declared below it, so
    // news sent then would reach a half-destroyed document.
    m_data_module.SetListener(nullptr);
}

void CPlxDocument::MarkCleanExit()
{
    if (log_filename.empty())
        return;
    // The first number of the log tells the next start whether this run ended cleanly.
    wxLogNull quiet;
    wxFFile log(log_filename, "w");
    if (log.IsOpened())
        log.Write(wxString("0"));
}

// Repeats the member initialisers of the class, so a changed default belongs in both places. The
// acquisition mode is not touched.
void CPlxDocument::ResetDisplayState()
{
    m_current_view = 0;
    m_display_start = 0.0;
    m_display_time = 10.0;
    m_undo_display_start = 0.0;
    m_undo_display_time = 10.0;
    m_preferred_display_time = 10.0;
    m_display_speed = 200.0f;
    m_sweep_display_time = -1.0;
    m_sweep_time_offset = 0.0;
    m_sweep_display_start = 0.0;
    m_sweep_time = 0.0;
    m_selected_channel = -1;
    m_scroll_position = 0;
    m_current_sweep = -1;
    m_toolbar_visibility = 0;
    m_voltmeter_panel_size = 300;
    m_spiro_export_indices = ALL_EXPORT_COLUMNS;
    m_ecg_export_indices = ALL_EXPORT_COLUMNS;
    m_bp_export_indices = ALL_EXPORT_COLUMNS;
    m_peak_export_indices = ALL_EXPORT_COLUMNS;
}

void CPlxDocument::Reset()
{
    ResetDisplayState();
    m_main_window_view.clear();
    m_text_import_parameters.Reset();
    m_data_module.Reset();
    // Without a user folder the two paths would lie under the root or the working folder,
    // which are not the document's to empty.
    if (m_data_module.GetUserFolder().empty())
        return;
    m_data_module.DeleteDirectory(m_data_module.GetMediaFolder());
    m_data_module.DeleteDirectory(m_data_module.GetMacroSheetFolder());
}

wxString CPlxDocument::CurrentSettingsPath() const
{
    // An empty path makes SaveCurrentSettings write nothing, rather than a file directly under the
    // root.
    if (m_user_folder.empty())
        return wxString();
    return m_user_folder + wxFileName::GetPathSeparator() + CURSET_FILE;
}

void CPlxDocument::SaveCurrentSettings()
{
    const wxString path = CurrentSettingsPath();
    if (!path.empty())
        SaveFile(path, true, true);
}

int CPlxDocument::ApplyDisplayWindow()
{
    const int result = m_data_module.SetDisplayTime(m_display_start, m_display_time, m_display_speed);
    // Computed after the call because the data module may correct the start: a start of 12.5 with
    // a sweep start of 10 gives an offset of 2.5. A failure keeps the old offset.
    if (result == 0 && InScopeMode())
        m_sweep_time_offset = m_display_start - m_sweep_display_start;
    return result;
}

int CPlxDocument::SetDisplayTime(double t)
{
    // Zero or a negative time keeps the present one and only applies the window again.
    if (t > 0)
        m_display_time = t;
    return ApplyDisplayWindow();
}

void CPlxDocument::SetAcquisitionSettings(const CAcquisitionSettings& settings, bool remember_display_time,
                                          bool change_devices)
{
    // Refused settings leave the mode, the views and the preferred time as they were.
    if (m_data_module.SetAcquisitionSettings(settings, change_devices) != 0)
        return;
    m_acquisition_mode = settings.m_acquisition_mode;
    OnAcquisitionSettingsChanged();
    if (remember_display_time)
        m_preferred_display_time = m_display_time;
}

void CPlxDocument::SetUi(std::unique_ptr<CDocumentUi> ui)
{
    // Keeps m_ui non-null, which GetUi relies on. The former object is destroyed, so references
    // taken from GetUi end here.
    m_ui = ui ? std::move(ui) : MakeProgramDocumentUi();
}

const uint64_t* CPlxDocument::ExportMask(int kind) const
{
    switch (kind) {
    case SPIRO_EXPORT:
        return &m_spiro_export_indices;
    case ECG_EXPORT:
        return &m_ecg_export_indices;
    case BP_EXPORT:
        return &m_bp_export_indices;
    case PEAK_EXPORT:
        return &m_peak_export_indices;
    default:
        return nullptr;
    }
}

uint64_t CPlxDocument::ExportIndices(int kind) const
{
    const uint64_t* mask = ExportMask(kind);
    return mask ? *mask : ALL_EXPORT_COLUMNS;
}

// An unknown kind, such as 4, stores nothing. The cast only removes the const that ExportMask
// added, as this method runs on a non-const document.
void CPlxDocument::SetExportIndices(int kind, uint64_t columns)
{
    // The mask is one of this document's own members.
    if (const uint64_t* mask = ExportMask(kind))
        *const_cast<uint64_t*>(mask) = columns;
}
