// The text record of one macro and of its operations.
#include "CMacroSequence.h"

#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the bytes of the record. WriteFile gives 0 on success, and that is checked with EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string Written(const CMacroSequence& macro)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(macro.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// The text with "|" standing for the field separator 0x1D.
std::string Record(std::string text)
{
    // Replacing the character at run time avoids writing \x1D in the literals, where a hex digit
    // right after it would be taken into the escape: "\x1D1" is one character, not two. A text in
    // these tests can therefore not hold a real "|".
    for (char& c : text)
        if (c == '|')
            c = '\x1D';
    return text;
}

// The lists replace whatever the kind's defaults put there, so a general operation does not keep
// its initial 0. The mark and its text stay at their defaults, 0 and empty, until a test sets
// them.
CMacroObject Op(int kind, std::vector<int32_t> ints, std::vector<float> floats, std::vector<wxString> strings)
{
    CMacroObject op(kind);
    op.m_int_params = std::move(ints);
    op.m_float_params = std::move(floats);
    op.m_string_params = std::move(strings);
    return op;
}

TEST(MacroRecord, WritesTheDocumentedLines)
{
    CMacroSequence macro;
    macro.m_name = wxT("Trial");
    CMacroObject wait = Op(CMacroObject::KIND_WAIT, {0, 0}, {1.5f, 1.0f}, {});
    wait.m_add_mark = 1;
    wait.m_mark_text = wxT("Start");
    macro.m_operations.push_back(wait);
    // After the keyword of the object line come the kind, the mark and the mark text. A list
    // writes one separator before each value, so the empty string list leaves its keyword alone on
    // the line. Floats have 16 decimals.
    EXPECT_EQ(Written(macro), Record("BEGIN_MACRO_VECTOR_SETTINGS:|Trial\n"
                                     "BEGIN_MACRO_OBJECT_SETTINGS:|1|1|Start\n"
                                     "MACRO_OBJECT_INT_PARAM:|0|0\n"
                                     "MACRO_OBJECT_FLOAT_PARAM:|1.5000000000000000|1.0000000000000000\n"
                                     "MACRO_OBJECT_STRING_PARAM:\n"
                                     "END_MACRO_OBJECT_SETTINGS:\n"
                                     "END_MACRO_VECTOR_SETTINGS:\n"));
    // Not affected by the user's numeric locale.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    // The German locale has a decimal comma, which would turn 1.5 into "1,5" if the writer
    // followed it. A system without that locale skips the check.
    if (german.IsOk()) {
        EXPECT_NE(Written(macro).find("1.5000000000000000"), std::string::npos);
    }
}

TEST(MacroRecord, RoundTripKeepsEveryField)
{
    CMacroSequence macro;
    // Punctuation and a non-ASCII letter: none of these characters is a separator, so the name has
    // to come back unchanged.
    macro.m_name = wxString::FromUTF8("Müller ^:;, run");
    CMacroObject message = Op(CMacroObject::KIND_MESSAGE, {0, 1}, {}, {wxT("line one\nline two")});
    // A negative mark is stored as it is, not reduced to on or off.
    message.m_add_mark = -2;
    message.m_mark_text = wxT("a: b, c");
    macro.m_operations.push_back(message);
    // The empty string in the middle must keep its place, or "red" would move up into the slot of
    // another parameter.
    macro.m_operations.push_back(Op(CMacroObject::KIND_TEXT, {0, 1, 12, 0}, {}, {wxT("A"), wxT(""), wxT("red")}));
    macro.m_operations.push_back(Op(CMacroObject::KIND_STIMULATOR, {3, 11, 1}, {0.1f}, {}));
    macro.m_operations.push_back(Op(CMacroObject::KIND_DIGITAL_OUTPUTS, {-1, 0}, {}, {}));
    const std::string text = Written(macro);
    // Writing leaves the stored text as it was.
    EXPECT_EQ(macro.m_operations[0].m_string_params[0], "line one\nline two");
    // 0.1f is really 0.100000001490116119..., and these are its first 16 decimals. They are enough
    // for the reader to arrive at the same float, so the values below can be compared exactly.
    EXPECT_NE(text.find("0.1000000014901161"), std::string::npos);

    // The stream reads straight from the buffer of text and does not own it, so text has to
    // outlive the stream.
    wxMemoryInputStream in(text.data(), text.size());
    CMacroSequence back;
    ASSERT_TRUE(back.ReadFile(in));
    EXPECT_EQ(back.m_name, macro.m_name);
    // Stops the test if the counts differ, since the loop indexes both lists.
    ASSERT_EQ(back.m_operations.size(), macro.m_operations.size());
    for (size_t i = 0; i < macro.m_operations.size(); ++i) {
        const CMacroObject& a = macro.m_operations[i];
        const CMacroObject& b = back.m_operations[i];
        EXPECT_EQ(b.m_kind, a.m_kind);
        EXPECT_EQ(b.m_add_mark, a.m_add_mark);
        EXPECT_EQ(b.m_mark_text, a.m_mark_text);
        EXPECT_EQ(b.m_int_params, a.m_int_params);
        EXPECT_EQ(b.m_float_params, a.m_float_params);
        EXPECT_EQ(b.m_string_params, a.m_string_params) << i;
    }
}

