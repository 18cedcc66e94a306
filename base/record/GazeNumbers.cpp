#include "GazeNumbers.h"

#include <cstdint>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gaze {

std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc())
        return std::string(text, result.ptr);
    // Above about 1e50 the digits need more room: the largest double has 309 before the point.
    std::string wide(320 + static_cast<size_t>(std::max(decimals, 0)), '\0');
    const auto whole = std::to_chars(wide.data(), wide.data() + wide.size(), value, std::chars_format::fixed, decimals);
    wide.resize(static_cast<size_t>(whole.ptr - wide.data()));
    return wide;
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
    // The number's own characters, however many: a fixed buffer would cut a long number
    // short and read it as a smaller one.
    std::string digits;
    auto take = [&](bool (*accept)(wchar_t)) {
        while (i < length && accept(text[i]))
            digits += static_cast<char>(text[i++]);
    };
    auto is_digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    if (i < length && (text[i] == L'+' || text[i] == L'-')) {
        if (text[i] == L'-')
            digits += '-';
        ++i;
    }
    take(is_digit);
    if (i < length && text[i] == L'.') {
        digits += '.';
        ++i;
        take(is_digit);
    }
    if (i < length && (text[i] == L'e' || text[i] == L'E') && !digits.empty()) {
        const size_t mark = digits.size();
        const size_t at = i;
        digits += 'e';
        ++i;
        if (i < length && (text[i] == L'+' || text[i] == L'-'))
            digits += static_cast<char>(text[i++]);
        const size_t before = digits.size();
        take(is_digit);
        if (digits.size() == before) {
            digits.resize(mark);
            i = at;
        }
    }
    double value = 0.0;
    if (digits == "-")
        return 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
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
