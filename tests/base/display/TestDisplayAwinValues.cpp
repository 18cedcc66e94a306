#include "CDisplayChannel.h"
#include "CMark.h"
#include "DisplayChannelTestSupport.h"
#include "FN_STRUCT.h"
#include "MarkType.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/arrstr.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using zvodisplaytest::DisplayChannelTest;
using zvodisplaytest::Fill;
using zvodisplaytest::MakeUnits;

namespace {

std::vector<FN_STRUCT> AwinTestList(std::initializer_list<std::pair<int, int>> entries)
{
    std::vector<FN_STRUCT> list;
    for (const auto& e : entries) {
        FN_STRUCT fn;
        fn.category_index = e.first;
        fn.subtype_index = e.second;
        list.push_back(fn);
    }
    return list;
}

// Every function of the catalogue, in catalogue order.
std::vector<FN_STRUCT> AwinWholeCatalogue()
{
    std::vector<FN_STRUCT> list;
    const int sizes[] = {22, 5, 6, 3};
    for (int c = 0; c < 4; ++c)
        for (int f = 0; f < sizes[c]; ++f)
            list.push_back(AwinTestList({{c, f}})[0]);
    return list;
}

std::vector<std::string> AwinTexts(const wxArrayString& texts)
{
    std::vector<std::string> out;
    for (const wxString& t : texts)
        out.push_back(t.ToStdString());
    return out;
}

CMark AwinMark(long display_index, int channel, const char* text, MARK_TYPE type = MARK_TYPE(0))
{
    CMark mark;
    mark.m_display_index = display_index;
    mark.m_channel = channel;
    mark.m_text = text;
    mark.m_type = type;
    return mark;
}

class AwinValuesTest : public DisplayChannelTest
{
protected:
    void SetUp() override
    {
        DisplayChannelTest::SetUp();
        TestDisplayWindow().m_value_format_str = "%.3f";
        TestDisplayWindow().m_awin_baseline = 0;
    }
    void TearDown() override
    {
        TestDisplayWindow().m_awin_baseline = 0;
        DisplayChannelTest::TearDown();
    }
    // The row over the given values with the list, the cursors at c1 and c2 and times 1.5
    // and 1.53 seconds.
    std::vector<std::string> Row(CDisplayChannel& channel, std::vector<FN_STRUCT>& list, long c1, long c2)
    {
        TestDisplayWindow().p_awin_fn_struct_vector = &list;
        TestDisplayWindow().m_cursor1_point_index = c1;
        TestDisplayWindow().m_cursor2_point_index = c2;
        wxArrayString texts;
        channel.GetAwinValueVector(1.5, 1.53, 0, nullptr, texts);
        return AwinTexts(texts);
    }
    CChannelUnitsSettings m_units = MakeUnits(10, -10);
};

} // namespace

TEST_F(AwinValuesTest, EveryFunctionOfTheCatalogue)
{
    CDisplayChannel channel(TestDisplayWindow(), 2, 1, &m_units, nullptr);
    channel.m_units = "mV";
    Fill(channel, {2, 4, -1, 3, 5, 3, 4, -2, 6, 1});
    TestDisplayWindow().m_current_display_speed = 100;
    std::vector<CMark> marks = {
        AwinMark(2, -1, "before"),       AwinMark(3, -1, "a"), AwinMark(5, channel.m_mapped_index, "b"),
        AwinMark(5, 2, "other channel"), AwinMark(6, -1, "c"), AwinMark(7, -1, "after")};
    TestDisplayWindow().p_mark_vector = &marks;
    std::vector<FN_STRUCT> list = AwinWholeCatalogue();
    // Region 3, 5, 3, 4 from the value 3 at cursor 1, which is also the baseline.
    const std::vector<std::string> expect = {
        "3.000", "4.000", "1.500 sec", "1.530 sec", "1.000", "0.030", "5.000", "3.000", "3.750", "2.000", "abc", "mV",
        "3.841", "0.957", "0.000", "1.510 sec", "1.500 sec", "2.000", "0.000", "0.010", "0.000", "3.000",
        // Derivative: at the cursors, then the smoothed slopes 0, 22.2, 22.2, 33.3.
        "200.000", "100.000", "33.333", "0.000", "19.444",
        // Integral(Area).
        "0.030", "0.030", "0.115", "0.115", "0.010", "0.010",
        // NIBP.
        "3.000", "4.000", "4.500"};
    EXPECT_EQ(Row(channel, list, 3, 6), expect);
}

