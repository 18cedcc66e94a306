#include "wxCLocaleTextInputStream.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

wxCLocaleTextInputStream::wxCLocaleTextInputStream(wxInputStream& stream, const wxString& separators,
                                                   const wxMBConv& conv)
    : m_input(stream), m_separators(separators), m_conv(conv.Clone()), m_conv_is_utf8(conv.IsUTF8())
{
    std::memset(m_lastBytes, 0, sizeof(m_lastBytes));
}

wxCLocaleTextInputStream::~wxCLocaleTextInputStream() = default;

wchar_t wxCLocaleTextInputStream::NextChar()
{
    std::memset(m_lastBytes, 0, sizeof(m_lastBytes));
    for (size_t n = 1; n <= 9; ++n) {
        const int byte = m_input.GetC();
        if (m_input.LastRead() == 0) {
            // A character cut off by the end of the stream is not lost: its bytes are
            // returned one by one as Latin-1 characters.
            return n == 1 ? END_MARKER : ReadLatin1Fallback(n - 1);
        }
        m_lastBytes[n - 1] = static_cast<char>(byte);
        // Plain ASCII needs no converter when the text is UTF-8.
        if (n == 1 && m_conv_is_utf8 && byte < 0x80)
            return static_cast<wchar_t>(byte);
        wchar_t decoded[2] = {0, 0};
        const size_t count = m_conv->ToWChar(decoded, 2, m_lastBytes, n);
        if (count != wxCONV_FAILED && count > 0)
            return decoded[0];
    }
    return ReadLatin1Fallback(9);
}

// The collected bytes do not decode: push them back and return the first byte as the
// Latin-1 character of the same code, so that reading goes on with the byte after it.
wchar_t wxCLocaleTextInputStream::ReadLatin1Fallback(size_t collected)
{
    const size_t len = strnlen(m_lastBytes, collected);
    if (len > 0)
        m_input.Ungetch(m_lastBytes, len);
    std::memset(m_lastBytes, 0, sizeof(m_lastBytes));
    const int byte = m_input.GetC();
    if (m_input.LastRead() == 0)
        return END_MARKER;
    m_lastBytes[0] = static_cast<char>(byte);
    return static_cast<wchar_t>(static_cast<unsigned char>(byte));
}

wchar_t wxCLocaleTextInputStream::NextNonSeparators()
{
    for (;;) {
        const wchar_t c = NextChar();
        if (c == END_MARKER)
            return 0;
        if (c != L'\n' && c != L'\r' && !IsSeparator(c))
            return c;
    }
}

bool wxCLocaleTextInputStream::EatEOL(const wchar_t& c)
{
    if (c == L'\n')
        return true;
    if (c == L'\r') {
        const wchar_t next = NextChar();
        if (next == END_MARKER)
            return true;
        if (next != L'\n')
            UngetLast();
        return true;
    }
    return false;
}

void wxCLocaleTextInputStream::UngetLast()
{
    const size_t len = strnlen(m_lastBytes, sizeof(m_lastBytes));
    if (len > 0)
        m_input.Ungetch(m_lastBytes, len);
    std::memset(m_lastBytes, 0, sizeof(m_lastBytes));
}

wxString wxCLocaleTextInputStream::ReadLine()
{
    wxString line;
    while (!m_input.Eof()) {
        const wchar_t c = NextChar();
        if (c == END_MARKER)
            break;
        if (!m_input.IsOk())
            break;
        if (EatEOL(c))
            break;
        line += c;
    }
    return line;
}

wxString wxCLocaleTextInputStream::ReadWord()
{
    wxString word;
    if (!m_input.IsOk())
        return word;
    const wchar_t first = NextNonSeparators();
    if (first == 0)
        return word;
    word += first;
    while (!m_input.Eof()) {
        const wchar_t c = NextChar();
        if (c == END_MARKER)
            break;
        if (EatEOL(c))
            break;
        if (IsSeparator(c))
            break;
        word += c;
    }
    return word;
}

