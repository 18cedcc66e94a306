// Macro operations: the class tables, the defaults of each kind, copying and the block
// indentation.
#include "CMacroObject.h"
#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns a table into UTF-8 strings that gtest can compare and print. A CMacroChoiceList passed
// here becomes a wxArrayString first, so the texts are those of the language at the time of the
// call.
std::vector<std::string> Texts(const wxArrayString& table)
{
    std::vector<std::string> texts;
    for (const wxString& text : table)
        texts.push_back(std::string(text.utf8_str()));
    return texts;
}

TEST(MacroObjectTables, EntriesInTheirOrder)
{
    struct Case
    {
        const char* what;
        const CMacroChoiceList& table;
        std::vector<std::string> texts;
    };
    // The position of an entry is what an operation stores in its int parameters, so a moved entry
    // would change the meaning of saved macros. For a stimulator, parameter 3 is "Pulse Amplitude"
    // and operation 1 is "inc by". The comparison is exact: "Green " has a blank at its end.
    const Case cases[] = {
        {"kinds",
         CMacroObject::m_macro_Categories,
         {"General", "Wait", "Stimulator", "Digital Outputs", "Text", "Color", "Image & Media", "SpreadSheet", "Loop",
          "Parameter", "Message", "Conditional", "Application", "Keyboard"}},
        {"colours",
         CMacroObject::m_color_choiceStrings,
         {"Black", "Blue", "Cyan", "Green ", "Yellow", "Light Grey", "Red", "White", "Spreadsheet"}},
        {"operations", CMacroObject::m_OP_choiceStrings, {"equals", "inc by", "dec by"}},
        {"comparisons", CMacroObject::m_conditional_choiceStrings, {"=", ">", "<"}},
        {"stimulator parameters",
         CMacroObject::m_stim_param_choiceStrings,
         {"Fire", "Off", "Load from File", "Pulse Amplitude", "Start Amplitude", "Stop Amplitude", "Holding Potential",
          "Off Amplitude", "Number of Steps", "Number of Pulses", "Step width", "Pulse Width", "Pulse Frequency",
          "Interstep Width", "S1S2 period", "S2S3 period", "Repeat Delay", "Repeat Count"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(c.table), c.texts) << c.what;
    // One more than the 14 kinds: the last text is about creating a macro and belongs to no kind.
    EXPECT_EQ(CMacroObject::m_macro_help.size(), 15u);
}

// Each help text opens with the html and body tags, then its opening words, and closes
// with the closing tags.
TEST(MacroObjectTables, HelpTextsOpenWithTheirWords)
{
    // The order is that of m_macro_help. An opening that ends in "</body>" pins its whole text,
    // since nothing more can stand before the closing tag; the others fix just the first words.
    const char* const openings[] = {
        "<ul><li><b>Start Recording</b>: Start recording data using the current settings.",
        "The wait command is used to pause the execution of the macro for a certain amount of time.",
        "Choose the stimulator. Then choose the stimulator parameter you want to change.<br>"
        "A complete stimulator setting can be loaded from a file.<br>"
        "The stimulator parameter can be set to a value or incremented by or decremented by a value.</body>",
        "The digital outputs can be turned on and off using macros.<br>"
        "Each digital i/o line can be controlled independently.<br>"
        "Choose the digital outputs that you want to turn on first, then the digital outputs that will be turned "
        "off.</body>",
        "This is used as part of the experiment set-up to display a text to the user.",
        "Plurimond can be programmed to display a window with a solid color.",
        "Plurimond can display images and other media.",
        "Spreadsheet can be used to automate selection of images , videos, text, colors etc.",
        "Macro commands can be repeated using a loop.<br>"
        "Macro commands between Begin Loop and End Loop are repeated.<br>"
        "Choose Begin Loop and set the number of times the macro commands should be repeated.</body>",
        "There are 4 parameters that can be used by the Macros.&nbsp;<br>"
        "These parameters can be used by other macro commands, such as SaveFile, where the parameter value is "
        "appended to the file name.<br>The Parameter can be set to a value, incremented or decremented.</body>",
        "Display a Text or HTML message.&nbsp;<br>"
        "Check the Wait until message is closed to pause the macro until the message dialog is closed.</body>",
        "Conditional Macros:<br>If some parameter meets some condition, perform the macro operations until "
        "ENDIF</body>",
        "Launch Application:<br>Open an application or a URL.</body>",
        "Simulate Keyboard Input:<br>Enter the Text that you want to simulate coming from the keyboard.</body>",
        "Create a new macro by clicking on the New button.",
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(CMacroObject::m_macro_help.size(), WXSIZEOF(openings));
    for (size_t i = 0; i < WXSIZEOF(openings); ++i) {
        const std::string text(CMacroObject::m_macro_help[i].utf8_str());
        // rfind with position 0 can match at the very start or not at all, so a result of 0 means
        // "starts with".
        EXPECT_EQ(text.rfind(std::string("<html><body>") + openings[i], 0), 0u) << i;
        // 14 is the length of "</body></html>", seven characters for each tag.
        EXPECT_EQ(text.substr(text.size() - 14), "</body></html>") << i;
    }
    // What the longer texts explain.
    struct Word
    {
        size_t entry;
        const char* word;
    };
    // Samples from the middle of the longer texts, which the check of openings and endings does
    // not reach. The number is the index in m_macro_help.
    const Word words[] = {
        {0, "<b>Resume Previously Running Macro</b>"},
        {0, "<b>Mark Record</b>"},
        {1, "<b>HH:MM:SS.msec</b>"},
        {1, "Events page"},
        {1, "<b>Wait until Recording</b>"},
        {4, "Column 6"},
        {5, "<b>Black, Blue, Cyan, Green, Yellow, Light Grey, Red, White</b>"},
        {6, "'?' Matches any single character."},
        {6, "'*' Matches any sequence of characters (including the empty sequence)."},
        {6, "<b>Imagename</b>"},
        {7, "<b>Place Mark from column</b>"},
        {14, "<li>Variable</li>"},
    };
    for (const Word& w : words)
        EXPECT_NE(CMacroObject::m_macro_help[w.entry].Find(wxString::FromUTF8(w.word)), wxNOT_FOUND)
            << w.entry << " " << w.word;
}

// The lists are read in the language of the moment: a catalog loaded after the program
// started shows in the next read, entry by entry and in the whole list, and the English
// texts come back once it is gone.
TEST(MacroObjectTables, FollowTheCatalogOfTheMoment)
{
    // Read once before the catalog exists: a list that kept its first result would go on showing
    // English below.
    EXPECT_EQ(CMacroObject::m_macro_Categories[0], wxT("General"));
    {
        // The catalog lasts as long as this block. The reads after the closing brace depend on its
        // destructor having run.
        zvotest::ScopedTestCatalog catalog;
        ASSERT_TRUE(catalog.Loaded());
        EXPECT_EQ(CMacroObject::m_macro_Categories[0], wxT("Allgemein"));
        // The whole list is copied into a plain array here, a different way of reading than the
        // single entries above and below, and both must give the same language.
        const wxArrayString kinds = CMacroObject::m_macro_Categories;
        ASSERT_EQ(kinds.size(), 14u);
        EXPECT_EQ(kinds[0], wxT("Allgemein"));
        // This entry stays English with the catalog loaded, so a text without a translation falls
        // back to its own wording and does not come out empty.
        EXPECT_EQ(kinds[1], wxT("Wait"));
        EXPECT_EQ(CMacroObject::m_macro_Categories[1], wxT("Wait"));
        EXPECT_EQ(CMacroObject::m_stim_param_choiceStrings[0], wxString::FromUTF8("Auslösen"));
        EXPECT_EQ(CMacroObject::m_OP_choiceStrings[1], wxString::FromUTF8("erhöhen um"));
        CMacroObject op(CMacroObject::KIND_STIMULATOR);
        // Stimulator 0 is shown as "Stim 1", 3 picks "Pulse Amplitude" and 1 picks the translated
        // "inc by"; the value 2 comes from the float parameters. The description is thus put
        // together from the same lists at the moment of the call.
        op.m_int_params = {0, 3, 1};
        op.m_float_params = {2};
        EXPECT_EQ(op.GetDescription(), wxString::FromUTF8("Stim 1: Pulse Amplitude: erhöhen um: 2"));
        // A new wait has no parameters at all, and its description must cope with that: it shows 1
        // s.
        CMacroObject wait(CMacroObject::KIND_WAIT);
        EXPECT_EQ(wait.GetDescription(), wxT("Warten: 1 s"));
    }
    EXPECT_EQ(CMacroObject::m_macro_Categories[0], wxT("General"));
    EXPECT_EQ(CMacroObject::m_stim_param_choiceStrings[0], wxT("Fire"));
}

TEST(MacroObject, DefaultsOfEachKind)
{
    const CMacroObject none;
    EXPECT_EQ(none.m_kind, CMacroObject::NO_KIND);
    EXPECT_TRUE(none.m_int_params.empty());
    // The kinds table has entries 0 to 13, so the loop also takes one number below and one above.
    // Reset keeps such a number as the kind instead of refusing it.
    for (int kind = -1; kind <= 14; ++kind) {
        // Starts as another kind with each field filled, so that whatever Reset forgets to clear
        // shows up.
        CMacroObject op(3);
        op.m_add_mark = 1;
        op.m_mark_text = wxT("m");
        op.m_float_params = {1};
        op.m_string_params = {wxT("s")};
        op.m_int_params = {4, 4};
        op.Reset(kind);
        EXPECT_EQ(op.m_kind, kind);
        EXPECT_EQ(op.m_add_mark, 0) << kind;
        EXPECT_TRUE(op.m_mark_text.empty()) << kind;
        EXPECT_TRUE(op.m_float_params.empty()) << kind;
        EXPECT_TRUE(op.m_string_params.empty()) << kind;
        // The general kind starts with a single 0 among its ints; the others start with none.
        EXPECT_EQ(op.m_int_params,
                  kind == CMacroObject::KIND_GENERAL ? std::vector<int32_t>{0} : std::vector<int32_t>{})
            << kind;
    }
}

TEST(MacroObject, CopiesAreIndependent)
{
    CMacroObject source(CMacroObject::KIND_TEXT);
    source.m_int_params = {0, 1, 12, 0};
    source.m_string_params = {wxT("A"), wxT("red"), wxT("white")};
    source.m_float_params = {1};
    // The copy is changed in three ways, by writing an element, by growing a list and by clearing
    // one. If the two shared storage, the source would show it.
    CMacroObject copy(source);
    copy.m_int_params[2] = 30;
    copy.m_string_params.push_back(wxT("x"));
    copy.m_float_params.clear();
    CMacroObject assigned;
    // Assignment is tested apart from the copy constructor, on an object that already exists.
    assigned = source;
    assigned.m_string_params[0] = wxT("B");
    EXPECT_EQ(source.m_int_params, (std::vector<int32_t>{0, 1, 12, 0}));
    EXPECT_EQ(source.m_string_params, (std::vector<wxString>{wxT("A"), wxT("red"), wxT("white")}));
    EXPECT_EQ(source.m_float_params, std::vector<float>{1});
}

TEST(MacroObject, IndentOfBlocks)
{
    struct Case
    {
        int kind;
        std::vector<int32_t> ints;
        int indent;
    };
    // The first int tells begin (0, indent 1) from end (1, indent -1), but it counts only when a
    // second int follows: {0, 5} gives 1 and {0} gives 0. Empty lists and other first values give
    // 0 too, as do other kinds with the same ints, for example a wait with {1, 0}.
    const Case cases[] = {
        {CMacroObject::KIND_LOOP, {0, 5}, 1},
        {CMacroObject::KIND_LOOP, {1, 0}, -1},
        {CMacroObject::KIND_LOOP, {0}, 0},
        {CMacroObject::KIND_LOOP, {}, 0},
        {CMacroObject::KIND_LOOP, {2, 0}, 0},
        {CMacroObject::KIND_LOOP, {-1, 0}, 0},
        {CMacroObject::KIND_CONDITIONAL, {0, 2, 1, 7}, 1},
        {CMacroObject::KIND_CONDITIONAL, {1, 0}, -1},
        {CMacroObject::KIND_CONDITIONAL, {1}, 0},
        {CMacroObject::KIND_CONDITIONAL, {3, 0, 0, 0}, 0},
        {CMacroObject::KIND_GENERAL, {0, 5}, 0},
        {CMacroObject::KIND_WAIT, {1, 0}, 0},
        {CMacroObject::NO_KIND, {0, 1}, 0},
    };
    for (const Case& c : cases) {
        CMacroObject op(c.kind);
        op.m_int_params = c.ints;
        EXPECT_EQ(op.Indent(), c.indent) << c.kind << " " << ::testing::PrintToString(c.ints);
    }
}

} // namespace
