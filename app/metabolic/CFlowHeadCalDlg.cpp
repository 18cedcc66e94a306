#include "CFlowHeadCalDlg.h"

CFlowHeadCalDlg::CFlowHeadCalDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CNotBuiltDialog(wxT("CFlowHeadCalDlg"), parent, id, caption, pos, size, style)
{
}

void CFlowHeadCalDlg::SetDialogParameters(CPlxDocument* document)
{
    m_document = document;
}
