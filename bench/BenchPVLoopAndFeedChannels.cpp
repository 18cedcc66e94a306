// Offline recomputation of the pressure-volume loop channels and the value-bar feeds over an
// hour recorded at 1000 per second: the admittance volume (magnitude and phase), the wall
// stress, and each feed re-running its online calculation over the stored inputs (pressure
// and volume for the loop and blood-pressure feeds, O2, CO2 and a cumulative volume for the
// metabolic ones). Each row recomputes one channel in full, as a block brings its channels
// up to date; the goal is under a second each.
//
//   BenchPVLoopAndFeedChannels --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "CAcquisitionSettings.h"
#include "CComputedDataChannel.h"
#include "CZvoOnlineCalcData.h"

#include <benchmark/benchmark.h>

#include <array>
#include <bitset>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr double FEED_RATE = 1000;
constexpr size_t FEED_HOUR = 3600 * 1000;
enum HourSource
{
    PRESSURE = 0,
    VOLUME = 1,
    THICKNESS = 2,
    O2 = 3,
    CO2 = 4,
    CUMULATIVE = 5,
    MAGNITUDE = 6,
    PHASE = 7,
};

// Beats of about 0.8 s in pressure and volume, breathing in the gases, a rising expired
// volume, an admittance magnitude and phase that follow the beat.
const std::vector<std::deque<float>>& HourOfSources()
{
    static const std::vector<std::deque<float>> sources = [] {
        std::vector<std::deque<float>> s(8, std::deque<float>(FEED_HOUR));
        for (size_t i = 0; i < FEED_HOUR; ++i) {
            const double t = static_cast<double>(i) / FEED_RATE;
            const double beat = std::pow(std::max(0.0, std::sin(2 * M_PI * t / 0.8)), 2);
            s[PRESSURE][i] = static_cast<float>(10 + 100 * beat);
            s[VOLUME][i] = static_cast<float>(120 - 40 * beat);
            s[THICKNESS][i] = static_cast<float>(8 + 3 * beat);
            s[CO2][i] = static_cast<float>(std::fmod(t, 4.0) > 2 ? 5.0 : 0.3);
            s[O2][i] = 20.9f - s[CO2][i];
            s[CUMULATIVE][i] = static_cast<float>(t * 0.5);
            s[MAGNITUDE][i] = static_cast<float>(1600 + 700 * beat);
            s[PHASE][i] = static_cast<float>(2 + 3 * beat);
        }
        return s;
    }();
    return sources;
}

void RecomputeHour(benchmark::State& state, CCompChannelSettings d)
{
    CAcquisitionSettings settings;
    settings.m_speed = FEED_RATE;
    CComputedDataChannel::SourceTable sources(256, nullptr);
    const std::vector<std::deque<float>>& hour = HourOfSources();
    for (size_t k = 0; k < hour.size(); ++k)
        sources[k] = &hour[k];
    std::array<CZvoOnlineCalcData, 12> records;
    records[0].m_channels = {PRESSURE, VOLUME};
    records[0].m_params = {0, 80, 40};
    records[1].m_channels = {PRESSURE};
    records[1].m_params = {0, 80, 40};
    records[9].m_channels = {O2, CO2, CUMULATIVE};
    records[9].m_params = {0, 3, 1, 20.93, 0.03, 70, 1};
    records[10].m_channels = {O2, CO2, CUMULATIVE};
    records[10].m_params = {15, 20.93, 0.03, 70};
    std::vector<CZvoOnlineCalcData*> list;
    for (CZvoOnlineCalcData& r : records)
        list.push_back(&r);
    d.m_online_calc_list = &list;
    std::bitset<256> changed;
    std::vector<int> edges(256, 0);
    CComputedDataChannel channel(128);
    for (auto _ : state) {
        const int code = channel.GetCompDisplayDataVector(
            d, &settings, sources, changed, static_cast<int64_t>(FEED_HOUR), edges.data(), true, nullptr, nullptr);
        benchmark::DoNotOptimize(code);
    }
    state.counters["samples"] = static_cast<double>(channel.GetNumPointsInChannel());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(FEED_HOUR));
}

CCompChannelSettings HourDefinition(int type, int subtype, int ch1, int ch2 = -1, int ch3 = -1)
{
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    d.m_source_channels[0] = ch1;
    d.m_source_channels[1] = ch2;
    d.m_source_channels[2] = ch3;
    return d;
}

void AdmittanceVolume(benchmark::State& state)
{
    CCompChannelSettings d = HourDefinition(17, 2, MAGNITUDE, PHASE);
    d.m_parameters[1] = 120000;
    d.m_parameters[3] = 1635;
    d.m_parameters[4] = 2345;
    d.m_extra_parameters = {500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 25, 4.5, 2};
    RecomputeHour(state, d);
}

void WallStress(benchmark::State& state)
{
    RecomputeHour(state, HourDefinition(17, 5, PRESSURE, VOLUME, THICKNESS));
}

// range(0) the feed's category, range(1) the result.
void Feed(benchmark::State& state)
{
    RecomputeHour(state, HourDefinition(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), PRESSURE));
}

} // namespace

BENCHMARK(AdmittanceVolume)->Unit(benchmark::kMillisecond);
BENCHMARK(WallStress)->Unit(benchmark::kMillisecond);
BENCHMARK(Feed)
    ->ArgNames({"category", "result"})
    ->Args({100, 13})
    ->Args({101, 8})
    ->Args({102, 2})
    ->Args({103, 14})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
