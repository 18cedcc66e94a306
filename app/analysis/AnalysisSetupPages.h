// Pieces the analysis dialogs build their set-up pages from.
#pragma once

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace AnalysisSetupPages {

// The texts translated, in order, as the items of a list or radio box.
inline wxArrayString TranslatedItems(std::initializer_list<const char*> texts)
{
    wxArrayString items;
    for (const char* text : texts)
        items.Add(wxGetTranslation(text));
    return items;
}

// A read-only drop-down list of the items with the first one selected: the user can only pick.
inline wxComboBox* ReadOnlyList(wxWindow* parent, int id, const wxArrayString& items)
{
    auto* list =
        new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, items, wxCB_DROPDOWN | wxCB_READONLY);
    if (!items.empty())
        list->SetSelection(0);
    return list;
}

// A label of a page, without an id of its own.
inline wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_STATIC, text);
}

// A whole-number spin control showing `initial`, which reacts to the arrow keys unless the
// style says otherwise.
inline wxSpinCtrl* WholeSpin(wxWindow* parent, int id, int min, int max, int initial,
                             const wxSize& size = wxDefaultSize, long style = wxSP_ARROW_KEYS,
                             const wxString& name = wxS("wxSpinCtrl"))
{
    return new wxSpinCtrl(parent, id, wxString::Format(wxT("%d"), initial), wxDefaultPosition, size, style, min, max,
                          initial, name);
}

// A decimal spin control that steps by 1 and shows whole numbers, reacting to the arrow keys.
inline wxSpinCtrlDouble* WholeStepSpin(wxWindow* parent, int id, double min, double max, double initial,
                                       const wxSize& size = wxDefaultSize)
{
    auto* spin =
        new wxSpinCtrlDouble(parent, id, wxString(), wxDefaultPosition, size, wxSP_ARROW_KEYS, min, max, initial, 1);
    spin->SetDigits(0);
    return spin;
}

// A page of the set-up notebook with a vertical sizer, which `sizer` receives.
inline wxPanel* ColumnPage(wxWindow* notebook, int id, wxBoxSizer*& sizer, long style = wxTAB_TRAVERSAL)
{
    auto* page = new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize, style);
    sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    return page;
}

// A scrolled page of the set-up notebook with a vertical sizer, which `sizer` receives;
// unless the style and size say otherwise, sunken and 100 pixels square until laid out.
inline wxScrolledWindow* ScrolledPage(wxWindow* notebook, int id, wxBoxSizer*& sizer,
                                      long style = wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN,
                                      const wxSize& size = wxSize(100, 100))
{
    auto* page = new wxScrolledWindow(notebook, id, wxDefaultPosition, size, style);
    page->SetScrollRate(1, 1);
    sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    return page;
}

// A row of a five-column grid that bounds a quantity: "lower < quantity <= upper", each
// cell centred vertically with `border` pixels around it. The comparison signs read the
// same in every language.
inline void AddLimitRow(wxSizer* grid, wxWindow* page, wxWindow* lower, const wxString& quantity, wxWindow* upper,
                        int border)
{
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(lower, 0, centred, border);
    grid->Add(Label(page, wxT("<")), 0, centred, border);
    grid->Add(Label(page, quantity), 0, centred, border);
    grid->Add(Label(page, wxT("<= ")), 0, centred, border);
    grid->Add(upper, 0, centred, border);
}

// ---- Stored settings into the controls: a record read from a file may hold any number.

// Item `index` of a list when the list has one; any other index leaves the selection as it
// was.
inline void SelectStored(wxItemContainerImmutable* list, int index)
{
    if (index >= 0 && unsigned(index) < list->GetCount())
        list->SetSelection(index);
}

// The value held in the spin's range.
inline void SetStored(wxSpinCtrl* spin, int value)
{
    spin->SetValue(std::clamp(value, spin->GetMin(), spin->GetMax()));
}

// The same for a decimal spin; not a number keeps the spin's value.
inline void SetStored(wxSpinCtrlDouble* spin, double value)
{
    if (!std::isnan(value))
        spin->SetValue(std::clamp(value, spin->GetMin(), spin->GetMax()));
}

} // namespace AnalysisSetupPages
