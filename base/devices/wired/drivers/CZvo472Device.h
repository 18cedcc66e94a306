// The driver of the older USB recorders, models 3 ("ZVO472") and 5 ("ZVO372").
#pragma once

#include "CWiredDevice.h"
#include "ISelfTest.h"

#include <cstdint>

// Stimulator limits of the older recorders' ±5 V output: one update step is 10 µs, a
// Train or Step series has at most 15 pulses, the unit's table has 32 stages, and Off,
// Pulse, Train, Constant, Step and "Custom_Time_Voltage" are offered.
inline constexpr DAC_Common_Limits dac_472_common_limits = {0.65f, -5.0f, 5.0f,  0.01f, 15,     0.00001f, 0.65f,
                                                            6.5f,  250,   0.65f, 32,    0x21Fu, 6u};

// Four analog inputs (two front inputs with four input modes on model 3, the second with
// "BNC" only on model 5, and two "DIN8" inputs), one ±5 V stimulator output whose level can
// be recorded, no digital lines. The unit speaks the older command set: an 8-byte
// identification with the firmware date, a scan list of converter control bytes, a scan
// interval in 10 µs ticks, and a stimulator whose waveform the host computes as a table of
// up to 32 stages (CZvo472StageTable). The unit streams 16-bit words; the top bit of the
// stimulator's read-back word is cleared before it is decoded.
//
// The transport stays open from identification on. The units take no part in the
// synchronisation of chained units. Built with a negative index the driver is an emulated
// unit: the channel table and the output's limits, never any USB. Construction,
// StartAcquisition and Stop run on the thread that drives the acquisition module; ReadData
// and ChangeOutputSetting (with their stimulator starts and stops) on the recording worker;
// no lock is taken.
class CZvo472Device : public CWiredDevice, public ISelfTest
{
public:
    // The connected unit at a hardware index, identified; a unit that is not a model 3 or 5,
    // or does not identify itself, keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo472Device(int device_index, int model = REPORTED_MODEL);

    int ChangeOutputSetting(const CSequenceMessage& message) override;
    // The unit is not opened or identified again: 0.
    int CheckDevice() override;
    // The unit has no digital outputs: 11, nothing sent.
    int SetDOutput(unsigned output) override;
    int Stop() override;
    int StopADConly() override;
    // Programs and starts the one output from its protocol, whatever the mask and flags: 0;
    // 31 when the table cannot be built or written; 9 when the unit refuses its start.
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    int Restart(unsigned outputs) override;
    int Pause() override;
    int TestDevice() override;
    // fire: the stimulator starts with the recording. 0; the code of SetInputMode; 9 when
    // the scan set-up fails or the rate cannot be set; 31 when the stimulator table was not
    // taken; the transport's start code; 20 when no data arrives.
    int StartAcquisition(int fire) override;
    int InitializeDevice() override;

    // The channel table of model 3 or 5; only the driver's own members for another model.
    // Returns 0.
    int CommonInitialization(int model) override;
    // The input modes of inputs 1 and 2: 0; 22 when an input has no current mode; 9 when the
    // unit refuses.
    int SetInputMode();
    // Scan list, interval and count, the stimulator when fire is not 0, and the scan start:
    // 0; 9 when a request is refused or the rate cannot be set; the stimulator's code.
    int ConfigureChannels(unsigned fire);

    // The inputs in the scan list, plus 256 while the output is recorded.
    uint16_t m_scan_count_word = 1;
    // The scan interval last sent, in 10 µs ticks.
    uint16_t m_scan_interval_word = 21;

private:
    void AddInputModes(int model);
};
