// The output-change and mark mailbox.
#include "CSequenceMessage.h"

#include <gtest/gtest.h>

TEST(CSequenceMessage, ConstructionResetAndCopies)
{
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
