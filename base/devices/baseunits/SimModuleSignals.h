// What the simulated wireless modules' channels read: a breathing gas module and a beating
// pulse oximeter, as words of their host's stream; and the ZV-TA's own flow head breathing
// with the gas module.
#pragma once

#include <cstdint>
#include <vector>

// The channels a module of each type letter gives and, for the gas module ('i'), the pulse
// oximeter ('h') and a host's own flow head (FLOW_HEAD), the words of their channels at a
// time of the recording:
// - the gas module breathes 15 times a minute: room air (20.9 % O2, 0.04 % CO2) while the
//   first half of each breath is inhaled, then the expired gas reaches 16.4 % O2 and 4.5 %
//   CO2 within a fifth of the breath and holds them to the end of the expiration; the
//   barometric pressure reads 760 mmHg and both temperatures 25 degrees;
// - the pulse oximeter's pulse is a raised-cosine wave of 0 to 300 mV at 72 beats a minute,
//   its SpO2 97;
// - the ZV-TA's flow head (its own input A1, FLOW_HEAD below) sits at the inlet of a mixing
//   chamber behind the subject's non-rebreathing mask, so it sees the expired air only, as
//   positive flow: none while the first half of each breath is inhaled, then a half-sine
//   that carries the tidal volume (1 litre, at room temperature and pressure) out over the
//   second half. Its word is the signal that the ZV-TA spirometer's curve
//   (CSpirometerVolumeRules::ZV_TA_CURVE) reads as that flow, at 5 / 32768 V a count from
//   0 V at 32768.
// The words are those the drivers read back as these values.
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
    // The share of a breath the expired gas takes to reach its end-tidal values.
    static constexpr double RISE_SHARE = 0.2;
    // The litres each breath carries through the flow head.
    static constexpr double TIDAL_VOLUME = 1.0;
    // The flow head's word at 0 V and its volts a count.
    static constexpr double FLOW_HEAD_ZERO = 32768;
    static constexpr double FLOW_HEAD_VOLTS_PER_COUNT = 5.0 / 32768;
    // The letter that stands for a host's own flow-head input among the module letters (it
    // names no module).
    static constexpr uint8_t FLOW_HEAD = 'A';

    // How many channels a module of the letter gives; 0 for a letter not known here.
    static int ChannelCount(uint8_t letter);
    // The gas percentages at seconds into the recording.
    static double O2Percent(double seconds);
    static double CO2Percent(double seconds);
    // The expired flow through the flow head at seconds, litres a second.
    static double ExpiredFlow(double seconds);
    // The flow head's signal at seconds, volts: what the ZV-TA spirometer's curve reads as
    // the expired flow.
    static double FlowHeadVolts(double seconds);
    // The word of channel of a module of the letter (or of the flow head) at seconds: true
    // and the word for a channel with a value of its own; false for the others (the host
    // keeps its pattern).
    static bool Word(uint8_t letter, int channel, double seconds, uint16_t& word);
    // Module letter and channel of each word of a stream of `words` words from a host with
    // (or without) its own flow-head input, which comes first, and modules in these ports,
    // when the stream holds every channel of them all; empty otherwise (the host's start
    // request counts the words only, so a part of the channels cannot be told apart).
    static std::vector<std::pair<uint8_t, int>> WordChannels(const std::vector<uint8_t>& letters, int words,
                                                             bool flow_head = false);
};
