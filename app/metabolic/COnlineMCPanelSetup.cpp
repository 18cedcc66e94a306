// The metabolic-cart panel's set-up and the hooks the recording window calls: the set-up
// dialog, the equipment check, the two views and the mark list.
#include "COnlineMCPanel.h"

#include "CMetabolicCartEquipment.h"
#include "COnlineMCPanelHost.h"
#include "CPlxDocument.h"
#include "CProtocolRunSteps.h"
#include "CSheetGrid.h"
#include "CSubjectDialog.h"
#include "ConlineMBsetupdlg.h"
#include "CTraceLog.h"
#include "CZvoOnlineCalcData.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/timer.h>

namespace mc_panel_setup_pictures {
#include "pictures/record_64.xpm"
#include "pictures/stop_64.xpm"
} // namespace mc_panel_setup_pictures

namespace {

constexpr int SUBJECT_DIALOG_ID = 10000;
constexpr int METABOLIC_ANALYSIS_TYPE = 4;
// The value of m_online_index for which EditRecord opens the subject dialog instead of the
// metabolic set-up.
constexpr int MIXING_CHAMBER_INDEX = 11;
// The channel choices of the calculation: O2, CO2 and volume.
constexpr size_t CONFIGURED_CHANNELS = 2;

} // namespace

// Brings the panel in line with the document, asking the user first unless configured_only is set
// and the channels are already chosen. Cancelling the dialog still refreshes the panel and returns
// true; false means only that there is no document.
bool COnlineMCPanel::SetupMetabolicBar(bool configured_only)
{
    if (!m_document)
        return false;
    CDataModule& data = m_document->DataModule();
    OnlineData();
    // More than two entries are needed, so that index 2, the volume channel, exists. A record with
    // two channels opens the dialog even when configured_only is set.
    const bool configured = configured_only && m_online_data->m_channels.size() > CONFIGURED_CHANNELS;
    m_equipment_help_button->Show(CMetabolicCartEquipment::HasSetupInstructions(Host().DeviceModel()));
    m_graph_setup = data.GetMetabolicGraphSetup();
    m_show_graph = !m_graph_setup.m_yaxes.empty();
    if (configured) {
        SetGraphsize();
    } else {
        // The dialog fills a copy, so a cancelled set-up leaves the document's record as it was.
        CZvoOnlineCalcData record = *m_online_data;
        if (EditRecord(record)) {
            m_graph_setup = data.GetMetabolicGraphSetup();
            data.SetOnlineData(record, m_online_index);
            OnlineData();
            SetGraphsize();
        }
    }
    UpdateFnGrid();
    // Two entries are just "None" and "Edit...", so a list without protocols is loaded again. One
    // with a protocol has at least three and keeps the user's selection.
    if (m_protocol_choice->GetCount() <= 2)
        LoadProtocolsFromDocument();
    m_values_grid->AutoSize();
    // The doubled percent sign survives the formatting: a precision of 3 gives "%.3f".
    m_value_format = wxString::Format(wxT("%%.%df"), data.GetDisplaySettings().m_data_precision);
    m_protocol = nullptr;
    m_table_settings = data.GetAdvAnalysisTableSettings(METABOLIC_ANALYSIS_TYPE);
    // Has to follow the reading of m_table_settings, where the check finds the selected equipment.
    CheckEquipment(configured);
    return true;
}

