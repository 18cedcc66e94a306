// The driver of the 700-series recorders and their editions, and their stimulator outputs.
#pragma once

#include "CDacBlockCache.h"
#include "IChainSync.h"
#include "CWiredDevice.h"

#include <array>
#include <cstdint>

// Stimulator limits of the family's ±10 V outputs: one update step is 40 µs at time
// resolution 0, protocols 0 to 6 are offered, with delay and off-time levels; the inter-train
// time may not be 0.
inline constexpr DAC_Common_Limits dac_704_common_limits = {0.6f, -10.0f, 10.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                                            1.2f, 30000,  0.6f,  0,      127u,  0x6D7Fu};

// 4, 8 or 16 analog inputs sampled as 32-bit words whose bit 0 is the unit's trigger line,
// one ±10 V stimulator output per input, 8 digital outputs, no digital inputs and no
// self-test. The unit is identified by its 64-byte information text and tells which of its
// channels are present; before each start its sample timer and channels are set up and
// every output gets a neutral block. Each output runs its protocol from a 64-byte block of
// its own, which also tells the unit where the output's input and read-back stand in the
// stream; outputs start and stop by active-low masks.
//
// Built with a negative index the driver is an emulated unit: it has the channel table and
// the outputs' limits, and never touches USB. Threads as the model-17 driver: construction,
// PreStartSetup, StartAcquisition, SyncStatus and Stop on the GUI thread; ReadData, the
// output changes, Pause, Restart and the worker's Stop on the recording worker.
class CZvo704Device : public CWiredDevice, public IChainSync
{
public:
    static constexpr int MAX_OUTPUTS = 16;

    // The connected unit at a hardware index, identified and closed again; a unit of another
    // family or one that does not identify itself keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo704Device(int device_index, int model = REPORTED_MODEL);

    // Stops sampling and every output (the digital outputs at 0 first).
    int Stop() override;
    // outputs: bit i starts output i (at most the first 16); the flags are not used.
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    int Restart(unsigned outputs) override;
    int Pause() override;
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    // start_all non-zero: every output starts with the recording.
    int StartAcquisition(int start_all) override;
    int InitializeDevice() override;

    // The channel table of one of the family's models (7, 8, 9, 202, 203, 204, 206); the
    // driver's words are reset for every model. Returns 0.
    int CommonInitialization(int model) override;
    // This family has no gain or filter request: 0.
    int SetInputMode();
    // Sends one output's block (a neutral one at 0 V when neutral is set), unless the output's
    // cache slot holds it already: 0, 31 when the unit did not take it, 41 for no such output.
    int SendDacParameters(int output, bool fire, bool neutral) override;

    // 100000 divided by the hardware rate (the sample period in 10 µs), sent in every block.
    uint16_t m_sample_period = 1;
    // The sample timer's reload, wValue of the sample-timer request.
    uint16_t m_timer_reload = 2;
    // A code of the hardware rate, sent in every block.
    uint16_t m_rate_code = 8;
    // The channels not in use (the one's complement of the analog and output masks).
    uint16_t m_channel_off_mask = 10;
    // Bytes 0 to 45 of the last block each output took.
    std::array<CDacBlockCache, MAX_OUTPUTS> m_dac_block_cache;

protected:
    // The trigger line of the stream: the start mode that names a hardware trigger.
    wxString EventText() const override;

private:
    void AddRecordingModes(CAnalogInChannel& input, int model);
    // The outputs set up at identification, from the availability word.
    int OutputsToSetUp(uint16_t available) const;
    // Timer reload, rate code and oversampling of a hardware rate.
    void SetSampleTimer(int hardware_rate);
    void ClearBlockCache();
};
