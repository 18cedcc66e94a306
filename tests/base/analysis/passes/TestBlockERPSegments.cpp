// The ERP pass over one block: the segments cut around the stimulus marks of both kinds
// (padded before the block's start and past its end, less the reference channel where it
// has samples), and which of them exclusion marks and artifact regions keep out.
#include "AnalysisPassFixtures.h"
#include "CERPStimulusData.h"
#include "ZvoErrorCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Channel 0 rises by 0.5 per sample from 3, channel 1 (the reference) by 0.25 from 1.
double ErpWave(size_t channel, int64_t i)
{
    return channel == 0 ? 3 + 0.5 * static_cast<double>(i) : 1 + 0.25 * static_cast<double>(i);
}

struct ErpMark
{
    const char* text;
    int64_t index;
    int channel;
    MARK_TYPE type;
};

// 1000 samples at 1000/s; 20 ms before and 30 ms after each stimulus; stimulus texts "S1"
// and "S2", exclusion texts "X1" and "X2".
COfflineCalcData ErpSettings(std::vector<int32_t> channels = {0})
{
    COfflineCalcData s = passtest::Record(std::move(channels), 19);
    s.m_parameters[4] = 20;
    s.m_parameters[5] = 30;
    for (const char* text : {"S1", "X1", "S2", "X2"})
        s.m_text_parameters.Add(text);
    return s;
}

// A block with the marks in the order given, channel 1 holding reference_points samples.
std::unique_ptr<CBlock> ErpBlock(const std::vector<ErpMark>& marks, int64_t reference_points = 1000)
{
    auto block = std::make_unique<CBlock>(0);
    block->m_acq_settings = passtest::AnalogSettings(2, 1000, 1000);
    block->SetupDataChannels();
    for (int64_t i = 0; i < 1000; ++i)
        block->m_analog_channels[0].AppendToOfflineDisplayData(ErpWave(0, i));
    for (int64_t i = 0; i < reference_points; ++i)
        block->m_analog_channels[1].AppendToOfflineDisplayData(ErpWave(1, i));
    CAcquisitionSettings document = block->m_acq_settings;
    block->UpdateChannelData(document, nullptr);
    for (const ErpMark& m : marks)
        block->m_marks.emplace_back(wxString(m.text), 0, static_cast<long>(m.index), m.channel, true, m.type);
    return block;
}

std::vector<CERPStimulusData> RunErpPass(CBlock& block, const COfflineCalcData& settings, int expected = 0)
{
    std::vector<CERPStimulusData> stimuli;
    COfflineCalcData copy = settings;
    wxDateTime reference = passtest::ClockStart();
    EXPECT_EQ(block.FindERPSegments(copy, stimuli, reference, nullptr), expected);
    return stimuli;
}

constexpr MARK_TYPE ERP_ORDINARY = MARK_ORDINARY;
constexpr MARK_TYPE ERP_BEGIN = MARK_ARTIFACT_BEGIN;
constexpr MARK_TYPE ERP_END = MARK_ARTIFACT_END;

