// The action-potential, lymphatic-contraction, ERG and metabolic passes over one block:
// the thresholds of the cycle searches, one row and text per pair of boundaries, blocks
// without the channel, the ERG sweep record, and the series the metabolic engine gets.
#include "AnalysisPassFixtures.h"
#include "CAutoMarkCalculation.h"
#include "CDacChannelSettings.h"
#include "CERGClassifierData.h"
#include "CRecordingHooks.h"
#include "CZvoDerivative.h"
#include "ZvoErrorCodes.h"
#include "ZvoPassEngineFake.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using zvotest::RecordingPassEngine;

// An action-potential-like train: every 500 samples a fast rise from -80 to 20, a plateau
// and a slower fall back.
double CycleTrainWave(size_t channel, int64_t i)
{
    // Shifting by 50 makes sample 0 fall on the plateau (k = 50, value 18), so the block does not
    // open inside a rise. The rises start at k = 0, that is at samples 450, 950, 1450 and so on,
    // which puts ten of them in a block of 5000 samples.
    const int64_t k = (i + 50) % 500;
    double v = -80;
    // The rise takes k = 0 to 9 from -80 to 10, and k = 10 starts the plateau at exactly 20. The
    // plateau has sunk to 13 when the fall begins at k = 150, and from k = 250 the wave rests at
    // -80. These corners are what the real-engine test measures.
    if (k < 10)
        v = -80 + 10.0 * static_cast<double>(k);
    else if (k < 150)
        v = 20 - 0.05 * static_cast<double>(k - 10);
    else if (k < 250)
        v = 13 - 0.93 * static_cast<double>(k - 150);
    // Each channel lies one unit above the one before, so the channels differ in value while their
    // slopes stay the same.
    return v + static_cast<double>(channel);
}

// Chooses between the two block methods that RunCyclePass can call, so that one test body covers
// both and only the differences branch on it.
enum class CyclePass
{
    ActionPotential,
    Lymphatic
};

struct CyclePassRun
{
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    // Starts at a value no test here expects, so a result that was never assigned cannot pass for
    // success.
    int code = -1;
};

// Runs one pass and collects what it appended. The settings come by value, so a test can reuse its
// record for the next run. A null engine makes the pass use its default, the real calculators,
// while a RecordingPassEngine keeps the calls it gets for the test to inspect.
CyclePassRun RunCyclePass(CyclePass pass, CBlock& block, COfflineCalcData settings, RecordingPassEngine* engine,
                          CProgressSink* progress = nullptr)
{
    CyclePassRun run;
    // The reference time equals the start of the block, and both passes must hand it back with
    // that value. The ERG pass, tested further down, is the one that measures an interval from it.
    wxDateTime reference = passtest::ClockStart();
    if (pass == CyclePass::ActionPotential)
        run.code = block.CalculateAPParametersDocument(settings, run.rows, run.texts, progress, reference, engine);
    else
        run.code = block.CalculateLCParametersDocument(settings, run.rows, run.texts, progress, reference, engine);
    EXPECT_EQ(reference, passtest::ClockStart());
    return run;
}

const char* CyclePassName(CyclePass pass)
{
    return pass == CyclePass::ActionPotential ? "action potential" : "lymphatic contraction";
}

