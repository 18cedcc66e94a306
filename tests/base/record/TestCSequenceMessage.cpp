// The output-change and mark mailbox.
#include "CSequenceMessage.h"

#include <gtest/gtest.h>

TEST(CSequenceMessage, ConstructionResetAndCopies)
{
    // A new message keeps no line, whereas Reset keeps them all. By the rule in Applied, a new
    // message would clear a device's byte, (0 | byte) & 0 = 0, and a reset one leaves it as it is.
    CSequenceMessage message;
    EXPECT_TRUE(message.m_dout_keep.none());
    EXPECT_TRUE(message.m_dout_on.none());
    EXPECT_EQ(message.m_mark_channel.load(), -2);
    EXPECT_EQ(message.m_mark_position, -1);
    EXPECT_FALSE(message.m_output_changed.load());

    message.m_dout_on.set(3);
    message.m_dac_changes[5] = 0x5;
    message.m_mark_text = "Stim^1";
    message.m_mark_channel = 65;
    message.m_mark_position = 1000;
    message.m_output_changed = true;
    // Members read through load() behave as atomics, which have no copying of their own, so the
    // copy constructor and the assignment must each carry every member across. Both are checked
    // against the same values.
    CSequenceMessage copy(message);
    CSequenceMessage assigned;
    assigned = message;
    for (const CSequenceMessage* m : {&copy, &assigned}) {
        EXPECT_TRUE(m->m_dout_on.test(3));
        EXPECT_EQ(m->m_dac_changes[5].to_ulong(), 5u);
        EXPECT_EQ(m->m_mark_text, "Stim^1");
        EXPECT_EQ(m->m_mark_channel.load(), 65);
        EXPECT_EQ(m->m_mark_position, 1000);
        EXPECT_TRUE(m->m_output_changed.load());
    }

    message.Reset();
    EXPECT_TRUE(message.m_dout_keep.all());
    EXPECT_TRUE(message.m_dout_on.none());
    EXPECT_TRUE(message.m_dac_changes[5].none());
    EXPECT_TRUE(message.m_mark_text.empty());
    EXPECT_EQ(message.m_mark_channel.load(), CSequenceMessage::NO_MARK);
    EXPECT_EQ(message.m_mark_position, -1);
    EXPECT_FALSE(message.m_output_changed.load());
}

namespace {

// What a device with its lines from 0 makes of its byte and one change.
uint8_t Applied(uint8_t byte, const CSequenceMessage& change)
{
    const uint32_t on = static_cast<uint32_t>(change.m_dout_on.to_ulong());
    const uint32_t keep = static_cast<uint32_t>(change.m_dout_keep.to_ulong());
    if (on == 0 && keep == 0xFFFFFFFFu)
        return byte;
    // The keep mask is applied last, so a line that is both switched on and not kept ends off.
    // With byte 0x5A, on 0x5 and keep 0xFFFFFFFE, 0x5F & 0xFE gives 0x5E. Only the low eight lines
    // reach this device.
    return static_cast<uint8_t>((on | byte) & keep);
}

CSequenceMessage Change(uint32_t on, uint32_t keep)
{
    // Both masks must be set, since a new message starts with an empty keep mask.
    CSequenceMessage message;
    message.m_dout_on = on;
    message.m_dout_keep = keep;
    return message;
}

} // namespace

// Two changes merged into one give every device byte what the two give in turn, for every
// mix of lines switched on, kept and switched off, the change that changes nothing included.
TEST(CSequenceMessage, AMergedChangeActsAsBothInTurn)
{
    const uint32_t patterns[] = {0x0, 0xFFFFFFFFu, 0x5, 0xA, 0x33, 0xC3, 0xFFFFFFFEu, 0xFFFFFF0Fu};
    const uint8_t bytes[] = {0x00, 0xFF, 0x5A, 0x81};
    for (uint32_t on1 : patterns) {
        for (uint32_t keep1 : patterns) {
            for (uint32_t on2 : patterns) {
                for (uint32_t keep2 : patterns) {
                    const CSequenceMessage first = Change(on1, keep1);
                    const CSequenceMessage second = Change(on2, keep2);
                    CSequenceMessage merged = first;
                    merged.MergeOutputChange(second);
                    for (uint8_t byte : bytes) {
                        ASSERT_EQ(Applied(byte, merged), Applied(Applied(byte, first), second))
                            << std::hex << on1 << " " << keep1 << " " << on2 << " " << keep2 << " " << int(byte);
                    }
                }
            }
        }
    }

    // Bits set by either change stay set: 0x1 and 0x4 in word 0 give 0x5, and word 31, which the
    // later change leaves at zero, keeps its 0x10.
    CSequenceMessage words;
    words.m_dac_changes[0] = 0x1;
    words.m_dac_changes[31] = 0x10;
    words.m_mark_channel = 5;
    CSequenceMessage later;
    later.m_dac_changes[0] = 0x4;
    later.m_mark_channel = 7;
    words.MergeOutputChange(later);
    EXPECT_EQ(words.m_dac_changes[0].to_ulong(), 0x5u);
    EXPECT_EQ(words.m_dac_changes[31].to_ulong(), 0x10u);
    EXPECT_EQ(words.m_mark_channel.load(), 5) << "the mark slot is not the output slot";
}
