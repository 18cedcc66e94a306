// The processor time of the whole process, for benchmarks that report a thread's share of it.
#pragma once

#include <ctime>

namespace zvobench {

inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace zvobench