// The thresholds are the largest and smallest value of the signal's derivative divided by
// number 1; the search runs over the whole series, the minima for the action potential,
// the maxima (no refractory skip, no progress text) for the lymphatic contraction.
TEST(BlockCyclePasses, TheSearchThresholdsComeFromTheDerivativesExtremes)
{
    auto block = passtest::AnalysisBlock(5000, 2, CycleTrainWave);
    // Kept as a pointer to the block's own store, because the search is later expected to receive
    // this very deque and not a copy of it.
    const std::deque<float>* x = passtest::Store(*block, 1);
    // The output is sized to the input before the derivative is calculated into it.
    std::deque<float> d(x->size(), 0.0f);
    CZvoDerivative derivative;
    derivative.CalcDerivative(*x, d, 1000.0f, 3, static_cast<unsigned>(x->size()), 0);
    // The signs matter for the thresholds: a quarter of a positive maximum and a quarter of a
    // negative minimum give one threshold on each side of zero.
    ASSERT_GT(derivative.m_max_derivative, 0);
    ASSERT_LT(derivative.m_min_derivative, 0);
    for (CyclePass pass : {CyclePass::ActionPotential, CyclePass::Lymphatic}) {
        SCOPED_TRACE(CyclePassName(pass));
        COfflineCalcData settings = passtest::Record({1}, 5);
        // The divisor of both extremes, so the expected thresholds are a quarter of the largest
        // and of the smallest derivative.
        settings.m_parameters[1] = 4;
        // No boundaries are scripted, so this engine records the search and then lets the real one
        // answer.
        RecordingPassEngine engine;
        zvotest::UiRecorder ui;
        const CyclePassRun run = RunCyclePass(pass, *block, settings, &engine, &ui);
        EXPECT_EQ(run.code, 0);
        ASSERT_EQ(engine.searches.size(), 1u);
        const auto& s = engine.searches[0];
        EXPECT_EQ(s.kind, pass == CyclePass::ActionPotential ? "min" : "max");
        EXPECT_EQ(s.data, x);
        // Compared by value, since the pass calculates its own derivative; each sample must equal
        // the one calculated above.
        EXPECT_EQ(s.detection_values, d);
        EXPECT_EQ(s.count, 5000);
        EXPECT_EQ(s.start, 0);
        EXPECT_EQ(s.stop, 5000);
        // The quotient is narrowed to float before the exact comparison, as the search holds its
        // thresholds in single precision.
        EXPECT_EQ(s.threshold1, static_cast<float>(derivative.m_max_derivative / 4));
        EXPECT_EQ(s.threshold2, static_cast<float>(derivative.m_min_derivative / 4));
        EXPECT_EQ(s.skip, 0);
        // The run was given a progress sink, yet the search must get none: the pass does not hand
        // it on.
        EXPECT_EQ(s.progress, nullptr);
        // One cycle between each two boundaries the real search found.
        std::vector<int> c;
        // Repeats the search with the recorded thresholds, which were checked above, to learn
        // which boundaries the pass must have worked with.
        if (pass == CyclePass::ActionPotential)
            CAutoMarkCalculation::FindMinIndices(*x, d, c, 5000, s.threshold1, s.threshold2, 0, 5000);
        else
            CAutoMarkCalculation::FindMaxVctrIndices(*x, d, c, 5000, s.threshold1, s.threshold2, 0, 5000, 0, nullptr);
        // Besides proving that the train was found, this keeps c.size() - 1 from wrapping round to
        // a huge unsigned number on an empty result.
        ASSERT_GE(c.size(), 8u);
        ASSERT_EQ(engine.cycles.size(), c.size() - 1);
        // Neighbouring cycles share a boundary: the end of one is the start of the next, so n
        // boundaries give n - 1 cycles.
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            EXPECT_EQ(engine.cycles[i].start, c[i]);
            EXPECT_EQ(engine.cycles[i].end, c[i + 1]);
        }
        EXPECT_EQ(run.rows.size(), c.size() - 1);
        // Neither pass reports progress.
        EXPECT_TRUE(ui.texts.empty());
    }
}

