// Cross-time, autocorrelation and envelope channels: triggers, windows and selections
// online and offline, the template match and its progress, and the envelope's S-shaped
// moves between cycle amplitudes.
#include "CBlock.h"
#include "CMark.h"
#include "CZvoCrossTimeChData.h"
#include "ZvoComputeBench.h"
#include "ZvoErrorCodes.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int CROSS_TIME = 15;
constexpr int AUTOCORRELATION = 9;
using Series = std::vector<float>;

struct MeasureSpec
{
    int kind;
    double start, end; // seconds after the event
};

// Measures A to D on sources 0 to 3, trigger on channel 4 unless given: rising from 1 to
// 2, selection 0.1 s, no delay.
CCompChannelSettings CrossDefinition(const wxString& expression, std::vector<MeasureSpec> measures, double trigger = 4,
                                     double selection = 0.1, double delay = 0, double start_level = 1,
                                     double trigger_level = 2)
{
    CCompChannelSettings d = ComputedDefinition(CROSS_TIME, 0, 0, 1);
    d.m_source_channels[2] = 2;
    d.m_source_channels[3] = 3;
    d.m_parameters[1] = selection;
    d.m_parameters[2] = delay;
    d.m_parameters[3] = trigger;
    d.m_parameters[4] = start_level;
    d.m_expression = expression;
    measures.resize(4, MeasureSpec{0, 0, 0});
    for (const MeasureSpec& m : measures) {
        d.m_extra_parameters.push_back(m.kind);
        d.m_extra_parameters.push_back(m.start);
        d.m_extra_parameters.push_back(m.end);
    }
    d.m_extra_parameters.push_back(trigger_level);
    return d;
}

struct CrossRun
{
    Series online, offline;
    int code;
};

// Sources 0 to 3 and the trigger 4 at 100 per second.
CrossRun RunCross(const CCompChannelSettings& d, const std::vector<Series>& measured, const Series& trigger,
                  const std::vector<CMark>& marks = {})
{
    ComputeBench bench(100);
    for (size_t k = 0; k < measured.size(); ++k)
        bench.AddSource(static_cast<int>(k), measured[k]);
    bench.AddSource(4, trigger);
    bench.AddComputed(d);
    bench.marks = marks;
    CrossRun run;
    run.online = bench.RunOnline()[0];
    run.code = bench.RunOffline()[0];
    run.offline = bench.Stored(0);
    return run;
}

Series Ramp(size_t n, float from = 0, float step = 1)
{
    Series x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = from + step * static_cast<float>(i);
    return x;
}

Series Steps(size_t n, std::vector<std::pair<size_t, float>> changes)
{
    Series x(n, 0.0f);
    for (const auto& [at, value] : changes)
        std::fill(x.begin() + static_cast<long>(at), x.end(), value);
    return x;
}

} // namespace

TEST(CrossTimeChannel, WindowArithmetic)
{
    const CZvoCrossTimeChData::Window w = CZvoCrossTimeChData::WindowOf(0, 0.1, 100);
    EXPECT_EQ(w.start, 0);
    EXPECT_EQ(w.end, 11);
    EXPECT_EQ(w.Length(), 11);
    EXPECT_EQ(CZvoCrossTimeChData::WindowOf(-0.05, 0.02, 100).start, -5);
    EXPECT_EQ(CZvoCrossTimeChData::WindowOf(-0.05, 0.02, 100).end, 3);
    EXPECT_EQ(CZvoCrossTimeChData::TriggerSource(-1), -1);
    EXPECT_EQ(CZvoCrossTimeChData::TriggerSource(255.7), 255);
    EXPECT_EQ(CZvoCrossTimeChData::TriggerSource(256), -2);
    EXPECT_EQ(CZvoCrossTimeChData::TriggerSource(-2), -2);
}

