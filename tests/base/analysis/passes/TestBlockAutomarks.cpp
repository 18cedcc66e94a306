// The peak-analysis automark pass on one block: window starts and stops by marks, block
// start and crossings with offsets of both signs, the marks at the peaks, the report rows
// with their separators, precisions and parameter bits, the slope times, and a walk that
// cannot repeat a window; the lactate marks.
#include "../../data/BlockFixtures.h"
#include "CAutoMarkData.h"
#include "CBlock.h"
#include "CDisplaySettings.h"
#include "CZvoPeakParameters.h"
#include "ZvoRecordText.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Samples per second of the pulse block. Offsets in the settings are in seconds, so 0.1 is 10
// samples here; the expected marks are sample indices.
constexpr double RATE = 100;

// 5 s at 100/s: 0, and a pulse to 10 from 0.2 s to 0.3 s of every second.
std::unique_ptr<CBlock> PulseBlock()
{
    auto block = std::make_unique<CBlock>(0);
    block->m_acq_settings = zvotest::Settings(1, 0, 0, {0});
    block->m_acq_settings.m_speed = RATE;
    block->m_acq_settings.m_num_points = 500;
    block->SetupDataChannels();
    // The signal rises at 20, 120, 220, 320 and 420 and falls at 30, 130, 230, 330 and 430. The
    // expected positions in the tests below follow from these ten edges, so changing the pulse
    // means working them out again.
    for (int i = 0; i < 500; ++i)
        block->m_analog_channels[0].AppendToOfflineDisplayData(i % 100 >= 20 && i % 100 < 30 ? 10 : 0);
    // A copy, so the document settings handed to the update are a separate object from the block's
    // own.
    CAcquisitionSettings document = block->m_acq_settings;
    block->UpdateChannelData(document, nullptr);
    return block;
}

// Builds the data for a pass already under way: the ready and start-found bits are set, so the
// walk can be called directly with a stretch. The kinds, as the cases below use them, are 0 for a
// mark, 1 for the block start, 2 for a rising and 3 for a falling crossing; a stop kind of 4
// counts from the window's start.
CAutoMarkData AutomarkSettings(int start_kind, double start_offset, int stop_kind, double stop_offset)
{
    CAutoMarkData data;
    data.m_channel = 0;
    data.m_peak_number = 1;
    // Halfway between the baseline 0 and the pulse 10, so each pulse edge is one clear crossing:
    // sample 19 holds 0 and sample 20 holds 10, and the rise is found at 20.
    data.m_start_level = 5;
    data.m_stop_level = 5;
    data.m_mark_flags = CAutoMarkData::READY | CAutoMarkData::START_FOUND | CAutoMarkData::MARK_MAXIMUM;
    // The order is positional: start kind, start offset, stop kind, stop offset, then five more
    // numbers that stay the same in these tests. The kinds are stored as doubles beside the
    // offsets.
    data.m_selection_settings = {
        static_cast<double>(start_kind), start_offset, static_cast<double>(stop_kind), stop_offset, 0, 0, 75, 50, 25};
    return data;
}

// The samples of the marks whose text begins with prefix.
std::vector<int64_t> MarksAt(const CBlock& block, const wxString& prefix)
{
    // Keeps the order of the block's mark list and keeps duplicates, so several windows whose
    // marks fall on one sample still count one by one. A prefix is enough because the test's own
    // marks, such as "go 1", begin differently.
    std::vector<int64_t> at;
    for (const CMark& mark : block.m_marks) {
        if (mark.m_text.StartsWith(prefix))
            at.push_back(mark.m_sample_index);
    }
    return at;
}

