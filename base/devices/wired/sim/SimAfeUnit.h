// A simulated analog-front-end recorder (Nesbra, Tamrel, EEG or the K7V line) on the
// simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <cstdint>
#include <vector>

// Stands in for a unit of model 35, 500 or 29, or of the K7V line (24, 25, 26, 27, 34, 36:
// the Nesbra's requests, request 5 as the EEG unit, 16-bit words, the model's inputs, the
// last enabled input streaming the frame counter itself and the others 0x8000 + input). Its dispatcher answers request
// 0 with the identification text (from byte 4 on, 13 characters; the EEG unit from byte 2 on, 14), request 1 by
// sampling the inputs its mask names (Nesbra and Tamrel: wValue the clock divider, wIndex the mask; EEG: wValue and
// wIndex the mask's high and low words, the rate from the divider of request 7), request 3 by halting, request 4 by
// keeping the chain role, request 5 (EEG) by setting its Sync Out from wValue (bit 0 level, bit 1 driver; 0 only asks)
// and answering its Sync In in byte 0; requests 2 and 7 are taken. Every image written on the bulk OUT pipe lands in
// its USB unit's OUT capture.
//
// After each start the unit sends one 128-byte block of zeros, then frames: one 32-bit
// little-endian word per enabled input in ascending order, at 200000 / divider frames per
// second. The last enabled input streams the frame counter times COUNTER_STEP (so that it
// stands out of the converters' noise in any mode), the others KNOWN_WORD + input number,
// unless a test sets the words.
//
// The factory self-test's data follow the last image written: inputs shorted (input bytes
// 0x61) or the internal test signal (0x65) on every input, or on the EEG unit AC lead-off
// detection with one converter input driven (byte 15). Then the Nesbra and Tamrel units
// send eight 16-bit words a frame (inputs 1 to 8, whatever the mask) and every input of
// either kind alternates between two levels, frame by frame, so that its span and mean are
// set. The levels of each attempt of a step (the starts since the last image) can be set
// per input and phase; the defaults pass the test.
class SimAfeUnit : public SimWiredUnit
{
public:
    // What the last image asks the inputs to carry in a self-test.
    enum class TestPhase
    {
        Shorted,
        Signal,
        LeadOffDriven, // the inputs on the converter input a lead-off step drives
        LeadOffIdle,   // the other inputs of a lead-off step
    };
    // The two counts an input alternates between (16-bit words on the Nesbra and Tamrel
    // units, signed 32-bit samples on the EEG unit).
    struct Levels
    {
        int64_t low = 0;
        int64_t high = 0;
    };

    static constexpr uint32_t COUNTER_STEP = 0x10000;
    static constexpr uint32_t KNOWN_WORD = 0x00800000;
    static constexpr uint32_t START_BLOCK_BYTES = 128;

    // What the unit has been told so far.
    struct State : StreamState
    {
        uint32_t input_mask = 0;
        uint16_t divider = 0;
        uint16_t chain_role = 0;
        int halts = 0;
    };

    // A unit of model 35, 500, 29 or of the K7V line; a product id of 0 is 0x1000 + model.
    explicit SimAfeUnit(int model = 35, uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    using SimWiredUnit::SetAnalogSource;

    State GetState() const;
    // The levels of input (counted from 0) in a phase, attempt by attempt; the last one
    // holds for later attempts.
    void SetTestLevels(TestPhase phase, int input, std::vector<Levels> attempts);
    // The same levels for every input.
    void SetTestLevels(TestPhase phase, std::vector<Levels> attempts);
    // The register images the unit took on its bulk OUT pipe, in order.
    std::vector<std::vector<uint8_t>> Images() const;

    // Makes models 35, 500, 29 and the K7V line simulated models of the host selection's
    // bus; units of model 29, or of the line, next to each other are chained.
    static void RegisterSimulatedModels();

protected:
    struct CoreAfe;
};
