// The data module's passes over the document: the blocks they visit and refresh, their
// progress texts, a block without the channel between two that have it, the sweep times
// of the ERG pass and the reference start time it leaves alone, and the block under the
// display's middle for the metabolic pass.
#include "TimelineFixture.h"

#include "../analysis/passes/AnalysisPassFixtures.h"

#include "CERGClassifierData.h"
#include "ZvoErrorCodes.h"
#include "ZvoPassEngineFake.h"
#include "ZvoTestCatalog.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using timeline::P;
using zvotest::RecordingPassEngine;

double DocumentPassWave(int block, int channel, int64_t i, double)
{
    return 80.0 + 40.0 * std::cos(2.0 * M_PI * static_cast<double>(i % 1000) / 1000.0) + block + 10.0 * channel;
}

class DocumentPasses : public timeline::TimelineTest
{
public:
    // Blocks of 6 s at 1000/s with two analog inputs (the middle one with `middle`), their
    // clocks 10 s apart from the file's start, a mark "b<n>" at 1.5 s in block n.
    void BuildBlocks(size_t count, size_t middle = 2)
    {
        CAcquisitionSettings& s = module->GetAcquisitionSettings();
        timeline::UseAnalogInputs(s, 1000, 2);
        module->OnAcquisitionSettingsChanged(false);
        for (size_t b = 0; b < count; ++b) {
            const size_t channels = (b == 1 && count == 3) ? middle : 2;
            COnlineBlock& block =
                AddBlock(static_cast<int>(b), {1000, 6000, 10.0 * static_cast<double>(b)}, channels, DocumentPassWave);
            block.AddMark(wxString::Format("b%zu", b + 1), 1500L, -1);
        }
        module->UpdateBlockList();
    }
    // The display window, in seconds from the first block's start.
    void Display(double start, double span)
    {
        P::m_display_start_time(*module).store(start);
        P::m_last_display_time(*module) = span;
    }
    wxDateTime FileStartTime() { return P::m_file_start_time(*module); }

    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
};

COfflineCalcData DocumentBPRecord()
{
    COfflineCalcData settings = passtest::Record({1}, 40);
    settings.m_parameters[30] = 5;
    settings.m_parameters[35] = 1;
    settings.m_parameters[38] = 120;
    settings.m_parameters[39] = 30;
    return settings;
}

// Every block is refreshed and analysed in turn (the blocks were never brought up to date
// before, so they have series only through the pass); the rows' times count from the
// first block's start.
TEST_F(DocumentPasses, BloodPressureOverEveryBlock)
{
    BuildBlocks(3);
    RecordingPassEngine engine;
    engine.boundaries = RecordingPassEngine::Script({1000, 2000, 3000});
    zvotest::UiRecorder ui;
    COfflineCalcData settings = DocumentBPRecord();
    EXPECT_EQ(module->CalculateBPParametersDocument(settings, rows, texts, &ui, &engine), 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0][1], 0.0);
    EXPECT_DOUBLE_EQ(rows[1][1], 10.0);
    EXPECT_DOUBLE_EQ(rows[2][1], 20.0);
    EXPECT_EQ(texts, (std::vector<wxString>{"b1", "b2", "b3"}));
    ASSERT_EQ(engine.cycles.size(), 6u);
    EXPECT_EQ(engine.cycles[2].data, passtest::Store(Block(1), 1));
    EXPECT_EQ(ui.texts, (std::vector<wxString>{
                            "Analyzing Block: 1",
                            "Analyzing Block: 1: Sel#: 1  #cycles= 2",
                            "Analyzing Block: 1: Done",
                            "Analyzing Block: 2",
                            "Analyzing Block: 2: Sel#: 1  #cycles= 2",
                            "Analyzing Block: 2: Done",
                            "Analyzing Block: 3",
                            "Analyzing Block: 3: Sel#: 1  #cycles= 2",
                            "Analyzing Block: 3: Done",
                            "Completed Analysis.",
                        }));
    EXPECT_EQ(ui.yields, 3);
}

