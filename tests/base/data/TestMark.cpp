/*
 * Checks how marks are built from text, read from and written to a marks file, matched, sorted,
 * shown and edited. Most tests walk a table of inputs with the results expected of CMark, and
 * report the failing row by its text or name. Line builds input lines for ReadMark, while MarkText
 * captures what WriteMark puts out; one test sends marks through both directions. Mark identifiers
 * come from a counter shared by the whole process, so the tests compare them with its value
 * beforehand or with each other, not with fixed numbers.
 */
#include "CMark.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const wxString GS(wxUniChar(0x1D));

// A marks-file line from its fields, each followed by the field separator.
wxString Line(const std::vector<wxString>& fields)
{
    // The last field gets a separator as well, as in a written line: {"a", "b"} becomes a, 0x1D,
    // b, 0x1D. An empty last field therefore still shows up as two separators in a row.
    wxString line;
    for (const wxString& f : fields)
        line << f << GS;
    return line;
}

// Returns the raw UTF-8 bytes of the line, or an empty string when WriteMark leaves the mark out.
// first and step turn the sample position into the written index.
std::string MarkText(const CMark& mark, long first, long step)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    mark.WriteMark(text, first, step);
    return zvotest::BytesOf(out);
}

struct TextCase
{
    const char* text;
    int channel;
    const char* expected_text;
    int expected_channel;
};

// A caret suffix names a channel by letter and a number counted from one: A3 gives 2, S1 gives 65,
// D1 gives 96 and C2 gives 129. It is taken off the text just when the given channel is negative,
// so "a^A1" with channel 4 stays whole. An unknown letter or a number too large for the int result
// gives -1, though the suffix still goes; C2147483647 would overflow once its base is added, while
// A2147483647 still fits.
const TextCase TEXT_CASES[] = {
    {"Stim^A3", -1, "Stim", 2},
    {"x^S1", -1, "x", 65},
    {"x^D1", -1, "x", 96},
    {"x^C2", -1, "x", 129},
    {"x^Q5", -1, "x", -1},
    {"x^a5", -1, "x", -1},
    {"x^", -1, "x^", -1},
    {"x^A", -1, "x", -2},
    {"x^A12rest", -1, "x", 11},
    {"a^A1", 4, "a^A1", 4},
    {"x^A99999999999", -1, "x", -1},
    {"x^C2147483647", -1, "x", -1},
    {"x^A2147483647", -3, "x", 2147483646},
    {"no caret", -1, "no caret", -1},
};

} // namespace

TEST(Mark, TextConstructorChannelSuffixTable)
{
    for (const TextCase& c : TEXT_CASES) {
        const CMark mark(c.text, 0, 0, c.channel, false, MARK_ORDINARY);
        EXPECT_EQ(mark.m_text, c.expected_text) << c.text;
        EXPECT_EQ(mark.m_channel, c.expected_channel) << c.text;
        // The length is that of the text left after the suffix is gone, so "Stim^A3" has 4.
        EXPECT_EQ(mark.m_display_length, static_cast<int>(strlen(c.expected_text))) << c.text;
        // A mark on a channel starts halfway up, at 0.5; one without a channel has -1, also when
        // the parsed channel is -2.
        EXPECT_EQ(mark.m_y_position, c.expected_channel >= 0 ? 0.5 : -1.0) << c.text;
    }
}

