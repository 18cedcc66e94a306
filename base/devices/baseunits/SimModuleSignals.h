// What the simulated wireless modules' channels read: a breathing gas module and a beating
// pulse oximeter, as words of their host's stream.
#pragma once

#include <cstdint>
#include <vector>

// The channels a module of each type letter gives and, for the gas module ('i') and the
// pulse oximeter ('h'), the words of their channels at a time of the recording:
// - the gas module breathes 15 times a minute: room air (20.9 % O2, 0.04 % CO2) while the
//   first half of each breath is inhaled, then the expired gas reaches 16.4 % O2 and 4.5 %
//   CO2 within a fifth of the breath and holds them to the end of the expiration; the
//   barometric pressure reads 760 mmHg and both temperatures 25 degrees;
// - the pulse oximeter's pulse is a raised-cosine wave of 0 to 300 mV at 72 beats a minute,
//   its SpO2 97.
// The words are those the modules' drivers read back as these values.
class SimModuleSignals
{
public:
    SimModuleSignals() = delete;

    static constexpr double BREATH_SECONDS = 4.0;
    static constexpr double BEAT_SECONDS = 60.0 / 72.0;
    static constexpr double ROOM_O2 = 20.9;
    static constexpr double ROOM_CO2 = 0.04;
    static constexpr double END_TIDAL_O2 = 16.4;
    static constexpr double END_TIDAL_CO2 = 4.5;
    static constexpr double PRESSURE_MMHG = 760.0;
    static constexpr double TEMPERATURE = 25.0;
    static constexpr double PULSE_MV = 300.0;
    static constexpr int SPO2 = 97;

    // How many channels a module of the letter gives; 0 for a letter not known here.
    static int ChannelCount(uint8_t letter);
    // The gas percentages at seconds into the recording.
    static double O2Percent(double seconds);
    static double CO2Percent(double seconds);
    // The word of channel of a module of the letter at seconds: true and the word for a
    // channel with a value of its own; false for the others (the host keeps its pattern).
    static bool Word(uint8_t letter, int channel, double seconds, uint16_t& word);
    // Module letter and channel of each word of a stream of `words` words from modules in
    // these ports, when the stream holds every channel of them all; empty otherwise (the
    // host's start request counts the words only, so a part of the channels cannot be told
    // apart).
    static std::vector<std::pair<uint8_t, int>> WordChannels(const std::vector<uint8_t>& letters, int words);
};
