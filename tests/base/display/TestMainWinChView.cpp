#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMainWinChView.h"
#include "ZvoTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

std::string Written(CMainWinChView& view)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(view.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// Reads one record into the view; returns what the stream still holds.
std::string ReadInto(CMainWinChView& view, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_EQ(view.ReadFile(in), 0);
    std::string rest;
    char c = 0;
    while (in.Read(&c, 1).LastRead() == 1)
        rest += c;
    return rest;
}

CMainWinChView ViewOf(const std::string& record)
{
    CMainWinChView view;
    ReadInto(view, record);
    return view;
}

Dspl_Channel_info Entry(float weight, int ch, int second)
{
    Dspl_Channel_info entry(ch);
    entry.m_height_weight = weight;
    entry.m_second_ch_index = second;
    return entry;
}

Dspl_Channel_info Meter(int ch, int function, int seconds, int style, float upper, float lower)
{
    Dspl_Channel_info meter(ch);
    meter.m_meter_function = function;
    meter.m_meter_seconds = seconds;
    meter.m_meter_style = style;
    meter.m_upper_limit = upper;
    meter.m_lower_limit = lower;
    return meter;
}

CMainWinChView PopulatedView()
{
    CMainWinChView view;
    view.m_view_name = "ECG: leads I and II";
    view.m_chart_channels = {Entry(1.0f, 3, -1), Entry(0.25f, 70, 130), Entry(0.0f, 255, 0)};
    view.m_voltmeter_channels = {Meter(3, 5, 10, 3, 180.5f, 40.0f), Meter(130, 0, 0, 0, FLT_MAX, -FLT_MAX)};
    view.m_xy_channel_x = 1;
    view.m_xy_channel_y = 2;
    view.m_view_dspl_time = 12.5;
    view.m_show_flags = 0x13;
    view.m_voltmeter_perspective = "layout2|name=meters;caption=Meters|dock_size(2,0,0)=200|";
    return view;
}

void ExpectSameEntries(const std::vector<Dspl_Channel_info>& a, const std::vector<Dspl_Channel_info>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].m_height_weight, b[i].m_height_weight);
        EXPECT_EQ(a[i].m_ch_index, b[i].m_ch_index);
        EXPECT_EQ(a[i].m_second_ch_index, b[i].m_second_ch_index);
        EXPECT_EQ(a[i].m_meter_function, b[i].m_meter_function);
        EXPECT_EQ(a[i].m_meter_seconds, b[i].m_meter_seconds);
        EXPECT_EQ(a[i].m_meter_style, b[i].m_meter_style);
        EXPECT_EQ(a[i].m_upper_limit, b[i].m_upper_limit);
        EXPECT_EQ(a[i].m_lower_limit, b[i].m_lower_limit);
        EXPECT_EQ(a[i].m_p_dspl_channel, nullptr);
        EXPECT_EQ(a[i].m_p_second_dspl_channel, nullptr);
    }
}

void ExpectSameView(const CMainWinChView& back, const CMainWinChView& view)
{
    EXPECT_EQ(back.m_view_name, view.m_view_name);
    ExpectSameEntries(back.m_chart_channels, view.m_chart_channels);
    ExpectSameEntries(back.m_voltmeter_channels, view.m_voltmeter_channels);
    EXPECT_EQ(back.m_xy_channel_x, view.m_xy_channel_x);
    EXPECT_EQ(back.m_xy_channel_y, view.m_xy_channel_y);
    EXPECT_EQ(back.m_view_dspl_time, view.m_view_dspl_time);
    EXPECT_EQ(back.m_show_flags, view.m_show_flags);
    EXPECT_EQ(back.m_voltmeter_perspective, view.m_voltmeter_perspective);
}

const char DEFAULT_VIEW[] = "BEGIN_VIEW: :\n"
                            "    CHART_V2_CHANNEL: 0: \n"
                            "    VOLT_CHANNEL: 0: \n"
                            "    XY_CHANNEL: -1: -1: \n"
                            "    SHOWXY_VOLTMETER: 0\n"
                            "VOLTMETER_PERSPECTIVE_STR\n"
                            "\n"
                            "END_VIEW\n";

}  // namespace

