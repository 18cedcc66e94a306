#include "CDeviceSleep.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

std::atomic<double>& Scale()
{
    static std::atomic<double> scale{1.0};
    return scale;
}

// The sleeper a test installed; a pause takes its own reference, so that it may be replaced
// while another thread pauses.
struct InstalledSleeper
{
    std::mutex lock;
    std::shared_ptr<const CDeviceSleep::Sleeper> sleeper;
    std::atomic<bool> set{false};
};

InstalledSleeper& Installed()
{
    static InstalledSleeper installed;
    return installed;
}

} // namespace

void CDeviceSleep::Milliseconds(int ms)
{
    InstalledSleeper& installed = Installed();
    if (installed.set.load(std::memory_order_acquire)) {
        std::shared_ptr<const Sleeper> sleeper;
        {
            std::lock_guard<std::mutex> guard(installed.lock);
            sleeper = installed.sleeper;
        }
        if (sleeper) {
            (*sleeper)(ms);
            return;
        }
    }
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

void CDeviceSleep::SetSleeper(Sleeper sleeper)
{
    InstalledSleeper& installed = Installed();
    std::lock_guard<std::mutex> guard(installed.lock);
    installed.sleeper = sleeper ? std::make_shared<const Sleeper>(std::move(sleeper)) : nullptr;
    installed.set.store(installed.sleeper != nullptr, std::memory_order_release);
}
