#include "CMontageChannelData.h"

#include "CRecordLine.h"
#include "wxCLocaleTextOutputStream.h"

bool CMontageChannelData::ParseLine(wxString& line)
{
    m_active_channel = nullptr;
    m_reference_channel = nullptr;
    const std::vector<wxString> fields = CRecordLine::SplitValueFields(line, '^');
    if (fields.empty())
        return false;
    m_active_label = wxString(fields[0]).Trim(true).Trim(false);
    if (fields.size() < 2)
        return false;
    m_reference_label = wxString(fields[1]).Trim(true).Trim(false);
    return true;
}

bool CMontageChannelData::WriteFile(wxOutputStream& out) const
{
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << m_active_label << wxT("^") << m_reference_label << wxT("^\n");
    return true;
}
