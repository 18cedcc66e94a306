// The find settings: copies, resets and their text block.
#include "CFindCalculation.h"
#include "ZvoRecordText.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Checks how find settings survive copying, resetting and a trip through their text block.
// FindBlockOf turns a record into text and FindRecordFrom turns text into a record that was filled
// with other values first, so a round trip is the second applied to the first.
// ExpectSameFindSettings compares two records but leaves out m_find_count, which the block does
// not carry. The writer and round-trip tests run once per numeric locale; the reader test feeds
// hand-written text instead. Each test builds its own records, so their order does not matter.
TEST(FindCalculation, CopiesRestartTheCountAndClampNegativeChannels)
{
    CFindCalculation source;
    // Only the channels are clamped: -3 and -1 both become 0 in a copy, while the option 9 passes
    // unchanged.
    source.m_find_cur1_ch = -3;
    source.m_find_cur2_ch = -1;
    source.m_find_cur2_option = 9;
    source.m_find_cur1_mark = "Drug";
    source.m_find_repeat_count = 7;
    source.m_mark_cur2 = true;
    source.m_export_filename = "/tmp/find.txt";
    source.m_find_count = 12;

    CFindCalculation copied(source);
    CFindCalculation assigned;
    // A non-zero count in the target shows that assignment sets it to 0: neither this 4 nor the
    // source's 12 may remain.
    assigned.m_find_count = 4;
    assigned = source;
    for (const CFindCalculation* record : {&copied, &assigned}) {
        EXPECT_EQ(record->m_find_cur1_ch, 0);
        EXPECT_EQ(record->m_find_cur2_ch, 0);
        EXPECT_EQ(record->m_find_cur2_option, 9);
        EXPECT_EQ(record->m_find_cur1_mark, "Drug");
        EXPECT_EQ(record->m_find_repeat_count, 7);
        EXPECT_TRUE(record->m_mark_cur2);
        EXPECT_EQ(record->m_export_filename, "/tmp/find.txt");
        EXPECT_EQ(record->m_find_count, 0);
    }

    // Self-assignment keeps everything, the count included.
    CFindCalculation& same = source;
    // The operator has to treat both sides being one object as a special case. Its ordinary path
    // would set the count 12 and the channel -3 to 0.
    source = same;
    EXPECT_EQ(source.m_find_count, 12);
    EXPECT_EQ(source.m_find_cur1_ch, -3);

    // Reset gives the defaults but keeps counting.
    source.Reset();
    EXPECT_EQ(source.m_find_count, 12);
    EXPECT_EQ(source.m_find_cur1_ch, 0);
    // The default repeat count is 1, not 0, and a block without a usable FIND_REPEAT count must
    // give the same 1.
    EXPECT_EQ(source.m_find_repeat_count, 1);
    EXPECT_FALSE(source.m_mark_cur2);
    EXPECT_TRUE(source.m_export_filename.empty());
}

} // namespace

namespace {

// Returns the bytes exactly as WriteFile produced them. A failed write is reported but does not
// end the test, because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string FindBlockOf(const CFindCalculation& record)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(record.WriteFile(out));
    return zvotest::BytesOf(out);
}

CFindCalculation FindRecordFrom(const std::string& text)
{
    CFindCalculation record;
    // Fields the text does not set must come back as defaults, not as what was there.
    record.m_find_cur1_ch = 9;
    // With 44 here, a reader that skipped its reset would show up even for empty input, where the
    // count must come back as 1.
    record.m_find_repeat_count = 44;
    record.m_mark_cur1 = true;
    record.m_export_filename = "left over";
    zvotest::TextInput in(text);
    // Reading has to succeed for every text passed in, including an empty one and one without
    // begin or end lines.
    EXPECT_TRUE(record.ReadFile(in.stream));
    return record;
}

