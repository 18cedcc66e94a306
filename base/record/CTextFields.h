// Field conversions shared by the line-by-line record readers and writers.
#pragma once

#include "CRecordLine.h"

#include <wx/string.h>

#include <cstdint>
#include <limits>

// Turns the tokens of a record line into field values, and free texts into text that
// cannot break a line of separated fields. A token that holds no number leaves its field
// as it was, so a damaged line never puts an undefined value into a record.
class CTextFields
{
public:
    CTextFields() = delete;

    // field = the leading integer of text, clamped to the field's range; unchanged when
    // the text holds no leading integer.
    template <class T> static bool ReadInteger(const wxString& text, T& field)
    {
        int64_t value = 0;
        if (!CRecordLine::LeadingInteger(text, value))
            return false;
        int64_t low = 0;
        int64_t high = INT64_MAX;
        if constexpr (std::numeric_limits<T>::is_signed) {
            low = static_cast<int64_t>(std::numeric_limits<T>::min());
            high = static_cast<int64_t>(std::numeric_limits<T>::max());
        } else if constexpr (sizeof(T) < sizeof(int64_t)) {
            high = static_cast<int64_t>(std::numeric_limits<T>::max());
        }
        field = static_cast<T>(value < low ? low : (value > high ? high : value));
        return true;
    }

    // field = the decimal value of text with a point as separator; unchanged when the text
    // holds no digit at all.
    static bool ReadDecimal(const wxString& text, double& field);
    static bool ReadDecimal(const wxString& text, float& field);
    // field = the decimal number (a point as separator) at the start of text, after blanks
    // and tabs, whatever follows it; unchanged when text does not begin with a number.
    static bool ReadLeadingDecimal(const wxString& text, double& field);
    static bool ReadLeadingDecimal(const wxString& text, float& field);

    static bool HasDigit(const wxString& text);

    // text with every character of characters replaced by a blank.
    static wxString Blanked(const wxString& text, const wxString& characters);
    // The text with its line breaks (CR and LF) as blanks, fit for a one-line field.
    static wxString OneLine(const wxString& text) { return Blanked(text, wxT("\r\n")); }

    // The free-text rule of records read line by line: a line end inside a text (CR, LF or
    // CR LF) is written as 0x1C, so that the text stays on its line, and read back as a line
    // feed.
    inline static const wxUniChar LINE_END_MARK{0x1C};
    static wxString LineEndsMarked(const wxString& text);
    static wxString LineEndsRestored(const wxString& text);
};
