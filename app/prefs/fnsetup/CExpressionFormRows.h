// The rows the expression set-up dialogs end with: the formula line and the buttons.
#pragma once

#include <wx/gdicmn.h>

class wxSizer;
class wxString;
class wxTextCtrl;
class wxWindow;

// A computed channel's formula is typed as "<title> = <expression> <units>" above the
// "Check", "&Cancel" and "&OK" buttons; "&OK" is the default button.
class CExpressionFormRows
{
public:
    CExpressionFormRows() = delete;

    struct FormulaIds
    {
        int title;
        int expression;
        int units;
    };
    struct FormulaFields
    {
        wxTextCtrl* title;
        wxTextCtrl* expression;
        wxTextCtrl* units;
    };

    // The formula line in `top`: the title field, the `equals` text, the stretching
    // expression field and the units field.
    static FormulaFields AddFormulaRow(wxWindow* dialog, wxSizer* top, const FormulaIds& ids, const wxString& equals,
                                       const wxSize& units_size = wxDefaultSize);
    // The buttons, right-aligned in `top`.
    static void AddButtonRow(wxWindow* dialog, wxSizer* top, int check_id);
};
