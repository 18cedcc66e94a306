// The whole recording path from simulated multi-input wired units to the buffer files
// (WiredRecordingBench.h):
//   - a ZVO716 (model 9) at its top speed, 5000 samples per second, with its 16 inputs and
//     the read-backs of its 16 outputs (32 values per frame, 160 000 values per second);
//   - a ZVO864 (model 15) at its shared 100 000 samples per second: 64 inputs at 1562.5
//     samples per second each, and its digital input (65 values per frame).
// Each held 1 s of sub-samples ahead of the reading when unpaced; the frame counter of the
// ZVO716's first read-back and of the ZVO864's digital input must have no gap.
#include "WiredRecordingBench.h"

#include "CAcquisitionSettings.h"
#include "SimZvo704Unit.h"
#include "SimZvo8xxUnit.h"
#include "WxBenchmarkMain.h"

#include <cmath>

namespace {

// The ZVO716's first read-back counts the frames from 0 V, one code (10 V / 32768) a frame.
int64_t ReadbackCounterBreaks(zvotest::RecordingRun& run)
{
    if (run.m_block.m_dac_channels.empty())
        return 1;
    const CDataChannel& readback = run.m_block.m_dac_channels[0];
    int64_t breaks = 0;
    for (uint64_t i = 0; i < readback.GetNumPointsInChannel(); ++i) {
        const double counter = readback.GetData(static_cast<long>(i)) * 32768.0 / 10.0;
        breaks += std::fabs(counter - static_cast<double>(i)) > 0.25 ? 1 : 0;
    }
    return breaks;
}

const wiredbench::Layout ZVO716 = {"716",
                                   1,
                                   5000.0,
                                   true,
                                   false,
                                   32,
                                   5000,
                                   [](bool paced) { return wiredbench::MakeBusOfOne<SimZvo704Unit>(9, paced, 5000); },
                                   ReadbackCounterBreaks};
// The channel set-up names 16 inputs at most: the unit is told of all 64.
std::vector<std::shared_ptr<SimWiredUnit>> MakeBus864(bool paced)
{
    auto sims = wiredbench::MakeBusOfOne<SimZvo8xxUnit>(15, paced, 1563);
    std::static_pointer_cast<SimZvo8xxUnit>(sims.front())->SetInputCount(64);
    return sims;
}

const wiredbench::Layout ZVO864 = {
    "864", 1, 100000.0 / 64, false, true, 65, 1563, MakeBus864, wiredbench::DigitalCounterBreaks};

void Zvo716Unpaced(benchmark::State& state)
{
    wiredbench::Record(state, ZVO716, false);
}
// Reads of what is buffered, as the recording worker asks: the buffer file of every channel
// is written once per read, which weighs on many channels at a low rate.
void Zvo716UnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, ZVO716, false, true);
}
void Zvo864UnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, ZVO864, false, true);
}
void Zvo716RealTime(benchmark::State& state)
{
    wiredbench::Record(state, ZVO716, true);
}
void Zvo864Unpaced(benchmark::State& state)
{
    wiredbench::Record(state, ZVO864, false);
}
void Zvo864RealTime(benchmark::State& state)
{
    wiredbench::Record(state, ZVO864, true);
}

} // namespace

BENCHMARK(Zvo716Unpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo864Unpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo716UnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo864UnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo716RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Zvo864RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
