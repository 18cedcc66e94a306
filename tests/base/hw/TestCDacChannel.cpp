// The stimulator-output hardware channel: limits, protocol and the frame maximum.
#include "CDacChannel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// The value reported when no sample has arrived since the last read. It has to be lowest(),
// because min() of a double is the smallest positive normal number.
constexpr double LOWEST = std::numeric_limits<double>::lowest();

// Comparing bytes covers the whole struct without a list of fields to maintain. It also means
// floats must match bit for bit.
bool SameLimits(const DAC_Common_Limits& a, const DAC_Common_Limits& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Raw 1 is 2.5 units, raw 0 is 0.
void CalibrateTwoAndAHalf(CDacChannel& channel)
{
    // The arguments are the mode index, then unit and raw value of two points; -1 selects the
    // current mode.
    channel.SetCurrentSlopeOffset(-1, 2.5f, 1.0f, 0.0f, 0.0f);
}

} // namespace

TEST(CDacChannel, NewChannelHasTheDefaultLimitsAndNoMaximum)
{
    CDacChannel channel;
    EXPECT_TRUE(SameLimits(channel.GetCommonLimits(), default_dac_common_limits));
    EXPECT_TRUE(SameLimits(channel.GetDacParameters()->m_limits, default_dac_common_limits));
    EXPECT_EQ(channel.GetDacParameters()->m_protocol, 0);
    EXPECT_EQ(channel.GetCurrentValue(), LOWEST);
    EXPECT_EQ(default_dac_common_limits.max_delay, 0.6f);
    EXPECT_EQ(default_dac_common_limits.protocol_mask, 31u);
}

TEST(CDacChannel, ReportsTheLargestValueOfEachFrame)
{
    CDacChannel channel;
    CalibrateTwoAndAHalf(channel);
    // The largest raw value, 1, is neither first nor last, so the result of 2.5 can be neither the
    // first nor the latest sample, and the mean would be 1.
    for (short raw : {0, 0, 1, 1, 0}) {
        short sample = raw;
        EXPECT_EQ(channel.ClockDataIn_Signed_int16(sample), 0);
    }
    EXPECT_DOUBLE_EQ(channel.GetCurrentValue(), 2.5);
    // Reading ends the frame: the maximum is cleared, so a second read in a row returns the lowest
    // double.
    EXPECT_EQ(channel.GetCurrentValue(), LOWEST); // nothing clocked since
    // A frame may start below zero: -4 gives -10 units, and the following 0 then becomes the
    // maximum.
    short negative = -4;
    channel.ClockDataIn_Signed_int16(negative);
    short zero = 0;
    channel.ClockDataIn_Signed_int16(zero);
    EXPECT_DOUBLE_EQ(channel.GetCurrentValue(), 0.0);
}

TEST(CDacChannel, SignedAndUnsignedSamplesWidenDifferently)
{
    struct Case
    {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, which lets one table
        // drive four differently typed clock methods.
        int (*clock)(CDacChannel&);
        double value;
    };
    // The same 16 bits, 0xFFFF, must give -1 through the signed method and 65535 through the
    // unsigned one. For 32 bits, 0x80000000 must stay positive; as a power of two it is exact even
    // in a float.
    const Case cases[] = {
        {"signed 16",
         [](CDacChannel& c) {
             short s = static_cast<short>(0xFFFF);
             return c.ClockDataIn_Signed_int16(s);
         },
         -1},
        {"unsigned 16",
         [](CDacChannel& c) {
             unsigned short s = 0xFFFF;
             return c.ClockDataIn_int16(s);
         },
         65535},
        {"signed 32",
         [](CDacChannel& c) {
             int s = -7;
             return c.ClockDataIn_Signed_int32(s);
         },
         -7},
        {"unsigned 32",
         [](CDacChannel& c) {
             unsigned s = 0x80000000u;
             return c.ClockDataIn_int32(s);
         },
         2147483648.0},
    };
    for (const Case& c : cases) {
        CDacChannel channel;
        channel.SetCurrentSlopeOffset(-1, 1.0f, 1.0f, 0.0f, 0.0f); // identity with a converter
        EXPECT_EQ(c.clock(channel), 0);
        EXPECT_DOUBLE_EQ(channel.GetCurrentValue(), c.value) << c.name;
    }
}

