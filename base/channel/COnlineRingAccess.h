// Element access of the online ring buffers shared by the recording worker and the charts.
#pragma once

#include <cstdint>

// The recording worker writes each element of a channel's online ring while the charts
// read the ring on the GUI thread. Every access goes through here as a relaxed 32-bit
// atomic store or load: a value is never torn and no access races, while a chart may see
// an element of the frame before or after the one being written, which a redraw on the
// next idle pass puts right. Neither side takes a lock.
class COnlineRingAccess
{
public:
    COnlineRingAccess() = delete;

    static void Store(float& element, float value) { __atomic_store(&element, &value, __ATOMIC_RELAXED); }

    static float Load(const float& element)
    {
        float value;
        __atomic_load(&element, &value, __ATOMIC_RELAXED);
        return value;
    }

    static_assert(sizeof(float) == sizeof(uint32_t), "ring elements are 32-bit");
};
