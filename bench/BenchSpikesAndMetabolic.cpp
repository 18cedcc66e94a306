// The spike search over one hour at 20,000 samples per second (about 100,000 spikes)
// against the maximum search and one window copy per spike alone, and the metabolic
// segments of a two-hour exercise test at 100 samples per second in both modes.
#include "CAutoMarkCalculation.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CRecordingHooks.h"
#include "CSpikeClassifierData.h"

#include <benchmark/benchmark.h>

#include <wx/string.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

namespace {

constexpr float kSpikeRate = 20000.0f;
constexpr int64_t kSpikeHour = 3600LL * 20000;
constexpr double kSpikeWindowSeconds = 1.5e-3;

// A small deterministic noise in [-0.5, 0.5).
class BenchNoise
{
public:
    float Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 24 bits are kept because a float holds 24-bit integers exactly: the quotient
        // stays below 1, so callers that add 0.5 back get a value in [0, 1).
        return static_cast<float>(m_state >> 40) / static_cast<float>(1 << 24) - 0.5f;
    }

private:
    uint64_t m_state = 77;
};

// A spike every 720 samples on average (36 ms), 0.3 to 0.6 ms wide, 1 to 4 units high, on a
// noise of 0.1 units.
const std::deque<float>& SpikeHour()
{
    // Built on the first call and shared afterwards; the benchmarks fetch it before their timed
    // loops, so making it isn't measured.
    static const std::deque<float> record = [] {
        BenchNoise noise;
        std::deque<float> x;
        int64_t next = 400;
        float height = 2;
        int half_width = 4;
        for (int64_t i = 0; i < kSpikeHour; ++i) {
            float v = 0.1f * noise.Next();
            const int64_t k = i - next;
            // next is the centre of the coming spike, a triangle falling in equal steps on both
            // sides. With height 2 and half_width 4 the centre gets 2.0, its neighbours 1.6 and
            // the outermost samples 0.4.
            if (k >= -half_width && k <= half_width)
                v += height * (1.0f - static_cast<float>(std::llabs(k)) / static_cast<float>(half_width + 1));
            // The next spike is drawn at the last sample of this one, since height and half_width
            // are in use until then. The centre moves on by 600 to 839 samples and a half width is
            // at most 6, so spikes can't overlap.
            if (k == half_width) {
                next += 600 + static_cast<int64_t>((noise.Next() + 0.5f) * 240);
                height = 1.0f + 3.0f * (noise.Next() + 0.5f);
                half_width = 3 + static_cast<int>((noise.Next() + 0.5f) * 4);
            }
            x.push_back(v);
        }
        return x;
    }();
    return record;
}

const std::vector<double>& SpikeSettings()
{
    // The 0.6, the 0.3 and the window length are also what PlainSearchAndWindows uses; change them
    // in both places to keep the two runs comparable.
    static const std::vector<double> settings = {0, 0, 0, 0.6, 0.3, kSpikeWindowSeconds};
    return settings;
}