// Each pair gives the engine's row unchanged and the texts of the marks in [start, end);
// the lymphatic pass searches each contraction from the start of the pair before. A
// cycle the engine gives no values for adds neither row nor text.
TEST(BlockCyclePasses, OneRowAndTextPerPairOfBoundaries)
{
    auto block = passtest::AnalysisBlock(3000, 1, CycleTrainWave);
    // The marks sit on the edges of the pairs scripted below: 100 and 399 are the first and last
    // sample of [100, 400), 400 already belongs to the next pair, and 1500 is the end of the last
    // pair and so outside it.
    block->AddMark(wxT("a"), 100L, -1);
    block->AddMark(wxT("b"), 399L, -1);
    block->AddMark(wxT("c"), 400L, -1);
    block->AddMark(wxT("hidden"), 950L, -1);
    // Retyped straight after it is added, while it is still the last entry of the list.
    block->m_marks.back().m_type = MARK_REMOTE_HIDDEN;
    block->AddMark(wxT("d"), 1000L, -1);
    block->AddMark(wxT("after"), 1500L, -1);
    for (CyclePass pass : {CyclePass::ActionPotential, CyclePass::Lymphatic}) {
        SCOPED_TRACE(CyclePassName(pass));
        RecordingPassEngine engine;
        engine.boundaries = RecordingPassEngine::Script({100, 400, 900, 1200, 1500});
        // The cycle that starts at 900 gets no values. The marks at 950 and 1000 lie in it, so the
        // text "d" must disappear with the row and not slip into a neighbour's text.
        engine.empty_rows = {900};
        const CyclePassRun run = RunCyclePass(pass, *block, passtest::Record({0}, 2), &engine);
        // The engine is asked for all four cycles; the one without values is dropped only after
        // its answer.
        ASSERT_EQ(engine.cycles.size(), 4u);
        const std::vector<std::pair<int64_t, int64_t>> pairs = {{100, 400}, {400, 900}, {900, 1200}, {1200, 1500}};
        // The start of the pair before each pair. The first has none before it and is searched
        // from 0. The action potential pass has no such start, and its cycles are recorded with 0.
        const std::vector<int64_t> previous = {0, 100, 400, 900};
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(engine.cycles[i].start, pairs[i].first);
            EXPECT_EQ(engine.cycles[i].end, pairs[i].second);
            EXPECT_EQ(engine.cycles[i].previous, pass == CyclePass::Lymphatic ? previous[i] : 0);
            EXPECT_EQ(engine.cycles[i].rate, 1000.0f);
        }
        const size_t size =
            pass == CyclePass::ActionPotential ? RecordingPassEngine::AP_ROW : RecordingPassEngine::LC_ROW;
        ASSERT_EQ(run.rows.size(), 3u);
        // Indices of the cycles that keep a row. Index 2, the pair from 900 to 1200, is missing,
        // so the third row belongs to the fourth cycle.
        const std::vector<size_t> kept = {0, 1, 3};
        for (size_t r = 0; r < kept.size(); ++r) {
            const auto& cycle = engine.cycles[kept[r]];
            ASSERT_EQ(run.rows[r].size(), size);
            // The encoded value depends on the cycle's start, end and previous start and on the
            // column, so a row from another cycle or a shifted column would not match.
            for (size_t k = 0; k < size; ++k)
                EXPECT_EQ(run.rows[r][k], RecordingPassEngine::Encoded(cycle.start, cycle.end, cycle.previous, k));
        }
        // Texts stay in step with rows: [100, 400) joins "a" and "b" without a separator, [400,
        // 900) holds "c", and [1200, 1500) has an empty text, which is still added.
        EXPECT_EQ(run.texts, (std::vector<wxString>{"ab", "c", ""}));
    }
}

// Separates two outcomes that both leave the results empty. A search that finds too few boundaries
// to form a pair is a success with code 0, while an unusable channel entry gives
// CODE_INVALID_CHANNEL before any search runs.
TEST(BlockCyclePasses, FewerThanTwoBoundariesOrNoChannel)
{
    auto block = passtest::AnalysisBlock(3000, 2, CycleTrainWave);
    struct Case
    {
        const char* what;
        std::vector<int32_t> channels;
        std::vector<int> boundaries;
        int code;
        // Number of searches expected: 1 when the channel was usable, 0 when the pass must return
        // before searching.
        size_t searches;
    };
    // The block has channels 0 and 1 only. The entry 256 would turn into channel 0 if it were cut
    // to eight bits, so it must be refused as it stands. The invalid cases script two boundaries,
    // which would give a cycle if the pass went on.
    const Case cases[] = {
        {"one boundary", {0}, {400}, 0, 1},
        {"none", {1}, {}, 0, 1},
        {"no channel entry", {}, {100, 400}, CODE_INVALID_CHANNEL, 0},
        {"a channel the block lacks", {7}, {100, 400}, CODE_INVALID_CHANNEL, 0},
        {"a negative entry", {-1}, {100, 400}, CODE_INVALID_CHANNEL, 0},
        {"an entry beyond 255", {256}, {100, 400}, CODE_INVALID_CHANNEL, 0},
    };
    for (CyclePass pass : {CyclePass::ActionPotential, CyclePass::Lymphatic}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(CyclePassName(pass)) + ": " + c.what);
            RecordingPassEngine engine;
            // An empty script is not the same as no script: in the case "none" the search has to
            // answer with no boundaries, where an engine without a script would run the real
            // search.
            engine.boundaries = RecordingPassEngine::Script(c.boundaries);
            const CyclePassRun run = RunCyclePass(pass, *block, passtest::Record(c.channels, 2), &engine);
            EXPECT_EQ(run.code, c.code);
            EXPECT_EQ(engine.searches.size(), c.searches);
            EXPECT_TRUE(engine.cycles.empty());
            EXPECT_TRUE(run.rows.empty());
            EXPECT_TRUE(run.texts.empty());
        }
    }
}

