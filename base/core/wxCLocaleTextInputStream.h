// Text reader whose numbers never depend on the user's locale.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>
#include <wx/strconv.h>

#include <cstdint>
#include <memory>

// Reads characters, words, lines and numbers from a byte stream through a character
// converter. Numbers are parsed by our own rules (a point as decimal separator), so a
// record written on one machine reads the same on any other.
class wxCLocaleTextInputStream
{
public:
    // The character returned by NextChar at the end of the stream (end of transmission).
    static constexpr wchar_t END_MARKER = 4;

    wxCLocaleTextInputStream(wxInputStream& stream, const wxString& separators, const wxMBConv& conv);
    ~wxCLocaleTextInputStream();
    wxCLocaleTextInputStream(const wxCLocaleTextInputStream&) = delete;
    wxCLocaleTextInputStream& operator=(const wxCLocaleTextInputStream&) = delete;

    wchar_t NextChar();
    wchar_t NextNonSeparators();
    bool EatEOL(const wchar_t& c);
    void UngetLast();

    wxString ReadLine();
    wxString ReadString() { return ReadLine(); }
    wxString ReadWord();

    uint32_t Read32(int base = 10);
    uint16_t Read16(int base = 10);
    uint8_t Read8(int base = 10);
    int32_t Read32S(int base = 10);
    int16_t Read16S(int base = 10);
    int8_t Read8S(int base = 10);
    double ReadDouble();

    static double String2Double(const wxString& text, wchar_t separator);

    wxCLocaleTextInputStream& operator>>(wxString& word);
    wxCLocaleTextInputStream& operator>>(wchar_t& c);
    wxCLocaleTextInputStream& operator>>(char& c);
    wxCLocaleTextInputStream& operator>>(short& value);
    wxCLocaleTextInputStream& operator>>(int& value);
    wxCLocaleTextInputStream& operator>>(unsigned short& value);
    wxCLocaleTextInputStream& operator>>(unsigned int& value);
    wxCLocaleTextInputStream& operator>>(double& value);
    wxCLocaleTextInputStream& operator>>(float& value);

private:
    bool IsSeparator(wchar_t c) const { return m_separators.Find(c) != wxNOT_FOUND; }
    // Parses the next word as a C-locale integer; false when there is none.
    bool ReadWordAsInteger(int base, bool is_signed, uint64_t& bits);
    wchar_t ReadLatin1Fallback(size_t collected);
    // The quick way through a line of plain ASCII; true when it read the whole line.
    bool ReadPlainLine(wxString& line);

    wxInputStream& m_input;
    wxString m_separators;
    char m_lastBytes[10];
    std::unique_ptr<wxMBConv> m_conv;
    bool m_conv_is_utf8;
};
