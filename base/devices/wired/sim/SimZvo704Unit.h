// A simulated 700-series recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <cstdint>
#include <vector>

// Stands in for a 700-series recorder of 4, 8 or 16 inputs and as many stimulator outputs.
// Its dispatcher answers the family's vendor requests: identification, the availability of
// the channels (scriptable), output starts and stops by active-low masks, digital outputs,
// the sample timer that starts sampling, the stop of sampling, the channel set-up, the
// status with the unit's option and Sync In, and the Sync Out set-up.
//
// While sampling (from a sample-timer request to a stop) it streams 32-bit words at
// 200000 / (timer reload + 1) sub-samples per second, as many words per sub-sample as the
// channel set-up said. Where a word stands and whose it is, the unit takes from the slot
// bytes of the last stimulator block of each output: input i's word where its output's
// block places the analog slot, output i's read-back where it places the read-back slot.
// Input i streams 2^29 + (i + 1) × 2^23 counts ((i + 1) × 0.3125 V); bit 0 of every analog
// word is the trigger line, set in the sub-samples a test asks for. Each read-back word is
// 32767 plus the frame counter (0 V, rising one code per frame).
class SimZvo704Unit : public SimWiredUnit
{
public:
    static constexpr uint32_t ANALOG_ZERO_WORD = 0x20000000;
    static constexpr uint32_t ANALOG_INPUT_STEP = 0x00800000;
    static constexpr uint32_t READBACK_ZERO_WORD = 32767;

    // What the unit has been told so far; `starts` counts the sample-timer requests.
    struct State : StreamState
    {
        int words = 0; // per sub-sample, from the channel set-up
        uint16_t option_value = 0;
        uint16_t timer_reload = 0;
        uint16_t channel_off_mask = 0;
        uint16_t running_outputs = 0; // bit i: output i stimulates
        int output_starts = 0;
        int output_stops = 0;
        uint8_t digital_outputs = 0;
    };

    // A unit of model 7, 8, 9, 202, 203 or 204; a product id of 0 is 0x1000 + model.
    explicit SimZvo704Unit(int model = 9, uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    // The channels the availability request reports present (bit i: channel i); all of the
    // model's inputs at first.
    void SetAvailability(uint16_t channels);
    // What the status request reports as the unit's option (first reply byte non-zero).
    void SetOptionStatus(bool set);
    // The words of input i and of output i's read-back, in place of the defaults.
    using SimWiredUnit::SetAnalogSource;
    using SimWiredUnit::SetReadbackSource;
    // Bit 0 of every analog word of this sub-sample (counted from the start of sampling).
    void TriggerAt(uint64_t sub_sample);

    // The last stimulator block the unit took for an output (empty when none), and how many.
    std::vector<uint8_t> GetBlock(int output) const;
    int GetBlockCount(int output) const;
    State GetState() const;

    // Makes models 7, 8, 9, 202, 203 and 204 simulated models of the host selection's bus.
    static void RegisterSimulatedModels();

private:
    struct Core704;
};
