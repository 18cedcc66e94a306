// How one channel is named, calibrated and shown.
#pragma once

#include "CChannelMode.h"
#include "CNormalizationData.h"
#include "CRelaxedDouble.h"
#include "CZvoColour.h"

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <vector>

class CHardwareChannel;
class wxCLocaleTextOutputStream;

// The title, units and straight-line calibration of one channel (a value in units is raw
// value x slope + offset; a negative slope marks an inverted channel), its preferred
// display range, trace colour, recording options with the channel modes of its hardware
// input, and its vessel-normalization data. A value type: dialogs edit a copy. It may be
// bound to the hardware input that feeds the channel; every copy shares that binding.
class CChannelUnitsSettings
{
public:
    CChannelUnitsSettings();
    CChannelUnitsSettings(const CChannelUnitsSettings& other);
    CChannelUnitsSettings& operator=(const CChannelUnitsSettings& other);
    virtual ~CChannelUnitsSettings() = default;

    // Back to the defaults; a bound input is reset and the record unbound. The
    // normalization data is kept.
    void Reset();

    void SetTitle(wxString title) { m_title = title; }
    // The user's title when set, else the default title.
    wxString GetTitle() const { return m_title.empty() ? m_default_title : m_title; }

    // Installs a new calibration and keeps the display range on the same raw span. A slope
    // of 0 would make every value the offset and break the next change: it changes nothing.
    void SetSlopeOffset(double slope, double offset, wxString units);
    // Negates the calibration and mirrors the display range; twice restores the record.
    void Invert();

    // Binds the record to an input (null unbinds) and takes its options, mode type, modes
    // and own unit; returns 0.
    int SetHardwareChannel(CHardwareChannel* channel);
    // Installs a channel-mode list and rebuilds the options from it; with push set, a bound
    // input receives the list too.
    void SetChannelModeVector(std::vector<CChannelMode>& modes, bool push);

    // The bound input while it still exists; null when unbound or its device is gone.
    CHardwareChannel* GetHardwareChannel() const { return BoundChannel(); }

    // Turns the record into the units of the cleaned electroretinogram channel.
    bool CreateERGCleanChannel();

    // Writes the text record ending with its own end line; returns true. Colons and line
    // breaks of the title become blanks in the record too.
    bool WriteHeader(wxOutputStream& stream);
    // Reads one text record: true when it met the record's end line or the end of the
    // stream, false when it met the end line of the whole calibration list.
    bool ReadHeader(wxInputStream& stream);

    int m_cursor_value_type; // index of the cursor read-out; never negative
    double m_slope;          // never zero
    double m_offset;
    wxString m_units;
    wxString m_default_units;
    wxString m_default_title;
    // The display range, in units. The recording worker reads it every sample for the
    // percent thresholds of computed channels while the GUI may change it.
    CRelaxedDouble m_display_max;
    CRelaxedDouble m_display_min;
    CZvoColour m_colour;
    wxArrayString m_options; // entry 0 is the "Off" option
    int m_option_type;
    int m_mode_index; // chosen option minus one; -1 off
    std::vector<CChannelMode> m_channel_modes;
    CHardwareChannel* m_hardware_channel; // not owned; see BoundChannel
    CNormalizationData m_normalization;
    wxString m_title;
    wxString m_hardware_label; // kept in memory only

private:
    // The bound input while it still exists: the device owning it may have been replaced
    // since, and then the record counts as unbound.
    CHardwareChannel* BoundChannel() const;

    uint64_t m_hardware_channel_id = 0;
    void WriteNormalizationLine(wxCLocaleTextOutputStream& out, const wchar_t* keyword,
                                const std::vector<float>& values) const;
    void ReadGeneralLine(const std::vector<wxString>& fields);
    void ReadColourLine(const std::vector<wxString>& fields);
    void ReadOptionsLine(const std::vector<wxString>& fields);
    void ReadModeLine(const wxString& line);
};
