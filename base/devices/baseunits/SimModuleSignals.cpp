#include "SimModuleSignals.h"

#include "CSpirometerVolumeRules.h"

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
constexpr double RISE_SHARE = SimModuleSignals::RISE_SHARE;

enum GasChannel
{
    GAS_O2,
    GAS_CO2,
    GAS_PHR,
    GAS_PROBE_TEMPERATURE,
    GAS_PRESSURE,
    GAS_INNER_TEMPERATURE,
};

// The phase of the breath at seconds, 0 to 1.
double BreathPhase(double seconds)
{
    return seconds / SimModuleSignals::BREATH_SECONDS - std::floor(seconds / SimModuleSignals::BREATH_SECONDS);
}

// 0 in room air, 1 at the end-tidal values.
double Expired(double seconds)
{
    const double phase = BreathPhase(seconds);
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

// The signal d >= 0 that the curve reads as the flow q >= 0: the curve rises over the
// flows a breath reaches, so bisection finds it to well below a count.
double InverseCurve(const CSpirometerVolumeRules::Quartic& curve, double q)
{
    double low = 0;
    double high = 1;
    while (curve(high) < q && high < 5)
        high *= 2;
    for (int k = 0; k < 60; ++k) {
        const double middle = (low + high) / 2;
        (curve(middle) < q ? low : high) = middle;
    }
    return (low + high) / 2;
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

double SimModuleSignals::ExpiredFlow(double seconds)
{
    const double phase = BreathPhase(seconds);
    if (phase < 0.5)
        return 0;
    // A half-sine over the expiration, T = half a breath: its integral is peak * T * 2 / pi.
    const double expiration = BREATH_SECONDS / 2;
    const double peak = TIDAL_VOLUME * PI / (2 * expiration);
    return peak * std::sin(PI * (phase - 0.5) / 0.5);
}

double SimModuleSignals::FlowHeadVolts(double seconds)
{
    return InverseCurve(CSpirometerVolumeRules::ZV_TA_CURVE, ExpiredFlow(seconds));
}

bool SimModuleSignals::Word(uint8_t letter, int channel, double seconds, uint16_t& word)
{
    if (letter == FLOW_HEAD && channel == 0) {
        word = Rounded(FLOW_HEAD_ZERO + FlowHeadVolts(seconds) / FLOW_HEAD_VOLTS_PER_COUNT);
        return true;
    }
    if (letter == 'i')
        return GasWord(channel, seconds, word);
    if (letter == 'h')
        return PulseOximeterWord(channel, seconds, word);
    return false;
}

std::vector<std::pair<uint8_t, int>> SimModuleSignals::WordChannels(const std::vector<uint8_t>& letters, int words,
                                                                    bool flow_head)
{
    std::vector<std::pair<uint8_t, int>> channels;
    if (flow_head)
        channels.emplace_back(FLOW_HEAD, 0);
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
