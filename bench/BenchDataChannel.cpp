// Cost of storing recorded samples in a channel and of re-mapping a long store to a new
// calibration.
#include "CChannelUnitsSettings.h"
#include "CDataChannel.h"

#include <benchmark/benchmark.h>

namespace {

// One batch of 1,048,576 samples goes round the ring ten times and then 48,576 positions further,
// so the wrap is part of the timed work.
constexpr int STORE_RING = 100000;
constexpr int STORE_BATCH = 1 << 20;

CChannelUnitsSettings Units(double slope, double offset)
{
    CChannelUnitsSettings units;
    units.m_slope = slope;
    units.m_offset = offset;
    return units;
}

// Both cases share this loop, so their times differ only by what the channel does with a sample
// while paused.
void StoreBatch(benchmark::State& state, bool paused)
{
    CDataChannel channel(0);
    channel.SetCalibrationFunction(Units(2, 1), 0);
    channel.CreateOnlineCircularBuffer(STORE_RING, 1);
    if (paused) {
        // An untimed write follows each pause or resume, which keeps the cost of the first write
        // after the change out of the measurement.
        channel.PauseData();
        channel.WriteDataToOnlineBuffer(0, 0);
    }
    for (auto _ : state) {
        float raw = 0;
        int pos = 0;
        for (int i = 0; i < STORE_BATCH; ++i) {
            benchmark::DoNotOptimize(channel.WriteDataToOnlineBuffer(raw, pos));
            // Counting up in a float stays exact here, as whole numbers are exact up to 16,777,216
            // and raw starts again at 0 with each batch.
            raw += 1;
            if (++pos == STORE_RING)
                pos = 0;
        }
        // The channel is cleared outside the timing, so samples do not pile up from one batch to
        // the next. When paused, it is resumed and paused again first, with a write after each.
        state.PauseTiming();
        if (paused) {
            channel.ResumeData();
            channel.WriteDataToOnlineBuffer(0, 0);
            channel.PauseData();
            channel.WriteDataToOnlineBuffer(0, 0);
        }
        channel.ClearChannelData();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * STORE_BATCH);
}

void BM_WriteDataToOnlineBuffer_Storing(benchmark::State& state)
{
    StoreBatch(state, false);
}

void BM_WriteDataToOnlineBuffer_Paused(benchmark::State& state)
{
    StoreBatch(state, true);
}

// One sample with a calibration change waiting: the worker takes the lock and re-maps the
// store of range(0) samples before storing.
void BM_WriteDataToOnlineBuffer_PendingCalibration(benchmark::State& state)
{
    CDataChannel channel(0);
    channel.CreateOnlineCircularBuffer(STORE_RING, 1);
    for (int64_t i = 0; i < state.range(0); ++i)
        channel.WriteDataToOnlineBuffer(static_cast<float>(i), static_cast<int>(i % STORE_RING));
    // Alternates slope 0.5, offset 0 with slope 2, offset 1, so each calibration differs from the
    // one before it and there is a change to apply every time.
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        channel.ChangeCalibration(Units(flip ? 2 : 0.5, flip ? 1 : 0), 0, true);
        flip = !flip;
        state.ResumeTiming();
        benchmark::DoNotOptimize(channel.WriteDataToOnlineBuffer(1, 0));
        // Refilled to range(0) samples, since the timed write would otherwise add to the store and
        // the next run would start from a different one.
        state.PauseTiming();
        channel.ClearChannelData();
        for (int64_t i = 0; i < state.range(0); ++i)
            channel.WriteDataToOnlineBuffer(static_cast<float>(i), static_cast<int>(i % STORE_RING));
        state.ResumeTiming();
    }
    // Counts the samples in the store, not the single write, so the rate reads as samples
    // re-mapped per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Times ChangeCalibration itself on a channel filled through the offline path, with no ring and no
// write to follow. The store is filled once and keeps its length through all runs.
void BM_RemapStore(benchmark::State& state)
{
    CDataChannel channel(0);
    for (int64_t i = 0; i < state.range(0); ++i)
        channel.AppendToOfflineDisplayData(static_cast<double>(i % 4096));
    bool flip = false;
    for (auto _ : state) {
        channel.ChangeCalibration(Units(flip ? 2 : 0.5, flip ? 1 : -3), 0, true);
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_WriteDataToOnlineBuffer_Storing);
BENCHMARK(BM_WriteDataToOnlineBuffer_Paused);
// Two store sizes a hundredfold apart show how the delay of that one write grows with the samples
// already held.
BENCHMARK(BM_WriteDataToOnlineBuffer_PendingCalibration)->Arg(1000)->Arg(100000);
BENCHMARK(BM_RemapStore)->Arg(10000000)->Unit(benchmark::kMillisecond);

#include "WxBenchmarkMain.h"
