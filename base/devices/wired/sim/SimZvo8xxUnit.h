// A simulated 800- or 900-series recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <cstdint>

// Stands in for a recorder of 8 to 64 inputs with one stimulator output and one digital
// input. Its dispatcher answers the family's vendor requests 0 to 7: identification,
// channel set-up (which starts sampling), inter-sample delay, stop, start, digital outputs,
// stimulator off and fire.
//
// While sampling it streams 16-bit words, what its channel set-up asked for: per sub-sample
// one word per input of the set-up's input mask, then the output's read-back and the
// digital input when asked for, at the rate the inter-sample delay gives (delay = inputs -
// 200000 / rate). The request carries inputs 1 to 16 only; above 16 inputs a test tells the
// unit how many inputs the set-up has. Input i streams 32768 + 256 × (i + 1) counts, the
// read-back shows a 3 V pulse in the first sub-sample of every frame, and the digital word
// is the frame counter.
class SimZvo8xxUnit : public SimWiredUnit
{
public:
    static constexpr uint16_t ANALOG_ZERO_WORD = 32768;
    static constexpr uint16_t ANALOG_INPUT_STEP = 256;
    static constexpr uint16_t OUTPUT_IDLE_WORD = 32767;  // 0 V
    static constexpr uint16_t OUTPUT_PULSE_WORD = 42597; // 3 V

    // What the unit has been told so far; `starts` counts the channel set-ups.
    struct State : OutputState
    {
        int start_requests = 0;
    };

    // A unit of model 12, 13, 14, 15, 48 or 49; a product id of 0 is 0x1000 + model.
    explicit SimZvo8xxUnit(int model = 12, uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    // The inputs of every later channel set-up, in place of the bits of its input mask; 0
    // takes the mask again.
    void SetInputCount(int inputs);
    using SimWiredUnit::SetAnalogSource;
    using SimWiredUnit::SetReadbackSource;
    // In place of the frame counter; an empty source puts the counter back.
    using SimWiredUnit::SetDigitalSource;

    State GetState() const;

    // Makes models 12, 13, 14, 15, 48 and 49 simulated models of the host selection's bus.
    static void RegisterSimulatedModels();

private:
    struct Core8xx;
};
