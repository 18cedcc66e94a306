// Turns a wired recorder's stream of words into frames of calibrated values.
#pragma once

#include "CAnalogInChannel.h"
#include "CDacChannel.h"
#include "CDigInputChannel.h"

#include <cstdint>
#include <vector>

// The wired recorders stream unsigned little-endian words of 16 or 32 bits. One sub-sample
// holds one word per used analog input, then one per recorded stimulator output, then one
// per used digital input, each group in the order of its list; one frame is `oversampling`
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
    // The same with 32-bit words, whose bit 0 on an analog input is the unit's trigger
    // line (the word is converted with it). The first frame of the call in which an analog
    // word has that bit set goes to event_frame, counted from 0, when event_frame is still
    // negative; true when this call set it.
    static bool Decode32(const uint8_t* raw, int frames, int oversampling, const std::vector<CAnalogInChannel*>& analog,
                         const std::vector<CDacChannel*>& outputs, const std::vector<CDigInputChannel*>& digital,
                         float* values, long& event_frame);
};
