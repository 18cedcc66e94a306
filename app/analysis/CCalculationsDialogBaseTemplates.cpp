// The template buttons, the algorithm page and Sync of the analysis dialog base.
#include "CCalculationsDialogBase.h"

#include "CFileChooser.h"
#include "CHtmlDialog.h"
#include "CAnalysisDialogHost.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CSafeFileSave.h"
#include "ZvoErrorCodes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

namespace {

wxString AnalysisTemplateWildcard()
{
    return _("Zarvo Analysis Template file (*.zvoatf)|*.zvoatf");
}

// Writes the record alone into path, whole or not at all: a failed write keeps the file
// that was there. False when anything failed.
bool WriteAnalysisTemplate(const wxString& path, const COfflineCalcData& record)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return false;
    record.WriteHeader(save.GetStream());
    return save.Commit();
}

// The record a template file holds; type -1 when the file cannot be read or holds no
// whole record, which no dialog's type matches.
COfflineCalcData ReadAnalysisTemplate(const wxString& path)
{
    COfflineCalcData record;
    record.m_analysis_type = -1;
    wxLogNull quiet; // a file that cannot be opened is told in the dialog's own words
    wxFFileInputStream stream(path, wxT("rb"));
    if (!stream.IsOk())
        return record;
    wxString line;
    if (!record.ReadHeader(stream, line))
        record.m_analysis_type = -1;
    return record;
}

} // namespace

wxString CCalculationsDialogBase::ChooseFileToOpen(const wxString& wildcard)
{
    return CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Choose a file"), wxEmptyString, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST));
}

wxString CCalculationsDialogBase::ChooseFileToSave(const wxString& wildcard)
{
    return CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Choose a file"), m_data_name, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
}

void CCalculationsDialogBase::OnSaveTemplate(wxCommandEvent&)
{
    SaveParameterData();
    const wxString path = ChooseFileToSave(AnalysisTemplateWildcard());
    if (path.empty())
        return;
    if (!WriteAnalysisTemplate(path, m_calc_data))
        wxMessageBox(CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING), _("Message"), wxOK | wxCENTRE, this);
}

void CCalculationsDialogBase::OnLoadTemplate(wxCommandEvent&)
{
    const wxString path = ChooseFileToOpen(AnalysisTemplateWildcard());
    if (path.empty())
        return;
    const COfflineCalcData record = ReadAnalysisTemplate(path);
    if (record.m_analysis_type != m_calc_data.m_analysis_type) {
        wxMessageBox(_("Error Loading Analysis Template file: \n\t Analysis types do not match.\n"), _("Message"),
                     wxOK | wxCENTRE, this);
        return;
    }
    m_calc_data = record;
    LoadParameterData();
    m_time_display_mode = m_calc_data.m_column_mask.test(COfflineCalcData::NUM_COLUMN_BITS - 1) ? 1 : 0;
    // The columns of the template's mask, without the rows of the last calculation: the
    // module fills them when it next calculates.
    OnUpdateTableColumns();
}

void CCalculationsDialogBase::OnAlgorithms(wxCommandEvent&)
{
    CHtmlDialog dialog(this, CHtmlDialog::ID_CHTMLDIALOG, _("Html Dialog"), wxDefaultPosition, wxSize(800, 600),
                       CHtmlDialog::SYMBOL_STYLE);
    dialog.SetTitle(_("Algorithms"));
    dialog.SetHtmlString(m_algorithms_page ? *m_algorithms_page : wxString());
    dialog.ShowModal();
}

void CCalculationsDialogBase::OnSyncMainWindow(wxCommandEvent&)
{
    double start = m_sync_start;
    if (start < 0.0) {
        start = 0.0;
        m_sync_start = 0.0;
    }
    const double end = m_sync_end;
    // No region is known yet.
    if (end <= 0.0 || !m_document)
        return;
    m_document->SetDisplayTimeValue(end - start);
    m_document->SetDisplayStart((end + start) / 2.0 - (end - start) / 2.0);
    if (auto* host = dynamic_cast<CAnalysisDialogHost*>(GetParent()))
        host->UpdateGraph(true);
}
