// The ANT+ sensor devices handing their newest values over: ReadData of the heart-rate
// device (one input) and of the muscle oxygen device (two inputs) at averaging factor 10,
// against a plain loop that clocks a held value into the same channels and reads them out.
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"

#include "BenchHeldValueFrames.h"

#include <benchmark/benchmark.h>

namespace {

using zvobench::PlainClocking;
using zvobench::ReadFrames;

void ReadDataOneInput(benchmark::State& state)
{
    CzvoAntPlusHRDevice device;
    device.m_heart_rate = 72;
    ReadFrames(state, device);
}

void PlainClockingOneInput(benchmark::State& state)
{
    CzvoAntPlusHRDevice device;
    PlainClocking(state, device, {72.0f});
}

void ReadDataTwoInputs(benchmark::State& state)
{
    CzvoAntPlusMuscleOxygenDevice device;
    device.m_smo2 = 603;
    device.m_total_hb = 1203;
    ReadFrames(state, device);
}

void PlainClockingTwoInputs(benchmark::State& state)
{
    CzvoAntPlusMuscleOxygenDevice device;
    PlainClocking(state, device, {603.0f, 1203.0f});
}

} // namespace

BENCHMARK(ReadDataOneInput)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainClockingOneInput)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadDataTwoInputs)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainClockingTwoInputs)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
