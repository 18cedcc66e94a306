/*
 * Writes a subject as "KEYWORD: value" lines followed by one block per test, and reads it back in
 * two stages. ReadLines only collects the values by keyword and the test blocks; ReadFile then
 * applies them to a copy, passes each test through AddEarlierTest and assigns the copy to the
 * subject at the end. The test blocks themselves are written and read by CSubjectTimedData on the
 * same stream. The current test is written after the earlier ones, but reading does not fill it.
 */
#include "CSubject.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

namespace {

const wxString SUBJECT_BEGIN = wxT("BEGIN_SUBJECT_METABOLIC_DATA:");
const wxString SUBJECT_END = wxT("END_SUBJECT_METABOLIC_DATA");
// The same text as the begin line that CSubjectTimedData::WriteFile puts out; the two must change
// together, or the blocks are no longer found.
const wxString SUBJECT_TIMED_BEGIN = wxT("METABOLIC_SUBJECT_TIMED_DATA_BEGIN");
const wxString KEY_SUBJECT_NAME = wxT("NAME");
const wxString KEY_SUBJECT_AGE = wxT("AGE");
const wxString KEY_SUBJECT_SEX = wxT("SEX");
const wxString KEY_SUBJECT_WEIGHT = wxT("WEIGHT");
const wxString KEY_SUBJECT_HEIGHT = wxT("HEIGHT");
const wxString KEY_SUBJECT_MAX_HR = wxT("MAXHR");

// The values of a subject line: the ":"-separated fields after its keyword, trimmed.
wxString SubjectValue(const std::vector<wxString>& fields, size_t k)
{
    // Value k is field k + 1, as field 0 is the keyword.
    return k + 1 < fields.size() ? wxString(fields[k + 1]).Trim(true).Trim(false) : wxString();
}

// A units value and a number: "WEIGHT: 1: 200.0000000000000000".
void ReadMeasure(const std::vector<wxString>* values, int32_t& units, float& value)
{
    if (values == nullptr || values->empty())
        return;
    // Units and number are taken one by one, each keeping its old value when its own field is no
    // number.
    units = CRecordLine::ToInt((*values)[0], units);
    if (values->size() > 1 && CRecordLine::IsPlainNumber((*values)[1]))
        value = static_cast<float>(wxCLocaleTextInputStream::String2Double((*values)[1], '.'));
}

// The first value of a keyword as an integer, or fallback.
int32_t FirstInt(const CSubjectFileLines& lines, const wxString& keyword, int32_t fallback)
{
    const std::vector<wxString>* values = lines.Values(keyword);
    return values != nullptr && !values->empty() ? CRecordLine::ToInt((*values)[0], fallback) : fallback;
}

// The subject keyword that a line's keyword field holds, or an empty text.
wxString SubjectKeyword(const wxString& field)
{
    // The search is for a part of the field, and the first match in this order wins. The plain
    // keyword is returned, so that the map has one key per kind of line whatever else the field
    // holds.
    for (const wxString& keyword : {KEY_SUBJECT_NAME, KEY_SUBJECT_AGE, KEY_SUBJECT_SEX, KEY_SUBJECT_MAX_HR,
                                    KEY_SUBJECT_WEIGHT, KEY_SUBJECT_HEIGHT}) {
        if (field.Contains(keyword))
            return keyword;
    }
    return wxString();
}

// The name takes one line of the file.
wxString NameLine(const wxString& name)
{
    // With the break left in, the rest of the name would be read as a line of its own: a name of
    // "Ann", a line feed and "AGE: 5" would set the age.
    wxString line(name);
    line.Replace(wxT("\r"), wxT(" "));
    line.Replace(wxT("\n"), wxT(" "));
    return line;
}

} // namespace

void CSubject::Reset()
{
    m_weight = 200.0f;
    // The default name is in the user's language, so it must not be compared with a fixed text.
    m_name = wxGetTranslation(wxT("Name"));
    m_age = 25;
    m_height = 72.0f;
    m_sex = 0;
    m_weight_units = 1;
    m_height_units = 1;
    m_max_hr = -1;
}

bool CSubject::WriteFile(wxOutputStream& out) const
{
    if (!out.IsOk())
        return false;
    {
        // The inner block ends this text stream before the tests write to the same output through
        // their own.
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << SUBJECT_BEGIN << wxT("\n");
        text << KEY_SUBJECT_NAME << wxT(": ") << NameLine(m_name) << wxT("\n");
        text << KEY_SUBJECT_AGE << wxT(": ") << m_age << wxT("\n");
        text << KEY_SUBJECT_SEX << wxT(": ") << m_sex << wxT("\n");
        text << KEY_SUBJECT_WEIGHT << wxT(": ") << m_weight_units << wxT(": ") << static_cast<double>(m_weight)
             << wxT("\n");
        text << KEY_SUBJECT_HEIGHT << wxT(": ") << m_height_units << wxT(": ") << static_cast<double>(m_height)
             << wxT("\n");
        text << KEY_SUBJECT_MAX_HR << wxT(": ") << m_max_hr << wxT("\n");
    }
    bool written = out.IsOk();
    // After the first failure no further test is written, as the && skips the call.
    for (const CSubjectTimedData& test : m_earlier_tests)
        written = written && test.WriteFile(out);
    written = written && m_current_test.WriteFile(out);
    if (!written)
        return false;
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << SUBJECT_END << wxT(":\n");
    return out.IsOk();
}

