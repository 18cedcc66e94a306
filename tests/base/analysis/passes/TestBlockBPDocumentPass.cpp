// The blood-pressure pass over one block: the walk of the selection windows, both searches
// for the beat boundaries, which beats are accepted and the next index each is given, the
// averaged rows with their times, the values taken from marks, the series handed to the
// engine, the progress texts, and records too short for their lists.
#include "AnalysisPassFixtures.h"
#include "CZvoDerivative.h"
#include "ZvoPassEngineFake.h"
#include "ZvoTestCatalog.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using passtest::PASS_RATE;
using zvotest::RecordingPassEngine;

constexpr size_t BP_ROW_SIZE = 138;

// A pressure that falls and rises once a second (120 at each whole second, 40 half a second
// later), and four more channels.
double BPWave(size_t channel, int64_t i)
{
    const double phase = static_cast<double>(i % 1000) / 1000.0;
    const double pressure = 80.0 + 40.0 * std::cos(2.0 * M_PI * phase);
    return pressure + 10.0 * static_cast<double>(channel);
}

// One window [0, 10 s), beats 500 to 2000 samples long, boundaries by the derivative.
COfflineCalcData BPRecord(std::vector<int32_t> channels = {0})
{
    COfflineCalcData settings = passtest::Record(std::move(channels), 40);
    std::vector<double>& n = settings.m_parameters;
    n[29] = 0;
    n[30] = 10;
    n[31] = 0;
    n[32] = 1;
    n[34] = 4;
    n[35] = 1;
    n[36] = 150;
    n[37] = -150;
    n[38] = 120;
    n[39] = 30;
    return settings;
}

struct BPRun
{
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    int code = -1;
};

BPRun RunBP(CBlock& block, COfflineCalcData settings, RecordingPassEngine* engine, wxDateTime reference,
            CProgressSink* progress = nullptr)
{
    BPRun run;
    run.code = block.CalculateBPParametersDocument(settings, run.rows, run.texts, progress, reference, engine);
    return run;
}

std::vector<std::pair<int, int>> SearchRanges(const RecordingPassEngine& engine)
{
    std::vector<std::pair<int, int>> ranges;
    for (const auto& search : engine.searches)
        ranges.emplace_back(search.start, search.stop);
    return ranges;
}

struct Beat
{
    int64_t start, end, next;
    bool operator==(const Beat& o) const { return start == o.start && end == o.end && next == o.next; }
};

std::vector<Beat> Beats(const RecordingPassEngine& engine)
{
    std::vector<Beat> beats;
    for (const auto& cycle : engine.cycles)
        beats.push_back({cycle.start, cycle.end, cycle.next_end});
    return beats;
}

std::deque<float> BPTestDerivative(const std::deque<float>& in, int64_t edge)
{
    std::deque<float> out(in.size(), 0.0f);
    CZvoDerivative d;
    d.CalcDerivative(in, out, static_cast<float>(PASS_RATE), edge, static_cast<unsigned>(in.size()), 0);
    return out;
}

