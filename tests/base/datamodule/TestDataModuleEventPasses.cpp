// The data module's spike, R-wave, dose-response and ERP passes over the document: every
// block or the one under the display start, the offsets and times the block passes get, the
// shifted search range, the outputs left behind, and which blocks are brought up to date.
#include "TimelineFixture.h"

#include "CDoseResponseData.h"
#include "CECGClassifierData.h"
#include "CERPStimulusData.h"
#include "CSpikeClassifierData.h"
#include "ZvoPassEngineFake.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using timeline::P;
using zvotest::RecordingPassEngine;

// Seconds of a clock time after another, to the millisecond.
double EventSecondsAfter(const wxDateTime& later, const wxDateTime& earlier)
{
    return (later - earlier).GetMilliseconds().ToDouble() / 1000.0;
}

class EventPasses : public timeline::TimelineTest
{
public:
    void Blocks(const std::vector<timeline::BlockSpec>& specs)
    {
        CAcquisitionSettings& s = module->GetAcquisitionSettings();
        timeline::UseAnalogInputs(s, 1000, 2);
        module->OnAcquisitionSettingsChanged(false);
        for (size_t b = 0; b < specs.size(); ++b)
            AddBlock(static_cast<int>(b), specs[b], 2);
        module->UpdateBlockList();
    }
    void RefreshAll()
    {
        for (auto& block : P::m_block_list(*module))
            block->UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
    }
    void DisplayStart(double t) { P::m_display_start_time(*module).store(t); }

    // The spike search: the start argument, the outputs and the result.
    struct SpikeRun
    {
        wxDateTime start = timeline::FileStart() - wxTimeSpan::Hours(2);
        std::vector<int> positions{99};
        std::vector<CSpikeClassifierData> spikes{CSpikeClassifierData()};
        std::vector<std::deque<float>> waveforms{std::deque<float>(3)};
        int code = -1;
    };
    SpikeRun Spikes(double range, long from, long to, int channel = 1)
    {
        SpikeRun run;
        std::vector<double> parameters = {range, 0, 0, 1, 0.5, 0.002};
        run.code = module->FindSpike_Location(run.start, channel, run.positions, run.spikes, run.waveforms, from, to,
                                              parameters, &ui, 123.0, &engine);
        return run;
    }

    RecordingPassEngine engine;
    // What the passes report.
    zvotest::UiRecorder ui;
};

// Every block in turn, each refreshed first: the running offsets are the durations before
// each block, the records and waveforms of all blocks stay, the positions are the last
// block's.
TEST_F(EventPasses, SpikesInEveryBlock)
{
    Blocks({{1000, 10000, 0}, {1000, 20000, 12}, {1000, 5000, 40}});
    engine.event_result = 5;
    const SpikeRun run = Spikes(2, 100, 200);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.start, Block(0).m_acq_settings.m_start_time);
    ASSERT_EQ(engine.event_searches.size(), 3u);
    const double offsets[] = {0, 10, 30};
    for (size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const RecordingPassEngine::EventSearch& s = engine.event_searches[b];
        EXPECT_EQ(s.kind, "spike");
        EXPECT_EQ(s.data, passtest::Store(Block(b), 1));
        EXPECT_DOUBLE_EQ(s.time_offset, offsets[b]);
        EXPECT_EQ(s.start, -1);
        EXPECT_EQ(s.stop, -1);
        EXPECT_EQ(s.rate, 1000.0f);
        EXPECT_EQ(s.progress, &ui);
        EXPECT_EQ(s.settings[0], 2);
    }
    ASSERT_EQ(run.spikes.size(), 3u);
    EXPECT_EQ(run.spikes[0].m_block_index, 10000);
    EXPECT_EQ(run.spikes[1].m_block_index, 20000);
    EXPECT_EQ(run.spikes[2].m_block_index, 5000);
    EXPECT_EQ(run.spikes[2].m_position, 30000);
    EXPECT_EQ(run.waveforms.size(), 3u);
    EXPECT_EQ(run.positions, (std::vector<int>{5000, -1}));
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Analyzing Block: 1", "Analyzing Block: 2", "Analyzing Block: 3"}));
}

