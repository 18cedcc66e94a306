/*
 * Builds the parts that online set-up dialogs share and moves their contents to and from an online
 * calculation record. A derived dialog first adds its boxes with the Add methods, then fills them
 * through OpenOnlineRecord, and at the end writes them back with StoreOutputs and StoreThresholds.
 * The list and export work is passed on to COnlineSetupLists and the threshold work to
 * COnlineThresholdPreview. A null m_redirect_combo means that the dialog has no export row, and
 * opening, storing and validating all test for it.
 */
#include "COnlineSetupDialog.h"

#include "COnlineSetupLists.h"
#include "COnlineThresholdPreview.h"
#include "CZvoOnlineCalcData.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(COnlineSetupDialog, CZvoDialog);

COnlineSetupDialog::COnlineSetupDialog(int online_index) : m_online_index(online_index) {}

COnlineSetupDialog::~COnlineSetupDialog() = default;

void COnlineSetupDialog::AddCalculationsBox(wxSizer* row, int id, int height)
{
    m_calculations_list = COnlineSetupLists::AddCalculationsBox(this, row, id, height);
}

void COnlineSetupDialog::AddExportRow(wxSizer* top, int mode_id, int path_id, int browse_id)
{
    COnlineSetupLists::AddExportRow(this, top, mode_id, path_id, browse_id, m_redirect_combo, m_export_file_text);
    // Command events climb from the control to the dialog, so binding here by id is enough.
    Bind(wxEVT_COMBOBOX, &COnlineSetupDialog::OnRedirectComboboxSelected, this, mode_id);
    Bind(wxEVT_BUTTON, &COnlineSetupDialog::OnExportFileButtonClick, this, browse_id);
}

void COnlineSetupDialog::AddPreview(wxSizer* top, int percent_id, int absolute_id, int chart_id)
{
    m_preview = COnlineThresholdPreview::Create(this, top, percent_id, absolute_id, chart_id);
    // These are plain copies of the preview's pointers; the windows belong to the dialog as their
    // parent.
    m_percent_radio = m_preview->m_percent_radio;
    m_absolute_radio = m_preview->m_absolute_radio;
    m_chart = m_preview->m_chart;
}

wxString COnlineSetupDialog::ExportFileName() const
{
    return wxString();
}

const CZvoOnlineCalcData* COnlineSetupDialog::OpenOnlineRecord(CPlxDocument* document, int index,
                                                               std::map<int, wxString>& titles)
{
    m_document = document;
    // The list is dereferenced here, so AddCalculationsBox must have run before.
    const CZvoOnlineCalcData* const record =
        COnlineSetupLists::OpenRecord(document, index, *m_calculations_list, titles);
    if (record && m_redirect_combo) {
        COnlineSetupLists::ShowExport(*record, *m_redirect_combo, *m_export_file_text);
        m_export_path = record->m_export_file;
    }
    return record;
}

void COnlineSetupDialog::StoreOutputs(CZvoOnlineCalcData& record)
{
    record.m_values_used = COnlineSetupLists::SelectedOutputs(*m_calculations_list);
    if (!m_redirect_combo) {
        // Only the mode is reset; a file name already in the record stays.
        record.m_export_mode = 0;
        return;
    }
    COnlineSetupLists::StoreExport(*m_redirect_combo, *m_export_file_text, record);
    m_export_path = record.m_export_file;
}

void COnlineSetupDialog::StoreThresholds(std::vector<double>& params) const
{
    // The mode comes from the percentage button alone, since the two buttons exclude each other.
    // AddPreview must have run.
    m_preview->ReadThresholds(m_percent_radio->GetValue(), params);
}

bool COnlineSetupDialog::Validate()
{
    // Tested before the base class validates, so a missing file keeps the dialog open with only
    // that message.
    if (m_redirect_combo && !COnlineSetupLists::ExportFileChosen(*m_redirect_combo, *m_export_file_text, this))
        return false;
    return CZvoDialog::Validate();
}

void COnlineSetupDialog::OnRedirectComboboxSelected(wxCommandEvent& event)
{
    // Cancelling the chooser leaves "Export to File" selected and the path as it was; Validate
    // then catches an empty path.
    if (m_redirect_combo->GetSelection() == COnlineSetupLists::EXPORT_TO_FILE)
        OnExportFileButtonClick(event);
}

void COnlineSetupDialog::OnExportFileButtonClick(wxCommandEvent&)
{
    if (COnlineSetupLists::BrowseExportFile(this, ExportFileName(), *m_export_file_text))
        m_export_path = m_export_file_text->GetValue();
}
