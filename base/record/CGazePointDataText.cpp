// The eye-tracker record's text form: the settings lines, then the samples.
#include "CGazePointData.h"

#include "CProgressSink.h"
#include "GazeNumbers.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <utility>

namespace {

// Counted in lines read from the data part, so lines that ReadSample drops count too.
constexpr int PROGRESS_LINES = 10000;

double Number(const wxString& text)
{
    return gaze::ReadNumber(text.wc_str(), text.length());
}

// The leading integer of the text; 0 without one.
int Integer(const wxString& text)
{
    long value = 0;
    // Only the sign and the digits after leading blanks are collected, because ToLong refuses text
    // with anything behind the number: " -12.7" gives "-12" and so -12. A lone sign, or a number
    // too large for a long, makes ToLong fail and gives 0.
    wxString digits;
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        digits += text[i++];
    while (i < text.length() && text[i] >= '0' && text[i] <= '9')
        digits += text[i++];
    return digits.ToLong(&value) ? static_cast<int>(value) : 0;
}

// A line with too few fields reads as if the missing ones were empty, so callers index without
// checking the size. The empty string is static because a reference to it is returned; any other
// result lives only as long as the fields.
const wxString& Field(const std::vector<wxString>& fields, size_t i)
{
    static const wxString none;
    return i < fields.size() ? fields[i] : none;
}

float FieldNumber(const std::vector<wxString>& fields, size_t i)
{
    return static_cast<float>(Number(Field(fields, i)));
}

// "2019-04-01", "13:05:07" and "042" as local time; invalid when the date does not parse.
wxDateTime StartTime(const wxString& date, const wxString& time, const wxString& milliseconds)
{
    long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const wxArrayString ymd = wxSplit(date, '-');
    const wxArrayString hms = wxSplit(time, ':');
    // The month must be in 1 to 12 before it is turned into the enumeration below.
    if (ymd.size() != 3 || !ymd[0].ToLong(&year) || !ymd[1].ToLong(&month) || !ymd[2].ToLong(&day) || month < 1 ||
        month > 12 || day < 1 || day > 31)
        return wxDateTime();
    // Parts missing from the time stay 0: "13:05" gives 13:05:00.
    if (hms.size() >= 1)
        hms[0].ToLong(&hour);
    if (hms.size() >= 2)
        hms[1].ToLong(&minute);
    if (hms.size() >= 3)
        hms[2].ToLong(&second);
    // Read as decimal despite a leading zero, so "042" is 42. A missing field gives 0 and "1500"
    // is held at 999.
    const int ms = std::max(0, std::min(999, Integer(milliseconds)));
    // wxDateTime counts months from January as 0, so "04" becomes 3, April.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
                      static_cast<int>(year), static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute), static_cast<wxDateTime::wxDateTime_t>(second),
                      static_cast<wxDateTime::wxDateTime_t>(ms));
}

// The value is written as it stands, so free text must be escaped by the caller, or a "^" in it
// would shift the fields.
void PutSetting(wxCLocaleTextOutputStream& out, const wchar_t* keyword, const wxString& value)
{
    out << keyword << wxT("^") << value << wxT("^") << wxT("\n");
}

} // namespace

