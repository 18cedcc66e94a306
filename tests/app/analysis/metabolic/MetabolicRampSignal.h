// The channels of a synthetic exercise ramp test, for the metabolic analysis's tests and
// benchmark.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zvotest {

// Channel 0 O2 %, 1 CO2 %, 2 volume (L), 3 heart rate (bpm), 4 work rate (W) at `ramp`, the
// fraction of the test gone (0 to 1), and `phase`, the fraction of the breath gone: CO2 up to
// 3 to 6 % at the middle of each breath, O2 down by 3.5 to 6 % a little later, the volume
// rising and falling by 0.8 L within the breath; the heart rate climbs from 70 to 180 and the
// work rate from 0 to 300 W over the test.
inline float MetabolicRampValue(size_t channel, double ramp, double phase)
{
    const double wave = 0.5 * (1.0 - std::cos(2.0 * M_PI * phase));
    const double late = 0.5 * (1.0 - std::cos(2.0 * M_PI * (phase - 0.05)));
    switch (channel) {
    case 0:
        return float(20.9 - (3.5 + 2.5 * ramp) * late);
    case 1:
        return float(0.04 + (3.0 + 3.0 * ramp) * wave);
    case 2:
        return float(0.8 * wave);
    case 3:
        return float(70.0 + 110.0 * ramp);
    default:
        return float(300.0 * ramp);
    }
}

// The ramp test the dialog's tests record: 100 samples per second for ten minutes, a breath
// every 3 s.
constexpr double METABOLIC_RAMP_RATE = 100.0;
constexpr double METABOLIC_RAMP_SECONDS = 600.0;
constexpr int64_t METABOLIC_RAMP_BREATH = 300;

// Sample i of a channel of that test.
inline float MetabolicRampSample(size_t channel, int64_t i)
{
    return MetabolicRampValue(channel, double(i) / (METABOLIC_RAMP_RATE * METABOLIC_RAMP_SECONDS),
                              double(i % METABOLIC_RAMP_BREATH) / double(METABOLIC_RAMP_BREATH));
}

} // namespace zvotest
