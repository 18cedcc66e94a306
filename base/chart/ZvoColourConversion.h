// The toolkit's colour for an engine colour value, and back.
#pragma once

#include "CZvoColour.h"

#include <wx/colour.h>

// The colour a record holds, with its alpha; a colour that was never set gives the
// toolkit's invalid colour.
wxColour ToWxColour(const CZvoColour& colour);
// The record value of a toolkit colour; an invalid colour gives the unset value.
CZvoColour ToZvoColour(const wxColour& colour);
