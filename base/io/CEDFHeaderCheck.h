// Which field of an EDF header breaks the format.
#pragma once

#include <wx/string.h>

// The reader of EDF files says only that a file breaks the format; this names the field:
// "EDF header field 'physical dimension' of signal 9 holds a byte that is not ASCII". The
// fixed fields of the header are walked in their order, each byte checked to be printable
// ASCII and each number field to hold a number.
class CEDFHeaderCheck
{
public:
    CEDFHeaderCheck() = delete;

    // The first field at fault, in the user's words; empty when every field looks right
    // (or the file cannot be read far enough to tell).
    static wxString FirstFault(const wxString& path);
};
