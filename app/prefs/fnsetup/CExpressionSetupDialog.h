// The set-up dialogs of the computed channels that are defined by an expression.
#pragma once

#include "CChannelSetupDialog.h"

class wxCommandEvent;
class wxKeyEvent;
class wxTextCtrl;

// A dialog whose OK waits for a valid expression: "Check" tells the user whether the
// expression is valid, OK closes the dialog only for a valid one, and a key typed anywhere
// in the dialog lands in the expression field. A derived dialog binds its own Check button.
class CExpressionSetupDialog : public CChannelSetupDialog
{
    wxDECLARE_ABSTRACT_CLASS(CExpressionSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // 0 for an empty expression, -1 for a valid one, else the position of the error after
    // the message that names the text before it.
    virtual int CheckFunction();

    void OnMathCheckButtonClick(wxCommandEvent& event);
    void OnMathOk(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);

protected:
    CExpressionSetupDialog() = default;

    // Computed channel `index` becomes the one set up, and the formula row shows its title,
    // its units and its expression, the caret after the expression. The channel's entry.
    const CCompChannelSettings& ShowFormula(CAcquisitionSettings& settings, int index, wxTextCtrl* title,
                                            wxTextCtrl* units);
    // The read-back's trace line, then the formula row's expression, title and units into
    // the channel set up. Its entry.
    CCompChannelSettings& StoreFormula(CAcquisitionSettings& settings, const wxTextCtrl* title,
                                       const wxTextCtrl* units);

    // The field the expression is typed in.
    virtual wxTextCtrl* ExpressionField() const = 0;
    // Where the expression parser finds an error in the text (-1: none).
    virtual int ParseExpression(const wxString& expression) = 0;
};