TEST_F(AwinValuesTest, BaselineWindowSeedsMaximumAndMinimum)
{
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &m_units, nullptr);
    Fill(channel, {10, 10, 5, 3, 4});
    TestDisplayWindow().m_current_display_speed = 100;
    std::vector<FN_STRUCT> list = AwinTestList({{0, 21}, {0, 6}, {0, 15}, {0, 19}, {0, 7}, {0, 17}, {2, 2}});
    // Without a baseline window B is the value at cursor 1; the trapezoid Int.
    EXPECT_EQ(Row(channel, list, 2, 4),
              (std::vector<std::string>{"5.000", "5.000", "1.500 sec", "0.000", "3.000", "0.000", "0.075"}));
    // Two points before cursor 1 at 10: the maximum stays the seed at offset 0.
    TestDisplayWindow().m_awin_baseline = 0.02f;
    EXPECT_EQ(Row(channel, list, 2, 4),
              (std::vector<std::string>{"10.000", "10.000", "1.500 sec", "0.000", "3.000", "0.000", "0.050"}));
    // A window longer than the values before cursor 1 takes what there is.
    TestDisplayWindow().m_awin_baseline = 5;
    EXPECT_EQ(Row(channel, list, 2, 4)[0], "10.000");
}

TEST_F(AwinValuesTest, ZeroCrossingsAndSmoothedSlope)
{
    std::vector<FN_STRUCT> crossings = AwinTestList({{0, 14}});
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{-1, 1, -1, 1}, "2.000"}, {{1, 2, 3}, "0.000"}, {{-1, -2}, "0.000"}, {{0, 1, 0, 2}, "2.000"}};
    for (const auto& c : cases) {
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &m_units, nullptr);
        channel.ReserveDataSize(static_cast<int>(c.first.size()), 1);
        for (float v : c.first)
            channel.AddData(v);
        EXPECT_EQ(Row(channel, crossings, 0, static_cast<long>(c.first.size()) - 1)[0], c.second);
    }

    // A ramp at 1000 points per second: the slope reaches 1000 from the sixth point on.
    CDisplayChannel ramp(TestDisplayWindow(), 0, 0, &m_units, nullptr);
    Fill(ramp, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    TestDisplayWindow().m_current_display_speed = 1000;
    std::vector<FN_STRUCT> slopes = AwinTestList({{1, 2}, {1, 3}, {1, 0}, {1, 1}});
    EXPECT_EQ(Row(ramp, slopes, 0, 9), (std::vector<std::string>{"1000.000", "0.000", "1000.000", "1000.000"}));
    // Over the first five points the slope stays below 1000: 0, 111, 333, 667, 889.
    std::vector<FN_STRUCT> early = AwinTestList({{1, 2}, {1, 4}});
    EXPECT_EQ(Row(ramp, early, 0, 4), (std::vector<std::string>{"888.889", "400.000"}));
}

TEST_F(AwinValuesTest, BadEntriesDecimalsAndCursorLimits)
{
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &m_units, nullptr);
    Fill(channel, {1, 2, 3, 4, 5});
    std::vector<FN_STRUCT> list = AwinTestList({{0, 0}, {0, 1}, {7, 0}, {0, 30}, {-1, 0}, {1, -1}});
    EXPECT_EQ(Row(channel, list, 1, 3), (std::vector<std::string>{"2.000", "4.000", "-", "-"}));

    // Decimals of the times by display speed.
    std::vector<FN_STRUCT> times = AwinTestList({{0, 2}});
    const std::pair<float, const char*> speeds[] = {
        {999, "1.500 sec"}, {1000, "1.5000 sec"}, {2000, "1.5000 sec"}, {10000, "1.50000 sec"}};
    for (const auto& s : speeds) {
        TestDisplayWindow().m_current_display_speed = s.first;
        EXPECT_EQ(Row(channel, times, 1, 3)[0], s.second);
    }
    TestDisplayWindow().m_current_display_speed = 100;

    // Cursor 1 outside the values held: no texts at all.
    EXPECT_TRUE(Row(channel, list, -1, 3).empty());
    EXPECT_TRUE(Row(channel, list, 5, 6).empty());
    // Cursor 2 past the values: its value reads 0 and the scan stops at the last value.
    std::vector<FN_STRUCT> past = AwinTestList({{0, 1}, {0, 6}, {0, 8}, {1, 1}, {0, 13}});
    EXPECT_EQ(Row(channel, past, 2, 40), (std::vector<std::string>{"0.000", "5.000", "4.000", "0.000", "1.000"}));
    // Cursor 2 before cursor 1: an empty scan.
    std::vector<FN_STRUCT> empty = AwinTestList({{0, 8}, {0, 12}, {0, 13}, {1, 4}, {0, 6}});
    EXPECT_EQ(Row(channel, empty, 3, 1), (std::vector<std::string>{"0.000", "0.000", "0.000", "0.000", "4.000"}));
    // No function list: nothing.
    TestDisplayWindow().p_awin_fn_struct_vector = nullptr;
    wxArrayString texts;
    channel.GetAwinValueVector(0, 0, 0, nullptr, texts);
    EXPECT_TRUE(texts.empty());
}