TEST(CrossTimeChannel, OfflineLeadsOnlineByOneSelection)
{
    // One event at frame 100, selection 10 frames, the mean of samples 100 to 105.
    const Series trigger = Steps(200, {{100, 3}});
    const CrossRun run = RunCross(CrossDefinition(wxT("A"), {{0, 0, 0.05}}), {Ramp(200)}, trigger);
    EXPECT_EQ(run.code, 0);
    for (size_t i = 0; i < 200; ++i) {
        ASSERT_FLOAT_EQ(run.online[i], i < 110 ? 0.0f : 102.5f) << i;
        ASSERT_FLOAT_EQ(run.offline[i], 102.5f) << i;
    }
}

TEST(CrossTimeChannel, TriggerArmsBelowTheStartLevel)
{
    // The trigger starts above both levels: no event until it has been below 1; a second
    // crossing inside the selection is ignored, and the trigger must arm again after it.
    const Series trigger =
        Steps(300, {{0, 3}, {50, 0}, {80, 3}, {84, 0}, {86, 3}, {95, 3}, {150, 0.5f}, {160, 2.5f}, {161, 0}});
    const CrossRun run = RunCross(CrossDefinition(wxT("A"), {{1, 0, 0.02}}), {Ramp(300)}, trigger);
    // Events at 80 and 160 (the crossing at 86 lies inside the first selection): maxima 82, 162.
    EXPECT_FLOAT_EQ(run.online[89], 0.0f);
    EXPECT_FLOAT_EQ(run.online[90], 82.0f);
    EXPECT_FLOAT_EQ(run.online[169], 82.0f);
    EXPECT_FLOAT_EQ(run.online[170], 162.0f);
    EXPECT_FLOAT_EQ(run.offline[0], 82.0f);
    EXPECT_FLOAT_EQ(run.offline[89], 82.0f);
    EXPECT_FLOAT_EQ(run.offline[90], 162.0f);
    EXPECT_FLOAT_EQ(run.offline.back(), 162.0f);

    // A falling trigger (start level 2 above trigger level 1): armed above 2, fires below 1.
    const Series falling = Steps(300, {{0, 0}, {20, 3}, {40, 0}});
    const CrossRun down = RunCross(CrossDefinition(wxT("A"), {{2, 0, 0.02}}, 4, 0.1, 0, 2, 1), {Ramp(300)}, falling);
    EXPECT_FLOAT_EQ(down.online[50], 40.0f);
    EXPECT_FLOAT_EQ(down.offline[0], 40.0f);
}

TEST(CrossTimeChannel, MeasuresAndTheirUse)
{
    const Series trigger = Steps(100, {{20, 3}});
    const Series down = Ramp(100, 100, -1); // 100, 99, ...
    // Kind 3 and 4 offline: the time of the first extreme; on the window's first sample the
    // window start. Online they hold the value at the event.
    const CrossRun times =
        RunCross(CrossDefinition(wxT("A*1000+B"), {{3, 0.02, 0.05}, {4, 0.02, 0.05}}), {down, down}, trigger);
    EXPECT_FLOAT_EQ(times.offline[0], 20 + 0.05f);
    EXPECT_FLOAT_EQ(times.online[30], 80 * 1000 + 80);
    // A measure whose letter the expression lacks is not used, even with its channel set.
    const CrossRun unused = RunCross(CrossDefinition(wxT("A+1"), {{1, 0, 0.02}, {1, 0, 0.02}}), {down, down}, trigger);
    EXPECT_FLOAT_EQ(unused.offline[0], 81.0f);
    // The online mean divides by the full window length even when the window runs past the
    // selection end; offline every sample of the window counts.
    const CrossRun past = RunCross(CrossDefinition(wxT("A"), {{0, 0, 0.19}}, 4, 0.1), {Ramp(100)}, trigger);
    EXPECT_FLOAT_EQ(past.online[30], static_cast<float>((20 + 29) * 10 / 2) / 20);
    EXPECT_FLOAT_EQ(past.offline[0], (20 + 39) / 2.0f);
}

