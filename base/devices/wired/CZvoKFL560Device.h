// The driver of the flow recorder, model 23, and its stimulator segment table.
#pragma once

#include "CDacBlockCache.h"
#include "CDevice.h"
#include "CZvo560Family.h"
#include "DAC_Common_Limits.h"

#include <cstdint>

// The stimulator limits of the flow recorder's output: a time base of 0.1 ms, at most 256
// segments, the protocols Off to Step and "Custom_Time_Voltage".
inline constexpr DAC_Common_Limits dac_KFL560_common_limits = {0.6f, -5.0f, 5.0f, 0.001f, 100,  0.0001f, 0.6f,
                                                               0.6f, 250,   0.6f, 256,    543u, 0x6E03u};

// Three ±5 V analog inputs and a fourth that records flow in litres per second, one 12-bit
// stimulator output of ±5 V whose level can be recorded, one digital input and the digital
// outputs. The unit takes the model-17 family's start, stop and digital-output requests with
// its own stop word and 8-byte replies, sets its rate from a table instead of an
// inter-sample delay, streams its stimulator read-back in 12 bits, and plays a table of up
// to 255 level segments that the host computes from the output's protocol
// (CFlowSegmentTable). It selects no input mode, has no factory test and takes no part in
// synchronisation.
//
// Built with a negative index the driver is an emulated unit with the channel table only.
// Threads as CZvo560Device: ReadData, ChangeOutputSetting and the stimulator calls of a
// recording on the recording worker, the others on the GUI thread; no lock is taken.
class CZvoKFL560Device : public CDevice
{
public:
    static constexpr int MODEL = 23;
    // The bytes of m_dac_block_cache that Stop and StopADConly clear: the whole table.
    static constexpr int CACHE_SIZE = 1024;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 23 or does not identify itself keeps model -1.
    explicit CZvoKFL560Device(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvoKFL560Device(int device_index, int model);

    int ChangeOutputSetting(const CSequenceMessage& message) override;
    int SetDOutput(unsigned output) override;
    int Stop() override;
    // 1 when the unit took the stop request; 0 when it refused or is not open.
    int StopADConly() override;
    // Sends the table of output 1 when bit 0 of outputs is set, fired when fire is: 0, or
    // 31 when the unit did not take the table.
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    // Switches the output off at 0 V when bit 0 of outputs is set and forgets the table.
    int StopDacs(unsigned outputs) override;
    int Restart(unsigned outputs) override;
    int Pause() override;
    // The unit takes no part in synchronisation: nothing is sent, false.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The channel table of a model (only model 23 has one); the driver's own members are
    // reset for every model. Returns 0.
    int CommonInitialization(int model);
    // Sends output's segment table when it or the words around it changed, and fires it
    // when fire is set; the third argument is not used. 0, or 31 when the unit did not take
    // the table or cannot play the protocol (nothing is sent then).
    int SendDacParameters(int output, bool fire, bool);

    // The rate request's wValue and wIndex for a hardware rate per input: the rates of the
    // unit's table, 1000 samples per second for every other rate.
    static uint16_t RateValue(int hardware_rate);
    static uint16_t RateIndex(int hardware_rate);

    uint16_t m_channel_setup_value = 0;
    uint16_t m_channel_setup_index = 10;
    // The last segment table the unit took.
    CDacBlockCache m_dac_block_cache;
    // The table went out since the last stop; the preparation then does not send it again.
    bool m_dac_params_sent = false;

private:
    // The words of the requests around the table that the unit took with it.
    struct TableWords
    {
        uint16_t delay_level = 0;
        uint16_t delay_count = 0;
        uint16_t holding_level = 0;
        uint16_t end_index = 0;

        bool operator==(const TableWords& other) const
        {
            return delay_level == other.delay_level && delay_count == other.delay_count &&
                   holding_level == other.holding_level && end_index == other.end_index;
        }
    };

    bool Request(uint8_t request, uint16_t value, uint16_t index);
    // The family's operations over this driver and its members.
    CZvo560Family Family();
    int Identify();
    void StimulatorOff();

    TableWords m_table_words;
};
