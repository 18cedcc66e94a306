// The base of every wired recorder's driver.
#pragma once

#include "CDevice.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>

// What the drivers of the maker's wired USB recorders share, between CDevice and the
// drivers: the members of their set-up, the pair of constructors (the real unit at a
// hardware index; an emulated unit of a model, channel tables only), vendor requests with
// the guard that keeps an emulated unit off the bus, the pauses between the steps of talking
// to a unit, the reading of whole frames from the transport by the unit's frame format, and
// the steps of starting, pausing and stopping a stream and of setting outputs that the
// command sets have in common. A driver keeps only what is its own: its request table,
// channel table, frame layout, stimulator block and the quirks of its models.
//
// Threads as CDevice: construction, preparation and the start on the GUI thread; ReadData,
// the output changes, Pause, Restart and the worker's Stop on the recording worker. No lock
// is taken: requests made while the unit streams go through the transport's slot to its
// reader thread.
class CWiredDevice : public CDevice
{
public:
    // How a unit's stream carries its frames (CWiredFrameDecoder): one word per used channel
    // in every sub-sample unless a driver counts its words otherwise (StreamWords).
    enum class FrameFormat
    {
        Words16,           // unsigned 16-bit words
        SignedWords16,     // analog words only, each a signed 16-bit count
        ReadBack12Words16, // 16-bit words whose stimulator read-backs carry a 12-bit level
        MarkedWords16,     // 16-bit words whose read-backs carry a marker in their top bit
        TriggerWords32,    // 32-bit words whose bit 0 on an analog input is the trigger line
    };

    // Whole frames of the used channels from the transport (CWiredFrameReader), decoded by the
    // unit's frame format. The first marked frame of a read becomes the event (event_frame,
    // counted from 0, and event_text) when the unit names its events (EventText) and
    // event_frame is still negative.
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    // The output changes of a recording (CWiredOutputChanges): the code of the starts and stops.
    int ChangeOutputSetting(const CSequenceMessage& message) override;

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

protected:
    // trace_name: the class name the driver's trace lines begin with. reply_length: the
    // reply length of the requests until the driver sets another.
    CWiredDevice(int device_index, const char* trace_name, FrameFormat format, uint16_t reply_length = 0);

    // The body of the emulated-unit constructor: with a negative hardware index the channel
    // table of the model only, never any USB; otherwise the real unit, opened and identified.
    void BuildUnit(int model);
    // The members every driver resets with its channel table: option set, delay word 1, a data
    // rate of 100 bytes per second, the channel set-up (0, 10).
    void ResetWiredMembers();

    // ---- Talking to the unit.
    // One vendor request from the unit with the driver's reply length (or the length given);
    // true when the unit accepted it. An emulated unit sends none: the transport would search
    // the bus for it.
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    bool Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply);
    // One vendor request to the unit without data; the same guard.
    bool RequestOut(uint8_t request, uint16_t value, uint16_t index);
    bool IsOpen() { return m_usb.IsDeviceOpened(); }
    // Every pause of a driver (CDeviceSleep, which tests shorten or take over).
    static void Sleep(int ms);
    // A trace line: the driver's class name, then text.
    void Trace(const wxString& text) const;

    // ---- Steps of the operations that the command sets share.
    // The hardware rate per channel, floor(oversampling × speed). false when it is below 1 or
    // beyond an int: nothing may be sent for it.
    bool HardwareRate(int& rate) const;
    // Checks the unit and starts the transport's stream at m_bytes_per_sec, the first skip
    // bytes dropped: 0, the check's code, or the transport's.
    int StartStream(int skip = 0);
    // Ends the transport's stream and waits settle_ms for the unit.
    void StopStream(int settle_ms);
    void ReleaseRawBuffer();
    // Pauses the transport's stream of an open unit, then sends the halt request.
    void PauseStream(uint8_t request, uint16_t value, uint16_t index);
    // Sends the channel set-up request of the last preparation again to an open unit and
    // restarts the transport's stream.
    void RestartStream(uint8_t setup_request);
    // Keeps output's low byte as the digital outputs and sends word with the request: 0; 8
    // when the unit is not open; 9 when it refuses.
    int SendDigitalOutputs(uint8_t request, unsigned output, uint16_t word);
    // Sends the protocol of each of the first count outputs whose bit is set, on an open unit:
    // the first failure's code (every output is programmed all the same), else 0.
    int StartProtocols(unsigned outputs, bool fire, bool custom, int count);

    // ---- The unit's frames.
    // Words of one sub-sample in the stream: one per used channel.
    virtual int StreamWords() const;
    // Decodes frames of the raw buffer into values by the frame format; true when a frame was
    // marked (its index, counted from 0, in event_frame when that was negative).
    virtual bool DecodeFrames(int frames, float* values, long& event_frame);
    // The text of an event the stream marks; empty for a unit that reports none.
    virtual wxString EventText() const;

private:
    const char* m_trace_name;
    FrameFormat m_frame_format;
};