TEST(BlockBPDocumentPass, SelectionWindowsWalkTheBlock)
{
    struct Case
    {
        const char* what;
        double first, length, stepped, step;
        int64_t points;
        std::vector<std::pair<int, int>> windows;
    };
    const Case cases[] = {
        {"one window when 31 is 0", 2, 3, 0, 1, 20000, {{2000, 5000}}},
        {"one window when the whole part of 31 is 0", 1, 5, 0.7, 1, 20000, {{1000, 6000}}},
        {"windows every 4 s", 0, 5, 1, 4, 20000, {{0, 5000}, {4000, 9000}, {8000, 13000}, {12000, 17000}}},
        {"a window ending on the last sample",
         0,
         5,
         1,
         5,
         20001,
         {{0, 5000}, {5000, 10000}, {10000, 15000}, {15000, 20000}}},
        {"a window ending at the block's end is not analysed",
         0,
         5,
         1,
         5,
         20000,
         {{0, 5000}, {5000, 10000}, {10000, 15000}}},
        {"overlapping windows", 0, 3, 1, 1.5, 6000, {{0, 3000}, {1500, 4500}}},
        {"a first window past the end", 25, 5, 1, 1, 20000, {}},
        {"a step longer than the block", 0, 5, 1, 100, 20000, {{0, 5000}}},
        {"a step of 0 (one window)", 0, 5, 1, 0, 20000, {{0, 5000}}},
        {"a negative step (one window)", 0, 5, 1, -2, 20000, {{0, 5000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto block = passtest::AnalysisBlock(c.points, 1, BPWave);
        COfflineCalcData settings = BPRecord();
        settings.m_parameters[29] = c.first;
        settings.m_parameters[30] = c.length;
        settings.m_parameters[31] = c.stepped;
        settings.m_parameters[32] = c.step;
        RecordingPassEngine engine;
        // One beat of 1000 samples at the start of every second.
        std::vector<int> at;
        for (int i = 0; i < 25; ++i)
            at.push_back(i * 1000 + 1);
        engine.boundaries = RecordingPassEngine::Script(at);
        zvotest::UiRecorder ui;
        ui.label = wxT("Analyzing Block: 1");
        const BPRun run = RunBP(*block, settings, &engine, passtest::ClockStart(), &ui);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(SearchRanges(engine), c.windows);
        ASSERT_EQ(run.rows.size(), c.windows.size());
        ASSERT_EQ(run.texts.size(), c.windows.size());
        for (size_t w = 0; w < c.windows.size(); ++w) {
            EXPECT_EQ(run.rows[w].size(), BP_ROW_SIZE);
            EXPECT_DOUBLE_EQ(run.rows[w][1], c.windows[w].first / PASS_RATE);
        }
        EXPECT_EQ(ui.yields, static_cast<int>(c.windows.size()));
        ASSERT_EQ(ui.texts.size(), c.windows.size() + 1);
        EXPECT_EQ(ui.texts.back(), "Analyzing Block: 1: Done");
    }
}

// Number 35 = 1: minima of the first pressure by the thresholds 36 and 37 on its
// derivative. Otherwise: the pressure is its own detection series, with a band around the
// middle of the window's range, (maximum - minimum) / number 34 on each side.
TEST(BlockBPDocumentPass, BoundariesByTheDerivativeOrByABandOfTheWindowsRange)
{
    // 40 to 120 every second, and a peak of 300 outside the window [1 s, 6 s).
    auto block = passtest::AnalysisBlock(8000, 1, [](size_t, int64_t i) { return i == 7000 ? 300.0 : BPWave(0, i); });
    const std::deque<float>* p1 = passtest::Store(*block, 0);
    ASSERT_NE(p1, nullptr);
    const std::deque<float> d1 = BPTestDerivative(*p1, 3);
    for (double search : {1.0, 0.0, 2.0}) {
        SCOPED_TRACE(search);
        COfflineCalcData settings = BPRecord();
        settings.m_parameters[29] = 1;
        settings.m_parameters[30] = 5;
        settings.m_parameters[35] = search;
        settings.m_parameters[36] = 120.5;
        settings.m_parameters[37] = -30.25;
        RecordingPassEngine engine;
        engine.boundaries = RecordingPassEngine::Script({});
        RunBP(*block, settings, &engine, passtest::ClockStart());
        ASSERT_EQ(engine.searches.size(), 1u);
        const auto& s = engine.searches[0];
        EXPECT_EQ(s.kind, "min");
        EXPECT_EQ(s.data, p1);
        EXPECT_EQ(s.count, 8000);
        EXPECT_EQ(s.start, 1000);
        EXPECT_EQ(s.stop, 6000);
        if (search == 1) {
            EXPECT_EQ(s.detection_values, d1);
            EXPECT_EQ(s.threshold1, 120.5f);
            EXPECT_EQ(s.threshold2, -30.25f);
        } else {
            EXPECT_EQ(s.detection, p1);
            EXPECT_FLOAT_EQ(s.threshold1, 100.0f);
            EXPECT_FLOAT_EQ(s.threshold2, 60.0f);
        }
    }
}

// Beats 500 (120/min) to 2000 (30/min) samples long, both bounds included; the last pair
// of a window keeps the next index of the beat before it, or the window's end.
TEST(BlockBPDocumentPass, AcceptedBeatsAndTheirNextIndex)
{
    struct Case
    {
        const char* what;
        std::vector<int> boundaries;
        std::vector<Beat> beats;
        int cycles;
    };
    const Case cases[] = {
        {"lengths 499, 500, 2001, 500, 2000, 2001",
         {100, 599, 1099, 3100, 3600, 5600, 7601},
         {{599, 1099, 3100}, {3100, 3600, 5600}, {3600, 5600, 7601}},
         6},
        {"the last pair takes the next index of the beat before it",
         {1000, 2000, 3000},
         {{1000, 2000, 3000}, {2000, 3000, 3000}},
         2},
        {"a last pair with no beat before it takes the window's end", {1000, 1200, 2200}, {{1200, 2200, 10000}}, 2},
        {"a skipped pair between", {1000, 2000, 2100, 3100}, {{1000, 2000, 2100}, {2100, 3100, 2100}}, 3},
        {"one boundary", {1000}, {}, 0},
        {"none", {}, {}, 0},
    };
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPassEngine engine;
        engine.boundaries = RecordingPassEngine::Script(c.boundaries);
        zvotest::UiRecorder ui;
        const BPRun run = RunBP(*block, BPRecord(), &engine, passtest::ClockStart(), &ui);
        EXPECT_EQ(Beats(engine), c.beats);
        EXPECT_EQ(run.rows.size(), c.beats.empty() ? 0u : 1u);
        ASSERT_FALSE(ui.texts.empty());
        EXPECT_EQ(ui.texts[0], wxString::Format(": Sel#: 1  #cycles= %d", c.cycles));
        for (const auto& cycle : engine.cycles)
            EXPECT_EQ(cycle.rate, static_cast<float>(PASS_RATE));
    }
}

// A window whose boundaries hold no accepted beat adds neither a row nor a text; the
// windows around it still do.
TEST(BlockBPDocumentPass, AWindowWithoutAnAcceptedBeatAddsNothing)
{
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    block->AddMark(wxT("in the short beats"), 5050L, -1);
    COfflineCalcData settings = BPRecord();
    settings.m_parameters[30] = 5;
    settings.m_parameters[31] = 1;
    settings.m_parameters[32] = 5;
    RecordingPassEngine engine;
    engine.boundaries = RecordingPassEngine::Script({1000, 2000, 5000, 5100, 5200, 11000, 12000});
    const BPRun run = RunBP(*block, settings, &engine, passtest::ClockStart());
    ASSERT_EQ(run.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(run.rows[0][1], 0.0);
    EXPECT_DOUBLE_EQ(run.rows[1][1], 10.0);
    EXPECT_EQ(run.texts, (std::vector<wxString>{wxString(), wxString()}));
    for (const auto& row : run.rows) {
        for (double v : row)
            EXPECT_TRUE(std::isfinite(v));
    }
}

// The row is the mean of its beats' first 138 values; position 1 is the window's start in
// seconds plus the whole seconds of the block's start after the reference. A beat the
// engine gives no values for does not count.
TEST(BlockBPDocumentPass, WindowRowsAreTheMeansOfTheirBeats)
{
    struct Case
    {
        const char* what;
        double block_after_reference; // seconds
        bool valid_reference;
        double whole_seconds;
    };
    const Case cases[] = {
        {"12.7 s after", 12.7, true, 12},
        {"0.999 s after", 0.999, true, 0},
        {"2.3 s before", -2.3, true, -2},
        {"no reference", 0, false, 0},
    };
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COfflineCalcData settings = BPRecord();
        settings.m_parameters[29] = 2;
        RecordingPassEngine engine;
        engine.boundaries = RecordingPassEngine::Script({2100, 2900, 3600, 4700, 6000, 6800});
        engine.empty_rows = {4700};
        const wxDateTime reference =
            c.valid_reference
                ? passtest::ClockStart() -
                      wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(std::lround(c.block_after_reference * 1000)))
                : wxDateTime();
        const BPRun run = RunBP(*block, settings, &engine, reference);
        ASSERT_EQ(run.rows.size(), 1u);
        const std::vector<double>& row = run.rows[0];
        ASSERT_EQ(row.size(), BP_ROW_SIZE);
        const std::vector<Beat> counted = {
            {2100, 2900, 3600}, {2900, 3600, 4700}, {3600, 4700, 6000}, {6000, 6800, 6800}};
        for (size_t k = 0; k < BP_ROW_SIZE; ++k) {
            if (k == 1 || (k >= 112 && k <= 136))
                continue;
            double sum = 0;
            for (const Beat& b : counted)
                sum += RecordingPassEngine::Encoded(b.start, b.end, b.next, k);
            EXPECT_DOUBLE_EQ(row[k], sum / 4) << k;
        }
        EXPECT_DOUBLE_EQ(row[0], 1.0);
        EXPECT_DOUBLE_EQ(row[1], 2.0 + c.whole_seconds);
    }
}

// Positions 112 to 136 start from the previous beat's (0 before the first beat of the
// block), then take the value of the latest mark before the beat's end where a table has
// one. Numbers start right after the "=", blanks around them do not count, and a missing
// end marker takes the rest of the text; at a shared sample index the first mark wins.
TEST(BlockBPDocumentPass, MarkValuesFillTheMarkColumns)
{
    auto block = passtest::AnalysisBlock(10000, 1, BPWave);
    block->AddMark(wxT("Baro.P.= 745 mmHg"), 600L, -1);
    block->AddMark(wxT("Baro.P.=750mmHg"), 5600L, -1);
    block->AddMark(wxT("Temp.=36.5degC:"), 599L, -1);
    block->AddMark(wxT("Temp1=99degC"), 599L, -1);
    block->AddMark(wxT("Temp1= 37.25 degC"), 1599L, -1);
    block->AddMark(wxT("Temp12=20degC; Act12=7#; Temp10=55degC"), 2599L, -1);
    block->AddMark(wxT("Act3=12.5# rest"), 3000L, -1);
    block->AddMark(wxT("Act1= 3"), 4000L, -1);
    block->AddMark(wxT("Baro.P.=760"), 7100L, -1);
    // Windows of one second, each with the beat [k s + 100, k s + 600).
    COfflineCalcData settings = BPRecord();
    settings.m_parameters[30] = 1;
    settings.m_parameters[31] = 1;
    settings.m_parameters[32] = 1;
    settings.m_parameters[38] = 200;
    RecordingPassEngine engine;
    engine.bp_mark_columns = -7;
    std::vector<int> at;
    for (int k = 0; k < 9; ++k) {
        at.push_back(k * 1000 + 100);
        at.push_back(k * 1000 + 600);
    }
    engine.boundaries = RecordingPassEngine::Script(at);
    const BPRun run = RunBP(*block, settings, &engine, passtest::ClockStart());
    ASSERT_EQ(run.rows.size(), 9u);
    struct Expected
    {
        double barometric, temp1, temp10, temp12, act1, act3, act12;
    };
    const Expected expected[] = {
        {0, 36.5, 0, 0, 0, 0, 0},         {745, 37.25, 0, 0, 0, 0, 0},      {745, 37.25, 55, 20, 0, 0, 7},
        {745, 37.25, 55, 20, 0, 12.5, 7}, {745, 37.25, 55, 20, 3, 12.5, 7}, {745, 37.25, 55, 20, 3, 12.5, 7},
        {750, 37.25, 55, 20, 3, 12.5, 7}, {760, 37.25, 55, 20, 3, 12.5, 7}, {760, 37.25, 55, 20, 3, 12.5, 7},
    };
    for (size_t w = 0; w < 9; ++w) {
        SCOPED_TRACE(w);
        const std::vector<double>& row = run.rows[w];
        const Expected& e = expected[w];
        EXPECT_DOUBLE_EQ(row[112], e.barometric);
        EXPECT_DOUBLE_EQ(row[113], e.temp1);
        EXPECT_DOUBLE_EQ(row[122], e.temp10);
        EXPECT_DOUBLE_EQ(row[124], e.temp12);
        EXPECT_DOUBLE_EQ(row[125], e.act1);
        EXPECT_DOUBLE_EQ(row[127], e.act3);
        EXPECT_DOUBLE_EQ(row[136], e.act12);
        for (size_t k : {114, 115, 121, 123, 126, 128, 135})
            EXPECT_DOUBLE_EQ(row[k], 0.0) << k;
    }
}

// A window's text is the texts of the marks inside its beats, without separators; marks of
// kind 3 are never collected; marks between beats and in skipped pairs are not either.
TEST(BlockBPDocumentPass, WindowTextsHoldTheMarksOfItsBeats)
{
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    block->AddMark(wxT("first"), 1000L, -1);
    block->AddMark(wxT("second"), 1999L, -1);
    block->AddMark(wxT("at the end"), 3000L, -1);
    block->AddMark(wxT("in a short pair"), 3050L, -1);
    block->AddMark(wxT("fourth"), 2500L, -1);
    block->m_marks.back().m_type = MARK_REMOTE_HIDDEN;
    block->AddMark(wxT("third"), 2000L, -1);
    RecordingPassEngine engine;
    engine.boundaries = RecordingPassEngine::Script({1000, 2000, 3000, 3100});
    const BPRun run = RunBP(*block, BPRecord(), &engine, passtest::ClockStart());
    ASSERT_EQ(run.texts.size(), 1u);
    EXPECT_EQ(run.texts[0], "firstsecondthird");
}

// The pressures of channel entries 0 to 3 with their derivatives, the ECG of entry 4 when
// number 33 is above 0, and the second and fourth derivatives of the first pressure.
TEST(BlockBPDocumentPass, TheEngineGetsThePressuresTheirDerivativesAndTheECG)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> channels;
        double use_ecg;
        std::vector<int> pressures; // mapped index, -1 for none
        int ecg;
    };
    const Case cases[] = {
        {"one pressure", {0}, 1, {0, -1, -1, -1}, -1},
        {"four pressures, ECG not asked for", {0, 1, 2, 3, 4}, 0, {0, 1, 2, 3}, -1},
        {"four pressures and the ECG", {3, 2, 1, 0, 4}, 1, {3, 2, 1, 0}, 4},
        {"entries without a series", {0, 9, -1, 300, 4}, 1, {0, -1, -1, -1}, 4},
        {"an ECG entry without a series", {0, 1, 2, 3, 256}, 1, {0, 1, 2, 3}, -1},
    };
    auto block = passtest::AnalysisBlock(12000, 5, BPWave);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COfflineCalcData settings = BPRecord(c.channels);
        settings.m_parameters[33] = c.use_ecg;
        RecordingPassEngine engine;
        engine.boundaries = RecordingPassEngine::Script({1000, 2000});
        RunBP(*block, settings, &engine, passtest::ClockStart());
        ASSERT_EQ(engine.cycles.size(), 1u);
        const auto& cycle = engine.cycles[0];
        ASSERT_EQ(cycle.pressures.size(), 4u);
        ASSERT_EQ(cycle.derivatives.size(), 4u);
        for (size_t p = 0; p < 4; ++p) {
            SCOPED_TRACE(p);
            if (c.pressures[p] < 0) {
                EXPECT_EQ(cycle.pressures[p], nullptr);
                EXPECT_TRUE(cycle.derivatives[p].empty());
                continue;
            }
            const std::deque<float>* store = passtest::Store(*block, c.pressures[p]);
            EXPECT_EQ(cycle.pressures[p], store);
            EXPECT_EQ(cycle.derivatives[p], BPTestDerivative(*store, 3));
        }
        EXPECT_EQ(cycle.ecg, c.ecg < 0 ? nullptr : passtest::Store(*block, c.ecg));
        const std::deque<float> second = BPTestDerivative(cycle.derivatives[0], 6);
        EXPECT_EQ(cycle.second, second);
        EXPECT_EQ(cycle.fourth, BPTestDerivative(BPTestDerivative(second, 9), 12));
    }
}

