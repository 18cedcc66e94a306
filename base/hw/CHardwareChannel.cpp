#include "CHardwareChannel.h"

#include <wx/intl.h>

CHardwareChannel::CHardwareChannel() : m_current_mode(0)
{
    m_modes.emplace_back(5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxT("Volts"), wxT("Record"), 0u);
    m_saved_modes = m_modes;
    Reset();
}

void CHardwareChannel::Reset()
{
    m_current_mode = 0;
    m_modes = m_saved_modes;
}

const CChannelMode* CHardwareChannel::CurrentMode() const
{
    if (m_current_mode < 0 || static_cast<size_t>(m_current_mode) >= m_modes.size())
        return nullptr;
    return &m_modes[static_cast<size_t>(m_current_mode)];
}

int CHardwareChannel::GetChModeType() const
{
    const CChannelMode* mode = CurrentMode();
    return mode ? mode->m_mode_type : 0;
}

wxString CHardwareChannel::GetDefaultUnit() const
{
    const CChannelMode* mode = CurrentMode();
    return mode ? mode->m_unit : wxGetTranslation(wxT("Error"));
}

int CHardwareChannel::SetChRecordingOptions(std::vector<CChannelMode>& modes)
{
    m_modes = modes;
    return 0;
}

// Inputs whose mode type is 1 to 99 let the user extend their mode list: the caller's
// list wins, and for type 4 its first entries are refreshed from the driver's own modes.
void CHardwareChannel::KeepCallersModes(int mode_type, wxArrayString& names, std::vector<CChannelMode>& modes)
{
    const size_t refreshed = mode_type == 4 ? m_saved_modes.size() : 0;
    while (names.GetCount() < refreshed + 1)
        names.Add(wxString());
    if (m_modes.size() >= refreshed) {
        if (modes.size() < refreshed)
            modes.resize(refreshed);
        for (size_t k = 0; k < refreshed; ++k) {
            modes[k] = m_modes[k];
            names[k + 1] = m_modes[k].m_name;
        }
    }
    m_modes = modes;
    if (m_modes.empty()) {
        m_modes = m_saved_modes;
        modes = m_modes;
    }
    while (names.GetCount() < modes.size() + 1)
        names.Add(modes[names.GetCount() - 1].m_name);
}

int CHardwareChannel::GetChRecordingOptions(wxArrayString& names, int& mode_type, std::vector<CChannelMode>& modes)
{
    if (modes.empty())
        modes = m_saved_modes;
    const int type = GetChModeType();
    if (type >= 1 && type <= 99 && type == mode_type) {
        KeepCallersModes(type, names, modes);
        return 0;
    }
    modes = m_modes;
    names.Clear();
    names.Add(wxGetTranslation(wxT("Off")));
    for (const CChannelMode& mode : m_modes)
        names.Add(mode.m_name);
    mode_type = type;
    return 0;
}
