// Turns a wired recorder's stream of 16-bit words into frames of calibrated values.
#pragma once

#include "CAnalogInChannel.h"
#include "CDacChannel.h"
#include "CDigInputChannel.h"

#include <cstdint>
#include <vector>

// The wired recorders stream unsigned 16-bit little-endian words. One sub-sample holds one
// word per used analog input, then one per recorded stimulator output, then one per used
// digital input, each group in the order of its list; one frame is `oversampling`
// sub-samples. Every word is clocked into its channel as it comes, so the channels average
// (analog inputs), keep the largest value (outputs) or collect the bits (digital inputs) of
// the frame; after the frame's last sub-sample each channel gives one value, in the same
// order as the words.
class CWiredFrameDecoder
{
public:
    CWiredFrameDecoder() = delete;

    // raw holds frames × oversampling × (number of channels) words; values receives
    // frames × (number of channels) floats, frame after frame.
    static void Decode16(const uint8_t* raw, int frames, int oversampling, const std::vector<CAnalogInChannel*>& analog,
                         const std::vector<CDacChannel*>& outputs, const std::vector<CDigInputChannel*>& digital,
                         float* values);
};