TEST(BlockAutomarks, WindowsFoundByTheirStartAndStopKinds)
{
    struct Case
    {
        const char* what;
        int start_kind;
        double start_offset;
        int stop_kind;
        double stop_offset;
        std::vector<int64_t> maxima;
    };
    // The maximum is the first sample that reaches the top value. A window from 25 to 120
    // therefore gives 25, since the pulse is still at 10 there, and a flat window from 60 to 80
    // gives its first sample, 60. In the case with the 0.8 s stop, the rise at 420 would end at
    // 500, the block's end, so only four windows remain.
    const Case cases[] = {
        {"rising to falling crossings", 2, 0, 3, 0, {20, 120, 220, 320, 420}},
        {"from 0.1 s before each rise for 0.3 s", 2, -0.1, 4, 0.3, {20, 120, 220, 320, 420}},
        {"from the marks to the next falling crossing", 0, 0, 3, 0, {120, 320}},
        {"from the marks to the next mark", 0, 0, 0, 0, {120}},
        {"one window from the block start", 1, 0, 4, 0.5, {20}},
        {"block start as the stop too", 1, 0.1, 1, 0.35, {20}},
        // Each window runs to the next rise, so the next start is the rise after that.
        {"from 0.05 s after each rise to the next rise", 2, 0.05, 2, 0, {25, 225}},
        {"from each fall to the next rise and 0.05 s on", 3, 0, 2, 0.05, {120, 220, 320, 420}},
        {"from each fall, back 0.1 s, to the next fall", 3, -0.1, 3, 0, {20, 120, 220, 320, 420}},
        {"from each rise to 0.05 s before the next fall", 2, 0, 3, -0.05, {20, 120, 220, 320, 420}},
        {"from the marks, back 0.5 s, to 0.2 s after that", 0, -0.5, 4, 0.2, {60, 260}},
        {"a window that would end at the end of the block is not measured", 2, 0, 4, 0.8, {20, 120, 220, 320}},
        // Windows that end before their starts: the walk would find the same start again
        // and again if the next start search began where the window ended.
        {"a negative stop offset at the window start", 0, 0, 4, -0.5, {0, 0}},
        {"a negative start offset with a stop at the window start", 0, -0.6, 4, 0.2, {50, 250}},
        {"crossings with a stop before the start", 2, 0, 4, -0.05, {0, 0, 0, 0, 0}},
        {"a negative stop offset after the next mark", 0, 0, 0, -2.5, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh block for every case, because the pass adds its peak marks to the block it
        // measures and they would show up in the next case.
        std::unique_ptr<CBlock> block = PulseBlock();
        block->AddMark(wxT("go 1"), 110L, -1);
        // This mark matches neither selection text, so a window from 110 to the next mark must
        // pass over 200 and end at 310. No matching mark follows 310, which is why that case
        // yields a single window.
        block->AddMark(wxT("other"), 200L, -1);
        block->AddMark(wxT("go 2"), 310L, -1);
        CAutoMarkData data = AutomarkSettings(c.start_kind, c.start_offset, c.stop_kind, c.stop_offset);
        // The start text and the stop text, parted by "^^". Both marks "go 1" and "go 2" are found
        // by the shorter "go".
        data.m_selection_texts = wxT("go^^go");
        wxString report;
        // Starts as true so that the check for false proves the pass itself cleared it.
        bool flag = true;
        EXPECT_EQ(block->AddMaxRespAutomarks(data, report, 0, 500, CDisplaySettings(), flag), 0);
        EXPECT_FALSE(flag);
        EXPECT_EQ(MarksAt(*block, "Peak_Max#"), c.maxima);
        // The number goes up once per measured window, empty ones included, and is left in the
        // data at the next free value: five windows starting from 1 leave 6.
        EXPECT_EQ(data.m_peak_number, 1 + static_cast<int>(c.maxima.size()));
        EXPECT_TRUE(report.empty());
    }
}

TEST(BlockAutomarks, ReportRowsFollowTheParameterOrder)
{
    std::unique_ptr<CBlock> block = PulseBlock();
    CAutoMarkData data = AutomarkSettings(2, -0.1, 4, 0.3);
    data.m_mark_flags |= CAutoMarkData::MARK_MINIMUM;
    data.m_parameter_mask = CAutoMarkData::LATENCY | CAutoMarkData::MAX_AMPLITUDE;
    CDisplaySettings display;
    display.m_data_separator = 1;
    display.m_data_precision = 3;
    wxString report;
    bool flag = true;
    // The rises at 20 and 120 give the windows 10 to 40 and 110 to 140. The rise at 220 would need
    // samples up to 240, but the stretch stops at 230, so two rows are expected.
    block->AddMaxRespAutomarks(data, report, 0, 230, display, flag);

    const std::deque<float>& samples = *block->m_display_data[0];
    wxString expected = "Peak#\tMax Amplitude\tLatency\t\n";
    for (int k = 0; k < 2; ++k) {
        const int ws = 10 + 100 * k;
        // The expected values come from the same peak calculation given the same 30 samples, so
        // this checks which window and which column are reported. The literal 10.000 further down
        // is the check that does not depend on that class.
        const CZvoPeakParameters peak(samples, 30, &data.m_selection_settings, RATE, ws);
        // Latency is held in samples and reported in seconds, hence the division by the rate. Each
        // value is followed by a blank before the separator.
        expected += wxString::Format("%d\t%.3f \t%.3f \t\n", k + 1, peak.m_max_amplitude,
                                     static_cast<double>(peak.m_latency) / RATE);
    }
    EXPECT_EQ(report, expected);
    EXPECT_TRUE(report.Contains("1\t10.000 \t"));
    // The baseline is flat at 0, so the minimum falls on the first sample of each window, which
    // also shows where the windows begin.
    EXPECT_EQ(MarksAt(*block, "Peak_Min#"), (std::vector<int64_t>{10, 110}));
    // The third window would end at the end of the stretch.
    EXPECT_EQ(data.m_peak_number, 3);
}

TEST(BlockAutomarks, AWindowEndingBeforeItsStartCannotRepeat)
{
    // Each window ends 0.5 s before the mark that starts it: the next start is looked
    // for after that mark.
    std::unique_ptr<CBlock> block = PulseBlock();
    // With a stop offset of -0.5 s the windows run from 100 back to 50, from 250 to 200 and from
    // 400 to 350. A search resuming at 50 would meet the mark at 100 again and the walk would not
    // end.
    for (long at : {100L, 250L, 400L})
        block->AddMark(wxT("S"), at, -1);
    CAutoMarkData data = AutomarkSettings(0, 0, 4, -0.5);
    data.m_selection_texts = wxT("S^^S");
    wxString report;
    bool flag = false;
    block->AddMaxRespAutomarks(data, report, 0, 500, CDisplaySettings(), flag);
    // Empty windows: the marks fall on the block's first sample.
    EXPECT_EQ(MarksAt(*block, "Peak_Max#"), (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(data.m_peak_number, 4);

    // A start kind that keeps the position: one window, then the walk ends.
    std::unique_ptr<CBlock> other = PulseBlock();
    // Kind 7 is none of the start kinds used above, and the position stays at 50. The stop is then
    // 50 - 50 = 0, and since the start cannot move on, the number rises just once, from 1 to 2.
    CAutoMarkData stay = AutomarkSettings(7, 0, 4, -0.5);
    other->AddMaxRespAutomarks(stay, report, 50, 500, CDisplaySettings(), flag);
    EXPECT_EQ(stay.m_peak_number, 2);
}

TEST(BlockAutomarks, ReportValuesForEachSeparatorAndPrecision)
{
    // One window from 0.1 s before the first rise for 0.3 s: the pulse of 10 over a
    // baseline of 0.
    struct Case
    {
        int separator;
        int precision;
        const char* header;
        const char* values;
    };
    // Separator 9 gives the same tabs as 1, and a precision of -3 the same text as 0. With
    // separator 0 a value is followed by five blanks: its own and the four of the separator.
    const Case cases[] = {
        {0, 3, "Peak#    Max Amplitude    Min Amplitude    ", "7    10.000     0.000     "},
        {1, 0, "Peak#\tMax Amplitude\tMin Amplitude\t", "7\t10 \t0 \t"},
        {2, 1, "Peak#, Max Amplitude, Min Amplitude, ", "7, 10.0 , 0.0 , "},
        {3, 6, "Peak#; Max Amplitude; Min Amplitude; ", "7; 10.000000 ; 0.000000 ; "},
        {4, 2, "Peak#: Max Amplitude: Min Amplitude: ", "7: 10.00 : 0.00 : "},
        {9, 2, "Peak#\tMax Amplitude\tMin Amplitude\t", "7\t10.00 \t0.00 \t"},
        {1, -3, "Peak#\tMax Amplitude\tMin Amplitude\t", "7\t10 \t0 \t"},
    };
    // The decimal sign must stay a point whatever the numeric locale, so the same expected texts
    // serve for each one.
    zvotest::InEachNumericLocale([&](const char* locale) {
        for (const Case& c : cases) {
            SCOPED_TRACE(wxString::Format("separator %d, precision %d, %s", c.separator, c.precision, locale));
            std::unique_ptr<CBlock> block = PulseBlock();
            CAutoMarkData data = AutomarkSettings(1, 0.1, 4, 0.3);
            // Starting at 7 shows that the first column is the running number from the data and
            // not a count of the rows in this report.
            data.m_peak_number = 7;
            data.m_parameter_mask = CAutoMarkData::MIN_AMPLITUDE | CAutoMarkData::MAX_AMPLITUDE;
            CDisplaySettings display;
            display.m_data_separator = c.separator;
            display.m_data_precision = c.precision;
            wxString report;
            bool flag = true;
            block->AddMaxRespAutomarks(data, report, 0, 500, display, flag);
            EXPECT_EQ(report, wxString(c.header) + "\n" + c.values + "\n");
        }
    });
}

TEST(BlockAutomarks, EachParameterHasABitOfItsOwn)
{
    const std::pair<uint32_t, const char*> parameters[] = {
        {CAutoMarkData::MAX_AMPLITUDE, "Max Amplitude"},
        {CAutoMarkData::MIN_AMPLITUDE, "Min Amplitude"},
        {CAutoMarkData::MAX_MIN_AMPLITUDE, "Max-Min Amplitude"},
        {CAutoMarkData::MID_AMPLITUDE, "Mid Amplitude"},
        {CAutoMarkData::LOW_WIDTH, "Low Width"},
        {CAutoMarkData::MID_WIDTH, "Mid Width"},
        {CAutoMarkData::TOP_WIDTH, "Top Width"},
        {CAutoMarkData::LATENCY, "Latency"},
        {CAutoMarkData::RISE_TIME, "Rise Time"},
        {CAutoMarkData::FALL_TIME, "Fall Time"},
        {CAutoMarkData::LEADING_SLOPE, "Leading Slope"},
        {CAutoMarkData::TRAILING_SLOPE, "Trailing Slope"},
        {CAutoMarkData::MAX_SLOPE, "Max Slope"},
        {CAutoMarkData::MIN_SLOPE, "Min Slope"},
        {CAutoMarkData::TIME_AT_MAX_SLOPE, "Time at Max Slope"},
        {CAutoMarkData::TIME_AT_MIN_SLOPE, "Time at Min Slope"},
    };
    // Collects the bits seen so far. A bit that is already in it would mean two parameters share
    // one, and the check before the update catches that.
    uint32_t all = 0;
    wxString every = "Peak#\t";
    for (const auto& [bit, label] : parameters) {
        SCOPED_TRACE(label);
        EXPECT_EQ(all & bit, 0u);
        all |= bit;
        // The header for the full mask is built in the order of the table, so the table must list
        // the parameters in the order the report prints them.
        every += wxString(label) + "\t";
        std::unique_ptr<CBlock> block = PulseBlock();
        CAutoMarkData data = AutomarkSettings(1, 0, 4, 0.5);
        data.m_parameter_mask = bit;
        wxString report;
        bool flag = true;
        block->AddMaxRespAutomarks(data, report, 0, 500, CDisplaySettings(), flag);
        EXPECT_EQ(report.BeforeFirst('\n'), "Peak#\t" + wxString(label) + "\t");
    }
    // Sixteen separate bits that together fill the lower 16 leave no gap between them.
    EXPECT_EQ(all, 0xFFFFu);
    // All sixteen, in the dialog's order.
    std::unique_ptr<CBlock> block = PulseBlock();
    CAutoMarkData data = AutomarkSettings(1, 0, 4, 0.5);
    data.m_parameter_mask = all;
    wxString report;
    bool flag = true;
    block->AddMaxRespAutomarks(data, report, 0, 500, CDisplaySettings(), flag);
    EXPECT_EQ(report.BeforeFirst('\n'), every);
    // One window gives one row with 17 tabs: one after the peak number and one after each of the
    // 16 values.
    EXPECT_EQ(report.AfterFirst('\n').Freq('\t'), 17u);
}

TEST(BlockAutomarks, SlopeTimesCountFromTheWindowsFirstSample)
{
    // The pass begins at the start mark at 2.5 s; the windows from 0.1 s before each rise.
    std::unique_ptr<CBlock> block = PulseBlock();
    CAutoMarkData data = AutomarkSettings(2, -0.1, 4, 0.3);
    data.m_parameter_mask = CAutoMarkData::TIME_AT_MAX_SLOPE | CAutoMarkData::TIME_AT_MIN_SLOPE;
    CDisplaySettings display;
    display.m_data_separator = 1;
    display.m_data_precision = 6;
    wxString report;
    bool flag = true;
    // From 250 on, the first rise is at 320, so the two windows begin at 310 and 410 and are
    // numbered 1 and 2. Times counted from the pass start at 250 would be 0.6 s too large in the
    // first row.
    block->AddMaxRespAutomarks(data, report, 250, 500, display, flag);

    wxString expected = "Peak#\tTime at Max Slope\tTime at Min Slope\t\n";
    for (int k = 0; k < 2; ++k) {
        const CZvoPeakParameters peak(*block->m_display_data[0], 30, &data.m_selection_settings, RATE, 310 + 100 * k);
        // The rise lies 0.1 s and the fall 0.2 s into each window.
        EXPECT_NEAR(static_cast<double>(peak.m_max_slope_time) / RATE, 0.1, 0.03);
        EXPECT_NEAR(static_cast<double>(peak.m_min_slope_time) / RATE, 0.2, 0.03);
        expected += wxString::Format("%d\t%.6f \t%.6f \t\n", k + 1, static_cast<double>(peak.m_max_slope_time) / RATE,
                                     static_cast<double>(peak.m_min_slope_time) / RATE);
    }
    EXPECT_EQ(report, expected);
}

TEST(BlockAutomarks, AChannelTheBlockLacksGivesTheHeaderAlone)
{
    // Two indices past the block's only channel and one below zero. The call still returns 0,
    // clears the flag and writes the header, but places no mark and leaves the peak number alone.
    for (int channel : {5, -1, 300}) {
        SCOPED_TRACE(channel);
        std::unique_ptr<CBlock> block = PulseBlock();
        CAutoMarkData data = AutomarkSettings(1, 0, 4, 0.5);
        data.m_channel = channel;
        data.m_parameter_mask = CAutoMarkData::MAX_AMPLITUDE;
        wxString report;
        bool flag = true;
        EXPECT_EQ(block->AddMaxRespAutomarks(data, report, 0, 500, CDisplaySettings(), flag), 0);
        EXPECT_FALSE(flag);
        EXPECT_EQ(report, "Peak#\tMax Amplitude\t\n");
        EXPECT_TRUE(block->m_marks.empty());
        EXPECT_EQ(data.m_peak_number, 1);
    }
}

TEST(BlockAutomarks, TheBlockPassFindsItsStretchBetweenTheMarks)
{
    std::unique_ptr<CBlock> block = PulseBlock();
    block->AddMark(wxT("start"), 100L, -1);
    block->AddMark(wxT("stop"), 325L, -1);
    CAutoMarkData data = AutomarkSettings(2, 0, 3, 0);
    // Replaces the bits set by the helper: without the start-found bit the pass has to meet the
    // start mark itself.
    data.m_mark_flags = CAutoMarkData::READY | CAutoMarkData::MARK_MAXIMUM;
    // The marks are named by their ids, so they must be added to the block before the data can
    // refer to them.
    data.m_start_mark = block->m_marks[0].m_mark_id;
    data.m_stop_mark = block->m_marks[1].m_mark_id;
    wxString report;
    bool flag = true;
    EXPECT_EQ(block->AddAutomarks(data, report, CDisplaySettings(), flag), 0);
    // Between 100 and 325 lie the rises at 120, 220 and 320, but the last pulse falls at 330,
    // after the stop mark, so its window is not measured.
    EXPECT_EQ(MarksAt(*block, "Peak_Max#"), (std::vector<int64_t>{120, 220}));
    // The pass records its progress in the data, and a later call with the same data goes on from
    // these bits.
    EXPECT_TRUE(data.Has(CAutoMarkData::START_FOUND));
    EXPECT_TRUE(data.Has(CAutoMarkData::STOP_FOUND));
    // Once the stop mark was met nothing more happens.
    EXPECT_EQ(block->AddAutomarks(data, report, CDisplaySettings(), flag), 0);
    EXPECT_EQ(MarksAt(*block, "Peak_Max#").size(), 2u);

    // Without the ready bit, or before the start mark was met, nothing is measured.
    for (uint32_t flags : {0u, static_cast<uint32_t>(CAutoMarkData::READY)}) {
        std::unique_ptr<CBlock> idle = PulseBlock();
        CAutoMarkData not_started = AutomarkSettings(2, 0, 3, 0);
        not_started.m_start_mark = 12345;
        not_started.m_mark_flags = flags;
        idle->AddAutomarks(not_started, report, CDisplaySettings(), flag);
        EXPECT_TRUE(MarksAt(*idle, "Peak_Max#").empty());
    }
}

TEST(BlockAutomarks, LactateMarksLieAtTheirTimes)
{
    auto block = std::make_unique<CBlock>(0);
    block->m_acq_settings = zvotest::Settings(1, 0, 0, {0});
    block->m_acq_settings.m_speed = 1000;
    // The key is the time in seconds and the value the lactate in mmol/L: 2.5 s at 1000 samples
    // per second is sample 2500.
    std::map<float, float> lactate{{2.5f, 4.2f}};
    block->AddLactateMarks(lactate);
    ASSERT_EQ(block->m_marks.size(), 1u);
    EXPECT_EQ(block->m_marks[0].m_text, "Lactate = 4.2 mmol/L");
    EXPECT_EQ(block->m_marks[0].m_sample_index, 2500);
    EXPECT_EQ(block->m_marks[0].m_channel, -1);
    std::map<float, float> none;
    // An empty map adds nothing and leaves the marks already there.
    block->AddLactateMarks(none);
    EXPECT_EQ(block->m_marks.size(), 1u);
}

TEST(BlockAutomarks, LactateMarksInTimeOrderInEveryLocale)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        auto block = std::make_unique<CBlock>(0);
        block->m_acq_settings = zvotest::Settings(1, 0, 0, {0});
        block->m_acq_settings.m_speed = 200;
        // The map sorts by time, so the marks come out in time order although 90 s is written
        // first. At 200 samples per second 0.0049 s is 0.98 samples and is cut down to 0, not
        // rounded to 1.
        std::map<float, float> lactate{{90.0f, 12.75f}, {0.0049f, 0.5f}, {30.5f, 1e-5f}, {60.0f, 1234567.0f}};
        block->AddLactateMarks(lactate);
        std::vector<std::pair<wxString, int64_t>> marks;
        for (const CMark& mark : block->m_marks) {
            marks.emplace_back(mark.m_text, mark.m_sample_index);
            EXPECT_EQ(mark.m_channel, -1);
        }
        // Values are written with up to six significant digits and an exponent where it is
        // shorter, so 1234567 becomes 1.23457e+06 and loses its last digits.
        EXPECT_EQ(marks, (std::vector<std::pair<wxString, int64_t>>{{"Lactate = 0.5 mmol/L", 0},
                                                                    {"Lactate = 1e-05 mmol/L", 6100},
                                                                    {"Lactate = 1.23457e+06 mmol/L", 12000},
                                                                    {"Lactate = 12.75 mmol/L", 18000}}));
        // The mark's own reader takes the value back.
        EXPECT_NEAR(block->m_marks[3].GetLactateValue(), 12.75, 1e-6);
    });
}

} // namespace
