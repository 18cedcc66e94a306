// A mode table as the amplifier units' channel tables give it, checked row by row.
#pragma once

#include "CChannelMode.h"
#include "CHardwareChannel.h"

#include <gtest/gtest.h>

#include <vector>

namespace wiredtest {

// Holds the expected values of one channel mode, which ExpectRows compares field by field and
// without tolerance. A brace list fills the members by position, so swapping two neighbouring
// floats still compiles and only shows up as a mismatch.
struct Row
{
    const char* title;
    const char* units;
    float range_max, range_min, units1, raw1, units2, raw2;
    int gain;
    unsigned usb;
    int high_pass, low_pass;
    unsigned options;
    int mode_type;
};

// Takes head by value, so the caller's rows stay unchanged. Order matters because ExpectRows uses
// the position as the mode number: row k of tail becomes mode head.size() + k.
inline std::vector<Row> Joined(std::vector<Row> head, const std::vector<Row>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Every row and column of the channel's table, the first row current.
inline void ExpectRows(CHardwareChannel& channel, const std::vector<Row>& rows)
{
    int modes = 0;
    channel.GetNumGains(modes);
    // A wrong count returns from here before any row is compared. It leaves only this function;
    // the calling test goes on.
    ASSERT_EQ(modes, static_cast<int>(rows.size()));
    EXPECT_EQ(channel.GetCurrentChannelMode(), 0);
    for (size_t m = 0; m < rows.size(); ++m) {
        SCOPED_TRACE(rows[m].title);
        const CChannelMode* mode = channel.GetChannelInfoPointer(static_cast<int>(m));
        ASSERT_NE(mode, nullptr);
        const Row& row = rows[m];
        EXPECT_EQ(mode->m_name, row.title);
        EXPECT_EQ(mode->m_unit, row.units);
        EXPECT_EQ(mode->m_range_max, row.range_max);
        EXPECT_EQ(mode->m_range_min, row.range_min);
        EXPECT_EQ(mode->m_unit_value1, row.units1);
        EXPECT_EQ(mode->m_raw_value1, row.raw1);
        EXPECT_EQ(mode->m_unit_value2, row.units2);
        EXPECT_EQ(mode->m_raw_value2, row.raw2);
        EXPECT_EQ(mode->m_mode_number, row.gain);
        EXPECT_EQ(mode->m_usb_code, row.usb);
        EXPECT_EQ(mode->m_hp_filter, row.high_pass);
        EXPECT_EQ(mode->m_lp_filter, row.low_pass);
        EXPECT_EQ(mode->m_options, row.options);
        EXPECT_EQ(mode->m_mode_type, row.mode_type);
    }
}

} // namespace wiredtest