// Saving also changes the record: the packed switches are stored in the shared settings and the
// layout becomes 2. The settings must come before the samples, since ReadFile goes through the
// stream once, in that order.
int CGazePointData::WriteFile(wxOutputStream& stream)
{
    wxCLocaleTextOutputStream out(stream, wxEOL_NATIVE, wxConvUTF8);
    const UserEyeTrackingSettings& s = *m_user_settings;
    out << wxT("BEGIN_GAZEPOINT_SETTINGS\n");
    // An unset start time writes no line, and reading such a text leaves the reader's start time
    // as it was. The format itself holds the separators: STARTTIME^2019-04-01^13:05:07^042.
    if (m_start_time.IsValid())
        out << wxT("STARTTIME^") << m_start_time.Format(wxT("%Y-%m-%d^%H:%M:%S^%l")) << wxT("\n");
    // Height goes before width, the order ReadSettingsLine expects. The casts cut off fractions.
    out << wxT("SCREENSIZE^") << static_cast<int>(m_screen_left) << wxT("^") << static_cast<int>(m_screen_top)
        << wxT("^") << static_cast<int>(m_screen_height) << wxT("^") << static_cast<int>(m_screen_width) << wxT("^\n");
    PutSetting(out, wxT("EYETRACKERNAME"), gaze::Escape(m_eyetracker_name));
    PutSetting(out, wxT("EYETRACKER_SERIALNUMBER"), gaze::Escape(m_eyetracker_serial_number));
    PutSetting(out, wxT("EYETRACKER_API"), gaze::Escape(m_eyetracker_api));
    PutSetting(out, wxT("EYETRACKER_COMPANY"), gaze::Escape(m_eyetracker_company));
    out << wxT("USEREYETRACKERSETTING_DSPLY_SCALING^") << static_cast<int>(s.m_display_scaling) << wxT("^\n");
    out << wxT("USEREYETRACKERSETTING_GAZE_DURATION^") << s.m_gaze_duration << wxT("^\n");
    out << wxT("USEREYETRACKERSETTING_CIRCLE_SIZE^") << static_cast<int>(s.m_circle_size) << wxT("^\n");
    out << wxT("USEREYETRACKERSETTING_OUTLIER_FILTER^") << s.m_outlier_filter << wxT("^\n");
    out << wxT("USEREYETRACKERSETTING_TIME_OFFSET^") << s.m_time_offset << wxT("^\n");
    out << wxT("USEREYETRACKERSETTING_HEATMAP_MAX^") << static_cast<int>(s.m_heatmap_max) << wxT("^\n");
    // One bit for each switch: areas and heat map on with fixations off gives 1 + 4 = 5.
    // ReadSettingsLine tests the same bits.
    const int packed = (s.m_show_aoi ? 1 : 0) + (s.m_show_fixations ? 2 : 0) + (s.m_show_heatmap ? 4 : 0);
    m_user_settings->m_bool_variables = packed;
    out << wxT("USEREYETRACKERSETTING_BOOL_VARIABLES^") << packed << wxT("^\n");
    // The areas carry no index: their order in the text decides which slot each fills on reading.
    for (const EyeTrackingAOI& aoi : s.m_aoi)
        out << wxT("USEREYETRACKERSETTING_AOI^") << static_cast<int>(aoi.m_kind) << wxT("^") << aoi.m_x1 << wxT("^")
            << aoi.m_y1 << wxT("^") << aoi.m_x2 << wxT("^") << aoi.m_y2 << wxT("^\n");
    out << wxT("END_GAZEPOINT_SETTINGS \n");
    // Set before the samples because they are written in layout 2 whatever they were read from: a
    // layout 1 record's m_lpog, m_rpog and blink values are left out of the text. ParseRecord also
    // stops filling those values from here on.
    m_data_version = 2;
    out << wxT("BEGIN_GAZEPOINTv2_DATA \n");
    for (const CEyeTrackingData& d : m_gaze_data) {
        std::string line;
        line.reserve(128);
        auto add = [&line](double value, int decimals) { line += gaze::Fixed(value, decimals) + "^"; };
        // The order of these calls is the field numbering ReadSample relies on for layout 2: ten
        // numbers in fields 0 to 9, the user text in 10 and the pupils in 11 and 12.
        add(d.m_time, 3);
        add(d.m_fpog_x, 5);
        add(d.m_fpog_y, 5);
        add(d.m_fpog_start, 3);
        add(d.m_fpog_duration, 3);
        add(d.m_fpog_id, 0);
        add(d.m_fpog_valid, 0);
        // Four decimals here, where the live log's WriteData gives the same two values five.
        add(d.m_bpog_x, 4);
        add(d.m_bpog_y, 4);
        add(d.m_bpog_valid, 0);
        // The line is gathered as UTF-8 bytes, so the user text must be added as UTF-8 for the
        // conversion of the whole line below to succeed.
        line += gaze::Escape(d.m_user_data).utf8_string() + "^";
        add(d.m_left_pupil, 3);
        add(d.m_right_pupil, 3);
        line += "\n";
        out << wxString::FromUTF8(line);
    }
    out << wxT("END_GAZEPOINT_DATA \n");
    return 0;
}