bool wxCLocaleTextInputStream::ReadWordAsInteger(int base, bool is_signed, uint64_t& bits)
{
    bits = 0;
    if (!m_input.IsOk())
        return false;
    const wxString word = ReadWord();
    if (word.empty())
        return false;
    const std::string text(word.ToUTF8().data());
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    if (is_signed) {
        const long value = std::strtol(begin, &end, base);
        if (end == begin || errno == ERANGE)
            return false;
        bits = static_cast<uint64_t>(value);
    } else {
        const unsigned long value = std::strtoul(begin, &end, base);
        if (end == begin || errno == ERANGE)
            return false;
        bits = value;
    }
    return true;
}

uint32_t wxCLocaleTextInputStream::Read32(int base)
{
    uint64_t bits;
    return ReadWordAsInteger(base, false, bits) ? static_cast<uint32_t>(bits) : 0;
}

uint16_t wxCLocaleTextInputStream::Read16(int base)
{
    return static_cast<uint16_t>(Read32(base));
}

uint8_t wxCLocaleTextInputStream::Read8(int base)
{
    return static_cast<uint8_t>(Read32(base));
}

int32_t wxCLocaleTextInputStream::Read32S(int base)
{
    uint64_t bits;
    return ReadWordAsInteger(base, true, bits) ? static_cast<int32_t>(static_cast<uint32_t>(bits)) : 0;
}

int16_t wxCLocaleTextInputStream::Read16S(int base)
{
    return static_cast<int16_t>(static_cast<uint16_t>(Read32S(base)));
}

int8_t wxCLocaleTextInputStream::Read8S(int base)
{
    return static_cast<int8_t>(static_cast<uint8_t>(Read32S(base)));
}

double wxCLocaleTextInputStream::ReadDouble()
{
    if (!m_input.IsOk())
        return 0;
    return String2Double(ReadWord(), L'.');
}

namespace {

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

}  // namespace

// Our own parser: digits are accumulated by multiplication only and scaled once by a
// power of ten, so the result never depends on the C library's locale.
double wxCLocaleTextInputStream::String2Double(const wxString& text, wchar_t separator)
{
    wxString s(text);
    s.Trim(false);
    s.Trim(true);
    const size_t len = s.length();
    if (len == 0)
        return 0;

    size_t i = 0;
    double sign = 1.0;
    if (s[0] == L'-') {
        sign = -1.0;
        ++i;
    } else if (s[0] == L'+') {
        ++i;
    }

    double value = 0;
    while (i < len && IsAsciiDigit(s[i])) {
        value = value * 10 + (s[i] - L'0');
        ++i;
    }
    int fraction_digits = 0;
    if (i < len && s[i] == separator) {
        ++i;
        while (i < len && IsAsciiDigit(s[i])) {
            value = value * 10 + (s[i] - L'0');
            ++fraction_digits;
            ++i;
        }
    }

    int exponent = 0;
    if (i < len && (s[i] == L'e' || s[i] == L'E')) {
        ++i;
        bool negative = false;
        if (i < len && s[i] == L'-') {
            negative = true;
            ++i;
        } else if (i < len && s[i] == L'+') {
            ++i;
        }
        // Exponents beyond any double's range saturate instead of overflowing the integer.
        while (i < len && IsAsciiDigit(s[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - L'0');
            ++i;
        }
        if (negative)
            exponent = -exponent;
    }
    return (sign * value) * std::pow(10.0, static_cast<double>(exponent - fraction_digits));
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(wxString& word)
{
    word = ReadWord();
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(wchar_t& c)
{
    c = NextChar();
    if (c == END_MARKER)
        c = 0;
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(char& c)
{
    c = static_cast<char>(m_input.GetC());
    if (m_input.LastRead() == 0)
        c = 0;
    if (EatEOL(static_cast<wchar_t>(static_cast<unsigned char>(c))))
        c = '\n';
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(short& value)
{
    value = static_cast<short>(Read32(10));
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(int& value)
{
    value = static_cast<int>(Read32(10));
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(unsigned short& value)
{
    value = static_cast<unsigned short>(Read32(10));
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(unsigned int& value)
{
    value = Read32(10);
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(double& value)
{
    value = ReadDouble();
    return *this;
}

wxCLocaleTextInputStream& wxCLocaleTextInputStream::operator>>(float& value)
{
    value = static_cast<float>(ReadDouble());
    return *this;
}