// Status: the sink's line when the pass began, then the window's number and its number of
// cycles, each followed by a safe yield; ": Done" at the end.
TEST(BlockBPDocumentPass, ProgressTextsAndYields)
{
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    COfflineCalcData settings = BPRecord();
    settings.m_parameters[30] = 5;
    settings.m_parameters[31] = 1;
    settings.m_parameters[32] = 5;
    RecordingPassEngine engine;
    engine.boundaries = RecordingPassEngine::Script({1000, 2000, 3000, 6000, 12000, 13000, 14000, 15000});
    zvotest::UiRecorder ui;
    ui.label = wxT("Analyzing Block: 3");
    RunBP(*block, settings, &engine, passtest::ClockStart(), &ui);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{
                            "Analyzing Block: 3: Sel#: 1  #cycles= 2",
                            "Analyzing Block: 3: Sel#: 2  #cycles= 0",
                            "Analyzing Block: 3: Sel#: 3  #cycles= 2",
                            "Analyzing Block: 3: Done",
                        }));
    EXPECT_EQ(ui.yields, 3);

    // A silent sink: nothing is shown and nothing yields.
    zvotest::UiRecorder quiet;
    RunBP(*block, settings, &engine, passtest::ClockStart());
    EXPECT_TRUE(quiet.texts.empty());
    EXPECT_EQ(quiet.yields, 0);
}

