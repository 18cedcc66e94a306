#include "GazeNumbers.h"

#include <cstdint>

#include <charconv>
#include <cmath>

namespace gaze {

std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string General(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

double ReadNumber(const wchar_t* text, size_t length)
{
    size_t i = 0;
    while (i < length && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    double plain = 0.0;
    if (ReadPlainDecimal(text + i, length - i, plain))
        return plain;
    char digits[64];
    size_t n = 0;
    auto take = [&](bool (*accept)(wchar_t)) {
        while (i < length && n + 1 < sizeof digits && accept(text[i]))
            digits[n++] = static_cast<char>(text[i++]);
    };
    auto is_digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    if (i < length && (text[i] == L'+' || text[i] == L'-')) {
        if (text[i] == L'-')
            digits[n++] = '-';
        ++i;
    }
    take(is_digit);
    if (i < length && text[i] == L'.') {
        digits[n++] = '.';
        ++i;
        take(is_digit);
    }
    if (i < length && (text[i] == L'e' || text[i] == L'E') && n > 0) {
        const size_t mark = n;
        const size_t at = i;
        digits[n++] = 'e';
        ++i;
        if (i < length && (text[i] == L'+' || text[i] == L'-'))
            digits[n++] = static_cast<char>(text[i++]);
        const size_t before = n;
        take(is_digit);
        if (n == before) {
            n = mark;
            i = at;
        }
    }
    double value = 0.0;
    const char* first = digits;
    if (n > 0 && digits[0] == '-' && n == 1)
        return 0.0;
    const auto result = std::from_chars(first, digits + n, value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace gaze

namespace gaze {

wxString Escape(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case L'\\':
            escaped += wxT("\\\\");
            break;
        case L'^':
            escaped += wxT("\\^");
            break;
        case L'\r':
            escaped += wxT("\\r");
            break;
        case L'\n':
            escaped += wxT("\\n");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::vector<wxString> SplitFields(const wxString& line)
{
    std::vector<wxString> fields(1);
    const wchar_t* text = line.wc_str();
    const size_t length = line.length();
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c == L'^') {
            fields.emplace_back();
        } else if (c == L'\\' && i + 1 < length) {
            const wchar_t next = text[++i];
            fields.back() += next == L'r' ? L'\r' : next == L'n' ? L'\n' : next;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace gaze