// The engine's own calculators over a train of two cycles a second: the real searches find
// the cycles 500 samples apart and each row measures them.
TEST(BlockCyclePasses, TheRealEngineMeasuresCyclesOfKnownRate)
{
    auto block = passtest::AnalysisBlock(5000, 1, CycleTrainWave);
    for (CyclePass pass : {CyclePass::ActionPotential, CyclePass::Lymphatic}) {
        SCOPED_TRACE(CyclePassName(pass));
        COfflineCalcData settings = passtest::Record({0}, 5);
        settings.m_parameters[1] = 4;
        const CyclePassRun run = RunCyclePass(pass, *block, settings, nullptr);
        EXPECT_EQ(run.code, 0);
        // The block holds ten rises and so at most nine full cycles between them; the lower bound
        // leaves room for cycles lost at the ends of the block.
        ASSERT_GE(run.rows.size(), 7u);
        EXPECT_EQ(run.texts.size(), run.rows.size());
        for (const std::vector<double>& row : run.rows) {
            if (pass == CyclePass::ActionPotential) {
                // Asserted, not merely expected, because the columns read below must exist.
                ASSERT_EQ(row.size(), static_cast<size_t>(CAutoMarkCalculation::AP_ROW_SIZE));
                EXPECT_NEAR(row[CAutoMarkCalculation::AP_ROW_PERIOD], 0.5, 1e-6);
                // Frequencies are per minute: 500 samples at 1000 per second are 0.5 s, and 60 /
                // 0.5 = 120.
                EXPECT_NEAR(row[CAutoMarkCalculation::AP_ROW_FREQUENCY], 120.0, 1e-4);
                // Exact comparison works here: channel 0 adds no offset, and the wave's peak of 20
                // and floor of -80 are whole numbers that float holds exactly.
                EXPECT_EQ(row[CAutoMarkCalculation::AP_ROW_MAX], 20.0);
                EXPECT_EQ(row[CAutoMarkCalculation::AP_ROW_MIN], -80.0);
            } else {
                ASSERT_EQ(row.size(), static_cast<size_t>(CAutoMarkCalculation::LC_ROW_SIZE));
                EXPECT_NEAR(row[CAutoMarkCalculation::LC_ROW_PERIOD], 0.5, 1e-6);
                EXPECT_NEAR(row[CAutoMarkCalculation::LC_ROW_INST_FREQ], 120.0, 1e-4);
                // The amplitude is the distance from the floor to the peak, 20 - (-80) = 100.
                EXPECT_NEAR(row[CAutoMarkCalculation::LC_ROW_AMP], 100.0, 1e-4);
            }
        }
    }
}

// ---- ERG

CDacChannelSettings ERGOutput(int protocol, float delay, int pulses, float on, float off)
{
    CDacChannelSettings output;
    output.m_protocol = protocol;
    output.m_delay = delay;
    output.m_num_pulses = pulses;
    output.m_on_time = on;
    output.m_off_time = off;
    return output;
}