// The start time is what identifies a test, so one without it is refused, and of several with the
// same time the first one added stays.
bool CSubject::AddEarlierTest(const CSubjectTimedData& test, const wxDateTime& current_start)
{
    if (!test.m_start_time.IsValid())
        return false;
    // With an invalid current_start this check is skipped, and only undated and repeated tests are
    // refused.
    if (current_start.IsValid() && test.m_start_time.IsEqualTo(current_start))
        return false;
    for (const CSubjectTimedData& earlier : m_earlier_tests) {
        if (earlier.m_start_time.IsEqualTo(test.m_start_time))
            return false;
    }
    m_earlier_tests.push_back(test);
    return true;
}

// The pointer leads into the map: it must not be used after the lines were changed or destroyed.
const std::vector<wxString>* CSubjectFileLines::Values(const wxString& keyword) const
{
    const auto found = m_values.find(keyword);
    return found == m_values.end() ? nullptr : &found->second;
}

bool CSubject::ReadLines(wxInputStream& in, CSubjectFileLines& lines)
{
    lines = CSubjectFileLines();
    if (!in.IsOk())
        return false;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    // Passes over whatever stands before the begin line.
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            return false;
        if (line.Contains(SUBJECT_BEGIN))
            break;
    }
    for (;;) {
        const wxString line = text.ReadLine();
        // A text that stops without an end line still counts as read, with the lines found so far.
        if (CRecordLine::IsEndOfText(line, in))
            break;
        const std::vector<wxString> fields = CRecordLine::SplitFields(line);
        const wxString keyword = fields.empty() ? wxString() : fields[0];
        if (keyword.Contains(SUBJECT_END))
            break;
        if (keyword.Contains(SUBJECT_TIMED_BEGIN)) {
            // The begin line is used up already; the test reads on from the same text stream up to
            // the end of its block.
            CSubjectTimedData test;
            bool subject_ended = false;
            if (test.ReadFile(text, in, subject_ended))
                lines.m_tests.push_back(test);
            // The test reader has used up the subject's end line, so this loop would not see it
            // any more.
            if (subject_ended)
                break;
            continue;
        }
        const wxString subject_keyword = SubjectKeyword(keyword);
        if (subject_keyword.empty())
            continue;
        std::vector<wxString> values;
        if (subject_keyword == KEY_SUBJECT_NAME) {
            // Everything after the first colon, so that a name may hold colons.
            values.push_back(line.AfterFirst(':').Trim(true).Trim(false));
        } else {
            // "WEIGHT: 1: 200.0" has three fields and gives the two values "1" and "200.0".
            for (size_t k = 0; k + 1 < fields.size(); ++k)
                values.push_back(SubjectValue(fields, k));
        }
        lines.m_values[subject_keyword] = values;
    }
    return true;
}

bool CSubject::ReadFile(wxInputStream& in, wxDateTime& current_start)
{
    // IsEqualTo compares milliseconds too: a start at 10:00:00.250 would not match the 10:00:00 of
    // the file, and the current test would be listed among the earlier ones. The caller's variable
    // changes even when the read fails.
    if (current_start.IsValid())
        current_start.SetMillisecond(0);
    CSubjectFileLines lines;
    if (!ReadLines(in, lines))
        return false;
    // Read into a copy: the subject changes only once the file proved to be a subject file.
    CSubject read(*this);
    // Reset makes keywords absent from the file give defaults, not the former subject's values. It
    // leaves the tests alone, so the earlier ones are cleared separately; the current test stays
    // as copied.
    read.Reset();
    read.m_earlier_tests.clear();
    for (const CSubjectTimedData& test : lines.m_tests)
        read.AddEarlierTest(test, current_start);
    if (const std::vector<wxString>* name = lines.Values(KEY_SUBJECT_NAME); name != nullptr && !name->empty())
        read.m_name = (*name)[0];
    read.m_age = FirstInt(lines, KEY_SUBJECT_AGE, read.m_age);
    read.m_sex = FirstInt(lines, KEY_SUBJECT_SEX, read.m_sex);
    read.m_max_hr = FirstInt(lines, KEY_SUBJECT_MAX_HR, read.m_max_hr);
    ReadMeasure(lines.Values(KEY_SUBJECT_WEIGHT), read.m_weight_units, read.m_weight);
    ReadMeasure(lines.Values(KEY_SUBJECT_HEIGHT), read.m_height_units, read.m_height);
    // Must follow the reading of the age: with an age of 25 and the -1 written for no maximum, the
    // result is 220 - 25 = 195.
    if (read.m_max_hr <= 0)
        read.m_max_hr = 220 - read.m_age;
    *this = read;
    return true;
}
