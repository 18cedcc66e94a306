/*
 * Turns text and numbers into bytes on a wxOutputStream. Numbers, characters and line ends alike
 * become a wxString and pass through WriteString, which puts in the line ending of the current
 * mode, converts the text and writes it. A double is first split into a whole part and a fraction,
 * and FormatWhole prints both as digits. The static format functions touch no stream. Nothing is
 * put between two values: 12 followed by 34 gives "1234" unless the caller writes a separator.
 */
#include "wxCLocaleTextOutputStream.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The next double above the one nearest to 5e-17: half a unit of the sixteenth digit,
// so that a fraction such as 0.7 prints as 0.7000000000000000 and not 0.6999999999999999.
const double ROUNDING = 5.0000000000000005e-17;

// Writes the digits of a whole number (a double without fraction; padded with zeros in
// front to width digits when finite) and returns the end of what it wrote. Below 2^64
// the number converts exactly to an integer, whose digits are those "%.0f" prints.
char* FormatWhole(double value, int width, char* out)
{
    constexpr double TWO_TO_64 = 18446744073709551616.0;
    // A finite double has at most 309 integer digits.
    char digits[400];
    size_t count;
    if (!std::isfinite(value)) {
        count = static_cast<size_t>(std::snprintf(digits, sizeof(digits), "%s", std::isnan(value) ? "nan" : "inf"));
        // No padding here, or the fraction of an infinite value would come out as thirteen zeros
        // and "nan".
        width = 0;
    } else if (value >= 0 && value < TWO_TO_64) {
        // The cast to uint64_t is defined only below 2^64, so larger values go to snprintf; "%.0f"
        // prints no decimal point, so the locale cannot change that text either.
        count = static_cast<size_t>(std::to_chars(digits, digits + sizeof(digits), static_cast<uint64_t>(value)).ptr -
                                    digits);
    } else {
        count = static_cast<size_t>(std::snprintf(digits, sizeof(digits), "%.0f", value));
    }
    // The fraction of 0.05 arrives as 500000000000000, fifteen digits; without the zero added here
    // it would read as 0.5.
    for (size_t i = count; i < static_cast<size_t>(width); ++i)
        *out++ = '0';
    std::memcpy(out, digits, count);
    return out + count;
}

} // namespace

wxCLocaleTextOutputStream::wxCLocaleTextOutputStream(wxOutputStream& stream, wxEOL mode, const wxMBConv& conv)
    : m_output(stream), m_mode(wxEOL_UNIX), m_conv(conv.Clone())
{
    // Through SetMode, so that wxEOL_NATIVE is resolved here too.
    SetMode(mode);
}

wxCLocaleTextOutputStream::~wxCLocaleTextOutputStream() = default;

void wxCLocaleTextOutputStream::SetMode(wxEOL mode)
{
    // Native means a plain line feed on every platform, so the same data gives the same bytes
    // everywhere; GetMode never returns wxEOL_NATIVE.
    m_mode = mode == wxEOL_NATIVE ? wxEOL_UNIX : mode;
}

// The longest text is a sign, 309 digits, the point and 16 digits: 327 characters, within
// MAX_DOUBLE_TEXT.
size_t wxCLocaleTextOutputStream::FormatDouble(double d, char* text)
{
    // The sign comes off first because floor rounds down: -1.5 must split into 1 and 0.5, not
    // start from -2.
    const double a = std::fabs(d);
    // For infinity this is infinity minus infinity, a NaN, which is how "inf.nan" comes about.
    double f = a - std::floor(a) + ROUNDING;
    double whole;
    if (f >= 1) {
        whole = std::floor(a + 1);
        f -= 1;
    } else {
        whole = std::floor(a);
    }
    char* out = text;
    if (d < 0)
        *out++ = '-';
    out = FormatWhole(whole, 0, out);
    *out++ = '.';
    out = FormatWhole(std::floor(f * 1e16), 16, out);
    return static_cast<size_t>(out - text);
}

