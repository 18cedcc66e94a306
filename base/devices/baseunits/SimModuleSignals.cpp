#include "SimModuleSignals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
// The words the drivers read as zero and their steps: 0.05 % O2 and 0.001 % CO2 a count,
// 0.75006157 mmHg (0.1 kPa) a count, 0.01 degrees a count on the inner temperature.
constexpr double GAS_ZERO = 32768;
constexpr double O2_STEP = 0.05;
constexpr double CO2_STEP = 0.001;
constexpr double PRESSURE_STEP = 75.006157 / 100;
constexpr double INNER_TEMPERATURE_STEP = 0.01;
// The share of a breath the expired gas takes to reach its end-tidal values.
constexpr double RISE_SHARE = 0.2;

enum GasChannel
{
    GAS_O2,
    GAS_CO2,
    GAS_PHR,
    GAS_PROBE_TEMPERATURE,
    GAS_PRESSURE,
    GAS_INNER_TEMPERATURE,
};

// 0 in room air, 1 at the end-tidal values.
double Expired(double seconds)
{
    const double phase =
        seconds / SimModuleSignals::BREATH_SECONDS - std::floor(seconds / SimModuleSignals::BREATH_SECONDS);
    if (phase < 0.5)
        return 0;
    return std::min(1.0, (phase - 0.5) / RISE_SHARE);
}

uint16_t Rounded(double word)
{
    return static_cast<uint16_t>(std::clamp(std::lround(word), 0L, 65535L));
}

bool GasWord(int channel, double seconds, uint16_t& word)
{
    switch (channel) {
    case GAS_O2:
        word = Rounded(GAS_ZERO + SimModuleSignals::O2Percent(seconds) / O2_STEP);
        return true;
    case GAS_CO2:
        word = Rounded(GAS_ZERO + SimModuleSignals::CO2Percent(seconds) / CO2_STEP);
        return true;
    case GAS_PROBE_TEMPERATURE:
        word = Rounded(SimModuleSignals::TEMPERATURE);
        return true;
    case GAS_PRESSURE:
        word = Rounded(SimModuleSignals::PRESSURE_MMHG / PRESSURE_STEP);
        return true;
    case GAS_INNER_TEMPERATURE:
        word = Rounded(SimModuleSignals::TEMPERATURE / INNER_TEMPERATURE_STEP);
        return true;
    default:
        return false;
    }
}

bool PulseOximeterWord(int channel, double seconds, uint16_t& word)
{
    if (channel == 0) {
        const double beat = seconds / SimModuleSignals::BEAT_SECONDS;
        word = Rounded(SimModuleSignals::PULSE_MV / 2 * (1 - std::cos(2 * PI * beat)));
        return true;
    }
    if (channel == 1) {
        word = static_cast<uint16_t>(SimModuleSignals::SPO2);
        return true;
    }
    return false;
}

} // namespace

int SimModuleSignals::ChannelCount(uint8_t letter)
{
    switch (letter) {
    case 'd':
        return 4;
    case 'o':
    case 'h':
        return 2;
    case 'i':
        return 6;
    case '{':
        return 3;
    default:
        return 0;
    }
}

double SimModuleSignals::O2Percent(double seconds)
{
    return ROOM_O2 - (ROOM_O2 - END_TIDAL_O2) * Expired(seconds);
}

double SimModuleSignals::CO2Percent(double seconds)
{
    return ROOM_CO2 + (END_TIDAL_CO2 - ROOM_CO2) * Expired(seconds);
}

bool SimModuleSignals::Word(uint8_t letter, int channel, double seconds, uint16_t& word)
{
    if (letter == 'i')
        return GasWord(channel, seconds, word);
    if (letter == 'h')
        return PulseOximeterWord(channel, seconds, word);
    return false;
}

std::vector<std::pair<uint8_t, int>> SimModuleSignals::WordChannels(const std::vector<uint8_t>& letters, int words)
{
    std::vector<std::pair<uint8_t, int>> channels;
    for (uint8_t letter : letters) {
        if (letter == 0)
            continue;
        const int count = ChannelCount(letter);
        if (count == 0)
            return {};
        for (int c = 0; c < count; ++c)
            channels.emplace_back(letter, c);
    }
    if (static_cast<int>(channels.size()) != words)
        return {};
    return channels;
}
