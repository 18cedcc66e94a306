/*
 * Stores a montage channel as a line of two electrode labels and turns those labels into pointers
 * to display channels. The labels must be set first, by parsing or by the constructor; the update
 * then searches the list by input label and, failing that, by title. Each hit passes through Link,
 * which sets the pointer and copies the head position. The pointers refer to elements of the
 * caller's vector, so the update must run again once that vector reallocates.
 */
#include "CMontageChannelData.h"

#include "CDisplayChannel.h"
#include "CHardwareChannel.h"

#include "CRecordLine.h"
#include "wxCLocaleTextOutputStream.h"

bool CMontageChannelData::ParseLine(wxString& line)
{
    // Cleared before the line is split, so even a rejected line leaves the channel unlinked.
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

namespace {

const wxString GROUND = wxT("Gnd");
const wxString COMMON_REFERENCE = wxT("Ref");
const wxString REFERENCE_FALLBACK = wxT("Cz");

// The input label of a display channel that shows a recorded input; empty for others, and
// an empty label matches no electrode.
wxString InputLabel(const CDisplayChannel& channel)
{
    return channel.m_units_settings ? channel.m_units_settings->m_hardware_label : wxString();
}

// The input label must lie within the electrode label, not the reverse, and case counts: input
// "P3" matches electrode "P3-A1", but input "P3-A1" does not match electrode "P3".
bool LabelOccursIn(const CDisplayChannel& channel, const wxString& electrode)
{
    const wxString label = InputLabel(channel);
    return !label.empty() && electrode.Contains(label);
}

} // namespace

bool CMontageChannelData::HasTrace() const
{
    return m_active_channel && (m_reference_channel || m_reference_label == GROUND);
}

void CMontageChannelData::Link(const CDisplayChannel& channel, bool active)
{
    auto* display = const_cast<CDisplayChannel*>(&channel);
    (active ? m_active_channel : m_reference_channel) = display;
    const CHardwareChannel* input = channel.m_units_settings ? channel.m_units_settings->GetHardwareChannel() : nullptr;
    // The link is already set here; without an input the position keeps its earlier value.
    if (!input)
        return;
    const CHardwareChannel::Position& at = input->GetPosition();
    float* position = active ? m_active_position : m_reference_position;
    position[0] = at.x;
    position[1] = at.y;
    position[2] = at.z;
}

void CMontageChannelData::UpdateEEGMontageChannels(const std::vector<CDisplayChannel>* channels,
                                                   int32_t reference_ch_index)
{
    m_active_channel = nullptr;
    m_reference_channel = nullptr;
    if (!channels)
        return;
    bool want_active = true;
    // Ground is never searched for, which also rules out the title pass at the end.
    bool want_reference = m_reference_label != GROUND;
    if (want_reference && m_reference_label == COMMON_REFERENCE && reference_ch_index >= 0) {
        for (const CDisplayChannel& channel : *channels) {
            if (channel.m_mapped_index == reference_ch_index) {
                Link(channel, false);
                want_reference = false;
                break;
            }
        }
    }
    // The first match in list order wins. The two tests are independent, so one display channel
    // can serve as both electrodes.
    for (const CDisplayChannel& channel : *channels) {
        if (!channel.m_units_settings)
            continue;
        if (want_active && LabelOccursIn(channel, m_active_label)) {
            Link(channel, true);
            want_active = false;
        }
        if (want_reference && LabelOccursIn(channel, m_reference_label)) {
            Link(channel, false);
            want_reference = false;
        }
    }
    // Cz stands in for the common reference only when the active electrode was linked by label.
    if (!want_active && want_reference && m_reference_label == COMMON_REFERENCE) {
        for (const CDisplayChannel& channel : *channels) {
            if (channel.m_units_settings && LabelOccursIn(channel, REFERENCE_FALLBACK)) {
                Link(channel, false);
                want_reference = false;
                break;
            }
        }
    }
    // Titles are tried only when both electrodes are still wanted; a single link made above ends
    // the search.
    if (!(want_active && want_reference))
        return;
    bool active_found = false;
    bool reference_found = false;
    for (const CDisplayChannel& channel : *channels) {
        if (!channel.m_units_settings)
            continue;
        const wxString title = channel.GetTitle();
        if (!active_found && title == m_active_label) {
            Link(channel, true);
            active_found = true;
        }
        if (!reference_found && title == m_reference_label) {
            Link(channel, false);
            reference_found = true;
        }
    }
}
