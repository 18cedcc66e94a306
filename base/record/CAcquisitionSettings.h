// Every recording parameter of one block.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDacChannelSettings.h"
#include "CStimulatorNames.h"

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CZvoOnlineCalcData;

// The sampling speed, acquisition mode and sweeps, start and stop conditions, channels in
// use and shown, the units records of every channel category, the computed-channel
// definitions, the stimulator protocols, what the hardware offers and who recorded. A
// value type: the data module keeps the current settings and every block its own copy.
//
// One mapped channel index names every channel: 0 to 64 analog inputs, 65 to 95
// stimulator outputs, 96 to 127 digital inputs, 128 and up computed channels; a position
// in its list is the index minus the range's first index.
class CAcquisitionSettings
{
public:
    static constexpr int FIRST_STIM_INDEX = 65;
    static constexpr int FIRST_DIGITAL_INDEX = 96;
    static constexpr int FIRST_COMPUTED_INDEX = 128;
    static constexpr int NUM_MAPPED_CHANNELS = 256;
    // The largest lists that fit their used sets and their ranges of mapped indices.
    static constexpr size_t MAX_ANALOG = 64;
    static constexpr size_t MAX_STIM = 31;
    static constexpr size_t MAX_DIGITAL = 4;
    static constexpr size_t MAX_COMPUTED = NUM_MAPPED_CHANNELS - FIRST_COMPUTED_INDEX;

    CAcquisitionSettings();
    // Copies every field but the version, which starts at the Reset value.
    CAcquisitionSettings(const CAcquisitionSettings& other);
    // Copies every field but the version, which stays the target's own.
    CAcquisitionSettings& operator=(const CAcquisitionSettings& other);
    virtual ~CAcquisitionSettings() = default;

    // The defaults; keeps the unit-boundary sets, the hardware fields and the
    // online-calculation list.
    void Reset();

    // The units record of a mapped index, or null when the index is negative or beyond the
    // end of its list.
    CChannelUnitsSettings* GetChannelUnitsSettings(int mapped_index);
    const CChannelUnitsSettings* GetChannelUnitsSettings(int mapped_index) const;
    // The units records of a channel kind (0 analog, 1 stimulator, 2 digital, 3 computed);
    // null for another kind.
    std::vector<CChannelUnitsSettings>* UnitsOfKind(int kind);
    // The record's title, or the translated "None" when there is no record.
    wxString GetChannelTitle(int mapped_index) const;

    // Recomputes the used sets and the shown raw channels from the modes; with
    // ensure_something_shown, switches on the first analog inputs when nothing is shown.
    void UpdateChannelsUsed(bool ensure_something_shown);
    // Recomputes the used sets and lists the title of every raw channel in use or shown
    // and of every computed channel.
    void GetChTitlesMap(std::map<int, wxString>& titles);
    // The units of the same channels, by mapped index.
    void GetChUnitsMap(std::map<int, wxString>& units);
    // Selects option of a channel: 0 switches it off; an option the record does not list
    // changes nothing.
    void SetInputMode(int mapped_index, int option);
    // Matches the channel lists to what the hardware offers; returns 0.
    int ResizeVectorsIfNecessary(bool shrink);

    // The delay of the first Pulse protocol with its pulse count and period (on + off
    // time); 0 with 1 pulse and period 0 when none exists.
    float GetStimPulseDelay(int& pulses, float& period) const;

    void PreDeviceSetup();
    void SetCurrentHardwareInfo(wxString name, wxString serial, wxString firmware);
    void GetSettingsHardwareInfo(wxString& name, wxString& serial) const;
    // Keeps the pressure in mmHg that the master unit measured at the start of the
    // recording these settings belong to (-1 none); the recording's online calculations
    // read it from here.
    void SetBarometricPressure(int mmHg) { m_barometric_pressure = mmHg; }
    // Next group number, index 1 within it.
    void IncrementRecordingGroupIndex();

    // ---- The acquisition header and settings text of data files, settings files and
    // block folders. Each call makes its own text stream, so the pieces may be written and
    // read by separate calls on one byte stream.
    // 0, or 15 with nothing written when out is not in a good state.
    int WriteAcquisitionHeader(wxOutputStream& out) const;
    // The header, then the settings; the display line only when display_time >= 0.
    int WriteFile(wxOutputStream& out, double display_time, long cursor1, long cursor2);
    // 0, or 25 when the header's channel count disagrees with its used sets (the values
    // are read all the same).
    int ReadAcquisitionHeader(wxInputStream& in);
    // Starts from Reset, a display time of 10 and cursors of -1; returns 0.
    int ReadFile(wxInputStream& in, double& display_time, long& cursor1, long& cursor2);

