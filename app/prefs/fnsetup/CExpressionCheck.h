// How the expression fields of the set-up dialogs are checked and typed into.
#pragma once

#include <wx/string.h>

#include <functional>

class wxKeyEvent;
class wxTextCtrl;
class wxWindow;

// The check an expression passes before a dialog accepts OK: an empty field fails
// silently, a text the parser refuses is reported over the dialog with the text before the
// error, and the caret is put where the parser stopped.
class CExpressionCheck
{
public:
    CExpressionCheck() = delete;

    // Where the parser finds an error in the text; -1 for none.
    using Parser = std::function<int(const wxString&)>;

    // 0 for an empty field, -1 for a valid expression, else the position of the error (at
    // most the text's length) after the message has been answered.
    static int Check(wxWindow* dialog, wxTextCtrl* field, const Parser& parse);
    // "Function OK!" over the dialog after a check that found the expression valid.
    static void SayWhenValid(wxWindow* dialog, int result);
    // The message of an expression whose error stands after the text given.
    static wxString ErrorText(const wxString& before);
    // A key typed anywhere in the dialog lands in the field: printable characters are
    // written at its caret, editing keys go to the field itself.
    static void ForwardChar(wxTextCtrl* field, wxKeyEvent& event);
};