// The block under the display start, as it stands: a selection given in display points is
// scaled to the block's samples and shifted by the display start's place in the block, and
// the start argument is the clock
// time of its first sample; the whole block keeps the block's own start.
TEST_F(EventPasses, SpikesInTheBlockUnderTheDisplayStart)
{
    Blocks({{1000, 10000, 0}, {1000, 20000, 15}, {500, 3000, 40}});
    // Not refreshed by the pass: without series nothing is searched.
    DisplayStart(12);
    SpikeRun run = Spikes(0, 100, 900);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(engine.event_searches.empty());
    EXPECT_TRUE(run.positions.empty());
    EXPECT_TRUE(run.spikes.empty());
    EXPECT_TRUE(run.waveforms.empty());
    EXPECT_DOUBLE_EQ(EventSecondsAfter(run.start, Block(1).m_acq_settings.m_start_time), 2);

    RefreshAll();
    struct Case
    {
        double display_start;
        long from, to;
        size_t block;
        int64_t start, stop;
        double offset;
        double clock_after_block; // seconds
    };
    const Case cases[] = {
        {12, 100, 900, 1, 2100, 2900, 10, 2}, {12.0005, 0, 10, 1, 2000, 2010, 10, 2.001},
        {12, -1, 900, 1, -1, 900, 10, 0},     {0, 0, 0, 0, 0, 0, 0, 0},
        // The 500 Hz block shown at the 1000 points a second of the others: two display
        // points a sample.
        {31.5, 10, 20, 2, 755, 760, 30, 1.5}, {9.9999, -1, -1, 0, -1, -1, 0, 0},
    };
    engine.event_result = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display_start);
        engine.event_searches.clear();
        DisplayStart(c.display_start);
        run = Spikes(1, c.from, c.to);
        EXPECT_EQ(run.code, 5);
        ASSERT_EQ(engine.event_searches.size(), 1u);
        const RecordingPassEngine::EventSearch& s = engine.event_searches[0];
        EXPECT_EQ(s.data, passtest::Store(Block(c.block), 1));
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.stop, c.stop);
        EXPECT_DOUBLE_EQ(s.time_offset, c.offset);
        EXPECT_DOUBLE_EQ(EventSecondsAfter(run.start, Block(c.block).m_acq_settings.m_start_time), c.clock_after_block);
        EXPECT_EQ(run.spikes.size(), 1u);
    }
    EXPECT_TRUE(ui.texts.empty());
}

// Past the last block nothing is searched, the start argument stays and the outputs are
// empty; a channel the blocks lack is no error.
TEST_F(EventPasses, SpikesPastTheEndOrWithoutTheChannel)
{
    Blocks({{1000, 10000, 0}, {1000, 20000, 15}});
    RefreshAll();
    DisplayStart(30);
    SpikeRun run = Spikes(0, 0, 100);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.start, timeline::FileStart() - wxTimeSpan::Hours(2));
    EXPECT_TRUE(run.positions.empty());
    EXPECT_TRUE(run.spikes.empty());
    EXPECT_TRUE(run.waveforms.empty());
    EXPECT_TRUE(engine.event_searches.empty());

    engine.event_result = 5;
    for (int channel : {7, 300, -1}) {
        SCOPED_TRACE(channel);
        DisplayStart(3);
        EXPECT_EQ(Spikes(0, 0, 100, channel).code, 0);
        EXPECT_EQ(Spikes(2, 0, 100, channel).code, 0);
        EXPECT_TRUE(engine.event_searches.empty());
    }
}

// Every block: the records count each block's start after the reference start time and
// carry the block's number and file offset; the outputs are appended to.
TEST_F(EventPasses, RWavesInEveryBlock)
{
    Blocks({{1000, 6000, 0}, {1000, 6000, 59.75}});
    P::m_file_start_time(*module) = timeline::FileStart() - wxTimeSpan::Milliseconds(1500);
    Block(0).m_file_time_offset = 0;
    Block(1).m_file_time_offset = 6;
    Block(1).m_block_number = 4;
    wxDateTime start;
    std::vector<CECGClassifierData> cycles(1);
    std::vector<std::deque<float>> waveforms(1);
    std::vector<double> parameters = {2, 0.5};
    engine.event_result = 9;
    EXPECT_EQ(module->FindECG_R_Location(start, 0, cycles, waveforms, 10, 20, parameters, &ui, &engine), 0);
    EXPECT_EQ(start, Block(0).m_acq_settings.m_start_time);
    ASSERT_EQ(engine.event_searches.size(), 2u);
    const double offsets[] = {1.5, 61.25};
    const int numbers[] = {0, 4};
    for (size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const RecordingPassEngine::EventSearch& s = engine.event_searches[b];
        EXPECT_EQ(s.kind, "ecg");
        EXPECT_EQ(s.data, passtest::Store(Block(b), 0));
        EXPECT_DOUBLE_EQ(s.block_time_offset, offsets[b]);
        EXPECT_EQ(s.block_index, numbers[b]);
        EXPECT_DOUBLE_EQ(s.block_start, static_cast<double>(6 * b));
        EXPECT_EQ(s.start, -1);
        EXPECT_EQ(s.stop, -1);
    }
    EXPECT_EQ(cycles.size(), 3u);
    EXPECT_EQ(waveforms.size(), 3u);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Analyzing Block: 1", "Analyzing Block: 2"}));
}

