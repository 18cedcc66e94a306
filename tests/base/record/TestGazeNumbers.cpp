// The locale-free number reading of the eye tracker's texts: every decimal the tracker
// sends reads as the C library reads it in the "C" locale, whatever follows the number.
#include "GazeNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

double Read(const std::wstring& text)
{
    return gaze::ReadNumber(text.c_str(), text.size());
}

// The C library's reading of the text (the "C" locale is the program's numeric locale here).
double Strtod(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

TEST(GazeNumbers, DecimalsReadAsTheCLibraryReadsThem)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(157);
    std::uniform_int_distribution<int> decimals(0, 17);
    std::uniform_real_distribution<double> magnitude(-8, 8);
    for (int k = 0; k < 20000; ++k) {
        const double value = std::pow(10.0, magnitude(random)) * (k % 2 ? -1 : 1);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals(random), value);
        SCOPED_TRACE(text);
        ASSERT_EQ(Read(Wide(text)), Strtod(text));
    }
    for (const char* text : {"0",
                             "-0",
                             "0.0",
                             "1.",
                             ".5",
                             "-.25",
                             "+3.5",
                             "000000000000001.5",
                             "123456789012345",
                             "1234567890123456",
                             "0.1234567890123456789",
                             "99999999999999999999",
                             "2.5e3",
                             "-1E-2",
                             "7e",
                             "7e+",
                             "1.5abc",
                             "3.25\"",
                             "  4.5",
                             "\t-2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(Wide(text)), Strtod(text));
    }
    EXPECT_TRUE(std::signbit(Read(L"-0.0")));
}

TEST(GazeNumbers, FixedWritesEveryDigitOfLargeValues)
{
    for (const auto& [value, decimals] : {std::pair{1.5, 3}, std::pair{-2.25e40, 5}, std::pair{1e60, 3},
                                          std::pair{-std::numeric_limits<double>::max(), 4},
                                          std::pair{std::numeric_limits<double>::max(), 0}}) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        EXPECT_EQ(gaze::Fixed(value, decimals), expected);
    }
}

// Numbers longer than any the tracker sends still read whole, whatever follows their digits
// (the fuzzed file that found this had 80 nines and then "0e-").
TEST(GazeNumbers, LongNumbersReadWhole)
{
    const std::string nines(80, '9');
    const std::string zeros(70, '0');
    for (const std::string& text : {nines, nines + ".5", nines + "0e-", nines + "e-3", nines + "e5",
                                    "-" + nines + ".25e+2", "0." + zeros + "15", "0." + zeros + "1e2",
                                    zeros + "7." + zeros + "1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(Wide(text)), Strtod(text));
    }
}

TEST(GazeNumbers, WhatIsNoFiniteNumberReadsAsZero)
{
    for (const wchar_t* text :
         {L"", L"-", L"+", L".", L"-.", L"abc", L"nan", L"inf", L"-infinity", L"1e400", L"-1e999", L",5"}) {
        SCOPED_TRACE(testing::Message() << std::wstring(text).size());
        EXPECT_EQ(Read(text), 0.0);
    }
    // A comma ends the number: only the part before it counts.
    EXPECT_EQ(Read(L"2,75"), 2.0);
    // Only the given length is read.
    EXPECT_EQ(gaze::ReadNumber(L"12345", 3), 123.0);
    EXPECT_EQ(gaze::ReadNumber(L"1.2345", 4), 1.23);
}
