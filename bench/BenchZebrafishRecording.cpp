// The whole recording path from the simulated zebrafish recorders to the buffer files
// (WiredRecordingBench.h):
//   - a ZVO560Z (model 30) at its top speed, 200 000 samples per second, with its stimulator
//     output and digital input recorded (3 values per frame, 600 000 values per second);
//   - a ZV-560F (model 31) at its top speed, 100 000 samples per second, its one input's
//     signed words decoded (100 000 values per second).
// Each held 100 000 sub-samples ahead of the reading when unpaced; the ZVO560Z's frame
// counter in its digital word and the ZV-560F's in its analog word must have no gap.
#include "WiredRecordingBench.h"

#include "SimZvo560ZUnit.h"
#include "SimZvo570ZUnit.h"
#include "WxBenchmarkMain.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t AHEAD_ZEBRAFISH = 100000;
// The ZV-560F's drain read before its start takes 64 words of the stream.
constexpr int64_t DRAINED_570Z = 64;

// The counter as a signed word in "ZebraFish" (-5000/65535 µV per count), after the
// words of the drain read.
int64_t AnalogCounterBreaks570Z(zvotest::RecordingRun& run)
{
    if (run.m_block.m_analog_channels.empty())
        return 1;
    const CDataChannel& analog = run.m_block.m_analog_channels[0];
    int64_t breaks = 0;
    for (uint64_t i = 0; i < analog.GetNumPointsInChannel(); ++i) {
        const double count = std::round(analog.GetData(static_cast<long>(i)) * 65535.0 / -5000.0);
        const auto expected = static_cast<int16_t>(static_cast<uint16_t>((i + DRAINED_570Z) & 0xFFFF));
        breaks += count != static_cast<double>(expected) ? 1 : 0;
    }
    return breaks;
}

const wiredbench::Layout ZVO560Z = {
    "560z",
    1,
    200000.0,
    true,
    true,
    3,
    AHEAD_ZEBRAFISH,
    [](bool paced) { return wiredbench::MakeBusOfOne<SimZvo560ZUnit>(30, paced, AHEAD_ZEBRAFISH); },
    wiredbench::DigitalCounterBreaks};
const wiredbench::Layout ZV560F = {
    "560f",
    1,
    100000.0,
    false,
    false,
    1,
    AHEAD_ZEBRAFISH,
    [](bool paced) { return wiredbench::MakeBusOfOne<SimZvo570ZUnit>(31, paced, AHEAD_ZEBRAFISH); },
    AnalogCounterBreaks570Z,
    DRAINED_570Z,
    2 * DRAINED_570Z};

void Zvo560ZUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, ZVO560Z, false);
}
void Zvo560ZRealTime(benchmark::State& state)
{
    wiredbench::Record(state, ZVO560Z, true);
}
void Zvo570ZUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, ZV560F, false);
}
void Zvo570ZRealTime(benchmark::State& state)
{
    wiredbench::Record(state, ZV560F, true);
}

} // namespace

BENCHMARK(Zvo560ZUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo570ZUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo560ZRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo570ZRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
