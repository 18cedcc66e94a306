/*
 * Builds a wxChoice under the given parent and selects its starting entry. The initializer-list
 * form copies its entries into a wxArrayString and calls the array form, so both set the selection
 * the same way.
 */
#include "CFixedChoice.h"

#include <wx/choice.h>

wxChoice* CFixedChoice::Make(wxWindow* parent, int id, const wxArrayString& entries, int selected)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, entries);
    choice->SetSelection(selected);
    return choice;
}

wxChoice* CFixedChoice::Make(wxWindow* parent, int id, std::initializer_list<wxString> entries, int selected)
{
    wxArrayString list;
    for (const wxString& entry : entries)
        list.Add(entry);
    return Make(parent, id, list, selected);
}
