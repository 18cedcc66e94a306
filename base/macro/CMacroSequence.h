// One macro of the document.
#pragma once

#include "CDacToolbarSteps.h"
#include "CMacroObject.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <map>
#include <vector>

class CMacroRecordLines;
class COutputSequence;
class COutputState;

// A named list of operations in execution order; its position in the document's list is
// its number. A plain value type.
class CMacroSequence
{
public:
    // The macro's record, from its begin line with the name to its end line. Always 0.
    int WriteFile(wxOutputStream& out) const;
    // The next macro record of the stream, with the operations read before the first
    // incomplete one. False when the stream ends, or an end line comes, before a begin
    // line; the macro is then empty and named "Macro".
    bool ReadFile(wxInputStream& in);
    // The same from lines of records already taken from their stream.
    bool ReadFile(CMacroRecordLines& lines);

    // Replaces name and operations by the macro that does what an output sequence of an
    // older document did. The table is a copy: codes it lacks are added to it as default
    // states, the caller's table stays as it is. The stimulator's steps change by the
    // document's strip increments. Always 0.
    int ImportOutputSequence(const COutputSequence& sequence, std::map<int, COutputState> states,
                             const CDacToolbarSteps& steps = CDacToolbarSteps());

    std::vector<CMacroObject> m_operations;
    wxString m_name;
};
