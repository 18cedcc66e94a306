// One row of the protocol editor's stage grid.
#pragma once

#include "CMetabolicProtocol.h"

#include <wx/string.h>

#include <array>

// The four cell texts of a stage in the editor's grid and back, numbers in the user's
// decimal separator: stage number, elapsed minutes, param1 and param2 ("%g"; param2 is
// an empty cell when it is negative on equipment other than a treadmill).
class CProtocolStageRow
{
public:
    using Cells = std::array<wxString, 4>;

    CProtocolStageRow() = delete;

    // The grid holds every stage and 20 free rows, and never fewer than 100 rows.
    static int GridRows(size_t stages);
    static Cells Format(const CMetabolicProtocolStage& stage, MET_PROTOCOL_EQUIPMENT equipment, wxUniChar separator);
    // A stage from a row whose first three cells are not empty, read leniently: the number
    // at the start of each cell counts (0 without one); param2 is cell 3 when it holds a
    // number and nothing else, -1 otherwise. False for a row to skip. has_param2 tells
    // whether cell 3 gave the value.
    static bool Parse(const Cells& cells, wxUniChar separator, CMetabolicProtocolStage& stage, bool& has_param2);

    // "%g" with the separator.
    static wxString FormatNumber(double value, wxUniChar separator);
    // The decimal number at the start of text after blanks, the separator as its point;
    // false (value 0) when there is none. `whole` tells whether nothing follows it.
    static bool LeadingNumber(const wxString& text, wxUniChar separator, double& value, bool& whole);
};
