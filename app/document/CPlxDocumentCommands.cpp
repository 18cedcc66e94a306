// Document commands of the main frame that the data module carries out.
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include "CTraceLog.h"
#include "MainFrameIds.h"
#include "PlurimondDefines.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>

namespace {

constexpr int ACQUIRING = 0x10;
// The code of a read that could not take place: "Error: Opening File for Reading".

} // namespace

// The current-settings file is written (when asked, or when there is none) and read back
// into the emptied data module; a failed read is answered by writing the file anew and
// reading once more.
int CPlxDocument::NewFile(bool save_settings_first)
{
    // Without a user folder there is no current-settings file to write.
    const wxString path = CurrentSettingsPath();
    if (!path.empty() && (save_settings_first || !wxFileExists(path)))
        SaveFile(path, true, true);
    m_data_module.OnNewFile();
    if (ReadCurrentSettings(path) == 0)
        return 0;
    if (!path.empty())
        SaveFile(path, true, true);
    m_data_module.OnNewFile();
    return ReadCurrentSettings(path);
}

// The current-settings file replaces the document, without its journal entries; without
// a user folder there is none to read.
int CPlxDocument::ReadCurrentSettings(const wxString& path)
{
    if (path.empty())
        return ERROR_OPENING_FOR_READING;
    bool incomplete = false;
    return LoadFile(path, incomplete, false, false);
}

// The run is stopped and kept: its block stays in the file and the stop is announced.
int CPlxDocument::StopRecording()
{
    return m_data_module.Stop(true);
}

void CPlxDocument::SetStatusUpdateControls(wxStatusBar* bar, wxGauge* gauge)
{
    m_data_module.SetStatusUpdateControls(bar, gauge);
    if (gauge)
        gauge->SetValue(0);
}

// Marks of a running recording are queued for its worker; the caller never waits.
void CPlxDocument::AddOnlineMark(const wxString& text, int channel, long position, MARK_TYPE kind)
{
    if (!text.Contains(wxT("%")))
        CTraceLog::Append(wxT("CPlxDocument::AddOnlineMark:") + text + wxString::Format(wxT(", ch= %d \n"), channel));
    m_data_module.AddOnlineMark(text, channel, position, kind);
}

bool CPlxDocument::IsRecordingInScopeMode()
{
    m_acquisition_mode = m_data_module.GetAcquisitionMode();
    return (m_data_module.GetRecordFlags() & ACQUIRING) && m_acquisition_mode != 0 && m_acquisition_mode != 4;
}

wxMenu* CPlxDocument::GetScriptingMenu(bool pv_online, unsigned long bp_mask, bool met_online, bool /*mc_online*/,
                                       bool osb_on)
{
    m_ui->BeginBusyCursor();
    const bool stopped = !(m_data_module.GetRecordFlags() & ACQUIRING);
    auto* menu = new wxMenu;
    auto item = [](wxMenu* m, int id, const wxString& label, wxItemKind kind = wxITEM_NORMAL) {
        return m->Append(id, label, wxString(), kind);
    };
    auto submenu = [menu](int id, const wxString& label, wxMenu* sub) {
        menu->Append(new wxMenuItem(menu, id, label, wxString(), wxITEM_NORMAL, sub));
    };

    auto* pv = new wxMenu;
    if (stopped)
        item(pv, ID_PVLOOP_PANEL, _("Online Calculations"), wxITEM_CHECK)->Check(pv_online);
    item(pv, ID_OFFLINE_PVLOOP_CALC, _("Offline Calculations"));
    submenu(ID_PVLOOP_MENU, _("PV Loops"), pv);

    auto* bp = new wxMenu;
    if (stopped) {
        for (int k = 1; k <= 8; ++k)
            item(bp, ID_PVLOOP_PANEL + k, wxString::Format(_("Online Toolbar %d"), k), wxITEM_CHECK)
                ->Check((bp_mask >> (k - 1)) & 1u);
    }
    item(bp, ID_OFFLINE_BP_CALC, _("Offline Calculations"));
    submenu(ID_BP_MENU, _("Blood Pressure"), bp);

    if (stopped)
        item(menu, ID_BIOFEEDBACK_CALC, _("Bio Feedback"));

    auto* ecg = new wxMenu;
    item(ecg, ID_OFFLINE_ECG_CALC, _("Offline Calculations"));
    item(ecg, ID_EXPORT_RR_INTERVAL, _("Export RR Intervals..."));
    submenu(ID_ECG_MENU, _("ECG Analysis"), ecg);
    auto* ca = new wxMenu;
    item(ca, ID_OFFLINE_CA_CALC, _("Offline Calculations"));
    submenu(ID_CA_MENU, _("Ca++ Transients"), ca);
    auto* ap = new wxMenu;
    item(ap, ID_OFFLINE_ACTION_POTENTIAL_CALC, _("Offline Calculations"));
    submenu(ID_ACTION_POTENTIAL_MENU, _("Action Potentials"), ap);

    if (stopped) {
        item(menu, ID_OFFLINE_ERG_CALC, _("&ERG Analysis...   \tCtrl+E"));
        auto* metabolic = new wxMenu;
        item(metabolic, ID_CALIBRATE_GASES, _("Calibrate Gases..."), wxITEM_CHECK);
        item(metabolic, ID_CALIBRATE_FLOWHEAD, _("Calibrate FlowHead..."), wxITEM_CHECK);
        metabolic->AppendSeparator();
        item(metabolic, ID_METABOLIC_PANEL, _("Online Calculations"), wxITEM_CHECK)->Check(met_online);
        item(metabolic, ID_OFFLINE_METABOLIC_CALC, _("Offline Calculations"));
        submenu(ID_METABOLIC_MENU, _("Metabolic"), metabolic);
        auto* eeg = new wxMenu;
        item(eeg, ID_EEG_VIEW_MONTAGE, _("View Montages"));
        submenu(ID_EEG_MENU, _("EEG"), eeg);
        auto* erp = new wxMenu;
        item(erp, ID_OFFLINE_ERP_CALC, _("ERP Calculations"));
        item(erp, ID_EXPORT_EEG_SEGMENTS, _("Export Segments..."));
        submenu(ID_EEG_MENU, _("ERP"), erp);
        item(menu, ID_OFFLINE_DR_CALC, _("Dose Response..."));
        item(menu, ID_OFFLINE_LYMPHATIC_CALC, _("Lymphatic Analysis..."));
        item(menu, ID_OFFLINE_RESPIRATORY_CALC, _("Respiratory Analysis..."));
        item(menu, ID_OSB_PANEL, _("OSB Toolbar"), wxITEM_CHECK)->Check(osb_on);
        item(menu, ID_OFFLINE_SPIKE_CALC, _("Spike Sorting..."));
        item(menu, ID_STIMULUS_RESPONSE_CALC, _("Stimulus Response..."));
        item(menu, ID_AUTOMARK_PEAK_ANALYSIS, _("AutoMark Peaks"));
        menu->AppendSeparator();
        item(menu, ID_MANAGE_SCRIPTS, _("Manage Scripts"));
        menu->AppendSeparator();
        m_data_module.GetScriptingMenu(menu, ID_SCRIPT_FIRST, ID_SCRIPT_LAST - ID_SCRIPT_FIRST + 1);
    }
    m_ui->EndBusyCursor();
    return menu;
}
