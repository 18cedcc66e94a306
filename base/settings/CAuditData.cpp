#include "CAuditData.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

const wxString CAuditData::m_audit_categories[CAuditData::NUM_CATEGORIES] = {
    wxT("File"), wxT("Block"), wxT("Channel"), wxT("Mark"), wxT("Settings"),
};

CAuditDataItem::CAuditDataItem()
{
    Reset();
}

void CAuditDataItem::Reset()
{
    m_user_name.clear();
    m_time = wxDateTime::Now();
    m_time_text.clear();
    m_category.clear();
    m_message.clear();
}

namespace {

const wxChar AUDIT_FIELD_SEPARATOR = wxChar(0x1D);

// The file's text: a byte-order mark names its encoding, otherwise UTF-8, and bytes that are
// not UTF-8 are taken as ISO-8859-1.
wxString AuditFileText(const std::string& bytes)
{
    static const unsigned char UTF8_BOM[] = {0xEF, 0xBB, 0xBF};
    const auto starts = [&bytes](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < mark.size())
            return false;
        size_t i = 0;
        for (unsigned char c : mark) {
            if (static_cast<unsigned char>(bytes[i++]) != c)
                return false;
        }
        return true;
    };
    if (starts({UTF8_BOM[0], UTF8_BOM[1], UTF8_BOM[2]}))
        return wxString::FromUTF8(bytes.data() + 3, bytes.size() - 3);
    if (starts({0xFF, 0xFE}))
        return wxString(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2);
    if (starts({0xFE, 0xFF}))
        return wxString(bytes.data() + 2, wxMBConvUTF16BE(), bytes.size() - 2);
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty())
        return text;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// The lines of a text: "\n", "\r" and "\r\n" end a line; the end of the last line adds none.
std::vector<wxString> AuditFileLines(const wxString& text)
{
    std::vector<wxString> lines;
    wxString line;
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
        auto next = it;
        if (c == '\r' && ++next != text.end() && *next == '\n')
            it = next;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The fields of a line at each 0x1D; a separator at the very end gives no further field.
std::vector<wxString> AuditLineFields(const wxString& line)
{
    std::vector<wxString> fields(1);
    for (const wxUniChar c : line) {
        if (c == AUDIT_FIELD_SEPARATOR)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (fields.size() > 1 && fields.back().empty())
        fields.pop_back();
    return fields;
}

// The C library's time text ("Wed Jun 30 21:49:08 1993"), else any form the toolkit reads.
bool ParseAuditTime(const wxString& text, wxDateTime& time)
{
    if (text.empty())
        return false;
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char weekday[4] = {}, month[4] = {};
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (std::sscanf(utf8.data(), "%3s %3s %d %d:%d:%d %d", weekday, month, &day, &hour, &minute, &second, &year) == 7) {
        for (int m = 0; m < 12; ++m) {
            if (std::strcmp(month, MONTHS[m]) != 0)
                continue;
            if (day < 1 || day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(m), year) || hour > 23 ||
                minute > 59 || second > 60 || hour < 0 || minute < 0 || second < 0)
                return false;
            time.Set(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(m), year,
                     static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                     static_cast<wxDateTime::wxDateTime_t>(std::min(second, 59)));
            return time.IsValid();
        }
        return false;
    }
    wxDateTime parsed;
    wxString::const_iterator end;
    if (!parsed.ParseDateTime(text, &end) || end != text.end())
        return false;
    time = parsed;
    return true;
}

} // namespace

bool CAuditData::ReadAuditDataFile(const wxString& filename)
{
    m_items.clear();
    if (filename.empty())
        return false;
    std::string bytes;
    {
        wxLogNull quiet;
        wxFFile file(filename, wxT("rb"));
        if (!file.IsOpened())
            return true;
        char buffer[65536];
        size_t got = 0;
        while ((got = file.Read(buffer, sizeof(buffer))) > 0)
            bytes.append(buffer, got);
        if (file.Error())
            return true;
    }
    for (const wxString& line : AuditFileLines(AuditFileText(bytes))) {
        CAuditDataItem item;
        const std::vector<wxString> fields = AuditLineFields(line);
        if (fields.size() > 0)
            item.m_user_name = fields[0];
        if (fields.size() > 1) {
            item.m_time_text = fields[1];
            ParseAuditTime(item.m_time_text, item.m_time);
        }
        if (fields.size() > 2)
            item.m_category = fields[2];
        if (fields.size() > 3)
            item.m_message = fields[3];
        m_items.push_back(item);
    }
    return true;
}
