// Field-by-field comparison of channel modes for the tests.
#pragma once

#include "CChannelMode.h"

#include <gtest/gtest.h>

namespace zvotest {

// Non-fatal expectations let one call report several differing fields at once. Floats are compared
// exactly, so a round trip has to restore the same value. A member added to the mode needs a line
// here, or the tests that rely on this helper will not notice it.
inline void ExpectSameMode(const CChannelMode& a, const CChannelMode& b)
{
    EXPECT_EQ(a.m_range_max, b.m_range_max);
    EXPECT_EQ(a.m_range_min, b.m_range_min);
    EXPECT_EQ(a.m_unit_value1, b.m_unit_value1);
    EXPECT_EQ(a.m_raw_value1, b.m_raw_value1);
    EXPECT_EQ(a.m_unit_value2, b.m_unit_value2);
    EXPECT_EQ(a.m_raw_value2, b.m_raw_value2);
    EXPECT_EQ(a.m_mode_number, b.m_mode_number);
    EXPECT_EQ(a.m_unit, b.m_unit);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_usb_code, b.m_usb_code);
    EXPECT_EQ(a.m_hp_filter, b.m_hp_filter);
    EXPECT_EQ(a.m_lp_filter, b.m_lp_filter);
    EXPECT_EQ(a.m_options, b.m_options);
    EXPECT_EQ(a.m_mode_type, b.m_mode_type);
}

} // namespace zvotest