TEST(Mark, TextConstructorFieldsAndIdentifiers)
{
    // The counter holds the identifier handed out last, so the next new one is before + 1. The
    // test relies on no other thread making marks meanwhile.
    const int64_t before = CMark::m_next_mark_index.load();
    const CMark mark("Stim^A3", 2, 500, -1, true, MARK_ORDINARY);
    EXPECT_EQ(mark.m_text, "Stim");
    EXPECT_EQ(mark.m_channel, 2);
    EXPECT_EQ(mark.m_block_number, 2);
    EXPECT_EQ(mark.m_sample_index, 500);
    EXPECT_EQ(mark.m_display_index, 500);
    EXPECT_EQ(mark.m_display_length, 4);
    EXPECT_EQ(mark.m_mark_id, before + 1);
    EXPECT_EQ(CMark::m_next_mark_index.load(), before + 1);

    // With false as fifth argument the mark shares the current identifier instead of drawing a new
    // one, so several marks can carry the same number.
    const CMark shared("t", 0, 1, -1, false, MARK_EVENT);
    EXPECT_EQ(shared.m_mark_id, before + 1);
    EXPECT_EQ(shared.m_type, MARK_EVENT);

    // Positions past 2^32 stay whole.
    const CMark far("far", 0, 5000000000L, -1, true, MARK_ORDINARY);
    EXPECT_EQ(far.m_sample_index, 5000000000L);

    const CMark copy(far);
    EXPECT_TRUE(copy.IsMarkSame(&far));
    EXPECT_FALSE(copy.IsMarkSame(&mark));
}

TEST(Mark, ReadMarkIdentifiersNeverRepeatAConstructedOne)
{
    // The fields in order are text, block, sample index, channel, y position, display length,
    // type, colour index, extra value and extra text. Reading a line has to draw a fresh
    // identifier, or a loaded mark could pass for one made earlier.
    const CMark made("made", 0, 1, -1, true, MARK_ORDINARY);
    CMark read;
    ASSERT_TRUE(read.ReadMark(Line({"r", "0", "1", "-1", "-1.0", "1", "0", "0", "0", ""}), 0));
    CMark again;
    ASSERT_TRUE(again.ReadMark(Line({"r", "0", "2", "-1", "-1.0", "1", "0", "0", "0", ""}), 0));
    EXPECT_NE(read.m_mark_id, made.m_mark_id);
    EXPECT_NE(again.m_mark_id, read.m_mark_id);
}

TEST(MarkThreads, IdentifiersStayUniqueAcrossThreads)
{
    constexpr int PER_THREAD = 20000;
    std::vector<int64_t> worker_ids(PER_THREAD);
    std::vector<int64_t> gui_ids(PER_THREAD);
    // Both threads draw from the shared counter at once, but each fills its own vector, so the
    // counter is what they contend for. The vectors are sized beforehand and worker_ids is read
    // after the join.
    std::thread worker([&worker_ids] {
        for (int i = 0; i < PER_THREAD; ++i)
            worker_ids[i] = CMark("w", 0, i, -1, true, MARK_EVENT).m_mark_id;
    });
    for (int i = 0; i < PER_THREAD; ++i)
        gui_ids[i] = CMark("g", 0, i, -1, true, MARK_ORDINARY).m_mark_id;
    worker.join();
    std::set<int64_t> all(worker_ids.begin(), worker_ids.end());
    all.insert(gui_ids.begin(), gui_ids.end());
    // A set drops duplicates, so 40000 entries means that no identifier was handed out twice,
    // within a thread or across the two.
    EXPECT_EQ(all.size(), 2u * PER_THREAD);
}