TEST(BlockERGPass, TheSweepRecordOfABlock)
{
    auto block = passtest::AnalysisBlock(2000, 2, CycleTrainWave);
    block->m_block_number = 6;
    // Two numbers share this field: the group in the upper 16 bits and the place within the group
    // in the lower 16, here group 3 and number 2.
    block->m_acq_settings.m_recording_group = (3u << 16) | 2u;
    block->m_acq_settings.m_sweep_delay = 2.5f;
    // The first output is not a pulse output and carries nines throughout, so any nine in the
    // result would show that it was not passed over. The second gives the pulse values, its period
    // being on time plus off time: 0.01 + 0.04 = 0.05.
    block->m_acq_settings.m_dac_settings = {ERGOutput(0, 9, 9, 9, 9),
                                            ERGOutput(CDacChannelSettings::PROTOCOL_PULSE, 0.2f, 3, 0.01f, 0.04f)};
    block->AddMark(wxT("flash"), 10L, -1);
    block->AddMark(wxT("hidden"), 20L, -1);
    block->m_marks.back().m_type = MARK_REMOTE_HIDDEN;
    // This mark lies past the block's 2000 samples and on one channel, and its text is still
    // expected: only the hidden mark is left out.
    block->AddMark(wxT("note"), 5000L, 1);
    COfflineCalcData settings = passtest::Record({1}, 0);
    std::vector<const std::deque<float>*> series;
    std::vector<CERGClassifierData> sweeps;
    // Set 2345 ms before the block starts, which gives the interval of 2.345 s. The pass then
    // moves the reference to the block's start, so that the next sweep is timed from this one.
    wxDateTime reference = passtest::ClockStart() - wxTimeSpan::Milliseconds(2345);
    EXPECT_EQ(block->CalculateERGParametersDocument(settings, series, nullptr, reference, sweeps), 0);
    ASSERT_EQ(series.size(), 1u);
    // The pass hands out a pointer to the block's own store, so the series can be used only while
    // the block exists.
    EXPECT_EQ(series[0], passtest::Store(*block, 1));
    ASSERT_EQ(sweeps.size(), 1u);
    const CERGClassifierData& sweep = sweeps[0];
    EXPECT_DOUBLE_EQ(sweep.start_interval, 2.345);
    EXPECT_EQ(reference, passtest::ClockStart());
    EXPECT_EQ(sweep.block_number, 6);
    EXPECT_EQ(sweep.group, 3);
    EXPECT_EQ(sweep.number_in_group, 2);
    EXPECT_TRUE(sweep.included);
    // Each text is followed by its separator, the last one included.
    EXPECT_EQ(sweep.mark_texts, "flash; note; ");
    EXPECT_FLOAT_EQ(sweep.pulse_delay, 0.2f);
    EXPECT_FLOAT_EQ(sweep.pulse_count, 3.0f);
    EXPECT_FLOAT_EQ(sweep.pulse_period, 0.05f);
    EXPECT_FLOAT_EQ(sweep.sweep_delay, 2.5f);

    // A block recorded outside a sweep group and without a pulse output.
    block->m_acq_settings.m_recording_group = 0;
    block->m_acq_settings.m_dac_settings.clear();
    // The same vectors and reference go in again: the second sweep is appended to the first, and
    // its interval is 0 because the reference already stands at this block's start.
    EXPECT_EQ(block->CalculateERGParametersDocument(settings, series, nullptr, reference, sweeps), 0);
    ASSERT_EQ(sweeps.size(), 2u);
    EXPECT_DOUBLE_EQ(sweeps[1].start_interval, 0.0);
    EXPECT_EQ(sweeps[1].group, 0);
    EXPECT_EQ(sweeps[1].number_in_group, 0);
    // Without a pulse output the record counts as a single pulse with no delay and no period.
    EXPECT_FLOAT_EQ(sweeps[1].pulse_delay, 0);
    EXPECT_FLOAT_EQ(sweeps[1].pulse_count, 1);
    EXPECT_FLOAT_EQ(sweeps[1].pulse_period, 0);
}

