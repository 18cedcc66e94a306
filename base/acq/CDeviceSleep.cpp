#include "CDeviceSleep.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

std::atomic<double>& Scale()
{
    static std::atomic<double> scale{1.0};
    return scale;
}

} // namespace

void CDeviceSleep::Milliseconds(int ms)
{
    const double scaled = ms > 0 ? ms * Scale().load(std::memory_order_relaxed) : 0.0;
    if (scaled > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(scaled));
    else
        std::this_thread::yield();
}

void CDeviceSleep::SetScale(double scale)
{
    Scale().store(std::isfinite(scale) && scale > 0 ? scale : 0.0, std::memory_order_relaxed);
}

double CDeviceSleep::GetScale()
{
    return Scale().load(std::memory_order_relaxed);
}
