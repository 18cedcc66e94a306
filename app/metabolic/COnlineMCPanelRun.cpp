// The metabolic-cart panel's protocol run: the choice, the start, the baseline and stage
// countdown with its marks, Recovery, the sequence timer shared with the wizards, and the
// target power of an ANT+ trainer.
#include "COnlineMCPanel.h"

#include "CAntTrainerChannel.h"
#include "CMetabolicProtocolEditorDialog.h"
#include "COnlineMCPanelHost.h"
#include "CPlxDocument.h"
#include "CProtocolRunSteps.h"
#include "CTraceLog.h"
#include "CZvoOnlineCalcData.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/timer.h>

namespace {

constexpr int EDITOR_DIALOG_ID = 10000;
// Index of the weight in the online record's m_params. StartNextStage checks the vector's length
// before it reads there and passes on 0 when the entry is absent.
constexpr size_t WEIGHT_PARAM = 3;

} // namespace

// ---- The sequence timer.

void COnlineMCPanel::ReplaceTimer()
{
    // Deleting the old timer also stops a shot still pending from an earlier sequence. The new
    // timer is only created here; it does nothing until ArmTimer starts it.
    delete m_timer;
    m_timer = new wxTimer(this, ID_TIMER);
}

// Each shot fires once, so a step that wants another tick has to arm again before it returns, and
// a step that returns without arming leaves its sequence waiting. The delay is remembered even
// when no timer is started, as with m_timer_by_hand set.
void COnlineMCPanel::ArmTimer(int milliseconds)
{
    m_timer_delay = milliseconds;
    if (m_timer && !m_timer_by_hand)
        m_timer->StartOnce(milliseconds);
}

// Puts the sequence back to idle and gives back the Record button that StartWizardRun disabled, so
// a wizard has to leave through here. The recording, the open dialogs and m_protocol are not
// touched; callers deal with those themselves.
void COnlineMCPanel::EndSequence()
{
    m_wizard_state = 0;
    delete m_timer;
    m_timer = nullptr;
    m_timer_delay = 0;
    m_record_button->Enable();
}

// One timer serves all the sequences, and the range in which m_wizard_state lies decides who gets
// the tick. The idle case returns without arming, so a late tick has no effect.
void COnlineMCPanel::OnTimer(wxTimerEvent&)
{
    switch (CProtocolRunSteps::SequenceOf(m_wizard_state)) {
    case CProtocolRunSteps::Sequence::IDLE:
        return;
    case CProtocolRunSteps::Sequence::FLOW_WIZARD:
        FlowWizardStep();
        return;
    case CProtocolRunSteps::Sequence::GAS_WIZARD:
        GasWizardStep();
        return;
    case CProtocolRunSteps::Sequence::COUNTDOWN:
        CountdownStep();
        return;
    case CProtocolRunSteps::Sequence::END:
        EndSequence();
        return;
    }
}

// ---- The protocol choice.

void COnlineMCPanel::LoadProtocolsFromDocument()
{
    if (!m_document)
        return;
    // Points at the document's own list rather than a copy.
    m_protocols = &m_document->DataModule().GetMetabolicProtocols();
    m_protocol_choice->Clear();
    m_protocol_choice->Append(_("None"));
    for (const CMetabolicProtocol& protocol : *m_protocols)
        m_protocol_choice->Append(protocol.m_name);
    // The editor entry has to stay last, because OnProtocolChoiceSelected knows it by its
    // position. "None" in front shifts each protocol by one: protocol 0 is entry 1.
    m_protocol_choice->Append(_("Edit..."));
    m_protocol_choice->SetSelection(0);
}

