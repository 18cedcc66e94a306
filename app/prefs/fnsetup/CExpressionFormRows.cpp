/*
 * Builds the two rows as horizontal box sizers appended to the caller's sizer, each by its own
 * call, so the caller decides their order. The controls become children of the dialog, and the
 * formula row hands back plain pointers through which the caller fills and reads the fields.
 */
#include "CExpressionFormRows.h"

#include "CFormGrid.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// One flag set for both rows: centred vertically, with the border on all four sides.
constexpr int FORM_CENTRED = wxALIGN_CENTER_VERTICAL | wxALL;

} // namespace

CExpressionFormRows::FormulaFields CExpressionFormRows::AddFormulaRow(wxWindow* dialog, wxSizer* top,
                                                                      const FormulaIds& ids, const wxString& equals,
                                                                      const wxSize& units_size)
{
    auto* formula = new wxBoxSizer(wxHORIZONTAL);
    top->Add(formula, 0, wxEXPAND | wxALL, 2);
    FormulaFields fields{};
    fields.title = new wxTextCtrl(dialog, ids.title);
    formula->Add(fields.title, 0, FORM_CENTRED, 3);
    formula->Add(new wxStaticText(dialog, wxID_STATIC, equals), 0, FORM_CENTRED, 3);
    fields.expression = new wxTextCtrl(dialog, ids.expression);
    // Proportion 1, given to this field alone, makes it take the spare width that wxEXPAND passes
    // to the row.
    formula->Add(fields.expression, 1, FORM_CENTRED, 3);
    fields.units = new wxTextCtrl(dialog, ids.units, wxEmptyString, wxDefaultPosition, units_size);
    formula->Add(fields.units, 0, FORM_CENTRED, 3);
    return fields;
}

void CExpressionFormRows::AddButtonRow(wxWindow* dialog, wxSizer* top, int check_id)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 2);
    buttons->Add(new wxButton(dialog, check_id, _("Check")), 0, FORM_CENTRED, 3);
    CFormGrid::AddCancelOk(dialog, buttons, FORM_CENTRED, FORM_CENTRED, 3);
}
