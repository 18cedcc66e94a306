// How the dialogs read the numbers typed into their fields.
#pragma once

#include <wx/string.h>

#include <cstdint>

class wxTextCtrl;

// Each reading leaves the number as it was when the text holds none, so that a slip of
// the keyboard never turns a setting into zero or into something that is no number.
class CNumberField
{
public:
    CNumberField() = delete;

    // The number the text begins with (the user's decimal separator), text after it
    // ignored; unchanged unless that number is finite.
    static void ReadLeading(const wxString& text, double& value);
    static void ReadLeading(const wxTextCtrl* field, double& value);
    // The number as ReadLeading reads it back: "%f" with the user's decimal separator.
    static wxString WriteFixed(double value);
    // The whole text as one finite number (the user's decimal separator); false, value
    // unchanged, for anything else, an out-of-range number included.
    static bool ReadWhole(const wxString& text, double& value);
    // The whole number at the start of the text; false (number unchanged) without one or
    // beyond 64 bits.
    static bool ReadWholeNumber(const wxString& text, int64_t& number);
};
