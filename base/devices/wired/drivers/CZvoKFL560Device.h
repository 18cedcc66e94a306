// The driver of the flow recorder, model 23, and its stimulator segment table.
#pragma once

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
class CZvoKFL560Device : public CZvo560Family
{
public:
    static constexpr int MODEL = 23;
    // The bytes of m_dac_block_cache that Stop and StopADConly clear: the whole table.
    static constexpr int CACHE_SIZE = 1024;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 23 or does not identify itself keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvoKFL560Device(int device_index, int model = REPORTED_MODEL);

    // The stimulator starts send the table of output 1 when bit 0 of outputs is set, fired
    // when fire is (0, or 31 when the unit did not take the table); the stops switch the
    // output off at 0 V and forget the table.
    int PreStartSetup(CProgressSink* progress) override;

    // The channel table of a model (only model 23 has one); the driver's own members are
    // reset for every model. Returns 0.
    int CommonInitialization(int model) override;
    // Sends output's segment table when it or the words around it changed, and fires it
    // when fire is set; the third argument is not used. 0, or 31 when the unit did not take
    // the table or cannot play the protocol (nothing is sent then).
    int SendDacParameters(int output, bool fire, bool) override;

    // The rate request's wValue and wIndex for a hardware rate per input: the rates of the
    // unit's table, 1000 samples per second for every other rate.
    static uint16_t RateValue(int hardware_rate);
    static uint16_t RateIndex(int hardware_rate);

    // m_dac_block_cache: the last segment table the unit took; m_dac_params_sent: the table
    // went out since the last stop, and the preparation does not send it again.

protected:
    void AddChannels() override;
    int Identify() override;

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

    TableWords m_table_words;
};
