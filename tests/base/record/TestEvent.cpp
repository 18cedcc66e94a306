/*
 * Drives events frame by frame through CheckEvent, lets their actions change user parameters, and
 * takes them through their one-line text record and back. FiringFrames turns a series of values
 * into the frame numbers that fired, while Line and FromLine write and read the record. An event
 * carries state from one check to the next, such as its arming, frame count and repeats left, so
 * calls on the same object build on each other and their order matters. The expected lines and
 * numbers also pin the reader's defaults, its clamping and its independence from the numeric
 * locale.
 */
#include "CEvent.h"
#include "CUserParameters.h"
#include "CPlurimondConstants.h"
#include "ZvoTestSupport.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/mstream.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const long WATCHED = 3; // the channel the frame tables feed

// Feeds one value per frame on the watched channel; the frame numbers (from 1) on which
// the event fired.
std::vector<int> FiringFrames(CEvent& event, const std::vector<double>& values)
{
    // The other channels stay at 0, and the row is reused from frame to frame, so only the watched
    // value changes.
    std::vector<float> row(CEvent::ROW_SIZE, 0.0f);
    std::vector<int> fired;
    for (size_t i = 0; i < values.size(); ++i) {
        row[WATCHED] = static_cast<float>(values[i]);
        if (event.CheckEvent(row.data()))
            fired.push_back(static_cast<int>(i) + 1);
    }
    return fired;
}

// Checks an event on a constant row for a number of frames.
std::vector<int> FiringFrames(CEvent& event, int frames)
{
    // The zeros are also what a threshold event on the watched channel would see. Timed events go
    // by the number of calls and not by the values.
    return FiringFrames(event, std::vector<double>(static_cast<size_t>(frames), 0.0));
}

std::string Line(const CEvent& event)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    EXPECT_TRUE(event.WriteEvent(text));
    return zvotest::BytesOf(out);
}

CEvent FromLine(const std::string& line, bool expected_result = true)
{
    // The event is returned even when reading is expected to fail. It starts from the default
    // constructor, so what the record does not hold, such as the rate, has the default value.
    CEvent event;
    EXPECT_EQ(event.ReadEventFromString(wxString::FromUTF8(line.c_str())), expected_result) << line;
    return event;
}

// The user parameters of one document, which the events' actions change.
class EventParameters : public ::testing::Test
{
protected:
    CUserParameters parameters;
};

} // namespace

TEST(Event, ThresholdTypesAsFrameTables)
{
    struct Case
    {
        const char* what;
        long type;
        double low, high;
        std::vector<double> values;
        std::vector<int> fired;
    };
    // In the first row, with the band from 1 to 2, the 0 arms the event and the 3 fires it at
    // frame 2. The 1.5 is not below 1, so the 3 at frame 4 finds it unarmed; the 0 at frame 5 arms
    // it again for frame 6. A negative edge mirrors this: a value above the band arms it and one
    // below fires it.
    const Case cases[] = {
        {"positive edge, 1.5 inside the band does not re-arm", 2, 1, 2, {0, 3, 1.5, 3, 0, 3}, {2, 6}},
        {"positive edge needs a first value below the band", 2, 1, 2, {3, 1.5, 3, 0.5, 2.5}, {5}},
        {"older type 6 acts as positive edge", 6, 1, 2, {0, 3, 1.5, 3, 0, 3}, {2, 6}},
        {"negative edge", 3, 1, 2, {3, 0, 1.5, 0, 3, 0}, {2, 6}},
        {"in window, bounds included, NaN inside", 4, 1, 2, {0.5, 1, 1.5, 2, 2.5, NaN}, {2, 3, 4, 6}},
        {"out of window", 5, 1, 2, {0.5, 1, 1.5, 2, 2.5, NaN}, {1, 5}},
        {"NaN neither arms nor fires an edge", 2, 1, 2, {0, NaN, 3, NaN, 3}, {3}},
        {"no triggering", 0, 1, 2, {0, 3, 0, 3}, {}},
        {"unknown type", 7, 1, 2, {0, 3, 0, 3}, {}},
    };
    for (const Case& c : cases) {
        // The constructor takes the high threshold before the low one, the reverse of the order in
        // the table. Each row needs a new event because the arming outlives a call.
        CEvent event(100, WATCHED, c.type, c.high, c.low, true, 50);
        EXPECT_EQ(FiringFrames(event, c.values), c.fired) << c.what;
    }
}

