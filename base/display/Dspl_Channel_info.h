// One entry of a main-window view: a chart strip or a meter tile.
#pragma once

#include <wx/clntdata.h>
#include <wx/string.h>

#include <limits>

class CDisplayChannel;

// Which channel a strip (optionally with a second, overlaid channel) or a meter shows,
// with the strip's relative height and the meter's function, averaging time, style and
// valid range. Can be attached to a list item as client data. The display-channel
// pointers are filled in when the view becomes current and are never owned.
class Dspl_Channel_info : public wxClientData
{
public:
    Dspl_Channel_info() = default;
    explicit Dspl_Channel_info(int ch_index) : m_ch_index(ch_index) {}
    Dspl_Channel_info(const Dspl_Channel_info& other) = default;
    Dspl_Channel_info& operator=(const Dspl_Channel_info& other) = default;
    ~Dspl_Channel_info() override;

    void Reset() { *this = Dspl_Channel_info(); }

    // The meter's value text, with its value and its fraction of the display range; empty
    // when no display channel is resolved.
    wxString GetVoltmeterValue(float& value, float& scaled, bool online) const;

    float m_height_weight = 1.0f;
    int m_ch_index = -1;
    CDisplayChannel* m_p_dspl_channel = nullptr;
    int m_second_ch_index = -1;
    CDisplayChannel* m_p_second_dspl_channel = nullptr;
    int m_meter_function = 0;
    int m_meter_seconds = 0;
    int m_meter_style = 0;
    float m_upper_limit = std::numeric_limits<float>::max();
    float m_lower_limit = -std::numeric_limits<float>::max();
};
