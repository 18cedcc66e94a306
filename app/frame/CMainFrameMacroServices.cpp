#include "CMainFrameMacroServices.h"

#include "CAcquisitionModule.h"
#include "CHtmlMsgDialog.h"
#include "CMacroSequence.h"
#include "CMainFrame.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CStimulusPresenter.h"
#include "CTraceLog.h"
#include "CZvoColour.h"
#include "MainFrameIds.h"
#include "MarkType.h"
#include "zvoImageDisplay.h"

#include <wx/colour.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <optional>

namespace {

// A message step's dialog, as the runner's steps show it.
constexpr int MACRO_MESSAGE_DIALOG_ID = 11154;

long StartProgramWithoutShell(const std::vector<wxString>& argv)
{
    std::vector<const wchar_t*> pointers;
    for (const wxString& argument : argv)
        pointers.push_back(argument.wc_str());
    pointers.push_back(nullptr);
    return wxExecute(pointers.data(), wxEXEC_ASYNC);
}

} // namespace

CMainFrameMacroServices::ProgramStarter& CMainFrameMacroServices::CurrentProgramStarter()
{
    static ProgramStarter starter;
    return starter;
}

void CMainFrameMacroServices::SetProgramStarter(ProgramStarter starter)
{
    CurrentProgramStarter() = std::move(starter);
}

const std::vector<CMacroSequence>& CMainFrameMacroServices::Macros() const
{
    static const std::vector<CMacroSequence> none;
    return m_frame.m_document ? m_frame.m_document->DataModule().GetMacroVector() : none;
}

std::map<wxString, MacroSheetData>& CMainFrameMacroServices::MacroSheets()
{
    return m_frame.m_macro_sheets;
}

wxString& CMainFrameMacroServices::CurrentMacroSheet()
{
    return m_frame.m_current_macro_sheet;
}

CUserParameters& CMainFrameMacroServices::UserParameters()
{
    return m_frame.m_document ? m_frame.m_document->DataModule().GetUserParameters() : m_own_parameters;
}

bool CMainFrameMacroServices::EventAction(int index, int& action) const
{
    if (!m_frame.m_document)
        return false;
    const std::vector<CEvent> events = m_frame.m_document->DataModule().GetEventVector();
    if (index < 0 || index >= static_cast<int>(events.size()))
        return false;
    action = events[static_cast<size_t>(index)].m_action;
    return true;
}

// ---- The timer.

void CMainFrameMacroServices::CreateTimer()
{
    DeleteTimer();
    m_frame.m_macro_timer = new wxTimer(&m_frame, ID_MACRO_TIMER);
}

void CMainFrameMacroServices::DeleteTimer()
{
    if (!m_frame.m_macro_timer)
        return;
    m_frame.m_macro_timer->Stop();
    delete m_frame.m_macro_timer;
    m_frame.m_macro_timer = nullptr;
}

void CMainFrameMacroServices::ArmTimer(int milliseconds)
{
    if (m_frame.m_macro_timer)
        m_frame.m_macro_timer->StartOnce(milliseconds);
}

void CMainFrameMacroServices::StopTimer()
{
    if (m_frame.m_macro_timer)
        m_frame.m_macro_timer->Stop();
}

bool CMainFrameMacroServices::IsTimerRunning() const
{
    return m_frame.m_macro_timer && m_frame.m_macro_timer->IsRunning();
}

wxDateTime CMainFrameMacroServices::Now() const
{
    return wxDateTime::Now();
}

int CMainFrameMacroServices::Random()
{
    return std::rand();
}

// ---- Recording and files.

bool CMainFrameMacroServices::IsAcquiring() const
{
    return m_frame.m_document && (m_frame.m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE) != 0;
}

void CMainFrameMacroServices::StartRecording()
{
    m_frame.StartRecording();
}

void CMainFrameMacroServices::StopRecording()
{
    m_frame.StopRecording();
}

wxString CMainFrameMacroServices::DataFileName() const
{
    return m_frame.m_file_name;
}

void CMainFrameMacroServices::SaveDataFile(const wxString& name)
{
    m_frame.m_file_name = name;
    if (!m_frame.m_document)
        return;
    const int code = m_frame.m_document->SaveFile(name, false, false);
    if (code != 0)
        m_frame.ShowSaveError(code);
    m_frame.UpdateTitle();
}

void CMainFrameMacroServices::NewFile()
{
    m_frame.SwitchtoMainWindow();
    m_frame.OpenNewFile(true);
}

void CMainFrameMacroServices::OpenFile(const wxString& name)
{
    m_frame.SwitchtoMainWindow();
    m_frame.OpenFile(name);
}

void CMainFrameMacroServices::SetWorkingFolder(const wxString& folder)
{
    wxSetWorkingDirectory(folder);
}

void CMainFrameMacroServices::SaveScreenImage(const wxString& name)
{
    const wxBitmap bitmap = m_frame.GetScreenBitmap();
    if (!bitmap.IsOk())
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    bitmap.ConvertToImage().SaveFile(name, wxBITMAP_TYPE_JPEG);
}

void CMainFrameMacroServices::SetPumpSpeed(int speed)
{
    if (m_frame.m_document)
        m_frame.m_document->DataModule().GetAcquisitionModule().SetPumpSpeed(speed, IsAcquiring());
}

// ---- Marks, stimulators and outputs.

void CMainFrameMacroServices::AddMark(const wxString& text)
{
    if (!m_frame.m_main_window)
        return;
    wxString mark = text;
    m_frame.m_main_window->AddMark(mark);
    m_frame.UpdateGraph(false);
}