wxString wxCLocaleTextOutputStream::FormatDouble(double d)
{
    char text[MAX_DOUBLE_TEXT];
    return wxString::FromAscii(text, FormatDouble(d, text));
}

wxString wxCLocaleTextOutputStream::FormatFixed(double d, int decimals)
{
    char text[MAX_DOUBLE_TEXT];
    // Held to 20 decimals, the largest double still fits the buffer, so the result's error code
    // needs no look.
    const int precision = decimals < 0 ? 0 : (decimals > MAX_FIXED_DECIMALS ? MAX_FIXED_DECIMALS : decimals);
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), d, std::chars_format::fixed, precision);
    return wxString::FromAscii(text, static_cast<size_t>(end.ptr - text));
}

wxString wxCLocaleTextOutputStream::FormatGeneral(double d)
{
    char text[MAX_DOUBLE_TEXT];
    // Six significant digits: 1234567 gives "1.23457e+06" and 0.1 gives "0.1".
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), d, std::chars_format::general, 6);
    return wxString::FromAscii(text, static_cast<size_t>(end.ptr - text));
}

void wxCLocaleTextOutputStream::WriteDouble(double d)
{
    WriteString(FormatDouble(d));
}

// Expects line ends as a bare "\n": in DOS mode "\r\n" would become "\r\r\n".
void wxCLocaleTextOutputStream::WriteString(const wxString& text)
{
    wxString out;
    if (m_mode == wxEOL_MAC) {
        out = text;
        out.Replace(wxT("\n"), wxT("\r"));
    } else if (m_mode == wxEOL_DOS) {
        out = text;
        out.Replace(wxT("\n"), wxT("\r\n"));
    } else {
        out = text;
    }
    if (out.empty())
        return;
    size_t len = 0;
    // When the conversion fails, nothing of this text reaches the stream.
    const wxCharBuffer bytes = m_conv->cWC2MB(out.wc_str(), out.length(), &len);
    if (len > 0 && len != wxCONV_FAILED)
        m_output.Write(bytes.data(), len);
}

void wxCLocaleTextOutputStream::Write32(unsigned int value)
{
    WriteString(wxString::Format(wxT("%u"), value));
}

void wxCLocaleTextOutputStream::Write16(unsigned short value)
{
    WriteString(wxString::Format(wxT("%u"), static_cast<unsigned int>(value)));
}

void wxCLocaleTextOutputStream::Write8(unsigned char value)
{
    // Widened so that 65 is written as "65", not as the letter A.
    WriteString(wxString::Format(wxT("%u"), static_cast<unsigned int>(value)));
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::PutChar(wchar_t c)
{
    WriteString(wxString(c));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(const wchar_t* text)
{
    if (text)
        WriteString(wxString(text));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(const wxString& text)
{
    WriteString(text);
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(char c)
{
    WriteString(wxString::FromAscii(c));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(wchar_t c)
{
    WriteString(wxString(c));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(short value)
{
    WriteString(wxString::Format(wxT("%d"), static_cast<int>(value)));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(int value)
{
    WriteString(wxString::Format(wxT("%ld"), static_cast<long>(value)));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(unsigned short value)
{
    WriteString(wxString::Format(wxT("%u"), static_cast<unsigned int>(value)));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(unsigned int value)
{
    WriteString(wxString::Format(wxT("%lu"), static_cast<unsigned long>(value)));
    return *this;
}

wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(double value)
{
    WriteDouble(value);
    return *this;
}

// The float's own value is printed, not its shortest form: 0.1f gives 0.1000000014901161.
wxCLocaleTextOutputStream& wxCLocaleTextOutputStream::operator<<(float value)
{
    WriteDouble(static_cast<double>(value));
    return *this;
}

// Ends the line as the mode asks, but does not flush the stream.
wxCLocaleTextOutputStream& endl(wxCLocaleTextOutputStream& stream)
{
    return stream.PutChar(L'\n');
}
