// CEEGDisplay: the exports, the clipboard copies and AutoFind.
#include "CEEGDisplay.h"

#include "CAutoFindFile.h"
#include "CDisplayChannel.h"
#include "CEEGDisplayHost.h"
#include "CFileChooser.h"
#include "CFindDialog.h"
#include "CPlxDocument.h"
#include "CProgressSink.h"
#include "CTraceLog.h"
#include "CWindowPicture.h"
#include "CZvoEEGChart.h"
#include "CZvoEEGHeadViewGC.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// Writes the EEG window's data out: the montage's samples and the band-power table as CSV files,
// the table as text and both panes as pictures on the clipboard, and a series of table lines from
// AutoFind. The handlers choose the target and report failures, while the helpers below write the
// file or fill the clipboard. The table texts are read from the grid as it stands, so AutoFind
// updates the grid after each cursor placement and before it reads a line.
constexpr int FIND_DIALOG_ID = 10000;

// The path chosen in a save chooser (which asks before a file is replaced), or empty when
// it was cancelled.
wxString ChooseCsvFile(wxWindow* parent, const wxString& name)
{
    return CFileChooser::ChoosePath(parent, CFileChooser::FileRequest(_("Choose a file"), name,
                                                                      _("Comma Separated Text File (*.csv)|*.csv"),
                                                                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
}

// Writes the text as UTF-8, replacing the file; false when it could not be written whole.
bool WriteTextFile(const wxString& path, const wxString& text)
{
    // Mutes wxWidgets' own log messages while the file is written, so the false result is the only
    // report and the caller shows one message.
    wxLogNull quiet;
    // Binary mode keeps each "\n" a single line feed, with no translation on Windows.
    wxFFile file(path, wxT("wb"));
    if (!file.IsOpened())
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    const bool written = file.Write(bytes.data(), bytes.length()) == bytes.length();
    // Close comes first so that it runs even after a short write; it also flushes the buffer, so a
    // failure that shows up only there gives false too.
    return file.Close() && written;
}

void ShowWriteError(const wxString& path)
{
    wxMessageBox(_("Error! The file cannot be written: ") + path, _("Error"), wxOK | wxICON_ERROR | wxCENTRE);
}

// Takes ownership of data in both cases: the clipboard owns it after SetData, and it is deleted
// here when the clipboard cannot be opened. Callers must not use or delete it afterwards.
bool PutOnClipboard(wxDataObject* data)
{
    if (!wxTheClipboard->Open()) {
        delete data;
        return false;
    }
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    return true;
}

} // namespace

// Needs a current montage and a document, since neither is checked here. Each line holds the time
// and one value per channel, each field followed by a comma, so lines end in a comma like the
// heading line.
bool CEEGDisplay::WriteMontageFile(const wxString& path)
{
    const CMontageData& montage = *CurrentMontage();
    const int points = std::max(m_document->GetDisplayWindow().m_num_data_points, 0);
    const float speed = m_document->GetDisplayWindow().m_current_display_speed;
    wxString text = _("Time") + wxT(",");
    for (const CMontageChannelData& channel : montage.m_channels)
        text += channel.m_active_label + wxT("-") + channel.GetReferenceChannelLabel() + wxT(",");
    text += wxT("\n");
    for (int i = 0; i < points; ++i) {
        // The time is the point's index divided by the display speed: at a speed of 250, point 50
        // is written as 0.2.
        text += wxCLocaleTextOutputStream::FormatGeneral(static_cast<double>(static_cast<float>(i) / speed)) + wxT(",");
        for (const CMontageChannelData& channel : montage.m_channels) {
            // An electrode that was not recorded gives no value, not a trace as if it read 0.
            if (!channel.HasTrace()) {
                text += wxT("-,");
                continue;
            }
            // The value is active minus reference, so 12.5 against 2.5 gives 10; without a
            // reference channel the active value is written unchanged.
            float value = channel.m_active_channel->GetRawData(i);
            if (channel.m_reference_channel)
                value -= channel.m_reference_channel->GetRawData(i);
            text += wxCLocaleTextOutputStream::FormatGeneral(value) + wxT(",");
        }
        text += wxT("\n");
    }
    return WriteTextFile(path, text);
}

void CEEGDisplay::OnExportMontageData(wxCommandEvent&)
{
    if (!CurrentMontage())
        return;
    const wxString path = ChooseCsvFile(this, _("Export EEG Montage"));
    if (path.empty())
        return;
    if (!WriteMontageFile(path)) {
        ShowWriteError(path);
        return;
    }
    wxMessageBox(_("EEG Montage Data Exported"), _("Message"), wxOK | wxCENTRE);
}

void CEEGDisplay::OnExportTable(wxCommandEvent&)
{
    const wxString path = ChooseCsvFile(this, wxT("EEGTableExport"));
    if (path.empty())
        return;
    bool written = false;
    {
        // The inner block ends the busy cursor before an error box can open.
        wxBusyCursor busy;
        wxString text;
        GetTableString(text, wxT(","), -1);
        written = WriteTextFile(path, text);
    }
    if (!written)
        ShowWriteError(path);
}

void CEEGDisplay::OnCopyTable(wxCommandEvent&)
{
    wxString text;
    GetTableString(text, wxT(","), -1);
    PutOnClipboard(new wxTextDataObject(text));
}

wxBitmap CEEGDisplay::CopyMontageViewToBitmap()
{
    // Draws at once instead of at the next idle pass; Update then paints without waiting for the
    // event loop, so the picture is taken of the current state.
    DrawGraph();
    Refresh(true);
    Update();
    return CWindowPicture::FromScreen(m_montage_panel);
}

// Repaints but does not recompute: the picture shows the values of the last UpdateEEGHeadView.
wxBitmap CEEGDisplay::CopyEEGViewToBitmap()
{
    Refresh();
    Update();
    return m_head_view->CopyImage();
}

void CEEGDisplay::OnCopyMontageGraph(wxCommandEvent&)
{
    PutOnClipboard(new wxBitmapDataObject(CopyMontageViewToBitmap()));
}

void CEEGDisplay::OnCopyEEGViewGraph(wxCommandEvent&)
{
    PutOnClipboard(new wxBitmapDataObject(CopyEEGViewToBitmap()));
}

void CEEGDisplay::OnAutoFind(wxCommandEvent&)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CEEGDisplay::OnAutoFind enter \n"));
    if (!m_document || !(m_document->GetTotalTimeInFile() > 0))
        return;
    CFindDialog dialog(this, m_document, FIND_DIALOG_ID, _("Find Dialog"), wxDefaultPosition, wxSize(700, 600),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFULL_REPAINT_ON_RESIZE);
    dialog.m_is_autofind = true;
    dialog.UpdateDialogWithData(m_document);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog's settings must reach the document before the loop, because FindAndPlaceCursors
    // is given no search settings of its own.
    dialog.GetDataFromDialog(m_document);
    const bool to_file = CAutoFindFile::IsFileTarget(dialog);
    if (!CAutoFindFile::MayAppend(dialog, this))
        return;
    wxBusyCursor busy;
    const wxString separator = DataSeparator();
    wxString text;
    GetTableAutoFindTitleString(text, separator);
    CAutoFindFile file;
    if (to_file) {
        file.Open(dialog.m_export_path);
        file.Append(text);
    }
    CProgressSink& progress = CProgressSink::Or(m_host ? m_host->EEGProgress() : nullptr);
    // Each pass moves the cursors to the next find, and any result other than 0 ends the search.
    // The update is called directly because the idle pass cannot run inside this loop, and the
    // data line would otherwise repeat the previous cycle's cells.
    for (int n = 1; m_document->FindAndPlaceCursors(true) == 0; ++n) {
        progress.Message(wxString::Format(_("AutoFind Cycle #%d"), n));
        UpdateEEGHeadView();
        wxString line;
        GetTableAutoFindDataString(line, separator);
        if (to_file)
            file.Append(line);
        else
            text += line;
    }
    // The cursors have moved during the search, so the montage pane is redrawn at the next idle
    // pass, whichever target was chosen.
    m_update_graph = true;
    if (to_file) {
        file.Close();
        return;
    }
    if (m_host) {
        // Every line holds the time and four values per channel.
        const int fields = 1 + 4 * TableRows();
        if (m_host->GetNumColumns() < fields)
            m_host->SetNumColumns(fields);
        m_host->AddtoJournal(text);
    }
}
