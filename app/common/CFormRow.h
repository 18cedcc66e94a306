// A row of labelled fields side by side, for the settings a dialog lays out in a line
// rather than in a grid.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxBoxSizer;
class wxSizer;
class wxStaticText;
class wxWindow;

// A horizontal box of cells, each centred vertically with a border on every side, filled
// left to right in the order the dialog adds them. The dialog creates its fields and keeps
// the pointers; the row only places them. Creation order is the fields' tab order.
class CFormRow
{
public:
    static constexpr int CELL_FLAGS = wxALIGN_CENTER_VERTICAL | wxALL;
    static constexpr int BORDER = 5;

    // The row added to `parent` with `flags`, `border` and `proportion`, the last for a row
    // that takes the free height of a column; its cells get `cell_border`.
    CFormRow(wxWindow* window, wxSizer* parent, int flags, int border = BORDER, int cell_border = BORDER,
             int proportion = 0);

    wxBoxSizer* Sizer() const { return m_row; }

    // A text cell; a label the dialog changes later has an id of its own.
    wxStaticText* AddLabel(const wxString& text, int id = wxID_STATIC);
    // A cell holding `field`, with `proportion` for a field that takes the free width; the
    // field.
    template <class Field> Field* Add(Field* field, int proportion = 0, int flags = CELL_FLAGS)
    {
        AddCell(field, proportion, flags);
        return field;
    }

private:
    void AddCell(wxWindow* cell, int proportion, int flags);

    wxWindow* m_window;
    wxBoxSizer* m_row;
    int m_cell_border;
};
