// The base of the online set-up dialogs.
#pragma once

#include "CZvoDialog.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class COnlineThresholdPreview;
class CPlxDocument;
class CZvoBaseChart;
class CZvoOnlineCalcData;
class wxComboBox;
class wxListBox;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;

// What every online set-up holds alike: the document and the online index it sets up, the
// list of outputs and, where the dialog has them, the export row (mode, file and "Browse")
// and the preview that sets the cycle thresholds. Opening empties the outputs and shows
// the record's export; OK writes the chosen outputs and the export row into the record the
// caller hands over, and is refused for "Export to File" without a file. A dialog without
// the export row stores no export.
class COnlineSetupDialog : public CZvoDialog
{
    wxDECLARE_ABSTRACT_CLASS(COnlineSetupDialog);

public:
    ~COnlineSetupDialog() override;

    bool Validate() override;

    // Choosing "Export to File" asks for the file at once.
    void OnRedirectComboboxSelected(wxCommandEvent& event);
    // The file chooser; the path chosen goes into the row's path field.
    void OnExportFileButtonClick(wxCommandEvent& event);

    int m_online_index;
    CPlxDocument* m_document = nullptr;
    // The export file as last opened, stored or chosen.
    wxString m_export_path;

    wxListBox* m_calculations_list = nullptr;
    wxComboBox* m_redirect_combo = nullptr;
    wxTextCtrl* m_export_file_text = nullptr;
    wxRadioButton* m_percent_radio = nullptr;
    wxRadioButton* m_absolute_radio = nullptr;
    CZvoBaseChart* m_chart = nullptr;
    std::unique_ptr<COnlineThresholdPreview> m_preview;

protected:
    explicit COnlineSetupDialog(int online_index);

    // The "Calculations" box of the outputs, added to `row`, the list `height` pixels high.
    void AddCalculationsBox(wxSizer* row, int id, int height);
    // The export row under `top`, its handlers bound to the ids given.
    void AddExportRow(wxSizer* top, int mode_id, int path_id, int browse_id);
    // The threshold preview under `top`.
    void AddPreview(wxSizer* top, int percent_id, int absolute_id, int chart_id);
    // The name the export file's chooser offers.
    virtual wxString ExportFileName() const;

    // The first step of every filling: the document kept, the outputs emptied, the
    // document's channel titles and its online record `index`, whose export the row shows;
    // nullptr without a document.
    const CZvoOnlineCalcData* OpenOnlineRecord(CPlxDocument* document, int index, std::map<int, wxString>& titles);
    // The chosen outputs and the export row into the record.
    void StoreOutputs(CZvoOnlineCalcData& record);
    // The preview's threshold mode and its two cursors into params[0] to params[2] (at
    // least 3 entries), in the unit chosen.
    void StoreThresholds(std::vector<double>& params) const;
};
