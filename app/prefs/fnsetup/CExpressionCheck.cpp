#include "CExpressionCheck.h"

#include "CExpressionKeypad.h"

#include <wx/event.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>

int CExpressionCheck::Check(wxWindow* dialog, wxTextCtrl* field, const Parser& parse)
{
    const wxString expression = field->GetValue();
    if (expression.empty())
        return 0;
    int error = parse(expression);
    if (error < 0)
        return -1;
    // A text the parser could check but not compile is reported one past its end: the
    // caret goes to the end, and the message shows the whole text.
    error = std::min(error, static_cast<int>(expression.length()));
    field->SetInsertionPoint(error);
    wxMessageBox(ErrorText(expression.Left(static_cast<size_t>(error))), wxEmptyString, wxOK, dialog);
    // The toolkit selects a field's whole text when it takes the focus: the caret again.
    field->SetFocus();
    field->SetInsertionPoint(error);
    return error;
}

void CExpressionCheck::SayWhenValid(wxWindow* dialog, int result)
{
    if (result == -1)
        wxMessageBox(_("Function OK!"), wxEmptyString, wxOK, dialog);
}

wxString CExpressionCheck::ErrorText(const wxString& before)
{
    return wxT("Error Parsing Channel Math Function after \n") + before;
}

void CExpressionCheck::ForwardChar(wxTextCtrl* field, wxKeyEvent& event)
{
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE) {
        field->SetFocus();
        event.Skip();
        return;
    }
    CExpressionKeypad::Insert(field, wxString(typed));
}