namespace {

struct ReadCase
{
    const char* name;
    wxString line;
    bool ok;
    const char* text;
    long sample;
    int channel;
    double y;
    int display_length;
    int type;
    int colour;
    int extra_value;
    const char* extra_text;
};

// A line with 0x1D separators needs the fields up to the channel and a sample index that is not
// blank. Later fields may be missing or lack digits: y then becomes -1, type, colour and extra
// value become 0, and the display length falls back to the text length, as it does for -3. Lines
// without that separator use the older comma form, where "a,b,c,0,250,1,0.5,3" keeps "a,b,c" as
// its text and three fields are enough.
std::vector<ReadCase> ReadCases()
{
    return {
        {"current", Line({"Start", "0", "1200", "-1", "-1.0000000000000000", "5", "0", "0", "0", ""}), true, "Start",
         1200, -1, -1.0, 5, 0, 0, 0, ""},
        {"current full", Line({" Pulse ", "7", "42", "3", "0.2500000000000000", "2", "5", "7", "11", " x "}), true,
         "Pulse", 42, 3, 0.25, 2, 5, 7, 11, " x "},
        {"empty text", Line({"", "0", "5", "-1", "-1.0", "0", "0", "0", "0", ""}), true, "", 5, -1, -1.0, 0, 0, 0, 0,
         ""},
        {"index past 2^32", Line({"big", "0", "8589934592", "-1", "-1.0", "3", "0", "0", "0", ""}), true, "big",
         8589934592L, -1, -1.0, 3, 0, 0, 0, ""},
        {"empty display length", Line({"abc", "0", "7", "2", "0.5", "", "5", "1", "2", ""}), true, "abc", 7, 2, 0.5, 3,
         5, 1, 2, ""},
        {"negative display length", Line({"abcd", "0", "7", "2", "0.5", "-3", "0", "0", "0", ""}), true, "abcd", 7, 2,
         0.5, 4, 0, 0, 0, ""},
        {"short line", Line({"abc", "1", "9", "4"}), true, "abc", 9, 4, -1.0, 3, 0, 0, 0, ""},
        {"fields without digits", Line({"abc", "0", "7", "2", "xyz", "q", "w", "e", "r", ""}), true, "abc", 7, 2, -1.0,
         3, 0, 0, 0, ""},
        {"text naming the header", Line({"BlockNumber check", "0", "3", "-1", "-1.0", "17", "0", "0", "0", ""}), true,
         "BlockNumber check", 3, -1, -1.0, 17, 0, 0, 0, ""},
        {"missing channel", Line({"abc", "0", "7"}), false, "", 0, 0, 0, 0, 0, 0, 0, ""},
        {"blank sample index", Line({"abc", "0", " ", "1", "0.5"}), false, "", 0, 0, 0, 0, 0, 0, 0, ""},
        {"separators only", GS + GS + GS, false, "", 0, 0, 0, 0, 0, 0, 0, ""},
        {"older, commas in text", "a,b,c,0,250,1,0.5,3", true, "a,b,c", 250, 1, 0.5, 3, 0, 0, 0, ""},
        {"older, three fields", "t,0,17", true, "t", 17, -1, -1.0, 1, 0, 0, 0, ""},
        {"older, no sample field", "t,0", false, "", 0, 0, 0, 0, 0, 0, 0, ""},
        {"older, blank block", "t, ,17", false, "", 0, 0, 0, 0, 0, 0, 0, ""},
        {"older, sample without digits", "t,0,x,2", true, "t", -1, 2, -1.0, 1, 0, 0, 0, ""},
        {"header line", "MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,\tWidth,", false, "", 0, 0, 0, 0,
         0, 0, 0, ""},
        {"empty line", "", false, "", 0, 0, 0, 0, 0, 0, 0, ""},
    };
}

} // namespace

TEST(Mark, ReadMarkTable)
{
    for (const ReadCase& c : ReadCases()) {
        CMark mark;
        ASSERT_EQ(mark.ReadMark(c.line, 3), c.ok) << c.name;
        // For a refused line the remaining columns of the row carry no expectation.
        if (!c.ok)
            continue;
        EXPECT_EQ(mark.m_text, wxString::FromUTF8(c.text)) << c.name;
        // The block comes from the argument, not from the line: "current full" says 7 and the mark
        // still gets 3.
        EXPECT_EQ(mark.m_block_number, 3) << c.name;
        EXPECT_EQ(mark.m_sample_index, c.sample) << c.name;
        EXPECT_EQ(mark.m_channel, c.channel) << c.name;
        EXPECT_DOUBLE_EQ(mark.m_y_position, c.y) << c.name;
        EXPECT_EQ(mark.m_display_length, c.display_length) << c.name;
        EXPECT_EQ(mark.m_type, c.type) << c.name;
        EXPECT_EQ(mark.m_colour_index, c.colour) << c.name;
        EXPECT_EQ(mark.m_extra_value, c.extra_value) << c.name;
        EXPECT_EQ(mark.m_extra_text, wxString::FromUTF8(c.extra_text)) << c.name;
    }
}

