// Offline recomputation of the eye-tracking and template-match channels over an hour:
// one hour of gaze at 150 samples per second (540,000 samples, the shown image changing
// every 5 s) into a channel of 1000 per second (3.6 M positions), for each of the three
// subtypes; and the template match with 50 points over 3.6 M samples, of a noisy signal
// that holds a copy of the template every second ("Noise") and of one that lies inside the
// band everywhere, so that every window tests all its points ("InsideEverywhere"). Each
// row is one whole recomputation through the channel's offline path (zeros, routine,
// calibration), reported in milliseconds.
//
//   BenchOfflineGazeAndTemplate --benchmark_filter=Gaze
//   BenchOfflineGazeAndTemplate --benchmark_filter=Template
#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CComputedDataChannel.h"
#include "CGazePointData.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr int64_t HOUR_POSITIONS = 3600000;
constexpr double BLOCK_RATE = 1000;
constexpr double GAZE_RATE = 150;

// The block's side: 256 source slots, edge counts, the changed set.
struct OfflineBlock
{
    OfflineBlock() : sources(256, nullptr), edges(256, 0) { settings.m_speed = BLOCK_RATE; }
    int Recompute(CComputedDataChannel& channel, CCompChannelSettings& definition, const CGazePointData* gaze)
    {
        return channel.GetCompDisplayDataVector(definition, &settings, sources, changed, HOUR_POSITIONS, edges.data(),
                                                true, nullptr, gaze);
    }
    CAcquisitionSettings settings;
    CComputedDataChannel::SourceTable sources;
    std::vector<int> edges;
    std::bitset<256> changed;
};

const CGazePointData& HourOfGaze()
{
    static const CGazePointData record = [] {
        CGazePointData r;
        r.m_start_time = wxDateTime(wxLongLong(1765000000250));
        r.m_screen_left = 0;
        r.m_screen_top = 0;
        r.m_screen_width = 1920;
        r.m_screen_height = 1080;
        const size_t n = static_cast<size_t>(3600 * GAZE_RATE);
        r.m_gaze_data.resize(n);
        for (size_t j = 0; j < n; ++j) {
            CEyeTrackingData& s = r.m_gaze_data[j];
            const double t = static_cast<double>(j) / GAZE_RATE;
            s.m_time = static_cast<float>(100 + t);
            s.m_fpog_x = static_cast<float>(0.5 + 0.4 * std::sin(t * 1.3));
            s.m_fpog_y = static_cast<float>(0.5 + 0.4 * std::cos(t * 0.7));
            s.m_bpog_x = s.m_fpog_x;
            s.m_bpog_y = s.m_fpog_y;
            s.m_left_pupil = static_cast<float>(4 + std::sin(t));
            s.m_right_pupil = static_cast<float>(4 + std::cos(t));
            const int image = static_cast<int>(t / 5);
            s.m_user_data = wxString::Format("IMAGE:%d:%d:/pics/image%d.png", 200 + image % 7 * 10, 100, image);
        }
        return r;
    }();
    return record;
}

// range(0): the subtype.
void GazeHour(benchmark::State& state)
{
    const CGazePointData& gaze = HourOfGaze();
    gaze.UserSettings().m_aoi[0] = EyeTrackingAOI{2, 300, 200, 1200, 800};
    OfflineBlock block;
    block.settings.m_start_time = wxDateTime(wxLongLong(1765000000000));
    CCompChannelSettings d;
    d.m_function_type = 23;
    d.m_subtype = static_cast<int>(state.range(0));
    d.m_source_channels[0] = -1;
    d.m_parameters[1] = d.m_subtype == 2 ? 2 : 0;
    CComputedDataChannel channel(128);
    for (auto _ : state)
        benchmark::DoNotOptimize(block.Recompute(channel, d, &gaze));
    state.counters["positions"] = static_cast<double>(channel.GetNumPointsInChannel());
}

// range(0): 1 for a signal inside the band everywhere.
void TemplateHour(benchmark::State& state)
{
    const bool inside = state.range(0) != 0;
    constexpr int points = 50;
    std::vector<double> shape(points);
    for (int k = 0; k < points; ++k)
        shape[static_cast<size_t>(k)] = std::sin(M_PI * k / (points - 1));
    static std::deque<float> noise, flat;
    std::deque<float>& source = inside ? flat : noise;
    if (source.empty()) {
        unsigned seed = 11;
        for (int64_t i = 0; i < HOUR_POSITIONS; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double jitter = static_cast<double>((seed >> 16) & 0x7fff) / 32768.0 - 0.5;
            const int64_t phase = i % 1000;
            const double copy = phase < points ? shape[static_cast<size_t>(phase)] : 0.0;
            source.push_back(static_cast<float>(inside ? 0.5 + 0.1 * jitter : copy + 0.05 * jitter));
        }
    }
    CCompChannelSettings d;
    d.m_function_type = 16;
    d.m_source_channels[0] = 0;
    d.m_parameters[2] = points;
    d.m_extra_parameters = shape;
    for (const double v : shape)
        d.m_extra_parameters.push_back(inside ? 1.0 : v + 0.1);
    for (const double v : shape)
        d.m_extra_parameters.push_back(inside ? 0.0 : v - 0.1);
    OfflineBlock block;
    block.sources[0] = &source;
    CComputedDataChannel channel(128);
    for (auto _ : state)
        benchmark::DoNotOptimize(block.Recompute(channel, d, nullptr));
    size_t hits = 0;
    for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
        hits += channel.GetData(static_cast<long>(i)) != 0.0f;
    state.counters["hits"] = static_cast<double>(hits);
}

} // namespace

BENCHMARK(GazeHour)->ArgName("subtype")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(TemplateHour)->Name("TemplateNoise")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(TemplateHour)->Name("TemplateInsideEverywhere")->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
