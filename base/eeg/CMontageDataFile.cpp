// CMontageData: the text record of one montage in the montage entry.
#include "CMontageData.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

namespace {

const wxString KEY_PARAMETERS = wxT("EEG_MONTAGE_DATA_PARAMETERS");
const wxString KEY_CHANNELS_BEGIN = wxT("EEG_MONTAGE_CHANNEL_DATA_BEGIN");
const wxString KEY_CHANNELS_END = wxT("EEG_MONTAGE_CHANNEL_DATA_END");
const wxString KEY_END_OF_ENTRY = wxT("END_ACQUISITION_EEG_SETTINGS");
const wxString INDENT = wxT("    ");

// A field that is one decimal integer (blanks around it allowed) replaces value.
void TakeInteger(const std::vector<wxString>& fields, size_t index, int32_t& value)
{
    // A missing field leaves value as it was, so a short line keeps the caller's setting.
    if (index >= fields.size())
        return;
    long number = 0;
    wxString text = wxString(fields[index]).Trim(true).Trim(false);
    // The whole trimmed text must be a number in 32-bit range: " 12 " gives 12, while "12x", an
    // empty field or 3000000000 changes nothing.
    if (text.ToLong(&number, 10) && number >= INT32_MIN && number <= INT32_MAX)
        value = static_cast<int32_t>(number);
}

} // namespace

bool CMontageData::WriteFile(wxOutputStream& out, int32_t reference_ch_index) const
{
    {
        // This text stream lives only in the inner block, so it is gone before the channels write
        // to out themselves.
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << INDENT << KEY_PARAMETERS << wxT("^") << m_y_range << wxT("^") << m_montage_type << wxT("^")
             << reference_ch_index << wxT("^\n");
        text << m_title << wxT("\n");
        // The count is informative: ReadFile does not use it and reads channels up to the end
        // line.
        text << INDENT << KEY_CHANNELS_BEGIN << wxT("^") << static_cast<int>(m_channels.size()) << wxT("\n");
    }
    for (const CMontageChannelData& channel : m_channels)
        channel.WriteFile(out);
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << INDENT << KEY_CHANNELS_END << wxT("\n");
    return true;
}

// Returns false at the end-of-entry line or when no channel list begins. A record without the
// parameters line is accepted: its first line is then tested as the start of the list, and range,
// type and title keep their values.
bool CMontageData::ReadFile(wxInputStream& in, int32_t* reference_ch_index)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    wxString line = text.ReadLine();
    if (line.Contains(KEY_END_OF_ENTRY))
        return false;
    if (line.Contains(KEY_PARAMETERS)) {
        const std::vector<wxString> fields = CRecordLine::SplitValueFields(line, '^');
        if (fields.size() > 1 && CRecordLine::IsPlainNumber(wxString(fields[1]).Trim(true).Trim(false)))
            m_y_range = CRecordLine::FieldDouble(fields, 1);
        TakeInteger(fields, 2, m_montage_type);
        // Field 3 starts from the caller's index, so an absent or malformed field hands that index
        // back unchanged.
        int32_t reference = NO_REFERENCE;
        if (reference_ch_index)
            reference = *reference_ch_index;
        TakeInteger(fields, 3, reference);
        if (reference_ch_index)
            *reference_ch_index = reference;
        m_title = text.ReadLine();
        line = text.ReadLine();
    }
    if (!line.Contains(KEY_CHANNELS_BEGIN))
        return false;
    // Old channels are dropped only once a list has begun; the failing returns above leave them in
    // place.
    m_channels.clear();
    for (;;) {
        line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(KEY_CHANNELS_END))
            break;
        CMontageChannelData channel;
        if (!channel.ParseLine(line))
            break;
        m_channels.push_back(channel);
    }
    return true;
}
