// One full display of 16 channels of 300,000 points: scaling every value for the charts
// and auto-scaling every channel, offline and over a wrapped online window, each against
// a plain loop over the same deques.
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "COnlineRingAccess.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <wx/app.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// One static Display holds the channels, their scale limits and a ring copy of each channel's
// samples, so the channel calls and the bare loops read equal values. The benchmarks come in
// pairs: a job done through CDisplayChannel, then the same job written out over the deques. The
// online AutoScale run needs BindRings first, while its plain loop reads the rings directly.
// wxWidgets must be up before the auto-scale runs, because they drain the application's pending
// events between passes.
constexpr int NUM_CHANNELS = 16;
constexpr int NUM_POINTS = 300000;
constexpr int RING_START = 200000;  // the online window wraps past the ring end

struct Display
{
    // Settings and rings get their full size here and are not resized later, because the channels
    // are handed pointers to their elements.
    Display() : units(NUM_CHANNELS), rings(NUM_CHANNELS)
    {
        channels.reserve(NUM_CHANNELS);
        for (int c = 0; c < NUM_CHANNELS; ++c) {
            units[c].m_display_max = 5;
            units[c].m_display_min = -5;
            channels.emplace_back(TestDisplayWindow(), c, 0, &units[c], nullptr);
        }
        for (int c = 0; c < NUM_CHANNELS; ++c) {
            CDisplayChannel& channel = channels[c];
            channel.ReserveDataSize(NUM_POINTS, 1);
            // The LL suffixes keep the product in 64 bits: 299999 * 7919 is about 2.38 billion,
            // more than a 32-bit int holds. The remainder runs from 0 to 20010, so the samples lie
            // between -5 and 5.005.
            for (int i = 0; i < NUM_POINTS; ++i)
                channel.AddData(static_cast<float>((i * 7919LL + c * 104729LL) % 20011) / 2000.0f - 5.0f);
            rings[c].assign(channel.GetDisplayData().begin(), channel.GetDisplayData().end());
            // Ten zeros follow the samples. The plain loop wraps at NUM_POINTS, not at the size of
            // the deque, and so does not read them.
            rings[c].resize(NUM_POINTS + 10, 0.0f);
        }
    }
    void BindRings()
    {
        for (int c = 0; c < NUM_CHANNELS; ++c)
            channels[c].SetOnlineData(&rings[c], NUM_POINTS, NUM_POINTS, nullptr);
        // The start index goes in through channel 0 alone, once every channel has its ring. The
        // window covers 200000 to 299999, then 0 to 199999.
        channels[0].SetStartIndex(RING_START, NUM_POINTS, true, 0);
    }
    // Empties the event queue with the clock stopped, so that events queued during a pass neither
    // pile up over the iterations nor count as scaling time. It needs the application object that
    // the initializer in main provides.
    static void DropNotifications(benchmark::State& state)
    {
        state.PauseTiming();
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        state.ResumeTiming();
    }

    std::vector<CChannelUnitsSettings> units;
    std::vector<CDisplayChannel> channels;
    std::vector<std::deque<float>> rings;
};

Display& TheDisplay()
{
    // Built on the first call and kept, so repeated runs of a benchmark do not fill 4.8 million
    // samples again.
    static Display display;
    return display;
}

void BM_ScaledDataForGraph(benchmark::State& state)
{
    Display& d = TheDisplay();
    for (auto _ : state) {
        float sum = 0;
        for (const CDisplayChannel& channel : d.channels)
            for (int i = 0; i < NUM_POINTS; ++i)
                sum += channel.GetScaledDataForGraph(i);
        // Without a use of the sum the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * NUM_CHANNELS * NUM_POINTS);
}

void BM_ScaledDataPlainLoop(benchmark::State& state)
{
    Display& d = TheDisplay();
    for (auto _ : state) {
        float sum = 0;
        for (int c = 0; c < NUM_CHANNELS; ++c) {
            const std::deque<float>& values = d.channels[c].GetDisplayData();
            // The limits are read once per channel, which leaves a subtraction and a division per
            // point: with limits -5 and 5, a sample of 0 gives 0.5.
            const double ymin = d.units[c].m_display_min;
            const double span = d.units[c].m_display_max - ymin;
            for (int i = 0; i < NUM_POINTS; ++i)
                sum += static_cast<float>((values[i] - ymin) / span);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * NUM_CHANNELS * NUM_POINTS);
}

void BM_AutoScaleOffline(benchmark::State& state)
{
    Display& d = TheDisplay();
    d.channels[0].ReserveDataSize(NUM_POINTS, 1);
    TestDisplayWindow().m_num_data_points = NUM_POINTS;
    for (auto _ : state) {
        for (CDisplayChannel& channel : d.channels)
            channel.AutoScale(false);
        Display::DropNotifications(state);
    }
    state.SetItemsProcessed(state.iterations() * NUM_CHANNELS * NUM_POINTS);
}

void BM_AutoScaleOfflinePlainLoop(benchmark::State& state)
{
    Display& d = TheDisplay();
    for (auto _ : state) {
        for (int c = 0; c < NUM_CHANNELS; ++c) {
            const std::deque<float>& values = d.channels[c].GetDisplayData();
            double mn = values[0];
            double mx = values[0];
            for (int i = 1; i < NUM_POINTS; ++i) {
                // The explicit double is needed because the deque holds floats and the running
                // minimum is a double, so the template type cannot be deduced.
                mn = std::min<double>(mn, values[i]);
                mx = std::max<double>(mx, values[i]);
            }
            benchmark::DoNotOptimize(mn);
            benchmark::DoNotOptimize(mx);
        }
    }
    state.SetItemsProcessed(state.iterations() * NUM_CHANNELS * NUM_POINTS);
}

void BM_AutoScaleOnlineWrapped(benchmark::State& state)
{
    Display& d = TheDisplay();
    d.BindRings();
    for (auto _ : state) {
        for (CDisplayChannel& channel : d.channels)
            channel.AutoScale(true);
        Display::DropNotifications(state);
    }
    state.SetItemsProcessed(state.iterations() * NUM_CHANNELS * NUM_POINTS);
}

void BM_AutoScaleOnlineWrappedPlainLoop(benchmark::State& state)
{
    Display& d = TheDisplay();
    for (auto _ : state) {
        for (int c = 0; c < NUM_CHANNELS; ++c) {
            const std::deque<float>& ring = d.rings[c];
            double mn = COnlineRingAccess::Load(ring[RING_START]);
            double mx = mn;
            for (int k = 1; k < NUM_POINTS; ++k) {
                // At k = 100000 the index reaches 300000 and wraps to 0, the oldest position of
                // the ring array but the middle of the window.
                const double v = COnlineRingAccess::Load(ring[(RING_START + k) % NUM_POINTS]);
                mn = std::min(mn, v);
                mx = std::max(mx, v);
            }
            benchmark::DoNotOptimize(mn);
            benchmark::DoNotOptimize(mx);
        }
    }
    state.SetItemsProcessed(state.iterations() * NUM_CHANNELS * NUM_POINTS);
}

}  // namespace

// Benchmarks run in the order registered here, so in a full run the scaling pair comes before any
// AutoScale call.
BENCHMARK(BM_ScaledDataForGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledDataPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoScaleOffline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoScaleOfflinePlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoScaleOnlineWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoScaleOnlineWrappedPlainLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
