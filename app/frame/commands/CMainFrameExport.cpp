// The Export command: the shown window's data in the format the user picks; the saving of
// the successive parts of a multiple-chart recording.
#include "CMainFrame.h"

#include "CExportParameters.h"
#include "CExportParametersDlg.h"
#include "CDataModule.h"
#include "CFFTWindow.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CRRIntervalExportDialog.h"
#include "CScopeWindow.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {

// The file-type filters of the export chooser, in its order.
enum ExportFilter
{
    EXPORT_MAT = 0,
    EXPORT_DAT = 1,
    EXPORT_TEXT = 3,
    EXPORT_JPEG = 4,
    EXPORT_PNG = 5,
    EXPORT_DATA_FILE = 6,
    EXPORT_EDF = 7,
    EXPORT_FILTER_COUNT = 8,
};
constexpr int EXPORT_PARAMETERS_DIALOG_ID = 10000;
constexpr int MAIN_RECORDING_WINDOW = 0;
constexpr int ANALYSIS_WINDOW = 1;
constexpr int SCOPE_WINDOW = 2;
constexpr int FFT_WINDOW = 4;

// The windows whose shown data a Scripting entry exports before it starts its program.
bool ExportsShownData(int window_mode)
{
    return window_mode == MAIN_RECORDING_WINDOW || window_mode == ANALYSIS_WINDOW || window_mode == SCOPE_WINDOW ||
           window_mode == FFT_WINDOW;
}

// The data of the shown window into one export file; count gets the number of files
// written. The scope window exports its selected sweeps and the Fourier window its spectrum,
// in the format of the path's extension.
int ExportShownWindow(int window_mode, CPlxDocument& document, CScopeWindow* scope, CFFTWindow* fourier, wxString& path,
                      int& count, CExportParameters& params)
{
    switch (window_mode) {
    case SCOPE_WINDOW:
        return scope ? scope->Export(path, count, params) : ERROR_OPENING_FOR_WRITING;
    case FFT_WINDOW: {
        const int code = fourier ? fourier->Export(path) : ERROR_OPENING_FOR_WRITING;
        count = code == 0 ? 1 : 0;
        return code;
    }
    default:
        return document.Export(path, count, window_mode, params);
    }
}

// Writes the picture through a file beside the path, so that a picture that cannot be
// completed leaves an older file of that name as it was. 0; 6 when the shown window gives no
// picture of itself; 15 when the file cannot be written.
int SaveWindowPicture(const wxBitmap& bitmap, const wxString& path, wxBitmapType type)
{
    if (!bitmap.IsOk())
        return CODE_BASE_CLASS;
    if (!wxImage::FindHandler(type))
        wxImage::AddHandler(type == wxBITMAP_TYPE_JPEG ? static_cast<wxImageHandler*>(new wxJPEGHandler)
                                                       : static_cast<wxImageHandler*>(new wxPNGHandler));
    const wxString partial = path + wxT(".part");
    wxLogNull quiet;
    if (!bitmap.ConvertToImage().SaveFile(partial, type) || !wxRenameFile(partial, path, true)) {
        wxRemoveFile(partial);
        return ERROR_OPENING_FOR_WRITING;
    }
    return 0;
}

// The export's options for the chosen format, asked in the parameters dialog; false when the
// user cancels it.
bool AskExportParameters(wxWindow* parent, int window_mode, int filter, CExportParameters& params)
{
    CExportParametersDlg dialog(parent, EXPORT_PARAMETERS_DIALOG_ID, _("Export Parameters"), wxDefaultPosition,
                                wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetParameters(params);
    const bool text = filter == EXPORT_TEXT;
    const bool no_columns = filter == EXPORT_MAT || filter == EXPORT_DAT;
    dialog.ShowOptions(!no_columns, text && (window_mode == MAIN_RECORDING_WINDOW || window_mode == ANALYSIS_WINDOW));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    params = dialog.GetParameters();
    return true;
}

} // namespace

bool CMainFrame::ShowExportError(int code)
{
    return ShowExportError(code, wxString());
}

bool CMainFrame::ShowExportError(int code, const wxString& detail)
{
    if (code == 0)
        return true;
    const wxString text = CPlurimondConstants::GetError(code) + detail;
    CTraceLog::Append(wxT("CMainFrame export: ") + text + wxT("\n"));
    wxMessageBox(text, _("Error Dialog"), wxOK | wxICON_ERROR, this);
    return false;
}

