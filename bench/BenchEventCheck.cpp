// One recorded frame checked against 32 enabled events of mixed types, as the block being
// recorded does for every frame.
#include "CEvent.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

static void BM_CheckFrameAgainst32Events(benchmark::State& state)
{
    std::vector<CEvent> events;
    for (int i = 0; i < 32; ++i) {
        const long type = 1 + i % 5; // timed, both edges, in and out of window
        CEvent event(1000, i % 8, type, type == CEvent::TYPE_TIMED ? 0.25 : 0.5, type == CEvent::TYPE_TIMED ? 0 : -0.5,
                     true, 50);
        events.push_back(event);
    }
    std::vector<float> row(CEvent::ROW_SIZE, 0.0f);
    long frame = 0;
    long fired = 0;
    for (auto _ : state) {
        // A slow sine on the watched channels, so the edge events arm and fire.
        const float value = static_cast<float>(std::sin(static_cast<double>(frame++) * 0.01));
        for (int c = 0; c < 8; ++c)
            row[c] = value;
        for (CEvent& event : events)
            fired += event.CheckEvent(row.data()) ? 1 : 0;
        benchmark::DoNotOptimize(fired);
    }
    state.counters["fired_per_frame"] = benchmark::Counter(static_cast<double>(fired) / static_cast<double>(frame));
}
BENCHMARK(BM_CheckFrameAgainst32Events);

BENCHMARK_MAIN();
