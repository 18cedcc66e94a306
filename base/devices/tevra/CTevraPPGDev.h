// The PPG module.
#pragma once

#include "CTevraDev.h"

// Type letter '{'. Three acceleration channels "Ax", "Ay", "Az" (raw / 2048 - 16 g, one mode
// each; the labels carry no port); no set-up commands, nothing sent before a recording.
class CTevraPPGDev : public CTevraDev
{
public:
    static constexpr int NUM_CHANNELS = 3;

    CTevraPPGDev();
    CTevraPPGDev(int port, int type, CUSB* usb);

    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override;
    // Sends nothing; 0.
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac) override;
};
