// The base of every wired recorder's driver.
#pragma once

#include "CDevice.h"
#include "IDigitalOutputs.h"
#include "IStimulatorOutputs.h"

#include <wx/string.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>

// What the drivers of the maker's wired USB recorders share, between CDevice and the
// drivers: the members of their set-up, the constructor (the connected unit at a hardware
// index, or an emulated unit of a model with its channel table only), vendor requests with
// the guard that keeps an emulated unit off the bus, the pauses between the steps of talking
// to a unit, the reading of whole frames from the transport by the unit's frame format, and
// the steps of starting, stopping, pausing and restarting a stream, of the digital outputs
// and of the stimulator outputs that most command sets take alike (the unit's CommandSet).
// A driver keeps only what is its own: its request table, channel table, frame layout,
// stimulator block and the quirks of its models, and overrides the steps its unit takes
// otherwise.
//
// Threads as CDevice: construction, preparation and the start on the GUI thread; ReadData,
// the output changes, Pause, Restart and the worker's Stop on the recording worker. No lock
// is taken: requests made while the unit streams go through the transport's slot to its
// reader thread.
class CWiredDevice : public CDevice, public IStimulatorOutputs, public IDigitalOutputs
{
public:
    // The model argument of a driver's constructor that asks for the connected unit, whose
    // model is the one it reports.
    static constexpr int REPORTED_MODEL = INT_MIN;

    // How a unit's stream carries its frames (CWiredFrameDecoder): one word per used channel
    // in every sub-sample unless a driver counts its words otherwise (StreamWords).
    enum class FrameFormat
    {
        Words16,           // unsigned 16-bit words
        SignedWords16,     // analog words only, each a signed 16-bit count
        ReadBack12Words16, // 16-bit words whose stimulator read-backs carry a 12-bit level
        MarkedWords16,     // 16-bit words whose read-backs carry a marker in their top bit
        TriggerWords32,    // 32-bit words whose bit 0 on an analog input is the trigger line
        Words32,           // unsigned 32-bit words
        SignedWords32,     // analog words only, each a signed 32-bit count
    };

    // The requests and words of the steps that most command sets take alike.
    struct CommandSet
    {
        // Sent again by Restart with the set-up of the last preparation.
        uint8_t channel_setup = 0;
        // Stops sampling (Stop, StopADConly) with the stop words; halts it (Pause) with
        // (pause_value, 0).
        uint8_t stop = 0;
        uint16_t stop_value = 0;
        uint16_t stop_index = 0;
        uint16_t pause_value = 0;
        // The digital outputs' byte as wValue.
        uint8_t digital_outputs = 0;
        // Switches the first stimulator output off with (off_value, 0).
        uint8_t stimulator_off = 0;
        uint16_t off_value = 0;
        // The stimulator outputs, from output 0 on, that StartDacs programs one by one; 0
        // for a unit without a stimulator output, whose starts and stops send nothing.
        int protocol_outputs = 0;
    };

    // What a driver tells the base of its unit.
    struct Traits
    {
        // The class name the driver's trace lines begin with.
        const char* trace_name;
        FrameFormat format;
        // The reply length of the requests until the driver chooses another.
        uint16_t reply_length = 0;
        CommandSet commands = {};
    };

    // ---- The steps of the command set; a driver overrides those its unit takes otherwise.
    // Ends the stream, stops the unit with the stop request and releases its synchronisation
    // lines (SyncStatus), forgets the protocols it was sent and the raw buffer: 0; 9 when the
    // unit refuses the stop (nothing is forgotten then).
    int Stop() override;
    // The stop request alone, the protocols forgotten: 1 when the unit took it; 0 when it
    // refused or is not open.
    int StopADConly() override;
    // The transport's stream paused, then the halt; 0.
    int Pause() override;
    // The channel set-up of the last preparation again, then the transport's stream; 0.
    int Restart(unsigned outputs) override;
    // 0; 8 when the unit is not open; 9 when it refuses.
    int SetDOutput(unsigned output) override;
    // Checks the unit and starts the transport's stream: 0, the check's or the transport's
    // code.
    int StartAcquisition(int start_arg) override;
    // Sends the protocol of each of the command set's outputs whose bit is set
    // (SendDacParameters), on an open unit: the first failure's code, else 0.
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    // Switches the first output off when bit 0 is set and forgets its protocol; 0.
    int StopDacs(unsigned outputs) override;
    // Whole frames of the used channels from the transport (CWiredFrameReader), decoded by the
    // unit's frame format. The first marked frame of a read becomes the event (event_frame,
    // counted from 0, and event_text) when the unit names its events (EventText) and
    // event_frame is still negative.
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    // The output changes of a recording (CWiredOutputChanges): the code of the starts and stops.
    int ChangeOutputSetting(const CSequenceMessage& message) override;
    // A macro's changes of this unit's outputs (CDevice::ApplyStimChanges).
    int ChangeStimSettings(CMacroStimUpdateData& changes) override;

    // The channel table of a model (an empty one for a model the driver does not build); the
    // driver's own members are reset for every model. Returns 0.
    virtual int CommonInitialization(int model) = 0;
    // Sends one output's protocol to the unit: 0, or a code of the shared table (41 for an
    // output the driver does not program this way).
    virtual int SendDacParameters(int output, bool fire, bool custom);

