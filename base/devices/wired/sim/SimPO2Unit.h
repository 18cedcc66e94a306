// A simulated USB pulse-oximeter unit on the simulated USB bus.
#pragma once

#include "SimDLKUnit.h"

// The 800-family unit's requests and stream with the oximeter's two inputs: the pulse
// input streams the frame counter as its count (a sawtooth over ±10 V, so that a lost or
// doubled frame shows) and the SpO2 input 97 (97 %).
class SimPO2Unit : public SimDLKUnit
{
public:
    static constexpr int MODEL = 6;
    static constexpr uint16_t SPO2_WORD = 97;

    explicit SimPO2Unit(uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    // Makes model 6 a simulated model of the host selection's bus.
    static void RegisterSimulatedModel();
};
