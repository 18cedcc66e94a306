/*
 * Shows a document's properties as a tree beside three views that share one place: the general
 * settings, a read-only text for the acquisition or one block, and the audit trail sheet. Create
 * builds the controls and then fills the tree and sheet from the document; after that, each tree
 * selection picks the view to show. The export gathers the same information into one text and
 * writes it as UTF-8. The audit trail is read again for each export, and the sheet is moved to it
 * at once.
 */
#include "CDocPropDlg.h"

#include "CAuditData.h"
#include "CAuditTrailTable.h"
#include "CDocSettingPanel.h"
#include "CFileChooser.h"
#include "CPlxDocument.h"
#include "CPropTreeItemData.h"
#include "CSafeFileSave.h"
#include "ZvoErrorCodes.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stream.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CDocPropDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(CDocPropDlg, CZvoDialog)
    EVT_TREE_SEL_CHANGED(ID_DOC_INFO_TREECTRL, CDocPropDlg::OnDocInfoTreectrlSelChanged)
        EVT_BUTTON(ID_DOC_EXPORT_BUTTON, CDocPropDlg::OnDocExportButtonClick) wxEND_EVENT_TABLE()

            CDocPropDlg::CDocPropDlg(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_document(document)
{
    // m_document is already set by the initialiser: Create reads it through SetupPropTree.
    Create(parent, id, caption, pos, size, style);
}

bool CDocPropDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!CreateCentred(parent, id, caption, pos, size, style))
        return false;
    // The controls must exist by now: this line and SetupPropTree use them unchecked.
    m_acquisition_text->Hide();
    SetupPropTree();
    return true;
}

