/*
 * Binds the base dialog to one analysis type and fills its set-up panel with a single line of text
 * instead of controls. The type goes into the base and into the settings record at construction,
 * and UpdateDialogWithData passes the same type on together with the document.
 */
#include "CNotBuiltCalculationsDialog.h"

#include "CNotBuiltReport.h"
#include "CTraceLog.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CNotBuiltCalculationsDialog::CNotBuiltCalculationsDialog(int type, const wxString& module, const wxString& title_prefix)
    : m_module_type(type), m_module_name(module)
{
    m_title_prefix = title_prefix;
    m_analysis_type = type;
    m_calc_data.m_analysis_type = type;
}

bool CNotBuiltCalculationsDialog::UpdateDialogWithData(CPlxDocument* doc)
{
    if (!doc)
        return false;
    return UpdateBaseDialogWithData(doc, m_module_type);
}

wxString CNotBuiltCalculationsDialog::NotBuiltText() const
{
    return CNotBuiltReport::Text(m_module_name);
}

void CNotBuiltCalculationsDialog::CreateSetupPanelControls()
{
    // Without the panel the text has no parent, and m_not_built_line stays null.
    if (!m_setup_panel)
        return;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_not_built_line = new wxStaticText(m_setup_panel, wxID_STATIC, NotBuiltText());
    sizer->Add(m_not_built_line, 0, wxALL, 10);
    m_setup_panel->SetSizer(sizer);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CNotBuiltCalculationsDialog: ") + NotBuiltText() + wxT("\n"));
}
