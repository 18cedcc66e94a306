#include "CExpressionSetupDialog.h"

#include "CExpressionCheck.h"

#include <wx/event.h>

wxIMPLEMENT_ABSTRACT_CLASS(CExpressionSetupDialog, CChannelSetupDialog);

void CExpressionSetupDialog::OnMathCheckButtonClick(wxCommandEvent&)
{
    CExpressionCheck::SayWhenValid(this, CheckFunction());
}

void CExpressionSetupDialog::OnMathOk(wxCommandEvent& event)
{
    if (CheckFunction() == -1)
        event.Skip();
}

void CExpressionSetupDialog::OnChar(wxKeyEvent& event)
{
    CExpressionCheck::ForwardChar(ExpressionField(), event);
}