// The block under the display start: the range scaled from display points to the block's
// samples and shifted, the start argument at its first sample, no block offset, and the block
// pass's result.
TEST_F(EventPasses, RWavesInTheBlockUnderTheDisplayStart)
{
    Blocks({{1000, 10000, 0}, {250, 5000, 12}});
    RefreshAll();
    std::vector<double> parameters = {0};
    std::vector<CECGClassifierData> cycles;
    std::vector<std::deque<float>> waveforms;
    engine.event_result = 9;
    struct Case
    {
        double display_start;
        float display_speed;
        long from, to;
        size_t block;
        int64_t start, stop;
        double clock_after_block;
    };
    const Case cases[] = {
        {12, 250, 500, 1500, 1, 1000, 2000, 4},
        {12, 250, -1, 1500, 1, -1, 1500, 0},
        {3.2506, 1000, 0, 5, 0, 3250, 3255, 3.25},
        // Shown beside the faster block: four display points a sample.
        {12, 1000, 500, 1500, 1, 625, 875, 2.5},
        {12, 1000, -2, -2, 1, -2, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display_start);
        engine.event_searches.clear();
        DisplayStart(c.display_start);
        P::m_current_max_speed(*module).store(c.display_speed);
        wxDateTime start;
        EXPECT_EQ(module->FindECG_R_Location(start, 1, cycles, waveforms, c.from, c.to, parameters, nullptr, &engine),
                  9);
        ASSERT_EQ(engine.event_searches.size(), 1u);
        const RecordingPassEngine::EventSearch& s = engine.event_searches[0];
        EXPECT_EQ(s.data, passtest::Store(Block(c.block), 1));
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.stop, c.stop);
        EXPECT_EQ(s.block_time_offset, 0);
        EXPECT_DOUBLE_EQ(EventSecondsAfter(start, Block(c.block).m_acq_settings.m_start_time), c.clock_after_block);
    }
    EXPECT_EQ(cycles.size(), 5u);
    DisplayStart(40);
    wxDateTime untouched = timeline::FileStart();
    EXPECT_EQ(module->FindECG_R_Location(untouched, 1, cycles, waveforms, 0, 5, parameters, nullptr, &engine), 0);
    EXPECT_EQ(untouched, timeline::FileStart());
    EXPECT_EQ(cycles.size(), 5u);
}

