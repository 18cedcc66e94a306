// The stimulus protocol of one stimulator output.
#pragma once

#include "CDacToolbarSteps.h"
#include "DAC_Common_Limits.h"

struct CMacroStimUpdateDataValues;

#include <wx/stream.h>
#include <wx/string.h>

#include <bitset>
#include <memory>
#include <vector>

// Which waveform one stimulator output produces, with its amplitudes, times and counts,
// the time resolution of its steps, an optional custom table and a copy of the output's
// limits. A value type: dialogs and panels edit a copy and hand it back. Times are in
// seconds (the two S-intervals in milliseconds), frequencies in hertz, amplitudes in volts
// or, on current stimulators, in milliamperes.
//
// The strip's increments (CDacToolbarSteps) are one set for all outputs: a record shares
// them with the record it was copied or assigned from, and the acquisition settings hand
// theirs to each record of their list; a new record has default increments of its own.
class CDacChannelSettings
{
public:
    static constexpr int NUM_PROTOCOLS = 17;
    // The stimulus protocols by number.
    static constexpr int PROTOCOL_OFF = 0;
    static constexpr int PROTOCOL_PULSE = 1;
    static constexpr int PROTOCOL_TRAIN = 2;
    static constexpr int PROTOCOL_CONSTANT = 3;
    static constexpr int PROTOCOL_STEP = 4;
    static constexpr int PROTOCOL_RAMP = 5;
    static constexpr int PROTOCOL_TRIANGLE = 6;
    static constexpr int PROTOCOL_CUSTOM_VOLTAGE = 7;
    static constexpr int PROTOCOL_HV_TRAIN = 8;
    static constexpr int PROTOCOL_CUSTOM_TIME_VOLTAGE = 9;
    static constexpr int PROTOCOL_S1S2S3 = 10;
    static constexpr int PROTOCOL_SINE = 13;
    static constexpr int PROTOCOL_SQUARE = 14;
    static constexpr int PROTOCOL_BURST = 15;
    // Fields of the parameters line.
    static constexpr int NUM_PARAMETER_FIELDS = 27;

    // Default increments of its own: 1.0, 0.1 and 0.1.
    CDacChannelSettings();
    // Starts from the derived defaults (1, 0, 1), then copies as assign does.
    CDacChannelSettings(const CDacChannelSettings& other);
    CDacChannelSettings& operator=(const CDacChannelSettings& other);
    virtual ~CDacChannelSettings() = default;

    // Copies every member but the three derived ones, which keep the target's values, and
    // shares the other's increments.
    void assign(const CDacChannelSettings& other);

    // The increments this record shares with the other outputs.
    CDacToolbarSteps& ToolbarSteps() const { return *m_toolbar_steps; }
    const std::shared_ptr<CDacToolbarSteps>& SharedToolbarSteps() const { return m_toolbar_steps; }
    // The record shares these increments from now on; a null pointer changes nothing.
    void ShareToolbarSteps(const std::shared_ptr<CDacToolbarSteps>& steps);

    // Turns the protocol off with the constructor's values; keeps the start flag, the delay
    // amplitude, the time flags and resolution, the limits, the custom table and the
    // shared increments.
    void Off();

    // A one-line description for a driver's trace log.
    wxString GetStimProtocolDisplayString() const;

    // ---- Keeping the protocol inside the output's limits (m_limits).
    // Output updates per time step of the time resolution; 1 for a resolution the table
    // does not know and for the millisecond steps of an output whose update period is not set.
    float GetDacTimeScale() const;
    // Clamps the values into the limits; true only when an entry of a custom table (voltages,
    // or time-and-voltage pairs) changed.
    bool CheckParameters();
    // Works out the values that follow from the protocol type, then CheckParameters.
    bool CheckProtocol();
    // After a change of m_time_resolution: the times become whole numbers of the new time
    // step and the frequency one whose half period is a whole number of steps, then
    // CheckParameters (its result).
    bool OnTimeResolutionChanged();
    // A constant output of value (type 3), checked.
    void SetConstantVoltage(float value);
    // Applies the change word of an output-change message: 1 start the output with the
    // changed protocol, -1 stop it, 0 nothing to do.
    int ChangeDacSettings(unsigned bits);
    // Applies one macro change (set, add or subtract on the parameter it names): 1 for "Fire",
    // -1 for "Off", 0 otherwise.
    int ChangeStimSettings(CMacroStimUpdateDataValues& change);

    // Writes the record's two lines (custom table, parameters), the parameters line with
    // the shared increments; returns true.
    bool WriteHeader(wxOutputStream& out) const { return WriteHeader(out, ToolbarSteps()); }
    // The same with the increments of the list's owner.
    bool WriteHeader(wxOutputStream& out, const CDacToolbarSteps& steps) const;
    // Reads the next record, the increments into the shared ones; true when a parameters
    // line was read, false for the end line of the settings list or any other line.
    bool ReadHeader(wxInputStream& in);

    // A stimulator file holds one record's two lines. WriteFile returns false when the
    // file cannot be created or written; ReadFile returns false for a missing or unreadable
    // file or one without a parameters line, with the record reset as reading starts.
    bool WriteFile(const wxString& path) const;
    bool ReadFile(const wxString& path);

    bool m_bipolar;
    bool m_start_with_recording; // not part of the text
    float m_delay;
    float m_amplitude;
    float m_amplitude2;
    float m_holding_potential;
    int m_num_pulses;
    float m_on_time;
    float m_off_time;
    float m_frequency;
    int m_repeat_count; // derived
    float m_intertrain_duration;
    float m_delay_amplitude;
    float m_off_amplitude;
    int m_protocol;
    // Bit 0: the frequency was entered; bits 1 to 3: on time, off time and inter-train
    // duration shown in seconds.
    std::bitset<4> m_time_flags;
    float m_rise_time;
    float m_step_increment; // derived
    int m_time_resolution;
    float m_reserved_value;
    float m_s1s2_period;
    float m_s2s3_period;
    int m_source_channel;
    int m_num_steps; // derived
    int m_num_trains;
    int m_num_s2_pulses;
    int m_num_s3_pulses;
    DAC_Common_Limits m_limits; // set by the device layer, never by the text
    wxString m_protocol_text;
    std::vector<float> m_custom_values;

    // Display names, index = protocol type.
    static const wxString m_stim_protocols_comboStrings[NUM_PROTOCOLS];

private:
    // The increments shared with the other outputs; never null.
    std::shared_ptr<CDacToolbarSteps> m_toolbar_steps;

    bool CheckCustomVoltage();
    bool CheckCustomTimeVoltage(float time_step);
    // One voltage into the output's range; true when it changed.
    bool ClampLevel(float& level) const;
    void QuantiseFrequency(double time_step);
    void ClampAmplitudes();
    void DeriveRamp(float time_step);

    void ResetForReading();
    void ReadCustomLine(const wxString& line);
    void ReadParameterLine(const wxString& line);
};
