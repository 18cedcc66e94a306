// The main frame's road from a file name to an open document, the recent files and the
// conversion of first-generation data files.
#include "CMainFrame.h"

#include "CDataModule.h"
#include "CJournalPanel.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/convauto.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/process.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <string>

// The converter's process: it notes its end, and once nobody watches it any more it
// removes itself when it ends.
class CMainFrame::ConverterProcess : public wxProcess
{
public:
    ConverterProcess() { Redirect(); }

    void OnTerminate(int, int) override
    {
        m_ended = true;
        if (m_detached)
            delete this;
    }
    bool HasEnded() const { return m_ended; }
    // Lets the process go on by itself; it deletes itself when it ends, at once when it
    // has ended already.
    void Release()
    {
        if (m_ended) {
            delete this;
            return;
        }
        m_detached = true;
    }

private:
    bool m_ended = false;
    bool m_detached = false;
};

CMainFrame::FileKind CMainFrame::KindOfFile(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    if (extension.Contains(wxT("zvodata")))
        return FileKind::DATA;
    if (extension.Contains(wxT("zvoset")) || extension.Contains(wxT("zvoply")))
        return FileKind::SETTINGS;
    if (extension.Contains(wxT("zvoseq")))
        return FileKind::OUTPUT_SEQUENCE;
    if (extension.Contains(wxT("zvd")))
        return FileKind::FIRST_GENERATION;
    return FileKind::UNKNOWN;
}

// ---- File menu commands.

void CMainFrame::OnFileNew(wxCommandEvent&)
{
    SaveExistingFileIfNeeded(false);
    SwitchtoMainWindow();
    OpenNewFile(true);
}

void CMainFrame::OnFileOpen(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnFileOpen enter: \n"));
    SaveExistingFileIfNeeded(false);
    const FileChooserAnswer answer =
        ChooseFileToOpen(_("Choose a file"), m_last_folder,
                         _("Plurimond files (*.zvodata;*.zvoset)|*.zvodata;*.zvoset|Data file (*.zvodata)|*.zvodata|"
                           "Settings(*.zvoset)|*.zvoset"),
                         wxT("filedlg"));
    if (answer.result != wxID_OK)
        return;
    SwitchtoMainWindow();
    m_last_folder = answer.folder;
    OpenFile(answer.path);
}

void CMainFrame::OnMRUFile(wxCommandEvent& event)
{
    SaveExistingFileIfNeeded(false);
    OpenFile(m_document->DataModule().GetFileFromHistory(event.GetId() - ID_RECENT_FILE_FIRST));
}

void CMainFrame::OpenNewFile(bool save_settings_first)
{
    CTraceLog::Append(wxT("CMainFrame::OpenNewFile enter \n"));
    m_file_name.clear();
    m_document->NewFile(save_settings_first);
    LoadJournalWorkingCopies();
    if (m_main_window)
        m_main_window->Reset();
    CTraceLog::Append(wxT("CMainFrame::OpenNewFile m_main_window->Reset \n"));
    OnFileChanged();
}

void CMainFrame::SetStatusField0(const wxString& text)
{
    if (m_status_bar)
        m_status_bar->SetStatusText(text, 0);
}

void CMainFrame::ShowBatchDone(const wxString& text)
{
    SetStatusField0(text);
    if (m_progress_gauge)
        m_progress_gauge->SetValue(0);
}

CMainFrame::FileChooserAnswer CMainFrame::ChooseFileToOpen(const wxString& message, const wxString& folder,
                                                           const wxString& wildcard, const wxString& window_name)
{
    FileChooserRequest request;
    request.message = message;
    request.folder = folder;
    request.wildcard = wildcard;
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    request.window_name = window_name;
    return ChooseFile(this, request);
}

bool CMainFrame::ChooseBatchFolders(const wxString& source_message, wxString& source, wxString& output)
{
    FileChooserRequest request;
    request.choose_folder = true;
    request.message = source_message;
    request.style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST;
    const FileChooserAnswer from = ChooseFile(this, request);
    if (from.result != wxID_OK)
        return false;
    request.message = _("Choose the directory to save converted files");
    request.style = wxDD_DEFAULT_STYLE;
    const FileChooserAnswer to = ChooseFile(this, request);
    if (to.result != wxID_OK)
        return false;
    source = from.path;
    output = to.path;
    return true;
}

