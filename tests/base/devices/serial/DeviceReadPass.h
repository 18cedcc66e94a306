// One read pass of a device, as the recording worker makes it, for the serial device tests.
#pragma once

#include "CDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace zvotest {

// ReadData of frames frames into capacity values (expected to answer 0); the values, with
// two more slots behind the capacity, -999 wherever nothing was written.
inline std::vector<float> ReadPass(CDevice& device, int capacity, int frames)
{
    std::vector<float> values(static_cast<size_t>(capacity) + 2, -999.0f);
    long trigger = -1;
    std::atomic<int> keep_waiting{1};
    wxString text;
    EXPECT_EQ(device.ReadData(values.data(), capacity, frames, trigger, keep_waiting, text), 0);
    return values;
}

} // namespace zvotest
