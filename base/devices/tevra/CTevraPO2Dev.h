// The pulse-oximeter module: a pulse waveform and the oxygen saturation.
#pragma once

#include "CTevraDev.h"

// Type letter 'h'. Two channels of one mode each, labelled "i<port + 1> 1" (Pulse, mV) and
// "i<port + 1> 2" (SPO2, #), both reading the raw count; no set-up commands, nothing sent
// before a recording.
class CTevraPO2Dev : public CTevraDev
{
public:
    static constexpr int NUM_CHANNELS = 2;

    CTevraPO2Dev();
    CTevraPO2Dev(int port, int type, CUSB* usb);

    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override;
    // Sends nothing; 0.
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac) override;
};