void COnlineMCPanel::OnProtocolChoiceSelected(wxCommandEvent&)
{
    const int count = static_cast<int>(m_protocol_choice->GetCount());
    if (count == 0)
        return;
    const int selection = m_protocol_choice->GetSelection();
    // With two protocols the list has four entries: selection 0 gives index -1 for none, selection
    // 2 gives index 1, and selection 3 opens the editor.
    if (selection != count - 1) {
        m_protocol_index = selection - 1;
        return;
    }
    CMetabolicProtocolEditorDialog editor(GetParent(), EDITOR_DIALOG_ID, _("Metabolic Protocol EditorDialog"),
                                          wxDefaultPosition, wxSize(400, 300),
                                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The editor may move its index while it works; only OK hands it back.
    int shown = m_protocol_index;
    editor.SetDialogParameters(m_document, shown);
    if (editor.ShowModal() != wxID_OK)
        return;
    editor.GetDialogParameters(m_document, m_protocol_index);
    // The editor may have added, removed or renamed protocols, so the entries are built anew,
    // which also puts the choice back to "None".
    LoadProtocolsFromDocument();
}

// ---- The run.

void COnlineMCPanel::ShowStageCaptions()
{
    const CProtocolRunSteps::Captions captions = CProtocolRunSteps::StageCaptions(m_protocol->m_equipment);
    // The first parameter is shown before the check, so it stays visible for equipment without
    // known captions; the second is then left as it was.
    m_param1_caption->Show();
    m_param1_value->Show();
    if (!captions.known)
        return;
    m_param1_caption->Show(captions.show1);
    m_param1_value->Show(captions.show1);
    m_param2_caption->Show(captions.show2);
    m_param2_value->Show(captions.show2);
    if (!captions.caption1.empty())
        m_param1_caption->SetLabel(captions.caption1);
    if (!captions.caption2.empty())
        m_param2_caption->SetLabel(captions.caption2);
}

// The protocol, state and labels are set before the recording starts, because OnRecordingStarted
// decides from m_protocol whether to show the stage panel. The stopwatch, timer and first mark
// follow only once the recording runs.
void COnlineMCPanel::OnProtocolStart(wxCommandEvent&)
{
    if (!m_document)
        return;
    std::vector<CMetabolicProtocol>& protocols = m_document->DataModule().GetMetabolicProtocols();
    const int selection = m_protocol_choice->GetSelection();
    m_protocol_index = selection - 1;
    // Refuses "None", an empty selection and the editor entry. With three protocols, selections 1
    // to 3 pass and 4 is turned away.
    if (selection <= 0 || selection > static_cast<int>(protocols.size()))
        return;
    // This points into the document's vector, so the list must not be resized during the run.
    // OnRecordingStopped clears the pointer.
    m_protocol = &protocols[static_cast<size_t>(selection - 1)];
    wxMessageBox(m_protocol->m_prestart_message, _("Message"), wxOK | wxCENTRE, this);
    // StartNextStage increments before it reads, so -1 makes stage 0 the first one.
    m_stage_index = -1;
    m_wizard_state = CProtocolRunSteps::STATE_STAGE;
    m_stage_end_time = m_protocol->m_baseline_seconds;
    ShowStageCaptions();
    m_param1_value->SetLabel(CProtocolRunSteps::SetValueText(*m_protocol, 0, 1));
    m_param2_value->SetLabel(CProtocolRunSteps::SetValueText(*m_protocol, 0, 2));
    m_stage_time->SetLabel(CProtocolRunSteps::BaselineText(m_protocol->m_baseline_seconds));
    m_current_stage_text->SetLabel(_("Baseline"));
    if (m_protocol->m_baseline_seconds > 0)
        m_wizard_state = CProtocolRunSteps::STATE_BASELINE;
    // No timer exists for this run yet, so undoing the protocol and the state is enough.
    if (!StartRunRecording(_("Message"))) {
        m_protocol = nullptr;
        m_wizard_state = 0;
        return;
    }
    m_stopwatch.Start();
    // Kind 3 is what makes OnRecordingStopped save the document; the wizards use 1 and 2.
    m_run_kind = 3;
    ReplaceTimer();
    ArmTimer(1000);
    Host().AddMark(CProtocolRunSteps::StartedMarkText(*m_protocol), -1, CProtocolRunSteps::STARTED_MARK_POSITION,
                   MARK_ORDINARY);
    m_recovery_button->Show();
    Layout();
}

// Time left comes from the stopwatch rather than from counting ticks, so late ticks do not add up
// to drift. The stopwatch is not restarted between stages, which puts m_stage_end_time on the
// clock of the whole run.
void COnlineMCPanel::CountdownStep()
{
    if (!m_protocol) {
        EndSequence();
        return;
    }
    const int left = CProtocolRunSteps::SecondsLeft(m_stage_end_time, m_stopwatch.TimeInMicro());
    switch (CProtocolRunSteps::CountdownTick(true, left)) {
    case CProtocolRunSteps::Tick::NEXT_STAGE: {
        const bool baseline = m_wizard_state == CProtocolRunSteps::STATE_BASELINE;
        StartNextStage();
        // A protocol without stages goes straight from the baseline to the ending state; writing
        // STATE_STAGE over that would keep the countdown alive.
        if (baseline && m_wizard_state != CProtocolRunSteps::STATE_ENDING)
            m_wizard_state = CProtocolRunSteps::STATE_STAGE;
        break;
    }
    default:
        m_stage_time->SetLabel(CProtocolRunSteps::CountdownText(left));
        break;
    }
    // Armed after the last stage as well, since the tick that follows is the one that ends the
    // sequence.
    ArmTimer(1000);
}

void COnlineMCPanel::StartNextStage()
{
    const size_t stage = static_cast<size_t>(++m_stage_index);
    const size_t count = m_protocol->m_stages.size();
    if (stage >= count) {
        // The ending state first, so that the stop's news finds the countdown over; the
        // trainer is let down to the recovery load rather than held at the last stage's.
        m_wizard_state = CProtocolRunSteps::STATE_ENDING;
        SendRecoveryPower();
        StopRunRecording();
        return;
    }
    m_stage_end_time = CProtocolRunSteps::StageEndSeconds(m_protocol->m_stages[stage]);
    // Set value 0 belongs to the baseline, as OnProtocolStart uses it, so stage 0 reads set value
    // 1.
    m_param1_value->SetLabel(CProtocolRunSteps::SetValueText(*m_protocol, stage + 1, 1));
    m_param2_value->SetLabel(CProtocolRunSteps::SetValueText(*m_protocol, stage + 1, 2));
    const CZvoOnlineCalcData* record = OnlineData();
    const float weight =
        record && record->m_params.size() > WEIGHT_PARAM ? static_cast<float>(record->m_params[WEIGHT_PARAM]) : 0.0f;
    const CProtocolRunSteps::StageStart start = CProtocolRunSteps::DescribeStage(*m_protocol, stage, weight);
    if (start.sends_power && m_ant_bike_found)
        SetAntErgometerPower(start.watts);
    m_current_stage_text->SetLabel(start.text);
    Host().AddMark(start.text, -1, -1, MARK_ORDINARY);
}

// The recording is not stopped here: it runs on until the user ends it, and with m_run_kind still
// 3 it is saved then. Whether a countdown was running has to be read before the state is
// overwritten, so a second press adds a mark but sends no power.
void COnlineMCPanel::OnRecovery(wxCommandEvent&)
{
    m_current_stage_text->SetLabel(_("Recovery"));
    Host().AddMark(_("Recovery"), -1, -1, MARK_ORDINARY);
    const bool counting = CProtocolRunSteps::SequenceOf(m_wizard_state) == CProtocolRunSteps::Sequence::COUNTDOWN;
    m_wizard_state = CProtocolRunSteps::STATE_ENDING;
    if (counting)
        SendRecoveryPower();
}

void COnlineMCPanel::SendRecoveryPower()
{
    double watts = 0;
    if (m_protocol && m_ant_bike_found && m_ant_trainer_index >= 0 &&
        CProtocolRunSteps::RecoveryWatts(*m_protocol, watts))
        SetAntErgometerPower(watts);
}

// ---- The trainer.

void COnlineMCPanel::FindAntErgometer()
{
    // Cleared first, so a failed connection leaves no trainer marked as found. The channel object
    // is kept and used again at the next attempt.
    m_ant_bike_found = false;
    m_ant_trainer_index = -1;
    if (!m_trainer)
        m_trainer = std::make_unique<CAntTrainerChannel>();
    if (m_trainer->Connect() != CAntTrainerChannel::Connection::OPEN)
        return;
    m_ant_bike_found = true;
    m_ant_trainer_index = CAntTrainerChannel::CHANNEL;
}

void COnlineMCPanel::SetAntErgometerPower(double watts)
{
    std::array<uint8_t, 8> page{};
    if (!CProtocolRunSteps::TargetPowerPage(watts, page))
        return;
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(wxT("COnlineMCPanel::SetAntErgometerPower entered: power= %d"),
                                           CProtocolRunSteps::PageWatts(page)));
    // A failed send only changes the warning label; the protocol carries on without the trainer.
    if (!m_trainer || !m_trainer->Send(page))
        m_equipment_warning->SetLabel(_("Warning!!! Unable to connect to Ant+ Fitness Bike."));
}

void COnlineMCPanel::StopAntErgometer()
{
    if (m_trainer)
        m_trainer->Disconnect();
    m_ant_bike_found = false;
    m_ant_trainer_index = -1;
}
