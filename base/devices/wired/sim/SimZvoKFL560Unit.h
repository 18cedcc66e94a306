// A simulated model-23 flow recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <cstdint>
#include <functional>

class SimUsbHost;

// Stands in for the flow recorder. Its dispatcher answers the unit's vendor requests: the
// identification text, channel set-up, rate, stop, start, digital outputs, and the
// stimulator's off, fire, table header and table end requests; the segment tables land in
// the OUT capture of its USB unit.
//
// While sampling (from a channel set-up to a stop) it streams 16-bit words, what the
// set-up's bits ask for: per sub-sample the analog inputs named in bits 0 to 3, the
// stimulator read-back (0x10) and the digital input (0x20), at 200000 / (low byte of the
// rate value) sub-samples per second. Input i holds 32768 + 256 × (i + 1) counts; the
// read-back is the output's 12-bit level (0 V until a table is fired, then the level of its
// first entry), with the top bits a test sets on top; the digital word is the frame counter.
class SimZvoKFL560Unit : public SimWiredUnit
{
public:
    static constexpr int MODEL = 23;
    static constexpr uint16_t SIM_PRODUCT = SIM_PRODUCT_BASE + MODEL;
    static constexpr uint16_t IDLE_LEVEL = 0x800;

    // What the unit has been told so far; `starts` counts the channel set-ups.
    struct State : StreamState
    {
        uint16_t setup_index = 0;
        uint16_t rate_value = 0;
        uint16_t rate_index = 0;
        int start_requests = 0;
        uint8_t digital_outputs = 0;
        uint16_t level = IDLE_LEVEL; // the output's 12-bit level
        int offs = 0;
        int fires = 0;
        uint16_t fire_value = 0;
        uint16_t delay_level_word = 0;
        uint16_t delay_count = 0;
        uint16_t holding_level_word = 0;
        uint16_t end_index = 0;
    };

    SimZvoKFL560Unit(uint16_t vendor = SIM_VENDOR, uint16_t product = SIM_PRODUCT);

    void SetAnalogSource(WordSource source);
    // In place of the frame counter; an empty source puts the counter back.
    void SetDigitalSource(WordSource source);
    // Bits set on top of every read-back word, as the unit may send them (for example 0xF000).
    void SetReadBackTopBits(uint16_t bits);

    State GetState() const;

    // Makes model 23 a simulated model of the host selection's bus.
    static void RegisterSimulatedModel();

private:
    struct CoreKFL560;
};
