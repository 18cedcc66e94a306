// Locale-free number texts of the eye-tracker record, its live log and its export.
#pragma once

#include <string>

namespace gaze {

// "%.<decimals>f" with a point, whatever the locale.
std::string Fixed(double value, int decimals);
// "%g" (six significant digits) with a point, whatever the locale.
std::string General(double value);
// The leading number of text[0..length) read with a point: blanks, sign, digits, point,
// digits, exponent; 0 without a leading number or for a value that is not finite.
double ReadNumber(const wchar_t* text, size_t length);

} // namespace gaze

#include <wx/string.h>

#include <vector>

namespace gaze {

// A free text as one field: "\", "^", CR and LF behind a backslash.
wxString Escape(const wxString& text);
// The fields of a line split at each "^" that no backslash escapes, empty fields kept and
// escapes undone; the text after the last "^" is the last field.
std::vector<wxString> SplitFields(const wxString& line);

} // namespace gaze
