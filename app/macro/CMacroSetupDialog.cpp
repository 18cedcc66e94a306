#include "CMacroSetupDialog.h"

#include "CPlxDocument.h"

CMacroSetupDialog::CMacroSetupDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CNotBuiltPage(parent, id, pos, size, style, _("Macros"))
{
}

void CMacroSetupDialog::SetDialogParameters(CPlxDocument* document)
{
    if (document)
        m_macros = document->m_data_module.GetMacroVector();
}

void CMacroSetupDialog::GetDialogParameters(CPlxDocument*) {}