    // The channel set-up request of the last preparation, sent again by Restart.
    uint16_t m_channel_setup_value = 0;
    uint16_t m_channel_setup_index = 10;
    // Reply length of the vendor requests: fixed by the command set, or chosen by the firmware
    // at identification.
    uint16_t m_reply_length;
    // The data rate handed to the transport, the unit's inter-sample delay word and an option
    // of the set-up.
    int m_bytes_per_sec = 0;
    uint16_t m_inter_sample_delay = 0;
    bool m_option_flag = false;
    // Protocols went out since the last stop; the preparation then does not send them again.
    bool m_dac_params_sent = false;

protected:
    CWiredDevice(int device_index, const Traits& traits);

    // The body of a driver's constructor: with a negative hardware index and a model the
    // channel table of that model only, never any USB; otherwise the connected unit, opened
    // and identified (InitializeDevice).
    void BuildUnit(int model);
    // The members every driver resets with its channel table: option set, delay word 1, a data
    // rate of 100 bytes per second, the channel set-up (0, 10).
    void ResetWiredMembers();
    // The unit at the hardware index opened anew when `known` takes the model it reports
    // (m_model), with the channel table of that model. false, the unit closed, when there is
    // no such unit.
    bool OpenKnownUnit(const std::function<bool(int model)>& known);
    // The identification request on the open unit: the serial text and the firmware number
    // from it. false when the unit does not answer (it is then stopped and closed).
    bool RequestIdentity();
    // Forgets the protocol blocks the unit holds, so that the next start sends them again.
    virtual void ForgetProtocols();

    // ---- Talking to the unit.
    // One vendor request from the unit with the driver's reply length (or the length given);
    // true when the unit accepted it. An emulated unit sends none: the transport would search
    // the bus for it.
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    bool Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply);
    // One vendor request to the unit without data; the same guard.
    bool RequestOut(uint8_t request, uint16_t value, uint16_t index);
    // One vendor request to the unit with a data stage of length bytes (at most
    // OUT_BLOCK_LENGTH): data's, zeros where data is null; the same guard.
    static constexpr uint16_t OUT_BLOCK_LENGTH = 64;
    bool RequestOut(uint8_t request, uint16_t value, uint16_t index, uint16_t length, const uint8_t* data);
    bool IsOpen() { return m_usb.IsDeviceOpened(); }
    // Every pause of a driver (CDeviceSleep, which tests shorten or take over).
    static void Sleep(int ms);
    // A trace line: the driver's class name, then text.
    void Trace(const wxString& text) const;

    // ---- Parts of the steps.
    // The hardware rate per channel, floor(oversampling × speed), of a unit that answers
    // (CheckDevice): 0; 9 when the rate is below 1 or beyond an int (nothing may be sent for
    // it, and the unit is not checked); the check's code.
    int CheckedHardwareRate(int& rate);
    // The first steps of a preparation: traced, the digital outputs' word back to 0, and
    // CheckedHardwareRate's answer.
    int BeginPreparation(int& rate);
    // The same after "Setting up hardware channels." in the progress sink.
    int BeginPreparation(int& rate, CProgressSink* progress);
    // The inputs in use among the first 16 (bit i: input i + 1), as a channel set-up names them.
    uint16_t InputMask() const { return static_cast<uint16_t>(m_analog_used.to_ullong() & 0xFFFF); }
    // Checks the unit and starts the transport's stream at m_bytes_per_sec, the first skip
    // bytes dropped: 0, the check's code, or the transport's.
    int StartStream(int skip);
    // Ends the transport's stream and waits settle_ms for the unit.
    void StopStream(int settle_ms);
    void ReleaseRawBuffer();
    // Keeps output's low byte as the digital outputs and sends word with the request: 0; 8
    // when the unit is not open; 9 when it refuses.
    int SendDigitalOutputs(uint8_t request, unsigned output, uint16_t word);

    // ---- Channel tables.
    // One amplifier mode of an input in millivolts: its range and full scale, the gain and the
    // mode word, the filters (high-pass in thousandths of a hertz, low-pass in hertz).
    struct AmplifierMode
    {
        const char* label;
        float range;
        float full_scale;
        int gain;
        unsigned code;
        int high_pass;
        int low_pass;
    };
    // The mode appended to channel's table over the unit's 16-bit counts, centred on 0, with
    // the given mode type.
    static void PushAmplifierMode(CHardwareChannel& channel, const AmplifierMode& row, int mode_type);

    // ---- The unit's frames.
    // Words of one sub-sample in the stream: one per used channel.
    virtual int StreamWords() const;
    // Decodes frames of the raw buffer into values by the frame format; true when a frame was
    // marked (its index, counted from 0, in event_frame when that was negative).
    virtual bool DecodeFrames(int frames, float* values, long& event_frame);
    // The text of an event the stream marks; empty for a unit that reports none.
    virtual wxString EventText() const;

    CommandSet m_commands;

private:
    const char* m_trace_name;
    FrameFormat m_frame_format;
};
