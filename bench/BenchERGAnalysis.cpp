// The electroretinogram group analysis on 1,000 sweeps of 2,000 samples at 2,000 per second
// in 50 groups (a pause of 30 s before every 20th sweep): the full pass (grouping, baselines,
// averages, the oscillatory band-pass and the search of every group), the groups' part
// alone, and beside them a plain loop doing the same sums with a direct 201-tap band-pass; the
// filter's whole-record pass over the 50 averages beside that direct band-pass alone.
#include "CCompChannelSettings.h"
#include "CERGGroupAnalysis.h"
#include "CZvoFilter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

// Times the group analysis against hand-written loops on one synthetic recording. Data() builds
// the recording once, and Fill hands an analysis object the sweep records and pointers to the
// samples. The full pass refills and regroups in each iteration, while the other benchmarks
// prepare their input before the timed loop. ErgBandKernel takes its coefficients from the
// program's own filter class, so ErgDirectFir has the same band to compute and the times can be
// compared.
constexpr int kErgSweeps = 1000;
constexpr int kErgLength = 2000;
constexpr int kErgPerGroup = 20;
// Integer division: 1000 / 20 = 50. Keep the sweep count a multiple of the group size, or the
// plain loop leaves out the last sweeps.
constexpr int kErgGroups = kErgSweeps / kErgPerGroup;
constexpr float kErgRate = 2000.0f;

struct ErgBenchData
{
    // Fill hands out the addresses of these deques, so the vector must not grow or change while an
    // analysis still uses them.
    std::vector<std::deque<float>> sweeps;
    std::vector<CERGClassifierData> records;

    ErgBenchData()
    {
        for (int s = 0; s < kErgSweeps; ++s) {
            std::deque<float> x(kErgLength);
            for (int i = 0; i < kErgLength; ++i) {
                // Time in milliseconds: sample 50 falls at 25 ms, the middle of the trough, and
                // sample 160 at 80 ms, the middle of the peak.
                const double t = i * 1000.0 / kErgRate;
                // The 0.1 * s term gives each sweep its own offset for the baseline to remove. The
                // 150 Hz burst around 55 ms lies inside the 75 to 300 Hz band, so the band-pass
                // has something to keep.
                x[size_t(i)] = float(0.1 * s - 40 * std::exp(-std::pow((t - 25) / 4, 2)) +
                                     110 * std::exp(-std::pow((t - 80) / 9, 2)) +
                                     8 * std::sin(2 * M_PI * 150 * t / 1000) * std::exp(-std::pow((t - 55) / 12, 2)) +
                                     0.3 * std::sin(i * 1.7 + s));
            }
            sweeps.push_back(std::move(x));
            CERGClassifierData r;
            // Sweeps 0, 20, 40 and so on get the long interval, which makes 50 group starts.
            r.start_interval = s % kErgPerGroup == 0 ? 30.0 : 1.0;
            records.push_back(r);
        }
    }
    void Fill(CERGGroupAnalysis& a) const
    {
        // The loop below appends, so the object is emptied first; the full pass fills the same one
        // again and again.
        a.Clear();
        a.m_sample_rate = kErgRate;
        a.m_sweep_records = records;
        for (const std::deque<float>& x : sweeps)
            a.m_sweep_data.push_back(&x);
    }
};

const ErgBenchData& Data()
{
    // Built on the first call and kept until the program ends, so the pointers given out by Fill
    // stay valid.
    static const ErgBenchData data;
    return data;
}

// The band-pass as one kernel: the low-pass at the high edge minus the one at the low edge.
std::vector<double> ErgBandKernel()
{
    CCompChannelSettings definition;
    definition.m_function_type = 0;
    definition.m_parameters[0] = kErgRate;
    // The high edge goes in before the low one, the reverse of the order BandPass takes them in
    // further down.
    definition.m_parameters[1] = 300;
    definition.m_parameters[2] = 75;
    definition.m_parameters[3] = CERGGroupAnalysis::OP_FILTER_LENGTH;
    definition.m_parameters[4] = 0;
    CZvoFilter filter(&definition);
    std::vector<double> h = filter.GetCoefficients();
    for (size_t j = 0; j < h.size(); ++j)
        h[j] -= filter.GetLowCoefficients()[j];
    return h;
}

