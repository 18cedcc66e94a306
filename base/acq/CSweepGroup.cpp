/*
 * Keeps a named set of sweep numbers and stores it as one text line of colon-separated fields.
 * Save writes that line and Read parses one line per call; the line written by EndHeader makes
 * Read return false, which ends a list of groups.
 */
#include "CSweepGroup.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

int CSweepGroup::AddSweep(int n)
{
    return m_sweeps.insert(n).second ? 0 : ERROR_SWEEP_ALREADY_INCLUDED;
}

int CSweepGroup::RemoveSweep(int n)
{
    // A number that is not in the group also gives 0.
    m_sweeps.erase(n);
    return 0;
}

bool CSweepGroup::Save(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("SWEEP_GROUP_SETTING: ") << RecordName(m_name) << wxT(": ");
    for (int32_t sweep : m_sweeps)
        text << static_cast<int>(sweep) << wxT(": ");
    text << wxT("\n");
    return true;
}

bool CSweepGroup::Read(wxInputStream& stream)
{
    if (!stream.IsOk())
        return false;
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    const wxString line = text.ReadLine();
    // On false the line has been consumed, but the group keeps its old name and sweeps.
    if (line.Contains(wxT("END_SWEEP_GROUPS")) || !line.Contains(wxT("SWEEP_GROUP_SETTING")))
        return false;
    const std::vector<wxString> tokens = CRecordLine::SplitFields(line);
    m_sweeps.clear();
    m_name = tokens.size() > 1 ? wxString(tokens[1]).Trim(false) : wxString();
    for (size_t i = 2; i < tokens.size(); ++i) {
        wxString token(tokens[i]);
        token.Trim(false).Trim(true);
        // Only the program's own numbers are taken; a word or a number beyond 32 bits in a
        // record edited by hand is passed over.
        int32_t sweep = 0;
        if (!token.empty() && CRecordLine::IsWholeNumber(token, sweep))
            m_sweeps.insert(sweep);
    }
    return true;
}

bool CSweepGroup::EndHeader(wxOutputStream& stream)
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("END_SWEEP_GROUPS") << wxT("\n");
    return true;
}

wxString CSweepGroup::RecordName(const wxString& name)
{
    // A colon would shift the sweep fields and a line break would split the record, so "a:b" is
    // stored, and read back, as "a b".
    wxString safe(name);
    for (const wxChar* separator : {wxT(":"), wxT("\r"), wxT("\n")})
        safe.Replace(separator, wxT(" "));
    return safe;
}
