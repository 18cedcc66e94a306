#include "COutputSequence.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/tokenzr.h>

#include <limits>

namespace {

// An optional sign followed by digits only, within 32 bits.
bool PlainInteger(const wxString& text, int32_t& value)
{
    const size_t digits_from = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (text.length() <= digits_from)
        return false;
    for (size_t i = digits_from; i < text.length(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    long long number = 0;
    if (!text.ToLongLong(&number, 10) || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool Readable(const wxInputStream& in)
{
    return in.IsOk() && !in.Eof();
}

} // namespace

bool COutputSequence::WriteSequence(wxCLocaleTextOutputStream& out) const
{
    out << wxT("BEGIN_SEQUENCE:") << m_name << wxT("\n");
    out << wxT("\tREPEAT:") << static_cast<int>(m_repeat) << wxT("\n");
    out << wxT("\tSTATES:");
    for (int32_t key : m_states)
        out << static_cast<int>(key) << wxT(", ");
    out << wxT("\n");
    out << wxT("END_SEQUENCE\n");
    return true;
}

bool COutputSequence::ReadSequence(wxInputStream& in)
{
    if (!Readable(in))
        return false;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    bool result = false;
    while (Readable(in)) {
        const wxString line = text.ReadLine();
        // Empty tokens between two separators count; none is made after the last one.
        wxArrayString tokens = wxStringTokenize(line, wxT(":;,"), wxTOKEN_RET_EMPTY);
        if (!tokens.empty())
            tokens.RemoveAt(0);
        if (line.Contains(wxT("END_ALL_SEQUENCES")))
            return false;
        if (line.Contains(wxT("BEGIN_SEQUENCE"))) {
            m_name = tokens.empty() ? wxString() : tokens[0];
        } else if (line.Contains(wxT("REPEAT"))) {
            m_repeat = tokens.empty() ? 0 : CRecordLine::ToInt(tokens[0], 0);
        } else if (line.Contains(wxT("STATES"))) {
            m_states.clear();
            for (const wxString& token : tokens) {
                int32_t key = 0;
                if (PlainInteger(CRecordLine::TrimLeading(token), key))
                    m_states.push_back(key);
            }
            result = true;
        } else if (line.Contains(wxT("END_SEQUENCE"))) {
            break;
        }
    }
    return result;
}
