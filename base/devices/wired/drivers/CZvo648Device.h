// The driver of the bio-amplifier recorder, model 16, with its input offset calibration and
// its voltage and current stimulator outputs.
#pragma once

#include "CDacBlockCache.h"
#include "IChainSync.h"
#include "ISelfTest.h"
#include "CWiredDevice.h"

#include <cstdint>

// Stimulator limits of the ±10 V output: one update step is 40 µs at time resolution 0; the
// protocols "Off" to "Custom_Voltage", "Custom_Time_Voltage" and "S1-S2-S3"; custom tables of
// up to 256 time-and-level pairs.
inline constexpr DAC_Common_Limits dac_648_common_limits = {0.6f, -10.0f, 10.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                                            1.2f, 30000,  1.2f,  -256,   1791u, 65391u};
// Stimulator limits of the 0 to 20 mA output: one step is 20 µs; only "Off" and "HV Train mA";
// no delay level and no off-time level.
inline constexpr DAC_Common_Limits dac_648HV_common_limits = {335.0f, 0.0f,  20.0f,  0.01f, 65000, 0.00002f, 160.0f,
                                                              0.01f,  65000, 160.0f, 0,     257u,  768u};

// Two bio-amplifier inputs (coupling DC or a high-pass of 0.03, 0.3 or 3 Hz, a programmable
// low-pass filter clock, a gain stage and offset trims in the unit), eight ±10 V inputs, a
// ±10 V stimulator output, a 0 to 20 mA current stimulator and digital lines; the unit
// streams 16-bit words. It follows the model-17 plan: identification by the 64-byte
// information text, filter and gain requests per bio-amplifier input, a preparation before
// each start (channel set-up, inter-sample delay, synchronisation role, after which the unit
// streams), and frames read from the stream. While the current output is recorded, one status
// word takes the place of the digital words: it carries the digital inputs, the pulse flag
// of the current output and its compliance, whose loss becomes an event of the recording.
//
// The offset trims are measured and set with the unit alone, reading its stream directly
// without the transport's reader thread (FindOffset, CalculateOffset, SetAllOffsets).
//
// Built with a negative index the driver is an emulated unit: it has the channel table and
// the outputs' limits, and never touches USB. Threads as the model-17 driver; the offset
// calibration runs on the thread that calls it, and its report is written under the
// device's lock.
class CZvo648Device : public CWiredDevice, public IChainSync, public ISelfTest
{
public:
    static constexpr int MODEL = 16;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 16 or does not identify itself keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo648Device(int device_index, int model = REPORTED_MODEL);

    // The halves of the byte exchanged, as the unit takes them.
    int SetDOutput(unsigned output) override;
    // Stops the stream, sets both outputs to rest, halts the unit and closes its link.
    int Stop() override;
    // outputs: bit 0 the voltage output, bit 1 the current output (StartDacs as well).
    int StopDacs(unsigned outputs) override;
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    // The factory self-test (CZvo648SelfTest); always 0.
    int TestDevice() override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The channel table of a model (only model 16 has one); the driver's own members are
    // reset for every model. Returns 0.
    int CommonInitialization(int model) override;
    // Filter clock, coupling and gain of both bio-amplifier inputs from their current modes,
    // and their calibration; 0, or 9 when the unit refuses a request.
    int SetInputMode();

    // ---- Offset trims (CZvo648DeviceOffsets.cpp).
    // One measurement of the shorted inputs and one correction of both trims (input 1,
    // input 2), which are updated in place: the total change, or 100 when the measurement
    // read came short (the trims unchanged).
    int CalculateOffset(int& trim1, int& trim2);
    // One adjustment of the trim pair of a unit with firmware 1. Returns 0.
    int FindOffset();
    // The calibration of every trim slot in four coupling settings, reported page by page;
    // nothing below firmware 2. Returns 0.
    int SetAllOffsets();

    // ---- Stimulator outputs (CZvo648DeviceStimulator.cpp).
    // Programs one output (0 the voltage output, 1 the current output): 0, 31 when the unit
    // did not take a block, 41 for no such output.
    int SendDacParameters(int output, bool fire, bool custom) override;
    // The waveform of a custom protocol or "S1-S2-S3" on the voltage output: 0 or 31.
    int SendCustomDacParameters(CDacChannelSettings* protocol);
    // The train block of the current output: 0 or 31.
    int SendHVDacParameters(CDacChannelSettings* protocol, bool fire, bool custom);

    // The current output's value in the recording while the unit flags a pulse (mA).
    float m_hv_amplitude = 0;
    // The last parameter block or waveform the voltage output took.
    CDacBlockCache m_dac_block_cache;
    // The last train block the current output took.
    CDacBlockCache m_hv_block_cache;
    // m_reply_length: 8 from firmware 4 on.

protected:
    // Both outputs' blocks.
    void ForgetProtocols() override;
    // Words per sub-sample in the stream: the status word carries the digital inputs while
    // the current output is recorded.
    int StreamWords() const override;
    // The frames in the status layout (CWiredFrameDecoder::Decode16WithStatus): a pulse of
    // the current output out of compliance is the read's event, "Out of Compliance".
    bool DecodeFrames(int frames, float* values, long& event_frame) override;
    wxString EventText() const override;

private:
    friend class CZvo648SelfTest;
    int Identify();
    void AddBioAmplifierModes();
    int SetBioAmplifierInput(int input);
    // One pass of the offset calibration over a coupling setting.
    struct TrimPass;
    void CalibrateTrimPass(const TrimPass& pass);
};