TEST(Event, DisabledAndNewEventsNeverFireNorCount)
{
    CEvent fresh;
    EXPECT_FALSE(fresh.m_enabled);
    EXPECT_EQ(fresh.m_type, CEvent::TYPE_NONE);
    // An enabled timed event with one second at rate 100 would have fired twice within 300 frames.
    EXPECT_TRUE(FiringFrames(fresh, 300).empty());

    CEvent disabled(100, WATCHED, CEvent::TYPE_TIMED, 1, 0, false, 50);
    EXPECT_TRUE(FiringFrames(disabled, 300).empty());
    // Frames that pass while an event is disabled do not count towards its time.
    EXPECT_EQ(disabled.m_frame_count, 0);
}

TEST(Event, ChannelsOutsideTheRowWatchZero)
{
    struct Case
    {
        long channel;
        bool fires;
    };
    // In window [-1, 1] on a row that holds 5 everywhere: only a real channel sees the 5.
    const Case cases[] = {{-1, true}, {300, true}, {256, true}, {-7, true}, {255, false}, {0, false}};
    // A channel outside the row reads as 0, which lies in the window and fires; channels 0 and 255
    // see the 5 and do not.
    const std::vector<float> row(CEvent::ROW_SIZE, 5.0f);
    for (const Case& c : cases) {
        CEvent event(100, c.channel, CEvent::TYPE_IN_WINDOW, 1, -1, true, 50);
        EXPECT_EQ(event.CheckEvent(row.data()), c.fires) << "channel " << c.channel;
    }
}

TEST(Event, TimedEventRepeats)
{
    // No end: every 101 frames at rate 100 and one second, for ever.
    CEvent endless(100, -1, CEvent::TYPE_TIMED, 1, 0, true, 50);
    EXPECT_EQ(FiringFrames(endless, 400), (std::vector<int>{101, 202, 303}));
    EXPECT_TRUE(endless.m_enabled);

    // Three repeats from the constructor, then it disables itself with three loaded again.
    CEvent three(100, -1, CEvent::TYPE_TIMED, 1, 3, true, 50);
    // A fourth firing would be due at frame 404, so 500 frames are enough to show that it does not
    // come.
    EXPECT_EQ(FiringFrames(three, 500), (std::vector<int>{101, 202, 303}));
    EXPECT_FALSE(three.m_enabled);
    EXPECT_EQ(three.m_repeats_left, 3);

    // Re-enabled, it counts from its last firing again.
    three.Enable(true);
    // Frames 304 to 500 passed while it was disabled and left the count alone; otherwise the first
    // firing here would come before frame 101.
    EXPECT_EQ(FiringFrames(three, 400), (std::vector<int>{101, 202, 303}));

    // A rate of 1000 frames per second and half a second: frame 501.
    CEvent fast(1000, -1, CEvent::TYPE_TIMED, 0.5, 0, true, 50);
    EXPECT_EQ(FiringFrames(fast, 600), std::vector<int>{501});
}

TEST(Event, TimedEventFromRecordOrCopyFiresOnceBeforeItsRepeats)
{
    // Reading stores 3 as the low threshold but leaves one repeat to go. The first firing uses
    // that one up, disables the event and loads the 3, which is why the full series appears only
    // after Enable.
    CEvent read = FromLine("BEGIN_EVENT:-1,1,1.0,3.0,1,-1,50,");
    EXPECT_EQ(read.m_repeats_left, 1);
    EXPECT_EQ(FiringFrames(read, 400), std::vector<int>{101});
    EXPECT_FALSE(read.m_enabled);
    read.Enable(true);
    EXPECT_EQ(FiringFrames(read, 400), (std::vector<int>{101, 202, 303}));

    CEvent original(100, -1, CEvent::TYPE_TIMED, 1, 3, true, 50);
    // After 150 frames the original has fired once and is partway to its second firing, so the
    // copy would show it if it took over the run state.
    FiringFrames(original, 150);
    const CEvent copy(original);
    EXPECT_EQ(copy.m_repeats_left, 1);
    EXPECT_EQ(copy.m_frame_count, 0);

    // Assignment keeps the target's own run state.
    CEvent target(100, -1, CEvent::TYPE_TIMED, 1, 5, true, 50);
    FiringFrames(target, 20);
    // The settings come across, here the low threshold of 3, but the five repeats left and the 20
    // counted frames are the target's own.
    target = original;
    EXPECT_EQ(target.m_repeats_left, 5);
    EXPECT_EQ(target.m_frame_count, 20);
    EXPECT_EQ(target.m_threshold_low, 3);
}

