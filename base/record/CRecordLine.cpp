#include "CRecordLine.h"

#include "wxCLocaleTextInputStream.h"

#include <algorithm>

namespace {

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Moves i past a run of digits; true when there was at least one.
bool SkipDigits(const wxString& text, size_t& i)
{
    const size_t start = i;
    while (i < text.length() && IsDigit(text[i]))
        ++i;
    return i > start;
}

} // namespace

std::vector<wxString> CRecordLine::SplitFields(const wxString& line)
{
    return SplitFields(line, ':');
}

std::vector<wxString> CRecordLine::SplitFields(const wxString& line, wxUniChar separator)
{
    // Readers split every line of long records: each field is made once, in place.
    const wchar_t* text = line.wc_str();
    const size_t length = line.length();
    const wchar_t mark = static_cast<wchar_t>(separator.GetValue());
    std::vector<wxString> fields;
    fields.reserve(static_cast<size_t>(std::count(text, text + length, mark)) + 1);
    size_t begin = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == mark) {
            fields.emplace_back(text + begin, i - begin);
            begin = i + 1;
        }
    }
    if (begin < length)
        fields.emplace_back(text + begin, length - begin);
    return fields;
}

std::vector<wxString> CRecordLine::SplitValueFields(const wxString& line, wxUniChar separator)
{
    std::vector<wxString> fields = SplitFields(line, separator);
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
}

wxString CRecordLine::KeywordField(const wxString& line)
{
    const int colon = line.Find(':');
    return colon == wxNOT_FOUND ? line : line.Left(static_cast<size_t>(colon));
}

bool CRecordLine::LeadingInteger(const wxString& text, int64_t& value)
{
    size_t i = 0;
    const size_t len = text.length();
    while (i < len && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < len && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= len || !IsDigit(text[i]))
        return false;
    uint64_t magnitude = 0;
    while (i < len && IsDigit(text[i])) {
        magnitude = magnitude * 10u + static_cast<uint64_t>(text[i].GetValue() - '0');
        ++i;
    }
    value = static_cast<int64_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

int CRecordLine::ToInt(const wxString& text, int fallback)
{
    int64_t value = 0;
    if (!LeadingInteger(text, value))
        return fallback;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int CRecordLine::FieldInt(const std::vector<wxString>& fields, size_t index, int fallback)
{
    return index < fields.size() ? ToInt(fields[index], fallback) : fallback;
}

double CRecordLine::FieldDouble(const std::vector<wxString>& fields, size_t index)
{
    return index < fields.size() ? wxCLocaleTextInputStream::String2Double(fields[index], '.') : 0.0;
}

wxString CRecordLine::FieldText(const std::vector<wxString>& fields, size_t index)
{
    return index < fields.size() ? TrimLeading(fields[index]) : wxString();
}

bool CRecordLine::IsPlainNumber(const wxString& text)
{
    size_t i = 0;
    const size_t len = text.length();
    if (i < len && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = SkipDigits(text, i);
    if (i < len && text[i] == '.') {
        ++i;
        digits = SkipDigits(text, i) || digits;
    }
    if (!digits)
        return false;
    if (i < len && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < len && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (!SkipDigits(text, i))
            return false;
    }
    return i == len;
}

bool CRecordLine::IsWholeNumber(const wxString& text, int32_t& value)
{
    size_t i = 0;
    const size_t len = text.length();
    if (i < len && (text[i] == '-' || text[i] == '+'))
        ++i;
    const size_t digits_start = i;
    if (!SkipDigits(text, i) || i != len || len - digits_start > 10)
        return false;
    int64_t wide = 0;
    if (!LeadingInteger(text, wide) || wide < INT32_MIN || wide > INT32_MAX)
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

wxString CRecordLine::TrimLeading(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && IsBlank(text[i]))
        ++i;
    return text.Mid(i);
}

wxString CRecordLine::ToFieldText(const wxString& text)
{
    wxString out(text);
    for (wxString::iterator it = out.begin(); it != out.end(); ++it) {
        if (*it == ':' || *it == '\n' || *it == '\r')
            *it = ' ';
    }
    return out;
}

namespace {

// Three whole numbers separated by `separator`, such as "2021-03-04" or "09:15:00".
bool ThreeWholeNumbers(const wxString& text, wxUniChar separator, int32_t numbers[3])
{
    const std::vector<wxString> parts = CRecordLine::SplitFields(text, separator);
    if (parts.size() != 3)
        return false;
    for (size_t k = 0; k < 3; ++k) {
        if (!CRecordLine::IsWholeNumber(parts[k], numbers[k]))
            return false;
    }
    return true;
}

} // namespace

// The local time of a date "YYYY-MM-DD" and a time of day "HH:MM:SS"; invalid when
// either does not read as one.
wxDateTime CRecordLine::ParseDateTime(const wxString& date, const wxString& time)
{
    int32_t ymd[3];
    int32_t hms[3];
    if (!ThreeWholeNumbers(date, '-', ymd) || !ThreeWholeNumbers(time, ':', hms))
        return wxDateTime();
    const int year = ymd[0], month = ymd[1], day = ymd[2];
    if (month < 1 || month > 12 || day < 1 || year < 1 || year > 9999 ||
        day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year))
        return wxDateTime();
    if (hms[0] < 0 || hms[0] > 23 || hms[1] < 0 || hms[1] > 59 || hms[2] < 0 || hms[2] > 59)
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hms[0]), static_cast<wxDateTime::wxDateTime_t>(hms[1]),
                      static_cast<wxDateTime::wxDateTime_t>(hms[2]));
}
