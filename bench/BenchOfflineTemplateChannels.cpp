// Offline recomputation of the autocorrelation channel over an hour recorded at 1000 per
// second with a template of 500 samples: about 3.6e9 multiply-adds. "PlainTemplateSums" is
// the bare arithmetic of the same windows, one straight double loop per window position
// (the sum of the template times the deviations and the sum of squared deviations), so the
// ratio of the two rows is the routine's cost beyond its sums.
//
//   BenchOfflineTemplateChannels --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "CAcquisitionSettings.h"
#include "CComputedDataChannel.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr double TEMPLATE_RATE = 1000;
constexpr size_t TEMPLATE_HOUR = 3600 * 1000;
constexpr size_t TEMPLATE_LENGTH = 500;

// A pulse wave of an hour on a level of 80, with a slow drift.
const std::deque<float>& HourOfPulses()
{
    static const std::deque<float> x = [] {
        std::deque<float> s(TEMPLATE_HOUR);
        for (size_t i = 0; i < TEMPLATE_HOUR; ++i) {
            const double t = static_cast<double>(i);
            s[i] = static_cast<float>(80 + 20 * std::sin(t * 2 * M_PI / 830) + 3 * std::sin(t * 1e-4));
        }
        return s;
    }();
    return x;
}

std::vector<double> PulseTemplate()
{
    const std::deque<float>& x = HourOfPulses();
    return std::vector<double>(x.begin() + 1000, x.begin() + 1000 + TEMPLATE_LENGTH);
}

void AutocorrelationHour(benchmark::State& state)
{
    CAcquisitionSettings settings;
    settings.m_speed = TEMPLATE_RATE;
    CComputedDataChannel::SourceTable sources(256, nullptr);
    sources[0] = &HourOfPulses();
    std::bitset<256> changed;
    std::vector<int> edges(256, 0);
    CCompChannelSettings d;
    d.m_function_type = 9;
    d.m_source_channels[0] = 0;
    d.m_extra_parameters = PulseTemplate();
    for (auto _ : state) {
        CComputedDataChannel channel(128);
        benchmark::DoNotOptimize(channel.GetCompDisplayDataVector(
            d, &settings, sources, changed, static_cast<int64_t>(TEMPLATE_HOUR), edges.data(), true, nullptr, nullptr));
        benchmark::DoNotOptimize(channel.GetNumPointsInChannel());
    }
    const double positions = static_cast<double>(TEMPLATE_HOUR - TEMPLATE_LENGTH + 1);
    state.counters["multiply_adds"] = 2 * positions * TEMPLATE_LENGTH;
}

void PlainTemplateSums(benchmark::State& state)
{
    const std::deque<float>& source = HourOfPulses();
    const std::vector<double> x(source.begin(), source.end());
    const std::vector<double> t = PulseTemplate();
    std::vector<float> out(x.size());
    for (auto _ : state) {
        double sum = 0;
        for (size_t j = 0; j < TEMPLATE_LENGTH; ++j)
            sum += x[j];
        for (size_t i = 0; i + TEMPLATE_LENGTH <= x.size(); ++i) {
            if (i > 0)
                sum += x[i + TEMPLATE_LENGTH - 1] - x[i - 1];
            const double m = sum / TEMPLATE_LENGTH;
            double p = 0;
            double q = 0;
            for (size_t j = 0; j < TEMPLATE_LENGTH; ++j) {
                const double dev = x[i + j] - m;
                p += t[j] * dev;
                q += dev * dev;
            }
            out[i + TEMPLATE_LENGTH / 2] = static_cast<float>(p / std::sqrt(q / (TEMPLATE_LENGTH - 1)));
        }
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(AutocorrelationHour)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(PlainTemplateSums)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

BENCHMARK_MAIN();
