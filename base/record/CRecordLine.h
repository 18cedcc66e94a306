// Field helpers shared by the readers and writers of colon-separated record lines.
#pragma once

#include <wx/stream.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// A record line holds a keyword and its values separated by colons. These helpers split
// such a line, find its keyword field, convert its fields and make free texts fit for a
// field, the same way for every record that uses the form.
class CRecordLine
{
public:
    CRecordLine() = delete;

    // The group separator 0x1D, between the fields of records whose fields hold free text.
    inline static const wxUniChar GROUP_SEPARATOR{0x1D};

    // The fields of a line split at every colon: an empty field between two colons counts,
    // an empty text after the final colon forms no field. Field 0 is the keyword field.
    static std::vector<wxString> SplitFields(const wxString& line);
    // The fields of a line split at every separator, without the empty fields after the
    // last non-empty one: "a^b^" gives two fields, "^b" two with the first empty, "a^^"
    // one and the empty line none.
    static std::vector<wxString> SplitValueFields(const wxString& line, wxUniChar separator);
    // The same split at another separator character (a comma, the group separator 0x1D).
    static std::vector<wxString> SplitFields(const wxString& line, wxUniChar separator);

    // The text before the first colon, or the whole line when it has none. Readers look
    // for their keywords here only, so that a title or a mark text holding a keyword never
    // passes for that keyword's line.
    static wxString KeywordField(const wxString& line);

    // The leading decimal integer of text after blanks and tabs, with an optional sign.
    // False when no digit follows; digits beyond 64 bits wrap, so the low bits are exact.
    static bool LeadingInteger(const wxString& text, int64_t& value);

    // The low 32 bits of the leading integer of text, or fallback when it has none.
    static int ToInt(const wxString& text, int fallback);

    // The field at index as ToInt reads it, or fallback when the line has no such field.
    static int FieldInt(const std::vector<wxString>& fields, size_t index, int fallback);
    // The field at index as a decimal number with a point, or 0 when missing.
    static double FieldDouble(const std::vector<wxString>& fields, size_t index);
    // The field at index without its leading blanks, or an empty text when missing.
    static wxString FieldText(const std::vector<wxString>& fields, size_t index);

    // True when text is one decimal number with a point as separator (optional sign,
    // digits, point, digits, exponent) and nothing else.
    static bool IsPlainNumber(const wxString& text);
    // True when text is one decimal integer (optional sign, digits) and nothing else, and
    // fits in 32 signed bits; value then holds it.
    static bool IsWholeNumber(const wxString& text, int32_t& value);
    // The local time of a date "YYYY-MM-DD" and a time of day "HH:MM:SS" (whole seconds);
    // invalid when either does not read as one or names no real day or time.
    static wxDateTime ParseDateTime(const wxString& date, const wxString& time);

    // True when the line a reader just took from in is empty because in has no more text.
    static bool IsEndOfText(const wxString& line, const wxInputStream& in)
    {
        return line.empty() && (in.Eof() || !in.IsOk());
    }

    // text with its leading blanks and tabs removed.
    static wxString TrimLeading(const wxString& text);

    // A free text made fit for a colon-separated field: every colon and line break becomes
    // a blank, since the readers split at every colon and read one line at a time.
    static wxString ToFieldText(const wxString& text);
};
