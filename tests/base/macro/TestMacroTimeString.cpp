// Durations in the duration syntax: read from text and written as text.
#include "CMacroObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(MacroTimeString, ParsesEveryForm)
{
    struct Case
    {
        const char* text;
        double seconds;
    };
    // Milliseconds are scaled, and text without a leading number counts as 0. In the clock forms
    // the minutes are read as a whole number, so "1.9:30" is 1 * 60 + 30 = 90, and an unreadable
    // field counts as 0, so "x:30" is 30.
    const Case cases[] = {
        {"100 ms", 0.1},
        {"1 s", 1},
        {"1.5 s", 1.5},
        {"02:30", 150},
        {"01:02:03.5", 3723.5},
        {"90", 90},
        {"2 min", 2},
        {"", 0},
        {"s", 0},
        {"ms", 0},
        {"5 secs", 5},
        {"00:00:10", 10},
        {"abc", 0},
        {"-0.5 s", -0.5},
        {"-500 ms", -0.5},
        {"1:2:3:4", 3600 + 180 + 4},
        {"  1.5 s", 1.5},
        {"01:1", 61},
        {"02:5.5", 125.5},
        {"01:02:3.5", 3723.5},
        {"1.9:30", 90},
        {"1e+16 s", 1e16},
        {"x:30", 30},
        {":", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CMacroObject::ParseTimeString(c.text), c.seconds) << c.text;
}

TEST(MacroTimeString, FormatsEachSizeInItsForm)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    // The form is chosen from the value before rounding: 0.9999 stays in milliseconds as "1000 ms"
    // and 59.99999 in seconds as "60 s". Every finite negative value down to -5 is in milliseconds
    // too, and halves round away from zero. The seconds of a clock form are not padded, hence
    // "01:0" for 60.
    const Case cases[] = {
        {0.1, "100 ms"},
        {0, "0 ms"},
        {-0.5, "-500 ms"},
        {0.0005, "1 ms"},
        {-0.0005, "-1 ms"},
        {0.0004, "0 ms"},
        {0.9999, "1000 ms"},
        {-5, "-5000 ms"},
        {1, "1 s"},
        {1.5, "1.5 s"},
        {59.9, "59.9 s"},
        {59.99999, "60 s"},
        {60, "01:0"},
        {61, "01:1"},
        {90, "01:30"},
        {125.5, "02:5.5"},
        {3599.5, "59:59.5"},
        {3600, "01:00:0"},
        {3723.5, "01:02:3.5"},
        {360000, "100:00:0"},
        {std::numeric_limits<double>::infinity(), "inf s"},
        {-std::numeric_limits<double>::infinity(), "-inf s"},
        {1e16, "1e+16 s"},
        {-1e16, "-1e+16 s"},
        {std::numeric_limits<double>::quiet_NaN(), "0 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CMacroObject::FormatTimeString(c.seconds).utf8_str()), c.text) << c.seconds;
}

// Every text written is read back to the duration, within what its form keeps: whole
// milliseconds below 1 s, six significant digits of the seconds, and the single-precision
// seconds of the clock forms.
TEST(MacroTimeString, ReadsBackWhatItWrites)
{
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937 generator(20240611);
    // Drawing the exponent, not the value, spreads the samples evenly over the sizes from 0.0001 s
    // to 1000000 s, so each form gets its share.
    std::uniform_real_distribution<double> exponent(-4, 6);
    for (int i = 0; i < 5000; ++i) {
        const double magnitude = std::pow(10.0, exponent(generator));
        const double value = i % 7 == 0 ? -magnitude : magnitude;
        const wxString text = CMacroObject::FormatTimeString(value);
        const double back = CMacroObject::ParseTimeString(text);
        double tolerance = 0;
        // This branch also takes all negative values, whatever their size, since those are written
        // in whole milliseconds and are off by at most half of one.
        if (value < 1)
            tolerance = 0.5e-3;
        else if (value < 60)
            tolerance = 5e-6 * value;
        else
            tolerance = 5e-5 + std::ldexp(60.0, -23);
        EXPECT_NEAR(back, value, tolerance) << text;
    }
    // Whole seconds lose nothing in any form, so these have to come back without the tolerances
    // used above.
    for (double value : {0.0, 1.0, 59.0, 60.0, 3599.0, 3600.0, 86400.0, 1e9, 1e14})
        EXPECT_DOUBLE_EQ(CMacroObject::ParseTimeString(CMacroObject::FormatTimeString(value)), value) << value;
}

} // namespace