// Which segments each kind keeps: a stimulus at 200 covers [180, 230], one at 300 covers
// [280, 330].
TEST(BlockERPSegments, ExclusionMarksAndArtifactRegions)
{
    struct Case
    {
        const char* what;
        std::vector<ErpMark> marks;
        size_t kind1_segments;
        std::vector<int32_t> kind1_included;
        size_t kind2_segments;
        std::vector<int32_t> kind2_included;
    };
    const std::vector<Case> cases = {
        {"no marks but stimuli", {{"S1", 200, -1, ERP_ORDINARY}, {"S2", 300, -1, ERP_ORDINARY}}, 1, {0}, 1, {0}},
        {"exclusion marks of each kind",
         {{"S1 a", 200, -1, ERP_ORDINARY},
          {"S1 b", 300, -1, ERP_ORDINARY},
          {"X1", 215, 1, ERP_ORDINARY},
          {"S2", 200, -1, ERP_ORDINARY},
          {"S2", 300, -1, ERP_ORDINARY},
          {"X2 late", 330, -1, ERP_ORDINARY}},
         2,
         {1},
         2,
         {0}},
        {"exclusion marks on the window's ends and one past it",
         {{"S1", 200, -1, ERP_ORDINARY},
          {"S1", 500, -1, ERP_ORDINARY},
          {"S1", 800, -1, ERP_ORDINARY},
          {"X1", 480, -1, ERP_ORDINARY},
          {"X1", 830, -1, ERP_ORDINARY},
          {"X1", 231, -1, ERP_ORDINARY}},
         3,
         {0},
         0,
         {}},
        {"a region over the stimuli rejects kind 1 only",
         {{"Artifact_Begin", 100, -1, ERP_BEGIN},
          {"S1", 200, -1, ERP_ORDINARY},
          {"S2", 200, -1, ERP_ORDINARY},
          {"Artifact_End", 500, -1, ERP_END}},
         1,
         {},
         1,
         {0}},
        {"a region mark inside the window",
         {{"S1", 200, -1, ERP_ORDINARY},
          {"S1", 300, -1, ERP_ORDINARY},
          {"Artifact_Begin", 230, 0, ERP_BEGIN},
          {"Artifact_End", 260, 0, ERP_END}},
         2,
         {1},
         0,
         {}},
        {"a region before and one after",
         {{"Artifact_Begin", 50, -1, ERP_BEGIN},
          {"Artifact_End", 179, -1, ERP_END},
          {"S1", 200, -1, ERP_ORDINARY},
          {"Artifact_Begin", 231, -1, ERP_BEGIN},
          {"Artifact_End", 400, -1, ERP_END}},
         1,
         {0},
         0,
         {}},
        {"a region on the other channel",
         {{"Artifact_Begin", 100, 1, ERP_BEGIN}, {"S1", 200, -1, ERP_ORDINARY}, {"Artifact_End", 500, 1, ERP_END}},
         1,
         {0},
         0,
         {}},
        {"a region on the analysed channel",
         {{"Artifact_Begin", 100, 0, ERP_BEGIN}, {"S1", 200, -1, ERP_ORDINARY}, {"Artifact_End", 500, 0, ERP_END}},
         1,
         {},
         0,
         {}},
        {"artifact and exclusion marks are no stimuli",
         {{"S1 Artifact", 200, -1, ERP_BEGIN}, {"S2", 300, -1, ERP_END}, {"S1", 600, -1, ERP_ORDINARY}},
         1,
         {0},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CBlock> block = ErpBlock(c.marks);
        const std::vector<CERPStimulusData> s = RunErpPass(*block, ErpSettings());
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].m_segments.size(), c.kind1_segments);
        EXPECT_EQ(s[0].m_included, c.kind1_included);
        EXPECT_EQ(s[1].m_segments.size(), c.kind2_segments);
        EXPECT_EQ(s[1].m_included, c.kind2_included);
    }
}