TEST(CrossTimeChannel, MarksTriggerOfflineOnly)
{
    CCompChannelSettings d = CrossDefinition(wxT("A"), {{1, 0, 0.05}}, -1);
    d.m_mark_string = wxT("Stim");
    const std::vector<CMark> marks = {
        CMark(wxT("Stim 1"), 0, 20, -1, true, MARK_EVENT), CMark(wxT("Other"), 0, 40, -1, true, MARK_EVENT),
        CMark(wxT("xStim"), 0, 60, -1, true, MARK_EVENT), CMark(wxT("stim"), 0, 70, -1, true, MARK_EVENT),
        CMark(wxT("Stim end"), 0, 91, -1, true, MARK_EVENT)}; // 91 + 10 is not below 100
    const CrossRun run = RunCross(d, {Ramp(100)}, Series(100, 0.0f), marks);
    EXPECT_EQ(run.online, Series(100, 0.0f));
    for (size_t i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(run.offline[i], i < 30 ? 25.0f : 65.0f) << i;
}

TEST(CrossTimeChannel, ErrorsAndUnusableDefinitions)
{
    const Series trigger = Steps(200, {{20, 3}, {60, 0}, {100, 3}});
    const Series b = Steps(200, {{0, 2}, {100, 0}}); // B is 0 in the second selection
    const CrossRun divide =
        RunCross(CrossDefinition(wxT("A/B"), {{1, 0, 0.05}, {1, 0, 0.05}}), {Ramp(200), b}, trigger);
    EXPECT_EQ(divide.code, 1);
    EXPECT_TRUE(divide.offline.empty());
    EXPECT_FLOAT_EQ(divide.online[30], 12.5f);
    EXPECT_FLOAT_EQ(divide.online[110], 0.0f);

    const CrossRun parse = RunCross(CrossDefinition(wxT("A+*"), {{1, 0, 0.05}}), {Ramp(200)}, trigger);
    EXPECT_EQ(parse.code, CODE_PARSING_FUNCTION);
    EXPECT_TRUE(parse.offline.empty());
    EXPECT_FLOAT_EQ(parse.online[30], 25.0f); // online the text becomes "A"

    CCompChannelSettings short_extra = CrossDefinition(wxT("A"), {{1, 0, 0.05}});
    short_extra.m_extra_parameters.pop_back();
    const CrossRun no_extra = RunCross(short_extra, {Ramp(200)}, trigger);
    EXPECT_EQ(no_extra.code, 0);
    EXPECT_TRUE(no_extra.offline.empty());
    EXPECT_EQ(no_extra.online, Series(200, 0.0f));

    const CrossRun long_selection = RunCross(CrossDefinition(wxT("A"), {{1, 0, 0.05}}, 4, 2.0), {Ramp(200)}, trigger);
    EXPECT_EQ(long_selection.code, 0);
    EXPECT_TRUE(long_selection.offline.empty());
}

TEST(CrossTimeChannel, TriggerChannelOutsideTheTablesGivesNoEvents)
{
    const Series trigger = Steps(200, {{20, 3}});
    for (const double channel : {256.0, 1e9, -2.0, -1e12, std::nan("")}) {
        const CrossRun run = RunCross(CrossDefinition(wxT("A+7"), {{1, 0, 0.05}}, channel), {Ramp(200)}, trigger);
        EXPECT_EQ(run.online, Series(200, 0.0f)) << channel;
        EXPECT_EQ(run.code, 0) << channel;
        EXPECT_EQ(run.offline, Series(200, 0.0f)) << channel;
    }
}

TEST(CrossTimeChannel, WindowsClippedToTheStoredSamples)
{
    // An event at frame 2 with a window from 0.05 s before it; a source shorter than the
    // trigger; a window that ends before it starts.
    const Series trigger = Steps(100, {{2, 3}});
    const CrossRun before = RunCross(CrossDefinition(wxT("A"), {{0, -0.05, 0.02}}), {Ramp(100, 1)}, trigger);
    EXPECT_FLOAT_EQ(before.offline[0], (1 + 2 + 3 + 4 + 5) / 5.0f);
    const CrossRun empty_window = RunCross(CrossDefinition(wxT("A+1"), {{2, 0.1, 0.0}}), {Ramp(100)}, trigger);
    EXPECT_FLOAT_EQ(empty_window.offline[0], 1.0f);
    EXPECT_FLOAT_EQ(empty_window.online[20], 1.0f);
    // The channel ends where its shortest source ends; the window near it is clipped.
    const Series late_trigger = Steps(100, {{50, 3}});
    const CrossRun shorter = RunCross(CrossDefinition(wxT("A"), {{1, 0, 0.5}}), {Ramp(70)}, late_trigger);
    ASSERT_EQ(shorter.offline.size(), 70u);
    EXPECT_FLOAT_EQ(shorter.offline[0], 69.0f);
}

// ---- Autocorrelation.

namespace {

Series Autocorrelate(const Series& x, const std::vector<double>& templ, int source_edge = 0, int* edge_out = nullptr,
                    CProgressSink* progress = nullptr)
{
    ComputeBench bench(100);
    bench.progress = progress;
    bench.AddSource(0, x);
    bench.edges[0] = source_edge;
    CCompChannelSettings d = ComputedDefinition(AUTOCORRELATION, 0, 0);
    d.m_extra_parameters = templ;
    bench.AddComputed(d);
    EXPECT_EQ(bench.RunOffline()[0], 0);
    if (edge_out)
        *edge_out = bench.edges[128];
    return bench.Stored(0);
}

} // namespace

TEST(AutocorrelationChannel, OneWindowAndTheLimits)
{
    // x = 1 3 2 5 4: mean 3, P = 8, Q = 10, r = sqrt(10 / 4).
    const Series one = Autocorrelate({1, 3, 2, 5, 4}, {1, 2, 3, 4, 5});
    ASSERT_EQ(one.size(), 5u);
    for (const float v : one)
        EXPECT_FLOAT_EQ(v, static_cast<float>(8 / std::sqrt(2.5)));
    EXPECT_TRUE(Autocorrelate({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}).empty());
    EXPECT_TRUE(Autocorrelate({1, 2, 3}, {1}).empty());
    EXPECT_EQ(Autocorrelate({4, 4, 4, 4, 4, 4, 4}, {1, -1, 1}), Series(7, 0.0f));
    // The template equal to the window and both of zero mean: Q / r.
    const Series same = Autocorrelate({0, 0, -1, 0, 1, 0, 0}, {-1, 0, 1});
    EXPECT_FLOAT_EQ(same[3], static_cast<float>(2 / std::sqrt(1.0)));
}

TEST(AutocorrelationChannel, ScaleDoesNotDependOnTheLevel)
{
    Series x(400);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(std::sin(0.1 * static_cast<double>(i)) + 0.3 * std::cos(0.37 * i));
    std::vector<double> templ;
    for (size_t j = 0; j < 21; ++j)
        templ.push_back(x[40 + j]);
    Series shifted = x;
    for (float& v : shifted)
        v += 1000;
    const Series base = Autocorrelate(x, templ);
    const Series offset = Autocorrelate(shifted, templ);
    ASSERT_EQ(base.size(), offset.size());
    double largest = 0;
    for (const float v : base)
        largest = std::max(largest, std::fabs(static_cast<double>(v)));
    // float inputs near 1000 carry about 6e-5 of rounding each
    for (size_t i = 0; i < base.size(); ++i)
        ASSERT_NEAR(base[i], offset[i], 1e-3 * largest) << i;
}

TEST(AutocorrelationChannel, EdgesAndProgress)
{
    zvotest::UiRecorder ui;
    Series x(1000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>((i * 37) % 101);
    int edge = 0;
    const Series out = Autocorrelate(x, std::vector<double>(10, 1.0), 3, &edge, &ui);
    EXPECT_EQ(edge, 5 + 3);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(out[k], out[8]);
        EXPECT_EQ(out[999 - k], out[999 - 8]);
    }
    // 991 window positions, a step every 10: 1 to 99, then the end of the recomputation.
    std::vector<int> expected;
    for (int k = 1; k <= 99; ++k)
        expected.push_back(k);
    expected.push_back(100);
    EXPECT_EQ(ui.gauge, expected);
    EXPECT_EQ(ui.wake_ups, 99);
}

// ---- Envelope.

namespace {

constexpr int ENVELOPE_CATEGORY = 1;
constexpr int ENVELOPE = 16;

Series EnvelopeOnline(const Series& measured, const Series& timing, double upper, double lower)
{
    ComputeBench bench(1000);
    bench.AddSource(0, measured);
    bench.AddSource(1, timing);
    CCompChannelSettings d = ComputedDefinition(ENVELOPE_CATEGORY, ENVELOPE, 0, 1);
    d.m_parameters[1] = upper;
    d.m_parameters[2] = lower;
    d.m_parameters[3] = -1;
    d.m_parameters[4] = -1;
    bench.AddComputed(d);
    return bench.RunOnline()[0];
}

Series Sine(size_t n, double amplitude, double level = 0)
{
    Series x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(level + amplitude * std::sin(2 * M_PI * static_cast<double>(i) / 100));
    return x;
}

} // namespace

TEST(EnvelopeChannel, MovesToEachCycleAmplitude)
{
    const Series sine = Sine(600, 2);
    const Series out = EnvelopeOnline(sine, sine, 0.5, -0.5);
    // Upward crossings at samples 105, 205, ... (the first is not below -0.5 before it).
    for (size_t i = 0; i < 205; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    const double amplitude = 4; // the sampled peaks ±2
    EXPECT_NEAR(out[205], amplitude * (1 + std::erf(-2.0)) / 2, 1e-4);
    EXPECT_NEAR(out[255], amplitude / 2, 1e-4);
    EXPECT_NEAR(out[304], amplitude * (1 + std::erf(1.96)) / 2, 1e-4);
    EXPECT_NEAR(out[599], amplitude, 1e-4);
    // A timing channel that never goes below the lower threshold counts no crossing.
    EXPECT_EQ(EnvelopeOnline(sine, Sine(600, 1, 5), 0.5, -0.5), Series(600, 0.0f));
}

TEST(EnvelopeChannel, AmplitudeOfTheMeasuredChannelAlone)
{
    // The measured channel lies wholly above the timing thresholds: its own peak-to-peak.
    const Series out = EnvelopeOnline(Sine(600, 1, 100), Sine(600, 2), 0.5, -0.5);
    EXPECT_NEAR(out[599], 2.0, 1e-3);
}

TEST(EnvelopeChannel, PercentThresholdsFollowTheRange)
{
    // The timing square wave between 0 and 10 crosses 60 % ± 10 % of 0…10 but not of 0…100.
    Series timing(800);
    for (size_t i = 0; i < timing.size(); ++i)
        timing[i] = i % 100 < 50 ? 0.0f : 10.0f;
    ComputeBench bench(1000);
    bench.AddSource(0, Sine(800, 1));
    bench.AddSource(1, timing).m_display_max = 100;
    bench.Units(1)->m_display_min = 0;
    CCompChannelSettings d = ComputedDefinition(ENVELOPE_CATEGORY, ENVELOPE, 0, 1);
    d.m_parameters[3] = 60;
    d.m_parameters[4] = 20;
    bench.AddComputed(d);
    bench.SetupOnline();
    bench.RunFrames(0, 300);
    bench.Units(1)->m_display_max = 10;
    bench.RunFrames(300, 800);
    bench.EndOnline();
    const Series out = bench.Stored(0);
    // Crossings at 350 and 450 once the range is 0…10: 0 before the second.
    EXPECT_EQ(out[449], 0.0f);
    EXPECT_GT(out[449 + 1], 0.0f);
    EXPECT_NEAR(out[799], 2.0, 1e-2);
}
