// The document passes over a plain list of blocks, with no data module: the block under the
// display window that a pass takes, the display speed a selection is scaled by, and the
// clock the sweeps count from.
#include "AnalysisPassFixtures.h"

#include "CDocumentPasses.h"
#include "CERGClassifierData.h"
#include "CSpikeClassifierData.h"
#include "ZvoPassEngineFake.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using zvotest::RecordingPassEngine;

// Blocks of 10, 20 and 5 seconds at 1000 Hz (the last at 500 Hz), an hour apart, each
// channel's series brought up to date.
class DocumentPasses : public ::testing::Test
{
protected:
    DocumentPasses()
    {
        const int64_t points[] = {10000, 20000, 2500};
        const double rates[] = {1000, 1000, 500};
        for (int b = 0; b < 3; ++b) {
            owned.push_back(passtest::AnalysisBlock(
                points[b], 2, [b](size_t c, int64_t i) { return b * 100.0 + c + static_cast<double>(i % 7); },
                rates[b]));
            owned.back()->m_block_number = b;
            owned.back()->m_acq_settings.m_start_time = passtest::ClockStart() + wxTimeSpan::Hours(b);
            blocks.push_back(owned.back().get());
        }
        settings = owned.front()->m_acq_settings;
    }
    CDocumentPasses Passes(double start, double time, float speed = 1000)
    {
        CDocumentPasses::DisplayWindow window;
        window.start = start;
        window.time = time;
        window.speed = speed;
        return CDocumentPasses(blocks, settings, file_start, window);
    }

    std::vector<std::unique_ptr<CBlock>> owned;
    std::vector<CBlock*> blocks;
    CAcquisitionSettings settings;
    wxDateTime file_start = passtest::ClockStart() - wxTimeSpan::Minutes(1);
    RecordingPassEngine engine;
    zvotest::UiRecorder ui;
};

// The metabolic pass takes the block under the middle of the window (start + time / 2) and
// nothing past the last block.
TEST_F(DocumentPasses, MetabolicTakesTheBlockUnderTheWindowsMiddle)
{
    struct Case
    {
        double start, time;
        int block; // -1: none
    };
    const Case cases[] = {{0, 4, 0}, {8, 1.9, 0}, {8, 6, 1}, {0, 58, 1}, {28, 6, 2}, {30, 20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + c.time / 2);
        engine.metabolic_calls.clear();
        COfflineCalcData record = passtest::Record({0, 1, 0}, 4);
        std::vector<std::vector<double>> rows;
        std::vector<wxString> texts;
        const wxDateTime before = passtest::ClockStart() - wxTimeSpan::Days(1);
        wxDateTime start = before;
        const int code = Passes(c.start, c.time).CalculateMetabolicOutput(record, rows, texts, start, 0, ui, &engine);
        if (c.block < 0) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(start, before);
            EXPECT_TRUE(engine.metabolic_calls.empty());
            continue;
        }
        EXPECT_EQ(code, engine.metabolic_result);
        EXPECT_EQ(start, blocks[static_cast<size_t>(c.block)]->m_acq_settings.m_start_time);
        ASSERT_EQ(engine.metabolic_calls.size(), 1u);
        EXPECT_EQ(engine.metabolic_calls[0].o2, passtest::Store(*blocks[static_cast<size_t>(c.block)], 0));
        EXPECT_EQ(engine.metabolic_calls[0].progress, &ui);
    }
}

// A selection in display points is taken at the window's display speed: a 500 Hz block
// shown at 1000 points a second has one sample for two points, shifted by the window's
// start in the block.
TEST_F(DocumentPasses, SpikeSelectionFollowsTheWindowsSpeed)
{
    struct Case
    {
        double start;
        float speed;
        long from, to;
        int64_t first, last;
    };
    const Case cases[] = {{31.5, 1000, 10, 20, 755, 760},
                          {31.5, 500, 10, 20, 760, 770},
                          {12, 1000, 100, 900, 2100, 2900},
                          {12, 2000, 100, 900, 2050, 2450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " s at " << c.speed);
        engine.event_searches.clear();
        wxDateTime start;
        std::vector<int> positions;
        std::vector<CSpikeClassifierData> spikes;
        std::vector<std::deque<float>> waveforms;
        std::vector<double> parameters = {0, 0, 0, 1, 0.5, 0.002};
        EXPECT_EQ(Passes(c.start, 5, c.speed)
                      .FindSpike_Location(start, 1, positions, spikes, waveforms, c.from, c.to, parameters, ui, &engine,
                                          nullptr),
                  engine.event_result);
        ASSERT_EQ(engine.event_searches.size(), 1u);
        EXPECT_EQ(engine.event_searches[0].start, c.first);
        EXPECT_EQ(engine.event_searches[0].stop, c.last);
    }
}

// The sweeps count from the reference start, each later one from the block before, and the
// reference the service was given stays where it was.
TEST_F(DocumentPasses, SweepsCountFromTheReferenceStart)
{
    COfflineCalcData record = passtest::Record({1}, 2);
    std::vector<const std::deque<float>*> series;
    std::vector<CERGClassifierData> sweeps;
    const wxDateTime reference = file_start;
    CDocumentPasses passes = Passes(0, 5);
    EXPECT_EQ(passes.CalculateERGParametersDocument(record, series, ui, sweeps), 0);
    EXPECT_EQ(passes.CalculateERGParametersDocument(record, series, ui, sweeps), 0);
    ASSERT_EQ(sweeps.size(), 6u);
    const double intervals[] = {60, 3600, 3600, 60, 3600, 3600};
    for (size_t k = 0; k < sweeps.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(sweeps[k].start_interval, intervals[k]);
        EXPECT_EQ(series[k], passtest::Store(*blocks[k % 3], 1));
    }
    EXPECT_EQ(file_start, reference);
    EXPECT_EQ(ui.texts.back(), wxT("Finished Analyzing 3 Sweeps."));
}

} // namespace
