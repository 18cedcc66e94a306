// The peak-analysis automark pass over the blocks of a document: the analysed range from
// the start and stop marks, windows numbered across blocks, marks at each window's
// extremes on the measured channel, and the report with a header in every block.
#include "TimelineFixture.h"

#include "CAutoMarkData.h"

#include <map>

namespace {

using timeline::P;
using timeline::TimelineTest;

// Channel 1 of three blocks of 5 s at 100/s: 0, and every second from 0.2 s to 0.3 s a
// pulse that rises from 10 to 15 at 0.25 s and falls back to 11. Channel 0 stays 0, so a
// pass on the wrong channel finds nothing.
double AutomarkPulses(int, int channel, int64_t i, double)
{
    const int64_t k = i % 100;
    if (channel != 1 || k < 20 || k >= 30)
        return 0;
    return static_cast<double>(15 - (k > 25 ? k - 25 : 25 - k));
}

class AutomarkRun : public TimelineTest
{
public:
    void SetUp() override
    {
        TimelineTest::SetUp();
        Build({{100, 500, 0}, {100, 500, 5}, {100, 500, 10}}, 2, AutomarkPulses);
    }
    // A record from the dialog: windows from each rising to the next falling crossing of
    // 5, marks at both extremes, numbers from 1.
    static CAutoMarkData Crossings()
    {
        CAutoMarkData data;
        data.m_channel = 1;
        data.m_peak_number = 1;
        data.m_start_level = 5;
        data.m_stop_level = 5;
        data.m_mark_flags = CAutoMarkData::READY | CAutoMarkData::MARK_MAXIMUM | CAutoMarkData::MARK_MINIMUM;
        data.m_selection_settings = {2, 0, 3, 0, 0, 0, 75, 50, 25};
        return data;
    }
    // The number of a mark added to block b at sample at (-1 for none).
    int64_t MarkAt(size_t b, long at)
    {
        Block(b).AddMark(wxT("range"), at, -1);
        return Block(b).m_marks.back().m_mark_id;
    }
    // Block by block, the text and sample of each peak mark; every one on channel 1.
    std::vector<std::vector<std::pair<wxString, int64_t>>> PeakMarks()
    {
        std::vector<std::vector<std::pair<wxString, int64_t>>> blocks;
        for (size_t b = 0; b < 3; ++b) {
            blocks.emplace_back();
            for (const CMark& mark : Block(b).m_marks) {
                if (!mark.m_text.StartsWith("Peak_"))
                    continue;
                blocks.back().emplace_back(mark.m_text, mark.m_sample_index);
                EXPECT_EQ(mark.m_channel, 1);
            }
        }
        return blocks;
    }
};

using PeakList = std::vector<std::pair<wxString, int64_t>>;

// The maximum and minimum marks of windows numbered from `number` at the pulses of the
// given seconds of a block.
PeakList Peaks(int number, std::initializer_list<int> seconds)
{
    PeakList marks;
    for (int s : seconds) {
        marks.emplace_back(wxString::Format("Peak_Max#%d", number), 100 * s + 25);
        marks.emplace_back(wxString::Format("Peak_Min#%d", number), 100 * s + 20);
        ++number;
    }
    return marks;
}

TEST_F(AutomarkRun, TheRangeRunsFromTheStartMarkToTheStopMark)
{
    struct Place
    {
        int block; // -1: the document's start or end
        long sample;
    };
    struct Case
    {
        const char* what;
        Place start;
        Place stop;
        std::vector<PeakList> peaks;
        bool stopped;
    };
    const Case cases[] = {
        {"the whole document",
         {-1, 0},
         {-1, 0},
         {Peaks(1, {0, 1, 2, 3, 4}), Peaks(6, {0, 1, 2, 3, 4}), Peaks(11, {0, 1, 2, 3, 4})},
         false},
        {"both marks in one block", {0, 250}, {0, 400}, {Peaks(1, {3}), {}, {}}, true},
        {"from a mark to the document end",
         {1, 150},
         {-1, 0},
         {{}, Peaks(1, {2, 3, 4}), Peaks(4, {0, 1, 2, 3, 4})},
         false},
        {"from the document start to a mark", {-1, 0}, {1, 125}, {Peaks(1, {0, 1, 2, 3, 4}), Peaks(6, {0}), {}}, true},
        {"across a block boundary", {0, 300}, {1, 250}, {Peaks(1, {3, 4}), Peaks(3, {0, 1, 2}), {}}, true},
        {"a stop mark in a block before the start mark", {2, 100}, {0, 300}, {{}, {}, {}}, true},
        {"a stop mark before the start mark in one block", {1, 300}, {1, 100}, {{}, {}, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CAutoMarkData data = Crossings();
        if (c.start.block >= 0)
            data.m_start_mark = MarkAt(static_cast<size_t>(c.start.block), c.start.sample);
        if (c.stop.block >= 0)
            data.m_stop_mark = MarkAt(static_cast<size_t>(c.stop.block), c.stop.sample);
        wxString report;
        EXPECT_EQ(module->AddAutomarks(data, report), 0);
        EXPECT_EQ(PeakMarks(), c.peaks);
        size_t windows = 0;
        for (const PeakList& block : c.peaks)
            windows += block.size() / 2;
        EXPECT_EQ(data.m_peak_number, 1 + static_cast<int>(windows));
        EXPECT_EQ(data.Has(CAutoMarkData::STOP_FOUND), c.stopped);
        EXPECT_TRUE(report.empty());
        // The document's list of marks holds the new marks with their times.
        size_t listed = 0;
        for (const MarkValueTime& entry : *module->GetMarkTimeVector(false))
            listed += entry.m_text.StartsWith("Peak_") ? 1 : 0;
        EXPECT_EQ(listed, 2 * windows);
    }
}

TEST_F(AutomarkRun, BlockStartWindowsOnePerBlockWithAReportInEach)
{
    CAutoMarkData data = Crossings();
    data.m_peak_number = 41;
    data.m_mark_flags = CAutoMarkData::READY | CAutoMarkData::MARK_MAXIMUM;
    // From each block's start for 0.5 s.
    data.m_selection_settings = {1, 0, 4, 0.5, 0, 0, 75, 50, 25};
    data.m_parameter_mask = CAutoMarkData::MAX_AMPLITUDE | CAutoMarkData::LOW_WIDTH;
    module->GetDisplaySettings().m_data_separator = 2;
    module->GetDisplaySettings().m_data_precision = 2;
    wxString report;
    EXPECT_EQ(module->AddAutomarks(data, report), 0);
    EXPECT_EQ(PeakMarks(),
              (std::vector<PeakList>{{{"Peak_Max#41", 25}}, {{"Peak_Max#42", 25}}, {{"Peak_Max#43", 25}}}));
    const wxString header = "Peak#, Max Amplitude, Low Width, \n";
    // The pulse stands above 25 % of its amplitude for its ten samples.
    const wxString low_width = "0.10 , ";
    EXPECT_EQ(report, header + "41, 15.00 , " + low_width + "\n" + header + "42, 15.00 , " + low_width + "\n" + header +
                          "43, 15.00 , " + low_width + "\n");
    EXPECT_EQ(data.m_peak_number, 44);
}

TEST_F(AutomarkRun, NoParameterSelectedStillMarksAndCounts)
{
    CAutoMarkData data = Crossings();
    data.m_mark_flags = CAutoMarkData::READY | CAutoMarkData::MARK_MINIMUM;
    wxString report;
    module->AddAutomarks(data, report);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(PeakMarks()[2].back(), std::make_pair(wxString("Peak_Min#15"), int64_t(420)));
    EXPECT_EQ(data.m_peak_number, 16);

    // Without the ready flag nothing happens at all.
    SetUp();
    CAutoMarkData idle = Crossings();
    idle.m_mark_flags = CAutoMarkData::MARK_MAXIMUM;
    idle.m_parameter_mask = CAutoMarkData::MAX_AMPLITUDE;
    module->AddAutomarks(idle, report);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(PeakMarks(), (std::vector<PeakList>{{}, {}, {}}));
    EXPECT_EQ(idle.m_peak_number, 1);
}

} // namespace
