// Text writer whose numbers never depend on the user's locale.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>
#include <wx/strconv.h>
#include <wx/txtstrm.h> // wxEOL

#include <memory>

// Writes characters, lines and numbers to a byte stream through a character converter.
// Every double is written with a point and exactly sixteen digits after it, so that the
// text never depends on the user's locale.
class wxCLocaleTextOutputStream
{
public:
    wxCLocaleTextOutputStream(wxOutputStream& stream, wxEOL mode, const wxMBConv& conv);
    virtual ~wxCLocaleTextOutputStream();
    wxCLocaleTextOutputStream(const wxCLocaleTextOutputStream&) = delete;
    wxCLocaleTextOutputStream& operator=(const wxCLocaleTextOutputStream&) = delete;

    virtual void WriteDouble(double d);
    virtual void WriteString(const wxString& text);

    // The text WriteDouble writes for d.
    static wxString FormatDouble(double d);
    // The same text as ASCII characters into text, which holds MAX_DOUBLE_TEXT of them; the
    // number of characters written (no terminating zero).
    static constexpr size_t MAX_DOUBLE_TEXT = 400;
    static size_t FormatDouble(double d, char* text);
    // What printf writes in the C locale for "%.<decimals>f" (decimals held to 0 to 20)
    // and for "%g", whatever the user's locale.
    static constexpr int MAX_FIXED_DECIMALS = 20;
    static wxString FormatFixed(double d, int decimals);
    static wxString FormatGeneral(double d);

    void SetMode(wxEOL mode);
    wxEOL GetMode() const { return m_mode; }

    void Write32(unsigned int value);
    void Write16(unsigned short value);
    void Write8(unsigned char value);
    wxCLocaleTextOutputStream& PutChar(wchar_t c);

    wxCLocaleTextOutputStream& operator<<(const wchar_t* text);
    wxCLocaleTextOutputStream& operator<<(const wxString& text);
    wxCLocaleTextOutputStream& operator<<(char c);
    wxCLocaleTextOutputStream& operator<<(wchar_t c);
    wxCLocaleTextOutputStream& operator<<(short value);
    wxCLocaleTextOutputStream& operator<<(int value);
    wxCLocaleTextOutputStream& operator<<(unsigned short value);
    wxCLocaleTextOutputStream& operator<<(unsigned int value);
    wxCLocaleTextOutputStream& operator<<(double value);
    wxCLocaleTextOutputStream& operator<<(float value);
    wxCLocaleTextOutputStream& operator<<(wxCLocaleTextOutputStream& (*manipulator)(wxCLocaleTextOutputStream&))
    {
        return manipulator(*this);
    }

private:
    wxOutputStream& m_output;
    wxEOL m_mode;
    std::unique_ptr<wxMBConv> m_conv;
};

wxCLocaleTextOutputStream& endl(wxCLocaleTextOutputStream& stream);
