#include "CDeviceSleep.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace {

// The observer is looked at only while one is set, so the readers' wait loops pay one
// atomic load for it.
std::atomic<bool>& Watched()
{
    static std::atomic<bool> watched{false};
    return watched;
}

CDeviceSleep::Observer& TheObserver()
{
    static CDeviceSleep::Observer observer;
    return observer;
}

std::atomic<double>& Scale()
{
    static std::atomic<double> scale{1.0};
    return scale;
}

} // namespace

void CDeviceSleep::Milliseconds(int ms)
{
    if (Watched().load(std::memory_order_acquire))
        TheObserver()(ms);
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

void CDeviceSleep::SetObserver(Observer observer)
{
    Watched().store(false, std::memory_order_release);
    TheObserver() = std::move(observer);
    Watched().store(static_cast<bool>(TheObserver()), std::memory_order_release);
}