void CMainFrame::OpenFile(wxString path)
{
    if (path.empty() || !wxFileExists(path))
        return;
    const wxString loading = _("Loading File: ") + wxFileName(path).GetFullName();
    SetStatusField0(loading);
    CTraceLog::Append(wxT("CMainFrame:: OpenFile : ") + loading + wxT("\n"));
    bool loaded = false;
    switch (KindOfFile(path)) {
    case FileKind::FIRST_GENERATION:
        path = ConvertFirstGenerationFile(path);
        if (path.empty())
            break;
        [[fallthrough]];
    case FileKind::DATA:
        loaded = LoadDataFile(path);
        break;
    case FileKind::SETTINGS:
        loaded = LoadSettingsFile(path);
        break;
    case FileKind::OUTPUT_SEQUENCE:
        loaded = LoadDocumentFile(path) == 0;
        // The load has replaced the document: a later Save must not write it over the
        // data file that was open before.
        if (m_document->LoadReplacedDocument())
            m_file_name.clear();
        break;
    case FileKind::UNKNOWN:
        break;
    }
    if (loaded) {
        const wxString done = _("Loaded File: ") + wxFileName(path).GetFullName();
        SetStatusField0(done);
        CTraceLog::Append(done + wxT("\n"));
        LoadJournalWorkingCopies();
    }
    UpdateMacroSheets();
    OnFileChanged();
    CTraceLog::Append(wxT("CMainFrame::OpenFile exit \n"));
}

bool CMainFrame::LoadDataFile(const wxString& path)
{
    if (LoadDocumentFile(path) == 0) {
        // Recovered crash data have no file of their own: Save asks for a name, so that
        // the recording never goes into the file that the next crash replaces.
        m_file_name = m_document->IsCrashDataFile(path) ? wxString() : path;
        return true;
    }
    // The document has shown the reason.
    CTraceLog::Append(wxT("Error! Loading data file:") + path + wxT("\n"));
    ForgetHalfLoadedDocument();
    return false;
}

// A file refused before it was read leaves the open document as it was; one that failed
// after it had replaced the document leaves a new empty one instead of a part of the file.
void CMainFrame::ForgetHalfLoadedDocument()
{
    if (!m_document->LoadReplacedDocument())
        return;
    m_document->NewFile(false);
    m_settings_file_name.clear();
    m_file_name.clear();
    m_experiment_file_name.clear();
}

bool CMainFrame::LoadSettingsFile(const wxString& path)
{
    const bool loaded = LoadDocumentFile(path) == 0;
    if (loaded) {
        m_settings_file_name = path;
        m_experiment_file_name = path;
    } else {
        CTraceLog::Append(wxT("Error! Loading settings file:") + path + wxT("\n"));
        ForgetHalfLoadedDocument();
        return false;
    }
    m_file_name.clear();
    return loaded;
}

// Data, settings and output-sequence files replace the open document and bring their
// journal entries; the checksum flag of the load is not reported here.
int CMainFrame::LoadDocumentFile(const wxString& path)
{
    bool incomplete = false;
    return m_document->LoadFile(path, incomplete, true, false);
}

void CMainFrame::LoadJournalWorkingCopies()
{
    if (!m_journal_panel)
        return;
    m_journal_panel->LoadJournalFile(m_document->DataModule().GetJournalFilename());
    m_journal_panel->LoadJournalTableFile(m_document->DataModule().GetJournalTableFilename());
}

wxString CMainFrame::FindConverter()
{
    const wxString converter = m_converter_program.empty()
                                   ? wxGetCwd() + wxFileName::GetPathSeparator() + CONVERTER_PROGRAM
                                   : m_converter_program;
    if (wxFileExists(converter))
        return converter;
    wxLogMessage(_("Error: Unable to find ZvoFileConverter.exe to convert Plurimond1 files"));
    return wxString();
}

// Runs the outside converter on a first-generation file and returns the data file it
// made beside it, or an empty name.
wxString CMainFrame::ConvertFirstGenerationFile(const wxString& source)
{
    const wxString converter = FindConverter();
    if (converter.empty())
        return wxString();
    const wxString result = RunConverter(converter, source, wxFileName(source).GetPath(wxPATH_GET_VOLUME));
    if (!result.empty())
        wxLogMessage(_("Plurimond1 file has been converted to %s"), result);
    return result;
}

