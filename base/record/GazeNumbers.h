// Locale-free number texts of the eye-tracker record, its live log and its export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gaze {

// "%.<decimals>f" with a point, whatever the locale.
std::string Fixed(double value, int decimals);
// "%g" (six significant digits) with a point, whatever the locale.
std::string General(double value);
// The leading number of text[0..length) read with a point: blanks, sign, digits, point,
// digits, exponent; 0 without a leading number or for a value that is not finite.
double ReadNumber(const wchar_t* text, size_t length);

// A plain decimal (digits, a point, digits; no exponent) of up to 15 digits, read as the
// exact quotient of two doubles, which is the correctly rounded value; false for anything
// else, which the full reading then takes. Inline: the parser reads twenty a record.
inline bool ReadPlainDecimal(const wchar_t* text, size_t length, double& value)
{
    static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = i < length && text[i] == L'-';
    if (i < length && (text[i] == L'-' || text[i] == L'+'))
        ++i;
    uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i, ++count)
        digits = digits * 10 + static_cast<uint64_t>(text[i] - L'0');
    if (i < length && text[i] == L'.') {
        for (++i; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i, ++count, ++decimals)
            digits = digits * 10 + static_cast<uint64_t>(text[i] - L'0');
    }
    if (count == 0 || count > 15 || (i < length && (text[i] == L'e' || text[i] == L'E')))
        return false;
    const double magnitude = static_cast<double>(digits) / POWERS[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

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