TEST(Mark, ReusedMarkDoesNotTakeOverAnEmptyExtraText)
{
    CMark mark;
    ASSERT_TRUE(mark.ReadMark(Line({"a", "0", "1", "-1", "-1.0", "1", "0", "0", "0", "note"}), 0));
    EXPECT_EQ(mark.m_extra_text, "note");
    // The same object reads a second line whose extra text is empty. The field has to be
    // overwritten even so, or "note" from the first mark would stick to the second.
    ASSERT_TRUE(mark.ReadMark(Line({"b", "0", "2", "-1", "-1.0", "1", "0", "0", "0", ""}), 0));
    EXPECT_EQ(mark.m_extra_text, "");
}

namespace {

struct WriteCase
{
    long sample;
    long first;
    long step;
    const char* index; // nullptr: the mark is left out
};

// The index is (sample - first) / step, rounded down here: 10 from 0 in steps of 4 gives 2, and -5
// from -9 in steps of 2 gives 2. A sample before first writes nothing, and a step of 0 acts like
// 1. The large rows give results that do not fit in 32 bits.
const WriteCase WRITE_CASES[] = {
    {99, 100, 1, nullptr}, {100, 100, 1, "0"},
    {10, 0, 4, "2"},       {-1, 0, 1, nullptr},
    {5, 0, 0, "5"},        {8589934592L, 0, 1, "8589934592"},
    {-5, -9, 2, "2"},      {4294967396L, 100, 1, "4294967296"},
};

} // namespace

TEST(Mark, WriteMarkIndexTable)
{
    for (const WriteCase& c : WRITE_CASES) {
        CMark mark("m", 1, 0, -1, false, MARK_ORDINARY);
        mark.m_sample_index = c.sample;
        const std::string line = MarkText(mark, c.first, c.step);
        if (!c.index) {
            EXPECT_EQ(line, "") << c.sample;
            continue;
        }
        // The literals are split after \x1D where a digit follows, because a hex escape takes in
        // as many hex digits as it finds and \x1D1 would be a single character. Before a minus
        // sign no split is needed.
        const std::string expected = std::string("m\x1D"
                                                 "1\x1D") +
                                     c.index +
                                     "\x1D-1\x1D-1.0000000000000000\x1D"
                                     "1\x1D"
                                     "0\x1D"
                                     "0\x1D"
                                     "0\x1D\x1D\n";
        EXPECT_EQ(line, expected) << c.sample;
    }
}

TEST(Mark, WrittenLineIsTheSameInEveryLocale)
{
    CMark mark("Lactate = 2.5 mmol/L", 2, 1234, 7, false, MARK_ROOM_AIR);
    mark.m_y_position = 0.75;
    mark.m_colour_index = 4;
    mark.m_extra_value = -3;
    mark.m_extra_text = wxString::FromUTF8("µ-extra");
    // The position has sixteen decimals and a point, the display length is the 20 characters of
    // the text, and the µ takes two UTF-8 bytes.
    const std::string expected = "Lactate = 2.5 mmol/L\x1D"
                                 "2\x1D"
                                 "1234\x1D"
                                 "7\x1D"
                                 "0.7500000000000000\x1D"
                                 "20\x1D"
                                 "990\x1D"
                                 "4\x1D-3\x1D\xC2\xB5-extra\x1D\n";
    EXPECT_EQ(MarkText(mark, 0, 1), expected);
    // German number format uses a decimal comma, which would show up in the position if the writer
    // followed the locale. The first comparison stands before the switch, so it runs even where
    // this locale is missing.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(MarkText(mark, 0, 1), expected);
}

TEST(Mark, HeaderLines)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    // The narrow and the wide writer have to give the same header, which ReadMark refuses as a
    // mark.
    CMark().WriteHeader(text);
    EXPECT_EQ(zvotest::BytesOf(out), "MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,\tWidth,\n");
    std::wostringstream wide;
    CMark().WriteHeader(wide);
    EXPECT_EQ(wide.str(), L"MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,\tWidth,\n");
}

