// One macro of the document.
#pragma once

#include "CMacroObject.h"

#include <wx/string.h>

#include <vector>

// A named list of operations in execution order; its position in the document's list is
// its number. A plain value type.
class CMacroSequence
{
public:
    std::vector<CMacroObject> m_operations;
    wxString m_name;
};
