// The serial devices handing their held values over: ReadData of the pulse oximeter (two
// channels) and of the serial parser (one) at averaging factor 10 with no new bytes, against
// the plain loop that clocks held values into the same channels; and the worker's pass with
// the oximeter waiting for a packet that does not come (its 99 pauses of 1 ms).
#include "CDeviceSleep.h"
#include "CzvoCMS50DPlusPulseOxDevice.h"
#include "CzvoSerialParserDevice.h"

#include "BenchHeldValueFrames.h"

#include <benchmark/benchmark.h>

namespace {

using zvobench::PlainClocking;
using zvobench::ReadFrames;

void PulseOxReadData(benchmark::State& state)
{
    CzvoCMS50DPlusPulseOxDevice device;
    device.m_spo2 = 98;
    device.m_pulse_rate = 72;
    ReadFrames(state, device);
}

void PulseOxPlainClocking(benchmark::State& state)
{
    CzvoCMS50DPlusPulseOxDevice device;
    PlainClocking(state, device, {98.0f, 72.0f});
}

void ParserReadData(benchmark::State& state)
{
    CzvoSerialParserDevice device;
    device.m_value = 12.34;
    ReadFrames(state, device);
}

void ParserPlainClocking(benchmark::State& state)
{
    CzvoSerialParserDevice device;
    PlainClocking(state, device, {12.34f});
}

// Reading, but nothing arrives: the pass waits its whole patience in real time.
void PulseOxPassWaitingInVain(benchmark::State& state)
{
    CDeviceSleep::SetScale(1);
    CzvoCMS50DPlusPulseOxDevice device;
    device.m_reading = 1;
    ReadFrames(state, device);
}

} // namespace

BENCHMARK(PulseOxReadData)->Unit(benchmark::kMicrosecond);
BENCHMARK(PulseOxPlainClocking)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParserReadData)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParserPlainClocking)->Unit(benchmark::kMicrosecond);
BENCHMARK(PulseOxPassWaitingInVain)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
