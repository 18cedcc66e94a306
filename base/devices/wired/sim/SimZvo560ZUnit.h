// A simulated model-30 recorder on the simulated USB bus.
#pragma once

#include "SimZvo560Unit.h"

#include <cstdint>

// Stands in for the zebrafish ECG recorder: the model-17 unit's requests and stream under
// model 30's ids (the digital word is the frame counter, the analog word 40000).
class SimZvo560ZUnit : public SimZvo560Unit
{
public:
    static constexpr int MODEL = 30;
    static constexpr uint16_t SIM_PRODUCT = SIM_PRODUCT_BASE + MODEL;

    SimZvo560ZUnit(uint16_t vendor = SIM_VENDOR, uint16_t product = SIM_PRODUCT);

    // Makes model 30 a simulated model of the host selection's bus.
    static void RegisterSimulatedModel();
};