// The keyword is looked for anywhere in the line, and a line without a known one changes nothing.
// Viewing settings go into the shared object, so the other records answering to it see them too;
// the start time, screen and tracker texts are this record's own.
void CGazePointData::ReadSettingsLine(const std::vector<wxString>& fields, const wxString& line, int& aoi_lines)
{
    UserEyeTrackingSettings& s = *m_user_settings;
    const wxString& first = Field(fields, 1);
    if (line.Contains(wxT("STARTTIME"))) {
        // Two forms are read. With a second value, date, time and milliseconds are separate
        // fields; otherwise all three stand in one field, divided by spaces, as in "2019-04-01
        // 13:05:07 042". In both, a time that does not parse leaves the present one in place.
        if (!Field(fields, 2).empty()) {
            const wxDateTime time = StartTime(first, Field(fields, 2), Field(fields, 3));
            if (time.IsValid())
                m_start_time = time;
        } else {
            wxArrayString parts = wxSplit(first, ' ');
            // Repeated spaces give empty parts, which would move the time and milliseconds from
            // places 1 and 2.
            parts.erase(std::remove(parts.begin(), parts.end(), wxString()), parts.end());
            const wxDateTime time =
                StartTime(parts.size() > 0 ? parts[0] : wxString(), parts.size() > 1 ? parts[1] : wxString(),
                          parts.size() > 2 ? parts[2] : wxString());
            if (time.IsValid())
                m_start_time = time;
        }
    } else if (line.Contains(wxT("SCREENSIZE"))) {
        m_screen_left = FieldNumber(fields, 1);
        m_screen_top = FieldNumber(fields, 2);
        m_screen_height = FieldNumber(fields, 3);
        m_screen_width = FieldNumber(fields, 4);
    } else if (line.Contains(wxT("EYETRACKERNAME"))) {
        m_eyetracker_name = first;
    } else if (line.Contains(wxT("EYETRACKER_SERIALNUMBER"))) {
        m_eyetracker_serial_number = first;
    } else if (line.Contains(wxT("EYETRACKER_API"))) {
        m_eyetracker_api = first;
    } else if (line.Contains(wxT("EYETRACKER_COMPANY"))) {
        m_eyetracker_company = first;
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_DSPLY_SCALING"))) {
        s.m_display_scaling = Integer(first);
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_GAZE_DURATION"))) {
        s.m_gaze_duration = static_cast<float>(Number(first));
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_CIRCLE_SIZE"))) {
        s.m_circle_size = Integer(first);
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_OUTLIER_FILTER"))) {
        s.m_outlier_filter = static_cast<float>(Number(first));
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_TIME_OFFSET"))) {
        s.m_time_offset = static_cast<float>(Number(first));
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_AOI"))) {
        // The caller's counter carries the slot from line to line: the first area line fills slot
        // 0. Lines beyond NUM_AOI are counted but not stored, and slots without a line keep their
        // values.
        if (aoi_lines < UserEyeTrackingSettings::NUM_AOI) {
            EyeTrackingAOI& aoi = s.m_aoi[aoi_lines];
            aoi.m_kind = Integer(first);
            aoi.m_x1 = FieldNumber(fields, 2);
            aoi.m_y1 = FieldNumber(fields, 3);
            aoi.m_x2 = FieldNumber(fields, 4);
            aoi.m_y2 = FieldNumber(fields, 5);
        }
        ++aoi_lines;
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_HEATMAP_MAX"))) {
        s.m_heatmap_max = Integer(first);
    } else if (line.Contains(wxT("USEREYETRACKERSETTING_BOOL_VARIABLES"))) {
        const int v = Integer(first);
        s.m_bool_variables = v;
        s.m_show_aoi = (v & 1) != 0;
        s.m_show_fixations = (v & 2) != 0;
        s.m_show_heatmap = (v & 4) != 0;
    }
}

