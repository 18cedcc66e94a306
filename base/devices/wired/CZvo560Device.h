// The driver of the single-input bio-potential recorder, model 17, and its stimulator output.
#pragma once

#include "CDacBlockCache.h"
#include "CZvo560Family.h"
#include "CDevice.h"

#include <cstdint>

// Stimulator limits of the recorder's ±5 V output: one update step is 40 µs at time
// resolution 0, protocols 0 to 6 are offered, with delay and off-time levels and a zero
// inter-train time allowed.
inline constexpr DAC_Common_Limits dac_560_common_limits = {0.6f, -5.0f, 5.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                                            1.2f, 30000, 0.6f, 0,      127u,  0x36Fu};

// One analog input with five recording modes (ECG in two bandwidths, EMG, EEG, ERG), one
// stimulator output of ±5 V and one digital input; the unit streams 16-bit words. It is the
// pattern of the wired recorders: it is identified by its 64-byte information text, given a
// gain-and-filter command for its mode, prepared before each start (stop, channel set-up,
// inter-sample delay, synchronisation role), and read frame by frame from its stream.
// Stimulus protocols run on the unit: the host sends a parameter block or a waveform once
// and afterwards only fires it again.
//
// Built with a negative index the driver is an emulated unit: it has the channel table and
// the output's limits, and never touches USB. Construction, PreStartSetup, StartAcquisition,
// SyncStatus and Stop run on the GUI thread; ReadData, ChangeOutputSetting, the stimulator
// starts and stops during a recording, Pause, Restart, the worker's Stop and TestDevice run
// on the recording worker. No lock is taken: requests made while the unit streams go through
// the transport's slot to its reader thread.
class CZvo560Device : public CDevice
{
public:
    static constexpr int MODEL = 17;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 17 or does not identify itself keeps model -1.
    explicit CZvo560Device(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvo560Device(int device_index, int model);

    int ChangeOutputSetting(const CSequenceMessage& message) override;
    int SetDOutput(unsigned output) override;
    int Stop() override;
    // 1 when the unit took the stop request; 0 when it refused or is not open.
    int StopADConly() override;
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    int Restart(unsigned outputs) override;
    int Pause() override;
    // drive: the level of Sync Out; enable: its driver on; query_only: only read Sync In.
    // true when the unit reads its Sync In line set.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    int TestDevice() override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The channel table of a model (only model 17 has one); the driver's own members are
    // reset for every model. Returns 0.
    int CommonInitialization(int model);
    // Gain and filters of the input from its current mode; 0, or 9 when the unit refuses.
    int SetInputMode();
    // Sends one output's protocol: 0, or 31 when the unit did not take the block.
    int SendDacParameters(int output, bool fire, bool custom);
    int SendCustomDacParameters(CDacChannelSettings* protocol);

    // Firmware before 5 takes the low-pass indices 5 and 13 for the next setting.
    bool m_lp_index_workaround = true;
    // The channel set-up request of the last preparation, sent again by Restart.
    uint16_t m_channel_setup_value = 0;
    uint16_t m_channel_setup_index = 10;
    CDacBlockCache m_dac_block_cache;
    // Parameters went out since the last stop; the preparation then does not send them again.
    bool m_dac_params_sent = false;
    // Reply length of the requests: 8 from firmware 3 on.
    uint16_t m_reply_length = 0;

private:
    // One vendor request with the driver's reply length (or the length given); true when the
    // unit accepted it.
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    // The shared operations over this driver and its members.
    CZvo560Family Family();
    int Identify();
    void AddRecordingModes();
};
