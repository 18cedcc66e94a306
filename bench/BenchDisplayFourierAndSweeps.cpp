// The Fourier magnitudes of a 1,000,000-point selection in segments of 1000 points, against the bare
// transforms of the same windowed segments; and the average of 16 channels of 100 sweeps
// of 1000 points, against a plain summing loop over the same deques.
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CZvoFFT.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

// Two lazily built displays feed two pairs of benchmarks, one for Fourier magnitudes and one for
// sweep averages. In each pair the channel's own method is timed first and then the bare
// arithmetic on the same samples, so the difference shows what the method adds. Both displays use
// the single window from TestDisplayWindow(), so each channel benchmark sets the window fields for
// its own job before its loop. The sweep separators are the exception: the SweepDisplay
// constructor writes them once.
constexpr int FOURIER_POINTS = 1000000;
constexpr int SEGMENT = 1000;
constexpr int NUM_SWEEP_CHANNELS = 16;
constexpr int NUM_SWEEPS = 100;
constexpr int SWEEP_POINTS = 1000;

// Gives a repeatable sample between -5 and 5.005 without a random generator. Sample 1 of channel 0
// is 7919 / 2000 - 5, about -1.04. The pattern repeats after 20011 samples, and each channel
// number shifts it.
float BenchSample(long i, int c)
{
    return static_cast<float>((i * 7919LL + c * 104729LL) % 20011) / 2000.0f - 5.0f;
}

struct FourierDisplay
{
    FourierDisplay() : channel(TestDisplayWindow(), 0, 0, &units, nullptr)
    {
        channel.ReserveDataSize(FOURIER_POINTS, 1);
        for (long i = 0; i < FOURIER_POINTS; ++i)
            channel.AddData(BenchSample(i, 0));
    }
    // Declared before the channel because members are built in this order and the channel's
    // constructor takes the address of the settings.
    CChannelUnitsSettings units;
    CDisplayChannel channel{TestDisplayWindow()};
};

FourierDisplay& TheFourierDisplay()
{
    static FourierDisplay display;
    return display;
}

void BM_CalculateFFT(benchmark::State& state)
{
    FourierDisplay& display = TheFourierDisplay();
    TestDisplayWindow().m_current_display_speed = static_cast<float>(SEGMENT);
    std::vector<double> magnitudes;
    for (auto _ : state) {
        // Both cursors are set again in every iteration, so each pass starts from the same
        // selection whatever the previous call left in the window.
        TestDisplayWindow().m_cursor1_point_index = 0;
        TestDisplayWindow().m_cursor2_point_index = FOURIER_POINTS - 1;
        benchmark::DoNotOptimize(display.channel.CalculateFFT(magnitudes, 1.0f, false, false, false));
        benchmark::DoNotOptimize(magnitudes.data());
    }
}

// The transforms alone: the same segments, windowed once beforehand.
void BM_CalculateFFTBareTransforms(benchmark::State& state)
{
    const std::deque<float>& values = TheFourierDisplay().channel.GetDisplayData();
    // Rounds up: 999999 samples in segments of 1000 give 1000 segments. The last one holds 999
    // samples, and its final place keeps the 0 from the vector's construction.
    const long segments = (FOURIER_POINTS - 1 + SEGMENT - 1) / SEGMENT;
    std::vector<double> windowed(static_cast<size_t>(segments) * SEGMENT, 0.0);
    for (long i = 0; i < FOURIER_POINTS - 1; ++i) {
        const int k = static_cast<int>(i % SEGMENT);
        // A Blackman window: the weight is 0 at k = 0 and 1 at k = 500. Dividing by SEGMENT and
        // not SEGMENT - 1 makes it periodic, so k = 999 has the weight of k = 1.
        const double w = 0.42 - 0.5 * std::cos(2 * M_PI * k / SEGMENT) + 0.08 * std::cos(4 * M_PI * k / SEGMENT);
        windowed[static_cast<size_t>(i)] = values[static_cast<size_t>(i)] * w;
    }
    std::vector<double> re(SEGMENT), im(SEGMENT);
    for (auto _ : state) {
        // Made anew in each iteration, so its construction is part of the measured time.
        CZvoFFT engine;
        for (long s = 0; s < segments; ++s) {
            // The transform gets writable pointers to both arrays, so each segment is copied in
            // afresh and the imaginary part is zeroed, the input being real.
            re.assign(windowed.begin() + s * SEGMENT, windowed.begin() + (s + 1) * SEGMENT);
            std::fill(im.begin(), im.end(), 0.0);
            engine.fft(re.data(), im.data(), SEGMENT);
            benchmark::DoNotOptimize(re.data());
        }
    }
}

