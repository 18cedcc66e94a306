// The driver of the model-17 recorder family.
#pragma once

#include "CDacBlockCache.h"
#include "IChainSync.h"
#include "CWiredDevice.h"
#include "DAC_Common_Limits.h"
#include "Zvo560Requests.h"

#include <cstdint>

// Stimulator limits of the family's ±5 V output: one update step is 40 µs at time
// resolution 0, protocols 0 to 6 are offered, with delay and off-time levels and a zero
// inter-train time allowed.
inline constexpr DAC_Common_Limits dac_560_common_limits = {0.6f, -5.0f, 5.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                                            1.2f, 30000, 0.6f, 0,      127u,  0x36Fu};

// The model-17 recorder and its twins answer the same vendor requests, stream the same words
// and run the same stimulator protocol: one driver serves them all, and each model is a thin
// class with its profile, its channel table and what it does its own way. The profile names
// the model's class in the trace lines, gives its frame format, its request numbers and stop
// words, the full scale of its input by gain number and the polarity of its calibration, its
// synchronising family and its reply length. The plan of a unit: it is identified by its
// 64-byte information text, given a gain-and-filter command for its mode, prepared before
// each start (stop, channel set-up, inter-sample delay, synchronisation role), and read frame
// by frame from its stream. Stimulus protocols run on the unit: the host sends a parameter
// block or a waveform once and afterwards only fires it again.
//
// The flow recorder (model 23) takes the family's starting, stopping, pausing and
// digital-output requests with its own stop words and reply length; it prepares itself and
// has its own stimulator table. The impedance recorder (model 31) numbers the same requests
// its own way and has no stimulator output.
//
// Built with a negative index a driver is an emulated unit: it has the channel table and the
// output's limits, and never touches USB. Threads as CWiredDevice.
class CZvo560Family : public CWiredDevice, public IChainSync
{
public:
    // The steps of model 17: stop (0x8000, 0x8000), halt (0x7FFF, 0), stimulator off 0x7FFF.
    static constexpr CommandSet Model17Commands()
    {
        CommandSet commands;
        commands.channel_setup = zvo560::REQ_CHANNEL_SETUP;
        commands.stop = zvo560::REQ_STOP;
        commands.stop_value = zvo560::STOP_WORD;
        commands.stop_index = zvo560::STOP_WORD;
        commands.pause_value = zvo560::HALT_WORD;
        commands.digital_outputs = zvo560::REQ_DIGITAL_OUTPUTS;
        commands.stimulator_off = zvo560::REQ_STIMULATOR_OFF;
        commands.off_value = zvo560::OFF_WORD;
        commands.protocol_outputs = 1;
        return commands;
    }
    struct Profile
    {
        int model;
        // The trace name, frame format, reply length (fixed, or 0 when it follows the
        // firmware: 8 bytes from firmware 3 on) and command set of the model.
        Traits traits;
        // Full scale of the input by gain number; null: the unit takes no gain-and-filter
        // command.
        float (*full_scale)(int gain) = nullptr;
        // An inverted input: plus full scale at raw count 0.
        bool reversed = false;
        // Units of one family chain with each other; 0 takes no part in synchronisation.
        int sync_family = zvo560::SYNC_FAMILY;
        // The firmware from which the unit takes its own low-pass indices (older firmware
        // takes 5 and 13 for the next setting); 0: every firmware.
        int own_lowpass_firmware = 0;
        // Identification ends with the gain-and-filter request of the unit's rest state.
        bool rest_filters = false;
    };

    // Resets the family's members, then builds the channel table when model is the
    // profile's. Returns 0.
    int CommonInitialization(int model) override;
    // The unit at the hardware index, opened and identified; 7 when it is not of the
    // profile's model, 13 when it does not identify itself.
    int InitializeDevice() override;
    // Gain and filters of the input from its current mode, the low-pass index moved on for
    // firmware that takes indices 5 and 13 for the next setting: 0, or 9 when the unit
    // refuses; 22 without the input's mode. 0 for a model without the command.
    virtual int SetInputMode();
    int PreStartSetup(CProgressSink* progress) override;
    // drive: the level of Sync Out; enable: its driver on; query_only: only read Sync In.
    // true when the unit reads its Sync In line set; false, and nothing sent, for a model
    // that takes no part in synchronisation.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;

    // ---- The stimulator output (CZvo560FamilyStimulator.cpp).
    // Sends one output's protocol: 0, or 31 when the unit did not take the block.
    int SendDacParameters(int output, bool fire, bool custom) override;
    int SendCustomDacParameters(CDacChannelSettings* protocol);

    // Firmware that takes the low-pass indices 5 and 13 for the next setting.
    bool m_lp_index_workaround = false;
    CDacBlockCache m_dac_block_cache;

protected:
    CZvo560Family(int device_index, const Profile& profile);

    // The model's channel table and the members that go with it.
    virtual void AddChannels() = 0;
    // The layout of model 17 and its twin: one analog input without modes yet, one ±5 V
    // stimulator output, one digital input, 16-bit words, and the rates of model 17.
    void AddSingleInputLayout(const wxString& name);
    // The identification request on the open unit, the firmware's choices and the unit's rest
    // state; the unit is closed until a recording checks it again. 0, or 13 when the unit
    // does not identify itself.
    virtual int Identify();
    void ForgetProtocols() override;
    void StimulatorOff();

    const Profile m_profile;
};