TEST(Mark, WideWriterLine)
{
    CMark mark("w", 1, 0, 2, false, MARK_ORDINARY);
    mark.m_sample_index = 6000000000L;
    mark.m_y_position = 0.25;
    mark.m_extra_text = wxT("e\x1D"
                            "f");
    // This writer takes no first and step and puts out the sample index as it is. The position is
    // 0.25 without padding, and the separator inside the extra text turns into a space so that it
    // cannot split the field.
    std::wostringstream wide;
    mark.WriteMark(wide);
    EXPECT_EQ(wide.str(), L"w\x1D"
                          L"1\x1D"
                          L"6000000000\x1D"
                          L"2\x1D"
                          L"0.25\x1D"
                          L"1\x1D"
                          L"0\x1D"
                          L"0\x1D"
                          L"0\x1D"
                          L"e f\x1D\n");
    std::wostringstream failed;
    // A stream that has already failed must receive nothing, not even part of a line.
    failed.setstate(std::ios::failbit);
    mark.WriteMark(failed);
    EXPECT_EQ(failed.str(), L"");
}

TEST(Mark, ForgedTextsRoundTripAsOneMarkEach)
{
    // Each text holds a character that could break the file format: separators that imitate
    // further fields, a line feed, a carriage return, and a tab, which is harmless and has to
    // survive.
    const wxString forged[] = {wxT("a\x1D"
                                   "0\x1D"
                                   "99\x1D-1"),
                               wxT("line\nbreak"), wxT("cr\rhere"), wxT("tab\tis kept")};
    wxMemoryOutputStream out;
    {
        // The text stream lives in its own block, so it is destroyed before the bytes are taken
        // from out.
        wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
        CMark().WriteHeader(text);
        long sample = 10;
        for (const wxString& t : forged) {
            CMark mark(t, 0, sample++, -1, false, MARK_REMOTE);
            mark.m_extra_text = t;
            mark.WriteMark(text, 0, 1);
        }
    }
    const std::string bytes = zvotest::BytesOf(out);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxCLocaleTextInputStream text(in, " \t", wxConvUTF8);
    // Skips the header line before the marks are read.
    text.ReadLine();
    std::vector<CMark> marks;
    CMark mark;
    while (!in.Eof()) {
        const wxString line = text.ReadLine();
        // One CMark is reused for all lines and copied when a line is accepted. An empty line at
        // the end of the stream is refused and adds nothing.
        if (mark.ReadMark(line, 4))
            marks.push_back(mark);
    }
    // Stops the test on a wrong count, since the loop below indexes expected by the same position.
    ASSERT_EQ(marks.size(), 4u);
    const char* expected[] = {"a 0 99 -1", "line break", "cr here", "tab\tis kept"};
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].m_text, expected[i]);
        EXPECT_EQ(marks[i].m_extra_text, expected[i]);
        EXPECT_EQ(marks[i].m_sample_index, static_cast<long>(10 + i));
        EXPECT_EQ(marks[i].m_type, MARK_REMOTE);
        EXPECT_EQ(marks[i].m_block_number, 4);
    }
}

namespace {

struct MatchCase
{
    const wchar_t* pattern;
    const wchar_t* text;
    bool match;
};

// A star stands for any run of characters, even an empty one, and a question mark for exactly one;
// case matters. These characters are wild in the pattern alone: the text "a*" does not match
// "a*b". For "*a*a" against "aXaYa" the matcher must not settle for the middle a, as "Ya" would be
// left over; the second star has to stretch to the last a.
const MatchCase MATCH_CASES[] = {
    {L"St*", L"Stim", true},   {L"St*", L"St", true},  {L"S?im", L"Stim", true}, {L"Stim?", L"Stim", false},
    {L"*m", L"Stim", true},    {L"*x", L"abc", false}, {L"*", L"abc", true},     {L"*", L"a*b", true},
    {L"a*", L"a", true},       {L"a*", L"ab", true},   {L"a*", L"a*b", true},    {L"a*b", L"a*b", true},
    {L"a?b", L"a*b", true},    {L"a*b", L"a*", false}, {L"**", L"", true},       {L"", L"", true},
    {L"", L"a", false},        {L"*b*", L"abc", true}, {L"a*c", L"abd", false},  {L"*a*a", L"aXaYa", true},
    {L"Stim", L"stim", false}, {L"?", L"", false},     {L"*?", L"", false},      {L"a**b", L"ab", true},
};

} // namespace

