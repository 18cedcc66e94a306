// The stimulator block of one output of a 700-series recorder.
#pragma once

#include "CDacChannelSettings.h"

#include <array>
#include <bitset>
#include <cstdint>

// Each ±10 V output of the family runs its protocol from a 64-byte block of its own: the
// output's number (plus 16 when fired), flags, the protocol's times in ticks of a quarter of
// the output's update step, its levels as 16-bit converter codes (-10 V = 0, +10 V = 65535),
// its counts, and where the output's input and read-back stand in each sub-sample of the
// stream (255 minus the word's position). 16-bit fields are little-endian.
class CZvo704StimulatorBlock
{
public:
    static constexpr size_t SIZE = 64;
    // Bytes 0 to 45 describe the output's protocol and place; the rest is 0.
    static constexpr size_t PROTOCOL_BYTES = 46;

    using Block = std::array<uint8_t, SIZE>;

    // What the blocks tell the unit about the stream besides the protocol.
    struct Stream
    {
        uint16_t sample_period = 1; // 10 µs units
        uint16_t rate_code = 8;
        std::bitset<64> analog;  // the inputs in the stream
        std::bitset<32> outputs; // the outputs whose read-back is in the stream
    };

    CZvo704StimulatorBlock() = delete;

    // Writes the protocol's step increment back into it, then builds output's block. A
    // neutral block holds the output at 0 V: two ticks on, off and between trains, every
    // level 0 V, no slope (a Triangle's falling slope stays), one step and one repeat.
    static Block Make(CDacChannelSettings& protocol, int output, bool fire, bool neutral, const Stream& stream);
};
