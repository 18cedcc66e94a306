// A simulated model-31 recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <cstdint>
#include <functional>

class SimUsbHost;

// Stands in for the impedance zebrafish recorder. Its dispatcher answers the unit's own
// request numbers: the 14-character identification text from byte 2 on, channel set-up,
// inter-sample delay, stop and halt, synchronisation role, the input mode with its
// excitation word, and the digital outputs.
//
// While sampling (from a channel set-up to a stop or halt) it streams one 16-bit word per
// sub-sample for the analog input, at the rate its delay word gives (200000 / (delay +
// inputs - 1) sub-samples per second); the read that empties the data pipe before a start
// is served from that stream. The word is the frame counter unless a test sets a source.
class SimZvo570ZUnit : public SimWiredUnit
{
public:
    static constexpr int MODEL = 31;
    static constexpr uint16_t SIM_PRODUCT = SIM_PRODUCT_BASE + MODEL;

    // What the unit has been told so far; `starts` counts the channel set-ups.
    struct State : StreamState
    {
        int analog_words = 0;
        uint16_t delay_word = 0;
        uint16_t role = 0;
        uint8_t digital_outputs = 0;
        uint16_t excitation = 0;
        uint16_t mode_code = 0;
    };

    SimZvo570ZUnit(uint16_t vendor = SIM_VENDOR, uint16_t product = SIM_PRODUCT);

    // In place of the frame counter; an empty source puts the counter back.
    void SetAnalogSource(WordSource source);
    State GetState() const;

    // Makes model 31 a simulated model of the host selection's bus.
    static void RegisterSimulatedModel();

private:
    struct Core570Z;
};
