// The online metabolic graph set-up entry.
#include "COnlineMCGraphSetupData.h"

#include "ZvoCrampedOutput.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the text form of the graph set-up by writing it to memory and reading it back. Written()
// and Read() are the two directions and also expect the return code 0, so a test that uses them
// fails on a stream error too. The tests go from the exact text, through a round trip, to damaged
// input and a stream that runs out of room.
std::string Written(const COnlineMCGraphSetupData& setup)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(setup.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

COnlineMCGraphSetupData Read(const std::string& text)
{
    COnlineMCGraphSetupData setup;
    // Values unlike the defaults and three spare axes: the reader has to replace them all, so
    // leftovers from before the read would show.
    setup.m_time_max = 60;
    setup.m_yaxes.resize(3);
    wxMemoryInputStream in(text.data(), text.size());
    EXPECT_EQ(setup.ReadFile(in), 0);
    return setup;
}

TEST(OnlineMCGraphSetup, TextOfTheEntry)
{
    COnlineMCGraphSetupData setup;
    EXPECT_EQ(Written(setup), "BEGIN_MET_ONLINE_GRAPH_DATA\nMET_GRAPH_TIMEMAX^1800\nMET_GRAPH_WIDTH^500\n"
                              "END_MET_ONLINE_SETUP_DATA\n");
    setup.m_yaxes.resize(1);
    // The fields are maximum, minimum, value index, colour and title.
    EXPECT_NE(Written(setup).find("MET_YAXIS^5.0000000000000000^-5.0000000000000000^0^#000000^Title\n"),
              std::string::npos);
    // The alpha value 0x80 is written as a fourth pair of digits; the default colour above has
    // only three.
    setup.m_yaxes[0].m_colour = CZvoColour(0x12, 0xAB, 0xFF, 0x80);
    setup.m_yaxes[0].m_title = wxT("");
    EXPECT_NE(Written(setup).find("^0^#12ABFF80^\n"), std::string::npos);
}

TEST(OnlineMCGraphSetup, RoundTripUnderAnyLocale)
{
    // This locale uses a decimal comma, while the file must keep the point: 2.5 has to survive
    // both writing and reading.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    COnlineMCGraphSetupData setup;
    setup.m_time_max = 3600;
    setup.m_graph_width = 720;
    setup.m_yaxes.resize(2);
    setup.m_yaxes[0].m_ymax = 2.5f;
    setup.m_yaxes[0].m_value_index = 7;
    // The title holds a keyword of the format; it must not be taken for a width line, which the
    // 720 below would reveal.
    setup.m_yaxes[0].m_title = wxT("VO2 (ml/min) MET_GRAPH_WIDTH");
    setup.m_yaxes[1].m_colour = CZvoColour(200, 10, 0);
    setup.m_yaxes[1].m_title = wxT("");
    const COnlineMCGraphSetupData back = Read(Written(setup));
    EXPECT_EQ(back.m_time_max, 3600);
    EXPECT_EQ(back.m_graph_width, 720);
    ASSERT_EQ(back.m_yaxes.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(back.m_yaxes[k].m_title, setup.m_yaxes[k].m_title);
        EXPECT_EQ(back.m_yaxes[k].m_ymax, setup.m_yaxes[k].m_ymax);
        EXPECT_EQ(back.m_yaxes[k].m_ymin, setup.m_yaxes[k].m_ymin);
        EXPECT_EQ(back.m_yaxes[k].m_value_index, setup.m_yaxes[k].m_value_index);
        EXPECT_EQ(back.m_yaxes[k].m_colour, setup.m_yaxes[k].m_colour);
    }
}

TEST(OnlineMCGraphSetup, ReadingDamagedEntries)
{
    COnlineMCGraphSetupData only_lines = Read("BEGIN_MET_ONLINE_GRAPH_DATA\nEND_MET_ONLINE_SETUP_DATA\n");
    EXPECT_EQ(only_lines.m_time_max, 1800);
    EXPECT_EQ(only_lines.m_graph_width, 500);
    EXPECT_TRUE(only_lines.m_yaxes.empty());
    // Words where numbers belong, a colour that is no colour, a line cut short, no end line.
    const COnlineMCGraphSetupData damaged =
        Read("MET_GRAPH_TIMEMAX^long\nMET_GRAPH_WIDTH^4294967295\nMET_YAXIS^x^1.5^y^red^T\nMET_YAXIS^3");
    EXPECT_EQ(damaged.m_time_max, 1800);
    // 4294967295 is 2^32 - 1, which becomes -1 in a signed 32-bit number.
    EXPECT_EQ(damaged.m_graph_width, -1);
    ASSERT_EQ(damaged.m_yaxes.size(), 2u);
    // A field that is no number keeps its default, and the fields after it are still read: "x"
    // leaves 5, then 1.5 is taken.
    EXPECT_EQ(damaged.m_yaxes[0].m_ymax, 5.0f);
    EXPECT_EQ(damaged.m_yaxes[0].m_ymin, 1.5f);
    EXPECT_EQ(damaged.m_yaxes[0].m_value_index, 0);
    EXPECT_EQ(damaged.m_yaxes[0].m_colour, CZvoColour(0, 0, 0));
    EXPECT_EQ(damaged.m_yaxes[1].m_ymax, 3.0f);
    // The line ends after its first number; the missing title becomes empty, not the default
    // "Title".
    EXPECT_EQ(damaged.m_yaxes[1].m_title, "");
    EXPECT_TRUE(Read("").m_yaxes.empty());
}

TEST(OnlineMCGraphSetup, WriterReportsAStreamThatFails)
{
    COnlineMCGraphSetupData setup;
    setup.m_yaxes.resize(4);
    const size_t whole = Written(setup).size();
    // No room at all, room that ends inside the second line, and room one byte short: even a
    // failure at the very end must be reported.
    for (size_t room : {size_t{0}, size_t{30}, whole - 1}) {
        SCOPED_TRACE(room);
        zvotest::CrampedOutput out(room);
        EXPECT_EQ(setup.WriteFile(out), 28);
    }
}

} // namespace
