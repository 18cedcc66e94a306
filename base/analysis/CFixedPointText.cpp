// Fixed-point texts: a short integer path for the usual table values, the standard
// library's exact conversion for the rest.
#include "CFixedPointText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Enough for every double in fixed notation (309 whole digits) with the most decimals.
constexpr size_t FIXED_TEXT_SIZE = 400;
// Scaled values up to here are exact integers with room to tell a half from its neighbours.
constexpr double FIXED_FAST_LIMIT = 4503599627370496.0; // 2^52
constexpr int FIXED_FAST_DECIMALS = 15;

size_t ExactFixedPointText(double value, int digits, wchar_t* text)
{
    char narrow[FIXED_TEXT_SIZE];
    const std::to_chars_result result =
        std::to_chars(narrow, narrow + FIXED_TEXT_SIZE, value, std::chars_format::fixed, digits);
    const size_t length = size_t(result.ptr - narrow);
    std::copy(narrow, narrow + length, text);
    return length;
}

// The text of value x 10^digits rounded half to even, when the rounding of the scaled double
// is certainly that of the exact value: the scaled value lies farther from a half than its
// own rounding error. 0 when it cannot tell.
size_t FastFixedPointText(double value, int digits, wchar_t* text)
{
    if (digits > FIXED_FAST_DECIMALS)
        return 0;
    static const double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scaled = std::fabs(value) * powers[digits];
    if (!(scaled < FIXED_FAST_LIMIT))
        return 0;
    const double below = std::floor(scaled);
    const double from_half = std::fabs(scaled - below - 0.5);
    if (from_half <= 2.0 * std::nextafter(scaled, INFINITY) - 2.0 * scaled)
        return 0;
    uint64_t n = uint64_t(from_half > 0 && scaled - below > 0.5 ? below + 1 : below);
    wchar_t reversed[32];
    size_t count = 0;
    for (int d = 0; d < digits; ++d, n /= 10)
        reversed[count++] = wchar_t(L'0' + n % 10);
    if (digits > 0)
        reversed[count++] = L'.';
    do {
        reversed[count++] = wchar_t(L'0' + n % 10);
        n /= 10;
    } while (n > 0);
    size_t length = 0;
    if (std::signbit(value))
        text[length++] = L'-';
    while (count > 0)
        text[length++] = reversed[--count];
    return length;
}

size_t WriteFixedPointText(double value, int decimals, wchar_t* text)
{
    if (std::isnan(value)) {
        text[0] = L'n';
        text[1] = L'a';
        text[2] = L'n';
        return 3;
    }
    const int digits = std::clamp(decimals, 0, CFixedPointText::MAX_DECIMALS);
    if (const size_t length = FastFixedPointText(value, digits, text))
        return length;
    return ExactFixedPointText(value, digits, text);
}

} // namespace

wxString CFixedPointText::Format(double value, int decimals)
{
    wchar_t text[FIXED_TEXT_SIZE];
    return wxString(text, WriteFixedPointText(value, decimals, text));
}

void CFixedPointText::Append(wxString& out, double value, int decimals)
{
    wchar_t text[FIXED_TEXT_SIZE];
    out.append(text, WriteFixedPointText(value, decimals, text));
}
