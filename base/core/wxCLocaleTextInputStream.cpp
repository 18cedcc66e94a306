#include "wxCLocaleTextInputStream.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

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

namespace {

// Bytes taken from the stream at once by the plain-line path.
constexpr size_t LINE_CHUNK = 256;

// A byte that stands for itself in a UTF-8 line: ASCII, and not a line end or the end marker.
bool IsPlainByte(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 && b != '\n' && b != '\r' && b != wxCLocaleTextInputStream::END_MARKER;
}

} // namespace

// A line is read in pieces while it is plain ASCII and the stream knows how far it goes; the
// bytes after the line go back into the stream, so that the stream stands exactly after it,
// as the character-by-character path leaves it. The last byte of the stream is never taken
// in a piece: reading it would end the stream (a zip entry then checks and closes itself),
// which only the careful path may do. True when the line is complete.
bool wxCLocaleTextInputStream::ReadPlainLine(wxString& line)
{
    if (!m_conv_is_utf8)
        return false;
    char bytes[LINE_CHUNK];
    wchar_t chars[LINE_CHUNK];
    for (;;) {
        if (!m_input.IsOk())
            return false;
        const wxFileOffset length = m_input.GetLength();
        const wxFileOffset at = m_input.TellI();
        if (length == wxInvalidOffset || at == wxInvalidOffset || length - at < 2)
            return false;
        const size_t want = static_cast<size_t>(std::min<wxFileOffset>(LINE_CHUNK, length - at - 1));
        m_input.Read(bytes, want);
        const size_t got = m_input.LastRead();
        if (got != want || !m_input.IsOk()) {
            // A stream shorter than it said: everything goes back, and the careful path
            // meets the end or the error where it is.
            m_input.Reset();
            if (got > 0)
                m_input.Ungetch(bytes, got);
            return false;
        }
        size_t plain = 0;
        while (plain < got && IsPlainByte(bytes[plain])) {
            chars[plain] = static_cast<wchar_t>(bytes[plain]);
            ++plain;
        }
        line.append(chars, plain);
        if (plain == got)
            continue;
        const char stop = bytes[plain];
        // A byte of a longer character stays for the careful path, which decodes it.
        const bool line_end = stop == '\n' || stop == '\r' || stop == END_MARKER;
        size_t used = line_end ? plain + 1 : plain;
        // A carriage return that ends the piece: the next character tells whether a line
        // feed belongs to it.
        const bool cr_last = stop == '\r' && used == got;
        // As the careful path does, a line feed after it belongs to it, and so does the end
        // marker's byte, which that path takes for the end of the stream.
        if (stop == '\r' && used < got && (bytes[used] == '\n' || bytes[used] == END_MARKER))
            ++used;
        if (used < got)
            m_input.Ungetch(bytes + used, got - used);
        if (cr_last)
            EatEOL(L'\r');
        return line_end;
    }
}

wxString wxCLocaleTextInputStream::ReadLine()
{
    wxString line;
    if (ReadPlainLine(line))
        return line;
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

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// True when the characters at p spell word (lower case) in any case.
bool StartsWithWord(const wchar_t* p, const wchar_t* end, const char* word)
{
    for (; *word != 0; ++word, ++p) {
        if (p == end || (*p | 0x20) != *word)
            return false;
    }
    return true;
}

// The decimal number "digits[.fraction][e[sign]exponent]" collected as plain ASCII, the
// form the conversion to the nearest double takes.
class DecimalText
{
public:
    void Add(char c)
    {
        if (m_length < SHORT)
            m_short[m_length] = c;
        else {
            if (m_length == SHORT)
                m_long.assign(m_short, SHORT);
            m_long.push_back(c);
        }
        ++m_length;
    }
    const char* Begin() const { return m_length <= SHORT ? m_short : m_long.data(); }
    const char* End() const { return Begin() + m_length; }
    size_t Length() const { return m_length; }

private:
    static constexpr size_t SHORT = 64;
    char m_short[SHORT] = {};
    std::string m_long;
    size_t m_length = 0;
};

// The power of ten of the first non-zero digit of a mantissa "digits[.fraction]", plus the
// exponent: what decides whether a number out of range is too large or too small.
long long Magnitude(const char* begin, const char* end, long long exponent)
{
    long long integer_digits = 0;
    bool in_fraction = false;
    long long position = 0;
    for (const char* p = begin; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            in_fraction = true;
            continue;
        }
        if (*p != '0')
            return (in_fraction ? -position - 1 : integer_digits - 1) + exponent;
        if (in_fraction)
            ++position;
        else
            ++integer_digits;
    }
    return exponent;
}

} // namespace

// Reads the number the writers wrote as the double nearest to its text (correct rounding),
// whatever the user's locale: the text is collected in the form the Standard Library's
// conversion takes, with the given decimal separator as its point.
double wxCLocaleTextInputStream::String2Double(const wxString& text, wchar_t separator)
{
    const wchar_t* p = text.wc_str();
    const wchar_t* const end = p + text.length();
    while (p != end && IsBlank(*p))
        ++p;
    if (p == end)
        return 0;

    double sign = 1.0;
    if (*p == L'-') {
        sign = -1.0;
        ++p;
    } else if (*p == L'+') {
        ++p;
    }
    // The writer writes a value that is not a number as "nan.nan" and an infinite one as
    // "inf.nan" or "-inf.nan": they read back as what was written.
    if (StartsWithWord(p, end, "nan"))
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    if (StartsWithWord(p, end, "inf"))
        return sign * std::numeric_limits<double>::infinity();

    DecimalText number;
    bool digits = false;
    for (; p != end && IsAsciiDigit(*p); ++p, digits = true)
        number.Add(static_cast<char>(*p));
    if (p != end && *p == separator) {
        number.Add('.');
        for (++p; p != end && IsAsciiDigit(*p); ++p, digits = true)
            number.Add(static_cast<char>(*p));
    }
    if (!digits)
        return sign * 0.0;

    // Exponents beyond any double's range saturate instead of overflowing the integer.
    long long exponent = 0;
    if (p != end && (*p == L'e' || *p == L'E')) {
        ++p;
        bool negative = false;
        if (p != end && (*p == L'-' || *p == L'+')) {
            negative = *p == L'-';
            ++p;
        }
        for (; p != end && IsAsciiDigit(*p); ++p) {
            if (exponent < 100000)
                exponent = exponent * 10 + (*p - L'0');
        }
        if (negative)
            exponent = -exponent;
    }
    const size_t mantissa = number.Length();
    if (exponent != 0) {
        char digits_of_exponent[24];
        const int n = std::snprintf(digits_of_exponent, sizeof digits_of_exponent, "e%lld", exponent);
        for (int k = 0; k < n; ++k)
            number.Add(digits_of_exponent[k]);
    }

    double value = 0;
    const std::from_chars_result result = std::from_chars(number.Begin(), number.End(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = Magnitude(number.Begin(), number.Begin() + mantissa, exponent) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    else if (result.ec != std::errc())
        value = 0;
    return sign * value;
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