// Zero history before, the record's reflection after, aligned by half the kernel.
void ErgDirectFir(const std::vector<float>& x, const std::vector<double>& h, std::vector<float>& out)
{
    const int n = int(x.size());
    const int taps = int(h.size());
    // With 201 taps c is 100, and the padded record of 2,000 samples has 2,200 entries.
    const int c = taps / 2;
    std::vector<double> y(size_t(n + 2 * c), 0.0);
    for (int i = 0; i < n; ++i)
        y[size_t(c + i)] = x[size_t(i)];
    // The reflection repeats the last sample: t = 1 puts x[n - 1] right behind the record. For a
    // record shorter than c the second condition ends the copy and the rest stays zero.
    for (int t = 1; t <= c && n - t >= 0; ++t)
        y[size_t(c + n + t - 1)] = x[size_t(n - t)];
    out.assign(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        double s = 0;
        // The window runs backwards from y[i + 200] to y[i]. Its middle tap, j = 100, meets y[i +
        // 100], which is x[i], so the output is not delayed.
        const double* window = y.data() + i + 2 * c;
        for (int j = 0; j < taps; ++j)
            s += h[size_t(j)] * window[-j];
        out[size_t(i)] = float(s);
    }
}

void BM_ERGFullPass(benchmark::State& state)
{
    CERGGroupAnalysis a;
    for (auto _ : state) {
        Data().Fill(a);
        a.CreateRecordingGroupsIfMissing();
        a.CalculateParametersForAllGroups();
        benchmark::DoNotOptimize(a.m_rows.data());
    }
}
BENCHMARK(BM_ERGFullPass)->Unit(benchmark::kMillisecond);

void BM_ERGAllGroups(benchmark::State& state)
{
    CERGGroupAnalysis a;
    Data().Fill(a);
    // Grouped once, outside the timing, so the loop measures only the calculation.
    a.CreateRecordingGroupsIfMissing();
    for (auto _ : state) {
        a.CalculateParametersForAllGroups();
        benchmark::DoNotOptimize(a.m_rows.data());
    }
}
BENCHMARK(BM_ERGAllGroups)->Unit(benchmark::kMillisecond);

// Baselines, averages and the direct band-pass of every group, the searches left out.
void BM_ERGPlainLoop(benchmark::State& state)
{
    const ErgBenchData& d = Data();
    const std::vector<double> h = ErgBandKernel();
    // 10 ms at 2,000 per second are 20 samples.
    const int b_end = int(10 * kErgRate / 1000);
    std::vector<float> average(kErgLength), op;
    for (auto _ : state) {
        for (int g = 0; g < kErgGroups; ++g) {
            std::fill(average.begin(), average.end(), 0.0f);
            // Group 3 covers sweeps 60 to 79, the same limits the 30 s intervals mark in the
            // records.
            for (int s = g * kErgPerGroup; s < (g + 1) * kErgPerGroup; ++s) {
                const std::deque<float>& x = d.sweeps[size_t(s)];
                float sum = 0;
                for (int j = 0; j < b_end; ++j)
                    sum += x[size_t(j)];
                const float baseline = sum / float(b_end);
                auto it = x.begin();
                for (float& v : average)
                    v += *it++ - baseline;
            }
            for (float& v : average)
                v /= float(kErgPerGroup);
            ErgDirectFir(average, h, op);
            benchmark::DoNotOptimize(op.data());
        }
    }
}
BENCHMARK(BM_ERGPlainLoop)->Unit(benchmark::kMillisecond);

void BM_ERGFilterData(benchmark::State& state)
{
    CERGGroupAnalysis a;
    Data().Fill(a);
    a.CreateRecordingGroupsIfMissing();
    a.CalculateParametersForAllGroups();
    for (auto _ : state) {
        for (const std::deque<float>& average : a.m_group_averages) {
            std::deque<float> op = CERGGroupAnalysis::BandPass(average, kErgLength, kErgRate, 75, 300);
            benchmark::DoNotOptimize(op.size());
        }
    }
}
BENCHMARK(BM_ERGFilterData)->Unit(benchmark::kMillisecond);

void BM_ERGDirectFir(benchmark::State& state)
{
    CERGGroupAnalysis a;
    Data().Fill(a);
    a.CreateRecordingGroupsIfMissing();
    a.CalculateParametersForAllGroups();
    const std::vector<double> h = ErgBandKernel();
    // Copied to vectors before the timing, since ErgDirectFir takes vectors and the copying is not
    // to be measured.
    std::vector<std::vector<float>> averages;
    for (const std::deque<float>& average : a.m_group_averages)
        averages.emplace_back(average.begin(), average.end());
    std::vector<float> op;
    for (auto _ : state) {
        for (const std::vector<float>& average : averages) {
            ErgDirectFir(average, h, op);
            benchmark::DoNotOptimize(op.data());
        }
    }
}
BENCHMARK(BM_ERGDirectFir)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
