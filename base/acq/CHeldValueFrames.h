// The frames of a device that repeats its newest values for every frame of the master unit.
#pragma once

#include "CAnalogInChannel.h"

#include <algorithm>
#include <vector>

// Sample and hold: for every frame the master delivered this pass, each used channel is
// clocked with its held value as often as the oversampling ratio says, then the channel's
// current value (after its conversion and filter) goes into the frame, channels in channel
// order. Only whole frames are written, never past capacity values.
class CHeldValueFrames
{
public:
    CHeldValueFrames() = delete;

    // held(i) is the value of the device's channel i (its index in channels).
    template <class Held>
    static void Write(std::vector<CAnalogInChannel>& channels, const std::vector<CAnalogInChannel*>& used,
                      int oversampling, float* values, int capacity, int frames, Held held)
    {
        const size_t width = used.size();
        if (width == 0 || frames <= 0 || capacity <= 0)
            return;
        const int count = std::min(frames, static_cast<int>(static_cast<size_t>(capacity) / width));
        const int rows_per_frame = std::max(1, oversampling);
        const CAnalogInChannel* const first = channels.data();
        float* out = values;
        for (int frame = 0; frame < count; ++frame) {
            for (int row = 0; row < rows_per_frame; ++row) {
                for (CAnalogInChannel* channel : used)
                    channel->ClockDataIn(held(static_cast<int>(channel - first)));
            }
            for (CAnalogInChannel* channel : used)
                *out++ = static_cast<float>(channel->GetCurrentValue());
        }
    }
};