TEST(MacroRecord, ReaderEdgeCases)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
        const char* name;
        size_t operations;
    };
    // One complete operation of kind 0 with the int 1, used as a building block. It has "|" for
    // the separator, and the loop converts the whole text at once.
    const std::string op = "BEGIN_MACRO_OBJECT_SETTINGS:|0|0\nMACRO_OBJECT_INT_PARAM:|1\n"
                           "MACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:\nEND_MACRO_OBJECT_SETTINGS:\n";
    // Reading succeeds once a begin line has been found; without one it fails and the name is
    // "Macro". Lines before the begin line are skipped, and a missing end line does no harm. An
    // incomplete operation ends the macro, so the complete one after it is not read and the count
    // stays 1.
    const Case cases[] = {
        {"empty macro", "BEGIN_MACRO_VECTOR_SETTINGS:|E\nEND_MACRO_VECTOR_SETTINGS:\n", true, "E", 0},
        {"no name field", "BEGIN_MACRO_VECTOR_SETTINGS:\n" + op + "END_MACRO_VECTOR_SETTINGS:\n", true, "", 1},
        {"no begin line", op + "END_MACRO_VECTOR_SETTINGS:\n", false, "Macro", 0},
        {"empty stream", "", false, "Macro", 0},
        {"head line skipped", "BEGIN_ALL_MACRO_SETTINGS:\t1\t1\nBEGIN_MACRO_VECTOR_SETTINGS:|H\n" + op, true, "H", 1},
        {"CR LF line ends", "BEGIN_MACRO_VECTOR_SETTINGS:|W\r\n" + op + "END_MACRO_VECTOR_SETTINGS:\r\n", true, "W", 1},
        // An operation without its int line ends the macro before it.
        {"incomplete operation",
         "BEGIN_MACRO_VECTOR_SETTINGS:|I\n" + op +
             "BEGIN_MACRO_OBJECT_SETTINGS:|1|0\nMACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:\n"
             "END_MACRO_OBJECT_SETTINGS:\n" +
             op + "END_MACRO_VECTOR_SETTINGS:\n",
         true, "I", 1},
        // A name that holds the end keyword is still a name.
        {"keyword in the name", "BEGIN_MACRO_VECTOR_SETTINGS:|x END_MACRO_VECTOR_SETTINGS\n" + op, true,
         "x END_MACRO_VECTOR_SETTINGS", 1},
        {"cut inside an operation", "BEGIN_MACRO_VECTOR_SETTINGS:|C\nBEGIN_MACRO_OBJECT_SETTINGS:|0|0\nMACRO_OB", true,
         "C", 0},
    };
    for (const Case& c : cases) {
        const std::string text = Record(c.text);
        wxMemoryInputStream in(text.data(), text.size());
        CMacroSequence macro;
        // Three operations are put in beforehand. ReadFile has to remove them even when it fails,
        // as the cases without a begin line expect 0.
        macro.m_operations.resize(3);
        EXPECT_EQ(macro.ReadFile(in), c.read) << c.what;
        EXPECT_EQ(macro.m_name, c.name) << c.what;
        EXPECT_EQ(macro.m_operations.size(), c.operations) << c.what;
    }
}

