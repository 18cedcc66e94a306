// Digital-input, event-marker and correct-response channels: the line words and levels,
// the timing measures and the count online and offline, the event numbers and their
// debounce, and the reaction times.
#include "CMark.h"
#include "CZvoOnlineCorrectResponse.h"
#include "CZvoOnlineEventMarketData.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int DIGITAL_INPUT = 14;
constexpr int EVENT_MARKER = 19;
using Series = std::vector<float>;

CCompChannelSettings DigitalDefinition(int subtype, double selection, double complement, double all = 0,
                                       double reset = 0)
{
    CCompChannelSettings d = ComputedDefinition(DIGITAL_INPUT, subtype, 0);
    d.m_parameters[1] = selection;
    d.m_parameters[2] = complement;
    d.m_parameters[3] = all;
    d.m_parameters[4] = reset;
    return d;
}

struct Both
{
    Series online, offline;
    int code;
};

Both RunBoth(const CCompChannelSettings& definition, const Series& input, double rate = 1000)
{
    ComputeBench bench(rate);
    bench.AddSource(0, input);
    bench.AddComputed(definition);
    Both both;
    both.online = bench.RunOnline()[0];
    both.code = bench.RunOffline()[0];
    both.offline = bench.Stored(0);
    return both;
}

// Line 2 carries a pulse train of period 100 samples, on for 25 from sample 10 of each
// period; line 0 toggles every 7 samples and line 5 is always on.
Series PulseTrainWord(size_t n)
{
    Series words(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t phase = i % 100;
        const unsigned word = (phase >= 10 && phase < 35 ? 4u : 0u) | ((i / 7) % 2) | 32u;
        words[i] = static_cast<float>(word);
    }
    return words;
}

} // namespace

TEST(DigitalInputChannels, RawCombinesTheMasks)
{
    // selection 5 and complement 2: word 1 gives 1 | 2, word 7 gives 5; a fraction is cut;
    // -1 has every line on.
    const Both both = RunBoth(DigitalDefinition(0, 5, 2), {1, 7, 0, 2.9f, -1});
    const Series expected = {3, 5, 2, 0, 5};
    EXPECT_EQ(both.online, expected);
    EXPECT_EQ(both.offline, expected);
}

TEST(DigitalInputChannels, TimingMeasuresOfAPulseTrainOnlineAndOffline)
{
    const Series words = PulseTrainWord(400);
    struct Case
    {
        int subtype;
        double selection, complement;
        float value;
        size_t online_from; // the first sample online with the value
    };
    // Line 2 taken as it is (25 on, 75 off at 1000/s), and inverted (75 on, 25 off).
    const Case cases[] = {
        {1, 4, 0, 10.0f, 110},  {2, 4, 0, 0.1f, 110},  {3, 4, 0, 0.025f, 35},
        {4, 4, 0, 0.075f, 110}, {5, 4, 0, 25.0f, 110}, {1, 0, 4, 10.0f, 135},
        {3, 0, 4, 0.075f, 110}, {4, 0, 4, 0.025f, 35}, {5, 0, 4, 75.0f, 135},
    };
    for (const Case& c : cases) {
        const Both both = RunBoth(DigitalDefinition(c.subtype, c.selection, c.complement), words);
        ASSERT_EQ(both.online.size(), words.size());
        for (size_t i = 0; i < words.size(); ++i)
            ASSERT_FLOAT_EQ(both.online[i], i < c.online_from ? 0.0f : c.value) << c.subtype << " at " << i;
        // Offline every sample shows the value, those before the first whole cycle included.
        ASSERT_EQ(both.offline.size(), words.size()) << c.subtype;
        for (size_t i = 0; i < words.size(); ++i)
            ASSERT_FLOAT_EQ(both.offline[i], c.value) << c.subtype << " at " << i;
    }
}

