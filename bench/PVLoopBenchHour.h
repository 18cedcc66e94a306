// One hour of pressure-volume display at 1000 points per second (pressure, volume and ECG, a
// beat every 0.9 s, about 4,000 loops) for the loop module's benchmarks: the three display
// channels, the module's series read from them and the loops found in the whole hour.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CPVLoopDetection.h"
#include "CPVLoopSeries.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace pvbench {

// Builds one synthetic recording and shares it, with the loops found in it, among the benchmarks.
// Points are computed from their index alone, so every run sees the same data. Loops() fills its
// series through Bind(), which reads the channels held by Display(). Both are function-local
// statics, so whichever call comes first pays for the building, and later callers get the same
// mutable object.
inline constexpr int PV_BENCH_POINTS = 3600 * 1000;
inline constexpr float PV_BENCH_RATE = 1000.0f;

// A Gaussian bump of height 1 at the centre, falling to 1/e (about 0.37) one width away.
inline double PVBenchBump(double phase, double centre, double width)
{
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

inline float PVBenchValue(size_t channel, int i)
{
    // A beat is 900 points, so the hour holds 3,600,000 / 900 = 4000 beats. At i = 315 the phase
    // is 0.35, where pressure peaks near 6 + 100 + 1.4 = 107.4, give or take the wobble of 0.3.
    const double phase = double(i % 900) / 900.0;
    const double wobble = 0.3 * std::sin(i * 0.37);
    switch (channel) {
    case 0:
        return float(6 + 100 * PVBenchBump(phase, 0.35, 0.1) + 4 * phase + wobble);
    case 1:
        return float(70 - 35 * PVBenchBump(phase, 0.5, 0.15) + 0.1 * wobble);
    default:
        return float(PVBenchBump(phase, 0.05, 0.01));
    }
}

struct PVBenchDisplay
{
    PVBenchDisplay()
    {
        const double ranges[3][2] = {{150, 0}, {100, 0}, {2, -1}};
        for (size_t c = 0; c < 3; ++c) {
            units[c].m_display_max = ranges[c][0];
            units[c].m_display_min = ranges[c][1];
            channels[c] = std::make_unique<CDisplayChannel>(TestDisplayWindow(), int(c), 0, &units[c], nullptr);
            channels[c]->ReserveDataSize(PV_BENCH_POINTS, 1);
            for (int i = 0; i < PV_BENCH_POINTS; ++i)
                channels[c]->AddData(PVBenchValue(c, i));
            channels[c]->SetScale(ranges[c][0], ranges[c][1]);
        }
        TestDisplayWindow().m_num_data_points = PV_BENCH_POINTS;
    }
    // Declared before the channels, which are given pointers to these elements, so that they are
    // destroyed after them.
    std::array<CChannelUnitsSettings, 3> units;
    std::array<std::unique_ptr<CDisplayChannel>, 3> channels;
};

inline PVBenchDisplay& Display()
{
    static PVBenchDisplay display;
    return display;
}

inline void Bind(CPVLoopSeries& series, std::vector<float>& trace)
{
    PVBenchDisplay& d = Display();
    series.ReadDisplay(*d.channels[0], *d.channels[1], d.channels[2].get(), PV_BENCH_POINTS, PV_BENCH_RATE, trace);
}

// The hour's series and loops, found once.
struct PVBenchLoops
{
    PVBenchLoops()
    {
        // Must come before the detection, which takes the series and trace passed here.
        Bind(series, trace);
        PVLoopSettings settings;
        settings.use_ecg = true;
        detection.Run(series, trace, 0, PV_BENCH_POINTS, PV_BENCH_RATE, settings);
        // One flag per detected row, all set.
        checked.assign(detection.m_rows.size(), true);
    }
    CPVLoopSeries series;
    std::vector<float> trace;
    CPVLoopDetection detection;
    std::vector<bool> checked;
};

inline PVBenchLoops& Loops()
{
    static PVBenchLoops loops;
    return loops;
}

} // namespace pvbench
