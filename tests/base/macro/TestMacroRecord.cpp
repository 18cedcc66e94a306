// The text record of one macro and of its operations.
#include "CMacroSequence.h"

#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Written(const CMacroSequence& macro)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(macro.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// The text with "|" standing for the field separator 0x1D.
std::string Record(std::string text)
{
    for (char& c : text)
        if (c == '|')
            c = '\x1D';
    return text;
}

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
    EXPECT_EQ(Written(macro), Record("BEGIN_MACRO_VECTOR_SETTINGS:|Trial\n"
                                     "BEGIN_MACRO_OBJECT_SETTINGS:|1|1|Start\n"
                                     "MACRO_OBJECT_INT_PARAM:|0|0\n"
                                     "MACRO_OBJECT_FLOAT_PARAM:|1.5000000000000000|1.0000000000000000\n"
                                     "MACRO_OBJECT_STRING_PARAM:\n"
                                     "END_MACRO_OBJECT_SETTINGS:\n"
                                     "END_MACRO_VECTOR_SETTINGS:\n"));
    // Not affected by the user's numeric locale.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (german.IsOk()) {
        EXPECT_NE(Written(macro).find("1.5000000000000000"), std::string::npos);
    }
}

TEST(MacroRecord, RoundTripKeepsEveryField)
{
    CMacroSequence macro;
    macro.m_name = wxString::FromUTF8("Müller ^:;, run");
    CMacroObject message = Op(CMacroObject::KIND_MESSAGE, {0, 1}, {}, {wxT("line one\nline two")});
    message.m_add_mark = -2;
    message.m_mark_text = wxT("a: b, c");
    macro.m_operations.push_back(message);
    macro.m_operations.push_back(Op(CMacroObject::KIND_TEXT, {0, 1, 12, 0}, {}, {wxT("A"), wxT(""), wxT("red")}));
    macro.m_operations.push_back(Op(CMacroObject::KIND_STIMULATOR, {3, 11, 1}, {0.1f}, {}));
    macro.m_operations.push_back(Op(CMacroObject::KIND_DIGITAL_OUTPUTS, {-1, 0}, {}, {}));
    const std::string text = Written(macro);
    // Writing leaves the stored text as it was.
    EXPECT_EQ(macro.m_operations[0].m_string_params[0], "line one\nline two");
    EXPECT_NE(text.find("0.1000000014901161"), std::string::npos);

    wxMemoryInputStream in(text.data(), text.size());
    CMacroSequence back;
    ASSERT_TRUE(back.ReadFile(in));
    EXPECT_EQ(back.m_name, macro.m_name);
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
    const std::string op = "BEGIN_MACRO_OBJECT_SETTINGS:|0|0\nMACRO_OBJECT_INT_PARAM:|1\n"
                           "MACRO_OBJECT_FLOAT_PARAM:\nMACRO_OBJECT_STRING_PARAM:\nEND_MACRO_OBJECT_SETTINGS:\n";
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
        macro.m_operations.resize(3);
        EXPECT_EQ(macro.ReadFile(in), c.read) << c.what;
        EXPECT_EQ(macro.m_name, c.name) << c.what;
        EXPECT_EQ(macro.m_operations.size(), c.operations) << c.what;
    }
}

TEST(MacroRecord, OperationFieldsAsRead)
{
    // An empty last string is not read back, one between two others is; an old wait keeps
    // its durations as texts; a word where a number belongs gives 0 in its slot.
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
    EXPECT_EQ(macro.m_operations[0].m_int_params, (std::vector<int32_t>{0, 0, 12}));
    EXPECT_EQ(macro.m_operations[0].m_string_params, (std::vector<wxString>{wxT("A"), wxT(""), wxT("red")}));
    EXPECT_EQ(macro.m_operations[1].m_float_params, (std::vector<float>{2, 5}));
    EXPECT_EQ(macro.m_operations[1].m_mark_text, "");
}

} // namespace
