/*
 * Answers a metabolic-cart panel's questions and commands by passing them on to the panel's
 * document, its data module and the acquisition module behind that. The document pointer is read
 * again on each call, so a panel without a document gets false or 0, and commands meant for the
 * document do nothing. Recording and saving go another way: they are sent as wx command events, so
 * that the handlers already attached to the button or the frame do the work.
 */
#include "CRecordingWindowMCHost.h"

#include "AppResources.h"
#include "CAcquisitionModule.h"
#include "CAxisLabelsOwner.h"
#include "COnlineMCPanel.h"
#include "CPlxDocument.h"

#include <wx/bmpbuttn.h>

namespace {

// Walks up the parents, starting with the window itself, and returns null when none of them is a
// CAxisLabelsOwner.
CAxisLabelsOwner* RecordingWindowOf(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (auto* main = dynamic_cast<CAxisLabelsOwner*>(w))
            return main;
    }
    return nullptr;
}

} // namespace

bool CRecordingWindowMCHost::IsRecordingEnabled(bool report)
{
    return m_panel.m_document && m_panel.m_document->IsRecordingEnabled(report);
}

bool CRecordingWindowMCHost::IsRecording()
{
    return m_panel.m_document && (m_panel.m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE) != 0;
}

void CRecordingWindowMCHost::ToggleRecording()
{
    // An event made by hand has no source, so the button is set as its object for handlers that
    // ask for it. ProcessEvent runs them before it returns.
    wxCommandEvent command(wxEVT_BUTTON, COnlineMCPanel::ID_RECORD_BUTTON);
    command.SetEventObject(m_panel.m_record_button);
    m_panel.m_record_button->GetEventHandler()->ProcessEvent(command);
}

void CRecordingWindowMCHost::AddMark(const wxString& text, int channel, long position, MARK_TYPE type)
{
    if (m_panel.m_document)
        m_panel.m_document->AddOnlineMark(text, channel, position, type);
}

// The frame's own Save command: the data file saved under its name, or Save As for an
// untitled one. A top-level window of another kind has no such command.
void CRecordingWindowMCHost::SaveDocument()
{
    if (wxWindow* top = wxGetTopLevelParent(&m_panel)) {
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        save.SetEventObject(top);
        top->GetEventHandler()->ProcessEvent(save);
    }
}

int CRecordingWindowMCHost::DeviceModel()
{
    return m_panel.m_document ? m_panel.m_document->DataModule().GetAcquisitionModule().GetDeviceModelNumber() : 0;
}

bool CRecordingWindowMCHost::IsGasAnalyser()
{
    return m_panel.m_document && m_panel.m_document->DataModule().GetAcquisitionModule().IsGasAnalyser();
}

bool CRecordingWindowMCHost::WaitForWarmup()
{
    // The module's 0 becomes true here; a missing document gives false, like a nonzero result.
    return m_panel.m_document && m_panel.m_document->DataModule().GetAcquisitionModule().WaitForWarmup() == 0;
}

void CRecordingWindowMCHost::SetSamplingPort(GAS_PORT port)
{
    if (m_panel.m_document)
        m_panel.m_document->DataModule().GetAcquisitionModule().SetSamplingPort(port);
}

void CRecordingWindowMCHost::SetupChannelFunction(int mapped_index)
{
    CPlxDocument* document = m_panel.m_document;
    if (!document)
        return;
    // What the set-up writes into this copy reaches the document only through
    // SetAcquisitionSettings below.
    CAcquisitionSettings copy = document->GetAcquisitionSettings();
    AppResources::OnFnSetup(&copy, mapped_index, m_panel.GetParent(), document);
    document->SetAcquisitionSettings(copy, false, true);
}

void CRecordingWindowMCHost::CalibrateGasChannels(int online_index)
{
    if (!m_panel.m_document)
        return;
    m_panel.m_document->CalibrateGasChannels(online_index, m_panel.GetParent());
    if (CAxisLabelsOwner* window = RecordingWindowOf(&m_panel))
        window->UpdateYAxisLabels();
}