TEST(MacroRecord, OperationFieldsAsRead)
{
    // Every separator of the string line starts a value, the last empty one too; an old
    // wait keeps its durations as texts; a word where a number belongs gives 0 in its slot.
    const std::string text = Record("BEGIN_MACRO_VECTOR_SETTINGS:|M\n"
                                    "BEGIN_MACRO_OBJECT_SETTINGS:|4|0\nMACRO_OBJECT_INT_PARAM:|0|x|12\n"
                                    "MACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:|A||red|\n"
                                    "END_MACRO_OBJECT_SETTINGS:\n"
                                    "BEGIN_MACRO_OBJECT_SETTINGS:|1|0\nMACRO_OBJECT_INT_PARAM:|0\n"
                                    "MACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:|00:00:02|5 s\n"
                                    "END_MACRO_OBJECT_SETTINGS:\nEND_MACRO_VECTOR_SETTINGS:\n");
    wxMemoryInputStream in(text.data(), text.size());
    CMacroSequence macro;
    ASSERT_TRUE(macro.ReadFile(in));
    ASSERT_EQ(macro.m_operations.size(), 2u);
    // The "x" keeps its slot as 0, so 12 stays the third value and does not slide into second
    // place.
    EXPECT_EQ(macro.m_operations[0].m_int_params, (std::vector<int32_t>{0, 0, 12}));
    // "|A||red|" has four separators and therefore four values, two of them empty.
    EXPECT_EQ(macro.m_operations[0].m_string_params, (std::vector<wxString>{wxT("A"), wxT(""), wxT("red"), wxT("")}));
    // The float line of this wait is empty; the values come from its texts: "00:00:02" becomes 2
    // and "5 s" becomes 5, both in seconds.
    EXPECT_EQ(macro.m_operations[1].m_float_params, (std::vector<float>{2, 5}));
    // The object line ends after the mark, and a missing mark text is read as an empty one.
    EXPECT_EQ(macro.m_operations[1].m_mark_text, "");
}

// The string parameters as their line holds them: a separator before each value.
TEST(MacroRecord, EveryStringValueIsReadBackTheEmptyLastOnesToo)
{
    struct Case
    {
        std::vector<wxString> strings;
        const char* line;
    };
    // The number of separators equals the number of values. That is how no value (no separator)
    // stays distinct from one empty value (one separator).
    const Case cases[] = {
        {{}, "MACRO_OBJECT_STRING_PARAM:"},
        {{wxT("")}, "MACRO_OBJECT_STRING_PARAM:|"},
        {{wxT(""), wxT("")}, "MACRO_OBJECT_STRING_PARAM:||"},
        {{wxT("A"), wxT("")}, "MACRO_OBJECT_STRING_PARAM:|A|"},
        {{wxT(""), wxT("B")}, "MACRO_OBJECT_STRING_PARAM:||B"},
        {{wxT("Hi"), wxT("red"), wxT("")}, "MACRO_OBJECT_STRING_PARAM:|Hi|red|"},
    };
    for (const Case& c : cases) {
        CMacroSequence macro;
        macro.m_name = wxT("S");
        macro.m_operations.push_back(Op(CMacroObject::KIND_TEXT, {0, 0, 12, 0}, {}, c.strings));
        const std::string text = Written(macro);
        // The line feed is part of the search, because the bare keyword is the beginning of the
        // other lines too and would be found in any of them.
        EXPECT_NE(text.find(Record(std::string(c.line) + "\n")), std::string::npos) << c.line;
        wxMemoryInputStream in(text.data(), text.size());
        CMacroSequence back;
        ASSERT_TRUE(back.ReadFile(in));
        ASSERT_EQ(back.m_operations.size(), 1u);
        EXPECT_EQ(back.m_operations[0].m_string_params, c.strings) << c.line;
        // Writing what was read gives the same bytes, so saving a macro again and again does not
        // add or lose empty values.
        EXPECT_EQ(Written(back), text) << c.line;
    }
    // A text with an empty background keeps its description and its slot.
    CMacroSequence macro;
    macro.m_operations.push_back(Op(CMacroObject::KIND_TEXT, {0, 0, 12, 0}, {}, {wxT("Hi"), wxT("red"), wxT("")}));
    const std::string text = Written(macro);
    wxMemoryInputStream in(text.data(), text.size());
    CMacroSequence back;
    ASSERT_TRUE(back.ReadFile(in));
    // The third string is the background. If the empty one were dropped on reading, the
    // description would have no third value to show after "Bkgnd:".
    EXPECT_EQ(back.m_operations[0].GetDescription(), wxT("Text:Hi: Normal,size:12 , Color:red, Bkgnd:"));
}

