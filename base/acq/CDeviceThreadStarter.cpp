#include "CDeviceThreadStarter.h"

#include <atomic>

namespace {

std::atomic<int>& Refusals()
{
    static std::atomic<int> refusals{0};
    return refusals;
}

// True when a refusal was pending and is now used up.
bool TakeRefusal()
{
    int left = Refusals().load();
    while (left > 0) {
        if (Refusals().compare_exchange_weak(left, left - 1))
            return true;
    }
    return false;
}

} // namespace

bool CDeviceThreadStarter::Start(wxThread& thread)
{
    if (TakeRefusal())
        return false;
    if (thread.Create() != wxTHREAD_NO_ERROR)
        return false;
    thread.SetPriority(wxPRIORITY_MAX);
    return thread.Run() == wxTHREAD_NO_ERROR;
}

void CDeviceThreadStarter::RefuseNextStarts(int count)
{
    Refusals().store(count > 0 ? count : 0);
}
