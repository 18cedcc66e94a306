// The properties of the open document: its information, the acquisition settings of the
// document and of each block, and the audit trail, with an export of all of it as text.
#pragma once

#include "CZvoDialog.h"
#include "CSettingInfo.h"

#include <wx/string.h>
#include <wx/treebase.h>

#include <vector>

class CAuditData;
class CAuditTrailTable;
class CDocSettingPanel;
class CPlxDocument;
class wxCommandEvent;
class wxGrid;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

enum
{
    ID_DOC_PROP_DIALOG = 16627,
    ID_DOC_INFO_TREECTRL = 16628,
    ID_DOC_AUDIT_SHEET = 16630,
    ID_DOC_ACQUISITION_TEXT = 16631,
    ID_DOC_EXPORT_BUTTON = 16638,
};

// Modal. A tree on the left chooses the view: General (the editable information panel),
// Acquisition (the document's settings and the master unit's properties), one item per
// block (that block's settings) and Audit Trail (a sheet). It reads the document when it is
// made, on each acquisition view and on each export, and writes nothing into it: the caller
// takes GetSettingInfo after OK.
class CDocPropDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CDocPropDlg);
    wxDECLARE_EVENT_TABLE();

public:
    CDocPropDlg() = default;
    // The properties of the document.
    CDocPropDlg(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls() override;
    void SetupPropTree();

    void OnDocInfoTreectrlSelChanged(wxTreeEvent& event);
    void OnDocExportButtonClick(wxCommandEvent& event);

    void ShowGeneralInfo();
    // The document's settings for -1, else the block's.
    void ShowAcquisitionInfo(int block);
    void ShowAuditTrail();

    CSettingInfo GetSettingInfo();

    // The whole export: information, the document's and each block's settings, the trail.
    wxString GetExportText();

    wxTreeCtrl* m_info_tree = nullptr;
    CDocSettingPanel* m_setting_panel = nullptr;
    wxTextCtrl* m_acquisition_text = nullptr;
    CPlxDocument* m_document = nullptr;
    wxTreeItemId m_general_item;
    wxTreeItemId m_acquisition_item;
    wxTreeItemId m_audit_item;
    std::vector<wxTreeItemId> m_block_items;
    wxGrid* m_audit_sheet = nullptr;
    CAuditData* m_audit_data = nullptr;

private:
    // Shows one view of the three and lays the dialog out again.
    void ShowViews(bool general, bool acquisition, bool audit);
    CAuditTrailTable* m_audit_table = nullptr;
};