void CMainFrame::OnExport(wxCommandEvent&)
{
    const bool all_data = m_window_mode == MAIN_RECORDING_WINDOW;
    FileChooserRequest request;
    request.message = all_data ? _("Choose a file to export all data") : _("Choose a file to Export only visible data");
    request.file_name = wxT("ExportedData");
    request.wildcard =
        _("MatLab(*.mat)|*.mat|DADISP(*.dat)|*.dat|Excel(*.xls)|*.xls|Text(*.txt)|*.txt|jpeg "
          "image(*.jpg)|*.jpg|png image(*.png)|*.png|Plurimond file (*.zvodata)|*.zvodata|EDF(*.edf)|*.edf");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    request.window_name = wxT("filedlg");
    request.filter_index = EXPORT_TEXT;
    // A name typed with an offered extension is exported in that format; any other extension
    // is replaced by the selected filter's (trial.csv under Text becomes trial.txt).
    request.extension = CFileChooser::Extension::REPLACE;
    const FileChooserAnswer answer = ChooseFile(this, request);
    if (answer.result != wxID_OK)
        return;
    const int filter =
        answer.filter_index >= 0 && answer.filter_index < EXPORT_FILTER_COUNT ? answer.filter_index : EXPORT_TEXT;
    wxString path = answer.path;

    CExportParameters params;
    int count = 0;
    int code = 0;
    // The scope window reports a finished export of its sweeps itself.
    bool reported_by_window = false;
    if (filter == EXPORT_DATA_FILE) {
        wxBusyCursor busy;
        code = m_document->SaveSelection(path);
    } else if (filter == EXPORT_JPEG || filter == EXPORT_PNG) {
        wxBusyCursor busy;
        code =
            SaveWindowPicture(GetScreenBitmap(), path, filter == EXPORT_JPEG ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG);
    } else if (filter == EXPORT_EDF) {
        params.m_separate_files = true;
        wxBusyCursor busy;
        code = m_document->Export(path, count, m_window_mode, params);
    } else {
        // The Fourier window writes its spectrum as it is; the other windows ask for the
        // export's options first.
        if (m_window_mode != FFT_WINDOW && !AskExportParameters(this, m_window_mode, filter, params))
            return;
        wxBusyCursor busy;
        code = ExportShownWindow(m_window_mode, *m_document, m_scope_window, m_fft_window, path, count, params);
        reported_by_window = m_window_mode == SCOPE_WINDOW;
    }
    if (!ShowExportError(code) || reported_by_window)
        return;
    wxLogMessage(_("Data Exported."));
    // The trace names the files written: a format of one file per block numbers them.
    const bool by_blocks =
        filter != EXPORT_DATA_FILE && filter != EXPORT_JPEG && filter != EXPORT_PNG && m_window_mode != FFT_WINDOW;
    const std::vector<wxString> written =
        by_blocks ? CDataModule::ExportedFiles(path, count, params) : std::vector<wxString>{path};
    for (const wxString& file : written)
        CTraceLog::Append(wxT("Data Exported.") + file + wxT("\n"));
}

void CMainFrame::OnExportRRInterval(wxCommandEvent&)
{
    CRRIntervalExportDialog dialog(this, CRRIntervalExportDialog::DIALOG_ID, _("RR Interval Export Dialog"));
    dialog.SetDialogParameters(m_document);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ShowExportError(dialog.ExportData());
}

void CMainFrame::OnExecuteScript(wxCommandEvent& event)
{
    const int index = event.GetId() - ID_SCRIPT_FIRST;
    CDataModule& module = m_document->DataModule();
    wxString file;
    int points = 1;
    int mode = -1;
    if (module.GetScriptExportParameters(index, file, points, mode) != 0)
        return;
    int blocks = 0;
    if (mode >= 0 && ExportsShownData(m_window_mode)) {
        CExportParameters params;
        params.m_include_titles = true;
        params.m_include_time = true;
        params.m_include_time_of_day = false;
        params.m_separate_files = false;
        params.m_value_type = mode;
        params.m_points_per_value = std::max(points, 1);
        int code = 0;
        {
            wxBusyCursor busy;
            code = ExportShownWindow(m_window_mode, *m_document, m_scope_window, m_fft_window, file, blocks, params);
        }
        // The program reads what the export wrote: after a failed export it would take a
        // missing or an older file for new data.
        if (!ShowExportError(code))
            return;
    }
    // The scope window writes one numbered file per sweep.
    module.OnExecuteScript(index, blocks, mode >= 0 && m_window_mode == SCOPE_WINDOW);
}

void CMainFrame::SaveMultipleChartFile(unsigned)
{
    CTraceLog::Append(wxT("CMainFrame::SaveMultipleChartFile enter: \n") + m_file_name + wxT(" \n"));
    PreFileSave();
    const int code = SaveDocumentInPlace();
    // A part that could not be saved stays the open document, so that no recorded data
    // are dropped; the recording goes on into it.
    if (code != 0) {
        wxLogError(wxT("%s %s"), m_file_name, CPlurimondConstants::GetError(code).Strip(wxString::both));
        return;
    }
    SetStatusField0(_("Saved File: ") + m_file_name);
    ++m_multiple_chart_part;
    const wxFileName base(m_multiple_chart_base_name);
    m_file_name = base.GetPathWithSep() + base.GetName() + wxString::Format(wxT("_%d"), m_multiple_chart_part);
    if (base.HasExt())
        m_file_name += wxT(".") + base.GetExt();
    {
        wxBusyCursor busy;
        m_document->NewFile(false);
    }
    UpdateTitle();
}