TEST(Mark, StringMatchTable)
{
    for (const MatchCase& c : MATCH_CASES)
        EXPECT_EQ(CMark::StringMatch(c.pattern, c.text), c.match)
            << wxString(c.pattern) << " against " << wxString(c.text);
    CMark mark("Stimulus", 0, 0, -1, false, MARK_ORDINARY);
    EXPECT_TRUE(mark.MatchWildcardMark(wxT("Stim*")));
    EXPECT_FALSE(mark.MatchWildcardMark(wxT("stim*")));
}

TEST(Mark, SortOrders)
{
    std::vector<CMark> marks;
    const int blocks[] = {1, 0, 1, 0, 0};
    const long samples[] = {5, 9, 2, 9, 1};
    for (int i = 0; i < 5; ++i)
        marks.emplace_back(wxString::Format("m%d", i), blocks[i], samples[i], -1, false, MARK_ORDINARY);
    std::stable_sort(marks.begin(), marks.end(), sort_assending_mark_by_time);
    std::vector<wxString> order;
    for (const CMark& m : marks)
        order.push_back(m.m_text);
    // Block comes first, then sample: m4 is block 0 at 1, m1 and m3 are block 0 at 9, m2 is block
    // 1 at 2 and m0 block 1 at 5. The stable sort keeps m1 before m3, which compare equal.
    EXPECT_EQ(order, (std::vector<wxString>{"m4", "m1", "m3", "m2", "m0"}));

    std::vector<MarkValue> values;
    const char* texts[] = {"a", "Ab", "ab", "a b", ""};
    const int channels[] = {3, -1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        values.push_back(marks[i].GetMarkStruct());
        values.back().m_text = texts[i];
        values.back().m_channel = channels[i];
    }
    std::vector<MarkValue> by_value = values;
    std::stable_sort(by_value.begin(), by_value.end(), sort_mark_by_value);
    std::vector<wxString> text_order;
    for (const MarkValue& v : by_value)
        text_order.push_back(v.m_text);
    // Texts are ordered by character code, not as in a dictionary: "Ab" precedes "a" because
    // capitals have lower codes, and "a b" precedes "ab" because a space is lower than b.
    EXPECT_EQ(text_order, (std::vector<wxString>{"", "Ab", "a", "a b", "ab"}));
    std::vector<MarkValue> by_channel = values;
    std::stable_sort(by_channel.begin(), by_channel.end(), sort_mark_by_channel);
    EXPECT_EQ(by_channel.front().m_channel, -1);
    EXPECT_EQ(by_channel.back().m_channel, 3);
    std::vector<MarkValue> by_time = values;
    std::stable_sort(by_time.begin(), by_time.end(), sort_mark_by_time);
    EXPECT_TRUE(std::is_sorted(by_time.begin(), by_time.end(), sort_mark_by_time));
}

namespace {

struct VisibleCase
{
    int display_length;
    int type;
    bool shown_with_flag;
    bool shown_without_flag;
};

// A display length of 0 hides a mark whatever its type, while a negative one counts as shown.
// Types 3, 900 and 901 stay hidden either way; 2001 and 2003 appear only when the flag is set, and
// 1999 does not depend on it.
const VisibleCase VISIBLE_CASES[] = {
    {0, 0, false, false},   {3, 901, false, false},  {3, 900, false, false}, {3, 3, false, false},
    {3, 2001, true, false}, {3, 2003, true, false},  {3, 5, true, true},     {-2, 0, true, true},
    {3, 1999, true, true},  {0, 2001, false, false},
};

} // namespace