TEST(DigitalInputChannels, AnyAndAllBitsAndLevelsWithoutEdges)
{
    // Lines 0 and 1 taken; pulses on line 0 alone, then on both from sample 300.
    Series words(600);
    for (size_t i = 0; i < words.size(); ++i) {
        const bool on = i % 50 >= 20 && i % 50 < 30;
        words[i] = static_cast<float>(on ? (i >= 300 ? 3 : 1) : 0);
    }
    const Both any = RunBoth(DigitalDefinition(2, 3, 0, 0), words);
    EXPECT_FLOAT_EQ(any.online.back(), 0.05f);
    const Both all = RunBoth(DigitalDefinition(2, 3, 0, 1), words);
    EXPECT_FLOAT_EQ(all.online[349], 0.0f); // a pulse on line 0 alone is no edge
    EXPECT_FLOAT_EQ(all.online.back(), 0.05f);
    EXPECT_FLOAT_EQ(all.offline.front(), 0.05f);

    // A taken line already on at the first sample is no edge; both masks 0 with "Any" never
    // activates, with "All" is always active; a line in both masks is always 1.
    for (const auto& [selection, complement, mode] :
         {std::tuple<double, double, double>{0, 0, 0}, {0, 0, 1}, {4, 4, 0}}) {
        const Both both = RunBoth(DigitalDefinition(1, selection, complement, mode), PulseTrainWord(400));
        EXPECT_EQ(both.online, Series(400, 0.0f)) << selection << "/" << complement << "/" << mode;
        EXPECT_EQ(both.code, 0);
        EXPECT_TRUE(both.offline.empty()) << selection << "/" << complement << "/" << mode;
    }
}