// An empty stimulus text makes every ordinary mark a kind-1 stimulus, exclusion marks and
// the other kind's stimuli included; an empty exclusion text excludes nothing.
TEST(BlockERPSegments, AnEmptyStimulusTextTakesEveryOrdinaryMark)
{
    std::unique_ptr<CBlock> block = ErpBlock({{"S2", 100, -1, ERP_ORDINARY},
                                              {"X1", 300, -1, ERP_ORDINARY},
                                              {"Artifact_Begin", 400, -1, ERP_BEGIN},
                                              {"Artifact_End", 450, -1, ERP_END},
                                              {"note", 700, 1, MARK_EVENT}});
    COfflineCalcData settings = ErpSettings();
    settings.m_text_parameters[0] = "";
    std::vector<CERPStimulusData> s = RunErpPass(*block, settings);
    EXPECT_EQ(s[0].m_segments.size(), 3u);
    EXPECT_EQ(s[0].m_included, (std::vector<int32_t>{0, 2}));
    settings.m_text_parameters[1] = "";
    s = RunErpPass(*block, settings);
    EXPECT_EQ(s[0].m_included, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(s[1].m_segments.size(), 1u);
}

// Numbers 0 and 1 pick each kind's stimuli: marks beginning with the text, marks equal to
// it, or the block's start.
TEST(BlockERPSegments, TheSelectionModesPickMarksOrTheBlockStart)
{
    std::unique_ptr<CBlock> block =
        ErpBlock({{"S1", 100, -1, ERP_ORDINARY}, {"S1b", 300, -1, ERP_ORDINARY}, {"S2", 500, -1, ERP_ORDINARY}});
    struct Case
    {
        double mode;
        size_t segments;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(c.mode);
        COfflineCalcData settings = ErpSettings();
        settings.m_parameters[0] = c.mode;
        std::vector<CERPStimulusData> s = RunErpPass(*block, settings);
        EXPECT_EQ(s[0].m_segments.size(), c.segments);
        EXPECT_EQ(s[1].m_segments.size(), 1u);
        // The block's start: its first value stands before it.
        if (c.mode == 2)
            EXPECT_EQ(s[0].m_segments[0].m_samples[20], s[0].m_segments[0].m_samples[0]);
    }
}

// The samples of a segment: the channel less the reference, before the block's start the
// value at index 0, past its end the last value given; truncation toward zero can make
// segments one sample apart in length.
TEST(BlockERPSegments, SegmentSamples)
{
    std::unique_ptr<CBlock> block = ErpBlock({{"S1", 10, -1, ERP_ORDINARY},
                                              {"S1", 990, -1, ERP_ORDINARY},
                                              {"S1", 1100, -1, ERP_ORDINARY},
                                              {"S1", 100, -1, ERP_ORDINARY}});
    std::vector<CERPStimulusData> s = RunErpPass(*block, ErpSettings({0, 1}));
    ASSERT_EQ(s[0].m_segments.size(), 4u);
    const std::deque<float>& early = s[0].m_segments[0].m_samples;
    ASSERT_EQ(early.size(), 50u);
    for (size_t j = 0; j < 50; ++j)
        EXPECT_EQ(early[j], j < 10 ? 2.0f : static_cast<float>(2 + 0.25 * static_cast<double>(j - 10))) << j;
    const std::deque<float>& late = s[0].m_segments[1].m_samples;
    ASSERT_EQ(late.size(), 50u);
    for (size_t j = 0; j < 50; ++j)
        EXPECT_EQ(late[j], static_cast<float>(2 + 0.25 * static_cast<double>(std::min<size_t>(970 + j, 999)))) << j;
    EXPECT_EQ(s[0].m_segments[2].m_samples, std::deque<float>(50, 2.0f));
    EXPECT_EQ(s[0].m_segments[3].m_reserved, 0);
    EXPECT_EQ(s[0].m_segments[3].m_baseline, 0);

    COfflineCalcData fractional = ErpSettings({0, 300});
    fractional.m_parameters[4] = 20.5;
    fractional.m_parameters[5] = 30.5;
    s = RunErpPass(*block, fractional);
    EXPECT_EQ(s[0].m_segments[0].m_samples.size(), 50u); // -10 .. 39
    EXPECT_EQ(s[0].m_segments[3].m_samples.size(), 51u); // 79 .. 129
    EXPECT_EQ(s[0].m_segments[3].m_samples.front(), static_cast<float>(ErpWave(0, 79)));
}

// A reference shorter than the analysed channel is subtracted where it has samples.
TEST(BlockERPSegments, AShorterReferenceIsSubtractedWhereItHasSamples)
{
    std::unique_ptr<CBlock> block = ErpBlock({{"S1", 500, -1, ERP_ORDINARY}}, 490);
    const std::vector<CERPStimulusData> s = RunErpPass(*block, ErpSettings({0, 1}));
    ASSERT_EQ(s[0].m_segments.size(), 1u);
    const std::deque<float>& x = s[0].m_segments[0].m_samples;
    ASSERT_EQ(x.size(), 50u);
    for (size_t j = 0; j < 50; ++j) {
        const int64_t i = 480 + static_cast<int64_t>(j);
        const double expected = i < 490 ? ErpWave(0, i) - ErpWave(1, i) : ErpWave(0, i);
        EXPECT_EQ(x[j], static_cast<float>(expected)) << i;
    }
}

TEST(BlockERPSegments, WithoutTheChannelNothingIsCut)
{
    std::unique_ptr<CBlock> block = ErpBlock({{"S1", 500, -1, ERP_ORDINARY}});
    for (const std::vector<int32_t>& channels :
         {std::vector<int32_t>{}, std::vector<int32_t>{5}, std::vector<int32_t>{300}, std::vector<int32_t>{-1}}) {
        SCOPED_TRACE(channels.empty() ? -2 : channels[0]);
        EXPECT_TRUE(RunErpPass(*block, ErpSettings(channels), CODE_INVALID_CHANNEL).empty());
    }
    // Records there are kept and grow; a third stays.
    std::vector<CERPStimulusData> stimuli(3);
    COfflineCalcData settings = ErpSettings();
    wxDateTime reference;
    EXPECT_EQ(block->FindERPSegments(settings, stimuli, reference, nullptr), 0);
    EXPECT_EQ(block->FindERPSegments(settings, stimuli, reference, nullptr), 0);
    ASSERT_EQ(stimuli.size(), 3u);
    EXPECT_EQ(stimuli[0].m_included, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(stimuli[2].m_segments.empty());
}

} // namespace
