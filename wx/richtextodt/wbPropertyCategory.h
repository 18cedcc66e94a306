// The category that new properties of the rich-text add-on's property model are filed
// under.
#pragma once

#include <wx/string.h>

class wbPropertyCategory
{
public:
    // Empty unless a caller sets it; properties made with the full constructor take it.
    static wxString sm_category;
};
