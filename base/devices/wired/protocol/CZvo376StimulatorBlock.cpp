/*
 * Packs the settings of two stimulator outputs into one fixed block of bytes. Make works out one
 * gap count for both outputs, then runs PutOutput376 on each, giving it two write positions
 * because the gap field lies between an output's delay and its remaining fields. Times pass
 * through Count376 and then PutTime, levels through LevelWord, and both turn numbers that cannot
 * be cast into 0. Nothing is kept between calls; the block starts zeroed, so the bytes after 42
 * stay 0.
 */
#include "CZvo376StimulatorBlock.h"

#include "CDacChannelSettings.h"

#include <cmath>

namespace {

constexpr double BLOCK376_DELAY_LEAD = 0.1;
constexpr double BLOCK376_FINE_TICKS = 20000.0; // 50 µs counts
constexpr float BLOCK376_FINE_TICKS_F = 20000.0f;
constexpr float BLOCK376_COARSE_TICKS = 10000.0f; // 100 µs counts
constexpr uint8_t BLOCK376_MODE = 9;
constexpr uint8_t BLOCK376_STEP_MODE_WITH_OFF = 10;
constexpr uint8_t BLOCK376_STEP_MODE = 12;
constexpr uint8_t BLOCK376_END_BYTE = 3;

// Truncated toward zero; 0 for what no count can be (negative, not a number, too large).
int64_t Count376(double value)
{
    constexpr double LARGEST = 9.0e15;
    // Written so that NaN fails the test too; the upper limit keeps the cast inside int64_t.
    if (!(value > 0.0 && value < LARGEST))
        return 0;
    return static_cast<int64_t>(value);
}

bool IsStep376(const CDacChannelSettings& p)
{
    return p.m_protocol == CDacChannelSettings::PROTOCOL_STEP;
}

// The level of the second word of an output: the end step for a Step, the negative half of
// a bipolar pulse, or the amplitude again.
float SecondLevel376(const CDacChannelSettings& p, float amplitude)
{
    // For a Step the word carries the increment measured from an end of the range: +1 V is sent as
    // -9 V, which LevelWord turns into 204, and -1 V as 9.01 V, which becomes 3893.
    if (IsStep376(p))
        return p.m_step_increment >= 0.0f ? p.m_step_increment - 10.0f : p.m_step_increment + 10.01f;
    return p.m_bipolar ? -amplitude : amplitude;
}

// A Step of 5 steps is sent as 6 with an off time and as 7 without one; other protocols send their
// count unchanged. Only the low byte is kept, so a count of 256 goes out as 0.
uint8_t StepCount376(const CDacChannelSettings& p)
{
    int count = p.m_num_steps;
    if (IsStep376(p))
        count += p.m_off_time > 0.0f ? 1 : 2;
    return static_cast<uint8_t>(count & 0xFF);
}

uint8_t ModeByte376(const CDacChannelSettings& p)
{
    if (!IsStep376(p))
        return BLOCK376_MODE;
    return p.m_off_time > 0.0f ? BLOCK376_STEP_MODE_WITH_OFF : BLOCK376_STEP_MODE;
}

void PutWord376(uint8_t* at, uint16_t word)
{
    at[0] = static_cast<uint8_t>(word & 0xFF);
    at[1] = static_cast<uint8_t>(word >> 8);
}

// The fields of one output from its delay on; on_count is its on time's count as sent.
void PutOutput376(uint8_t* delay_at, uint8_t* rest_at, const CDacChannelSettings& p, int64_t on_count, float amplitude)
{
    // The lead is added before scaling, so a delay of 0 goes out as 2000 counts, bytes 208, 8, 1.
    CZvo376StimulatorBlock::PutTime(
        delay_at, Count376((static_cast<double>(p.m_delay) + BLOCK376_DELAY_LEAD) * BLOCK376_FINE_TICKS));
    CZvo376StimulatorBlock::PutTime(rest_at, on_count);
    CZvo376StimulatorBlock::PutTime(rest_at + 3, Count376(p.m_off_time * BLOCK376_FINE_TICKS_F));
    PutWord376(rest_at + 6, CZvo376StimulatorBlock::LevelWord(p.m_holding_potential));
    PutWord376(rest_at + 8, CZvo376StimulatorBlock::LevelWord(amplitude));
    PutWord376(rest_at + 10, CZvo376StimulatorBlock::LevelWord(SecondLevel376(p, amplitude)));
    rest_at[12] = StepCount376(p);
    rest_at[13] = static_cast<uint8_t>(p.m_repeat_count & 0xFF);
    rest_at[14] = ModeByte376(p);
}

} // namespace

void CZvo376StimulatorBlock::PutTime(uint8_t* at, int64_t count)
{
    const uint64_t v = count > 0 ? static_cast<uint64_t>(count) : 0u;
    const uint8_t low = static_cast<uint8_t>(v % 256);
    at[0] = low == 0 ? 1 : low;
    at[1] = static_cast<uint8_t>(((v / 256) % 256 + 1) % 256);
    at[2] = static_cast<uint8_t>(((v / 65536) % 256 + 1) % 256);
}

uint16_t CZvo376StimulatorBlock::LevelWord(float level)
{
    const float word = (level + 10.0f) * 4096.0f / 20.0f;
    if (!(word > -2147483648.0f && word < 2147483648.0f))
        return 0;
    return static_cast<uint16_t>(static_cast<int32_t>(word));
}

CZvo376StimulatorBlock::Block CZvo376StimulatorBlock::Make(const CDacChannelSettings& first,
                                                           const CDacChannelSettings& second, unsigned start_mask)
{
    Block block{};
    // The gap after each pulse or series, output 1's for both outputs.
    const float gap =
        first.m_protocol == CDacChannelSettings::PROTOCOL_PULSE ? first.m_off_time : first.m_intertrain_duration;
    const int64_t gap_count = Count376(gap * BLOCK376_FINE_TICKS_F);
    PutTime(&block[3], gap_count);
    PutTime(&block[24], gap_count);

    int64_t first_on = Count376(first.m_on_time * BLOCK376_COARSE_TICKS);
    // Doubling turns the 100 µs count into 50 µs units after truncation: 0.5 s gives 5000, sent as
    // 10000.
    if (IsStep376(first))
        first_on *= 2;
    const float first_amplitude = (start_mask & 1u) != 0 ? first.m_amplitude : 0.0f;
    PutOutput376(&block[0], &block[6], first, first_on, first_amplitude);
    PutOutput376(&block[21], &block[27], second, Count376(second.m_on_time * BLOCK376_COARSE_TICKS),
                 second.m_amplitude);
    block[42] = BLOCK376_END_BYTE;
    return block;
}
