#include "CMacroObject.h"

#include "CMacroRecord.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

namespace {

const wxString KEY_BEGIN_OBJECT = wxT("BEGIN_MACRO_OBJECT_SETTINGS");
const wxString KEY_INT_PARAMS = wxT("MACRO_OBJECT_INT_PARAM");
const wxString KEY_FLOAT_PARAMS = wxT("MACRO_OBJECT_FLOAT_PARAM");
const wxString KEY_STRING_PARAMS = wxT("MACRO_OBJECT_STRING_PARAM");
const wxString KEY_END_OBJECT = wxT("END_MACRO_OBJECT_SETTINGS");

// A complete operation record has its four lines; each one read adds 1.
constexpr int INCOMPLETE_RECORD = -3;
constexpr unsigned BEGIN_LINE = 1;
constexpr unsigned INT_LINE = 2;
constexpr unsigned FLOAT_LINE = 4;
constexpr unsigned STRING_LINE = 8;

// The leading decimal number of text after blanks, with a point; 0 when there is none.
double LeadingNumber(const wxString& text)
{
    return wxCLocaleTextInputStream::String2Double(text, L'.');
}

// The leading whole number of text; 0 when there is none.
double LeadingWholeNumber(const wxString& text)
{
    int64_t value = 0;
    return CRecordLine::LeadingInteger(text, value) ? static_cast<double>(value) : 0.0;
}

} // namespace

void CMacroObject::Reset(int kind)
{
    m_float_params.clear();
    m_string_params.clear();
    m_int_params.clear();
    m_kind = kind;
    m_add_mark = 0;
    m_mark_text.clear();
    if (kind == KIND_GENERAL)
        m_int_params.push_back(0);
}

double CMacroObject::ParseTimeString(const wxString& text)
{
    const int s = text.Find(wxGetTranslation(wxT("s")));
    if (s == wxNOT_FOUND || s == 0) {
        // A clock time: [[hours:]minutes:]seconds.
        const int last_colon = text.Find(':', true);
        if (last_colon == wxNOT_FOUND)
            return LeadingNumber(text);
        double seconds = LeadingNumber(text.Mid(static_cast<size_t>(last_colon) + 1));
        const wxString before = text.Left(static_cast<size_t>(last_colon));
        const int minute_colon = before.Find(':', true);
        seconds += 60 * LeadingWholeNumber(
                            minute_colon == wxNOT_FOUND ? before : before.Mid(static_cast<size_t>(minute_colon) + 1));
        if (minute_colon != wxNOT_FOUND)
            seconds += 3600 * LeadingWholeNumber(before.Left(static_cast<size_t>(minute_colon)));
        return seconds;
    }
    const int ms = text.Find(wxGetTranslation(wxT("ms")));
    if (ms != wxNOT_FOUND && ms > 0)
        return LeadingNumber(text.Left(static_cast<size_t>(ms))) / 1000;
    return LeadingNumber(text.Left(static_cast<size_t>(s)));
}

int CMacroObject::WriteFile(wxOutputStream& out) const
{
    // The record is made whole and converted once.
    const wxUniChar sep = CMacroRecord::SEPARATOR[0];
    wxString record;
    record << KEY_BEGIN_OBJECT << wxT(":") << sep << m_kind << sep << m_add_mark << sep
           << CMacroRecord::ToRecordText(m_mark_text) << wxT("\n") << KEY_INT_PARAMS << wxT(":");
    for (int32_t value : m_int_params)
        record << sep << value;
    record << wxT("\n") << KEY_FLOAT_PARAMS << wxT(":");
    for (float value : m_float_params)
        record << sep << wxCLocaleTextOutputStream::FormatDouble(static_cast<double>(value));
    record << wxT("\n") << KEY_STRING_PARAMS << wxT(":");
    for (const wxString& value : m_string_params)
        record << sep << CMacroRecord::ToRecordText(value);
    record << wxT("\n") << KEY_END_OBJECT << wxT(":\n");
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text.WriteString(record);
    return 0;
}

int CMacroObject::ReadFile(wxInputStream& in)
{
    CMacroRecordLines lines(in);
    return ReadFile(lines);
}

int CMacroObject::ReadFile(CMacroRecordLines& lines)
{
    Reset(NO_KIND);
    int counter = INCOMPLETE_RECORD;
    // The four lines each count once: one of them met again belongs to another record
    // (this one lost its end line), so this record ends there, two never become one.
    unsigned seen = 0;
    auto first_time = [&seen](unsigned line) {
        const bool first = (seen & line) == 0;
        seen |= line;
        return first;
    };
    wxString line;
    for (;;) {
        if (!lines.Next(line))
            return counter;
        const wxString keyword = line.BeforeFirst(CMacroRecord::SEPARATOR[0]);
        if (keyword.Contains(CMacroRecord::KEY_END_MACRO))
            return END_OF_MACRO;
        if (keyword.Contains(KEY_END_OBJECT))
            return counter;
        if (keyword.Contains(KEY_BEGIN_OBJECT)) {
            if (!first_time(BEGIN_LINE))
                return counter;
            const std::vector<wxString> fields = CMacroRecord::SplitFields(line);
            m_kind = CRecordLine::FieldInt(fields, 1, m_kind);
            m_add_mark = CRecordLine::FieldInt(fields, 2, m_add_mark);
            m_mark_text = fields.size() > 3 ? CMacroRecord::FromRecordText(fields[3]) : wxString();
            ++counter;
        } else if (keyword.Contains(KEY_INT_PARAMS)) {
            if (!first_time(INT_LINE))
                return counter;
            const std::vector<wxString> fields = CMacroRecord::SplitFields(line);
            for (size_t i = 1; i < fields.size(); ++i)
                m_int_params.push_back(CRecordLine::FieldInt(fields, i, 0));
            ++counter;
        } else if (keyword.Contains(KEY_FLOAT_PARAMS)) {
            if (!first_time(FLOAT_LINE))
                return counter;
            const std::vector<wxString> fields = CMacroRecord::SplitFields(line);
            for (size_t i = 1; i < fields.size(); ++i)
                m_float_params.push_back(static_cast<float>(LeadingNumber(fields[i])));
            ++counter;
        } else if (keyword.Contains(KEY_STRING_PARAMS)) {
            if (!first_time(STRING_LINE))
                return counter;
            // Every separator starts a value: an empty string last is a value too.
            const std::vector<wxString> fields = CMacroRecord::SplitEveryField(line);
            for (size_t i = 1; i < fields.size(); ++i)
                m_string_params.push_back(CMacroRecord::FromRecordText(fields[i]));
            // Older versions kept a wait's two durations as texts.
            if (m_kind == KIND_WAIT && m_string_params.size() >= 2 && m_float_params.empty()) {
                m_float_params.push_back(static_cast<float>(ParseTimeString(m_string_params[0])));
                m_float_params.push_back(static_cast<float>(ParseTimeString(m_string_params[1])));
            }
            ++counter;
        }
    }
}