// Fields are taken by position, so m_data_version must be set from the begin line before the first
// call.
void CGazePointData::ReadSample(const std::vector<wxString>& fields)
{
    CEyeTrackingData d;
    d.m_time = FieldNumber(fields, 0);
    // Written as a negation so that a time that is not a number is dropped along with zero and
    // negative ones.
    if (!(d.m_time > 0))
        return;
    d.m_fpog_x = FieldNumber(fields, 1);
    d.m_fpog_y = FieldNumber(fields, 2);
    d.m_fpog_start = FieldNumber(fields, 3);
    d.m_fpog_duration = FieldNumber(fields, 4);
    d.m_fpog_id = FieldNumber(fields, 5);
    d.m_fpog_valid = FieldNumber(fields, 6);
    // Where the user text stands; the pupils follow it. Layout 1 has nine more numbers before it,
    // which moves it from 10 to 19 and the pupils to 20 and 21.
    size_t user = 10;
    if (m_data_version == 1) {
        d.m_lpog_x = FieldNumber(fields, 7);
        d.m_lpog_y = FieldNumber(fields, 8);
        d.m_lpog_valid = FieldNumber(fields, 9);
        d.m_rpog_x = FieldNumber(fields, 10);
        d.m_rpog_y = FieldNumber(fields, 11);
        d.m_rpog_valid = FieldNumber(fields, 12);
        d.m_bpog_x = FieldNumber(fields, 13);
        d.m_bpog_y = FieldNumber(fields, 14);
        d.m_bpog_valid = FieldNumber(fields, 15);
        d.m_blink_id = FieldNumber(fields, 16);
        d.m_blink_duration = FieldNumber(fields, 17);
        d.m_blinks_per_minute = FieldNumber(fields, 18);
        user = 19;
    } else {
        d.m_bpog_x = FieldNumber(fields, 7);
        d.m_bpog_y = FieldNumber(fields, 8);
        d.m_bpog_valid = FieldNumber(fields, 9);
    }
    d.m_user_data = Field(fields, user);
    d.m_left_pupil = FieldNumber(fields, user + 1);
    d.m_right_pupil = FieldNumber(fields, user + 2);
    m_gaze_data.push_back(std::move(d));
}

// One pass over the stream in three stages: settings up to their end line, a search for the data
// begin line, then samples. Settings the text does not mention keep their values, while the old
// samples are always discarded.
int CGazePointData::ReadFile(wxInputStream& stream, CProgressSink* progress)
{
    CProgressSink& sink = CProgressSink::Or(progress);
    wxCLocaleTextInputStream in(stream, wxT(" \t"), wxConvUTF8);
    int aoi_lines = 0;
    while (!stream.Eof()) {
        const wxString line = in.ReadLine();
        if (line.Contains(wxT("END_GAZEPOINT_SETTINGS")))
            break;
        // The end of the stream may show only after a read has found nothing, so an empty line
        // counts as the end only together with Eof; an empty line in the middle is read on.
        if (line.empty() && stream.Eof())
            break;
        ReadSettingsLine(gaze::SplitFields(line), line, aoi_lines);
    }
    // Marked once after all the settings lines, so that the records sharing the settings learn of
    // the new values.
    m_user_settings->MarkChanged();
    // Set before the search, so a text without a begin line leaves an empty record in layout 2.
    m_data_version = 2;
    m_gaze_data.clear();
    bool data = false;
    while (!stream.Eof()) {
        const wxString line = in.ReadLine();
        // Neither begin keyword contains the other, so each line matches at most one layout.
        if (line.Contains(wxT("BEGIN_GAZEPOINTv2_DATA"))) {
            m_data_version = 2;
            data = true;
            break;
        }
        if (line.Contains(wxT("BEGIN_GAZEPOINT_DATA"))) {
            m_data_version = 1;
            data = true;
            break;
        }
    }
    int count = 0;
    int gauge = 0;
    // Without a begin line nothing is read as a sample. A text that stops before its end line
    // keeps the samples read so far.
    while (data && !stream.Eof()) {
        const wxString line = in.ReadLine();
        if (line.Contains(wxT("END_GAZEPOINT_DATA")))
            break;
        if (line.empty() && stream.Eof())
            break;
        ++count;
        ReadSample(gaze::SplitFields(line));
        if (count % PROGRESS_LINES == 0) {
            // The length is not known beforehand, so the gauge goes round: 1 at 10,000 lines, 99
            // at 990,000 and 0 again at 1,000,000.
            gauge = gauge == 99 ? 0 : gauge + 1;
            // The sink is started at the first step only; a text with fewer than 10,000 data lines
            // never starts it.
            if (count == PROGRESS_LINES)
                sink.Start(wxEmptyString, 99);
            sink.Step(gauge);
            sink.Message(wxGetTranslation(": Count ") + wxString::Format(wxT("%d"), count));
        }
    }
    return 0;
}
