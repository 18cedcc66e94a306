// A simulated Kondel recorder on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <array>
#include <cstdint>
#include <vector>

// Stands in for a unit of model 46. Its dispatcher takes the 64-byte vendor requests of the
// unit: the identification text (request 0, from byte 2 on, every second byte) and the
// firmware level (request 1, byte 0 = 5); the start (request 50: wValue the rate, wIndex the
// channel word; wIndex 28 and wValue 0 restarts), the register block (51), the halt (52),
// the second start (53), the digital output byte (55) and the audio requests (59 to 62).
// The data stages of requests 50 and 51 and every audio request are kept.
//
// While sampling it streams 32-bit words in the unit's order: the enabled analog inputs
// (bits 0 to 5 of the channel word), the digital input (bit 13), the audio output (bit 14).
// The last enabled analog input streams the frame counter, the others KNOWN_WORD + input;
// the digital input DIGITAL_WORD and the audio output AUDIO_WORD, unless a test sets them.
class SimKondelUnit : public SimWiredUnit
{
public:
    static constexpr int MODEL = 46;
    static constexpr uint32_t KNOWN_WORD = 0x00800000;
    static constexpr uint32_t DIGITAL_WORD = 0x105; // only the low byte counts
    static constexpr uint32_t AUDIO_WORD = 63;

    // One request as the unit took it.
    struct Sent
    {
        uint8_t request = 0;
        uint16_t value = 0;
        uint16_t index = 0;
        std::array<uint8_t, 64> block{};
    };
    struct State : StreamState
    {
        uint16_t rate = 0;         // wValue of the last start
        uint16_t channel_word = 0; // wIndex of the last start
        uint16_t second_rate = 0;  // wValue of the last request 53
        int halts = 0;
        int restarts = 0;
        uint8_t digital_outputs = 0;
        std::vector<Sent> starts_sent;    // request 50
        std::vector<Sent> registers_sent; // request 51
        std::vector<Sent> audio_sent;     // requests 59 to 62
    };

    explicit SimKondelUnit(uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    using SimWiredUnit::SetAnalogSource;
    using SimWiredUnit::SetDigitalSource;
    using SimWiredUnit::SetReadbackSource;

    State GetState() const;

    static void RegisterSimulatedModel();

private:
    struct CoreKondel;
};
