// The mixed-radix transform against FFTW (one thread), on the same split real and
// imaginary arrays, on one interleaved array and on real input (the windows of the
// program's spectra, against FFTW's real-to-complex transform), with FFTW's quick
// (estimated) plans and with its measured plans, which a program that repeats one length
// would make.
// The engine runs with its length prepared (Plan) and, for reference, without it
// (the in-place passes every transform).
#include "CZvoFFT.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

std::vector<double> Noise(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v)
        x = uniform(random);
    return v;
}

// The program's windowed spectra fill their input by values times a window, the same
// loop here for both transforms (a plain copy would make each side's time depend on
// where the allocator put its arrays: the library copy slows down many times over when
// destination and source lie a few bytes past a multiple of 4 KiB apart).
std::vector<double> Window(int n)
{
    std::vector<double> w(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        w[static_cast<size_t>(k)] = 0.5 - 0.5 * std::cos(6.283185307179586 * k / n);
    return w;
}

void FillWindowed(const std::vector<double>& x, const std::vector<double>& window, double* to)
{
    for (size_t k = 0; k < x.size(); ++k)
        to[k] = x[k] * window[k];
}

void ZvoSplit(benchmark::State& state, bool prepared)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> re = Noise(n, 1), im = Noise(n, 2);
    CZvoFFT engine;
    if (prepared)
        engine.Plan(n);
    for (auto _ : state)
    {
        engine.sing(re.data(), im.data(), n, n, n, -1);
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ZvoFFT(benchmark::State& state) { ZvoSplit(state, true); }
void ZvoFFTInPlacePasses(benchmark::State& state) { ZvoSplit(state, false); }

void ZvoFFTInterleaved(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> re = Noise(n, 1), im = Noise(n, 2);
    std::vector<double> packed(2 * static_cast<size_t>(n));
    for (size_t k = 0; k < static_cast<size_t>(n); ++k)
        packed[2 * k] = re[k], packed[2 * k + 1] = im[k];
    CZvoFFT engine;
    engine.Plan(n);
    for (auto _ : state)
    {
        engine.sing(packed.data(), packed.data() + 1, n, n, n, -2);
        benchmark::DoNotOptimize(packed.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The program's windowed spectra: the windowed values put into the real array, then the
// scaled transform of real input, as the program's spectra call it (bins 0 .. n / 2, the
// ones they read, as FFTW's real transform below) or the whole spectrum.
void ZvoReal(benchmark::State& state, bool whole)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Noise(n, 1), window = Window(n);
    std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
    CZvoFFT engine;
    engine.PlanReal(n);
    for (auto _ : state)
    {
        FillWindowed(x, window, re.data());
        if (whole)
            engine.RealFft(re.data(), im.data(), n);
        else
            engine.RealFftUpTo(re.data(), im.data(), n, n / 2);
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ZvoFFTReal(benchmark::State& state) { ZvoReal(state, false); }
void ZvoFFTRealWholeSpectrum(benchmark::State& state) { ZvoReal(state, true); }

// FFTW keeps what its planner learnt (its wisdom) for the whole process, and a quick plan
// made after a measured one of the same length takes the measured plan: each plan starts
// from nothing, as it does in a program that plans its length once, so that the order of
// the runs does not decide which plan a run times.
fftw_plan Planned(const std::function<fftw_plan()>& plan)
{
    fftw_forget_wisdom();
    return plan();
}

void FftwSplit(benchmark::State& state, unsigned flags)
{
    const int n = static_cast<int>(state.range(0));
    // FFTW's own allocation, as its users have: the plans it picks depend on the arrays'
    // alignment, and an array from the general allocator would change them run to run.
    // One block, the imaginary parts after the real ones: its quick plan for split arrays
    // also changes with their order in memory, which two blocks would leave to the heap.
    double* re = fftw_alloc_real(2 * static_cast<size_t>(n));
    double* im = re + n;
    fftw_iodim dim{n, 1, 1};
    // Planning (measured plans overwrite the arrays) before the data and the timing.
    fftw_plan plan = Planned([&] { return fftw_plan_guru_split_dft(1, &dim, 0, nullptr, re, im, re, im, flags); });
    const std::vector<double> x = Noise(n, 1), y = Noise(n, 2);
    std::copy(x.begin(), x.end(), re);
    std::copy(y.begin(), y.end(), im);
    for (auto _ : state)
    {
        fftw_execute(plan);
        benchmark::DoNotOptimize(re);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(re);
    state.SetItemsProcessed(state.iterations() * n);
}

void FftwInterleaved(benchmark::State& state, unsigned flags)
{
    const int n = static_cast<int>(state.range(0));
    fftw_complex* data = fftw_alloc_complex(static_cast<size_t>(n));
    fftw_plan plan = Planned([&] { return fftw_plan_dft_1d(n, data, data, FFTW_FORWARD, flags); });
    const std::vector<double> re = Noise(n, 1), im = Noise(n, 2);
    for (int k = 0; k < n; ++k)
        data[k][0] = re[static_cast<size_t>(k)], data[k][1] = im[static_cast<size_t>(k)];
    for (auto _ : state)
    {
        fftw_execute(plan);
        benchmark::DoNotOptimize(data);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(data);
    state.SetItemsProcessed(state.iterations() * n);
}

// The same windowed values put into the input array each time, transformed to the n / 2 + 1
// bins.
void FftwReal(benchmark::State& state, unsigned flags)
{
    const int n = static_cast<int>(state.range(0));
    double* in = fftw_alloc_real(static_cast<size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
    fftw_plan plan = Planned([&] { return fftw_plan_dft_r2c_1d(n, in, out, flags); });
    const std::vector<double> x = Noise(n, 1), window = Window(n);
    for (auto _ : state)
    {
        FillWindowed(x, window, in);
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    state.SetItemsProcessed(state.iterations() * n);
}

void FftwSplitEstimate(benchmark::State& state) { FftwSplit(state, FFTW_ESTIMATE); }
void FftwSplitMeasure(benchmark::State& state) { FftwSplit(state, FFTW_MEASURE); }
void FftwInterleavedEstimate(benchmark::State& state) { FftwInterleaved(state, FFTW_ESTIMATE); }
void FftwInterleavedMeasure(benchmark::State& state) { FftwInterleaved(state, FFTW_MEASURE); }
void FftwRealEstimate(benchmark::State& state) { FftwReal(state, FFTW_ESTIMATE); }
void FftwRealMeasure(benchmark::State& state) { FftwReal(state, FFTW_MEASURE); }

void Lengths(benchmark::internal::Benchmark* b)
{
    for (const int n : {1000, 1024, 4096, 65536, 100000})
        b->Arg(n);
}

}  // namespace

BENCHMARK(ZvoFFT)->Apply(Lengths);
BENCHMARK(ZvoFFTInterleaved)->Apply(Lengths);
BENCHMARK(ZvoFFTReal)->Apply(Lengths);
BENCHMARK(ZvoFFTRealWholeSpectrum)->Apply(Lengths);
BENCHMARK(ZvoFFTInPlacePasses)->Apply(Lengths);
BENCHMARK(FftwSplitEstimate)->Apply(Lengths);
BENCHMARK(FftwSplitMeasure)->Apply(Lengths);
BENCHMARK(FftwInterleavedEstimate)->Apply(Lengths);
BENCHMARK(FftwInterleavedMeasure)->Apply(Lengths);
BENCHMARK(FftwRealEstimate)->Apply(Lengths);
BENCHMARK(FftwRealMeasure)->Apply(Lengths);

BENCHMARK_MAIN();