TEST(CDacChannel, ChannelWithoutAConverterUsesTheLinearValue)
{
    CDacChannel calibrated;
    CalibrateTwoAndAHalf(calibrated);
    // A copy keeps the calibration but has no converter until it is computed again.
    CDacChannel copy(calibrated);
    ASSERT_EQ(copy.GetConverter(), nullptr);
    // Slope and offset alone give the result here: 2 × 2.5 + 0 = 5.
    unsigned short raw = 2;
    EXPECT_EQ(copy.ClockDataIn_int16(raw), 0);
    EXPECT_DOUBLE_EQ(copy.GetCurrentValue(), 5.0);
    // With no calibration set, the linear formula passes the raw value through, so 3 stays 3.
    CDacChannel fresh;
    int value = 3;
    fresh.ClockDataIn_Signed_int32(value);
    EXPECT_DOUBLE_EQ(fresh.GetCurrentValue(), 3.0);
}

TEST(CDacChannel, SetDacParametersClampsTheCallersRecord)
{
    CDacChannel channel;
    CDacChannelSettings record;
    record.m_protocol = 1;
    record.m_amplitude = 12;
    // The record is both input and output: the amplitude of 12 is cut to the limit of 5 in the
    // caller's copy, and the channel's limits are written into it. Callers must not expect their
    // record to stay unchanged.
    EXPECT_EQ(channel.SetDacParameters(&record), 0);
    EXPECT_EQ(record.m_amplitude, 5);
    EXPECT_TRUE(SameLimits(record.m_limits, default_dac_common_limits));
    EXPECT_EQ(channel.GetDacParameters()->m_amplitude, 5);
    // A null record is accepted and also returns 0.
    EXPECT_EQ(channel.SetDacParameters(nullptr), 0);
}

TEST(CDacChannel, NewLimitsReachTheProtocolOnlyAtTheNextCheck)
{
    CDacChannel channel;
    CDacChannelSettings record;
    record.m_protocol = 2;
    record.m_amplitude = 4;
    // An amplitude of 4 is within the default limit of 5, so it is stored as it is. The lower
    // limit of 3 set afterwards is what makes it too large.
    channel.SetDacParameters(&record);
    DAC_Common_Limits limits = default_dac_common_limits;
    limits.max_amplitude = 3;
    channel.SetParameters(limits);
    channel.SetNumTransitions(400);
    DAC_Common_Limits expected = limits;
    expected.num_transitions = 400;
    // The getter is not a plain read: it checks the stored settings against the current limits
    // before returning a pointer to them.
    CDacChannelSettings* protocol = channel.GetDacParameters();
    EXPECT_TRUE(SameLimits(protocol->m_limits, expected));
    EXPECT_TRUE(SameLimits(channel.GetCommonLimits(), expected));
    // GetDacParameters checked it: the amplitude follows the new limit.
    EXPECT_EQ(protocol->m_amplitude, 3);
}

TEST(CDacChannel, ChangeDacSettingsOfAnOutputThatIsOff)
{
    CDacChannel channel;
    EXPECT_EQ(channel.ChangeDacSettings(0xFFFFFFFFu), 0);
    // The returned pointer refers to the channel's own settings, so writing through it changes
    // what the next call sees. With protocol 0, even a mask with all bits set returned 0; with
    // protocol 1 the answer depends on the mask.
    channel.GetDacParameters()->m_protocol = 1;
    EXPECT_EQ(channel.ChangeDacSettings(0x1), 1);
    EXPECT_EQ(channel.ChangeDacSettings(0x2), -1);
}

TEST(CDacChannel, CopiesAndAssignment)
{
    CDacChannel source;
    DAC_Common_Limits limits = default_dac_common_limits;
    limits.max_pulses = 3;
    source.SetParameters(limits);
    source.GetDacParameters()->m_protocol = 2;
    unsigned short raw = 9;
    source.ClockDataIn_int16(raw);

    // A copy takes over limits and protocol but starts a frame of its own: the 9 clocked into the
    // source is not its maximum.
    CDacChannel copy(source);
    EXPECT_TRUE(SameLimits(copy.GetCommonLimits(), limits));
    EXPECT_EQ(copy.GetDacParameters()->m_protocol, 2);
    EXPECT_EQ(copy.GetCurrentValue(), LOWEST);

    CDacChannel target;
    unsigned short own = 4;
    target.ClockDataIn_int16(own);
    // Unlike copy construction, assignment meets a frame already in progress in the target. The 4
    // clocked there remains, and the source's 9 does not replace it.
    target = source;
    EXPECT_TRUE(SameLimits(target.GetCommonLimits(), limits));
    EXPECT_DOUBLE_EQ(target.GetCurrentValue(), 4.0); // keeps its own maximum
    // Self-assignment must leave the limits intact.
    target = target;
    EXPECT_TRUE(SameLimits(target.GetCommonLimits(), limits));
}