// Line ends in the name, the mark text and the strings are written as 0x1C and read back
// as line feeds; the separator becomes a blank. The texts held stay as they were.
TEST(MacroRecord, LineEndsAndSeparatorsInTextsKeepTheRecordWhole)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* written;
        const char* read;
    };
    // CR LF counts as one line end, but LF CR as two: "a\r\n" is written with one 0x1C, "a\n\rb"
    // with two. Some literals are split before the "b" because it is a hex digit and would
    // otherwise be taken into the \x1C escape.
    const Case cases[] = {
        {"line feed", "one\ntwo", "one\x1Ctwo", "one\ntwo"},
        {"carriage return", "one\rtwo", "one\x1Ctwo", "one\ntwo"},
        {"both", "one\r\ntwo", "one\x1Ctwo", "one\ntwo"},
        {"two line feeds", "a\n\nb",
         "a\x1C\x1C"
         "b",
         "a\n\nb"},
        {"feed then return", "a\n\rb",
         "a\x1C\x1C"
         "b",
         "a\n\nb"},
        {"line ends last", "a\r\n", "a\x1C", "a\n"},
        {"separator", "a|b", "a b", "a b"},
        {"plain", "plain text: 1, 2", "plain text: 1, 2", "plain text: 1, 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Record turns the "|" of the separator case into a real 0x1D inside the text. Such a text
        // would split its field in two if it were written as it stands.
        const wxString text = wxString::FromUTF8(Record(c.text));
        CMacroSequence macro;
        macro.m_name = text;
        // The second string stands guard: if the first one broke its field or its line, "x" would
        // no longer be read as the second value.
        CMacroObject message = Op(CMacroObject::KIND_MESSAGE, {0, 1}, {}, {text, wxT("x")});
        message.m_add_mark = 1;
        message.m_mark_text = text;
        macro.m_operations.push_back(message);
        const std::string written = Written(macro);
        const std::string field = Record(c.written);
        // The same text goes through the three places that hold free text, the name, the mark text
        // and a string parameter, and must be changed in the same way in each. 10 is the number of
        // the message kind.
        EXPECT_EQ(written,
                  Record("BEGIN_MACRO_VECTOR_SETTINGS:|" + field + "\nBEGIN_MACRO_OBJECT_SETTINGS:|10|1|" + field +
                         "\nMACRO_OBJECT_INT_PARAM:|0|1\nMACRO_OBJECT_FLOAT_PARAM:\n"
                         "MACRO_OBJECT_STRING_PARAM:|" +
                         field + "|x\nEND_MACRO_OBJECT_SETTINGS:\nEND_MACRO_VECTOR_SETTINGS:\n"));
        // The replacement is made on the way out, not in the macro itself, so a macro that goes on
        // being edited after saving keeps its line ends.
        EXPECT_EQ(macro.m_name, text);
        EXPECT_EQ(macro.m_operations[0].m_mark_text, text);
        EXPECT_EQ(macro.m_operations[0].m_string_params[0], text);

        wxMemoryInputStream in(written.data(), written.size());
        CMacroSequence back;
        ASSERT_TRUE(back.ReadFile(in));
        ASSERT_EQ(back.m_operations.size(), 1u);
        const wxString read = wxString::FromUTF8(c.read);
        EXPECT_EQ(back.m_name, read);
        EXPECT_EQ(back.m_operations[0].m_mark_text, read);
        EXPECT_EQ(back.m_operations[0].m_string_params, (std::vector<wxString>{read, wxT("x")}));
        // A text may differ after the first reading, as "one\rtwo" comes back as "one\ntwo", but
        // both give 0x1C when written. From then on the record no longer changes.
        EXPECT_EQ(Written(back), written);
    }
}

