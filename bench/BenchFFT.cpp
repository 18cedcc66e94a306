// The mixed-radix transform against FFTW (estimated plans, one thread), on the same
// split real and imaginary arrays and on FFTW's interleaved layout.
#include "CZvoFFT.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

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

void ZvoFFT(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> re = Noise(n, 1), im = Noise(n, 2);
    CZvoFFT engine;
    for (auto _ : state)
    {
        engine.sing(re.data(), im.data(), n, n, n, -1);
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void FftwSplit(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> re = Noise(n, 1), im = Noise(n, 2);
    fftw_iodim dim{n, 1, 1};
    fftw_plan plan =
        fftw_plan_guru_split_dft(1, &dim, 0, nullptr, re.data(), im.data(), re.data(), im.data(), FFTW_ESTIMATE);
    for (auto _ : state)
    {
        fftw_execute(plan);
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    state.SetItemsProcessed(state.iterations() * n);
}

void FftwInterleaved(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    fftw_complex* data = fftw_alloc_complex(static_cast<size_t>(n));
    const std::vector<double> re = Noise(n, 1), im = Noise(n, 2);
    for (int k = 0; k < n; ++k)
        data[k][0] = re[static_cast<size_t>(k)], data[k][1] = im[static_cast<size_t>(k)];
    fftw_plan plan = fftw_plan_dft_1d(n, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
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

}  // namespace

BENCHMARK(ZvoFFT)->Arg(1000)->Arg(1024)->Arg(4096)->Arg(65536)->Arg(100000);
BENCHMARK(FftwSplit)->Arg(1000)->Arg(1024)->Arg(4096)->Arg(65536)->Arg(100000);
BENCHMARK(FftwInterleaved)->Arg(1000)->Arg(1024)->Arg(4096)->Arg(65536)->Arg(100000);

BENCHMARK_MAIN();
