// The output-sequence record: its text, what reading it keeps and what it skips, and the
// validity of output states.
#include "COutputSequence.h"
#include "COutputState.h"

#include "ZvoTestSupport.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Written(const COutputSequence& sequence)
{
    wxMemoryOutputStream out;
    {
        // UNIX line ends keep the expected strings the same on every platform. The inner block
        // destroys the text stream before the bytes are taken, so whatever it does on destruction
        // is already in the buffer.
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        EXPECT_TRUE(sequence.WriteSequence(text));
    }
    return zvotest::BytesOf(out);
}

COutputSequence Sequence(const wxString& name, int repeat, std::vector<int32_t> keys)
{
    COutputSequence sequence;
    sequence.m_name = name;
    sequence.m_repeat = repeat;
    sequence.m_states = std::move(keys);
    return sequence;
}

TEST(OutputSequence, TheRecordEndsEveryKeyWithACommaAndReadsBackAsWritten)
{
    // Each key is followed by a comma and a blank, the last one too; a record without keys still
    // writes its STATES line.
    EXPECT_EQ(Written(Sequence("Train", 3, {1, 35000, 48100})),
              "BEGIN_SEQUENCE:Train\n\tREPEAT:3\n\tSTATES:1, 35000, 48100, \nEND_SEQUENCE\n");
    EXPECT_EQ(Written(COutputSequence()), "BEGIN_SEQUENCE:\n\tREPEAT:1\n\tSTATES:\nEND_SEQUENCE\n");

    // Two records and the end of the list, read one after the other from one stream.
    const std::string text = Written(Sequence("Train", 3, {1, 35000, 48100})) + Written(Sequence("Empty", 2, {})) +
                             "END_ALL_SEQUENCES\nBEGIN_MARKS\n";
    // The stream reads straight from the string's buffer and makes no copy, so the string has to
    // outlive it.
    wxMemoryInputStream in(text.data(), text.size());
    COutputSequence first;
    ASSERT_TRUE(first.ReadSequence(in));
    EXPECT_EQ(first.m_name, "Train");
    EXPECT_EQ(first.m_repeat, 3);
    EXPECT_EQ(first.m_states, (std::vector<int32_t>{1, 35000, 48100}));
    // Starting with another name and a key shows that reading replaces old contents instead of
    // adding to them.
    COutputSequence second = Sequence("old", 9, {4});
    ASSERT_TRUE(second.ReadSequence(in)) << "a record with an empty key list is a record";
    EXPECT_EQ(second.m_name, "Empty");
    EXPECT_TRUE(second.m_states.empty());
    COutputSequence end;
    EXPECT_FALSE(end.ReadSequence(in));
    EXPECT_EQ(Written(end), Written(COutputSequence())) << "the end of the list leaves the record as constructed";
}

TEST(OutputSequence, ReadingKeepsWhatTheLinesHoldAndSkipsWhatIsNoKey)
{
    struct Case
    {
        const char* what;
        std::string text;
        // What ReadSequence returns: false for a record without a key line, though its name and
        // count are still stored.
        bool result;
        const char* name;
        int repeat;
        std::vector<int32_t> keys;
    };
    // The first key list keeps " 5", "\t7", "+8" and "-9". It drops "6 " for the blank after the
    // digit, "x" and the empty cell as no integers, and 2147483648 because it is one more than an
    // int32_t holds. In the second case the name stops before the semicolon, and without a REPEAT
    // line the count stays at its constructed value of 1.
    const Case cases[] = {
        {"a blank before a key is removed, one after it makes no integer",
         "BEGIN_SEQUENCE:a\n\tREPEAT:1\n\tSTATES: 5,6 ,\t7,x,,+8,-9,2147483648,\nEND_SEQUENCE\n",
         true,
         "a",
         1,
         {5, 7, 8, -9}},
        {"a name is cut at its first separator",
         "BEGIN_SEQUENCE:Rest; then go:fast\n\tSTATES:1, \nEND_SEQUENCE\n",
         true,
         "Rest",
         1,
         {1}},
        {"a repeat count that is no number",
         "BEGIN_SEQUENCE:b\n\tREPEAT:many\n\tSTATES:2, \nEND_SEQUENCE\n",
         true,
         "b",
         0,
         {2}},
        {"no key line", "BEGIN_SEQUENCE:c\n\tREPEAT:4\nEND_SEQUENCE\n", false, "c", 4, {}},
        {"lines it does not know",
         "junk\nBEGIN_SEQUENCE:d\nmore junk\n\tSTATES:3, \nEND_SEQUENCE\n",
         true,
         "d",
         1,
         {3}},
        {"a record cut before its end", "BEGIN_SEQUENCE:e\n\tSTATES:4, 5", true, "e", 1, {4, 5}},
        {"an empty stream", "", false, "", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxMemoryInputStream in(c.text.data(), c.text.size());
        COutputSequence sequence;
        EXPECT_EQ(sequence.ReadSequence(in), c.result);
        EXPECT_EQ(sequence.m_name, c.name);
        EXPECT_EQ(sequence.m_repeat, c.repeat);
        EXPECT_EQ(sequence.m_states, c.keys);
    }
}

// A reader of the list tells a damaged record (read on) from the end of the list (stop).
TEST(OutputSequence, TheEndOfTheListIsToldFromARecordWithoutKeys)
{
    const std::string text = "BEGIN_SEQUENCE:a\n\tREPEAT:2\nEND_SEQUENCE\n"
                             "BEGIN_SEQUENCE:b\n\tSTATES:7, \nEND_SEQUENCE\n"
                             "END_ALL_SEQUENCES\nBEGIN_MARKS\n";
    wxMemoryInputStream in(text.data(), text.size());
    struct Step
    {
        bool result;
        bool over;
        const char* name;
    };
    for (const Step& step : {Step{false, false, "a"}, Step{true, false, "b"}, Step{false, true, ""}}) {
        COutputSequence sequence;
        // Starts as the opposite of the expected value, so the check passes only if the call sets
        // the flag itself: to false after a record, to true at the end.
        bool over = !step.over;
        EXPECT_EQ(sequence.ReadSequence(in, over), step.result) << step.name;
        EXPECT_EQ(over, step.over) << step.name;
        EXPECT_EQ(sequence.m_name, step.name);
    }
    // A second text stream on the same input sees only what ReadSequence left there, so this fails
    // if the reader takes bytes beyond the line it stops at.
    wxCLocaleTextInputStream rest(in, " \t", wxConvUTF8);
    EXPECT_EQ(rest.ReadLine(), "BEGIN_MARKS") << "the end of the list is the last line taken";
}

TEST(OutputSequence, AStateIsValidWithKindAndNumberBothZeroOrMore)
{
    EXPECT_FALSE(COutputState().IsValid());
    EXPECT_EQ(COutputState().m_mark, -2);
    const COutputState fire(0, 0, "Fire", "Fire");
    EXPECT_TRUE(fire.IsValid());
    EXPECT_EQ(fire.GetKey(), 0);
    EXPECT_FALSE(COutputState(35, -1, "x", "x").IsValid());
    // The key fits kind times 1000 plus number: 48 and 101 give 48101, and 0 with 0 gives the
    // valid key 0 above.
    EXPECT_EQ(COutputState(48, 101, "t", "t").GetKey(), 48101);
}

} // namespace