// Every field a settings file keeps.
void ExpectSameFindSettings(const CFindCalculation& a, const CFindCalculation& b)
{
    EXPECT_EQ(a.m_find_cur1_ch, b.m_find_cur1_ch);
    // The floats are compared exactly. This holds because sixteen decimals are written: -2.1f
    // becomes -2.0999999046325684, which parses back to the same float.
    EXPECT_EQ(a.m_find_cur1_high, b.m_find_cur1_high);
    EXPECT_EQ(a.m_find_cur1_low, b.m_find_cur1_low);
    EXPECT_EQ(a.m_find_cur1_offset, b.m_find_cur1_offset);
    EXPECT_EQ(a.m_find_cur1_option, b.m_find_cur1_option);
    EXPECT_EQ(a.m_find_cur1_mark, b.m_find_cur1_mark);
    EXPECT_EQ(a.m_find_cur2_ch, b.m_find_cur2_ch);
    EXPECT_EQ(a.m_find_cur2_high, b.m_find_cur2_high);
    EXPECT_EQ(a.m_find_cur2_low, b.m_find_cur2_low);
    EXPECT_EQ(a.m_find_cur2_offset, b.m_find_cur2_offset);
    EXPECT_EQ(a.m_find_cur2_option, b.m_find_cur2_option);
    EXPECT_EQ(a.m_find_cur2_mark, b.m_find_cur2_mark);
    EXPECT_EQ(a.m_find_repeat_mode, b.m_find_repeat_mode);
    EXPECT_EQ(a.m_find_repeat_count, b.m_find_repeat_count);
    EXPECT_EQ(a.m_mark_cur1_text, b.m_mark_cur1_text);
    EXPECT_EQ(a.m_mark_cur2_text, b.m_mark_cur2_text);
    EXPECT_EQ(a.m_mark_cur1, b.m_mark_cur1);
    EXPECT_EQ(a.m_mark_cur2, b.m_mark_cur2);
    EXPECT_EQ(a.m_export_filename, b.m_export_filename);
    EXPECT_EQ(a.m_find_dialog_mode, b.m_find_dialog_mode);
}

// Gives each stored field a value other than its default, so a field lost in writing or reading
// falls back and is noticed. A new stored field belongs here and in ExpectSameFindSettings.
CFindCalculation FullFindRecord()
{
    CFindCalculation r;
    r.m_find_cur1_option = 9;
    r.m_find_cur1_offset = -0.25f;
    r.m_find_cur1_ch = 3;
    r.m_find_cur1_high = 1.5f;
    r.m_find_cur1_low = -2.1f;
    // Covers two things at once: the leading blank belongs to the text, and the non-ASCII letter
    // must be stored as UTF-8, two bytes in the block.
    r.m_find_cur1_mark = wxString::FromUTF8(" Dosis µg");
    r.m_find_cur2_option = 4;
    r.m_find_cur2_offset = 12.75f;
    r.m_find_cur2_ch = 17;
    // Sixteen decimals leave this value ten significant digits (0.0000001000000012). Nine are
    // enough to identify a float, so it still reads back exactly.
    r.m_find_cur2_high = 1e-7f;
    r.m_find_cur2_low = 123456.79f;
    r.m_find_cur2_mark = "Stim";
    r.m_find_repeat_mode = 2;
    r.m_find_repeat_count = 250;
    r.m_mark_cur1 = true;
    r.m_mark_cur1_text = "Start";
    r.m_mark_cur2 = true;
    r.m_mark_cur2_text = "End of span";
    r.m_export_filename = "/home/lab/AutoFind data.csv";
    r.m_find_dialog_mode = 1;
    return r;
}

