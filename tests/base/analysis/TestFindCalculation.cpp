// Copies and resets of the find settings.
#include "CFindCalculation.h"

#include <gtest/gtest.h>

namespace {

TEST(FindCalculation, CopiesRestartTheCountAndClampNegativeChannels)
{
    CFindCalculation source;
    source.m_find_cur1_ch = -3;
    source.m_find_cur2_ch = -1;
    source.m_find_cur2_option = 9;
    source.m_find_cur1_mark = "Drug";
    source.m_find_repeat_count = 7;
    source.m_mark_cur2 = true;
    source.m_export_filename = "/tmp/find.txt";
    source.m_find_count = 12;

    CFindCalculation copied(source);
    CFindCalculation assigned;
    assigned.m_find_count = 4;
    assigned = source;
    for (const CFindCalculation* record : {&copied, &assigned}) {
        EXPECT_EQ(record->m_find_cur1_ch, 0);
        EXPECT_EQ(record->m_find_cur2_ch, 0);
        EXPECT_EQ(record->m_find_cur2_option, 9);
        EXPECT_EQ(record->m_find_cur1_mark, "Drug");
        EXPECT_EQ(record->m_find_repeat_count, 7);
        EXPECT_TRUE(record->m_mark_cur2);
        EXPECT_EQ(record->m_export_filename, "/tmp/find.txt");
        EXPECT_EQ(record->m_find_count, 0);
    }

    // Self-assignment keeps everything, the count included.
    CFindCalculation& same = source;
    source = same;
    EXPECT_EQ(source.m_find_count, 12);
    EXPECT_EQ(source.m_find_cur1_ch, -3);

    // Reset gives the defaults but keeps counting.
    source.Reset();
    EXPECT_EQ(source.m_find_count, 12);
    EXPECT_EQ(source.m_find_cur1_ch, 0);
    EXPECT_EQ(source.m_find_repeat_count, 1);
    EXPECT_FALSE(source.m_mark_cur2);
    EXPECT_TRUE(source.m_export_filename.empty());
}

} // namespace
