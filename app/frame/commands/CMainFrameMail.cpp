// The mail commands of the main frame: the open data file and the bug report, each sent
// through the system's mail program with its files attached.
#include "CMainFrame.h"

#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "wxEmail.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace {

// Holds the one address shared by the whole program. It is set from the built-in constant on the
// first call, and the reference returned lets the setter below overwrite it.
wxString& CurrentBugReportAddress()
{
    static wxString address = CPlxDocument::BUG_REPORT_ADDRESS;
    return address;
}

} // namespace

void CMainFrame::SetBugReportAddress(const wxString& address)
{
    CurrentBugReportAddress() = address;
}

// The result refers to the shared string itself, so a reference kept by a caller shows later
// changes; copy it to keep the old value.
const wxString& CMainFrame::GetBugReportAddress()
{
    return CurrentBugReportAddress();
}

// Returns false both when no recipient is given and when the mail program could not be used, so
// callers cannot tell the two apart.
bool CMainFrame::SendMail(wxMailMessage& message)
{
    // Only a message without a recipient asks for one. A cancelled dialog or a text of blanks ends
    // here with nothing sent; otherwise the trimmed text is added to the caller's message.
    if (message.m_to.empty()) {
        wxTextEntryDialog ask(this, _("Send the message to:"), _("Email"));
        if (ask.ShowModal() != wxID_OK || ask.GetValue().Strip(wxString::both).empty())
            return false;
        message.m_to.Add(ask.GetValue().Strip(wxString::both));
    }
    return wxEmail::Send(message, wxString(), GetMailCommand());
}

wxMailMessage CMainFrame::CrashFilesMessage(const wxString& subject) const
{
    wxMailMessage message;
    message.m_attachments.Add(m_document->GetCrashSettingFile());
    message.m_attachments.Add(m_document->GetCrashLogFile());
    message.m_attachments.Add(m_document->CrashDataFile());
    // Titles run parallel to the attachments: three files, three empty titles. Adding a file above
    // means raising this count.
    message.m_attachment_titles.Add(wxString(), 3);
    message.m_subject = subject;
    // With an empty address the recipient list stays empty, which makes SendMail ask the user for
    // one.
    if (!GetBugReportAddress().empty())
        message.m_to.Add(GetBugReportAddress());
    return message;
}

void CMainFrame::ShowManualMailRequest()
{
    // Only the first sentence goes through Format. The paths are joined on afterwards, so a
    // percent sign in a path is not read as a format code.
    const wxString request =
        wxString::Format(_("Unable to send report, please email %s the following files:\n"), GetBugReportAddress()) +
        m_document->GetCrashLogFile() + wxT("\n") + m_document->GetCrashSettingFile() + wxT("\n") +
        m_document->CrashDataFile() + wxT("\n");
    wxMessageBox(request, _("Message"), wxOK | wxCENTRE, this);
}

void CMainFrame::OnEmailDocument(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnEmailDocument enter \n"));
    if (m_document->GetTotalTimeInFile() <= 0) {
        wxLogMessage(_("No Data Recorded."));
        CTraceLog::Append(wxT("CMainFrame::OnEmailDocument: No Data Recorded exit \n"));
        return;
    }
    // Saved or not, the file goes as it stands on disk.
    SaveExistingFileIfNeeded(false);
    wxMailMessage message;
    message.m_attachments.Add(m_file_name);
    message.m_attachment_titles.Add(wxString());
    // The subject is the base name without folder or extension: run1.zvodata gives run1.
    message.m_subject = wxFileName(m_file_name).GetName();
    if (!SendMail(message))
        wxMessageBox(_("Error!. Unable to send the Datafile\n"), _("Message"), wxOK, this);
    CTraceLog::Append(wxT("CMainFrame::OnEmailDocument exit \n"));
}

void CMainFrame::OnReportBug(wxCommandEvent&)
{
    const int answer = wxMessageBox(
        _("Have you restarted Plurimond after a crash, and wish to send the report from the previous session?."),
        _("Bug Report"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL)
        return;
    // Yes sends the files left by the previous session as they are. No backs up the log files
    // first, which has to happen before the message below collects the paths.
    if (answer == wxNO)
        m_document->BackupLogFiles(true);
    // %f needs a double and prints six decimals, so a version of 2.5 would read v2.500000.
    wxMailMessage message = CrashFilesMessage(
        wxString::Format(wxT("plurimond v%f Bug Report."), static_cast<double>(CPlxDocument::PROGRAM_VERSION)));
    if (!SendMail(message))
        ShowManualMailRequest();
}