// Compares whole blocks byte for byte, so blanks, colons and line order are part of the format. A
// cursor line holds option, offset, channel, high, low and mark in that order: 9, -0.25, 3, 1.5,
// -2.1 and the text in the second case.
TEST(FindCalculation, WrittenBlockLines)
{
    struct Case
    {
        const char* what;
        // Changes a newly constructed record, so whatever a case does not touch is written with
        // its default.
        std::function<void(CFindCalculation&)> edit;
        const char* text;
    };
    const Case cases[] = {
        {"defaults", [](CFindCalculation&) {},
         "BEGIN_FIND_SETTING\n"
         "  FIND_CURSOR1: 0: 0.0000000000000000: 0: 0.0000000000000000: 0.0000000000000000: : \n"
         "  FIND_CURSOR2: 0: 0.0000000000000000: 0: 0.0000000000000000: 0.0000000000000000: : \n"
         "  FIND_REPEAT: 0: 1: \n"
         "FIND_DIALOG_MODE:0: \n"
         "END_FIND_SETTING\n"},
        {"every field",
         [](CFindCalculation& r) {
             r = FullFindRecord();
             r.m_find_cur2_low = -3;
         },
         "BEGIN_FIND_SETTING\n"
         "  FIND_CURSOR1: 9: -0.2500000000000000: 3: 1.5000000000000000: -2.0999999046325684:  Dosis \xC2\xB5g: \n"
         "  FIND_CURSOR2: 4: 12.7500000000000000: 17: 0.0000001000000012: -3.0000000000000000: Stim: \n"
         "  FIND_REPEAT: 2: 250: \n"
         "  FIND_MARK_CURSOR1: Start: \n"
         "  FIND_MARK_CURSOR2: End of span: \n"
         "FIND_EXPORTFILENAME\n"
         "/home/lab/AutoFind data.csv\n"
         "FIND_DIALOG_MODE:1: \n"
         "END_FIND_SETTING\n"},
        {"mark lines need both the flag and a text",
         [](CFindCalculation& r) {
             // Cursor 1 gets a flag without a text and cursor 2 a text without a flag. Neither
             // produces a mark line, so only the dialog mode differs from the default block.
             r.m_mark_cur1 = true;
             r.m_mark_cur2_text = "unflagged";
             r.m_find_dialog_mode = 2;
         },
         "BEGIN_FIND_SETTING\n"
         "  FIND_CURSOR1: 0: 0.0000000000000000: 0: 0.0000000000000000: 0.0000000000000000: : \n"
         "  FIND_CURSOR2: 0: 0.0000000000000000: 0: 0.0000000000000000: 0.0000000000000000: : \n"
         "  FIND_REPEAT: 0: 1: \n"
         "FIND_DIALOG_MODE:2: \n"
         "END_FIND_SETTING\n"},
        {"a line break inside a text stays on its line",
         [](CFindCalculation& r) {
             // Left as it is, the break would put FIND_EXPORTFILENAME on a line of its own, and a
             // reader would take the following line as the file name.
             r.m_find_cur1_mark = "a\nFIND_EXPORTFILENAME";
             r.m_mark_cur2 = true;
             // Each break character becomes one blank, so the pair \r\n leaves two between x and
             // y.
             r.m_mark_cur2_text = "x\r\ny";
         },
         "BEGIN_FIND_SETTING\n"
         "  FIND_CURSOR1: 0: 0.0000000000000000: 0: 0.0000000000000000: 0.0000000000000000: a FIND_EXPORTFILENAME: \n"
         "  FIND_CURSOR2: 0: 0.0000000000000000: 0: 0.0000000000000000: 0.0000000000000000: : \n"
         "  FIND_REPEAT: 0: 1: \n"
         "  FIND_MARK_CURSOR2: x  y: \n"
         "FIND_DIALOG_MODE:0: \n"
         "END_FIND_SETTING\n"},
    };
    // The expected text is the same in each locale: a decimal comma would change the file format
    // and make it depend on the machine that wrote it.
    zvotest::InEachNumericLocale([&](const char* locale) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + locale);
            CFindCalculation record;
            c.edit(record);
            EXPECT_EQ(FindBlockOf(record), c.text);
        }
    });
}

