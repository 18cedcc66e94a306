#include "CFindDialog.h"

#include "CPlxDocument.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CFindDialog::CFindDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style, int mode)
    : m_mode(mode)
{
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
}

void CFindDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxStaticText(this, wxID_ANY, _("The search criteria page is not built yet.")), 0, wxALL, 10);
    if (m_mode == AUTO_FIND_MODE) {
        m_export_check = new wxCheckBox(this, wxID_ANY, _("Export to File"));
        column->Add(m_export_check, 0, wxALL, 5);
        m_export_file_text = new wxTextCtrl(this, wxID_ANY);
        column->Add(m_export_file_text, 0, wxEXPAND | wxALL, 5);
    }
    column->AddStretchSpacer();
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 5);
}

void CFindDialog::UpdateDialogWithData(CPlxDocument* document)
{
    m_find = document->m_data_module.GetFindCalcData();
    m_export_filename = m_find.m_export_filename;
    m_export_to_file = !m_export_filename.empty();
    if (m_export_check) {
        m_export_check->SetValue(m_export_to_file);
        m_export_file_text->ChangeValue(m_export_filename);
    }
}

// An empty export name sends AutoFind's rows to the journal, so a cleared flag stores none.
void CFindDialog::GetDataFromDialog(CPlxDocument* document)
{
    if (m_export_check) {
        m_export_to_file = m_export_check->GetValue();
        m_export_filename = m_export_file_text->GetValue();
    }
    m_find.m_export_filename = m_export_to_file ? m_export_filename : wxString();
    document->m_data_module.SetFindCalcData(m_find);
}
