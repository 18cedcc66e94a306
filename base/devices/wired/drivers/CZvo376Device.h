// The driver of the older eight-input USB recorder, models 4 and 200 ("ZVO376").
#pragma once

#include "CWiredDevice.h"

#include <cstdint>

// Stimulator limits of the unit's two ±10 V outputs: 100 µs update steps, long delays and
// gaps, Off, Pulse, Train, Constant and Step, no delay or off-time level.
inline constexpr DAC_Common_Limits dac_376_common_limits = {1500.0f, -10.0f, 10.0f,   0.01f, 250, 0.0001f, 6.0f,
                                                            6.0f,    250,    1500.0f, 0,     31u, 0u};

// Eight ±10 V analog inputs, two ±10 V stimulator outputs whose levels can be recorded, one
// digital input and an 8-bit digital-output port. The unit speaks the older command set of
// the ZVO472 (identification block, scan list, scan interval in 10 µs ticks, scan start,
// direct levels), with a scan list of eight bytes in two requests, record flags for the
// extra words of a sub-sample, and one 64-byte parameter block for both outputs
// (CZvo376StimulatorBlock). Bit 15 of a read-back word is the unit's trigger marker: the
// first frame of a read that carries it becomes the read's event, "Trigger ".
//
// After identification the transport is closed; the first request of a start, or a
// stimulator start, opens it again, and it stays open. The unit takes no part in the
// synchronisation of chained units. Built with a negative index the driver is an emulated
// unit without USB. Threads as CZvo472Device.
class CZvo376Device : public CWiredDevice
{
public:
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo376Device(int device_index, int model = REPORTED_MODEL);

    // Does not touch the unit: 0.
    int CheckDevice() override;
    // 0; 8 when the unit is not open or not a model 4 or 200; 9 when it refuses.
    int SetDOutput(unsigned output) override;
    int Stop() override;
    int StopADConly() override;
    // Writes the block of both outputs; mask bit 0 clear holds output 1 at 0 V. A closed
    // transport is opened first. 0; 8 when the unit cannot be opened; 31 when the block is
    // not taken.
    int StartDacs(unsigned mask, bool fire, bool custom) override;
    int StopDacs(unsigned mask) override;
    int Restart(unsigned fire) override;
    int Pause() override;
    // fire: the start mask of the stimulator. 0; 9 when a request of the scan set-up or the
    // scan start is refused or the rate cannot be set; 31 when the block is not taken; the
    // transport's start code.
    int StartAcquisition(int fire) override;
    int InitializeDevice() override;

    // The channel table of model 4 or 200; only the family's members for another model.
    // Returns 0.
    int CommonInitialization(int model) override;

    // The inputs in the scan list, plus 256 when a read-back or the digital input is recorded.
    uint16_t m_scan_count_word = 1;
    // The scan interval last sent, in 10 µs ticks.
    int16_t m_scan_interval_word = 1;

protected:
    // The trigger marker of the read-backs: the start mode that names a hardware trigger.
    wxString EventText() const override;

private:
    // The stored interval and count again: the scanning halts.
    void SendScanWords();
    uint16_t RecordFlags() const;
};