TEST(Event, TimedEventWithoutAUsableRepeatCountRunsWithoutEnd)
{
    // NaN and -1e300 fit no integer type, and converting such a double is undefined in C++, so
    // they have to be sorted out before a repeat count is made of them. All three run like a count
    // of 0.
    for (double low : {NaN, -1.0, -1e300}) {
        CEvent event(100, -1, CEvent::TYPE_TIMED, 1, low, true, 50);
        EXPECT_EQ(FiringFrames(event, 400), (std::vector<int>{101, 202, 303})) << low;
        EXPECT_TRUE(event.m_enabled) << low;
    }
}

TEST(Event, IsAdvancedEventTable)
{
    struct Case
    {
        long type;
        double low, high;
        bool advanced;
    };
    // A timed event with equal thresholds is not advanced, and neither is type 0 with zeros. The
    // NaN row counts as advanced because NaN is not equal even to itself.
    const Case cases[] = {{1, 2, 2, false}, {0, 0, 0, false},    {1, 0, 1, true},
                          {2, 1, 1, true},  {1, NaN, NaN, true}, {5, 0, 0, true}};
    for (const Case& c : cases) {
        const CEvent event(100, 0, c.type, c.high, c.low, true, 50);
        EXPECT_EQ(event.IsAdvancedEvent(), c.advanced) << c.type << " " << c.low << " " << c.high;
    }
}

TEST_F(EventParameters, ParameterActionsTable)
{
    struct Case
    {
        const char* what;
        int action;
        double value;
        int before;
        int after;
    };
    // Actions come in pairs for each parameter, set and then change: 10002 and 10003 belong to
    // parameter 2, at index 1. Fractions are cut towards zero, so 5 changed by 2.7 gives 7 and
    // -2.7 is set as -2. Results beyond the int range stop at its limits instead of wrapping, as
    // in INT_MAX - 2 plus 5.
    const Case cases[] = {
        {"change parameter 2 by 2.7", 10003, 2.7, 5, 7},
        {"set parameter 2 to -2.7", 10002, -2.7, 5, -2},
        {"set clamps above", 10002, 1e12, 0, INT_MAX},
        {"set clamps below", 10002, -1e12, 0, INT_MIN},
        {"set to infinity clamps", 10002, std::numeric_limits<double>::infinity(), 0, INT_MAX},
        {"change clamps at the top", 10003, 5, INT_MAX - 2, INT_MAX},
        {"change clamps at the bottom", 10003, -1e12, 3, INT_MIN},
        {"set to NaN leaves it", 10002, NaN, 9, 9},
        {"change by NaN leaves it", 10003, NaN, 9, 9},
        {"a macro action is left to the caller", 7, 4, 9, 9},
        {"no parameter beyond the fourth", 10008, 4, 9, 9},
    };
    const std::vector<float> row(CEvent::ROW_SIZE, 0.0f);
    for (const Case& c : cases) {
        parameters.m_parameter[1] = c.before;
        // The window from -1 to 1 holds the 0 of the row, so the event fires on every check. It
        // reports this even when its action changes nothing.
        CEvent event(100, -1, CEvent::TYPE_IN_WINDOW, 1, -1, true, 50);
        event.m_action = c.action;
        event.m_value = c.value;
        EXPECT_TRUE(event.CheckEvent(row.data(), &parameters)) << c.what;
        EXPECT_EQ(parameters.m_parameter[1].load(), c.after) << c.what;
    }
}