TEST(Mark, VisibilityTableForMarksAndRecords)
{
    for (const bool flag : {true, false}) {
        for (const VisibleCase& c : VISIBLE_CASES) {
            CMark mark;
            mark.m_display_length = c.display_length;
            mark.m_type = static_cast<MARK_TYPE>(c.type);
            const bool expected = flag ? c.shown_with_flag : c.shown_without_flag;
            EXPECT_EQ(mark.IsVisible(flag), expected) << c.display_length << " " << c.type;
            // The two record types have visibility checks of their own, which must agree with the
            // one in CMark for the same length and type.
            EXPECT_EQ(mark.GetMarkStruct().Isvisible(flag), expected) << c.type;
            long sample = 0;
            EXPECT_EQ(mark.GetMarkValueTime(sample).Isvisible(flag), expected) << c.type;
        }
    }
}

namespace {

struct ValueCase
{
    const char* text;
    double lactate;
    double power;
};

// The number is the one after the word, so "12 Lactate" has none and "power= 150 RPM=60" gives
// 150. A unit may follow without a space. -1 means no value, and 1e999 ends there too because it
// is beyond the range of a double.
const ValueCase VALUE_CASES[] = {
    {"Lactate = 2.5 mmol/L", 2.5, -1},  {"Lactate = 3.7mmol", 3.7, -1}, {"Lactate = high", -1, -1},
    {"no such word", -1, -1},           {"12 Lactate", -1, -1},         {"Stage 3: power= 150 RPM=60", -1, 150},
    {"Stage 3: power= 87.5", -1, 87.5}, {"Stage: power=abc", -1, -1},   {"power", -1, -1},
    {"Lactate = 1e999", -1, -1},
};

} // namespace

TEST(Mark, LactateAndPowerValues)
{
    // The texts use a decimal point. A parser that followed the German locale would stop at it and
    // read 2 instead of 2.5.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    for (const ValueCase& c : VALUE_CASES) {
        CMark mark(c.text, 0, 0, -1, false, MARK_ORDINARY);
        EXPECT_DOUBLE_EQ(mark.GetLactateValue(), c.lactate) << c.text;
        EXPECT_DOUBLE_EQ(mark.GetPowerValue(), c.power) << c.text;
    }
}

TEST(Mark, EditsAndQueries)
{
    CMark all("A", 1, 100, -1, true, MARK_ORDINARY);
    // The mark has no channel, so the requested height is ignored and -1 stays.
    all.SetChYPos(0.7);
    EXPECT_EQ(all.m_y_position, -1.0);
    // Appending joins with "; " but leaves the display length at 1, which is why the shown text is
    // still "A".
    all.AppendToCurrentMark(wxT("B"));
    EXPECT_EQ(all.m_text, "A; B");
    wxString shown;
    EXPECT_EQ(all.GetMarkDisplayText(shown), 1);
    EXPECT_EQ(shown, "A");
    // A length given with false is stored negated: -2 still shows the first two characters, "A;",
    // and the mark remains visible. ShowMark(0, true) below goes back to the full text of 4
    // characters.
    all.ShowMark(2, false);
    EXPECT_EQ(all.m_display_length, -2);
    EXPECT_TRUE(all.IsVisible());
    EXPECT_EQ(all.GetMarkDisplayText(shown), -2);
    EXPECT_EQ(shown, "A;");
    all.ShowMark(0, true);
    EXPECT_EQ(all.m_display_length, 4);
    all.SetMarkText(wxT("Pulse"));
    EXPECT_EQ(all.m_display_length, 5);

    wxString found;
    int channel = 9;
    // The search looks past the start position, so a mark at 100 is not found from 100 but is from
    // 99. With true the whole text has to match; with false a part such as "uls" is enough, and
    // the full text and channel are handed back.
    EXPECT_EQ(all.FindMark(100, wxT("Pulse"), found, channel, true), -1);
    EXPECT_EQ(all.FindMark(99, wxT("uls"), found, channel, true), -1);
    EXPECT_EQ(all.FindMark(99, wxT("uls"), found, channel, false), 100);
    EXPECT_EQ(found, "Pulse");
    EXPECT_EQ(channel, -1);

    wxString collected;
    // The range includes its start and excludes its end: 100 lies in 100 to 101 but not in 0 to
    // 100. A refused mark leaves collected as it was.
    EXPECT_TRUE(all.AppendMarkIfNeeded(100, 101, collected, wxT("; ")));
    EXPECT_FALSE(all.AppendMarkIfNeeded(0, 100, collected, wxT("; ")));
    EXPECT_EQ(collected, "Pulse; ");
    all.m_type = MARK_REMOTE_HIDDEN;
    EXPECT_FALSE(all.AppendMarkIfNeeded(100, 101, collected, wxT("; ")));

    // The display index is the sample less the start: 100 - 40 = 60. The second argument is
    // compared with the mark's block, 1, so 2 gives -1, while -1 accepts the mark and gives 100 -
    // 30 = 70. Moving by 5 then leaves 65.
    EXPECT_EQ(all.SetDisplayStartIndex(40, 1), 60);
    EXPECT_EQ(all.SetDisplayStartIndex(40, 2), -1);
    EXPECT_EQ(all.SetDisplayStartIndex(30, -1), 70);
    all.MoveDisplayIndex(5);
    EXPECT_EQ(all.m_display_index, 65);

    unsigned char r = 0, g = 0, b = 0;
    all.m_colour_index = 6;
    all.GetMarkColour(r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{192, 192, 192}));
    // Index 9 yields the fallback colour passed in, or black when none is given.
    all.m_colour_index = 9;
    all.GetMarkColour(r, g, b, CZvoColour(1, 2, 3));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
    all.GetMarkColour(r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));
}

