/*
 * Builds the block of one output from its protocol and the make-up of the data stream. Make first
 * has the step increment worked out, since both slopes derive from it, then turns times into ticks
 * and writes the fields. Only then does it fill in the flags of byte 3, because two of them are
 * read back from words already in the block. The neutral switch replaces on, off and intertrain
 * times, levels and counts, but leaves the delay time, time scale and stream fields as they are.
 */
#include "CZvo704StimulatorBlock.h"

#include "CWiredStimulatorBlock.h"

#include <algorithm>

namespace {

constexpr uint8_t BLOCK704_PROTOCOL_LENGTH = 46;
constexpr uint8_t BLOCK704_MARKER = 41;
constexpr uint8_t BLOCK704_FIRED = 16;
constexpr int64_t BLOCK704_FEWEST_TICKS = 2;
constexpr uint16_t BLOCK704_NEUTRAL_COUNT = 1;
// Flags of byte 3.
constexpr uint8_t FLAG704_ACTIVE = 8;
constexpr uint8_t FLAG704_BIPOLAR = 2;
// Two bits, 4 and 1, so a Triangle also sets the bit of FLAG704_NO_OFF_TIME whatever its off time
// is.
constexpr uint8_t FLAG704_TRIANGLE = 5;
constexpr uint8_t FLAG704_NO_PULSES = 0x80;
constexpr uint8_t FLAG704_NO_OFF_TIME = 4;
constexpr uint8_t FLAG704_NO_REPEATS = 0x20;

uint16_t Code704(float volts)
{
    return CWiredStimulatorBlock::LevelCode(volts, CWiredStimulatorBlock::RANGE_10V);
}

uint16_t Word16Of(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// The set bits of a mask below a bit.
template <size_t N> int BitsBelow(const std::bitset<N>& mask, int bit)
{
    int count = 0;
    for (int k = 0; k < bit && k < static_cast<int>(N); ++k)
        count += mask.test(static_cast<size_t>(k)) ? 1 : 0;
    return count;
}

template <size_t N> bool BitSet(const std::bitset<N>& mask, int bit)
{
    // The range is checked first because test() throws on a position outside the mask.
    return bit >= 0 && bit < static_cast<int>(N) && mask.test(static_cast<size_t>(bit));
}

} // namespace

CZvo704StimulatorBlock::Block CZvo704StimulatorBlock::Make(CDacChannelSettings& protocol, int output, bool fire,
                                                           bool neutral, const Stream& stream)
{
    const float increment = CWiredStimulatorBlock::SetStepIncrement(protocol);
    const bool pulse = protocol.m_protocol == CDacChannelSettings::PROTOCOL_PULSE;
    const bool triangle = protocol.m_protocol == CDacChannelSettings::PROTOCOL_TRIANGLE;
    const float scale = protocol.GetDacTimeScale();
    // A tick is a quarter of the update step: 10 µs at time resolution 0.
    const float tick = static_cast<float>(static_cast<double>(protocol.m_limits.update_period) * 0.25 * scale);
    const uint8_t scale_byte = static_cast<uint8_t>(CWiredStimulatorBlock::Truncate(scale) & 0xFF);
    const int64_t step_code = CWiredStimulatorBlock::StepCode(increment, CWiredStimulatorBlock::RANGE_10V);
    const int64_t falling =
        triangle ? CWiredStimulatorBlock::StepCode(-increment, CWiredStimulatorBlock::RANGE_10V) : step_code;

    int64_t on_ticks = CWiredStimulatorBlock::Truncate(static_cast<double>(protocol.m_on_time) * 0.5 / tick);
    // The comparison looks at the low 16 bits, the width of the field: a count of 65537 has a low
    // word of 1 and is therefore replaced by 2, just like a count of 0.
    if ((on_ticks & 0xFFFF) <= BLOCK704_FEWEST_TICKS)
        on_ticks = BLOCK704_FEWEST_TICKS;
    const int64_t off_ticks = CWiredStimulatorBlock::Truncate(static_cast<double>(protocol.m_off_time) * 0.5 / tick);
    int64_t intertrain_ticks = CWiredStimulatorBlock::Truncate(protocol.m_intertrain_duration / tick);
    if (pulse && intertrain_ticks < BLOCK704_FEWEST_TICKS)
        intertrain_ticks = BLOCK704_FEWEST_TICKS;
    const float delay_ticks = protocol.m_delay / tick;

    Block block{};
    auto put16 = [&block](size_t at, int64_t value) { CWiredStimulatorBlock::Put16(&block[at], value); };
    block[0] = static_cast<uint8_t>((output & 0x0F) + (fire ? BLOCK704_FIRED : 0));
    block[1] = BLOCK704_PROTOCOL_LENGTH;
    block[4] = scale_byte;
    put16(5, neutral ? BLOCK704_FEWEST_TICKS : on_ticks);
    put16(7, neutral ? BLOCK704_FEWEST_TICKS : off_ticks);
    put16(13, neutral ? BLOCK704_FEWEST_TICKS : intertrain_ticks);
    const uint16_t zero = CWiredStimulatorBlock::ZERO_VOLT_CODE;
    put16(15, neutral ? zero : Code704(protocol.m_off_amplitude));
    put16(18, neutral ? zero : Code704(protocol.m_amplitude));
    CWiredStimulatorBlock::Put24(&block[20], neutral ? 0 : step_code);
    CWiredStimulatorBlock::Put24(&block[23], neutral && !triangle ? 0 : falling);
    put16(26, neutral ? zero : Code704(protocol.m_delay_amplitude));
    put16(28, neutral ? zero : Code704(protocol.m_holding_potential));
    put16(30, neutral ? zero : Code704(protocol.m_holding_potential));
    // A Pulse puts its repeats here and a fixed 1 in the next word; other protocols put their
    // steps here and their repeats in the next word.
    put16(32, neutral ? BLOCK704_NEUTRAL_COUNT : (pulse ? protocol.m_repeat_count : protocol.m_num_steps));
    put16(34, neutral ? BLOCK704_NEUTRAL_COUNT : (pulse ? 1 : protocol.m_repeat_count));
    put16(36, CWiredStimulatorBlock::Truncate(delay_ticks));
    block[38] = scale_byte;
    put16(39, stream.sample_period);
    block[41] = BLOCK704_MARKER;
    block[42] = static_cast<uint8_t>(stream.rate_code & 0xFF);

    const int analog_in_stream = static_cast<int>(stream.analog.count());
    const int outputs_in_stream = static_cast<int>(stream.outputs.count());
    // With inputs 0, 2 and 3 and read-backs 1 and 2 in the stream, output 2 has one input below it
    // and gets 254 here; its read-back follows three inputs and one other read-back, giving 251.
    // An output without a word in the stream keeps 0.
    if (BitSet(stream.analog, output))
        block[43] = static_cast<uint8_t>(255 - BitsBelow(stream.analog, output));
    if (BitSet(stream.outputs, output))
        block[44] = static_cast<uint8_t>(255 - analog_in_stream - BitsBelow(stream.outputs, output));
    block[45] = static_cast<uint8_t>(-(analog_in_stream + outputs_in_stream) & 0xFF);

    uint8_t flags = 0;
    if (protocol.m_protocol != CDacChannelSettings::PROTOCOL_OFF)
        flags |= FLAG704_ACTIVE;
    if (protocol.m_bipolar)
        flags |= FLAG704_BIPOLAR;
    if (triangle)
        flags |= FLAG704_TRIANGLE;
    // Tests the protocol, not the block, so a neutral Pulse with no repeats still gets this flag
    // although its count word is 1.
    if (pulse && protocol.m_repeat_count == 0)
        flags |= FLAG704_NO_PULSES;
    if (Word16Of(&block[7]) == 0)
        flags |= FLAG704_NO_OFF_TIME;
    if (Word16Of(&block[34]) == 0)
        flags |= FLAG704_NO_REPEATS;
    block[3] = flags;
    return block;
}
