// The band powers per second of an 18-channel montage over ten minutes displayed at 1000
// points per second (10,800 one-second segments), without artifacts and with 500 artifact
// regions, against the same number of bare 1000-point transforms. The regions lie on all
// channels (nearly every second meets one and is not transformed) or on a channel outside
// the montage (every second scans all 1000 marks and is transformed: the check's worst case).
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMark.h"
#include "CMontageData.h"
#include "BareTransforms.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <wx/app.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <random>
#include <vector>

namespace {

constexpr int SPEED = 1000;
constexpr int SECONDS = 600;
constexpr int BAND_POWER_POINTS = SPEED * SECONDS;

const char* const INPUTS[] = {"FP1", "FP2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz",
                              "C4",  "T4",  "T5", "P3", "Pz", "P4", "T6", "O1", "O2"};

struct Recording
{
    Recording() : units(std::size(INPUTS))
    {
        std::mt19937 random(133);
        std::normal_distribution<float> noise(0.0f, 5.0f);
        channels.reserve(units.size());
        for (size_t c = 0; c < units.size(); ++c) {
            units[c].m_hardware_label = INPUTS[c];
            channels.emplace_back(TestDisplayWindow(), static_cast<int>(c), 0, &units[c], nullptr);
            channels.back().m_mapped_index = static_cast<int>(c);
        }
        for (size_t c = 0; c < channels.size(); ++c) {
            CDisplayChannel& channel = channels[c];
            channel.ReserveDataSize(BAND_POWER_POINTS, 1);
            const double hz = 3.0 + static_cast<double>(c);
            for (int i = 0; i < BAND_POWER_POINTS; ++i)
                channel.AddData(static_cast<float>(20 * std::sin(2 * M_PI * hz * i / SPEED)) + noise(random));
        }
        TestDisplayWindow().m_num_data_points = BAND_POWER_POINTS;
        TestDisplayWindow().m_current_display_speed = SPEED;
        montage.CreateMontage_LB_18_1();
        montage.UpdateEEGMontageChannels(&channels);
        Artifacts(on_all, -1);
        Artifacts(elsewhere, 99);
    }
    // 500 regions of 0.3 s on the channel, spread over the recording.
    static void Artifacts(std::vector<CMark>& marks, int channel)
    {
        for (int r = 0; r < 500; ++r) {
            const long begin = static_cast<long>(r) * (BAND_POWER_POINTS / 500) + 137;
            marks.emplace_back(wxT(""), 0, begin, channel, false, MARK_ARTIFACT_BEGIN);
            marks.back().SetDisplayIndex(begin);
            marks.emplace_back(wxT(""), 0, begin + 300, channel, false, MARK_ARTIFACT_END);
            marks.back().SetDisplayIndex(begin + 300);
        }
    }

    std::vector<CChannelUnitsSettings> units;
    std::vector<CDisplayChannel> channels;
    std::vector<CMark> none;
    std::vector<CMark> on_all;
    std::vector<CMark> elsewhere;
    CMontageData montage;
};

Recording& TheRecording()
{
    static Recording recording;
    return recording;
}

constexpr int64_t SEGMENTS = 18LL * SECONDS;

void BM_MontageBandPower(benchmark::State& state)
{
    Recording& r = TheRecording();
    std::vector<CMark>* const marks[] = {&r.none, &r.on_all, &r.elsewhere};
    TestDisplayWindow().p_mark_vector = marks[state.range(0)];
    for (auto _ : state) {
        r.montage.CalculatePower();
        benchmark::DoNotOptimize(r.montage.m_channels.back().m_power.data());
    }
    TestDisplayWindow().p_mark_vector = nullptr;
    state.SetItemsProcessed(state.iterations() * SEGMENTS * SPEED);
}

// The same number of transforms of the same length, on arrays prepared once.
void BM_BareTransforms(benchmark::State& state)
{
    zvobench::BareTransforms(state, SEGMENTS, SPEED);
    state.SetItemsProcessed(state.iterations() * SEGMENTS * SPEED);
}

} // namespace

// 0 without marks, 1 the regions on all channels, 2 on a channel outside the montage.
BENCHMARK(BM_MontageBandPower)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTransforms)->Unit(benchmark::kMillisecond);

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
