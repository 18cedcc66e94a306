#include "CMacroRecord.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"

const wxString CMacroRecord::SEPARATOR = wxString(wxUniChar(0x1D));
const wxString CMacroRecord::KEY_BEGIN_MACRO = wxT("BEGIN_MACRO_VECTOR_SETTINGS");
const wxString CMacroRecord::KEY_END_MACRO = wxT("END_MACRO_VECTOR_SETTINGS");

namespace {

const wxUniChar LINE_FEED_MARK(0x1C);
constexpr wchar_t GROUP_SEPARATOR = 0x1D;

} // namespace

std::vector<wxString> CMacroRecord::SplitFields(const wxString& line)
{
    std::vector<wxString> fields = CRecordLine::SplitValueFields(line, SEPARATOR[0]);
    if (fields.empty())
        fields.emplace_back();
    return fields;
}

std::vector<wxString> CMacroRecord::SplitEveryField(const wxString& line)
{
    std::vector<wxString> fields;
    const wchar_t* const begin = line.wc_str();
    const wchar_t* const end = begin + line.length();
    const wchar_t* start = begin;
    for (const wchar_t* p = begin; p != end; ++p) {
        if (*p == GROUP_SEPARATOR) {
            fields.emplace_back(start, static_cast<size_t>(p - start));
            start = p + 1;
        }
    }
    fields.emplace_back(start, static_cast<size_t>(end - start));
    return fields;
}

wxString CMacroRecord::ToRecordText(const wxString& text)
{
    static const wxString SPECIAL = wxString(wxT("\r\n")) + SEPARATOR;
    if (text.find_first_of(SPECIAL) == wxString::npos)
        return text;
    wxString out;
    out.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\r') {
            out << LINE_FEED_MARK;
            auto next = it;
            if (++next != text.end() && *next == '\n')
                it = next;
        } else if (c == '\n')
            out << LINE_FEED_MARK;
        else if (c == SEPARATOR[0])
            out << ' ';
        else
            out << c;
    }
    return out;
}

wxString CMacroRecord::FromRecordText(const wxString& text)
{
    wxString out(text);
    out.Replace(wxString(LINE_FEED_MARK), wxT("\n"));
    return out;
}

CMacroRecordLines::CMacroRecordLines(wxInputStream& in)
    : m_in(&in), m_text(std::make_unique<wxCLocaleTextInputStream>(in, wxT(" \t"), wxConvUTF8))
{
}

CMacroRecordLines::CMacroRecordLines(std::vector<wxString> lines) : m_lines(std::move(lines)) {}

CMacroRecordLines::~CMacroRecordLines() = default;

bool CMacroRecordLines::Next(wxString& line)
{
    if (!m_text) {
        if (m_next >= m_lines.size())
            return false;
        line = std::move(m_lines[m_next++]);
        return true;
    }
    line = m_text->ReadLine();
    return !CRecordLine::IsEndOfText(line, *m_in);
}
