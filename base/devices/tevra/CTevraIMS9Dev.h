// The inertial sensor modules.
#pragma once

#include "CTevraDev.h"

// One class for three kinds by type letter: 'l' Tevra-IMS3 (acceleration Ax, Ay, Az), 'n'
// Tevra-IMS6 (and the orientation angles R, P, Y), 'm' Tevra-IMS9 (and the magnetic field Hx,
// Hy, Hz); any other letter is an IMS3. One mode per channel; the labels carry no port; no
// set-up commands, nothing sent before a recording.
class CTevraIMS9Dev : public CTevraDev
{
public:
    CTevraIMS9Dev();
    CTevraIMS9Dev(int port, int type, CUSB* usb);

    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override;
    // Sends nothing; 0.
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac) override;
};