TEST(MainWinChView, ADefaultViewWritesTheShortRecord)
{
    CMainWinChView view;
    EXPECT_EQ(Written(view), DEFAULT_VIEW);
}

TEST(MainWinChView, EntriesAreWrittenWithTheirValues)
{
    CMainWinChView view;
    view.m_chart_channels = {Entry(0.5f, 3, -1)};
    view.m_voltmeter_channels = {Meter(4, 1, 2, 3, 10.0f, -2.5f)};
    const std::string text = Written(view);
    EXPECT_NE(text.find("    CHART_V2_CHANNEL: 1: 0.5000000000000000: 3: -1: \n"), std::string::npos);
    EXPECT_NE(text.find("    VOLT_CHANNEL: 1: 1.0000000000000000: 4: 1: 2: 3: 10.0000000000000000: "
                        "-2.5000000000000000: \n"),
              std::string::npos);
}

TEST(MainWinChView, ARecordRoundTrips)
{
    CMainWinChView view = PopulatedView();
    CMainWinChView back;
    EXPECT_EQ(ReadInto(back, Written(view)), "");
    ExpectSameView(back, view);
}

TEST(MainWinChView, ARecordRoundTripsUnderADecimalCommaLocale)
{
    CMainWinChView view = PopulatedView();
    const std::string plain = Written(view);
    zvotest::ScopedNumericLocale locale("de_DE.UTF-8");
    if (!locale.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    EXPECT_EQ(Written(view), plain);
    CMainWinChView back;
    ReadInto(back, plain);
    ExpectSameView(back, view);
}

// The document reads every record into one view object and keeps a copy after each.
TEST(MainWinChView, RecordsReadInTurnCarryOverWhatTheyDoNotSet)
{
    const std::string stream_text = "NUM_VIEWS 3\n"
                                    "BEGIN_VIEW: First:\n"
                                    "    CHART_V2_CHANNEL: 1: 1.0: 3: -1: \n"
                                    "    VOLT_CHANNEL: 1: 1.0: 3: 5: 0: 0: 1.0: 0.0: \n"
                                    "    XY_CHANNEL: 3: 4: \n"
                                    "    VIEW_DSPL_TIME: 20.0\n"
                                    "    SHOWXY_VOLTMETER: 3\n"
                                    "VOLTMETER_PERSPECTIVE_STR\n"
                                    "first layout\n"
                                    "END_VIEW\n"
                                    "BEGIN_VIEW: Second:\n"
                                    "    CHART_V2_CHANNEL: 1: 1.0: 7: -1: \n"
                                    "END_VIEW\n"
                                    "    CHART_V2_CHANNEL: 1: 1.0: 9: -1: \n"
                                    "END_VIEW\n"
                                    "END_MAIN_VIEWS \n";
    wxMemoryInputStream in(stream_text.data(), stream_text.size());
    CMainWinChView reading;
    std::vector<CMainWinChView> views;
    for (int i = 0; i < 3; ++i) {
        reading.ReadFile(in);
        views.push_back(reading);
    }
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].m_view_name, "First");
    EXPECT_EQ(views[0].m_view_dspl_time, 20.0);
    EXPECT_EQ(views[0].m_show_flags, 3u);
    ASSERT_EQ(views[0].m_voltmeter_channels.size(), 1u);

    EXPECT_EQ(views[1].m_view_name, "Second");
    ASSERT_EQ(views[1].m_chart_channels.size(), 1u);
    EXPECT_EQ(views[1].m_chart_channels[0].m_ch_index, 7);
    EXPECT_TRUE(views[1].m_voltmeter_channels.empty());
    EXPECT_EQ(views[1].m_xy_channel_x, 3);  // taken from the record before
    EXPECT_EQ(views[1].m_xy_channel_y, 4);
    EXPECT_EQ(views[1].m_voltmeter_perspective, "first layout");
    EXPECT_EQ(views[1].m_view_dspl_time, -1.0);
    EXPECT_EQ(views[1].m_show_flags, 0u);

    // A record without its own begin line keeps the name before it.
    EXPECT_EQ(views[2].m_view_name, "Second");
    ASSERT_EQ(views[2].m_chart_channels.size(), 1u);
    EXPECT_EQ(views[2].m_chart_channels[0].m_ch_index, 9);
}

