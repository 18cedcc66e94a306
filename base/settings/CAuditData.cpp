#include "CAuditData.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <ctime>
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

// Calls `line` with the start and length of each line of the text: "\n", "\r" and "\r\n" end
// a line; the end of the last line adds none.
template <class LineFunction> void ForEachAuditLine(const wxString& text, LineFunction line)
{
    const wxStringCharType* const begin = text.wx_str();
    const wxStringCharType* const end = begin + text.length();
    const wxStringCharType* start = begin;
    for (const wxStringCharType* p = begin; p != end; ++p) {
        if (*p != '\n' && *p != '\r')
            continue;
        line(start, static_cast<size_t>(p - start));
        if (*p == '\r' && p + 1 != end && p[1] == '\n')
            ++p;
        start = p + 1;
    }
    if (start != end)
        line(start, static_cast<size_t>(end - start));
}

// The first four fields of a line at each 0x1D; a separator at the very end gives no further
// field, and fields after the fourth are dropped.
int AuditLineFields(const wxStringCharType* line, size_t length, wxString fields[4])
{
    const wxStringCharType* const end = line + length;
    int count = 0;
    const wxStringCharType* start = line;
    for (const wxStringCharType* p = line; count < 4; ++p) {
        if (p != end && *p != AUDIT_FIELD_SEPARATOR)
            continue;
        fields[count++].assign(start, static_cast<size_t>(p - start));
        if (p == end || p + 1 == end)
            break;
        start = p + 1;
    }
    return count;
}

// The local times of one day, found once: the seconds from the epoch at the day's local
// midnight as if no clock change happened that day, and whether one did.
class AuditDayClock
{
public:
    // Seconds from the epoch of a local date and time; -1 when it has none.
    std::time_t Seconds(int year, int month, int day, int hour, int minute, int second)
    {
        const long key = (static_cast<long>(year) * 12 + month) * 32 + day;
        if (key != m_key) {
            m_key = key;
            const std::time_t midnight = LocalSeconds(year, month, day, 0, 0, 0);
            const std::time_t last = LocalSeconds(year, month, day, 23, 59, 59);
            m_midnight = midnight;
            m_uniform = midnight != -1 && last == midnight + 86399;
        }
        if (m_uniform)
            return m_midnight + hour * 3600 + minute * 60 + second;
        return LocalSeconds(year, month, day, hour, minute, second);
    }

private:
    static std::time_t LocalSeconds(int year, int month, int day, int hour, int minute, int second)
    {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        return std::mktime(&local);
    }

    long m_key = -1;
    std::time_t m_midnight = -1;
    bool m_uniform = false;
};

// A decimal number of 1 to `most` digits at p, blanks before it skipped; p moves past it.
bool AuditTimeNumber(const wxStringCharType*& p, const wxStringCharType* end, int most, int& value)
{
    while (p != end && *p == ' ')
        ++p;
    int digits = 0;
    value = 0;
    while (p != end && *p >= '0' && *p <= '9' && digits < most) {
        value = value * 10 + (*p++ - '0');
        ++digits;
    }
    return digits > 0;
}

// The C library's time text ("Wed Jun 30 21:49:08 1993").
bool ParseCtimeText(const wxString& text, AuditDayClock& clock, wxDateTime& time)
{
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const wxStringCharType* p = text.wx_str();
    const wxStringCharType* const end = p + text.length();
    if (end - p < 8 || p[3] != ' ' || p[7] != ' ')
        return false;
    int month = -1;
    for (int m = 0; m < 12 && month < 0; ++m) {
        if (p[4] == MONTHS[m][0] && p[5] == MONTHS[m][1] && p[6] == MONTHS[m][2])
            month = m;
    }
    p += 8;
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    if (month < 0 || !AuditTimeNumber(p, end, 2, day) || p == end || *p++ != ' ' || !AuditTimeNumber(p, end, 2, hour) ||
        p == end || *p++ != ':' || !AuditTimeNumber(p, end, 2, minute) || p == end || *p++ != ':' ||
        !AuditTimeNumber(p, end, 2, second) || p == end || *p++ != ' ' || !AuditTimeNumber(p, end, 9, year) || p != end)
        return false;
    if (day < 1 || day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), year) || hour > 23 ||
        minute > 59 || second > 60)
        return false;
    const std::time_t seconds = clock.Seconds(year, month, day, hour, minute, std::min(second, 59));
    if (seconds == -1)
        return false;
    time = wxDateTime(seconds);
    return time.IsValid();
}

// The C library's time text, else any form the toolkit reads.
bool ParseAuditTime(const wxString& text, AuditDayClock& clock, wxDateTime& time)
{
    if (text.empty())
        return false;
    if (ParseCtimeText(text, clock, time))
        return true;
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
    // Every item starts at the moment of reading, taken once.
    const CAuditDataItem fresh;
    AuditDayClock clock;
    wxString fields[4];
    ForEachAuditLine(AuditFileText(bytes), [&](const wxStringCharType* line, size_t length) {
        m_items.push_back(fresh);
        CAuditDataItem& item = m_items.back();
        const int count = AuditLineFields(line, length, fields);
        if (count > 0)
            item.m_user_name = fields[0];
        if (count > 1) {
            item.m_time_text = fields[1];
            ParseAuditTime(item.m_time_text, clock, item.m_time);
        }
        if (count > 2)
            item.m_category = fields[2];
        if (count > 3)
            item.m_message = fields[3];
    });
    return true;
}
