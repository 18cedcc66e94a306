// Fixed-point texts through the locale-free number conversion of the standard library.
#include "CFixedPointText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Enough for every double in fixed notation (309 whole digits) with the most decimals.
constexpr size_t FIXED_TEXT_SIZE = 400;

size_t WriteFixedPointText(double value, int decimals, char* text)
{
    if (std::isnan(value)) {
        text[0] = 'n';
        text[1] = 'a';
        text[2] = 'n';
        return 3;
    }
    const int digits = std::clamp(decimals, 0, CFixedPointText::MAX_DECIMALS);
    std::to_chars_result result = std::to_chars(text, text + FIXED_TEXT_SIZE, value, std::chars_format::fixed, digits);
    return size_t(result.ptr - text);
}

} // namespace

wxString CFixedPointText::Format(double value, int decimals)
{
    char text[FIXED_TEXT_SIZE];
    return wxString::FromAscii(text, WriteFixedPointText(value, decimals, text));
}

void CFixedPointText::Append(wxString& out, double value, int decimals)
{
    char text[FIXED_TEXT_SIZE];
    const size_t length = WriteFixedPointText(value, decimals, text);
    for (size_t i = 0; i < length; ++i)
        out += wxUniChar(text[i]);
}
