#include "CPlaybackExerciseSettings.h"

#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/tokenzr.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

const wxString KEY_BEGIN = wxT("BEGIN_EXERCISE");
const wxString KEY_END = wxT("END_EXERCISE");
const wxString KEY_INDEX = wxT("EXERCISE_BLOCK_INDEX");
const wxString KEY_LOOPBACK = wxT("EXERCISE_BLOCK_LOOPBACK");

// The pieces of a line between colons; an empty piece between two colons counts.
wxArrayString SplitAtColons(const wxString& line)
{
    return wxStringTokenize(line, wxT(":"), wxTOKEN_RET_EMPTY);
}

// The decimal integer at the start of a piece (leading blanks skipped); with whole set
// only blanks may follow it. Numbers an int cannot hold count as no number.
bool ParseInt(const wxString& piece, bool whole, int& value)
{
    const std::string text(wxString(piece).Trim(true).ToUTF8().data());
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(begin, &end, 10);
    if (end == begin || (whole && *end != '\0') || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

void AppendListLine(const wxString& line, std::vector<int>& list)
{
    const wxArrayString pieces = SplitAtColons(line);
    for (size_t i = 1; i < pieces.size(); ++i) {
        int value = 0;
        if (ParseInt(pieces[i], true, value))
            list.push_back(value);
    }
}

void WriteListLine(wxCLocaleTextOutputStream& text, const wxString& keyword, const std::vector<int>& list)
{
    text << keyword << wxT(": ");
    for (int value : list)
        text << value << wxT(" : ");
    text << endl;
}

} // namespace

void CPlaybackExerciseSettings::Reset()
{
    m_name.clear();
    m_block_index.clear();
    m_block_loopback.clear();
    m_header_value = 1;
}

int CPlaybackExerciseSettings::WriteFile(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    text << KEY_BEGIN << wxT(": ") << m_header_value << endl;
    text << m_name << endl;
    WriteListLine(text, KEY_INDEX, m_block_index);
    WriteListLine(text, KEY_LOOPBACK, m_block_loopback);
    text << KEY_END << wxT(": ") << endl;
    return 0;
}

bool CPlaybackExerciseSettings::ReadFile(wxInputStream& stream)
{
    Reset();
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (line.empty() && (stream.Eof() || !stream.IsOk()))
            return false;
        // A keyword counts wherever it stands in the line; the first that matches decides.
        if (line.Contains(KEY_END)) {
            if (m_block_loopback.size() < m_block_index.size())
                m_block_loopback.resize(m_block_index.size(), 0);
            return true;
        }
        if (line.Contains(KEY_BEGIN)) {
            const wxArrayString pieces = SplitAtColons(line);
            int value = 0;
            if (pieces.size() > 1 && ParseInt(pieces[1], false, value))
                m_header_value = value;
            // The name line is taken whole, without looking for keywords in it.
            m_name = text.ReadLine();
        } else if (line.Contains(KEY_INDEX)) {
            AppendListLine(line, m_block_index);
        } else if (line.Contains(KEY_LOOPBACK)) {
            AppendListLine(line, m_block_loopback);
        }
    }
}