struct SweepDisplay
{
    SweepDisplay() : units(NUM_SWEEP_CHANNELS)
    {
        channels.reserve(NUM_SWEEP_CHANNELS);
        for (int c = 0; c < NUM_SWEEP_CHANNELS; ++c)
            channels.emplace_back(TestDisplayWindow(), c, 0, &units[static_cast<size_t>(c)], nullptr);
        for (int c = 0; c < NUM_SWEEP_CHANNELS; ++c) {
            channels[static_cast<size_t>(c)].ReserveDataSize(SWEEP_POINTS, NUM_SWEEPS);
            for (long i = 0; i < static_cast<long>(NUM_SWEEPS) * SWEEP_POINTS; ++i)
                channels[static_cast<size_t>(c)].AddData(BenchSample(i, c));
        }
        // The window is shared, so old separators are removed first. The new ones mark the end of
        // each sweep: 1000, 2000 and so on up to 100000, the last equal to the number of samples
        // in a channel.
        TestDisplayWindow().m_block_separator_vector.clear();
        for (int s = 1; s <= NUM_SWEEPS; ++s)
            TestDisplayWindow().m_block_separator_vector.push_back(static_cast<long>(s) * SWEEP_POINTS);
    }
    std::vector<CChannelUnitsSettings> units;
    std::vector<CDisplayChannel> channels;
};

SweepDisplay& TheSweepDisplay()
{
    static SweepDisplay display;
    return display;
}

void BM_AverageSweeps(benchmark::State& state)
{
    SweepDisplay& display = TheSweepDisplay();
    TestDisplayWindow().m_num_sweeps = NUM_SWEEPS;
    // The number of points is that of one sweep, not of the 100 sweeps stored one after another in
    // the channel.
    TestDisplayWindow().m_num_data_points = SWEEP_POINTS;
    for (auto _ : state) {
        for (CDisplayChannel& channel : display.channels) {
            channel.AverageSweeps(false);
            benchmark::DoNotOptimize(channel.m_average_data.size());
        }
    }
}

void BM_AverageSweepsPlainLoop(benchmark::State& state)
{
    SweepDisplay& display = TheSweepDisplay();
    std::vector<float> sums(SWEEP_POINTS);
    for (auto _ : state) {
        for (CDisplayChannel& channel : display.channels) {
            std::fill(sums.begin(), sums.end(), 0.0f);
            // One iterator runs on through all sweeps without being reset, so sample i of sweep s
            // is element s * 1000 + i. The channel must hold at least 100000 values.
            std::deque<float>::const_iterator value = channel.GetDisplayData().cbegin();
            for (int s = 0; s < NUM_SWEEPS; ++s)
                for (int i = 0; i < SWEEP_POINTS; ++i, ++value)
                    sums[static_cast<size_t>(i)] += *value;
            for (float& sum : sums)
                sum /= static_cast<float>(NUM_SWEEPS);
            // The result goes into the channel's own average, so that storing it is timed here
            // too.
            channel.m_average_data.assign(sums.begin(), sums.end());
            benchmark::DoNotOptimize(channel.m_average_data.size());
        }
    }
}

} // namespace

BENCHMARK(BM_CalculateFFT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateFFTBareTransforms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AverageSweeps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AverageSweepsPlainLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Lives until main returns, so wxWidgets stays up for all the runs.
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
