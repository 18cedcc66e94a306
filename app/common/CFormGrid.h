// The grid of labelled fields most set-up dialogs lay their settings out in.
#pragma once

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxComboBox;
class wxFlexGridSizer;
class wxSizer;
class wxSpinCtrl;
class wxStaticText;
class wxWindow;

// Rows of a label, aligned right, and its field, aligned left, both centred vertically
// with a border of 5, filled row by row in the order the dialog lists them. The dialog
// creates its fields (or has the grid create the usual ones) and keeps the pointers; the
// grid only places them. Creation order is the fields' tab order.
class CFormGrid
{
public:
    static constexpr int LABEL_FLAGS = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    static constexpr int FIELD_FLAGS = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;
    static constexpr int BORDER = 5;

    // A grid of `columns` columns in `window`: the window's own sizer when `parent` is null,
    // else added to `parent` with proportion 0, `flags` and `border`.
    CFormGrid(wxWindow* window, wxSizer* parent, int flags, int columns = 2, int border = BORDER);

    wxFlexGridSizer* Sizer() const { return m_grid; }
    wxWindow* Window() const { return m_window; }

    // A label cell; a label the dialog changes later has an id of its own.
    wxStaticText* AddLabel(const wxString& text, int id = wxID_STATIC, int flags = LABEL_FLAGS);
    // A cell holding `field`, with `proportion` for a field that the dialog lets grow.
    void AddField(wxWindow* field, int flags = FIELD_FLAGS, int proportion = 0);
    // A row: the label, then the field; the field.
    template <class Field> Field* AddRow(const wxString& label, Field* field, int field_flags = FIELD_FLAGS)
    {
        AddLabel(label);
        AddField(field, field_flags);
        return field;
    }

    // The fields the set-up dialogs use most, created in the grid's window and not yet
    // placed. A list of `items` that cannot be typed into, nothing selected:
    wxComboBox* ChoiceList(int id, const wxSize& size = wxDefaultSize,
                           const wxArrayString& items = wxArrayString()) const;
    // A row of a label and a ChoiceList, both placed with `flags`; `label`, when given,
    // receives the label. The list.
    wxComboBox* AddChoiceRow(const wxString& text, int id, const wxSize& size, int flags,
                             wxStaticText** label = nullptr);
    // A whole-number spin with its arrow keys, showing `initial`:
    wxSpinCtrl* Spin(int id, int minimum, int maximum, int initial, const wxSize& size = wxDefaultSize) const;

    // "&Cancel", then "&OK" as the default button, a cell each.
    void AddCancelOkCells(int cancel_flags, int ok_flags);
    // The same two buttons created in `window` and added to `sizer` with their flags and
    // `border`: for the button rows that stand outside a grid.
    static void AddCancelOk(wxWindow* window, wxSizer* sizer, int cancel_flags, int ok_flags, int border = BORDER);

private:
    wxWindow* m_window;
    wxFlexGridSizer* m_grid;
};
