// The tracker's data records (<REC ... /> elements) turned into samples, the live log and
// the export rows.
#include "CGazePointData.h"

#include "GazeNumbers.h"

#include <wx/arrstr.h>

#include <cwchar>
#include <fstream>
#include <string>
#include <utility>

namespace {

// An element longer than this is no record of the tracker: it is dropped, not kept.
constexpr size_t MAX_PENDING_RECORD = 64 * 1024;

// One element's attributes, read in one pass: name="value" pairs after "<REC".
class RecordElement
{
public:
    RecordElement(const wchar_t* text, size_t length)
    {
        size_t i = 4; // past "<REC"
        while (i < length && m_count < MAX_ATTRIBUTES) {
            while (i < length && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\r' || text[i] == L'\n'))
                ++i;
            const size_t name = i;
            while (i < length && text[i] != L'=' && text[i] != L' ' && text[i] != L'"')
                ++i;
            if (i + 1 >= length || text[i] != L'=' || text[i + 1] != L'"') {
                // Not an attribute: step over one character and look again.
                ++i;
                continue;
            }
            const size_t name_end = i;
            i += 2;
            const size_t value = i;
            // Values are a few characters: looked through in place.
            while (i < length && text[i] != L'"')
                ++i;
            if (i == length)
                break;
            m_attributes[m_count++] = {text + name, name_end - name, text + value, i - value};
            ++i;
        }
    }

    // The value of attribute `name`; false when the element lacks it.
    // The first attribute of the name at or after the one after the last found (the tracker
    // sends them in the order they are asked for), else the first before it.
    template <size_t N> bool Find(const wchar_t (&name)[N], const wchar_t*& value, size_t& length) const
    {
        constexpr size_t name_length = N - 1;
        for (size_t step = 0; step < m_count; ++step) {
            size_t k = m_next + step;
            if (k >= m_count)
                k -= m_count;
            const Attribute& a = m_attributes[k];
            if (a.name_length == name_length && SameName(a.name, name, name_length)) {
                value = a.value;
                length = a.value_length;
                m_next = k + 1;
                return true;
            }
        }
        return false;
    }
    template <size_t N> float Number(const wchar_t (&name)[N]) const
    {
        const wchar_t* value = nullptr;
        size_t length = 0;
        if (!Find(name, value, length))
            return 0.0f;
        double number = 0.0;
        if (!gaze::ReadPlainDecimal(value, length, number))
            number = gaze::ReadNumber(value, length);
        return static_cast<float>(number);
    }
    // The text of attribute `name` into `text`; empty when the element lacks it.
    template <size_t N> void Text(const wchar_t (&name)[N], wxString& text) const
    {
        const wchar_t* value = nullptr;
        size_t length = 0;
        if (!Find(name, value, length))
            text.clear();
        else if (!std::wmemchr(value, L'&', length))
            text.assign(value, length);
        else
            text = Unescaped(value, length);
    }

private:
    // Names are a few characters: compared in place.
    static bool SameName(const wchar_t* a, const wchar_t* b, size_t length)
    {
        for (size_t k = 0; k < length; ++k) {
            if (a[k] != b[k])
                return false;
        }
        return true;
    }

    // The XML entities of an attribute value undone.
    static wxString Unescaped(const wchar_t* value, size_t length)
    {
        wxString text;
        text.reserve(length);
        for (size_t i = 0; i < length; ++i) {
            if (value[i] != L'&') {
                text += value[i];
                continue;
            }
            size_t end = i + 1;
            while (end < length && end - i < 12 && value[end] != L';')
                ++end;
            if (end >= length || value[end] != L';') {
                text += value[i];
                continue;
            }
            const std::wstring entity(value + i + 1, value + end);
            wchar_t c = 0;
            if (entity == L"amp")
                c = L'&';
            else if (entity == L"lt")
                c = L'<';
            else if (entity == L"gt")
                c = L'>';
            else if (entity == L"quot")
                c = L'"';
            else if (entity == L"apos")
                c = L'\'';
            else if (entity.size() > 1 && entity[0] == L'#')
                c = static_cast<wchar_t>(entity[1] == L'x' ? std::wcstol(entity.c_str() + 2, nullptr, 16)
                                                           : std::wcstol(entity.c_str() + 1, nullptr, 10));
            if (c == 0) {
                text += value[i];
                continue;
            }
            text += c;
            i = end;
        }
        return text;
    }

    static constexpr size_t MAX_ATTRIBUTES = 96;
    struct Attribute
    {
        const wchar_t* name;
        size_t name_length;
        const wchar_t* value;
        size_t value_length;
    };
    Attribute m_attributes[MAX_ATTRIBUTES];
    size_t m_count = 0;
    mutable size_t m_next = 0;
};

// A pupil diameter: diameter times scale while the tracker marks the pupil valid.
// The three are looked up in the tracker's order: diameter, scale, validity.
float Pupil(const RecordElement& record, const wchar_t (&diameter)[4], const wchar_t (&scale)[4],
            const wchar_t (&valid)[4])
{
    const float size = record.Number(diameter) * record.Number(scale);
    return static_cast<int>(record.Number(valid)) > 0 ? size : 0.0f;
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

void CGazePointData::ParseRecord(const wchar_t* element, size_t length, std::wofstream& log)
{
    const RecordElement record(element, length);
    // Filled in place: a sample's text is not copied again on its way into the record.
    CEyeTrackingData& d = m_gaze_data.emplace_back();
    d.m_time = record.Number(L"TIME");
    d.m_fpog_x = record.Number(L"FPOGX");
    d.m_fpog_y = record.Number(L"FPOGY");
    d.m_fpog_start = record.Number(L"FPOGS");
    d.m_fpog_duration = record.Number(L"FPOGD");
    d.m_fpog_id = record.Number(L"FPOGID");
    d.m_fpog_valid = record.Number(L"FPOGV");
    d.m_bpog_x = record.Number(L"BPOGX");
    d.m_bpog_y = record.Number(L"BPOGY");
    d.m_bpog_valid = record.Number(L"BPOGV");
    if (m_data_version == 1) {
        d.m_lpog_x = record.Number(L"LPOGX");
        d.m_lpog_y = record.Number(L"LPOGY");
        d.m_lpog_valid = record.Number(L"LPOGV");
        d.m_rpog_x = record.Number(L"RPOGX");
        d.m_rpog_y = record.Number(L"RPOGY");
        d.m_rpog_valid = record.Number(L"RPOGV");
        d.m_blink_id = record.Number(L"BKID");
        d.m_blink_duration = record.Number(L"BKDUR");
        d.m_blinks_per_minute = record.Number(L"BKPMIN");
    }
    record.Text(L"USER", d.m_user_data);
    d.m_left_pupil = Pupil(record, L"LPD", L"LPS", L"LPV");
    d.m_right_pupil = Pupil(record, L"RPD", L"RPS", L"RPV");
    // The sample is the recording's; the log is only its copy.
    if (log.is_open() && log.good())
        d.WriteData(log);
}

namespace {

constexpr size_t NOT_FOUND = static_cast<size_t>(-1);

// The first whole occurrence of `what` in text[from..length), or NOT_FOUND; its first
// character is looked for with the library's block search.
template <size_t N> size_t Find(const wchar_t* text, size_t length, size_t from, const wchar_t (&what)[N])
{
    constexpr size_t size = N - 1;
    while (from + size <= length) {
        const wchar_t* hit = std::wmemchr(text + from, what[0], length - from - size + 1);
        if (!hit)
            return NOT_FOUND;
        const size_t at = static_cast<size_t>(hit - text);
        if (std::wmemcmp(hit + 1, what + 1, size - 1) == 0)
            return at;
        from = at + 1;
    }
    return NOT_FOUND;
}

// The first "/>" in text[from..length), or NOT_FOUND. Its ">" is looked for: a record's
// paths and names hold many a "/" but no ">".
size_t FindRecordEnd(const wchar_t* text, size_t length, size_t from)
{
    size_t at = from + 1;
    while (at < length) {
        const wchar_t* hit = std::wmemchr(text + at, L'>', length - at);
        if (!hit)
            return NOT_FOUND;
        const size_t close = static_cast<size_t>(hit - text);
        if (text[close - 1] == L'/')
            return close - 1;
        at = close + 1;
    }
    return NOT_FOUND;
}

// How many characters at the end of text[at..length) may be the start of "<REC" cut by
// the text's end: 0 to 3.
size_t CutRecordStart(const wchar_t* text, size_t length, size_t at)
{
    for (size_t keep = 3; keep > 0; --keep) {
        if (length >= at + keep && std::wmemcmp(text + length - keep, L"<REC", keep) == 0)
            return keep;
    }
    return 0;
}

} // namespace

int CGazePointData::ParseEyeTrackingString(const wxString& text, std::wofstream& log)
{
    m_new_data = true;
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    if (m_pending_record.empty()) {
        ParseRecords(chars, length, 0, log);
        return 0;
    }
    const size_t rest = CompletePendingRecord(chars, length, log);
    if (rest != NOT_FOUND) {
        ParseRecords(chars, length, rest, log);
        return 0;
    }
    // The cut record with this text after it, searched as one text.
    wxString joined;
    joined.swap(m_pending_record);
    joined += text;
    ParseRecords(joined.wc_str(), joined.length(), 0, log);
    return 0;
}

size_t CGazePointData::CompletePendingRecord(const wchar_t* text, size_t length, std::wofstream& log)
{
    // The kept start is a whole "<REC" and neither it nor the text before the text's first
    // "/>" holds a "<" or an end that the joined text would find first; otherwise the
    // joined text is searched whole.
    const wchar_t* kept = m_pending_record.wc_str();
    const size_t kept_length = m_pending_record.length();
    if (kept_length < 4 || std::wmemcmp(kept, L"<REC", 4) != 0 || kept[kept_length - 1] == L'/'
        || std::wmemchr(kept + 1, L'<', kept_length - 1) || std::wmemchr(kept, L'>', kept_length))
        return NOT_FOUND;
    const size_t end = FindRecordEnd(text, length, 0);
    if (end == NOT_FOUND || std::wmemchr(text, L'<', end))
        return NOT_FOUND;
    std::wstring element;
    element.reserve(kept_length + end);
    element.append(kept, kept_length).append(text, end);
    m_pending_record.clear();
    ParseRecord(element.data(), element.size(), log);
    return end + 2;
}

void CGazePointData::ParseRecords(const wchar_t* text, size_t length, size_t at, std::wofstream& log)
{
    m_pending_record.clear();
    while (at < length) {
        const size_t start = Find(text, length, at, L"<REC");
        if (start == NOT_FOUND) {
            const size_t keep = CutRecordStart(text, length, at);
            m_pending_record.assign(text + length - keep, keep);
            break;
        }
        // The element's end, or the start of another record before it.
        const size_t end = FindRecordEnd(text, length, start + 4);
        const size_t next = Find(text, end == NOT_FOUND ? length : end, start + 4, L"<REC");
        // A record without its end, followed by another: the cut one is no sample.
        if (next != NOT_FOUND) {
            at = next;
            continue;
        }
        if (end == NOT_FOUND) {
            if (length - start <= MAX_PENDING_RECORD)
                m_pending_record.assign(text + start, length - start);
            break;
        }
        ParseRecord(text + start, end - start, log);
        at = end + 2;
    }
}

std::wofstream& CGazePointData::WriteHeader(std::wofstream& log)
{
    if (!log.good())
        return log;
    const UserEyeTrackingSettings& s = *m_user_settings;
    auto text = [](const wxString& value) { return gaze::Escape(value).ToStdWstring(); };
    log << L"BEGIN_GAZEPOINT_SETTINGS \n";
    if (m_start_time.IsValid())
        log << L"STARTTIME^" << m_start_time.Format(wxT("%Y-%m-%d^%H:%M:%S^%l")).ToStdWstring() << L"\n";
    log << L"SCREENSIZE^" << static_cast<int>(m_screen_left) << L"^" << static_cast<int>(m_screen_top) << L"^"
        << static_cast<int>(m_screen_height) << L"^" << static_cast<int>(m_screen_width) << L"^\n";
    log << L"EYETRACKERNAME^" << text(m_eyetracker_name) << L"^\n";
    log << L"EYETRACKER_SERIALNUMBER^" << text(m_eyetracker_serial_number) << L"^\n";
    log << L"EYETRACKER_API^" << text(m_eyetracker_api) << L"^\n";
    log << L"EYETRACKER_COMPANY^" << text(m_eyetracker_company) << L"^\n";
    log << L"USEREYETRACKERSETTING_DSPLY_SCALING^" << s.m_display_scaling << L"^\n";
    log << L"USEREYETRACKERSETTING_GAZE_DURATION^" << Wide(gaze::General(s.m_gaze_duration)) << L"^\n";
    log << L"USEREYETRACKERSETTING_CIRCLE_SIZE^" << s.m_circle_size << L"^\n";
    log << L"USEREYETRACKERSETTING_OUTLIER_FILTER^" << Wide(gaze::General(s.m_outlier_filter)) << L"^\n";
    log << L"USEREYETRACKERSETTING_TIME_OFFSET^" << Wide(gaze::General(s.m_time_offset)) << L"^\n";
    for (const EyeTrackingAOI& aoi : s.m_aoi)
        log << L"USEREYETRACKERSETTING_AOI^" << aoi.m_kind << L"^" << Wide(gaze::General(aoi.m_x1)) << L"^"
            << Wide(gaze::General(aoi.m_y1)) << L"^" << Wide(gaze::General(aoi.m_x2)) << L"^"
            << Wide(gaze::General(aoi.m_y2)) << L"^\n";
    log << L"END_GAZEPOINT_SETTINGS \n";
    log << L"BEGIN_GAZEPOINTv2_DATA \n";
    return log;
}

std::wofstream& CEyeTrackingData::WriteData(std::wofstream& log) const
{
    std::string line = gaze::General(m_time) + "^";
    for (float value : {m_fpog_x, m_fpog_y, m_fpog_start, m_fpog_duration})
        line += gaze::Fixed(value, 5) + "^";
    line += gaze::Fixed(m_fpog_id, 0) + "^" + gaze::Fixed(m_fpog_valid, 0) + "^";
    line += gaze::Fixed(m_bpog_x, 5) + "^" + gaze::Fixed(m_bpog_y, 5) + "^" + gaze::Fixed(m_bpog_valid, 0) + "^";
    std::wstring wide = Wide(line) + gaze::Escape(m_user_data).ToStdWstring() + L"^";
    wide += Wide(gaze::Fixed(m_left_pupil, 3)) + L"^" + Wide(gaze::Fixed(m_right_pupil, 3)) + L"^\n";
    log << wide;
    return log;
}

int CGazePointData::CreateEyeTrackingExportVector()
{
    m_export_vector.clear();
    CEyeTrackingExport row;
    wxString previous = wxT("No-Image");
    bool seen = false;
    for (const CEyeTrackingData& sample : m_gaze_data) {
        if (!sample.m_user_data.Contains(wxT("IMAGE:")))
            continue;
        const wxArrayString fields = wxSplit(sample.m_user_data, ':', '\0');
        const wxString name = fields.size() > 3 ? fields[3] : wxString();
        if (name != previous) {
            if (seen) {
                row.m_image_name = previous;
                m_export_vector.push_back(row);
                row.Reset();
            }
            seen = true;
        }
        previous = name;
    }
    return 0;
}