// Unlike the two cycle passes, this one answers a missing channel with 0. The reference must stay
// where it was, so that the next block with the channel is timed from the last sweep that was
// really added.
TEST(BlockERGPass, ABlockWithoutTheChannelAddsNothing)
{
    auto block = passtest::AnalysisBlock(2000, 1, CycleTrainWave);
    // In the last list the first entry is unusable and the second names the block's only channel:
    // the first entry alone decides.
    for (const std::vector<int32_t>& channels : std::vector<std::vector<int32_t>>{{}, {3}, {-1}, {256, 0}}) {
        SCOPED_TRACE(channels.size());
        COfflineCalcData settings = passtest::Record(channels, 0);
        std::vector<const std::deque<float>*> series;
        std::vector<CERGClassifierData> sweeps;
        wxDateTime reference = passtest::ClockStart() - wxTimeSpan::Seconds(5);
        const wxDateTime before = reference;
        EXPECT_EQ(block->CalculateERGParametersDocument(settings, series, nullptr, reference, sweeps), 0);
        EXPECT_TRUE(series.empty());
        EXPECT_TRUE(sweeps.empty());
        EXPECT_EQ(reference, before);
    }
}

// ---- Metabolic

struct MetabolicRun
{
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    int code = -1;
};

// Runs the metabolic pass with a seven-number record and collects its results. A null engine
// selects the pass's default one.
MetabolicRun RunMetabolic(CBlock& block, std::vector<int32_t> channels, CDocumentPassEngine* engine, int mode = 1,
                          CProgressSink* progress = nullptr)
{
    COfflineCalcData settings = passtest::Record(std::move(channels), 7);
    MetabolicRun run;
    run.code = block.CalculateMetabolicOutput(settings, run.rows, run.texts, mode, progress, engine);
    return run;
}

