// The set-up dialogs of the computed channels that are defined by an expression.
#pragma once

#include "CChannelSetupDialog.h"
#include "CExpressionFormRows.h"
#include "CExpressionKeypad.h"

#include <map>

class wxCommandEvent;
class wxKeyEvent;
class wxSizer;
class wxTextCtrl;

// A dialog whose OK waits for a valid expression: "Check" tells the user whether the
// expression is valid, OK closes the dialog only for a valid one, and a key typed anywhere
// in the dialog lands in the expression field. Its foot is the formula line and the button
// row; its keypad writes into the expression field. Filling and reading back go through
// the formula line first and then through the derived dialog's own fields; a derived dialog
// binds its own Check button.
class CExpressionSetupDialog : public CChannelSetupDialog
{
    wxDECLARE_ABSTRACT_CLASS(CExpressionSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // Computed channel `index` of the settings becomes the one set up: the formula line
    // shows its title, units and expression (the caret after it), then the dialog's own
    // fields show the rest of its entry.
    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    // The read-back's trace line, the formula line and the dialog's own fields into the
    // channel set up, then the trace line of its sources.
    void GetSettings(CAcquisitionSettings* settings);

    // 0 for an empty expression, -1 for a valid one, else the position of the error after
    // the message that names the text before it.
    virtual int CheckFunction();

    void OnMathCheckButtonClick(wxCommandEvent& event);
    void OnMathOk(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);

    wxTextCtrl* m_title_text = nullptr;
    wxTextCtrl* m_units_text = nullptr;
    CExpressionKeypad m_keypad;

protected:
    // The keys take the ids from first_key_id on.
    explicit CExpressionSetupDialog(int first_key_id);

    // The formula line and the button row at the foot of `top`, the keypad writing into
    // the expression field; that field.
    wxTextCtrl* AddFormulaRows(wxSizer* top, const CExpressionFormRows::FormulaIds& ids, const wxString& equals,
                               int check_id, const wxSize& units_size = wxDefaultSize);

    // The dialog's own fields from the channel's entry; `titles` are the settings' channel
    // titles by mapped index.
    virtual void ShowEntry(const CCompChannelSettings& entry, const std::map<int, wxString>& titles) = 0;
    // The dialog's own fields into the channel's entry.
    virtual void StoreEntry(CCompChannelSettings& entry) = 0;
    // The field the expression is typed in.
    virtual wxTextCtrl* ExpressionField() const = 0;
    // Where the expression parser finds an error in the text (-1: none).
    virtual int ParseExpression(const wxString& expression) = 0;
};
