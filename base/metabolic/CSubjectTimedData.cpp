/*
 * Writes and reads the block of one test, whose lines hold values parted by carets after a
 * keyword. The values have no names in the file, only positions, so WriteFile and ReadFile must
 * list them in the same order. Reading starts after the begin line, which the caller has used to
 * recognise the block, and goes on to the block's end line, the subject's end line or the end of
 * the text. The ReadFile that takes a plain stream wraps it and hands over to the other one.
 */
#include "CSubjectTimedData.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <algorithm>
#include <vector>

namespace {

const wxString TIMED_BEGIN = wxT("METABOLIC_SUBJECT_TIMED_DATA_BEGIN");
const wxString TIMED_END = wxT("METABOLIC_SUBJECT_TIMED_DATA_END");
// The subject's end line, looked for here so that a block lacking its own end line does not run on
// past the subject.
const wxString TIMED_SUBJECT_END = wxT("END_SUBJECT_METABOLIC_DATA");
const wxString KEY_START_TIME = wxT("STARTTIME");
const wxString KEY_AGE_HT_WT = wxT("AGE_HT_WT");
const wxString KEY_CALCULATIONS = wxT("CALCULATIONS");
// The caret makes date and time two values, which ReadFile takes as 0 and 1. As the line is split
// at carets, the colons of the time do no harm.
const wxString START_TIME_FORMAT = wxT("%Y-%m-%d^%H:%M:%S");

// The values of a test line: the "^"-separated fields after its keyword, trimmed.
std::vector<wxString> TimedValues(const std::vector<wxString>& fields)
{
    std::vector<wxString> values;
    // Starts at 1 to leave out the keyword, so value 0 is the first field after it.
    for (size_t k = 1; k < fields.size(); ++k)
        values.push_back(wxString(fields[k]).Trim(true).Trim(false));
    return values;
}

// A line that is too short gives 0 for the values it lacks.
int32_t TimedInt(const std::vector<wxString>& values, size_t k)
{
    return k < values.size() ? CRecordLine::ToInt(values[k], 0) : 0;
}

double TimedDouble(const std::vector<wxString>& values, size_t k)
{
    return k < values.size() ? wxCLocaleTextInputStream::String2Double(values[k], '.') : 0.0;
}

} // namespace

void CSubjectTimedData::Reset()
{
    // The assignment below clears the start time as well, so it is kept aside and put back.
    const wxDateTime start = m_start_time;
    *this = CSubjectTimedData();
    m_start_time = start;
}

bool CSubjectTimedData::WriteFile(wxOutputStream& out) const
{
    if (!out.IsOk())
        return false;
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << TIMED_BEGIN << wxT("\n");
    // A test without a start time gets no such line; CSubject::AddEarlierTest refuses it when the
    // file is read back.
    if (m_start_time.IsValid())
        text << KEY_START_TIME << wxT("^") << m_start_time.Format(START_TIME_FORMAT) << wxT("\n");
    text << KEY_AGE_HT_WT << wxT("^") << m_age << wxT("^") << m_height << wxT("^") << m_weight << wxT("^\n");
    // Fifteen values in all: 0 to 2 are heart rates, 3 to 12 the results of the loop, 13 and 14
    // the recovery values. A new value belongs at the end, or the positions in existing files
    // shift.
    text << KEY_CALCULATIONS << wxT("^") << m_max_hr << wxT("^") << m_hr_at_threshold << wxT("^")
         << m_hr_at_aerobic_base << wxT("^");
    for (double value : {m_vo2_at_threshold, m_vo2_max, m_vo2_at_aerobic_base, m_vco2_max, m_vco2_at_threshold,
                         m_vco2_at_aerobic_base, m_mean_rer, m_mean_ree, m_mean_mets, m_mean_ve})
        text << value << wxT("^");
    text << m_one_minute_recovery_hr << wxT("^") << m_two_minute_recovery_hr << wxT("^\n");
    text << TIMED_END << wxT("\n");
    return out.IsOk();
}

bool CSubjectTimedData::ReadFile(wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    bool subject_ended = false;
    return ReadFile(text, in, subject_ended);
}

bool CSubjectTimedData::ReadFile(wxCLocaleTextInputStream& text, const wxInputStream& in, bool& subject_ended)
{
    // Keeps the start time held before the call, which stays if the block has no line for it.
    Reset();
    subject_ended = false;
    bool has_values = false;
    wxString line = text.ReadLine();
    for (;;) {
        if (line.Contains(TIMED_SUBJECT_END)) {
            // The line is used up here, so the caller learns of it through this flag only. Values
            // already read do not save the block.
            subject_ended = true;
            return false;
        }
        // The end of the text is treated like the end line: the block counts if it held values.
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(TIMED_END))
            return has_values;
        const std::vector<wxString> fields = CRecordLine::SplitFields(line, '^');
        const wxString keyword = fields.empty() ? wxString() : fields[0];
        const std::vector<wxString> values = TimedValues(fields);
        if (keyword.Contains(KEY_START_TIME)) {
            // A start time alone does not set has_values, so a block with nothing else is dropped.
            m_start_time = CRecordLine::ParseDateTime(values.size() > 0 ? values[0] : wxString(),
                                                      values.size() > 1 ? values[1] : wxString());
        } else if (keyword.Contains(KEY_AGE_HT_WT)) {
            const int32_t age = TimedInt(values, 0);
            m_age = age > 0 ? age : 0;
            // Height and weight are at least 1: a missing or zero height reads as 1.0.
            m_height = std::max(TimedDouble(values, 1), 1.0);
            m_weight = std::max(TimedDouble(values, 2), 1.0);
            has_values = true;
        } else if (keyword.Contains(KEY_CALCULATIONS) && line.Find('^') != wxNOT_FOUND) {
            // Reached only if the line holds a caret, so that the bare keyword does not pass for a
            // set of zero results.
            m_max_hr = TimedInt(values, 0);
            m_hr_at_threshold = TimedInt(values, 1);
            m_hr_at_aerobic_base = TimedInt(values, 2);
            // The same order as the list in WriteFile; the two must be changed together.
            double* const doubles[] = {&m_vo2_at_threshold, &m_vo2_max,           &m_vo2_at_aerobic_base,
                                       &m_vco2_max,         &m_vco2_at_threshold, &m_vco2_at_aerobic_base,
                                       &m_mean_rer,         &m_mean_ree,          &m_mean_mets,
                                       &m_mean_ve};
            // Entry k is value 3 + k: the first is value 3, the last, m_mean_ve, value 12.
            for (size_t k = 0; k < 10; ++k)
                *doubles[k] = TimedDouble(values, 3 + k);
            m_one_minute_recovery_hr = TimedInt(values, 13);
            m_two_minute_recovery_hr = TimedInt(values, 14);
            has_values = true;
        }
        line = text.ReadLine();
    }
}