// Channel entries 0, 1 and 2 (O2, CO2, volume) must give series; entries 3, 4 and 8 (heart
// rate, power, respiratory rate) give an empty series when they give none, and never
// another entry's channel.
TEST(BlockMetabolicPass, TheSeriesOfTheChannelEntries)
{
    // Channels lie 100 apart while the wave spans only 0 to 6, so no two of them share a value and
    // a mixed-up channel shows at once.
    auto block = passtest::AnalysisBlock(1000, 5, [](size_t c, int64_t i) { return 100.0 * c + i % 7; });
    // Copies for comparing by value: the recorded call keeps the optional series as deques of its
    // own, whereas the three required ones are compared by address.
    std::vector<std::deque<float>> stores;
    for (int c = 0; c < 5; ++c)
        stores.push_back(*passtest::Store(*block, c));
    struct Case
    {
        const char* what;
        std::vector<int32_t> channels;
        int code;
        std::vector<int> required; // O2, CO2, volume
        std::vector<int> optional; // heart rate, power, respiratory rate; -1 empty
    };
    // The code 17 is the recording engine's own answer passed through, so 0 here means that the
    // engine was never called. In the nine-entry case, entries 3, 4 and 8 name channels 1, 0 and
    // 2. The fourth case puts channel 0 into entries 5 to 7, which must not stand in for the
    // unusable entries around them.
    const Case cases[] = {
        {"the three required entries only", {0, 1, 2}, 17, {0, 1, 2}, {-1, -1, -1}},
        {"all nine entries", {4, 3, 2, 1, 0, -1, -1, -1, 2}, 17, {4, 3, 2}, {1, 0, 2}},
        {"a heart rate only", {0, 1, 2, 3}, 17, {0, 1, 2}, {3, -1, -1}},
        {"optional entries without series", {0, 1, 2, -1, 7, 0, 0, 0, 300}, 17, {0, 1, 2}, {-1, -1, -1}},
        {"two entries", {0, 1}, 0, {}, {}},
        {"a required entry without a series", {0, 1, 9, 3}, 0, {}, {}},
        {"a negative required entry", {-1, 1, 2}, 0, {}, {}},
        {"no entries", {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPassEngine engine;
        const MetabolicRun run = RunMetabolic(*block, c.channels, &engine);
        EXPECT_EQ(run.code, c.code);
        // A missing required series is no error for this pass: it returns 0 without calling the
        // engine and adds nothing.
        if (c.required.empty()) {
            EXPECT_TRUE(engine.metabolic_calls.empty());
            EXPECT_TRUE(run.rows.empty());
            continue;
        }
        ASSERT_EQ(engine.metabolic_calls.size(), 1u);
        const auto& call = engine.metabolic_calls[0];
        EXPECT_EQ(call.o2, passtest::Store(*block, c.required[0]));
        EXPECT_EQ(call.co2, passtest::Store(*block, c.required[1]));
        EXPECT_EQ(call.volume, passtest::Store(*block, c.required[2]));
        // In the same order as the case's optional list, so that index k means the same series in
        // both.
        const std::deque<float>* optional[] = {&call.heart_rate, &call.power, &call.respiratory_rate};
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            if (c.optional[k] < 0)
                EXPECT_TRUE(optional[k]->empty());
            else
                EXPECT_EQ(*optional[k], stores[static_cast<size_t>(c.optional[k])]);
        }
        EXPECT_EQ(run.rows.size(), 1u);
        EXPECT_EQ(run.texts.size(), 1u);
    }
}

// The engine gets the block's rate, the mode, the progress sink and the block's marks, and its
// result is the pass's.
TEST(BlockMetabolicPass, TheEngineGetsRateModeSinkAndMarks)
{
    auto block = passtest::AnalysisBlock(
        1000, 3, [](size_t c, int64_t i) { return c + i * 0.5; }, 250);
    block->AddMark(wxT("Lactate 2.5"), 100L, -1);
    block->AddMark(wxT("power 150"), 600L, -1);
    RecordingPassEngine engine;
    // Replaces the engine's usual answer, so the 0 expected below comes from the engine; the
    // recorded call proves that it was reached.
    engine.metabolic_result = 0;
    zvotest::UiRecorder ui;
    const MetabolicRun run = RunMetabolic(*block, {0, 1, 2}, &engine, 0, &ui);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(engine.metabolic_calls.size(), 1u);
    const auto& call = engine.metabolic_calls[0];
    EXPECT_EQ(call.rate, 250.0f);
    EXPECT_EQ(call.mode, 0);
    EXPECT_EQ(call.progress, &ui);
    ASSERT_EQ(call.marks.size(), 2u);
    EXPECT_EQ(call.marks[0].m_text, "Lactate 2.5");
    EXPECT_EQ(call.marks[1].m_sample_index, 600);

    // The default engine runs the real segments: CO2 rising throughout holds no breath.
    const MetabolicRun real = RunMetabolic(*block, {0, 1, 2}, nullptr);
    EXPECT_EQ(real.code, 0);
    EXPECT_TRUE(real.rows.empty());
    EXPECT_TRUE(real.texts.empty());
}

// With the real engine the pass's rows and texts are the engine's over the block's series,
// rate and marks: a breath every 4 s at 10 samples per second, averaged over 8 s segments.
TEST(BlockMetabolicPass, TheRealEngineOverTheBlocksBreaths)
{
    auto co2 = [](int64_t i) {
        // The remainder is taken twice because it is negative for a negative operand in C++: the
        // O2 wave asks for co2(-3), where -33 % 40 is -33, and adding 40 brings it to 7.
        const int64_t j = ((i - 30) % 40 + 40) % 40;
        // One breath of 40 samples: a single peak of 5 at j = 0, then a low stretch sinking from
        // 0.29 to 0.1 up to j = 20, then 4 until the next peak.
        return j == 0 ? 5.0 : j <= 20 ? 0.1 + static_cast<double>(20 - j) * 0.01 : 4.0;
    };
    auto block = passtest::AnalysisBlock(
        650, 3,
        [co2](size_t c, int64_t i) {
            if (c == 0)
                return 20.93 - 1.2 * co2(i - 3);
            if (c == 1)
                return co2(i);
            const int64_t u = ((i - 25) % 40 + 40) % 40;
            // The volume climbs by 0.04 per sample to 1 at u = 25 and falls back over the
            // remaining 15 samples, reaching 0 as the next breath begins.
            return u <= 25 ? static_cast<double>(u) * 0.04 : 1.0 - static_cast<double>(u - 25) / 15.0;
        },
        10);
    block->AddMark(wxT("Stage 1"), 100L, -1);
    block->AddMark(wxT("Stage 2"), 200L, -1);
    COfflineCalcData settings = passtest::Record({0, 1, 2}, 7);
    settings.m_parameters = {20.93, 0.03, 8, 70, 0, 0, 300};
    CRecordingHooks::Callbacks hooks;
    // Sleeps that go through the hooks return at once, so the calculation does not hold up the
    // test.
    hooks.sleep = [](int) {};
    CRecordingHooks::Install(hooks);
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    EXPECT_EQ(block->CalculateMetabolicOutput(settings, rows, texts, 1, nullptr), 0);

    std::vector<std::vector<double>> direct_rows;
    std::vector<wxString> direct_texts;
    const std::deque<float> none;
    CAutoMarkCalculation engine;
    // The reference result: the real calculator called directly with the same settings, series,
    // rate, mode and marks, and with empty series for the three optional inputs that the channel
    // list leaves out.
    engine.CalculateMetabolicOutput(settings, *passtest::Store(*block, 0), *passtest::Store(*block, 1),
                                    *passtest::Store(*block, 2), none, 10.0f, none, none, direct_rows, direct_texts, 1,
                                    nullptr, &block->m_marks);
    // Done before the assertion below, because a failed ASSERT leaves the test at once and would
    // leave the hooks installed for the tests that follow.
    CRecordingHooks::Uninstall();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows, direct_rows);
    // The marks are 100 samples, or 10 s, apart, so they fall into different 8 s segments;
    // segments without a mark keep an empty text.
    EXPECT_EQ(texts, (std::vector<wxString>{"Stage 1", "Stage 2", "", "", "", "", ""}));
}

} // namespace

