/*
 * Applies list edits to a private copy of a channel's modes and hands the finished list back in
 * one step. Assign loads the copy, the edits work at the current index and do nothing when it lies
 * outside the list, and WriteTo copies the outcome to the channel records.
 */
#include "CInputModeList.h"

#include "CChannelUnitsSettings.h"
#include "CRecordLine.h"

void CInputModeList::Assign(const std::vector<CChannelMode>& modes, int current)
{
    if (&modes != &m_modes)
        m_modes = modes;
    m_current = current;
}

std::vector<wxString> CInputModeList::Names()
{
    std::vector<wxString> names;
    names.reserve(m_modes.size());
    for (CChannelMode& mode : m_modes) {
        if (m_trim_names)
            mode.m_name = CRecordLine::TrimLeading(mode.m_name);
        names.push_back(mode.m_name);
    }
    return names;
}

bool CInputModeList::Rename(const wxString& name)
{
    if (!HasCurrent())
        return false;
    CurrentMode().m_name = name;
    return true;
}

bool CInputModeList::AppendCopy(const wxString& name)
{
    if (!HasCurrent())
        return false;
    CChannelMode copy = CurrentMode();
    copy.m_name = name;
    m_modes.push_back(copy);
    m_current = static_cast<int>(m_modes.size()) - 1;
    return true;
}

bool CInputModeList::DeleteCurrent()
{
    if (!HasCurrent())
        return false;
    m_modes.erase(m_modes.begin() + m_current);
    if (m_modes.empty())
        m_current = -1;
    else if (m_current > 0)
        --m_current;
    return true;
}

void CInputModeList::WriteTo(CChannelUnitsSettings* channel, CChannelUnitsSettings* reference)
{
    if (reference) {
        reference->SetChannelModeVector(m_modes, false);
        // With the list cut from 6 modes to 5, a reference at mode 5 goes to -1 and one at mode 4
        // keeps its index. When both pointers name one record, the assignment at the end decides.
        if (reference != channel && reference->m_mode_index >= static_cast<int>(m_modes.size()))
            reference->m_mode_index = -1;
    }
    if (!channel)
        return;
    channel->SetChannelModeVector(m_modes, false);
    channel->m_mode_index = m_current;
}
