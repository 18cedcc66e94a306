#include "MacroControlRow.h"

#include <wx/sizer.h>

void macro_layout::AddInRow(wxSizer* row, std::initializer_list<wxWindow*> controls)
{
    for (wxWindow* control : controls)
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}
