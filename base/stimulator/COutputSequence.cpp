#include "COutputSequence.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

bool IsSeparator(wchar_t c)
{
    return c == ':' || c == ';' || c == ',';
}

// The pieces of a line between its separators, as [begin, end) positions: an empty piece
// between two separators counts, an empty piece after the last one does not. Piece 0 is
// the keyword.
void SplitPieces(const wchar_t* text, size_t length, std::vector<std::pair<size_t, size_t>>& pieces)
{
    pieces.clear();
    size_t begin = 0;
    for (size_t i = 0; i < length; ++i) {
        if (IsSeparator(text[i])) {
            pieces.emplace_back(begin, i);
            begin = i + 1;
        }
    }
    if (begin < length)
        pieces.emplace_back(begin, length);
}

// A piece that is, after its leading blanks and tabs, an optional sign followed by digits
// only, within 32 bits.
bool PlainInteger(const wchar_t* text, size_t begin, size_t end, int32_t& value)
{
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    const bool negative = begin < end && text[begin] == '-';
    if (begin < end && (text[begin] == '-' || text[begin] == '+'))
        ++begin;
    if (begin == end)
        return false;
    int64_t number = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
        if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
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
    bool list_over = false;
    return ReadSequence(in, list_over);
}

bool COutputSequence::ReadSequence(wxInputStream& in, bool& list_over)
{
    list_over = false;
    if (!Readable(in))
        return false;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    bool result = false;
    std::vector<std::pair<size_t, size_t>> pieces;
    while (Readable(in)) {
        const wxString line = text.ReadLine();
        const wchar_t* chars = line.wc_str();
        SplitPieces(chars, line.length(), pieces);
        // The value pieces follow the keyword's.
        auto value = [&](size_t k) {
            return k + 1 < pieces.size() ? line.Mid(pieces[k + 1].first, pieces[k + 1].second - pieces[k + 1].first)
                                         : wxString();
        };
        if (line.Contains(wxT("END_ALL_SEQUENCES"))) {
            list_over = true;
            return false;
        }
        if (line.Contains(wxT("BEGIN_SEQUENCE"))) {
            m_name = value(0);
        } else if (line.Contains(wxT("REPEAT"))) {
            m_repeat = pieces.size() > 1 ? CRecordLine::ToInt(value(0), 0) : 0;
        } else if (line.Contains(wxT("STATES"))) {
            m_states.clear();
            for (size_t k = 1; k < pieces.size(); ++k) {
                int32_t key = 0;
                if (PlainInteger(chars, pieces[k].first, pieces[k].second, key))
                    m_states.push_back(key);
            }
            result = true;
        } else if (line.Contains(wxT("END_SEQUENCE"))) {
            break;
        }
    }
    return result;
}
