// A trigger checked on every recorded frame, with the actions it carries out when it fires.
#pragma once

#include <wx/string.h>

#include <bitset>
#include <cstdint>

class CUserParameters;

class wxCLocaleTextInputStream;
class wxCLocaleTextOutputStream;

// An event fires when a time interval has passed, when the watched channel crosses a
// pair of thresholds in one direction (the band between them is the hysteresis), or
// while the value is inside or outside that band. A fired event may set or change one
// of the user parameters (done here) and may run a macro sequence, add a mark and enable
// or disable other events (done by the block being recorded).
//
// The document keeps the list; the block being recorded works on its own copy, so the
// run state (repeats left, frames counted, last zone) belongs to the recording thread.
class CEvent
{
public:
    // Event types.
    enum
    {
        TYPE_NONE = 0,
        TYPE_TIMED = 1,
        TYPE_POSITIVE_EDGE = 2,
        TYPE_NEGATIVE_EDGE = 3,
        TYPE_IN_WINDOW = 4,
        TYPE_OUT_OF_WINDOW = 5,
    };
    // Actions: -1 nothing, 0-9999 a macro sequence, then the parameter actions. An even
    // offset from ACTION_SET_PARAMETER1 sets parameter offset / 2 + 1, an odd one changes it.
    enum
    {
        ACTION_NONE = -1,
        ACTION_LAST_MACRO = 9999,
        ACTION_SET_PARAMETER1 = 10000,
        ACTION_LAST_PARAMETER = 10007,
    };
    // The frame row holds one value per mapped channel index.
    static constexpr long ROW_SIZE = 256;

    CEvent();
    CEvent(double rate, long channel, long type, double high, double low, bool enabled, int priority);
    // Copies start the timed run state afresh (one repeat, no frames counted); an
    // assigned event keeps its own.
    CEvent(const CEvent& other);
    CEvent& operator=(const CEvent& other);
    virtual ~CEvent() = default;

    int Enable(bool enable);
    // Checks the event against one frame row (ROW_SIZE values by mapped channel index);
    // true when it fires. A parameter action sets or changes one of `parameters` (none
    // without them). Runs on the recording thread.
    bool CheckEvent(const float* row, CUserParameters* parameters = nullptr);
    // True when the thresholds differ (a NaN counts as different) or the type is an
    // edge or window type.
    bool IsAdvancedEvent() const;

    // Writes the one-line "BEGIN_EVENT:" record; true always.
    bool WriteEvent(wxCLocaleTextOutputStream& stream) const;
    // Parses one record line; false when the line holds no event or a bit set is damaged.
    bool ReadEventFromString(const wxString& line);
    bool ReadEvent(wxCLocaleTextInputStream& stream);

    // The number parser of the record's floating-point fields: a point as decimal
    // separator whatever the locale, parsing stops at the first character that does not fit.
    static double String2Double(const wxString& text);

    std::bitset<32> m_enable_events;  // bit j: event j is enabled when this one fires
    std::bitset<32> m_disable_events; // bit j: event j is disabled when this one fires
    int m_action = ACTION_NONE;
    int m_priority = 50;
    double m_value = 0; // value of the parameter actions
    wxString m_mark_text;
    int64_t m_repeats_left = 1;  // timed type: firings left before it disables itself
    int64_t m_last_zone = 0;     // 1 below the band, 2 above it, 0 not yet known
    double m_threshold_low = 0;  // timed type: number of repeats, 0 for no end
    double m_threshold_high = 0; // timed type: interval in seconds
    bool m_enabled = false;
    int64_t m_channel = -1; // mapped index of the watched channel; -1 none
    int64_t m_type = TYPE_NONE;
    double m_rate = 100; // frames per second; not part of the record
    int64_t m_frame_count = 0;
    bool m_add_mark = false;

private:
    void CopySettings(const CEvent& other);
    void ResetForReading();
    void ApplyParameterAction(CUserParameters& parameters) const;
};
