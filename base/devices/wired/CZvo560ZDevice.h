// The driver of the zebrafish ECG recorder, model 30, and its stimulator output.
#pragma once

#include "CDacBlockCache.h"
#include "CZvo560Family.h"
#include "CDevice.h"

#include <cstdint>

// The twin of the model-17 recorder for zebrafish ECG: one analog input with a single
// microvolt mode, one stimulator output of ±5 V (the model-17 limits) and one digital input,
// with the requests, stream and stimulator protocol of model 17. It differs in its channel
// table, in an identification without the low-pass index workaround and the closing
// filter request, and in the calibration its gain command sets: the unit's input is
// inverted, so a connected unit reads plus full scale at raw count 0.
//
// Built with a negative index the driver is an emulated unit and keeps the calibration of
// its channel table (plus full scale at raw count 65535). Threads as CZvo560Device.
class CZvo560ZDevice : public CDevice
{
public:
    static constexpr int MODEL = 30;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 30 or does not identify itself keeps model -1.
    explicit CZvo560ZDevice(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvo560ZDevice(int device_index, int model);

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
    // The factory self-test (CZvo560ZSelfTest); always 0.
    int TestDevice() override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The channel table of a model (only model 30 has one); the driver's own members are
    // reset for every model. Returns 0.
    int CommonInitialization(int model);
    // Gain and filters of the input from its current mode; 0, or 9 when the unit refuses.
    int SetInputMode();
    // Sends one output's protocol: 0, or 31 when the unit did not take the block.
    int SendDacParameters(int output, bool fire, bool custom);
    int SendCustomDacParameters(CDacChannelSettings* protocol);

    // The channel set-up request of the last preparation, sent again by Restart.
    uint16_t m_channel_setup_value = 0;
    uint16_t m_channel_setup_index = 10;
    CDacBlockCache m_dac_block_cache;
    // Parameters went out since the last stop; the preparation then does not send them again.
    bool m_dac_params_sent = false;
    // Reply length of the requests: 8 from firmware 3 on.
    uint16_t m_reply_length = 0;

private:
    friend class CZvo560ZSelfTest;
    // One vendor request with the driver's reply length (or the length given); true when the
    // unit accepted it.
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    // The shared operations over this driver and its members.
    CZvo560Family Family();
    int Identify();
};