// An operation of every kind, with negative, large and non-ASCII values: written, read and
// written again, byte for byte.
TEST(MacroRecord, WriteReadWriteIsByteForByte)
{
    CMacroSequence macro;
    macro.m_name = wxString::FromUTF8("Versuch \xc3\xa4 1");
    macro.m_operations.push_back(Op(0, {2, 3}, {}, {wxT("run")}));
    // 1e-7f is a hard case for 16 decimals: it is written as 0.0000001000000012, which leaves few
    // digits but still leads back to the same float.
    macro.m_operations.push_back(Op(1, {1, 0}, {0.1f, 1e-7f}, {}));
    macro.m_operations.push_back(Op(2, {1, 3, 1}, {-3.25f}, {}));
    macro.m_operations.push_back(Op(3, {-1, 0x7FFFFFFF}, {}, {}));
    macro.m_operations.push_back(Op(4, {0, 3, 24, -45}, {}, {wxT("Hello"), wxT("rgb(1, 2, 3)"), wxT("")}));
    macro.m_operations.push_back(Op(5, {8, 3}, {}, {}));
    macro.m_operations.push_back(Op(6, {0}, {}, {wxT("*.jpg")}));
    macro.m_operations.push_back(Op(7, {0, 0}, {}, {wxT("Sheet1.csv")}));
    macro.m_operations.push_back(Op(8, {0, 5}, {}, {}));
    // The smallest int32_t, written as a subtraction because 2147483648 does not fit an int and
    // the minus sign would be applied after it.
    macro.m_operations.push_back(Op(9, {1, 1, -2147483647 - 1}, {}, {}));
    macro.m_operations.push_back(Op(10, {1, 0}, {}, {wxT("<b>two</b>\nlines")}));
    macro.m_operations.push_back(Op(11, {0, 0, 1, 10}, {}, {}));
    macro.m_operations.push_back(Op(12, {}, {}, {wxT("https://example.org/a?b=c")}));
    macro.m_operations.push_back(Op(13, {1, 0, 1}, {}, {wxString::FromUTF8("\xe2\x82\xac")}));
    // A kind outside the table is kept with its values rather than dropped. 3e38f is close to the
    // largest float, and -0.0f has a sign that is easily lost.
    macro.m_operations.push_back(Op(42, {}, {3e38f, -0.0f}, {}));
    macro.m_operations[3].m_add_mark = -2;
    macro.m_operations[3].m_mark_text = wxT("D0 On");
    const std::string text = Written(macro);
    wxMemoryInputStream in(text.data(), text.size());
    CMacroSequence back;
    ASSERT_TRUE(back.ReadFile(in));
    EXPECT_EQ(back.m_operations.size(), macro.m_operations.size());
    // Comparing the bytes covers the fields of all operations at once. It also notices a zero that
    // loses its sign in reading, which comparing the floats would miss, since -0.0f equals 0.0f.
    EXPECT_EQ(Written(back), text);
}