// The samples a display span covers in the block under the display start, as the R-wave
// search takes them, clipped to the series; each block's own speed by its number.
TEST_F(EventPasses, BlockSpanAndSpeedUnderTheDisplay)
{
    Blocks({{1000, 10000, 0}, {250, 5000, 12}});
    RefreshAll();
    struct Case
    {
        double display_start;
        float display_speed;
        long from, to;
        size_t block;
        long block_from, block_to;
    };
    const Case cases[] = {
        {12, 1000, 500, 1500, 1, 625, 875},
        {12, 250, 500, 1500, 1, 1000, 2000},
        {12, 250, 0, 90000, 1, 500, 5000},
        {3.2506, 1000, -5, 20, 0, 3250, 3270},
        {0, 1000, 20000, 30000, 0, 10000, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        DisplayStart(c.display_start);
        P::m_current_max_speed(*module).store(c.display_speed);
        long from = c.from;
        long to = c.to;
        float speed = 0;
        const std::deque<float>* series = module->GetBlockSpanAtDisplayStart(1, from, to, speed);
        ASSERT_EQ(series, passtest::Store(Block(c.block), 1));
        EXPECT_EQ(speed, Block(c.block).m_acq_settings.m_speed);
        EXPECT_EQ(from, c.block_from);
        EXPECT_EQ(to, c.block_to);
    }
    long from = 1;
    long to = 2;
    float speed = 0;
    EXPECT_EQ(module->GetBlockSpanAtDisplayStart(7, from, to, speed), nullptr);
    DisplayStart(40);
    EXPECT_EQ(module->GetBlockSpanAtDisplayStart(1, from, to, speed), nullptr);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    EXPECT_EQ(module->GetBlockSpeed(0), 1000.0f);
    EXPECT_EQ(module->GetBlockSpeed(1), 250.0f);
    EXPECT_EQ(module->GetBlockSpeed(2), 0.0f);
}

// Dose-response selections block by block in order, as the blocks' series stand; ERP
// segments over every block, each refreshed, their positions counted across blocks.
TEST_F(EventPasses, DoseResponseAndERPOverEveryBlock)
{
    Blocks({{1000, 3000, 0}, {1000, 3000, 5}});
    for (size_t b = 0; b < 2; ++b) {
        for (long at : {500L, 1500L, 2500L})
            Block(b).AddMark(wxString::Format("S1 dose %zu", b), at, -1);
    }
    COfflineCalcData erp;
    erp.m_channels = {1};
    erp.m_parameters.assign(19, 0.0);
    erp.m_parameters[4] = 100;
    erp.m_parameters[5] = 200;
    erp.m_text_parameters.Add("S1");
    std::vector<CERPStimulusData> stimuli;
    EXPECT_EQ(module->FindERPSegments(erp, stimuli, &ui), 0);
    ASSERT_EQ(stimuli.size(), 2u);
    EXPECT_EQ(stimuli[0].m_segments.size(), 6u);
    EXPECT_EQ(stimuli[0].m_included, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(stimuli[0].m_segments[3].m_samples.front(), (*passtest::Store(Block(1), 1))[400]);
    EXPECT_TRUE(ui.texts.empty());

    COfflineCalcData dose;
    dose.m_channels = {0};
    dose.m_parameters.assign(13, 0.0);
    dose.m_parameters[4] = 0.1;
    dose.m_text_parameters.Add("drug");
    dose.m_text_parameters.Add("mM");
    dose.m_text_parameters.Add("dose");
    std::vector<CDoseResponseData> selections;
    EXPECT_EQ(module->FindDoseResponseSelections(selections, dose, &ui), 0);
    ASSERT_EQ(selections.size(), 6u);
    EXPECT_EQ(selections[2].m_mark_strings, std::vector<wxString>{"S1 dose 0"});
    EXPECT_EQ(selections[3].m_mark_strings, std::vector<wxString>{"S1 dose 1"});
    EXPECT_TRUE(
        selections[3].m_start_time.IsEqualTo(Block(1).m_acq_settings.m_start_time + wxTimeSpan::Milliseconds(500)));
    EXPECT_EQ(ui.texts.size(), 6u);
    EXPECT_EQ(ui.texts.back(), "Analyzing selection corresponding to:dose");
}

// The dose-response driver takes the series as they stand: blocks never brought up to date
// give nothing; an ERP block without the channel is passed over.
TEST_F(EventPasses, DoseResponseDoesNotRefreshAndERPSkipsABlockWithoutTheChannel)
{
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    timeline::UseAnalogInputs(s, 1000, 2);
    module->OnAcquisitionSettingsChanged(false);
    AddBlock(0, {1000, 3000, 0}, 2).AddMark("S1 dose", 500L, -1);
    AddBlock(1, {1000, 3000, 5}, 1).AddMark("S1 dose", 500L, -1);
    AddBlock(2, {1000, 3000, 10}, 2).AddMark("S1 dose", 500L, -1);
    module->UpdateBlockList();
    COfflineCalcData dose;
    dose.m_channels = {1};
    dose.m_text_parameters.Add("drug");
    dose.m_text_parameters.Add("mM");
    dose.m_text_parameters.Add("dose");
    std::vector<CDoseResponseData> selections;
    module->FindDoseResponseSelections(selections, dose, nullptr);
    EXPECT_TRUE(selections.empty());

    COfflineCalcData erp = dose;
    erp.m_text_parameters[0] = "S1";
    erp.m_parameters.assign(6, 0.0);
    erp.m_parameters[5] = 10;
    std::vector<CERPStimulusData> stimuli;
    EXPECT_EQ(module->FindERPSegments(erp, stimuli, nullptr), 0);
    ASSERT_EQ(stimuli.size(), 2u);
    EXPECT_EQ(stimuli[0].m_segments.size(), 2u);
    module->FindDoseResponseSelections(selections, dose, nullptr);
    EXPECT_EQ(selections.size(), 2u);
}

} // namespace
