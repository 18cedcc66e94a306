// The parameter block of both stimulator outputs of the older eight-input recorder.
#pragma once

#include "Zvo472Requests.h"

#include <array>
#include <cstdint>

class CDacChannelSettings;

// The unit of model 4 runs the protocols of its two ±10 V outputs from one 64-byte block
// written on the bulk OUT pipe. Times go out as three-byte fields of 50 µs or 100 µs
// counts, levels as 12-bit words (-10 V = 0, 0 V = 2048, +10 V = 4096). Building the block
// leaves the protocols as they are.
class CZvo376StimulatorBlock
{
public:
    using Block = std::array<uint8_t, zvo472::BLOCK_376_BYTES>;

    CZvo376StimulatorBlock() = delete;

    // start_mask bit 0 clear sends output 1's first amplitude as 0 V; output 2's is always
    // sent as set.
    static Block Make(const CDacChannelSettings& first, const CDacChannelSettings& second, unsigned start_mask);

    // A count v >= 0 in three bytes: v mod 256 (1 in place of 0), then the next two bytes
    // of v each plus 1, modulo 256.
    static void PutTime(uint8_t* at, int64_t count);
    // (level + 10) × 4096 / 20 in single precision, truncated, as a 16-bit word.
    static uint16_t LevelWord(float level);
};
