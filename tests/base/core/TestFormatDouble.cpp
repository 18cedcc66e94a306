/*
 * Checks FormatDouble digit for digit against a second formatter built on snprintf, over chosen
 * edge values and 20000 random ones. Both overloads, into a buffer and into a wxString, must give
 * the same text.
 */
#include "wxCLocaleTextOutputStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The text by the C library's "%.0f" for both parts, with the same rounding of the
// sixteenth fraction digit.
std::string Reference(double d)
{
    const auto whole_text = [](double value, int width) {
        char buffer[400];
        if (!std::isfinite(value))
            std::snprintf(buffer, sizeof(buffer), "%s", std::isnan(value) ? "nan" : "inf");
        else
            std::snprintf(buffer, sizeof(buffer), "%0*.0f", width, value);
        return std::string(buffer);
    };
    const double a = std::fabs(d);
    // Adds half a unit of the sixteenth digit, so the floor below rounds: 1e-17 becomes about
    // 6e-17, still under 1e-16, and gives sixteen zeros. For an infinity the difference is NaN,
    // which fails the carry test, so the text is "inf.nan".
    double f = a - std::floor(a) + 5.0000000000000005e-17;
    double whole = std::floor(a);
    // The rounding can reach 1, which must carry into the whole part, since the fraction has room
    // for sixteen digits only.
    if (f >= 1) {
        whole = std::floor(a + 1);
        f -= 1;
    }
    // Negative zero and NaN are not below 0, so neither gets a sign.
    return (d < 0 ? "-" : "") + whole_text(whole, 0) + "." + whole_text(std::floor(f * 1e16), 16);
}

} // namespace

TEST(TextOutputStream, FormatDoubleMatchesTheCLibraryDigits)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.7,
                                  1e-17,
                                  0.9999999999999999,
                                  18446744073709549568.0, // the last double below 2^64
                                  18446744073709551616.0,
                                  -1e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    // Exponents up to 70 take some values past 2^64, beyond what a 64-bit integer holds.
    std::uniform_int_distribution<int> exponent(-30, 70);
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::ldexp(mantissa(random), exponent(random)));
    for (double d : values) {
        char text[wxCLocaleTextOutputStream::MAX_DOUBLE_TEXT];
        const size_t length = wxCLocaleTextOutputStream::FormatDouble(d, text);
        ASSERT_EQ(std::string(text, length), Reference(d)) << d;
        ASSERT_EQ(wxCLocaleTextOutputStream::FormatDouble(d), wxString::FromAscii(Reference(d).c_str())) << d;
    }
}
