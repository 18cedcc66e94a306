// What a unit offers that has properties of its own to show with a recording's.
#pragma once

#include <wx/string.h>

class IUnitProperties
{
public:
    virtual ~IUnitProperties() = default;

    // Appends the unit's properties to the text.
    virtual int GetGeneralProperties(wxString& properties) = 0;
};
