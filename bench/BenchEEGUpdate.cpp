// The band-power update of the EEG window: an 18-channel montage over a 60 s span displayed
// at 1000 points per second (18 x 60 = 1,080 one-second transforms) and over a 10 s span,
// against the same number of bare 1000-point transforms; and the updates of an AutoFind run
// of 1,000 cycles of 2 s each over an hour of display points.
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CEEGHeadValues.h"
#include "CMontageData.h"
#include "BareTransforms.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Times CEEGHeadValues::Compute on synthetic recordings, beside bare transforms of equal number
// and length. A SpanRecording holds the channels and the montage linked to them; it is built on
// first use, before the timed loop, and kept for later calls. Each benchmark that uses a recording
// first sets the shared test display window to that recording's length, since the minute and the
// hour differ.
constexpr int DISPLAY_SPEED = 1000;

const char* const MONTAGE_INPUTS[] = {"FP1", "FP2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz",
                              "C4",  "T4",  "T5", "P3", "Pz", "P4", "T6", "O1", "O2"};

struct SpanRecording
{
    // The fixed seed gives the same noise in every program run. units has its full size from the
    // start because each channel is given the address of its entry, which a later resize could
    // move.
    explicit SpanRecording(int seconds) : units(std::size(MONTAGE_INPUTS))
    {
        const int points = DISPLAY_SPEED * seconds;
        std::mt19937 random(136);
        std::normal_distribution<float> noise(0.0f, 5.0f);
        // Reserved so that adding channels does not move the earlier ones; the montage is linked
        // only once all are in place.
        channels.reserve(units.size());
        for (size_t c = 0; c < units.size(); ++c) {
            units[c].m_hardware_label = MONTAGE_INPUTS[c];
            channels.emplace_back(TestDisplayWindow(), static_cast<int>(c), 0, &units[c], nullptr);
            channels.back().m_mapped_index = static_cast<int>(c);
            CDisplayChannel& channel = channels.back();
            channel.ReserveDataSize(points, 1);
            // Whole frequencies from 3 Hz for channel 0 to 21 Hz for channel 18, so each
            // one-second segment holds complete periods beneath the noise.
            const double hz = 3.0 + static_cast<double>(c);
            for (int i = 0; i < points; ++i)
                channel.AddData(static_cast<float>(20 * std::sin(2 * M_PI * hz * i / DISPLAY_SPEED)) + noise(random));
        }
        montage.CreateMontage_LB_18_1();
        montage.UpdateEEGMontageChannels(&channels);
        // The local points hides the member, hence this->.
        this->points = points;
    }

    std::vector<CChannelUnitsSettings> units;
    std::vector<CDisplayChannel> channels;
    CMontageData montage;
    int points = 0;
};

SpanRecording& Minute()
{
    static SpanRecording recording(60);
    return recording;
}

// span seconds from cursor 0.
void BM_EEGHeadUpdate(benchmark::State& state)
{
    SpanRecording& r = Minute();
    // In display points: 60 gives 60,000, the whole recording, and 10 gives its first 10,000.
    const long span = static_cast<long>(state.range(0)) * DISPLAY_SPEED;
    TestDisplayWindow().m_num_data_points = r.points;
    CERPTopographicMapping mapping;
    for (auto _ : state) {
        CEEGHeadValues run = CEEGHeadValues::Compute(r.montage.m_channels, mapping, DISPLAY_SPEED, 0, span, r.points);
        benchmark::DoNotOptimize(run.m_channels.data());
    }
    // An item is one transform, 18 * 60 = 1,080 for the long span, as in the bare benchmark, so
    // the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * 18 * state.range(0));
}

void BM_BareSpanTransforms(benchmark::State& state)
{
    const int64_t transforms = 18 * state.range(0);
    zvobench::BareTransforms(state, transforms, DISPLAY_SPEED);
    state.SetItemsProcessed(state.iterations() * transforms);
}

// 1,000 cycles of 2 s spread over an hour (the update of every AutoFind cycle).
void BM_AutoFindUpdates(benchmark::State& state)
{
    // Static because the library may call this function repeatedly: 19 channels of 3,600,000
    // points are costly to build.
    static SpanRecording hour(3600);
    TestDisplayWindow().m_num_data_points = hour.points;
    CERPTopographicMapping mapping;
    for (auto _ : state) {
        for (long n = 0; n < 1000; ++n) {
            // A cycle starts every 3 s and lasts 2 s, leaving gaps of 1 s. The last, n = 999,
            // covers points 2,997,000 to 2,999,000, well inside the hour.
            const long c1 = n * 3 * DISPLAY_SPEED;
            CEEGHeadValues run =
                CEEGHeadValues::Compute(hour.montage.m_channels, mapping, DISPLAY_SPEED, c1, c1 + 2 * DISPLAY_SPEED, hour.points);
            benchmark::DoNotOptimize(run.m_channels.data());
        }
    }
    // Here an item is a whole cycle, not a transform.
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK(BM_EEGHeadUpdate)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSpanTransforms)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoFindUpdates)->Unit(benchmark::kMillisecond);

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
