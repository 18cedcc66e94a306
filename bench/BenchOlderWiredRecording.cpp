// The whole recording path from the simulated older wired units to the buffer files
// (WiredRecordingBench.h):
//   - a ZVO472 (model 3) at its shared 100 000 samples per second: four inputs at 25 000
//     samples per second each and the stimulator's read-back (5 values per frame);
//   - a ZVO376 (model 4) at its shared 100 000 samples per second: eight inputs at 12 500
//     samples per second each, the read-backs of both outputs and the digital input (11
//     values per frame).
// Each held 1 s of sub-samples ahead of the reading when unpaced (the ZVO472's start drops
// two sub-samples on top). The sub-sample counter in the ZVO472's read-back and in the
// ZVO376's digital input must have no gap.
#include "WiredRecordingBench.h"

#include "SimZvo376Unit.h"
#include "SimZvo472Unit.h"
#include "WxBenchmarkMain.h"

#include <cmath>

namespace {

// Frames whose counter does not follow the first frame's, modulo the counter's range.
int64_t OlderCounterBreaks(const std::vector<double>& counters, int64_t range)
{
    if (counters.empty())
        return 1;
    int64_t breaks = 0;
    const auto first = static_cast<int64_t>(std::llround(counters[0]));
    for (size_t i = 0; i < counters.size(); ++i) {
        const auto counter = static_cast<int64_t>(std::llround(counters[i]));
        breaks += (counter - first - static_cast<int64_t>(i)) % range != 0 ? 1 : 0;
    }
    return breaks;
}

// The ZVO472's read-back: its 0 V level (2048 counts) plus the counter, in 15 bits.
int64_t Zvo472ReadbackBreaks(zvotest::RecordingRun& run)
{
    if (run.m_block.m_dac_channels.empty())
        return 1;
    const CDataChannel& readback = run.m_block.m_dac_channels[0];
    std::vector<double> counters(readback.GetNumPointsInChannel());
    for (size_t i = 0; i < counters.size(); ++i)
        counters[i] = (readback.GetData(static_cast<long>(i)) + 5.0) * 4096.0 / 10.0;
    return OlderCounterBreaks(counters, 32768);
}

int64_t Zvo376DigitalBreaks(zvotest::RecordingRun& run)
{
    if (run.m_block.m_din_channels.empty())
        return 1;
    const CDataChannel& digital = run.m_block.m_din_channels[0];
    std::vector<double> counters(digital.GetNumPointsInChannel());
    for (size_t i = 0; i < counters.size(); ++i)
        counters[i] = digital.GetData(static_cast<long>(i));
    return OlderCounterBreaks(counters, 65536);
}

const wiredbench::Layout ZVO472 = {"472",
                                   1,
                                   25000.0,
                                   true,
                                   false,
                                   5,
                                   25000,
                                   [](bool paced) { return wiredbench::MakeBusOfOne<SimZvo472Unit>(3, paced, 25000); },
                                   Zvo472ReadbackBreaks,
                                   2};
const wiredbench::Layout ZVO376 = {"376",
                                   1,
                                   12500.0,
                                   true,
                                   true,
                                   11,
                                   12500,
                                   [](bool paced) { return wiredbench::MakeBusOfOne<SimZvo376Unit>(4, paced, 12500); },
                                   Zvo376DigitalBreaks};

void Zvo472Unpaced(benchmark::State& state)
{
    wiredbench::Record(state, ZVO472, false);
}
// Reads of what is buffered, as the recording worker asks: the buffer file of every channel
// is written once per read.
void Zvo472UnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, ZVO472, false, true);
}
void Zvo376UnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, ZVO376, false, true);
}
void Zvo472RealTime(benchmark::State& state)
{
    wiredbench::Record(state, ZVO472, true);
}
void Zvo376Unpaced(benchmark::State& state)
{
    wiredbench::Record(state, ZVO376, false);
}
void Zvo376RealTime(benchmark::State& state)
{
    wiredbench::Record(state, ZVO376, true);
}

} // namespace

BENCHMARK(Zvo472Unpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo376Unpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo472UnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo376UnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo472RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo376RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