TEST_F(EventParameters, EachActionTargetsItsParameterOnlyWhenFiring)
{
    const std::vector<float> row(CEvent::ROW_SIZE, 0.0f);
    for (int p = 0; p < 4; ++p) {
        for (int q = 0; q < 4; ++q)
            parameters.m_parameter[q] = 10;
        CEvent set(100, -1, CEvent::TYPE_IN_WINDOW, 1, -1, true, 50);
        set.m_action = CEvent::ACTION_SET_PARAMETER1 + 2 * p;
        set.m_value = 3;
        // The pair runs in this order on the same parameter: set makes the 10 a 3, then change
        // adds 3 to give the 6 expected below. The other way round would end at 3.
        CEvent change(set);
        change.m_action += 1;
        CEvent quiet(set);
        quiet.m_type = CEvent::TYPE_OUT_OF_WINDOW; // never fires on a 0 row
        EXPECT_FALSE(quiet.CheckEvent(row.data(), &parameters));
        EXPECT_TRUE(set.CheckEvent(row.data(), &parameters));
        EXPECT_TRUE(change.CheckEvent(row.data(), &parameters));
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(parameters.m_parameter[q].load(), q == p ? 6 : 10) << p << " " << q;
    }
}

TEST_F(EventParameters, TwoThreadsChangingOneParameterLoseNoUpdate)
{
    parameters.m_parameter[2] = 0;
    const int rounds = 1000000;
    auto worker = [this, rounds](double step) {
        const std::vector<float> row(CEvent::ROW_SIZE, 0.0f);
        // Each thread has its own event, because a check alters the event's state; just the
        // parameters are shared. Action 10005 changes parameter 3, at index 2.
        CEvent event(100, -1, CEvent::TYPE_IN_WINDOW, 1, -1, true, 50);
        event.m_action = 10005;
        event.m_value = step;
        for (int i = 0; i < rounds; ++i)
            event.CheckEvent(row.data(), &parameters);
    };
    std::thread one(worker, 1.0);
    std::thread two(worker, 2.0);
    one.join();
    two.join();
    // One thread adds 1 and the other 2, a million times each, which makes 3,000,000. A change
    // done as a separate load and store would lose additions and fall short.
    EXPECT_EQ(parameters.m_parameter[2].load(), 3 * rounds);
}

// Each document's parameters are its own; an event checked without any still fires and
// changes none.
TEST_F(EventParameters, AnActionChangesOnlyTheParametersItIsGiven)
{
    const std::vector<float> row(CEvent::ROW_SIZE, 0.0f);
    CUserParameters other;
    EXPECT_EQ(other.m_wait_until_next_event.load(), -1) << "no event awaited at the start";
    CEvent set(100, -1, CEvent::TYPE_IN_WINDOW, 1, -1, true, 50);
    set.m_action = CEvent::ACTION_SET_PARAMETER1;
    set.m_value = 8;
    EXPECT_TRUE(set.CheckEvent(row.data(), &parameters));
    EXPECT_EQ(parameters.m_parameter[0].load(), 8);
    EXPECT_EQ(other.m_parameter[0].load(), 0);
    set.m_value = 5;
    EXPECT_TRUE(set.CheckEvent(row.data()));
    EXPECT_EQ(parameters.m_parameter[0].load(), 8);
    EXPECT_EQ(other.m_parameter[0].load(), 0);
}

TEST(Event, GoldenRecordLines)
{
    // A new event has action -1 and an empty mark text. The reader's own reset values differ: a
    // line that ends early gives action 0 and the mark "event".
    EXPECT_EQ(Line(CEvent()), "BEGIN_EVENT:-1,0,0.0000000000000000,0.0000000000000000,0,-1,50,"
                              "00000000000000000000000000000000,00000000000000000000000000000000,,"
                              "0.0000000000000000,\n");

    CEvent event(1000, 3, CEvent::TYPE_POSITIVE_EDGE, 2.5, -1.25, true, 30);
    event.m_action = 10003;
    event.m_add_mark = true;
    event.m_mark_text = wxT("Start");
    event.m_enable_events.set(0).set(2);
    event.m_disable_events.set(31);
    event.m_value = 0.5;
    // The fields are channel, type, high, low, enabled, action, priority, enable set, disable set,
    // mark and value. The minus sign in -30 carries the mark option, not a negative priority. The
    // sets are written with the highest event first, so events 0 and 2 end the string as 101 and
    // event 31 is its first character.
    const std::string golden = "BEGIN_EVENT:3,2,2.5000000000000000,-1.2500000000000000,1,10003,-30,"
                               "00000000000000000000000000000101,10000000000000000000000000000000,Start,"
                               "0.5000000000000000,\n";
    EXPECT_EQ(Line(event), golden);
    {
        // German number format has a decimal comma, which would split a threshold into two fields
        // of this comma-separated line, so both writing and reading must ignore the locale.
        zvotest::ScopedNumericLocale locale("de_DE.UTF-8");
        EXPECT_EQ(Line(event), golden);
        EXPECT_EQ(Line(FromLine(golden)), golden);
    }

    const CEvent back = FromLine(golden);
    EXPECT_EQ(back.m_priority, 30);
    EXPECT_TRUE(back.m_add_mark);
    EXPECT_EQ(back.m_enable_events.to_ulong(), 5u);
    EXPECT_EQ(back.m_disable_events.to_ulong(), 0x80000000u);
    EXPECT_EQ(back.m_threshold_low, -1.25);
    EXPECT_EQ(back.m_rate, 100); // the rate is not part of the record
    EXPECT_EQ(Line(back), golden);
}