// No first pressure: nothing at all, not even a text.
TEST(BlockBPDocumentPass, WithoutAFirstPressureNothingHappens)
{
    auto block = passtest::AnalysisBlock(6000, 2, BPWave);
    const std::vector<std::vector<int32_t>> lists = {{}, {7}, {-1, 0}, {256}, {300, 1}};
    for (const auto& channels : lists) {
        SCOPED_TRACE(channels.size());
        RecordingPassEngine engine;
        zvotest::UiRecorder ui;
        const BPRun run = RunBP(*block, BPRecord(channels), &engine, passtest::ClockStart(), &ui);
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(engine.searches.empty());
        EXPECT_TRUE(run.rows.empty());
        EXPECT_TRUE(ui.texts.empty());
    }
}

// Numbers beyond a short list read as 0: no step, no band divisor, no beat short enough.
// Nothing is read past the list and no value goes wrong.
TEST(BlockBPDocumentPass, ARecordShorterThanItsNumbers)
{
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    // Up to 29 numbers the one window is empty and needs no search.
    const std::pair<size_t, size_t> cases[] = {{0, 0}, {1, 0}, {31, 1}, {36, 1}};
    for (const auto& [size, searches] : cases) {
        SCOPED_TRACE(size);
        COfflineCalcData settings = BPRecord();
        settings.m_parameters[30] = 5;
        settings.m_parameters.resize(size);
        RecordingPassEngine engine;
        const BPRun run = RunBP(*block, settings, &engine, passtest::ClockStart());
        EXPECT_EQ(engine.searches.size(), searches);
        EXPECT_TRUE(engine.cycles.empty());
        EXPECT_TRUE(run.rows.empty());
    }
}