TEST(MainWinChView, ReadingRules)
{
    struct Case
    {
        const char* name;
        const char* lines;
        std::vector<Dspl_Channel_info> charts;
        std::vector<Dspl_Channel_info> meters;
        int xy_x;
        int xy_y;
    };
    const Dspl_Channel_info defaults;
    const Case cases[] = {
        {"old chart line", "CHART_CHANNEL: 2: 1.0: 3: 0.5: 70:\n", {Entry(1.0f, 3, -1), Entry(0.5f, 70, -1)}, {}, -1,
         -1},
        {"two chart lines add up", "CHART_V2_CHANNEL: 1: 1.0: 3: 4: \nCHART_CHANNEL: 1: 2.0: 5:\n",
         {Entry(1.0f, 3, 4), Entry(2.0f, 5, -1)}, {}, -1, -1},
        {"channel clamps", "CHART_V2_CHANNEL: 3: 1.0: 256: 300: 1.0: -5: 255: 1.0: 0: -1: \n",
         {Entry(1.0f, 0, -1), Entry(1.0f, 0, 255), Entry(1.0f, 0, -1)}, {}, -1, -1},
        {"XY clamps", "XY_CHANNEL: 256: 12: \n", {}, {}, -1, 12},
        {"XY missing values", "XY_CHANNEL: 7\n", {}, {}, 7, -1},
        {"meter function 7 and channel 999", "VOLT_CHANNEL: 1: 1.0: 999: 7: 2: 1: 5.0: 1.0: \n", {},
         {Meter(0, 0, 2, 1, 5.0f, 1.0f)}, -1, -1},
        {"second meter ending early", "VOLT_CHANNEL: 2: 1.0: 3: 4: 6: 2: 9.0: 0.5: 1.0: 8: 2\n", {},
         {Meter(3, 4, 6, 2, 9.0f, 0.5f), Meter(8, 2, 0, 0, FLT_MAX, -FLT_MAX)}, -1, -1},
        {"meter with its upper limit only", "VOLT_CHANNEL: 1: 1.0: 3: 4: 6: 2: 9.0\n", {},
         {Meter(3, 4, 6, 2, 9.0f, defaults.m_lower_limit)}, -1, -1},
        {"a second meter line replaces the first", "VOLT_CHANNEL: 1: 1.0: 3: \nVOLT_CHANNEL: 1: 1.0: 4: \n", {},
         {Meter(4, 0, 0, 0, FLT_MAX, -FLT_MAX)}, -1, -1},
        {"count beyond the entries present", "CHART_V2_CHANNEL: 5: 1.0: 3: -1: 0.5: 4\n",
         {Entry(1.0f, 3, -1), Entry(0.5f, 4, -1)}, {}, -1, -1},
        {"huge count", "CHART_V2_CHANNEL: 2000000000: 1.0: 3: -1: \nVOLT_CHANNEL: 2000000000: 1.0: 6: \n",
         {Entry(1.0f, 3, -1)}, {Meter(6, 0, 0, 0, FLT_MAX, -FLT_MAX)}, -1, -1},
        {"count beyond 32 bits", "CHART_V2_CHANNEL: 99999999999: 1.0: 3: -1: \n", {Entry(1.0f, 3, -1)}, {}, -1, -1},
        {"missing values read as replacements", "CHART_V2_CHANNEL: 2: : x: : 2.0\n",
         {Entry(0.0f, 0, -1), Entry(2.0f, 0, -1)}, {}, -1, -1},
        {"no count", "CHART_V2_CHANNEL: \nCHART_V2_CHANNEL: many: 1.0: 3: -1:\n", {}, {}, -1, -1},
        {"counts 0 and below", "CHART_V2_CHANNEL: 0: 1.0: 3: -1: \nCHART_V2_CHANNEL: -2: 1.0: 3: -1: \n", {}, {}, -1,
         -1},
        {"unknown and indented lines", "  HELLO: 1\n\t  XY_CHANNEL: 1: 2: \n", {}, {}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMainWinChView view;
        EXPECT_EQ(ReadInto(view, std::string("BEGIN_VIEW: v:\n") + c.lines + "END_VIEW\nNEXT\n"), "NEXT\n");
        ExpectSameEntries(view.m_chart_channels, c.charts);
        ExpectSameEntries(view.m_voltmeter_channels, c.meters);
        EXPECT_EQ(view.m_xy_channel_x, c.xy_x);
        EXPECT_EQ(view.m_xy_channel_y, c.xy_y);
    }
}

TEST(MainWinChView, AHugeCountReservesOnlyWhatTheLineHolds)
{
    const CMainWinChView view = ViewOf("BEGIN_VIEW: v:\nCHART_V2_CHANNEL: 2000000000: 1.0: 3: -1: \nEND_VIEW\n");
    ASSERT_EQ(view.m_chart_channels.size(), 1u);
    EXPECT_LE(view.m_chart_channels.capacity(), 4u);
}

TEST(MainWinChView, NamesAreTheTextUpToTheLastColon)
{
    struct Case
    {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"BEGIN_VIEW: Pressure:", "Pressure"},
        {"BEGIN_VIEW:   Two words  :", "Two words"},
        {"BEGIN_VIEW: ratio 1:2:", "ratio 1:2"},
        {"BEGIN_VIEW: END_VIEW of the day:", "END_VIEW of the day"},
        {"BEGIN_VIEW: CHART_V2_CHANNEL: 5:", "CHART_V2_CHANNEL: 5"},
        {"BEGIN_VIEW: no closing colon", "no closing colon"},
        {"BEGIN_VIEW: :", ""},
        {"BEGIN_VIEW", ""},
    };
    for (const Case& c : cases) {
        const CMainWinChView view =
            ViewOf(std::string(c.line) + "\nCHART_V2_CHANNEL: 1: 1.0: 3: -1: \nEND_VIEW\n");
        EXPECT_EQ(view.m_view_name, c.name) << c.line;
        EXPECT_EQ(view.m_chart_channels.size(), 1u) << c.line;  // the record went on after its name
    }
    // Such names survive a round trip.
    CMainWinChView view = PopulatedView();
    view.m_view_name = "END_VIEW: a:b";
    CMainWinChView back;
    ReadInto(back, Written(view));
    ExpectSameView(back, view);
}

