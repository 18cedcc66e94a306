/*
 * Keeps one dose-response record and converts it to and from a text block of keyword lines whose
 * fields are parted by "^". WriteFile and ReadFile mirror each other, so a keyword or field
 * position changed in one has to change in the other. ReadFile starts from Reset, which supplies
 * the value of whatever the block leaves out. Single values are recognised by keyword in whatever
 * order they come, while the mark texts and samples are lists read line by line up to their end
 * keyword.
 */
#include "CDoseResponseData.h"

#include "CRecordLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/stream.h>

namespace {

// WriteFile spells the same character inside its literals, so the two have to agree.
const wxUniChar DOSE_FIELD_SEPARATOR('^');
// Date, time and milliseconds become fields 1, 2 and 3 of the line: for a time of 14:07:09.250,
// field 2 is 14:07:09 and field 3 is 250.
const wxChar* const DOSE_TIME_FORMAT = wxT("%Y-%m-%d^%H:%M:%S^%l");

// A compound text as its field holds it: on one line, and without the field separator.
wxString DoseCompoundField(const wxString& text)
{
    // The blanking is not undone on reading: "a^b" comes back as "a b", whereas marked line ends
    // are restored.
    return CTextFields::Blanked(CTextFields::LineEndsMarked(text), wxT("^"));
}

// The keyword of a block line: the text before its first separator. User texts stand only
// after it, so a compound name or a mark text holding a keyword is never taken for one.
bool DoseLineHas(const wxString& line, const wxChar* keyword)
{
    // Lines such as the block's begin and end have no separator and are compared whole. The test
    // is for a contained text, so the indent does no harm, but a new keyword must not contain an
    // existing one, or both branches of ReadFile would run.
    const int separator = line.Find(DOSE_FIELD_SEPARATOR);
    const wxString key = separator == wxNOT_FOUND ? line : line.Left(static_cast<size_t>(separator));
    return key.Contains(keyword);
}

wxString DoseField(const std::vector<wxString>& fields, size_t k)
{
    // A line cut short yields empty fields instead of an access past the end.
    return k < fields.size() ? fields[k] : wxString();
}

double DoseNumber(const std::vector<wxString>& fields, size_t k)
{
    // The decimal sign is fixed to a point, so files stay readable whatever the interface
    // language.
    return wxCLocaleTextInputStream::String2Double(DoseField(fields, k), '.');
}

// Field 1 less the blank written after the separator.
wxString DoseText(const std::vector<wxString>& fields)
{
    wxString text = DoseField(fields, 1);
    // At most one blank goes, so blanks that begin the text itself survive.
    if (!text.empty() && text[0] == ' ')
        text.erase(0, 1);
    return CTextFields::LineEndsRestored(text);
}

// Assigns start only once date and time have been parsed and form a valid moment; on failure the
// caller's value stands.
bool DoseStartTime(const std::vector<wxString>& fields, wxDateTime& start)
{
    wxDateTime date;
    wxDateTime time_of_day;
    wxString::const_iterator end;
    const wxString date_text = CRecordLine::TrimLeading(DoseField(fields, 1));
    const wxString time_text = CRecordLine::TrimLeading(DoseField(fields, 2));
    if (!date.ParseFormat(date_text, wxT("%Y-%m-%d"), &end) ||
        !time_of_day.ParseFormat(time_text, wxT("%H:%M:%S"), &end))
        return false;
    // Built as local time, matching the wxDateTime::Local used for writing.
    wxDateTime local(date.GetDay(), date.GetMonth(), date.GetYear(), time_of_day.GetHour(), time_of_day.GetMinute(),
                     time_of_day.GetSecond(), 0);
    if (!local.IsValid())
        return false;
    int64_t milliseconds = 0;
    // The milliseconds are optional: without a readable field 3 the time stays at whole seconds.
    if (CRecordLine::LeadingInteger(DoseField(fields, 3), milliseconds))
        local += wxTimeSpan::Milliseconds(wxLongLong(milliseconds));
    start = local;
    return true;
}

// Reads lines up to the one whose keyword holds end_keyword (or the end of the stream),
// handing each to take.
template <class Take>
void ReadDoseList(wxCLocaleTextInputStream& text, wxInputStream& stream, const wxChar* end_keyword, Take take)
{
    // Works on the caller's own reader and consumes the end line, so ReadFile continues with the
    // line after it.
    while (stream.IsOk()) {
        const wxString line = text.ReadLine();
        // Tested before take, or the end line would become a list entry.
        if (CRecordLine::IsEndOfText(line, stream) || DoseLineHas(line, end_keyword))
            return;
        take(line);
    }
}

} // namespace