// The engine's own calculator is not there yet: its empty rows add nothing, while the
// windows are searched and shown as usual.
TEST(BlockBPDocumentPass, TheRealEngineMeasuresBeatsOfKnownRate)
{
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    COfflineCalcData settings = BPRecord();
    settings.m_parameters[35] = 0;
    zvotest::UiRecorder ui;
    const BPRun run = RunBP(*block, settings, nullptr, passtest::ClockStart(), &ui);
    // The band of the window [0, 10 s) is 60 to 100: its beats run from minimum to minimum.
    std::vector<int> minima;
    CAutoMarkCalculation::FindMinIndices(*passtest::Store(*block, 0), *passtest::Store(*block, 0), minima, 20000, 100,
                                         60, 0, 10000);
    ASSERT_GE(minima.size(), 9u);
    EXPECT_EQ(ui.texts.front(), wxString::Format(": Sel#: 1  #cycles= %zu", minima.size() - 1));
    ASSERT_EQ(run.rows.size(), 1u);
    ASSERT_EQ(run.texts.size(), 1u);
    const std::vector<double>& row = run.rows[0];
    ASSERT_EQ(row.size(), BP_ROW_SIZE);
    EXPECT_NEAR(row[CAutoMarkCalculation::BP_ROW_HEART_RATE], 60.0, 0.01);
    EXPECT_NEAR(row[CAutoMarkCalculation::BP_ROW_CHANNEL + CAutoMarkCalculation::BP_MAX_PRESSURE], 120.0, 1e-4);
    EXPECT_NEAR(row[CAutoMarkCalculation::BP_ROW_CHANNEL + CAutoMarkCalculation::BP_MIN_PRESSURE], 40.0, 1e-4);
    EXPECT_NEAR(row[CAutoMarkCalculation::BP_ROW_CHANNEL + CAutoMarkCalculation::BP_MEAN_PRESSURE], 80.0, 1e-3);
    // The steepest rise of 40 cos(2 pi t) is 80 pi per second; the derivative's smoothing over
    // 6 samples of a 1000-sample period lowers it by about 1e-4 of that.
    EXPECT_NEAR(row[CAutoMarkCalculation::BP_ROW_CHANNEL + CAutoMarkCalculation::BP_MAX_DPDT], 80 * M_PI, 0.2);
}

// The texts the pass searches for and shows go through the message catalog when it runs.
TEST(BlockBPDocumentPass, MarkKeysAndProgressTextsInTheInterfaceLanguage)
{
    zvotest::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    auto block = passtest::AnalysisBlock(20000, 1, BPWave);
    block->AddMark(wxT("Baro.P.=700mmHg"), 500L, -1);
    block->AddMark(wxString::FromUTF8("Luftdr.=745mmHg"), 1500L, -1);
    RecordingPassEngine engine;
    engine.boundaries = RecordingPassEngine::Script({1000, 2000, 3000});
    zvotest::UiRecorder ui;
    const BPRun run = RunBP(*block, BPRecord(), &engine, passtest::ClockStart(), &ui);
    ASSERT_EQ(run.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(run.rows[0][112], 745.0);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{": Ausw.: 1  #Zyklen= 2", ": Fertig"}));
}

} // namespace