TEST_F(AwinValuesTest, StdDevOfAFlatRegionIsZeroNotNaN)
{
    TestDisplayWindow().m_value_format_str = "%.9f";
    std::vector<FN_STRUCT> list = AwinTestList({{0, 13}});
    // Long flat regions of values with full mantissas: the sums no longer hold exactly, and
    // the spread may round to either side of 0.
    for (float level : {0.3333333f, 0.1f, 12345.678f, -7.7777777f}) {
        SCOPED_TRACE(level);
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &m_units, nullptr);
        const int n = 1 << 20;
        channel.ReserveDataSize(n, 1);
        for (int i = 0; i < n; ++i)
            channel.AddData(level);
        const std::vector<std::string> row = Row(channel, list, 0, n - 1);
        ASSERT_EQ(row.size(), 1u);
        double value = -1;
        ASSERT_TRUE(wxString(row[0]).ToCDouble(&value)) << row[0];
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1e-3 * std::fabs(level));
    }
}

// ---- Artifact regions.

TEST_F(AwinValuesTest, ArtifactRegionTable)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<long, MARK_TYPE>> marks;
        bool expect;
    };
    const Case cases[] = {
        {"begins before, ends after", {{50, MARK_ARTIFACT_BEGIN}, {250, MARK_ARTIFACT_END}}, true},
        {"ends before the region", {{50, MARK_ARTIFACT_BEGIN}, {80, MARK_ARTIFACT_END}}, false},
        {"a begin inside", {{150, MARK_ARTIFACT_BEGIN}}, true},
        {"an end inside", {{200, MARK_ARTIFACT_END}}, true},
        {"an end after without a begin", {{250, MARK_ARTIFACT_END}}, false},
        {"after the region", {{210, MARK_ARTIFACT_BEGIN}, {260, MARK_ARTIFACT_END}}, false},
        {"a plain mark inside", {{150, MARK_TYPE(0)}}, false},
        {"none", {}, false},
    };
    // A stimulator output: its index in its type (2) is not its mapped index (67).
    CDisplayChannel channel(TestDisplayWindow(), 2, 1, &m_units, nullptr);
    ASSERT_EQ(channel.m_mapped_index, 67);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int owner : {67, -1}) {
            std::vector<CMark> marks;
            for (const auto& m : c.marks)
                marks.push_back(AwinMark(m.first, owner, "", m.second));
            TestDisplayWindow().p_mark_vector = &marks;
            EXPECT_EQ(channel.DoesRegionContainArtifact(100, 200), c.expect);
        }
        // The same marks on analog input 2 (mapped 2) are another channel's.
        std::vector<CMark> others;
        for (const auto& m : c.marks)
            others.push_back(AwinMark(m.first, 2, "", m.second));
        TestDisplayWindow().p_mark_vector = &others;
        EXPECT_FALSE(channel.DoesRegionContainArtifact(100, 200));
    }
    TestDisplayWindow().p_mark_vector = nullptr;
    EXPECT_FALSE(channel.DoesRegionContainArtifact(100, 200));
}

TEST_F(AwinValuesTest, MaximaOfAPulseTrain)
{
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &m_units, nullptr);
    // Range -10 .. 10; pulses of height 6 with their peaks at 12, 32 and 52.
    std::vector<float> values(64, 0.0f);
    for (int peak : {12, 32, 52}) {
        values[peak - 2] = 2;
        values[peak - 1] = 4;
        values[peak] = 6;
        values[peak + 1] = 3;
    }
    channel.ReserveDataSize(static_cast<int>(values.size()), 1);
    for (float v : values)
        channel.AddData(v);
    std::vector<int> indices;
    // Thresholds at 0.55 and 0.6 of the span: 1 and 2 in units.
    channel.FindMaxIndices(0.55f, 0.6f, &indices);
    EXPECT_EQ(indices, (std::vector<int>{12, 32, 52}));
    // Thresholds above every pulse find nothing.
    channel.FindMaxIndices(0.9f, 0.95f, &indices);
    EXPECT_TRUE(indices.empty());
    channel.FindMaxIndices(0.55f, 0.6f, nullptr);
}