TEST_F(DocumentPasses, WithoutBlocksOnlyTheClosingTexts)
{
    RecordingPassEngine engine;
    zvotest::UiRecorder ui;
    COfflineCalcData settings = DocumentBPRecord();
    std::vector<const std::deque<float>*> series;
    std::vector<CERGClassifierData> sweeps;
    wxDateTime start = timeline::FileStart();
    EXPECT_EQ(module->CalculateBPParametersDocument(settings, rows, texts, &ui, &engine), 0);
    EXPECT_EQ(module->CalculateAPParametersDocument(settings, rows, texts, &ui, &engine), 0);
    EXPECT_EQ(module->CalculateLCParametersDocument(settings, rows, texts, &ui, &engine), 0);
    EXPECT_EQ(module->CalculateERGParametersDocument(settings, series, &ui, sweeps), 0);
    EXPECT_EQ(module->CalculateMetabolicOutput(settings, rows, texts, start, 1, &ui, &engine), 0);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Completed Analysis.", "Finished Analyzing 0 Sweeps."}));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(series.empty());
    EXPECT_TRUE(engine.searches.empty());
    EXPECT_TRUE(engine.metabolic_calls.empty());
    EXPECT_EQ(start, timeline::FileStart());
}

// The middle block lacks the analysed channel: its pass answers 41 and the walk goes on;
// the last block's text stays on the sink.
TEST_F(DocumentPasses, CyclePassesGoOnPastABlockWithoutTheChannel)
{
    BuildBlocks(3, 1);
    for (bool lymphatic : {false, true}) {
        SCOPED_TRACE(lymphatic ? "lymphatic contraction" : "action potential");
        rows.clear();
        texts.clear();
        RecordingPassEngine engine;
        engine.boundaries = RecordingPassEngine::Script({1000, 2000, 3000});
        zvotest::UiRecorder ui;
        COfflineCalcData settings = passtest::Record({1}, 2);
        const int code = lymphatic ? module->CalculateLCParametersDocument(settings, rows, texts, &ui, &engine)
                                   : module->CalculateAPParametersDocument(settings, rows, texts, &ui, &engine);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(engine.searches.size(), 2u);
        EXPECT_EQ(rows.size(), 4u);
        EXPECT_EQ(texts, (std::vector<wxString>{"b1", "", "b3", ""}));
        EXPECT_EQ(ui.texts, (std::vector<wxString>{"Analyzing Block: 1", "Analyzing Block: 2", "Analyzing Block: 3"}));
        EXPECT_EQ(Block(1).CalculateAPParametersDocument(settings, rows, texts, nullptr, P::m_file_start_time(*module),
                                                         &engine),
                  CODE_INVALID_CHANNEL);
    }
}

TEST_F(DocumentPasses, ProgressTextsInTheInterfaceLanguage)
{
    BuildBlocks(2);
    zvotest::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    RecordingPassEngine engine;
    engine.boundaries = RecordingPassEngine::Script({});
    zvotest::UiRecorder ui;
    COfflineCalcData settings = passtest::Record({0}, 2);
    module->CalculateAPParametersDocument(settings, rows, texts, &ui, &engine);
    std::vector<const std::deque<float>*> series;
    std::vector<CERGClassifierData> sweeps;
    module->CalculateERGParametersDocument(settings, series, &ui, sweeps);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Analysiere Block: 1", "Analysiere Block: 2", "Analysiere Durchlauf: 1",
                                               "Analysiere Durchlauf: 2", "Finished Analyzing 2 Sweeps."}));
}