// The mixing chamber is set up with its subject; breath by breath with the metabolic
// set-up. True when the user confirmed, with the copy holding the new settings.
bool COnlineMCPanel::EditRecord(CZvoOnlineCalcData& record)
{
    if (m_online_index != MIXING_CHAMBER_INDEX) {
        ConlineMBsetupdlg dialog(GetParent(), ConlineMBsetupdlg::ID_DIALOG, _("Online Metabolic Calculations Setup"),
                                 wxDefaultPosition, wxSize(500, 300), ConlineMBsetupdlg::SYMBOL_STYLE);
        dialog.SetupDialogParameters(m_document, m_online_index);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        dialog.GetDataFromDialog(&record, nullptr);
        return true;
    }
    CSubjectDialog dialog(GetParent(), SUBJECT_DIALOG_ID, _("Online Metabolic Setup Dialog"), wxDefaultPosition,
                          wxSize(500, 300),
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.SetupDialogParameters(m_document, m_online_index);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDataFromDialog(&record, nullptr);
    return true;
}

// A missing exercise equipment: the label always, the box only when the user set up.
void COnlineMCPanel::CheckEquipment(bool configured)
{
    const std::vector<int32_t>& entries = m_table_settings.m_channels;
    // The entry is read by index, so the list must be longer than that index; a shorter one ends
    // the check without a warning.
    if (entries.size() <= static_cast<size_t>(CMetabolicCartEquipment::CONTROL_EQUIPMENT_ENTRY))
        return;
    const int selection = entries[CMetabolicCartEquipment::CONTROL_EQUIPMENT_ENTRY];
    bool found = false;
    switch (selection) {
    case CMetabolicCartEquipment::TREADMILL:
        found = m_treadmill_found;
        break;
    case CMetabolicCartEquipment::LODE_ERGOMETER:
        found = m_lode_found;
        break;
    case CMetabolicCartEquipment::ANT_TRAINER:
        // Only the trainer is searched for here, and only while it is not yet found; the other
        // cases rely on flags set elsewhere.
        if (!m_ant_bike_found)
            FindAntErgometer();
        found = m_ant_bike_found;
        break;
    case CMetabolicCartEquipment::MONARK_ERGOMETER:
        found = m_monark_found;
        break;
    default:
        return;
    }
    wxString box, label;
    if (found || !CMetabolicCartEquipment::NotDetectedWarning(selection, box, label))
        return;
    if (!configured)
        wxMessageBox(box, _("Message"), wxOK | wxCENTRE, this);
    m_equipment_warning->SetLabel(label);
}

void COnlineMCPanel::OnButtonSetupClick(wxCommandEvent& event)
{
    SetupMetabolicBar(false);
    // The recording window sizes its sash to the panel next.
    event.Skip();
}

void COnlineMCPanel::OnFileChanged()
{
    LoadProtocolsFromDocument();
}

// A recording started by a protocol shows the stage panel; one without a protocol, such as a
// wizard's, shows the status text instead. The set-up buttons are hidden until OnRecordingStopped
// brings them back.
void COnlineMCPanel::OnRecordingStarted(bool)
{
    m_value_rows.clear();
    m_record_button->SetBitmapLabel(wxBitmap(mc_panel_setup_pictures::stop_64_xpm));
    m_buttons_panel->Hide();
    const bool running = m_protocol != nullptr;
    m_status_text->Show(!running);
    m_stage_panel->Show(running);
    if (running)
        m_stage_panel->Layout();
    Layout();
}

void COnlineMCPanel::OnRecordingStopped(bool)
{
    m_record_button->SetBitmapLabel(wxBitmap(mc_panel_setup_pictures::RECORD_64_xpm));
    m_status_text->Hide();
    m_stage_panel->Hide();
    m_buttons_panel->Show();
    // Only a countdown cut short gets here. A protocol that ran to its end has already sent the
    // recovery load and moved to STATE_ENDING before it stopped the recording, so the load is not
    // sent twice.
    if (m_timer &&
        (m_wizard_state == CProtocolRunSteps::STATE_BASELINE || m_wizard_state == CProtocolRunSteps::STATE_STAGE)) {
        // A countdown stopped by the user: the next tick ends it, the trainer goes to the
        // recovery load.
        SendRecoveryPower();
        m_wizard_state = CProtocolRunSteps::STATE_ENDING;
    }
    // Cleared after SendRecoveryPower, which takes the recovery load from it.
    m_protocol = nullptr;
    m_recovery_button->Hide();
    Layout();
    // Only a protocol run is saved by itself; calibration recordings and those started by hand are
    // not. The kind is reset afterwards so that the next recording does not inherit it.
    if (m_run_kind == 3)
        Host().SaveDocument();
    m_run_kind = 0;
}

void COnlineMCPanel::UpdatePresetMarkDropdown()
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("COnlineMCPanel::UpdatePresetMarkDropdown() entered"));
    // Cleared before the document is looked at, so without a document the old marks do not stay in
    // the list.
    m_mark_combo->Clear();
    if (m_document) {
        const wxArrayString& presets = m_document->GetPresetMarksVector();
        if (!presets.empty())
            m_mark_combo->Append(presets);
    }
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("   UpdatePresetMarkDropdown : exited\n"));
}

// The label is visible only while recording without a protocol; see OnRecordingStarted.
void COnlineMCPanel::UpdateCursorTimeLabel(const wxString& text)
{
    m_status_text->SetLabel(text);
}
