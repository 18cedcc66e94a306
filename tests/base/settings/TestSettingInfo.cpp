// Copies of the settings information carry its texts but not its read flag.
#include "CSettingInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingInfo, CopiesLeaveTheReadFlagBehind)
{
    CSettingInfo source;
    EXPECT_EQ(source.m_difficulty, 3);
    source.m_author = "Lab team";
    source.m_aim = "Measure the heart rate.\n";
    source.m_difficulty = 5;
    source.m_file_name = "/data/ecg.zvoset";
    source.m_info_read = true;

    const CSettingInfo copied(source);
    EXPECT_EQ(copied.m_author, "Lab team");
    EXPECT_EQ(copied.m_aim, "Measure the heart rate.\n");
    EXPECT_EQ(copied.m_difficulty, 5);
    EXPECT_EQ(copied.m_file_name, "/data/ecg.zvoset");
    EXPECT_FALSE(copied.m_info_read);

    CSettingInfo assigned;
    assigned.m_info_read = true;
    assigned = CSettingInfo();
    EXPECT_TRUE(assigned.m_info_read) << "an assigned record keeps its own flag";

    source.Reset();
    EXPECT_TRUE(source.m_author.empty());
    EXPECT_TRUE(source.m_file_name.empty());
    EXPECT_EQ(source.m_difficulty, 3);
    EXPECT_FALSE(source.m_info_read);
}

} // namespace