// A block being recorded, whose stores the recording worker is filling, is not read: every
// pass adds nothing (the worker does not run here; the live rings are enough).
TEST(BlockAnalysisPasses, ABlockBeingRecordedIsNotRead)
{
    auto block = passtest::AnalysisBlock(3000, 3, CycleTrainWave);
    // A live ring on each channel is what makes the block count as being recorded.
    for (CDataChannel* channel : block->m_all_channels)
        channel->CreateOnlineCircularBuffer(100, 1);
    ASSERT_TRUE(block->IsBeingRecorded());
    RecordingPassEngine engine;
    // Boundaries that would give two cycles if a pass went on to search, so empty results can come
    // only from the refusal.
    engine.boundaries = RecordingPassEngine::Script({100, 1100, 2100});
    COfflineCalcData settings = passtest::Record({0, 1, 2}, 40);
    settings.m_parameters[30] = 2;
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    std::vector<const std::deque<float>*> series;
    std::vector<CERGClassifierData> sweeps;
    wxDateTime reference = passtest::ClockStart();
    // All passes write into the same vectors, which are checked once at the end. The codes differ:
    // this pass and the ERG pass answer 0, the other three ERROR_RECORDING_NOT_STOPPED.
    EXPECT_EQ(block->CalculateBPParametersDocument(settings, rows, texts, nullptr, reference, &engine), 0);
    EXPECT_EQ(block->CalculateAPParametersDocument(settings, rows, texts, nullptr, reference, &engine),
              ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(block->CalculateLCParametersDocument(settings, rows, texts, nullptr, reference, &engine),
              ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(block->CalculateERGParametersDocument(settings, series, nullptr, reference, sweeps), 0);
    EXPECT_EQ(block->CalculateMetabolicOutput(settings, rows, texts, 1, nullptr, &engine), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_TRUE(engine.searches.empty());
    EXPECT_TRUE(engine.metabolic_calls.empty());
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(series.empty());
    EXPECT_TRUE(sweeps.empty());
    for (CDataChannel* channel : block->m_all_channels)
        channel->DeleteOnlineCircularBuffer();

    // Recorded, the same block is read.
    EXPECT_EQ(block->CalculateAPParametersDocument(settings, rows, texts, nullptr, reference, &engine), 0);
    EXPECT_EQ(rows.size(), 2u);
}
