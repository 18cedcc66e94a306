// A simulated model-17 recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <cstdint>
#include <functional>

class SimUsbHost;

// Stands in for the single-input bio-potential recorder. Its dispatcher answers the unit's
// vendor requests: the identification text, channel set-up, inter-sample delay, stop and
// halt, synchronisation role, digital outputs, stimulator requests, gain and filters, and
// the Sync In and Sync Out lines.
//
// While sampling (from a channel set-up to a stop or halt) it streams 16-bit words, what its
// set-up asked for: per sub-sample one word for the analog input, one for the stimulator
// output, one for the digital input, at the rate its inter-sample delay gives. The digital
// word is the frame counter and the analog word 40000, unless a test sets sources. Until the
// unit takes its first parameter block the output's read-back marks every frame with a 3 V
// pulse in its first sub-sample; from then on it is the output's level: a fired block (or a
// fire request) plays its delay, trains of pulses at their levels and off level, and
// intertrain times from the sub-sample it arrived at (the first one of the next sampling
// when the unit was not sampling), the holding level outside them, and 0 V after a
// stimulator-off request. A waveform block does not play.
class SimZvo560Unit : public SimWiredUnit
{
public:
    static constexpr int MODEL = 17;
    static constexpr uint16_t SIM_PRODUCT = SIM_PRODUCT_BASE + MODEL;
    static constexpr uint16_t DEFAULT_ANALOG_WORD = 40000;
    // The default output word: 0 V, with one 3 V sub-sample at the start of every frame.
    static constexpr uint16_t OUTPUT_IDLE_WORD = 32767;
    static constexpr uint16_t OUTPUT_PULSE_WORD = 52428;

    // What the unit has been told so far; `starts` counts the channel set-ups.
    struct State : OutputState
    {
        uint16_t role = 0;
        uint16_t gain_value = 0;
        uint16_t gain_index = 0;
        int waveform_headers = 0;
        int waveform_starts = 0;
    };

    // Paced, the default identification text, the frame counter held for 1 sub-sample.
    SimZvo560Unit(uint16_t vendor = SIM_VENDOR, uint16_t product = SIM_PRODUCT);

    void SetAnalogSource(WordSource source);
    void SetOutputSource(WordSource source);
    // In place of the frame counter; an empty source puts the counter back.
    void SetDigitalSource(WordSource source);

    // The analog word from what the unit was told (a test fixture wired to the unit's own
    // stimulator, whose response follows the gain and filter word; `starts` counts the
    // channel set-ups); it takes the place of the analog source. Called under the unit's
    // lock: it must not call the unit. Empty removes it.
    using FixtureSource = std::function<uint16_t(const State& told, uint64_t sub_sample)>;
    void SetFixtureSource(FixtureSource source);

    State GetState() const;

    // `units` units chained Sync Out to Sync In in bus order (the first is the head), as
    // SimWiredUnit::BuildBus puts them on the bus.
    static void BuildBus(SimUsbHost& bus, int units);
    // Makes model 17 a simulated model of the host selection's bus.
    static void RegisterSimulatedModel();

protected:
    // A unit of the family with another model code, which identifies it on the bus.
    SimZvo560Unit(int model, uint16_t vendor, uint16_t product);

private:
    struct Core560;
};