CDoseResponseData::CDoseResponseData()
{
    Reset();
}

CDoseResponseData::CDoseResponseData(const CDoseResponseData& other)
{
    assign(other);
}

CDoseResponseData& CDoseResponseData::operator=(const CDoseResponseData& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CDoseResponseData::assign(const CDoseResponseData& other)
{
    // Copy constructor and assignment both rely on this list: a new member has to be added here,
    // or copies silently lose it.
    m_data = other.m_data;
    m_start_index = other.m_start_index;
    m_concentration = other.m_concentration;
    m_baseline = other.m_baseline;
    m_response = other.m_response;
    m_compound_name = other.m_compound_name;
    m_compound_units = other.m_compound_units;
    m_response_units = other.m_response_units;
    m_sampling_rate = other.m_sampling_rate;
    m_data_max = other.m_data_max;
    m_data_min = other.m_data_min;
    m_included = other.m_included;
    m_start_time = other.m_start_time;
    m_colour = other.m_colour;
    m_alt_colour = other.m_alt_colour;
    m_mark_strings = other.m_mark_strings;
    m_mark_positions = other.m_mark_positions;
}

void CDoseResponseData::Reset()
{
    // The lists are emptied first because ReadFile appends to them; a reused record would
    // otherwise keep its old samples and marks.
    m_data.clear();
    m_mark_strings.clear();
    m_mark_positions.clear();
    m_start_index = 0;
    m_concentration = 0;
    m_baseline = 0;
    m_response = 0;
    m_data_max = 0;
    m_data_min = 0;
    m_sampling_rate = 100;
    m_included = 1;
    m_compound_name = _("drug");
    m_compound_units = _("uM");
    m_response_units = _("N");
    m_start_time = wxDateTime::Now();
    m_start_time.SetMillisecond(0);
    m_colour = CZvoColour(0, 0, 255);
    m_alt_colour = CZvoColour(192, 192, 192);
}

bool CDoseResponseData::WriteFile(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("BEGIN_DOSERESPONSE_DATA\n");
    text << wxT("  DRDATA_PARAM^ ");
    // Fields 1 to 8 in the order ReadFile takes them, field 0 being the keyword. The closing
    // separator only adds a blank field that is not read.
    text << m_concentration << wxT("^ ") << m_baseline << wxT("^ ") << m_response << wxT("^ ") << m_sampling_rate
         << wxT("^ ") << static_cast<int>(m_start_index) << wxT("^ ") << static_cast<int>(m_included) << wxT("^ ")
         << m_data_max << wxT("^ ") << m_data_min << wxT("^ ") << wxT("\n");
    text << wxT("  DRDATA_CMPD_NAME^ ") << DoseCompoundField(m_compound_name) << wxT("^ \n");
    text << wxT("  DRDATA_CMPD_UNITS^ ") << DoseCompoundField(m_compound_units) << wxT("^ \n");
    text << wxT("  DRDATA_RESPONSE_UNITS^ ") << DoseCompoundField(m_response_units) << wxT("^ \n");
    // An invalid time writes no line, and a later read then keeps the present time set by Reset.
    if (m_start_time.IsValid())
        text << wxT("DRDATA_STARTTIME^ ") << m_start_time.Format(DOSE_TIME_FORMAT, wxDateTime::Local) << wxT("\n");
    text << wxT("DRDATA_BEGIN_MARK_STRING^\n");
    for (const wxString& mark : m_mark_strings)
        text << CTextFields::LineEndsMarked(mark) << wxT("\n");
    text << wxT("DRDATA_END_MARK_STRING^\n");
    // All positions share one line, so this list needs no end keyword: 0 and 250 give "^ 0^ 250^
    // ".
    text << wxT("DRDATA_BEGIN_MARK_INT^ ");
    for (int32_t position : m_mark_positions)
        text << static_cast<int>(position) << wxT("^ ");
    text << wxT("\n");
    text << wxT("DRDATA_BEGIN_DATA_VECTOR^\n");
    for (double value : m_data)
        text << value << wxT("\n");
    text << wxT("DRDATA_END_DATA_VECTOR^\n");
    text << wxT("END_DOSERESPONSE_DATA\n");
    return true;
}

bool CDoseResponseData::ReadFile(wxInputStream& stream)
{
    Reset();
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    bool begun = false;
    // Skips whatever precedes the block. If no begin line turns up, the loop below does not run.
    while (stream.IsOk() && !begun) {
        const wxString line = text.ReadLine();
        begun = DoseLineHas(line, wxT("BEGIN_DOSERESPONSE_DATA"));
    }
    while (begun && stream.IsOk()) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, stream) || DoseLineHas(line, wxT("END_DOSERESPONSE_DATA")))
            break;
        const std::vector<wxString> fields = CRecordLine::SplitFields(line, DOSE_FIELD_SEPARATOR);
        if (DoseLineHas(line, wxT("DRDATA_PARAM"))) {
            m_concentration = DoseNumber(fields, 1);
            m_baseline = DoseNumber(fields, 2);
            m_response = DoseNumber(fields, 3);
            m_sampling_rate = DoseNumber(fields, 4);
            CTextFields::ReadInteger(DoseField(fields, 5), m_start_index);
            CTextFields::ReadInteger(DoseField(fields, 6), m_included);
            m_data_max = DoseNumber(fields, 7);
            m_data_min = DoseNumber(fields, 8);
        }
        if (DoseLineHas(line, wxT("DRDATA_CMPD_NAME")))
            m_compound_name = DoseText(fields);
        if (DoseLineHas(line, wxT("DRDATA_CMPD_UNITS")))
            m_compound_units = DoseText(fields);
        if (DoseLineHas(line, wxT("DRDATA_RESPONSE_UNITS")))
            m_response_units = DoseText(fields);
        // The result can be ignored, since a failed parse leaves m_start_time as Reset set it.
        if (DoseLineHas(line, wxT("DRDATA_STARTTIME")))
            DoseStartTime(fields, m_start_time);
        if (DoseLineHas(line, wxT("DRDATA_BEGIN_MARK_STRING")))
            ReadDoseList(text, stream, wxT("DRDATA_END_MARK_STRING"), [this](const wxString& mark) {
                m_mark_strings.push_back(CTextFields::LineEndsRestored(mark));
            });
        if (DoseLineHas(line, wxT("DRDATA_BEGIN_MARK_INT"))) {
            for (size_t k = 1; k < fields.size(); ++k) {
                int32_t position = 0;
                // The blank after the last separator is no whole number and is passed over, so it
                // adds no false position.
                if (CRecordLine::IsWholeNumber(fields[k].Strip(wxString::both), position))
                    m_mark_positions.push_back(position);
            }
        }
        if (DoseLineHas(line, wxT("DRDATA_BEGIN_DATA_VECTOR")))
            ReadDoseList(text, stream, wxT("DRDATA_END_DATA_VECTOR"), [this](const wxString& value) {
                m_data.push_back(wxCLocaleTextInputStream::String2Double(value, '.'));
            });
    }
    return true;
}

void CDoseResponseData::CalculateDoseParameters(std::vector<double>&) const {}