TEST(FindCalculation, BlockReadsBackWithItsExceptions)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        CFindCalculation full = FullFindRecord();
        // The block has no place for the count, so this 6 must come back as 0.
        full.m_find_count = 6;
        const CFindCalculation back = FindRecordFrom(FindBlockOf(full));
        ExpectSameFindSettings(back, full);
        EXPECT_EQ(back.m_find_count, 0);

        // A flag without its text and a text without its flag are not kept; a text is cut
        // at its first colon; a leading blank stays.
        CFindCalculation partial = full;
        // The flag is still true here, but without a text the writer leaves out the whole line, so
        // the flag reads back as false.
        partial.m_mark_cur1_text.clear();
        partial.m_mark_cur2 = false;
        // The mark shares its line with other fields, and its own colon looks like a separator.
        // What follows it is lost, leaving "C".
        partial.m_find_cur2_mark = "C:\\data";
        partial.m_export_filename = "D:\\runs\\x.txt";
        const CFindCalculation cut = FindRecordFrom(FindBlockOf(partial));
        EXPECT_FALSE(cut.m_mark_cur1);
        EXPECT_FALSE(cut.m_mark_cur2);
        EXPECT_TRUE(cut.m_mark_cur2_text.empty());
        EXPECT_EQ(cut.m_find_cur2_mark, "C");
        EXPECT_EQ(cut.m_find_cur1_mark, wxString::FromUTF8(" Dosis µg"));
        // The export file has a line of its own: its colons stay.
        EXPECT_EQ(cut.m_export_filename, "D:\\runs\\x.txt");
    });
}

