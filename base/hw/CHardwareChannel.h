// One input (or monitored output) of a recording unit as its driver sees it.
#pragma once

#include "CChannelMode.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// A table of recording modes of which one is current. The channel units record of the
// acquisition settings binds to it and exchanges the mode list and the menu names with it.
class CHardwareChannel
{
public:
    // One default mode: range 5 to -5, points (65535 raw, 5) and (0 raw, -5), mode number
    // 1, unit "Volts", name "Record", code word 0.
    CHardwareChannel();
    CHardwareChannel(const CHardwareChannel& other) = default;
    CHardwareChannel& operator=(const CHardwareChannel& other) = default;
    virtual ~CHardwareChannel() = default;

    // Back to the driver's table with its first mode current.
    void Reset();

    // Replaces the current mode table by a copy of modes; returns 0.
    int SetChRecordingOptions(std::vector<CChannelMode>& modes);
    // Brings a units record's menu names, stored mode type and mode list in line with the
    // channel; returns 0.
    int GetChRecordingOptions(wxArrayString& names, int& mode_type, std::vector<CChannelMode>& modes);

    // The current mode's type, 0 when no mode is current.
    int GetChModeType() const;
    // The current mode's unit, or the translated "Error" when no mode is current.
    wxString GetDefaultUnit() const;

    int m_current_mode;
    std::vector<CChannelMode> m_modes;
    // The table as the driver last built it; Reset restores m_modes from it.
    std::vector<CChannelMode> m_saved_modes;

private:
    const CChannelMode* CurrentMode() const;
    void KeepCallersModes(int mode_type, wxArrayString& names, std::vector<CChannelMode>& modes);
};
