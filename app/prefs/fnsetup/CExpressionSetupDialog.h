// The set-up dialogs of the computed channels that are defined by an expression.
#pragma once

#include "CChannelSetupDialog.h"

class wxCommandEvent;
class wxKeyEvent;
class wxTextCtrl;

// A dialog whose OK waits for a valid expression: "Check" tells the user whether the
// expression is valid, OK closes the dialog only for a valid one, and a key typed anywhere
// in the dialog lands in the expression field.
class CExpressionSetupDialog : public CChannelSetupDialog
{
    wxDECLARE_ABSTRACT_CLASS(CExpressionSetupDialog);

public:
    // 0 for an empty expression, -1 for a valid one, else the position of the error after
    // the message that names the text before it.
    virtual int CheckFunction() = 0;

    void OnMathCheckButtonClick(wxCommandEvent& event);
    void OnMathOk(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);

protected:
    CExpressionSetupDialog() = default;

    // The field the expression is typed in.
    virtual wxTextCtrl* ExpressionField() const = 0;
};
