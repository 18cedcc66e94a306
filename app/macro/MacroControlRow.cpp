#include "MacroControlRow.h"

#include <wx/sizer.h>

void macro_layout::AddInRow(wxSizer* row, std::initializer_list<wxWindow*> controls)
{
    for (wxWindow* control : controls)
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

wxBoxSizer* macro_layout::AddRow(wxSizer* column, int flags, int border, std::initializer_list<wxWindow*> controls)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, flags, border);
    AddInRow(row, controls);
    return row;
}
