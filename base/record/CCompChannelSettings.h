// The stored definition of one computed channel.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <bitset>
#include <cstddef>
#include <vector>

class CChannelUnitsSettings;
class CZvoOnlineCalcData;

// Which function computes a computed channel, from which source channels, with which
// parameters and under which title. A value type: dialogs edit a copy. Only the members
// up to m_mark_string are stored as text; the last three are links that the data module
// and the block set in memory before an evaluation.
class CCompChannelSettings
{
public:
    static constexpr int NUM_SOURCES = 4;
    static constexpr int NUM_PARAMETERS = 5;
    // Mapped channel indices name 256 channels; a source is -1 (none) or inside them.
    static constexpr int NUM_MAPPED_CHANNELS = 256;
    // The functions that read channels beyond their four sources: channel math's E to H
    // in the first four extra parameters, the cross-time trigger in parameter 3.
    static constexpr int CHANNEL_MATH_FUNCTION = 6;
    static constexpr int CROSS_TIME_FUNCTION = 15;
    static constexpr int CROSS_TIME_TRIGGER_PARAMETER = 3;
    static constexpr size_t NUM_CHANNEL_MATH_EXTRA = 4;
    // The expiratory correction of the ambient-temperature human-body volume: exhaled air
    // is warmer and moister than the room air the flowhead was calibrated with.
    static constexpr double SPIRO_COMPENSATION = 0.87;

    CCompChannelSettings();
    CCompChannelSettings(const CCompChannelSettings& other) = default;
    CCompChannelSettings& operator=(const CCompChannelSettings& other) = default;
    virtual ~CCompChannelSettings() = default;

    // True when a channel last computed with this definition must be recomputed to match
    // other, given the mapped indices whose data changed since. The title, parameter 0
    // (the sampling speed) and the run-time links are not compared.
    bool NeedsUpdate(const CCompChannelSettings& other, const std::bitset<NUM_MAPPED_CHANNELS>& changed) const;

    // Appends a readable description for the properties report; returns true.
    bool WriteSetting(wxString& text) const;
    // Writes the text record, ending with its own end line; returns true.
    bool WriteHeader(wxOutputStream& stream) const;
    // Reads one text record: true when it met the record's end line or the end of the
    // stream, false when it met the end line of the whole computed-channel list.
    bool ReadHeader(wxInputStream& stream);

    // Turns the record into the definition of the cleaned electroretinogram channel.
    bool CreateERGCleanChannel();
    // Whether the definition reads the channel of this mapped index: as one of its four
    // sources, as channel math's E to H, or as the cross-time trigger.
    bool ReadsChannel(int mapped_index) const;
    // The channel of mapped index `removed` left the list: every channel the definition
    // reads above it moves down by one, so that each still names the same data.
    void RenumberAfterRemoval(int removed);

    // A copy of the settings of entry index - 1 of the online-calculation list (without its
    // results), with its sampling rate set to parameter 0. Throws std::out_of_range for an
    // index outside 1 to the list's length, when no list is set, or when the entry is empty.
    CZvoOnlineCalcData GetOnlineCalcData(int index) const;

    int m_source_channels[NUM_SOURCES];
    double m_parameters[NUM_PARAMETERS];
    int m_function_type;
    int m_subtype;
    std::vector<double> m_extra_parameters;
    wxString m_expression;
    wxString m_title;
    wxString m_mark_string;

    // Not owned: the units records of the sources, the data module's online-calculation
    // list, and the barometric pressure at the start of recording.
    CChannelUnitsSettings* m_source_units[NUM_SOURCES];
    std::vector<CZvoOnlineCalcData*>* m_online_calc_list;
    int m_start_barometric_pressure;

private:
    void ReadFunctionLine(const std::vector<wxString>& fields);
    void ReadSourceLine(const std::vector<wxString>& fields);
    void ReadParameterLine(const std::vector<wxString>& fields);
    void ReadExtraParameterLine(const std::vector<wxString>& fields);
};
