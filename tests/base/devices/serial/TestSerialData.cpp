// The serial parser's settings record: defaults, terminators and the extraction of one
// number from a reply line.
#include "CSerialData.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ParseCase
{
    const char* reply;
    const char* starts;
    const char* ends;
    bool result;
    double value; // the previous value is 7
};

const ParseCase PARSE_CASES[] = {
    // The worked replies with the default sets.
    {"WT +12.50 kg", "+-1234567890", " ", true, 12.5},
    {"x -0.5e2 y", "+-1234567890", " ", true, -50},
    {"T-1: 20.5 C", "+-1234567890", " ", true, -1},
    {"V .75 V", "+-1234567890", " ", true, 75},
    {"A 12,5 g", "+-1234567890", " ", true, 12},
    {"12.50", "+-1234567890", " ", false, 7},
    {"ERR", "+-1234567890", " ", false, 7},
    {"", "+-1234567890", " ", false, 7},
    // Empty sets never change the value.
    {"WT 12.5 kg", "", " ", false, 7},
    {"WT 12.5 kg", "+-1234567890", "", false, 7},
    // A start character that also ends the number gives an empty text: true, unchanged.
    {"x 15 g", "+-1234567890", " 1", true, 7},
    {"abc 15g;", "+-1234567890", ";", true, 15},
    // A sign with no digits, and an overflowing number, leave the value.
    {"T - x", "+-1234567890", " ", true, 7},
    {"W 1e999 g", "+-1234567890", " ", true, 7},
    {"W -1e999 g", "+-1234567890", " ", true, 7},
    // The C conversion's other forms, once the start set lets them begin.
    {"v 0x1p4 g", "0123456789", " ", true, 16},
    {"v 1E+2kg g", "+-1234567890", " ", true, 100},
    {"S S     12.34 g\r\n", "+-1234567890", " ", true, 12.34},
    {"S S    -0.51 g\r\n", "+-1234567890", " ", true, -0.51},
    {"Wx inf g", "i", " ", true, std::numeric_limits<double>::infinity()},
    // Characters outside ASCII end the number like any other.
    {"W 3.5\xc2\xb0 C", "+-1234567890", " ", true, 3.5},
};

} // namespace

TEST(CSerialData, DefaultsAreASingleValueRequestWithCrLfAndNoPort)
{
    const CSerialData data;
    EXPECT_EQ(data.m_preset, 0);
    EXPECT_EQ(data.m_baud_rate, 9600);
    EXPECT_EQ(data.m_port, CSerialData::NO_PORT);
    EXPECT_EQ(data.m_min_reply_length, 10);
    EXPECT_EQ(data.m_data_format, "n,8,1");
    EXPECT_TRUE(data.m_command.empty());
    EXPECT_TRUE(data.m_stop_command.empty());
    EXPECT_EQ(data.m_ignore_until, "+-1234567890");
    EXPECT_EQ(data.m_extract_until, " ");
    EXPECT_TRUE(data.m_append_cr);
    EXPECT_TRUE(data.m_append_lf);
    EXPECT_FALSE(data.m_continuous);
}

TEST(CSerialData, TerminatorsFollowTheFlags)
{
    CSerialData data;
    EXPECT_EQ(data.WithTerminators(wxT("SI")), "SI\r\n");
    data.m_append_cr = false;
    EXPECT_EQ(data.WithTerminators(wxT("SI")), "SI\n");
    data.m_append_lf = false;
    EXPECT_EQ(data.WithTerminators(wxT("SI")), "SI");
    EXPECT_TRUE(data.WithTerminators(wxString()).empty());
    data.m_append_cr = true;
    EXPECT_EQ(data.WithTerminators(wxString()), "\r");
}

TEST(CSerialData, ParseDataTakesTheFirstNumberBetweenTheSetsInEveryLocale)
{
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        zvotest::ScopedNumericLocale numbers(locale);
        if (!numbers.IsOk())
            continue;
        SCOPED_TRACE(locale);
        for (const ParseCase& c : PARSE_CASES) {
            SCOPED_TRACE(c.reply);
            CSerialData data;
            data.m_ignore_until = wxString::FromUTF8(c.starts);
            data.m_extract_until = wxString::FromUTF8(c.ends);
            double value = 7;
            EXPECT_EQ(data.ParseData(wxString::FromUTF8(c.reply), value), c.result);
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST(CSerialData, ParseDataTakesNaNAsANumber)
{
    CSerialData data;
    data.m_ignore_until = wxT("n");
    double value = 7;
    EXPECT_TRUE(data.ParseData(wxT("v nan g"), value));
    EXPECT_TRUE(std::isnan(value));
}