TEST(MainWinChView, DisplayTimesThatAreNotApplicableAreNotWritten)
{
    for (double time : {0.0, -3.0, -1.0}) {
        CMainWinChView view;
        view.m_view_dspl_time = time;
        const std::string text = Written(view);
        EXPECT_EQ(text.find("VIEW_DSPL_TIME"), std::string::npos) << time;
        CMainWinChView back;
        back.m_view_dspl_time = 5;
        ReadInto(back, text);
        EXPECT_EQ(back.m_view_dspl_time, -1.0);
    }
}

TEST(MainWinChView, AStreamEndingEarlyKeepsWhatWasRead)
{
    CMainWinChView view = ViewOf("BEGIN_VIEW: cut:\n    CHART_V2_CHANNEL: 1: 1.0: 3: -1: \nVOLTMETER_PERSPECTIVE_STR");
    EXPECT_EQ(view.m_view_name, "cut");
    EXPECT_EQ(view.m_chart_channels.size(), 1u);
    EXPECT_EQ(view.m_voltmeter_perspective, "");
    CMainWinChView empty = ViewOf("");
    EXPECT_TRUE(empty.m_chart_channels.empty());
}

TEST(MainWinChView, EntryListOperations)
{
    CMainWinChView view;
    view.m_chart_channels = {Entry(1, 3, -1), Entry(1, 5, 7), Entry(1, 3, -1), Entry(1, -1, -1)};
    view.m_voltmeter_channels = {Meter(3, 0, 0, 0, 1, 0), Meter(-1, 0, 0, 0, 1, 0)};

    EXPECT_EQ(view.HideChannel(3), 0);
    ASSERT_EQ(view.m_chart_channels.size(), 3u);
    EXPECT_EQ(view.m_chart_channels[0].m_ch_index, 5);
    EXPECT_EQ(view.m_chart_channels[1].m_ch_index, 3);  // only the first one goes
    view.HideChannel(42);
    EXPECT_EQ(view.m_chart_channels.size(), 3u);

    EXPECT_EQ(view.GetViewInfo(), "View Info : 5, 7, 3, -1,  And 3, -1,  And xy_channels -1, -1\n");
    EXPECT_EQ(view.UpdateDisplayChannels(), 2);
    EXPECT_EQ(view.m_voltmeter_channels.size(), 1u);

    Dspl_Channel_info same = Meter(3, 0, 0, 0, 99, -99);  // only the limits differ
    EXPECT_FALSE(view.AddVoltmeter(same));
    Dspl_Channel_info other = Meter(3, 0, 5, 0, 1, 0);
    EXPECT_TRUE(view.AddVoltmeter(other));
    EXPECT_EQ(view.m_voltmeter_channels.size(), 2u);

    CDisplayChannel channel(TestDisplayWindow());
    EXPECT_EQ(view.ChangeVoltmeterChannel(9, true, &channel), 0);
    ASSERT_EQ(view.m_voltmeter_channels.size(), 3u);
    const Dspl_Channel_info& added = view.m_voltmeter_channels.back();
    EXPECT_EQ(added.m_ch_index, 9);
    EXPECT_EQ(added.m_p_dspl_channel, &channel);
    EXPECT_EQ(added.m_height_weight, 1.0f);
    EXPECT_EQ(added.m_upper_limit, FLT_MAX);
    view.ChangeVoltmeterChannel(3, false, nullptr);
    ASSERT_EQ(view.m_voltmeter_channels.size(), 2u);
    EXPECT_EQ(view.m_voltmeter_channels[0].m_meter_seconds, 5);

    // Copies keep the resolved pointers; Reset gives the defaults.
    const CMainWinChView copy(view);
    EXPECT_EQ(copy.m_voltmeter_channels.back().m_p_dspl_channel, &channel);
    Dspl_Channel_info entry = copy.m_voltmeter_channels.back();
    entry.Reset();
    EXPECT_EQ(entry.m_ch_index, -1);
    EXPECT_EQ(entry.m_p_dspl_channel, nullptr);
    EXPECT_EQ(entry.m_lower_limit, -FLT_MAX);
}

TEST(MainWinChView, AMeterReadsItsValueThroughItsDisplayChannel)
{
    CChannelUnitsSettings units;
    units.m_display_max = 10;
    units.m_display_min = 0;
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    channel.ReserveDataSize(4, 1);
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f})
        channel.AddData(v);
    TestDisplayWindow().m_value_format_str = "%.2f";
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().SetCursorPositions(0, 3);

    Dspl_Channel_info meter = Meter(0, 3, 0, 0, 1, 0);
    float value = -1;
    float scaled = -1;
    EXPECT_EQ(meter.GetVoltmeterValue(value, scaled, false), "");
    EXPECT_EQ(value, -1);
    meter.m_p_dspl_channel = &channel;
    EXPECT_EQ(meter.GetVoltmeterValue(value, scaled, false), "4.00");
    EXPECT_EQ(value, 4.0f);
    EXPECT_FLOAT_EQ(scaled, 0.4f);
    TestDisplayWindow().m_value_format_str = "%f ";
}
