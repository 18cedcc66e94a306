// A simulated 800-family four-input recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <array>
#include <cstdint>

// Stands in for a unit of models 10, 11 or 201 (and, as SimPO2Unit, of the pulse oximeter,
// model 6, which speaks the same requests). Its dispatcher answers 0x54 with the
// information block (the identification text from byte 4), 0x55 with status 0 (setting 1
// switches the inputs to a constant per input, the offset source; 0 back), 0x52 by
// sampling what its control word names at the rate its reload gives, 0x50 by stopping, and
// keeps the digital outputs of 0x53.
//
// While sampling it streams unsigned 16-bit little-endian words: per scan one per input of
// the control word, then the digital word when bit 4 is set. Input i streams
// 32768 + 256 × (i + 1) counts and the digital word is the frame counter; the offset
// source streams 32768 for every input unless a test sets its words.
class SimDLKUnit : public SimWiredUnit
{
public:
    static constexpr uint16_t ANALOG_ZERO_WORD = 32768;
    static constexpr uint16_t ANALOG_INPUT_STEP = 256;

    // What the unit has been told so far; `starts` counts the start requests it took.
    struct State : StreamState
    {
        uint16_t control = 0;
        uint16_t reload = 0;
        uint8_t digital_outputs = 0;
        int output_requests = 0;
        bool offset_source = false;
        int mux_requests = 0;
        int stops = 0;
    };

    // A unit of model 10, 11 or 201; a product id of 0 is 0x1000 + model.
    explicit SimDLKUnit(int model = 10, uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    // The words of the four inputs while the offset source is selected.
    void SetOffsetWords(const std::array<uint16_t, 4>& words);
    using SimWiredUnit::SetAnalogSource;
    // In place of the frame counter; an empty source puts the counter back.
    using SimWiredUnit::SetDigitalSource;

    State GetState() const;

    // Makes models 10, 11 and 201 simulated models of the host selection's bus.
    static void RegisterSimulatedModels();

protected:
    struct CoreDlk;
};
