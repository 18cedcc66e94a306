// The macro runner over frame services that do nothing: a million steps that never wait
// (Parameter, Conditional and Loop steps) in one run, with the allocations per step.
#include "CMacroRunner.h"
#include "CPlurimondConstants.h"

#include "../tests/support/ZvoMacroServicesFake.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Runs one macro of a million non-waiting steps per benchmark iteration and reports the step rate
// and the heap allocations per step. The replaced global operator new below does the counting: it
// adds to the shared counter while the flag is up, and RunMillionSteps raises the flag just around
// RunMacro. Both are constant-initialised atomics, so operator new may read them from any thread
// and before main.
std::atomic<long> g_runner_allocations{0};
std::atomic<bool> g_runner_counting{false};

CMacroObject BenchRunnerStep(int kind, std::vector<int32_t> ints)
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    return step;
}

// Five steps per pass: Begin Loop once, then If, Parameter, End If and End Loop.
constexpr int BENCH_PASSES = 250000;
// 1 + 4 * 250,000 = 1,000,001 steps.
constexpr double BENCH_STEPS = 1.0 + 4.0 * BENCH_PASSES;

void RunMillionSteps(benchmark::State& state)
{
    zvotest::MacroServicesFake services;
    services.logging = false;
    services.macros.emplace_back();
    services.macros.back().m_operations = {
        BenchRunnerStep(CMacroObject::KIND_LOOP, {0, BENCH_PASSES}),
        BenchRunnerStep(CMacroObject::KIND_CONDITIONAL, {0, 0, 1, -1}),
        BenchRunnerStep(CMacroObject::KIND_PARAMETER, {0, 1, 1}),
        BenchRunnerStep(CMacroObject::KIND_CONDITIONAL, {1, 0, 0, 0}),
        BenchRunnerStep(CMacroObject::KIND_LOOP, {1, 0}),
    };
    CMacroRunner runner(services);
    long allocations = 0;
    long runs = 0;
    for (auto _ : state) {
        // The check below expects 250,000 counted up from 0, so the value the previous iteration
        // left has to go.
        services.parameters.m_parameter[0] = 0;
        g_runner_allocations = 0;
        g_runner_counting = true;
        runner.RunMacro(0);
        g_runner_counting = false;
        allocations += g_runner_allocations.load();
        ++runs;
        if (services.parameters.m_parameter[0].load() != BENCH_PASSES)
            state.SkipWithError("the loop did not run every pass");
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(BENCH_STEPS * static_cast<double>(runs), benchmark::Counter::kIsRate);
    // Sums over all iterations are divided by all their steps; with no finished run the result is
    // 0 rather than a division by zero.
    state.counters["allocations_per_step"] =
        runs > 0 ? static_cast<double>(allocations) / (BENCH_STEPS * static_cast<double>(runs)) : 0;
}

} // namespace

// This must not allocate itself, or it would recurse; the atomic add does not.
void* operator new(std::size_t size)
{
    if (g_runner_counting.load(std::memory_order_relaxed))
        g_runner_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as out of memory here, so zero bytes become one.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Forwarding counts an array allocation once.
    return operator new(size);
}
// Memory comes from malloc above, so each delete form has to hand it to free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

BENCHMARK(RunMillionSteps)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