TEST(Event, MarkTextKeepsOutTheRecordSeparatorsAndLineBreaks)
{
    CEvent event;
    event.m_mark_text = wxString::FromUTF8(" Dose: 2,5 mg; Stufe\xC3\xBC\n2\r\nend ");
    const std::string line = Line(event);
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    const CEvent back = FromLine(line);
    // Each separator or line break character becomes one blank, hence two for CR LF, and the
    // blanks at both ends go. A comma left in the text would end the mark early and move its
    // remainder into the value, which is why the value is checked too.
    EXPECT_EQ(back.m_mark_text, wxString::FromUTF8("Dose  2 5 mg  Stufe\xC3\xBC 2  end"));
    EXPECT_EQ(back.m_value, 0);
    EXPECT_EQ(back.m_enable_events.none(), true);
    EXPECT_EQ(event.m_mark_text.Contains(wxT(":")), true); // the event's own text is unchanged
}

TEST(Event, PriorityZeroCannotCarryTheMarkOption)
{
    // The option is stored as the sign of the priority, and minus 0 is written and read as plain
    // 0, so it is lost.
    CEvent event(100, 0, CEvent::TYPE_IN_WINDOW, 1, 0, true, 0);
    event.m_add_mark = true;
    EXPECT_FALSE(FromLine(Line(event)).m_add_mark);
}