// The floor: the same maximum search and one window copy per peak, nothing measured.
void PlainSearchAndWindows(benchmark::State& state)
{
    const std::deque<float>& x = SpikeHour();
    const int64_t w = static_cast<int64_t>(kSpikeWindowSeconds * kSpikeRate);
    const int64_t half = w / 2;
    std::vector<int> peaks;
    for (auto _ : state) {
        CAutoMarkCalculation::FindMaxVctrIndices(x, x, peaks, static_cast<int>(x.size()), 0.6f, 0.3f,
                                                 static_cast<int>(half + 1), -1, 0, nullptr);
        std::vector<std::deque<float>> windows;
        for (int n : peaks) {
            // With half = 15 a peak at n = 1000 copies samples 985 to 1014. Peaks too near either
            // end get no window, which keeps both iterators inside x.
            if (n > half && n + half <= static_cast<int64_t>(x.size()))
                windows.emplace_back(x.begin() + (n - half), x.begin() + (n + half));
        }
        benchmark::DoNotOptimize(windows.data());
    }
    state.counters["peaks"] = static_cast<double>(peaks.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

void FindSpike_Location(benchmark::State& state)
{
    const std::deque<float>& x = SpikeHour();
    size_t spikes = 0;
    for (auto _ : state) {
        std::vector<int> peaks;
        std::vector<CSpikeClassifierData> records;
        std::vector<std::deque<float>> windows;
        CAutoMarkCalculation engine;
        engine.FindSpike_Location(x, peaks, records, windows, kSpikeRate, 0, -1, SpikeSettings(), nullptr, 0.0);
        // Two records aren't spikes and are left out; the unsigned subtraction relies on at least
        // two being returned.
        spikes = records.size() - 2;
        benchmark::DoNotOptimize(windows.data());
    }
    state.counters["spikes"] = static_cast<double>(spikes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

// ---- Metabolic segments.

constexpr float kTestRate = 100.0f;
constexpr int64_t kTwoHours = 2LL * 3600 * 100;

struct ExerciseTest
{
    std::deque<float> o2, co2, volume, heart_rate, power, respiratory_rate, meter;
    std::vector<CMark> marks;
};

// Breaths shortening from 4 to 2 s and deepening from 0.8 to 2.5 L over the test: the CO2
// 0.3 s behind the volume, the O2 its mirror 0.15 s later; the meter counts the gas breathed
// out, as a mixing chamber's does; a stage mark every 3 minutes.
const ExerciseTest& TwoHourTest()
{
    static const ExerciseTest test = [] {
        ExerciseTest t;
        BenchNoise noise;
        // 1000 samples more than the test, because the last breath may run past its end and the
        // CO2 is written 30 samples late.
        std::vector<double> co2(kTwoHours + 1000, 0.04);
        std::vector<double> volume(kTwoHours + 1000, 0.0);
        int64_t i = 0;
        while (i < kTwoHours) {
            const double progress = static_cast<double>(i) / kTwoHours;
            // A breath takes 400 samples at the start and nearly 200 at the end, two fifths of it
            // breathing in: the first rises for 160 samples and falls for 240.
            const int64_t period = static_cast<int64_t>((4.0 - 2.0 * progress) * kTestRate);
            const int64_t in = period * 2 / 5;
            const double tidal = 0.8 + 1.7 * progress;
            for (int64_t u = 0; u < period && i + u < kTwoHours + 1000; ++u) {
                volume[static_cast<size_t>(i + u)] =
                    u < in ? tidal * u / in : tidal * (1.0 - static_cast<double>(u - in) / (period - in));
                // 30 samples are the 0.3 s delay. CO2 stays at 0.04 while breathing in, then
                // climbs with a square root: a quarter of the way out it is 0.04 + 5 * 0.5 = 2.54.
                const int64_t c = i + u + 30;
                if (c < static_cast<int64_t>(co2.size()))
                    co2[static_cast<size_t>(c)] =
                        u < in ? 0.04 : 0.04 + 5.0 * std::sqrt(static_cast<double>(u - in) / (period - in));
            }
            i += period;
        }
        double meter = 0;
        for (int64_t k = 0; k < kTwoHours; ++k) {
            const size_t s = static_cast<size_t>(k);
            t.co2.push_back(static_cast<float>(co2[s] + 1e-4 * noise.Next()));
            // Reading the CO2 15 samples back gives the 0.15 s delay; the first 15 samples have
            // nothing that far back and take co2[0].
            t.o2.push_back(static_cast<float>(20.93 - 1.1 * co2[s >= 15 ? s - 15 : 0] + 1e-4 * noise.Next()));
            t.volume.push_back(static_cast<float>(volume[s]));
            // Falling volume alone is added, so the meter never goes down; the first breath adds
            // 0.8 in total.
            if (k > 0 && volume[s] < volume[s - 1])
                meter += volume[s - 1] - volume[s];
            t.meter.push_back(static_cast<float>(meter));
            t.heart_rate.push_back(static_cast<float>(80 + 100.0 * k / kTwoHours));
            // Integer division makes steps of 18,000 samples, or 3 minutes: at k = 36,000 the
            // power is 100, and the mark made at that sample carries the same number.
            t.power.push_back(static_cast<float>(50 + 25 * (k / 18000)));
            t.respiratory_rate.push_back(static_cast<float>(15 + 15.0 * k / kTwoHours));
            if (k % 18000 == 0)
                t.marks.emplace_back(wxString::Format("Stage %d: power= %d", static_cast<int>(k / 18000),
                                                      50 + 25 * static_cast<int>(k / 18000)),
                                     0, static_cast<long>(k), -1, true, MARK_ORDINARY);
        }
        return t;
    }();
    return test;
}

// The pause after each segment lets a person read the label; here it is left out.
class NoPauses
{
public:
    NoPauses()
    {
        CRecordingHooks::Callbacks hooks;
        hooks.sleep = [](int) {};
        CRecordingHooks::Install(hooks);
    }
    // Uninstalling in the destructor removes the hook however the benchmark ends; copying is
    // barred because a copy's destructor would remove it too early.
    ~NoPauses() { CRecordingHooks::Uninstall(); }
    NoPauses(const NoPauses&) = delete;
    NoPauses& operator=(const NoPauses&) = delete;
};

void MetabolicSegments(benchmark::State& state, int mode)
{
    const ExerciseTest& t = TwoHourTest();
    // Must outlive the timed loop, or the pauses would be measured.
    const NoPauses no_pauses;
    COfflineCalcData settings;
    settings.m_parameters = {20.93, 0.03, 15, 75, 0, 0, 200};
    // Mode 1 gets the volume that rises and falls with the breaths, mode 0 the meter that never
    // falls.
    const std::deque<float>& volume = mode ? t.volume : t.meter;
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> out;
        std::vector<wxString> texts;
        CAutoMarkCalculation engine;
        engine.CalculateMetabolicOutput(settings, t.o2, t.co2, volume, t.heart_rate, kTestRate, t.power,
                                        t.respiratory_rate, out, texts, mode, nullptr, &t.marks);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * kTwoHours);
}

// BENCHMARK registers a function that takes the state alone, so this wrapper fixes the mode.
void BreathByBreath(benchmark::State& state)
{
    MetabolicSegments(state, 1);
}

void MixingChamber(benchmark::State& state)
{
    MetabolicSegments(state, 0);
}

} // namespace

BENCHMARK(PlainSearchAndWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(FindSpike_Location)->Unit(benchmark::kMillisecond);
BENCHMARK(BreathByBreath)->Unit(benchmark::kMillisecond);
BENCHMARK(MixingChamber)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
