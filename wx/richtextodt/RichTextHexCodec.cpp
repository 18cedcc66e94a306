#include "RichTextHexCodec.h"

#include <algorithm>

namespace {

const wchar_t hexArray[] = L"0123456789ABCDEF";

wchar_t* PutByte(wchar_t* out, unsigned byte)
{
    out[0] = hexArray[byte / 16];
    out[1] = hexArray[byte % 16];
    return out + 2;
}

// Characters beyond one byte keep their value through their UTF-8 bytes; a value that no
// character has becomes the replacement character.
wchar_t* PutUtf8(wchar_t* out, unsigned long c)
{
    if (c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x800) {
        out = PutByte(out, 0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out = PutByte(out, 0xE0 | (c >> 12));
        out = PutByte(out, 0x80 | ((c >> 6) & 0x3F));
    } else {
        out = PutByte(out, 0xF0 | (c >> 18));
        out = PutByte(out, 0x80 | ((c >> 12) & 0x3F));
        out = PutByte(out, 0x80 | ((c >> 6) & 0x3F));
    }
    return PutByte(out, 0x80 | (c & 0x3F));
}

unsigned DigitValue(wchar_t digit)
{
    const unsigned long code = static_cast<unsigned long>(digit);
    return static_cast<unsigned>(code > 64 ? (code + 9) % 16 : code % 16);
}

// Four UTF-8 bytes at most per character.
const size_t MAX_DIGITS_PER_CHARACTER = 8;

} // namespace

wxString wxRichTextStringToHex(const wxString& text)
{
    const wchar_t* in = text.wc_str();
    const size_t length = text.length();
    size_t wide = 0;
    for (size_t i = 0; i < length; ++i)
        wide += static_cast<unsigned long>(in[i]) > 255;
    wxString hex;
    hex.reserve(2 * length + wide * (MAX_DIGITS_PER_CHARACTER - 2));
    // The digits of up to 256 characters at a time go through a buffer that stays in the
    // cache, then onto the result.
    const size_t CHUNK = 256;
    wchar_t digits[CHUNK * MAX_DIGITS_PER_CHARACTER];
    for (size_t start = 0; start < length; start += CHUNK) {
        const size_t stop = std::min(length, start + CHUNK);
        wchar_t* put = digits;
        for (size_t i = start; i < stop; ++i) {
            const unsigned long c = static_cast<unsigned long>(in[i]);
            put = c < 256 ? PutByte(put, static_cast<unsigned>(c)) : PutUtf8(put, c);
        }
        hex.append(digits, static_cast<size_t>(put - digits));
    }
    return hex;
}

wxString wxRichTextHexToString(const wxString& hex)
{
    const wchar_t* in = hex.wc_str();
    const size_t length = hex.length() / 2;
    wxString text;
    {
        wxStringBufferLength buffer(text, length);
        wchar_t* const out = buffer;
        for (size_t i = 0; i < length; ++i)
            out[i] = static_cast<wchar_t>(DigitValue(in[2 * i]) * 16 + DigitValue(in[2 * i + 1]));
        buffer.SetLength(length);
    }
    return text;
}