// Each sweep's interval runs from the start of the block before it, the first one's from
// the reference start time; the reference start time itself, the origin of the clock
// labels and of the go-to time, stays where it was.
TEST_F(DocumentPasses, ERGSweepTimesLeaveTheReferenceStartTimeAlone)
{
    struct Case
    {
        const char* what;
        size_t middle_channels;
        double reference_before_first; // seconds
        std::vector<double> intervals;
        std::vector<int> blocks;
    };
    const Case cases[] = {
        {"the reference at the first block's start", 2, 0, {0, 10, 10}, {0, 1, 2}},
        {"the reference 5 s before", 2, 5, {5, 10, 10}, {0, 1, 2}},
        {"the middle block without the channel", 1, 0, {0, 20}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        BuildBlocks(3, c.middle_channels);
        const wxDateTime reference =
            timeline::FileStart() -
            wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(c.reference_before_first * 1000));
        P::m_file_start_time(*module) = reference;
        const double go_to = module->GoToTime(25);
        zvotest::UiRecorder ui;
        COfflineCalcData settings = passtest::Record({1}, 0);
        std::vector<const std::deque<float>*> series;
        std::vector<CERGClassifierData> sweeps;
        EXPECT_EQ(module->CalculateERGParametersDocument(settings, series, &ui, sweeps), 0);
        ASSERT_EQ(sweeps.size(), c.intervals.size());
        ASSERT_EQ(series.size(), c.intervals.size());
        for (size_t k = 0; k < sweeps.size(); ++k) {
            EXPECT_DOUBLE_EQ(sweeps[k].start_interval, c.intervals[k]);
            EXPECT_EQ(sweeps[k].block_number, c.blocks[k]);
            EXPECT_EQ(series[k], passtest::Store(Block(static_cast<size_t>(c.blocks[k])), 1));
            EXPECT_EQ(sweeps[k].mark_texts, wxString::Format("b%d; ", c.blocks[k] + 1));
        }
        EXPECT_EQ(FileStartTime(), reference);
        EXPECT_DOUBLE_EQ(module->GoToTime(25), go_to);
        EXPECT_EQ(ui.texts, (std::vector<wxString>{"Analyzing Sweep: 1", "Analyzing Sweep: 2", "Analyzing Sweep: 3",
                                                   "Finished Analyzing 3 Sweeps."}));
        TearDown();
    }
}

// The one block under the middle of the display window, its start time handed back; a
// middle on a block's end belongs to the next block; none past the last block.
TEST_F(DocumentPasses, MetabolicAnalysesTheBlockUnderTheDisplaysMiddle)
{
    BuildBlocks(3);
    for (size_t b = 0; b < 3; ++b)
        Block(b).UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
    struct Case
    {
        double start, span;
        int block; // -1: none
    };
    const Case cases[] = {
        {0, 4, 0}, {3, 4, 0}, {3, 6, 1}, {11, 2, 2}, {16, 2, 2}, {17, 1.99, 2}, {17, 2, -1}, {30, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + c.span / 2);
        Display(c.start, c.span);
        RecordingPassEngine engine;
        zvotest::UiRecorder ui;
        const wxDateTime before = timeline::FileStart() - wxTimeSpan::Hours(1);
        wxDateTime start = before;
        COfflineCalcData settings = passtest::Record({0, 1, 1}, 4);
        rows.clear();
        const int code = module->CalculateMetabolicOutput(settings, rows, texts, start, 2, &ui, &engine);
        EXPECT_TRUE(ui.texts.empty());
        if (c.block < 0) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(start, before);
            EXPECT_TRUE(engine.metabolic_calls.empty());
            continue;
        }
        EXPECT_EQ(code, 17);
        const COnlineBlock& block = Block(static_cast<size_t>(c.block));
        EXPECT_EQ(start, block.m_acq_settings.m_start_time);
        ASSERT_EQ(engine.metabolic_calls.size(), 1u);
        EXPECT_EQ(engine.metabolic_calls[0].o2, passtest::Store(block, 0));
        EXPECT_EQ(engine.metabolic_calls[0].mode, 2);
        EXPECT_EQ(rows.size(), 1u);
    }
}

// The metabolic pass takes the block's series as they stand: a block never brought up to
// date has none, and gives 0.
TEST_F(DocumentPasses, MetabolicDoesNotRefreshTheBlock)
{
    BuildBlocks(2);
    Display(0, 2);
    RecordingPassEngine engine;
    wxDateTime start;
    COfflineCalcData settings = passtest::Record({0, 1, 1}, 4);
    EXPECT_EQ(module->CalculateMetabolicOutput(settings, rows, texts, start, 1, nullptr, &engine), 0);
    EXPECT_TRUE(engine.metabolic_calls.empty());
    EXPECT_EQ(start, Block(0).m_acq_settings.m_start_time);
}

} // namespace
