// The main frame's print commands: page set-up, printing the shown window's image in as
// many single-copy runs as copies were asked for, its preview, and the journal's preview.
#include "CMainFrame.h"
#include "CFrameHost.h"

#include "CJournalPanel.h"
#include "CTraceLog.h"
#include "CZvoPrintout.h"

#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/richtext/richtextprint.h>

namespace {

// One set of replacements serves the whole program. A member that is unset lets the real dialog or
// printer run in the three functions below.
CMainFrame::PrintSeams& CurrentPrintSeams()
{
    static CMainFrame::PrintSeams seams;
    return seams;
}

int ShowPageSetupDialog(wxWindow* parent, wxPageSetupDialogData& setup)
{
    if (CurrentPrintSeams().page_setup)
        return CurrentPrintSeams().page_setup(parent, setup);
    wxPageSetupDialog dialog(parent, &setup);
    const int answer = dialog.ShowModal();
    // Copied back whatever the answer was, unlike the print dialog below, which changes the
    // caller's data only on OK.
    setup = dialog.GetPageSetupDialogData();
    return answer;
}

int ShowPrintDialog(wxWindow* parent, wxPrintDialogData& data)
{
    if (CurrentPrintSeams().print_dialog)
        return CurrentPrintSeams().print_dialog(parent, data);
    wxPrintDialog dialog(parent, &data);
    const int answer = dialog.ShowModal();
    if (answer == wxID_OK)
        data = dialog.GetPrintDialogData();
    return answer;
}

int RunPrinter(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout)
{
    if (CurrentPrintSeams().print_run)
        return CurrentPrintSeams().print_run(parent, data, printout);
    wxPrinter printer(&data);
    // The last argument turns off the printer's own prompt, since the user has already answered
    // the print dialog. After a successful run the data is handed back, so the next copy starts
    // from the settings just used.
    if (printer.Print(parent, &printout, false)) {
        data = printer.GetPrintDialogData();
        return wxPRINTER_NO_ERROR;
    }
    return wxPrinter::GetLastError();
}

} // namespace

// Replaces the whole set at once: a member left empty in the new set returns that step to the real
// dialog or printer.
void CMainFrame::SetPrintSeams(PrintSeams seams)
{
    CurrentPrintSeams() = std::move(seams);
}

void CMainFrame::OnPageSetup(wxCommandEvent&)
{
    // The page set-up record carries its own print data, so it is brought up to date before the
    // dialog shows it.
    m_page_setup_data->SetPrintData(*m_print_data);
    // A cancelled dialog hands the record back as it was.
    wxPageSetupDialogData setup = *m_page_setup_data;
    ShowPageSetupDialog(this, setup);
    *m_print_data = setup.GetPrintData();
    *m_page_setup_data = setup;
    // The rich text printing object of the host keeps separate copies of both records and would go
    // on using the old paper and margins without this.
    if (wxRichTextPrinting* printing = m_host ? m_host->GetPrinting() : nullptr) {
        printing->SetPrintData(*m_print_data);
        printing->SetPageSetupData(*m_page_setup_data);
    }
    // Set whatever the dialog's answer was, so OnFilePrint opens the page set-up by itself no more
    // than once.
    m_page_setup_done = true;
}

void CMainFrame::OnFilePrint(wxCommandEvent& event)
{
    if (!m_page_setup_done)
        OnPageSetup(event);
    wxPrintDialogData data(*m_print_data);
    if (ShowPrintDialog(this, data) != wxID_OK)
        return;
    // The copies are made by the loop below, so the printer is told 1: asking for 3 gives three
    // runs of one copy, not three runs of three.
    const int copies = data.GetNoCopies();
    data.SetNoCopies(1);
    // The page holds the shown window's image; a window without one gives a page with only
    // its number.
    CZvoPrintout printout(wxFileName(m_file_name).GetName(), *this, GetScreenBitmap());
    for (int run = 0; run < copies; ++run) {
        const int result = RunPrinter(this, data, printout);
        if (result == wxPRINTER_NO_ERROR)
            continue;
        if (result == wxPRINTER_ERROR)
            wxMessageBox(_("There was a problem printing.\nPerhaps your current printer is not set correctly?"),
                         _("Printing"), wxOK, this);
        else
            wxMessageBox(_("You canceled printing"), _("Printing"), wxOK, this);
        // Leaving at the first failed run skips the remaining copies and leaves the stored print
        // data unchanged.
        return;
    }
    // The dialog data and the print data inside it each hold a count. Both get the user's number
    // back, and the inner one is what is stored below.
    data.SetNoCopies(copies);
    data.GetPrintData().SetNoCopies(copies);
    *m_print_data = data.GetPrintData();
}

void CMainFrame::OnPrintPreview(wxCommandEvent&)
{
    wxPrintDialogData data(*m_print_data);
    data.SetNoCopies(1);
    const wxString title = wxFileName(m_file_name).GetName();
    const wxBitmap image = GetScreenBitmap();
    // The preview owns both printouts, one to show and one to print from its window, so they must
    // be separate objects. Deleting the preview in the failure branch frees them too.
    auto* preview =
        new wxPrintPreview(new CZvoPrintout(title, *this, image), new CZvoPrintout(title, *this, image), &data);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox(_("There was a problem previewing.\nPerhaps your current printer is not set correctly?"),
                     wxT("Previewing"), wxOK, this);
        return;
    }
    auto* frame = new wxPreviewFrame(preview, this, _("Demo Print Preview"), wxPoint(100, 100), wxSize(600, 650),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, wxT("frame"));
    frame->Centre(wxBOTH);
    // Initialize builds the frame's canvas and controls and must come before Show. From here the
    // frame owns the preview and frees it when closed.
    frame->Initialize();
    frame->Show();
}

void CMainFrame::OnPrintJournal(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnPrintJournal enter: \n"));
    if (m_journal_panel)
        m_journal_panel->Print();
}