void CMainFrameMacroServices::AddOnlineMark(const wxString& text)
{
    if (!m_frame.m_document)
        return;
    m_frame.m_document->AddOnlineMark(text, -1, -1, MARK_SCREEN_CAPTURE);
    m_frame.UpdateGraph(false);
}

void CMainFrameMacroServices::ApplyStimUpdates(CMacroStimUpdateData& updates)
{
    if (!m_frame.m_document)
        return;
    m_frame.m_document->DataModule().ChangeStimSettings(updates);
    if (m_frame.m_main_window)
        m_frame.m_main_window->OnStimChangedBySeq();
}

void CMainFrameMacroServices::LoadStimulatorFile(int output, const wxString& name)
{
    if (!m_frame.m_document)
        return;
    CDataModule& data = m_frame.m_document->DataModule();
    wxString path = wxFileName(data.GetMacroSheetFolder(), name).GetFullPath();
    if (!wxFileExists(path))
        return;
    const CDacChannelSettings* settings = data.LoadDacSettingsFromFile(output, path);
    if (settings && m_frame.m_main_window)
        m_frame.m_main_window->OnStimChangedByMacro(output, settings);
}

void CMainFrameMacroServices::QueueOutputWords(uint32_t on_bits, uint32_t keep_mask)
{
    if (!m_frame.m_document)
        return;
    CSequenceMessage message;
    message.m_dout_on = std::bitset<32>(on_bits);
    message.m_dout_keep = std::bitset<32>(keep_mask);
    message.m_output_changed = true;
    m_frame.m_document->DataModule().QueueOutputChange(message);
}

// ---- What the subject sees.

void CMainFrameMacroServices::ShowText(const TextDisplayInfo&)
{
    m_frame.ShowTextInImageWindow();
}

void CMainFrameMacroServices::SetImageColour(int stock)
{
    if (m_frame.m_document)
        m_frame.m_document->DataModule().SetImageDisplayColor(stock);
}

void CMainFrameMacroServices::SetImageColourText(const wxString& colour)
{
    if (!m_frame.m_document)
        return;
    const wxColour parsed(colour);
    // A text that names no colour leaves the toolkit's invalid colour, which the engine
    // keeps as its own unset colour.
    m_frame.m_document->DataModule().SetDisplayColour(
        parsed.IsOk() ? CZvoColour(parsed.Red(), parsed.Green(), parsed.Blue()) : CZvoColour());
}

void CMainFrameMacroServices::ShowColour()
{
    m_frame.ShowColorInImageWindow();
}

void CMainFrameMacroServices::ShowMedia(const wxString& name, bool quiet)
{
    if (!m_frame.m_document)
        return;
    std::optional<wxLogNull> silence;
    if (quiet)
        silence.emplace();
    wxString file = name;
    // A picture that loads is announced to the image window by the data module itself.
    CStimulusPresenter::ShowImage(m_frame.m_document->DataModule(), file);
}

// Full paths, which the data module's stimulus search takes as they are.
std::vector<wxString> CMainFrameMacroServices::MediaFiles(const wxString& pattern) const
{
    if (!m_frame.m_document)
        return {};
    const wxString folder = m_frame.m_document->DataModule().GetMediaFolder();
    wxLogNull quiet;
    wxArrayString paths;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &paths, pattern, wxDIR_FILES);
    return std::vector<wxString>(paths.begin(), paths.end());
}

void CMainFrameMacroServices::ShowMessage(const wxString& html)
{
    if (m_frame.m_macro_message_dialog) {
        m_frame.m_macro_message_dialog->Destroy();
        m_frame.m_macro_message_dialog = nullptr;
    }
    auto* dialog =
        new CHtmlMsgDialog(&m_frame, _("Message"), MACRO_MESSAGE_DIALOG_ID, wxDefaultPosition, wxSize(500, 400),
                           wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX);
    dialog->SetHtmlString(html);
    if (dialog->m_gauge)
        dialog->m_gauge->Hide();
    if (dialog->m_cancel_button)
        dialog->m_cancel_button->Hide();
    dialog->Layout();
    dialog->Show();
    m_frame.m_macro_message_dialog = dialog;
}

bool CMainFrameMacroServices::IsMessageShown() const
{
    return m_frame.m_macro_message_dialog && m_frame.m_macro_message_dialog->IsShown();
}

void CMainFrameMacroServices::OpenInBrowser(const wxString& address)
{
    if (CMainFrame::CurrentLauncher())
        CMainFrame::CurrentLauncher()(address);
    else
        wxLaunchDefaultBrowser(address);
}

// The name is one argument of its own: blanks, ";" or "$(...)" in it never reach a shell.
bool CMainFrameMacroServices::RunProgram(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    const std::vector<wxString> argv{path};
    const long process = CurrentProgramStarter() ? CurrentProgramStarter()(argv) : StartProgramWithoutShell(argv);
    return process != 0;
}

void CMainFrameMacroServices::TypeKeys(const wxString& text, bool enter)
{
    wxUIActionSimulator simulator;
    if (!text.empty())
        simulator.Text(static_cast<const char*>(text.mb_str()));
    if (enter)
        simulator.Char(WXK_RETURN);
}

void CMainFrameMacroServices::ShowMacroOff()
{
    if (!m_frame.m_macro_toolbar)
        return;
    m_frame.m_macro_toolbar->ToggleTool(ID_MACRO_OFF, true);
    m_frame.m_macro_toolbar->Refresh();
}