// The converter is started with its two arguments as they are, without a shell, so a
// file name can never change the command. The data file it made in the output folder, or
// an empty name.
wxString CMainFrame::RunConverter(const wxString& converter, const wxString& source, const wxString& output_folder)
{
    wxBusyCursor busy;
    const wxFileName source_name(source);
    auto* process = new ConverterProcess;
    m_converter_progress = 0;
    SetStatusField0(_("Converting File"));
    const wxString source_path = source_name.GetFullPath();
    const wchar_t* argv[] = {converter.wc_str(), source_path.wc_str(), output_folder.wc_str(), nullptr};
    const long pid = wxExecute(argv, wxEXEC_ASYNC, process);
    if (pid <= 0) {
        delete process;
        return wxString();
    }
    const bool finished = ReadConverterOutput(*process);
    process->Release();
    if (!finished) {
        CTraceLog::Append(wxT("CMainFrame::RunConverter: the converter went silent\n"));
        return wxString();
    }
    wxSleep(1);
    const wxFileName result(output_folder, source_name.GetName(), wxT("zvodata"));
    return result.FileExists() ? result.GetFullPath() : wxString();
}

// Lines are built from the bytes the converter has written so far, so that a line it has
// not finished never holds up the window; a converter that stays silent longer than the
// limit is no longer watched. True when the converter ended or reported "Done".
bool CMainFrame::ReadConverterOutput(ConverterProcess& process)
{
    wxInputStream* output = process.GetInputStream();
    if (!output)
        return true;
    std::string line;
    wxLongLong last_news = wxGetLocalTimeMillis();
    for (;;) {
        bool line_ended = false;
        while (!line_ended && output->CanRead()) {
            const int byte = output->GetC();
            if (output->LastRead() == 0)
                break;
            last_news = wxGetLocalTimeMillis();
            if (byte == '\n' || byte == '\r')
                line_ended = !line.empty();
            else
                line += static_cast<char>(byte);
        }
        if (line_ended) {
            if (ShowConverterLine(ConverterLineText(line)))
                return true;
            line.clear();
        } else if (process.HasEnded() && !output->CanRead()) {
            if (!line.empty())
                ShowConverterLine(ConverterLineText(line));
            return true;
        } else if (wxGetLocalTimeMillis() - last_news > wxLongLong(m_converter_silence_limit) * 1000) {
            return false;
        }
        wxYield();
        wxMilliSleep(10);
    }
}

// A line of the converter: a byte-order mark is dropped, UTF-8 is read as such and any
// other bytes as Latin-1.
wxString CMainFrame::ConverterLineText(const std::string& bytes)
{
    wxConvAuto conversion;
    return wxString(bytes.data(), conversion, bytes.size());
}

// Shows one line of the converter's progress; true for the line that ends the conversion.
bool CMainFrame::ShowConverterLine(const wxString& line)
{
    if (line.Contains(wxT("Creating blk")))
        m_converter_progress = 0;
    SetStatusField0(line);
    m_converter_progress += 1;
    if (m_progress_gauge)
        m_progress_gauge->SetValue(m_converter_progress % (m_progress_gauge->GetRange() + 1));
    return line.StartsWith(wxT("Done"));
}

void CMainFrame::UpdateRecentFilesMenu()
{
    if (!m_recent_files_menu)
        return;
    const int items = static_cast<int>(m_recent_files_menu->GetMenuItemCount());
    for (int id = ID_RECENT_FILE_FIRST + items - 1; id >= ID_RECENT_FILE_FIRST; --id) {
        if (m_recent_files_menu->FindItem(id))
            m_recent_files_menu->Destroy(id);
    }
    for (int i = 0; i < 10; ++i) {
        const wxString entry = m_document->DataModule().GetFileFromHistory(i);
        if (!entry.empty())
            m_recent_files_menu->Append(ID_RECENT_FILE_FIRST + i, entry, wxString(), wxITEM_NORMAL);
    }
}

wxString CMainFrame::FindValidFile(wxString name)
{
    const wxString found = m_document->DataModule().GetMediaSearchPaths().FindAbsoluteValidPath(name);
    CTraceLog::Append(found + wxT("\n"));
    if (!found.empty() && wxFileExists(found))
        return wxFileName(found).GetFullPath();
    wxString path = m_app_support_folder + wxFileName::GetPathSeparator() + name;
    if (!wxFileExists(path))
        path =
            m_app_support_folder + wxFileName::GetPathSeparator() + wxT("help") + wxFileName::GetPathSeparator() + name;
    if (wxFileExists(path))
        return wxFileName(path).GetFullPath();
    CTraceLog::Append(wxT("File not found.\n"));
    return name;
}