TEST(Event, ReadsShortDamagedAndForeignLines)
{
    struct Case
    {
        const char* what;
        const char* line;
        bool result;
        long channel, type;
        double high, low;
        bool enabled;
        int action, priority;
        const char* mark;
        double value;
    };
    // Fields are filled in order and what a line lacks keeps its reset value. A priority of
    // -99999999999 is first held to the int range and then loses its sign, ending at INT_MAX
    // because the positive of INT_MIN does not fit. A set with a character other than 0 or 1 fails
    // the read: the seven fields before it stay filled, while mark and value remain reset.
    const Case cases[] = {
        {"ends after enabled", "BEGIN_EVENT:3,2,2.5,1.5,1", true, 3, 2, 2.5, 1.5, true, 0, 50, "event", 0},
        {"ends after action", "BEGIN_EVENT:3,2,2.5,1.5,1,7,", true, 3, 2, 2.5, 1.5, true, 7, 50, "event", 0},
        {"keyword only", "BEGIN_EVENT:", true, -1, 0, 0, 0, false, 0, 50, "event", 0},
        {"blanks and other separators", "  BEGIN_EVENT: 4; 5 ,  1e1, -2x,  2 , 10001 , -7,,, note ,  -3.5", true, 4, 5,
         10, -2, true, 10001, 7, "note", -3.5},
        {"malformed numbers keep the reset values", "BEGIN_EVENT:x,y,abc,.5,yes,z,q,,,m,w", true, -1, 0, 0, 0.5, false,
         0, 50, "m", 0},
        {"numbers beyond 32 bits are clamped", "BEGIN_EVENT:1,1,1,1,1,99999999999,-99999999999,", true, 1, 1, 1, 1,
         true, INT_MAX, INT_MAX, "event", 0},
        {"enabled only above 0", "BEGIN_EVENT:1,2,3,4,-1", true, 1, 2, 3, 4, false, 0, 50, "event", 0},
        {"no keyword", "EVENT:1,2,3,4,1,5,6", false, -1, 0, 0, 0, false, 0, 50, "event", 0},
        {"a bad enable set", "BEGIN_EVENT:1,2,3,4,1,5,6,0120,0,m,1", false, 1, 2, 3, 4, true, 5, 6, "event", 0},
        {"a blank in the disable set", "BEGIN_EVENT:1,2,3,4,1,5,6,0, 1,m,1", false, 1, 2, 3, 4, true, 5, 6, "event", 0},
    };
    for (const Case& c : cases) {
        // The event starts with values unlike the expected ones, so a field that the reader failed
        // to reset would show. The rate of 1000 must survive, as no record holds it.
        CEvent event(1000, 9, 4, 9, 9, true, 9);
        event.m_mark_text = wxT("before");
        EXPECT_EQ(event.ReadEventFromString(wxString(c.line)), c.result) << c.what;
        EXPECT_EQ(event.m_channel, c.channel) << c.what;
        EXPECT_EQ(event.m_type, c.type) << c.what;
        EXPECT_EQ(event.m_threshold_high, c.high) << c.what;
        EXPECT_EQ(event.m_threshold_low, c.low) << c.what;
        EXPECT_EQ(event.m_enabled, c.enabled) << c.what;
        EXPECT_EQ(event.m_action, c.action) << c.what;
        EXPECT_EQ(event.m_priority, c.priority) << c.what;
        EXPECT_EQ(event.m_mark_text, c.mark) << c.what;
        EXPECT_EQ(event.m_value, c.value) << c.what;
        EXPECT_EQ(event.m_rate, 1000) << c.what;
        EXPECT_EQ(event.m_repeats_left, 1) << c.what;
    }
}

TEST(Event, BitSetsTakeAtMostTheFirst32Characters)
{
    const std::string longer(33, '0');
    // The enable field is a 1, 32 zeros and a 1, 34 characters in all. Its first 32 make
    // 0x80000000; taking the last 32 would give 1. A shorter set is aligned to the right, so 101
    // means events 0 and 2.
    const CEvent event = FromLine("BEGIN_EVENT:1,2,3,4,1,5,6,1" + longer.substr(1) + "1,101,m,1,");
    EXPECT_EQ(event.m_enable_events.to_ulong(), 0x80000000u);
    EXPECT_EQ(event.m_disable_events.to_ulong(), 5u);
}

TEST(Event, ReadEventTakesOneLinePerCall)
{
    CEvent first(100, 1, 4, 2, 1, true, 40);
    CEvent second(100, 2, 5, 3, 1, false, 60);
    const std::string text = Line(first) + Line(second);
    // The memory stream reads straight from the string's buffer without copying it, so text must
    // outlive the stream.
    wxMemoryInputStream in(text.data(), text.size());
    wxCLocaleTextInputStream stream(in, wxT(" \t"), wxConvUTF8);
    CEvent event;
    ASSERT_TRUE(event.ReadEvent(stream));
    EXPECT_EQ(event.m_priority, 40);
    ASSERT_TRUE(event.ReadEvent(stream));
    EXPECT_EQ(event.m_channel, 2);
    // Both lines are used up, so a third call reports failure.
    EXPECT_FALSE(event.ReadEvent(stream));
}

TEST(Event, String2DoubleTable)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number: "12abc" gives 12 and "1,5" gives 1. Text without a number gives 0.
    const Case cases[] = {{"2.5", 2.5}, {"-1e3", -1000},    {".5", 0.5},       {"12abc", 12}, {"abc", 0},
                          {"", 0},      {"  7.25  ", 7.25}, {"+3.25E+2", 325}, {"1,5", 1},    {"2e-2", 0.02}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CEvent::String2Double(c.text), c.value) << c.text;
    // A lone minus sign gives negative zero, which equals 0 in a comparison, so the sign bit is
    // checked instead.
    EXPECT_TRUE(std::signbit(CEvent::String2Double("-")));
    zvotest::ScopedNumericLocale locale("de_DE.UTF-8");
    EXPECT_EQ(CEvent::String2Double("0.25"), 0.25);
}
