// The whole recording path from a simulated 800-family recorder and a simulated pulse
// oximeter to the buffer files (WiredRecordingBench.h):
//   - model 10 at its top speed, 10 000 samples per second, its four inputs and its digital
//     word recorded (5 words per frame, 50 000 values per second);
//   - the same for 2 million frames in reads of 2000, as the model-17 reference reads;
//   - the oximeter at its top speed, 1000 samples per second, pulse and SpO2.
// Each held 10 000 samples ahead of the reading when unpaced; the recorder's frame counter
// (its digital word) and the oximeter's (its pulse count) must have no gap. The recorder's
// offset measurement reads 512 bytes from its pipe before the recording.
#include "WiredRecordingBench.h"

#include "SimDLKUnit.h"
#include "SimPO2Unit.h"
#include "WxBenchmarkMain.h"

#include <cmath>

namespace {

constexpr int64_t AHEAD_DLK = 50000;
constexpr int64_t OFFSET_BLOCK_BYTES = 512;

// Breaks of the oximeter's frame counter in its pulse count, counting modulo 65536.
int64_t PulseCounterBreaks(zvotest::RecordingRun& run)
{
    if (run.m_block.m_all_channels.empty())
        return 1;
    const CDataChannel& pulse = *run.m_block.m_all_channels[0];
    int64_t breaks = 0;
    for (uint64_t i = 0; i < pulse.GetNumPointsInChannel(); ++i) {
        const double count = (pulse.GetData(static_cast<long>(i)) + 10.0) * 65535.0 / 20.0;
        breaks += std::lround(count) != static_cast<long>(i % 65536) ? 1 : 0;
    }
    return breaks;
}

const wiredbench::Layout RECORDER = {
    "dlk",
    1,
    10000.0,
    false,
    true,
    5,
    AHEAD_DLK,
    [](bool paced) { return wiredbench::MakeBusOfOne<SimDLKUnit>(10, paced, AHEAD_DLK); },
    wiredbench::DigitalCounterBreaks,
    0,
    OFFSET_BLOCK_BYTES};
// The recorder read as the model-17 reference is: 2 million frames (10 s at 200 000 samples
// per second) in reads of 2000 frames, so that the two compare per read as well as per value.
wiredbench::Layout ReferenceReads()
{
    wiredbench::Layout layout = RECORDER;
    layout.frames_per_read = 2000;
    layout.unpaced_frames = 2000000;
    return layout;
}
const wiredbench::Layout RECORDER_REFERENCE_READS = ReferenceReads();
const wiredbench::Layout OXIMETER = {
    "po2",
    1,
    1000.0,
    false,
    false,
    2,
    AHEAD_DLK,
    [](bool paced) { return wiredbench::MakeBusOfOne<SimPO2Unit>(SimPO2Unit::MODEL, paced, AHEAD_DLK); },
    PulseCounterBreaks};

void RecorderUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, RECORDER, false);
}
void RecorderUnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, RECORDER, false, true);
}
void RecorderUnpacedReferenceReads(benchmark::State& state)
{
    wiredbench::Record(state, RECORDER_REFERENCE_READS, false);
}
void RecorderRealTime(benchmark::State& state)
{
    wiredbench::Record(state, RECORDER, true);
}
void OximeterUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, OXIMETER, false);
}
void OximeterRealTime(benchmark::State& state)
{
    wiredbench::Record(state, OXIMETER, true);
}

} // namespace

BENCHMARK(RecorderUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(RecorderUnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(RecorderUnpacedReferenceReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(RecorderRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(OximeterUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(OximeterRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
