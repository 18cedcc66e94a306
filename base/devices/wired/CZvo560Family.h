// The operations that the drivers of the model-17 family share.
#pragma once

#include "CDacBlockCache.h"

#include <wx/string.h>

#include <cstdint>

class CDacChannelSettings;
class CDevice;

// The model-17 recorder and its twins answer the same vendor requests, stream the same
// words and run the same stimulator protocol; their drivers derive from CDevice each, hold
// the same members and hand their operations to this helper, made for one call over the
// driver and its members. A driver's profile names it in the trace lines and gives the
// full scale of its input by gain number and the polarity of its calibration.
class CZvo560Family
{
public:
    // The members of a driver that the operations read and set.
    struct Members
    {
        uint16_t& reply_length;
        uint16_t& channel_setup_value;
        uint16_t& channel_setup_index;
        CDacBlockCache& dac_block_cache;
        bool& dac_params_sent;
    };
    struct Profile
    {
        const char* class_name;
        float (*full_scale)(int gain);
        // An inverted input: plus full scale at raw count 0.
        bool reversed;
    };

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
