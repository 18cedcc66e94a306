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

// The observer a test set; a pause takes its own reference, so that it may be replaced while
// another thread pauses. It is looked at only while one is set, so the readers' wait loops
// pay one atomic load for it.
struct InstalledObserver
{
    std::mutex lock;
    std::shared_ptr<const CDeviceSleep::Observer> observer;
    std::atomic<bool> set{false};
};

InstalledObserver& Installed()
{
    static InstalledObserver installed;
    return installed;
}

void Notify(int ms)
{
    InstalledObserver& installed = Installed();
    if (!installed.set.load(std::memory_order_acquire))
        return;
    std::shared_ptr<const CDeviceSleep::Observer> observer;
    {
        std::lock_guard<std::mutex> guard(installed.lock);
        observer = installed.observer;
    }
    if (observer)
        (*observer)(ms);
}

} // namespace

void CDeviceSleep::Milliseconds(int ms)
{
    Notify(ms);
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
    InstalledObserver& installed = Installed();
    std::lock_guard<std::mutex> guard(installed.lock);
    installed.observer = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
    installed.set.store(installed.observer != nullptr, std::memory_order_release);
}