// The three views sit side by side in one sizer row, each with proportion 1. A sizer gives hidden
// windows no space, so the one left visible fills the room beside the tree.
void CDocPropDlg::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* views = new wxBoxSizer(wxHORIZONTAL);
    column->Add(views, 1, wxEXPAND | wxALL, 5);

    m_info_tree = new wxTreeCtrl(this, ID_DOC_INFO_TREECTRL, wxDefaultPosition, wxSize(100, 100),
                                 wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    views->Add(m_info_tree, 0, wxEXPAND | wxALL, 5);

    m_setting_panel = new CDocSettingPanel(this, ID_DOC_SETTING_PANEL, wxDefaultPosition, wxDefaultSize,
                                           wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    views->Add(m_setting_panel, 1, wxEXPAND | wxALL, 5);

    m_audit_sheet = new wxGrid(this, ID_DOC_AUDIT_SHEET, wxDefaultPosition, wxDefaultSize,
                               wxSUNKEN_BORDER | wxTAB_TRAVERSAL, wxT("wxSheet"));
    views->Add(m_audit_sheet, 1, wxEXPAND, 0);

    m_acquisition_text = new wxTextCtrl(this, ID_DOC_ACQUISITION_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxTE_MULTILINE | wxTE_READONLY);
    views->Add(m_acquisition_text, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND, 0);
    buttons->Add(new wxButton(this, ID_DOC_EXPORT_BUTTON, _("Export"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxT("Export")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Cancel is made before OK, and comes before it in the tab order.
    AddButtonRow(this, buttons, wxALIGN_CENTER_VERTICAL | wxALL, {wxID_CANCEL, wxID_OK});
}

// Fills the tree in display order and attaches the audit trail. The root only holds the items
// together and is hidden by the tree's style; the tree owns and deletes the item data.
void CDocPropDlg::SetupPropTree()
{
    CDataModule& module = m_document->DataModule();
    m_setting_panel->SetDialogParameters(&module.GetSettingInfo());

    const wxTreeItemId root =
        m_info_tree->AddRoot(_("Root"), -1, -1, new CPropTreeItemData(CPropTreeItemData::ROOT_INDEX));
    m_general_item =
        m_info_tree->AppendItem(root, _("General"), -1, -1, new CPropTreeItemData(CPropTreeItemData::GENERAL_INDEX));
    m_acquisition_item = m_info_tree->AppendItem(root, _("Acquisition"), -1, -1,
                                                 new CPropTreeItemData(CPropTreeItemData::ACQUISITION_INDEX));
    m_block_items.clear();
    const wxArrayString blocks = m_document->GetBlockNameVector();
    // The position in the name list is stored as the item's index and later passed on as the block
    // number, so the list's order must be the order of the blocks.
    for (size_t i = 0; i < blocks.size(); ++i)
        m_block_items.push_back(
            m_info_tree->AppendItem(root, blocks[i], -1, -1, new CPropTreeItemData(static_cast<int>(i))));
    m_audit_item =
        m_info_tree->AppendItem(root, _("Audit Trail"), -1, -1, new CPropTreeItemData(CPropTreeItemData::AUDIT_INDEX));

    m_audit_data = module.GetAuditTrail();
    m_audit_table = new CAuditTrailTable(m_audit_data);
    // With true the sheet owns the table and deletes it; m_audit_table is a plain pointer, kept
    // for Follow and valid only as long as the sheet keeps this table.
    m_audit_sheet->SetTable(m_audit_table, true);
    m_audit_sheet->EnableEditing(false);
    // Columns as wide as their label and the first entries' texts: a long trail is not
    // measured row by row, and only a message that held a line end needs a taller row.
    const int measured_rows = std::min(m_audit_sheet->GetNumberRows(), 200);
    for (int c = 0; c < m_audit_sheet->GetNumberCols(); ++c) {
        int width = m_audit_sheet->GetTextExtent(m_audit_table->GetColLabelValue(c)).x;
        // Only the first line of a cell counts for the width. With a label of 40 pixels and a
        // widest text of 120, the column becomes 136.
        for (int r = 0; r < measured_rows; ++r)
            width = std::max(width, m_audit_sheet->GetTextExtent(m_audit_table->GetValue(r, c).BeforeFirst('\n')).x);
        m_audit_sheet->SetColSize(c, width + 16);
    }
    // Goes through the whole trail, not just the measured rows. It searches the stored message,
    // since GetValue has already turned the separator into a line break. The false keeps the
    // fitted height from becoming the row's minimum.
    for (size_t r = 0; r < m_audit_data->m_items.size(); ++r) {
        if (m_audit_data->m_items[r].m_message.find(CAuditTrailTable::LINE_IN_FIELD) != wxString::npos)
            m_audit_sheet->AutoSizeRow(static_cast<int>(r), false);
    }
}

void CDocPropDlg::OnDocInfoTreectrlSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (item == m_general_item) {
        ShowGeneralInfo();
    } else if (item == m_acquisition_item) {
        ShowAcquisitionInfo(CPropTreeItemData::ACQUISITION_INDEX);
    } else if (item == m_audit_item) {
        ShowAuditTrail();
    } else if (item.IsOk()) {
        // Blocks are told apart by their stored index, as they have no item member of their own;
        // an item without data or with a negative index leaves the view as it is.
        const auto* data = static_cast<const CPropTreeItemData*>(m_info_tree->GetItemData(item));
        if (data && data->m_index >= 0)
            ShowAcquisitionInfo(data->m_index);
    }
    // Showing and hiding does not resize anything by itself; without this the newly shown view
    // could keep a stale size.
    Layout();
}

// Callers pass true for exactly one view and leave the layout to the selection handler.
void CDocPropDlg::ShowViews(bool general, bool acquisition, bool audit)
{
    m_setting_panel->Show(general);
    m_acquisition_text->Show(acquisition);
    m_audit_sheet->Show(audit);
}

void CDocPropDlg::ShowGeneralInfo()
{
    ShowViews(true, false, false);
}

void CDocPropDlg::ShowAuditTrail()
{
    ShowViews(false, false, true);
}

// Takes a block's position or ACQUISITION_INDEX for the document as a whole. The text is collected
// first and then replaces what the control showed before.
void CDocPropDlg::ShowAcquisitionInfo(int block)
{
    ShowViews(false, true, false);
    wxString text;
    m_document->DataModule().GetGeneralProperties(text, block);
    m_acquisition_text->SetValue(text);
}

CSettingInfo CDocPropDlg::GetSettingInfo()
{
    return m_setting_panel->GetSettingInfo();
}

// Builds the text in the order of the tree: general, acquisition, each block, audit trail. Section
// titles are translated, while the trail's column names stay the same in every language.
wxString CDocPropDlg::GetExportText()
{
    CDataModule& module = m_document->DataModule();
    wxString text = m_setting_panel->GetPropertiesString();
    text << _("\n\n\nAcquisition Settings\n\n");
    module.GetGeneralProperties(text, CPropTreeItemData::ACQUISITION_INDEX);
    const wxArrayString blocks = m_document->GetBlockNameVector();
    for (size_t i = 0; i < blocks.size(); ++i) {
        text << _("\n\n\nSettings for Block ") << blocks[i] << wxT("\n\n");
        module.GetGeneralProperties(text, static_cast<int>(i));
    }
    text << _("\n\n\nAudit Trail\n\n");
    m_audit_data = module.GetAuditTrail();
    // Follow comes right after the new read, so that the sheet does not go on drawing from the
    // earlier trail pointer, and its row count matches again.
    m_audit_table->Follow(m_audit_data);
    text << wxT("Username, ") << wxT("Time, ") << wxT("Category, ") << wxT("Message\n");
    // A blank in place of each inner line end keeps every entry on one line of the file.
    const wxString blank(wxT(" "));
    for (const CAuditDataItem& item : m_audit_data->m_items)
        text << CAuditTrailTable::FieldText(item.m_user_name, blank) << wxT(", ")
             << CAuditTrailTable::FieldText(item.m_time_text, blank) << wxT(", ")
             << CAuditTrailTable::FieldText(item.m_category, blank) << wxT(", ")
             << CAuditTrailTable::FieldText(item.m_message, blank) << wxT("\n");
    return text;
}

void CDocPropDlg::OnDocExportButtonClick(wxCommandEvent&)
{
    const wxString path =
        CFileChooser::ChoosePath(this, CFileChooser::FileRequest(_("Choose a file"), _("Export Document Properties"),
                                                                 _("Text File (*.txt)|*.txt"), wxFD_SAVE));
    // An empty path means that no file was chosen, so nothing is built or written.
    if (path.empty())
        return;
    // The text outlives its bytes: the toolkit keeps the converted text inside the string.
    const wxString text = GetExportText();
    const wxScopedCharBuffer bytes = text.utf8_str();
    // A file that cannot be made or written whole is reported and leaves nothing behind.
    CSafeFileSave save(path);
    bool written = save.IsOk();
    // A short write counts as a failure: if 4096 of 5000 bytes go out, LastWrite differs from the
    // length and written turns false.
    if (written)
        written = save.GetStream().Write(bytes.data(), bytes.length()).LastWrite() == bytes.length();
    // Commit is reached only after a complete write, because || stops at the first true operand.
    // Failure to open, write or commit ends in the same message.
    if (!written || !save.Commit())
        ShowError(ERROR_OPENING_FOR_WRITING);
}
