// One recording mode of a hardware input, and the plain records drivers describe modes with.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>

// A mode as a device driver describes it when it builds a channel's mode table.
struct Channel_Mode
{
    float range_max;
    float range_min;
    float unit_value1;
    float raw_value1;
    float unit_value2;
    float raw_value2;
    int32_t mode_number; // the driver's own code for the mode, not interpreted here
    wxString unit;
    wxString name;
    uint32_t usb_code; // the code word the driver packs into its commands
};

// A filter choice of an input, copied bytewise: a filter code (not interpreted here) and
// a NUL-terminated name of at most 99 wide characters.
struct Filter_Mode
{
    int32_t filter_code;
    wchar_t name[100];
};

// One way of recording one hardware input: its input range, the two-point calibration
// from raw counts to units, unit and name, the driver's code word, filter settings, an
// options word and the mode type that chooses the unit converter. Stored as one
// "CHANNEL_MODE_SETTING_v2" line inside a channel units record.
class CChannelMode
{
public:
    CChannelMode();
    CChannelMode(float range_max, float range_min, float unit_value1, float raw_value1, float unit_value2,
                 float raw_value2, int mode_number, wxString unit, wxString name, unsigned usb_code);
    explicit CChannelMode(const Channel_Mode& mode);
    CChannelMode(const CChannelMode& other) = default;
    CChannelMode& operator=(const CChannelMode& other);
    virtual ~CChannelMode() = default;

    void assign(const CChannelMode& other);

    // Stores hp and lp truncated toward zero, and the options word.
    void SetFilterAndOptions(float hp, float lp, unsigned options);

    // Appends the mode's line to the stream; returns true.
    bool WriteHeader(wxOutputStream& stream) const;
    // Applies one whole mode line to the mode; fields the line lacks keep their values.
    // True when the line reached the name field.
    bool ReadHeader(wxString line);

    float m_range_max;
    float m_range_min;
    float m_unit_value1;
    float m_raw_value1;
    float m_unit_value2;
    float m_raw_value2;
    int m_mode_number;
    wxString m_unit;
    wxString m_name;
    unsigned m_usb_code;
    int m_hp_filter; // thousandths of a hertz; -1 none
    int m_lp_filter; // -1 none
    unsigned m_options;
    int m_mode_type;
};