TEST(Mark, RecordsCarryEveryField)
{
    CMark mark("Rec", 3, 6000000000L, 5, true, MARK_COLOUR);
    mark.m_colour_index = 2;
    mark.m_extra_value = 8;
    mark.m_extra_text = wxT("more");
    const CMark back(mark.GetMarkStruct());
    EXPECT_EQ(back.m_mark_id, mark.m_mark_id);
    EXPECT_EQ(back.m_sample_index, mark.m_sample_index);
    EXPECT_EQ(back.m_y_position, 0.5);
    EXPECT_EQ(back.m_extra_text, "more");

    long sample = 0;
    std::vector<MarkValueTime> entries{mark.GetMarkValueTime(sample)};
    EXPECT_EQ(sample, 6000000000L);
    // The record carries the sample position, but its time of day is not set at this stage.
    EXPECT_FALSE(entries[0].m_time_of_day.IsValid());
    EXPECT_EQ(entries[0].m_type, MARK_COLOUR);

    entries[0].m_text = wxT("Edited");
    entries[0].m_channel = -1;
    entries[0].m_colour_index = 7;
    CMark other("Other", 3, 1, 5, true, MARK_ORDINARY);
    // other drew an identifier of its own, so the edited record must not touch it. target is a
    // copy of mark, shares its identifier and takes the edits.
    EXPECT_FALSE(other.UpdateMarkIfSame(entries.begin()));
    EXPECT_EQ(other.m_text, "Other");
    CMark target(mark);
    target.m_y_position = 0.3;
    EXPECT_TRUE(target.UpdateMarkIfSame(entries.begin()));
    EXPECT_EQ(target.m_text, "Edited");
    EXPECT_EQ(target.m_channel, -1);
    // The edit removed the channel, so the old height of 0.3 is dropped for -1. The sample index
    // is not changed by the update.
    EXPECT_EQ(target.m_y_position, -1.0);
    EXPECT_EQ(target.m_colour_index, 7);
    EXPECT_EQ(target.m_sample_index, 6000000000L);

    // Reset restores the default text and its length but keeps the extra text.
    target.Reset();
    EXPECT_EQ(target.m_text, "Mark");
    EXPECT_EQ(target.m_display_length, 4);
    EXPECT_EQ(target.m_extra_text, "more");
}
