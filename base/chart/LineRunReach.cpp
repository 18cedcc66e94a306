// The choice of units for the runs' hidden test.
#include "LineRunReach.h"

#include <atomic>

namespace linerun {

namespace {

std::atomic<bool> g_wide_units{HasWideUnits()};

} // namespace

bool HasWideUnits()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void UseWideUnits(bool wide)
{
    g_wide_units = wide && HasWideUnits();
}

bool UsesWideUnits()
{
    return g_wide_units;
}

} // namespace linerun