TEST(DigitalInputChannels, CountWithItsResetPeriod)
{
    // Rising edges every 0.3 s at 1000/s, each pulse 10 samples long.
    Series words(2500, 0.0f);
    for (size_t edge = 300; edge < words.size(); edge += 300)
        for (size_t i = edge; i < edge + 10; ++i)
            words[i] = 1;
    const Both both = RunBoth(DigitalDefinition(6, 1, 0, 0, 1.0), words);
    // Online: 1, 2, 3, then 0 at 1.2 s where the period restarts, then 1, 2, 3, 0 again.
    const float online_steps[] = {0, 1, 2, 3, 0, 1, 2, 3, 0};
    for (size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(both.online[i], online_steps[i / 300]) << i;
    // Offline the first edge only starts the first cycle: one edge behind until the reset.
    const float offline_steps[] = {1, 1, 1, 2, 0, 1, 2, 3, 0};
    for (size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(both.offline[i], offline_steps[i / 300]) << i;

    // A reset period of 0 finds the countdown expired at every edge.
    const Both zero = RunBoth(DigitalDefinition(6, 1, 0, 0, 0.0), words);
    EXPECT_EQ(zero.online, Series(words.size(), 0.0f));
    EXPECT_EQ(zero.offline, Series(words.size(), 0.0f));
}

TEST(DigitalInputChannels, OfflineWithoutAWholeCycleIsEmpty)
{
    Series one_pulse(300, 0.0f);
    for (size_t i = 100; i < 150; ++i)
        one_pulse[i] = 1;
    for (int subtype = 1; subtype <= 6; ++subtype) {
        const Both both = RunBoth(DigitalDefinition(subtype, 1, 0, 0, 1), one_pulse);
        EXPECT_TRUE(both.offline.empty()) << subtype;
    }
    EXPECT_EQ(RunBoth(DigitalDefinition(0, 1, 0), one_pulse).offline.size(), one_pulse.size());
}

TEST(EventMarkerChannels, EventNumberAtAndAroundEveryBound)
{
    struct Case
    {
        float v;
        int number;
    };
    const Case cases[] = {
        {0.0f, 0},     {0.2f, 1},   {0.3f, 1},   {0.4f, 0},   {0.45f, 0},  {0.5f, 0},
        {0.50001f, 2}, {0.625f, 2}, {0.8f, 3},   {1.0f, 3},   {1.25f, 4},  {1.55f, 5},
        {1.7f, 6},     {2.0f, 6},   {2.05f, 7},  {2.3f, 7},   {2.5f, 8},   {2.8f, 9},
        {3.1f, 10},    {3.45f, 11}, {3.75f, 12}, {4.05f, 13}, {4.35f, 14}, {4.5f, 14},
        {4.75f, 15},   {5.0f, 15},  {5.2f, 0},   {-0.3f, 0},  {1e30f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    // 0.2f, 0.8f and 1.7f lie above their decimal once widened; 2.3f lies below 2.3.
    for (const Case& c : cases)
        EXPECT_EQ(CZvoOnlineEventMarketData::GetDigitalNumber(c.v), c.number) << c.v;
}

TEST(EventMarkerChannels, LinesOfEveryNumber)
{
    const float volts[16] = {0,    0.3f, 0.65f, 0.95f, 1.25f, 1.55f, 1.85f, 2.15f,
                             2.5f, 2.8f, 3.1f,  3.45f, 3.75f, 4.05f, 4.35f, 4.75f};
    Series input;
    for (const float v : volts) {
        input.push_back(v);
        input.push_back(0);
    }
    // At 20 per second the debounce is one sample: a line is 1 at its first sample.
    for (int subtype = 0; subtype <= 5; ++subtype) {
        const Both both = RunBoth(ComputedDefinition(EVENT_MARKER, subtype == 4 ? 7 : subtype, 0), input, 20);
        for (int number = 0; number < 16; ++number) {
            const int bit = subtype < 4 ? 8 >> subtype : 0;
            EXPECT_EQ(both.online[static_cast<size_t>(2 * number)], (number & bit) ? 1.0f : 0.0f)
                << subtype << " " << number;
        }
    }
}

TEST(EventMarkerChannels, DebounceOnlineAndOffline)
{
    // At 1000/s the debounce is 50 samples: E2 over a run of 60 samples at number 4 and a
    // run of 30, then a run still going at the end.
    Series input(10, 0.0f);
    input.insert(input.end(), 60, 1.25f);
    input.insert(input.end(), 20, 0.0f);
    input.insert(input.end(), 30, 1.25f);
    input.insert(input.end(), 20, 0.0f);
    input.insert(input.end(), 70, 1.25f);
    const Both both = RunBoth(ComputedDefinition(EVENT_MARKER, 1, 0), input);
    for (size_t i = 0; i < input.size(); ++i) {
        const bool online_on = (i >= 59 && i < 70) || i >= 189;
        const bool offline_on = i >= 10 && i < 70;
        ASSERT_EQ(both.online[i], online_on ? 1.0f : 0.0f) << i;
        ASSERT_EQ(both.offline[i], offline_on ? 1.0f : 0.0f) << i;
    }
}

namespace {

// Correct response at 1000/s: stimulus "Left" for line 0 and "Right" for line 1.
CCompChannelSettings ResponseDefinition(double limit_ms, double pulse_ms)
{
    CCompChannelSettings d = ComputedDefinition(EVENT_MARKER, 4, 0);
    d.m_parameters[1] = limit_ms;
    d.m_parameters[2] = pulse_ms;
    d.m_expression = wxString(wxT("Left")) + wxUniChar(0x1D) + wxT("Right") + wxUniChar(0x1D);
    return d;
}

// Runs the recording with the mark appended just before frame mark_at, then recomputes.
Both ResponseRun(const CCompChannelSettings& d, const Series& words, const wxString& text, size_t mark_at)
{
    ComputeBench bench(1000);
    bench.AddSource(0, words);
    bench.AddComputed(d);
    bench.SetupOnline();
    bench.RunFrames(0, mark_at);
    bench.marks.emplace_back(text, 0, static_cast<long>(mark_at), -1, true, MARK_EVENT);
    bench.RunFrames(mark_at, words.size());
    bench.EndOnline();
    Both both;
    both.online = bench.Stored(0);
    both.code = bench.RunOffline()[0];
    both.offline = bench.Stored(0);
    return both;
}

} // namespace

TEST(CorrectResponseChannel, StimulusTableAndMatching)
{
    CCompChannelSettings d = ResponseDefinition(1000, 100);
    d.m_expression += wxString(wxUniChar(0x1D)) + wxT("Up") + wxUniChar(0x1D);
    d.m_parameters[0] = 1000;
    const CZvoOnlineCorrectResponse response(&d);
    EXPECT_EQ(response.GetStimulusText(0), wxT("Left"));
    EXPECT_EQ(response.GetStimulusText(1), wxT("Right"));
    EXPECT_EQ(response.GetStimulusText(2), wxT(""));
    EXPECT_EQ(response.GetStimulusText(3), wxT("Up"));
    EXPECT_EQ(response.GetStimulusText(7), wxT(""));
    EXPECT_EQ(response.GetTimeLimit(), 1000);
    EXPECT_EQ(response.GetPulseWidth(), 100);
    EXPECT_EQ(response.MatchStimulus(wxT("Right cue")), 2u);
    EXPECT_EQ(response.MatchStimulus(wxT("Left or Right")), 1u); // the first line wins
    EXPECT_EQ(response.MatchStimulus(wxT("right")), 0u);         // case counts
    EXPECT_EQ(response.MatchStimulus(wxT("Upward")), 8u);
    EXPECT_EQ(response.MatchStimulus(wxT("Down")), 0u);
}

TEST(CorrectResponseChannel, ReactionTimesOnlineAndOffline)
{
    // Bit 0 alone at 200 to 249 (the wrong line), bit 1 from sample 350 on: 250 ms after
    // the mark at 100.
    Series words(1000, 0.0f);
    for (size_t i = 200; i < 250; ++i)
        words[i] = 1;
    for (size_t i = 350; i < words.size(); ++i)
        words[i] = 2;
    const Both both = ResponseRun(ResponseDefinition(1000, 100), words, wxT("Right cue"), 100);
    EXPECT_EQ(both.code, 0);
    for (size_t i = 0; i < words.size(); ++i) {
        ASSERT_EQ(both.online[i], i < 350 ? 0.0f : 250.0f) << i;
        ASSERT_EQ(both.offline[i], i >= 350 && i < 450 ? 250.0f : 0.0f) << i;
    }
    // Beyond the time limit: nothing offline, the reaction time online.
    const Both late = ResponseRun(ResponseDefinition(200, 100), words, wxT("Right cue"), 100);
    EXPECT_EQ(late.online.back(), 250.0f);
    EXPECT_EQ(late.offline, Series(words.size(), 0.0f));
    // A pulse near the end is shorter.
    Series end_words(1000, 0.0f);
    for (size_t i = 950; i < end_words.size(); ++i)
        end_words[i] = 2;
    const Both near_end = ResponseRun(ResponseDefinition(1000, 100), end_words, wxT("Right"), 900);
    EXPECT_EQ(near_end.offline[949], 0.0f);
    EXPECT_EQ(near_end.offline[950], 50.0f);
    EXPECT_EQ(near_end.offline.back(), 50.0f);
    // A mark that is no stimulus, and no marks at all.
    EXPECT_EQ(ResponseRun(ResponseDefinition(1000, 100), words, wxT("Rest"), 100).online, Series(1000, 0.0f));
    ComputeBench bench(1000);
    bench.AddSource(0, words);
    bench.AddComputed(ResponseDefinition(1000, 100));
    EXPECT_EQ(bench.RunOnline()[0], Series(1000, 0.0f));
    bench.RunOffline();
    EXPECT_EQ(bench.Stored(0), Series(1000, 0.0f));
}

TEST(CorrectResponseChannel, OnlineHoldsThenTakesOnlyANewMark)
{
    // A response held for ever: after the pulse width the pending stimulus is gone, so the
    // same mark gives no second time; a new mark does.
    Series words(600, 0.0f);
    for (size_t i = 120; i < words.size(); ++i)
        words[i] = 1;
    ComputeBench bench(1000);
    bench.AddSource(0, words);
    bench.AddComputed(ResponseDefinition(1000, 10));
    bench.SetupOnline();
    bench.marks.emplace_back(wxT("Left"), 0, 100L, -1, true, MARK_EVENT);
    bench.RunFrames(0, 400);
    bench.marks.emplace_back(wxT("Left again"), 0, 370L, -1, true, MARK_EVENT);
    bench.RunFrames(400, 600);
    bench.EndOnline();
    const Series online = bench.Stored(0);
    EXPECT_EQ(online[119], 0.0f);
    EXPECT_EQ(online[120], 20.0f);
    EXPECT_EQ(online[399], 20.0f);
    EXPECT_EQ(online[400], 30.0f); // the new mark is read on frame 400: 400 - 370
    EXPECT_EQ(online[599], 30.0f);
    // Offline both marks give their own pulse of 10 samples.
    bench.RunOffline();
    const Series offline = bench.Stored(0);
    EXPECT_EQ(offline[120], 20.0f);
    EXPECT_EQ(offline[129], 20.0f);
    EXPECT_EQ(offline[130], 0.0f);
    EXPECT_EQ(offline[370], 0.0f); // the response is on at the mark itself: 0 ms
    EXPECT_EQ(offline[131], 0.0f);
}