// Each text is read over the values FindRecordFrom put in first, so a check for a default also
// proves that the old value was cleared.
TEST(FindCalculation, ReaderCases)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::function<void(const CFindCalculation&)> check;
    };
    const Case cases[] = {
        {"empty input gives the defaults", "", [](const CFindCalculation& r) { ExpectSameFindSettings(r, {}); }},
        {"lines in any order, no begin and no end line",
         "FIND_DIALOG_MODE:2: \n  FIND_REPEAT: 1: 7: \n  FIND_CURSOR2: 11: 0.5: 4: 2: 1: Peak: \n",
         [](const CFindCalculation& r) {
             EXPECT_EQ(r.m_find_dialog_mode, 2);
             EXPECT_EQ(r.m_find_repeat_mode, 1);
             EXPECT_EQ(r.m_find_repeat_count, 7);
             // The fields are taken by position, in the order the writer uses: option 11, offset
             // 0.5, channel 4, high 2, low 1, then the mark.
             EXPECT_EQ(r.m_find_cur2_option, 11);
             EXPECT_FLOAT_EQ(r.m_find_cur2_offset, 0.5f);
             EXPECT_EQ(r.m_find_cur2_ch, 4);
             EXPECT_FLOAT_EQ(r.m_find_cur2_high, 2);
             EXPECT_FLOAT_EQ(r.m_find_cur2_low, 1);
             EXPECT_EQ(r.m_find_cur2_mark, "Peak");
             // No line names cursor 1, so its channel must go from the earlier 9 to the default 0.
             EXPECT_EQ(r.m_find_cur1_ch, 0);
             EXPECT_FALSE(r.m_mark_cur1);
             EXPECT_TRUE(r.m_export_filename.empty());
         }},
        {"a keyword twice takes its last values",
         "  FIND_REPEAT: 1: 7: \n  FIND_MARK_CURSOR1: one: \n  FIND_REPEAT: 2: 9: \n  FIND_MARK_CURSOR1: two: \n",
         [](const CFindCalculation& r) {
             EXPECT_EQ(r.m_find_repeat_mode, 2);
             EXPECT_EQ(r.m_find_repeat_count, 9);
             // The flag is not stored as a value: the presence of the mark line sets it.
             EXPECT_TRUE(r.m_mark_cur1);
             EXPECT_EQ(r.m_mark_cur1_text, "two");
         }},
        {"lines after the end line are not read",
         "BEGIN_FIND_SETTING\n  FIND_REPEAT: 1: 7: \nEND_FIND_SETTING\n  FIND_REPEAT: 2: 9: \n",
         [](const CFindCalculation& r) { EXPECT_EQ(r.m_find_repeat_count, 7); }},
        {"carriage-return line ends",
         "BEGIN_FIND_SETTING\r\n  FIND_REPEAT: 1: 7: \r\nFIND_EXPORTFILENAME\r\n/tmp/a.txt\r\nFIND_DIALOG_MODE:1: \r\n",
         [](const CFindCalculation& r) {
             EXPECT_EQ(r.m_find_repeat_count, 7);
             // The file name is a whole line, so a carriage return left at its end would become
             // part of the path.
             EXPECT_EQ(r.m_export_filename, "/tmp/a.txt");
             EXPECT_EQ(r.m_find_dialog_mode, 1);
         }},
        {"numbers that do not parse keep their defaults",
         "  FIND_CURSOR1: x: y: -: 1.5abc: .5: \n  FIND_REPEAT: : many: \n",
         [](const CFindCalculation& r) {
             // x, y and - hold no number and leave the defaults, while 1.5abc gives its leading
             // 1.5 and .5 needs no digit before the point. One bad field does not stop the later
             // ones from being read.
             EXPECT_EQ(r.m_find_cur1_option, 0);
             EXPECT_EQ(r.m_find_cur1_offset, 0);
             EXPECT_EQ(r.m_find_cur1_ch, 0);
             EXPECT_FLOAT_EQ(r.m_find_cur1_high, 1.5f);
             EXPECT_FLOAT_EQ(r.m_find_cur1_low, 0.5f);
             EXPECT_TRUE(r.m_find_cur1_mark.empty());
             EXPECT_EQ(r.m_find_repeat_mode, 0);
             EXPECT_EQ(r.m_find_repeat_count, 1);
         }},
        {"a short line keeps the fields it lacks", "  FIND_CURSOR1: 7: 2.5\n  FIND_MARK_CURSOR2\n",
         [](const CFindCalculation& r) {
             EXPECT_EQ(r.m_find_cur1_option, 7);
             EXPECT_FLOAT_EQ(r.m_find_cur1_offset, 2.5f);
             EXPECT_EQ(r.m_find_cur1_ch, 0);
             // A mark line without a text still sets the flag, a state that the writer itself does
             // not store.
             EXPECT_TRUE(r.m_mark_cur2);
             EXPECT_TRUE(r.m_mark_cur2_text.empty());
         }},
        {"a keyword inside a text is no keyword",
         "  FIND_CURSOR1: 4: 0: 0: 0: 0: END_FIND_SETTING FIND_CURSOR2: \n"
         "  FIND_MARK_CURSOR1: FIND_REPEAT: \n  FIND_REPEAT: 1: 3: \n",
         [](const CFindCalculation& r) {
             // A keyword counts only at the start of a line, after its blanks. If it were searched
             // for anywhere, the END_FIND_SETTING in this text would end the reading before the
             // repeat count 3 is reached.
             EXPECT_EQ(r.m_find_cur1_mark, "END_FIND_SETTING FIND_CURSOR2");
             EXPECT_EQ(r.m_find_cur2_option, 0);
             EXPECT_EQ(r.m_mark_cur1_text, "FIND_REPEAT");
             EXPECT_EQ(r.m_find_repeat_count, 3);
         }},
        {"an export line at the end of the input", "FIND_EXPORTFILENAME\n",
         [](const CFindCalculation& r) { EXPECT_TRUE(r.m_export_filename.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is a temporary that lives until the check returns, so a check must not keep a
        // reference to it.
        c.check(FindRecordFrom(c.text));
    }
}

} // namespace
