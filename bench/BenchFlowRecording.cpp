// The whole recording path from a simulated flow recorder (model 23, "KF-560") to the
// buffer files (WiredRecordingBench.h): its top speed, 20 000 samples per second, with its
// four inputs, its stimulator read-back (12-bit words) and its digital input recorded (6
// values per frame, 120 000 values per second). Held 80 000 sub-samples (960 kB of the
// transport's 1 MiB ring) ahead of the reading when unpaced; the frame counter in its
// digital word must have no gap.
#include "WiredRecordingBench.h"

#include "SimZvoKFL560Unit.h"
#include "WxBenchmarkMain.h"

#include <cstdint>

namespace {

constexpr int64_t AHEAD_FLOW = 80000;

const wiredbench::Layout KF560 = {
    "kf560",
    1,
    20000.0,
    true,
    true,
    6,
    AHEAD_FLOW,
    [](bool paced) { return wiredbench::MakeBusOfOne<SimZvoKFL560Unit>(23, paced, AHEAD_FLOW); },
    wiredbench::DigitalCounterBreaks};

void FlowUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, KF560, false);
}
// Each read takes what is buffered, up to 100 ms of frames, as the recording worker asks.
void FlowUnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, KF560, false, true);
}
void FlowRealTime(benchmark::State& state)
{
    wiredbench::Record(state, KF560, true);
}

} // namespace

BENCHMARK(FlowUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(FlowUnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(FlowRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