// Damaged records: what is read of them, and where the macro ends.
TEST(MacroRecord, DamagedOperationRecords)
{
    // body holds the lines between the begin and end lines of the macro. operations holds one
    // summary for each operation expected, in the form built in the loop below: kind, mark, mark
    // text, then the ints, floats and strings.
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<std::string> operations;
    };
    // An intact record of kind 8. Placed after a damaged one, it shows whether reading goes on
    // past the damage or stops there.
    const std::string whole = "BEGIN_MACRO_OBJECT_SETTINGS:|8|0\nMACRO_OBJECT_INT_PARAM:|0|2\n"
                              "MACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:\nEND_MACRO_OBJECT_SETTINGS:\n";
    // Numbers are read as far as they go: "12abc" gives 12, "-" gives 0, and a word gives -1 as a
    // kind but 0 as a mark. An empty last field adds no float, unlike with strings. Lines may come
    // in another order, but a repeated int line ends the macro. An operation whose end line alone
    // is lost is still kept, yet the intact ones after it are not read.
    const Case cases[] = {
        {"words for numbers",
         "BEGIN_MACRO_OBJECT_SETTINGS:|x|y|m\nMACRO_OBJECT_INT_PARAM:|12abc|-|7\n"
         "MACRO_OBJECT_FLOAT_PARAM:|abc|1.5e1|\nMACRO_OBJECT_STRING_PARAM:|s\nEND_MACRO_OBJECT_SETTINGS:\n" +
             whole,
         {"-1 0 m i:12,0,7, f:0,15, s:s,", "8 0  i:0,2, f: s:"}},
        {"lines in another order",
         "MACRO_OBJECT_STRING_PARAM:|s\nMACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_INT_PARAM:|1\n"
         "BEGIN_MACRO_OBJECT_SETTINGS:|4|0\nEND_MACRO_OBJECT_SETTINGS:\n",
         {"4 0  i:1, f: s:s,"}},
        {"unknown lines between",
         "BEGIN_MACRO_OBJECT_SETTINGS:|5|0\nnoise\n\nMACRO_OBJECT_INT_PARAM:|3\nMACRO_OBJECT_FLOAT_PARAM:\n"
         "MACRO_OBJECT_STRING_PARAM:\nEND_MACRO_OBJECT_SETTINGS:\n",
         {"5 0  i:3, f: s:"}},
        // Its string and end lines lost: the next record's begin line ends it, the two
        // never merge, and the macro ends there.
        {"string and end lines lost",
         "BEGIN_MACRO_OBJECT_SETTINGS:|9|0\nMACRO_OBJECT_INT_PARAM:|1|1|1\nMACRO_OBJECT_FLOAT_PARAM:\n" + whole,
         {}},
        {"end line lost",
         "BEGIN_MACRO_OBJECT_SETTINGS:|9|0\nMACRO_OBJECT_INT_PARAM:|1|1|1\nMACRO_OBJECT_FLOAT_PARAM:\n"
         "MACRO_OBJECT_STRING_PARAM:\n" +
             whole + whole,
         {"9 0  i:1,1,1, f: s:"}},
        {"an int line twice",
         "BEGIN_MACRO_OBJECT_SETTINGS:|9|0\nMACRO_OBJECT_INT_PARAM:|1\nMACRO_OBJECT_INT_PARAM:|2\n"
         "MACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:\nEND_MACRO_OBJECT_SETTINGS:\n" +
             whole,
         {}},
        {"cut inside a line",
         whole + "BEGIN_MACRO_OBJECT_SETTINGS:|9|0\nMACRO_OBJECT_INT_PARAM:|1",
         {"8 0  i:0,2, f: s:"}},
    };
    for (const Case& c : cases) {
        // The end line is added without a line feed before it. In the case cut inside a line it
        // therefore sticks to the "1" of the int line, and that operation is left without its
        // remaining lines.
        const std::string text = Record("BEGIN_MACRO_VECTOR_SETTINGS:|D\n" + c.body + "END_MACRO_VECTOR_SETTINGS:\n");
        wxMemoryInputStream in(text.data(), text.size());
        CMacroSequence macro;
        // Damage inside the operations does not make the reading fail: the begin line was found,
        // and what came before the damage is kept.
        ASSERT_TRUE(macro.ReadFile(in)) << c.what;
        std::vector<std::string> read;
        for (const CMacroObject& op : macro.m_operations) {
            // An empty mark text leaves two blanks before "i:", as in "8 0  i:0,2, f: s:".
            wxString line = wxString::Format(wxT("%d %d "), op.m_kind, op.m_add_mark) + op.m_mark_text + wxT(" i:");
            for (int32_t v : op.m_int_params)
                line << v << wxT(",");
            line << wxT(" f:");
            // FromCDouble writes a decimal point whatever the locale, so the expected texts hold
            // on a machine with other settings.
            for (float v : op.m_float_params)
                line << wxString::FromCDouble(v) << wxT(",");
            line << wxT(" s:");
            // The comma follows each value, so an empty string at the end would still show as a
            // comma of its own.
            for (const wxString& v : op.m_string_params)
                line << v << wxT(",");
            read.push_back(std::string(line.utf8_str()));
        }
        EXPECT_EQ(read, c.operations) << c.what;
    }
}

} // namespace
