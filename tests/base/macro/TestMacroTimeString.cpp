// Durations typed in the duration syntax.
#include "CMacroObject.h"

#include <gtest/gtest.h>

namespace {

TEST(MacroTimeString, ParsesEveryForm)
{
    struct Case
    {
        const char* text;
        double seconds;
    };
    const Case cases[] = {
        {"100 ms", 0.1}, {"1 s", 1},       {"1.5 s", 1.5}, {"02:30", 150},   {"01:02:03.5", 3723.5},
        {"90", 90},      {"2 min", 2},     {"", 0},        {"s", 0},         {"ms", 0},
        {"5 secs", 5},   {"00:00:10", 10}, {"abc", 0},     {"-0.5 s", -0.5}, {"1:2:3:4", 3600 + 180 + 4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CMacroObject::ParseTimeString(c.text), c.seconds) << c.text;
}

} // namespace
