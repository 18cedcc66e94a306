// The operations that the drivers of the model-17 family share.
#pragma once

#include "CDacBlockCache.h"
#include "Zvo560Requests.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

class CDacChannelSettings;
class CDevice;

// The model-17 recorder and its twins answer the same vendor requests, stream the same
// words and run the same stimulator protocol; their drivers derive from CDevice each, hold
// the same members and hand their operations to this helper, made for one call over the
// driver and its members. A driver's profile names it in the trace lines and gives the
// full scale of its input by gain number and the polarity of its calibration. The flow
// recorder (model 23) takes the same starting, stopping, pausing and digital-output
// requests with its own stop words and reply length; it prepares itself and has its own
// stimulator table.
class CZvo560Family
{
public:
    // The members of a driver that the operations read and set.
    struct Members
    {
        // null: every request has the profile's fixed reply length.
        uint16_t* reply_length;
        uint16_t& channel_setup_value;
        uint16_t& channel_setup_index;
        CDacBlockCache& dac_block_cache;
        bool& dac_params_sent;
    };
    // The words a unit takes for stopping, pausing and switching its stimulator off.
    struct StopWords
    {
        uint16_t stop_value;
        uint16_t stop_index;
        uint16_t pause_value;
        uint16_t off_value;
    };
    static constexpr StopWords MODEL_17_WORDS = {zvo560::STOP_WORD, zvo560::STOP_WORD, zvo560::HALT_WORD,
                                                 zvo560::OFF_WORD};
    struct Profile
    {
        const char* class_name;
        float (*full_scale)(int gain);
        // An inverted input: plus full scale at raw count 0.
        bool reversed;
        StopWords words = MODEL_17_WORDS;
        // Stop releases the synchronisation lines.
        bool synchronises = true;
        uint16_t fixed_reply_length = 0;
    };
    // Sends one output's protocol: output, fire, custom.
    using Sender = std::function<int(int, bool, bool)>;

    CZvo560Family(CDevice& device, const Members& members, const Profile& profile);

    // One vendor request with the driver's reply length (or the length given); true when the
    // unit accepted it. An emulated unit takes none.
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    bool Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply);
    bool IsOpen() const;

    // Gain and filters of the input from its current mode, the low-pass index moved on for
    // firmware that takes indices 5 and 13 for the next setting; 0, or 9 when refused.
    int SetInputMode(bool lp_index_workaround);
    int PreStartSetup(bool lp_index_workaround);
    int StartAcquisition();
    int Stop();
    int StopADConly();
    int Pause();
    int Restart();
    bool SyncStatus(bool drive, bool enable, bool query_only);
    int SetDOutput(unsigned output);

    int StartDacs(unsigned outputs, bool fire, bool custom);
    // The same with a driver's own sender of the first output's protocol.
    int StartDacs(unsigned outputs, bool fire, bool custom, const Sender& send);
    int StopDacs(unsigned outputs);
    int SendDacParameters(int output, bool fire, bool custom);
    int SendCustomDacParameters(CDacChannelSettings* protocol);

private:
    // A trace line of the driver's operation: its class name, then text.
    void Trace(const wxString& text) const;

    CDevice& m_device;
    Members m_members;
    Profile m_profile;
};