    // The start value of the stimulator outputs: read as a flag (non-zero: the outputs start
    // with the recording) or whole, as the mask of outputs that start (bit n = output n).
    bool GetStartStimulatorWithRecording() const { return m_start_stimulator != 0; }
    int64_t GetStimulatorStartMask() const { return m_start_stimulator; }
    void SetStimulatorStartMask(int64_t mask) { m_start_stimulator = mask; }

    // ---- Default computed-channel settings and readable reports (in their own sources).

    // The default definition of a new computed channel for a function's menu command id
    // and a source channel (mapped index); fills the units and default units of the new
    // channel's units record, which may be the source record itself. Only reads the
    // settings.
    CCompChannelSettings GetCompChannelSettings(int command_id, int source_channel,
                                                CChannelUnitsSettings* units) const;
    // Append the general and the ERG report, one fact per line, formatted in the current
    // locale. A negative total time is computed from the data points and the sampling
    // speed; the general report then also describes the computed-channel definitions.
    void GetGeneralProperties(wxString& text, double total_time) const;
    void GetERGProperties(wxString& text, double total_time) const;

    double m_version;
    double m_speed; // samples per second per channel
    std::bitset<64> m_ain_used;
    std::bitset<32> m_dac_used;
    std::bitset<4> m_din_used;
    std::bitset<NUM_MAPPED_CHANNELS> m_displayed;
    // Bit k: k is the first channel number after the end of one unit's range.
    std::bitset<MAX_ANALOG + 1> m_ain_boundaries;
    std::bitset<32 + 1> m_dac_boundaries;
    std::bitset<MAX_DIGITAL + 1> m_din_boundaries;
    int m_start_mode;
    int m_trigger_channel;
    int m_stop_mode;
    float m_stop_time; // seconds
    int m_trigger_type;
    float m_trigger_high;
    float m_trigger_low;
    float m_trigger_time; // pre-trigger time, milliseconds
    // Kept whole: a flag for the recording and, bit by bit, the outputs that start.
    int64_t m_start_stimulator;
    int m_acquisition_mode;
    wxString m_sweep_title;
    int m_num_sweeps;
    float m_sweep_delay; // seconds between sweeps
    int m_sweep_wait;    // set by the data module, never written as text
    int m_audio_channel;
    uint32_t m_recording_group; // group number in the upper 16 bits, index in the lower
    static constexpr uint32_t RECORDING_GROUP_INDEX_MASK = 0xFFFF;
    int m_save_file_every;
    wxDateTime m_start_time;
    int m_num_ain_available;
    int m_num_dac_available;
    int m_num_din_available;
    int m_num_dout_available;
    float m_max_speed;
    bool m_shared_speed;
    wxString m_hardware_name;
    wxString m_hardware_serial;
    // The names and number of the stimulator outputs the devices offer; not stored.
    CStimulatorNames m_stimulator_names;
    wxString m_user_name;
    int64_t m_num_points;
    int64_t m_binary_data;
    int m_barometric_pressure; // mmHg; -1 unknown
    bool m_advanced_event_setup;
    std::vector<CChannelUnitsSettings> m_ain_calibration;
    std::vector<CChannelUnitsSettings> m_dac_calibration;
    std::vector<CChannelUnitsSettings> m_din_calibration;
    std::vector<CChannelUnitsSettings> m_comp_calibration;
    std::vector<CCompChannelSettings> m_comp_settings;
    std::vector<CDacChannelSettings> m_dac_settings;
    // The data module's list; not owned.
    std::vector<CZvoOnlineCalcData*>* m_online_calc_list;

    // The stimulator strip's increments, one set for all outputs: every record of
    // m_dac_settings shares them and stores them in its text, and reading the list takes
    // the last record's. A copy of the settings has a copy of them of its own.
    CDacToolbarSteps& DacToolbarSteps() const { return *m_dac_toolbar_steps; }
    // Hands the increments to every record of m_dac_settings, after the list was replaced.
    void ShareDacToolbarSteps();
    // The list becomes outputs and the increments the ones its records carry (the last
    // record's, when there is one); every record then shares them.
    void SetDacSettings(const std::vector<CDacChannelSettings>& outputs);

private:
    std::shared_ptr<CDacToolbarSteps> m_dac_toolbar_steps = std::make_shared<CDacToolbarSteps>();

    // Calls visit with the mapped index and record of every raw channel in use or shown and
    // of every computed channel, in ascending index order, after recomputing the used sets.
    void ForEachListedChannel(const std::function<void(int, const CChannelUnitsSettings&)>& visit);
    void CopyFrom(const CAcquisitionSettings& other);
    // The used sets from the modes of the records; with displayed, their shown bits too.
    void UpdateUsedSets(std::bitset<NUM_MAPPED_CHANNELS>* displayed);
    static CChannelUnitsSettings ListRecord(int position, const wxString& default_title);
};
