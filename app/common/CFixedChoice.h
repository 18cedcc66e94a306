// The lists of fixed entries the dialogs and pages offer for a mode, a kind or a unit.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <initializer_list>

class wxChoice;
class wxWindow;

// A choice of `entries` in the order given, at the default place and size, with entry
// `selected` chosen (wxNOT_FOUND for none).
class CFixedChoice
{
public:
    static wxChoice* Make(wxWindow* parent, int id, const wxArrayString& entries, int selected = 0);
    static wxChoice* Make(wxWindow* parent, int id, std::initializer_list<wxString> entries, int selected = 0);
};
