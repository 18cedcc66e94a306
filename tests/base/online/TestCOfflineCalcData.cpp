// The offline analysis settings record: its text block and what its reader makes of
// complete, short and damaged blocks.
#include "COfflineCalcData.h"

#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::WrittenText;

// The head fields are mask word 0, the reserved number, the type, then mask words 1 to 7 and an
// empty field. 4294967295 is a word with all 32 bits set, so this head has all 256 mask bits on.
const std::string ALL_WORDS_HEAD_OF_TYPE_5 = "    BEGIN_OFFLINE_CALCULATION_DATA: 4294967295: 0: 5: 4294967295: "
                                             "4294967295: 4294967295: 4294967295: 4294967295: 4294967295: "
                                             "4294967295: : \n";
// The blank before the line feed belongs to the format; the reader hands the line back with it.
const std::string END = "END_OFFLINE_CALCULATION_DATA \n";

// The stream lives only for this call, so one text gives one record, and line returns the last
// line the reader took. Reading several records needs one shared TextInput, as in the last test.
bool Read(const std::string& text, COfflineCalcData& record, wxString& line)
{
    zvotest::TextInput in(text);
    return record.ReadHeader(in.stream, line);
}

// Plain strings let whole lists be compared in one EXPECT_EQ, with UTF-8 bytes on both sides.
std::vector<std::string> Texts(const COfflineCalcData& record)
{
    std::vector<std::string> texts;
    for (const wxString& text : record.m_text_parameters)
        texts.push_back(text.utf8_string());
    return texts;
}

// The texts as they come back: every kind of line end as a line feed.
std::vector<std::string> TextsReadBack(const COfflineCalcData& record)
{
    std::vector<std::string> texts;
    for (wxString text : record.m_text_parameters) {
        // The pair goes first: replacing single carriage returns before it would turn one "\r\n"
        // into two line feeds. The loop variable is a copy, so the record keeps its own line ends.
        text.Replace(wxT("\r\n"), wxT("\n"));
        text.Replace(wxT("\r"), wxT("\n"));
        texts.push_back(text.utf8_string());
    }
    return texts;
}

// Every field; numbers to the 16 fraction digits of the number format.
void ExpectSameRecord(const COfflineCalcData& back, const COfflineCalcData& record)
{
    EXPECT_EQ(back.m_analysis_type, record.m_analysis_type);
    EXPECT_EQ(back.m_column_mask, record.m_column_mask);
    EXPECT_EQ(back.m_channels, record.m_channels);
    // A failed ASSERT leaves only this helper. It keeps the loop inside both lists; the fields
    // after it then go uncompared for this record, while the caller goes on.
    ASSERT_EQ(back.m_parameters.size(), record.m_parameters.size());
    for (size_t i = 0; i < record.m_parameters.size(); ++i) {
        // The fixed half unit governs small numbers and the relative part large ones: for -2.5e-7
        // the bound is about 0.5e-16, for 12345.678 about 1.1e-11.
        const double x = record.m_parameters[i];
        // Half a unit of the 16th fraction digit, and a few steps of the double itself.
        EXPECT_NEAR(back.m_parameters[i], x, 0.5e-16 + 4 * std::abs(x) * 2.3e-16) << i;
    }
    // Only the low 32 bits make the round trip: 0x1234567890 is written as 878082192, which is
    // 0x34567890.
    EXPECT_EQ(back.m_reserved, record.m_reserved & 0xFFFFFFFFu);
    EXPECT_EQ(Texts(back), TextsReadBack(record));
    EXPECT_EQ(back.m_group_selection, record.m_group_selection);
    EXPECT_EQ(back.m_sweep_selection, record.m_sweep_selection);
}

std::vector<bool> Alternating(size_t n)
{
    // Even entries are set. For n = 33 that gives word 0 the bits 0, 2, 4 up to 30, which is
    // 1431655765, and word 1 its lowest bit, written as 1.
    std::vector<bool> flags(n);
    for (size_t i = 0; i < n; ++i)
        flags[i] = i % 2 == 0;
    return flags;
}

// Anchors the shared head text to the writer's output, so that the damaged blocks built on it
// start from a head the writer really produces. Empty lists add no line between head and end.
TEST(OfflineCalcData, ADefaultRecordIsTwoLines)
{
    COfflineCalcData record;
    record.m_analysis_type = 5;
    EXPECT_EQ(WrittenText(record), ALL_WORDS_HEAD_OF_TYPE_5 + END);
}

// Gives each field something other than its default, so that a field Reset() leaves alone can be
// noticed.
TEST(OfflineCalcData, ResetAndCopies)
{
    COfflineCalcData record;
    record.m_analysis_type = 9;
    record.m_column_mask.reset(3);
    record.m_channels = {1};
    record.m_parameters = {2};
    record.m_reserved = 7;
    record.m_text_parameters.Add("t");
    record.m_group_selection = {true};
    record.m_sweep_selection = {false, true};

    COfflineCalcData copy(record);
    // Changing the source after the copy shows whether the two share storage; the copy must still
    // hold {1} and "t".
    record.m_channels.push_back(5);
    record.m_text_parameters[0] = "changed";
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{1})) << "a copy owns its lists";
    EXPECT_EQ(Texts(copy), (std::vector<std::string>{"t"}));
    // A second name for the same object puts it on both sides of the assignment. An operator that
    // cleared its target before copying would lose the lists here.
    COfflineCalcData& same = copy;
    copy = same;
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{1})) << "assigning to itself changes nothing";
    EXPECT_EQ(copy.m_sweep_selection, (std::vector<bool>{false, true}));

    record.Reset();
    const COfflineCalcData fresh;
    // Equal texts cover the lists, the mask and the type, but the text carries only the low half
    // of m_reserved, so that field also gets a check of its own below.
    EXPECT_EQ(WrittenText(record), WrittenText(fresh));
    EXPECT_EQ(record.m_analysis_type, 0);
    EXPECT_TRUE(record.m_column_mask.all());
    EXPECT_EQ(record.m_reserved, 0u);
}

// Records written to their exact text, each read back as it was.
TEST(OfflineCalcData, WrittenBlocksAndTheirRoundTrip)
{
    // fill starts from a default record, so a case states just what it changes.
    struct Case
    {
        const char* what;
        std::function<void(COfflineCalcData&)> fill;
        std::string text;
    };
    // Fits records whose mask and reserved number are untouched, since it fixes the mask words at
    // 4294967295 and the reserved number at 0.
    auto empty_head_of_type = [](int type) {
        return "    BEGIN_OFFLINE_CALCULATION_DATA: 4294967295: 0: " + std::to_string(type) +
               ": 4294967295: 4294967295: 4294967295: 4294967295: 4294967295: 4294967295: 4294967295: : \n";
    };
    // Whatever order a case fills its lists in, the text has channels, numbers, texts, sweeps,
    // then groups. A selection of n flags is written as n followed by n / 32 + 1 words: 1 flag
    // takes one word, 32 take two and 64 take three.
    const std::vector<Case> cases = {
        {"the default record", [](COfflineCalcData&) {}, empty_head_of_type(0) + END},
        {"empty lists write no line",
         [](COfflineCalcData& r) {
             r.m_analysis_type = 14;
             r.m_channels.clear();
         },
         empty_head_of_type(14) + END},
        {"one empty text is an empty line", [](COfflineCalcData& r) { r.m_text_parameters.Add(""); },
         empty_head_of_type(0) +
             "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n\nEND_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n" + END},
        {"every list filled",
         [](COfflineCalcData& r) {
             r.m_analysis_type = 9;
             // Bit 1 is worth 2 in word 0, which leaves 4294967293; bit 255 is the top bit of word
             // 7, which leaves 2147483647.
             r.m_column_mask.reset(1);
             r.m_column_mask.reset(255);
             r.m_reserved = 0x1234567890ull;
             r.m_channels = {3, -1};
             r.m_parameters = {0.5, 2.25};
             r.m_text_parameters.Add("a");
             r.m_text_parameters.Add("two\nlines");
             r.m_text_parameters.Add("");
             // 40 flags fill word 0 and the low 8 bits of word 1, hence 4294967295 and 255. The
             // three groups below have just bit 1 set, hence 2.
             r.m_sweep_selection.assign(40, true);
             r.m_group_selection = {false, true, false};
         },
         "    BEGIN_OFFLINE_CALCULATION_DATA: 4294967293: 878082192: 9: 4294967295: 4294967295: "
         "4294967295: 4294967295: 4294967295: 4294967295: 2147483647: : \n"
         "OFFLINE_CALCULATION_CH_VCTR, 3, -1, \n"
         "OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, 0.5000000000000000, 2.2500000000000000, \n"
         "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\na\ntwo^lines\n\n"
         "END_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n"
         "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 40, 4294967295, 255, \n"
         "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 3, 2, \n" +
             END},
        {"each mask word in its place",
         [](COfflineCalcData& r) {
             r.m_analysis_type = -7;
             r.m_column_mask.reset();
             // Sets bit k of word k, so the words are 1, 2, 4 and on to 128, and a swapped pair
             // would show. Word 0 stands before the reserved number and the type, the others after
             // them.
             for (size_t k = 0; k < 8; ++k)
                 r.m_column_mask.set(32 * k + k);
         },
         "    BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: -7: 2: 4: 8: 16: 32: 64: 128: : \n" + END},
        {"every kind of line end in a text becomes one ^",
         [](COfflineCalcData& r) {
             r.m_text_parameters.Add("a\r\nb\rc\nd");
             // Text lines are not split into fields, so commas, colons and the outer blanks
             // survive the round trip.
             r.m_text_parameters.Add("  padded, with: separators  ");
         },
         empty_head_of_type(0) +
             "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\na^b^c^d\n  padded, with: separators  \n"
             "END_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n" +
             END},
        {"32 sweeps take two words, the last one 0", [](COfflineCalcData& r) { r.m_sweep_selection.assign(32, true); },
         empty_head_of_type(0) + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 32, 4294967295, 0, \n" + END},
        {"31 and 33 sweeps, one and two words",
         [](COfflineCalcData& r) {
             // 31 flags fit one word with its top bit clear, 2147483647. The 33rd flag of the
             // groups is bit 0 of a second word.
             r.m_sweep_selection.assign(31, true);
             r.m_group_selection = Alternating(33);
         },
         empty_head_of_type(0) + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 31, 2147483647, \n" +
             "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 33, 1431655765, 1, \n" + END},
        {"64 groups take three words, one unchecked group one word",
         [](COfflineCalcData& r) {
             r.m_group_selection.assign(64, false);
             // Flag 63 is bit 31 of word 1, which is 2147483648; the third word carries no flag
             // and is 0.
             r.m_group_selection[63] = true;
             r.m_sweep_selection = {false};
         },
         empty_head_of_type(0) + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 1, 0, \n" +
             "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 64, 0, 2147483648, 0, \n" + END},
        {"numbers of every size",
         [](COfflineCalcData& r) {
             // -2147483647 - 1 is the smallest 32-bit number, spelled this way because the literal
             // 2147483648 does not fit a 32-bit int.
             r.m_channels = {0, 255, -2147483647 - 1};
             // Numbers are written in fixed notation with 16 digits after the point: -2.5e-7 gets
             // no exponent, 12345.678 shows the digits of its nearest double, and -0.0 loses its
             // sign.
             r.m_parameters = {1.0 / 3.0, -2.5e-7, 12345.678, -0.0, 1e15};
         },
         empty_head_of_type(0) + "OFFLINE_CALCULATION_CH_VCTR, 0, 255, -2147483648, \n" +
             "OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, 0.3333333333333333, -0.0000002500000000, "
             "12345.6779999999998836, 0.0000000000000000, 1000000000000000.0000000000000000, \n" +
             END},
    };
    // The text must not depend on the locale: a decimal comma would clash with the comma between
    // fields, and "1,5" reads back as two numbers.
    zvotest::InEachNumericLocale([&](const char* locale) {
        SCOPED_TRACE(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            COfflineCalcData record;
            c.fill(record);
            const std::string text = WrittenText(record);
            EXPECT_EQ(text, c.text);
            COfflineCalcData back;
            // A leftover entry: where the text has no channel line, the comparison below passes
            // only if the reader emptied the list.
            back.m_channels = {77};
            wxString line;
            // ASSERT returns from the lambda, so a failed read skips the remaining cases of this
            // locale.
            ASSERT_TRUE(Read(text, back, line));
            // The reader stops at the record's end line and leaves it in line, without the line
            // feed.
            EXPECT_EQ(line, "END_OFFLINE_CALCULATION_DATA ");
            ExpectSameRecord(back, record);
        }
    });
}

// Shows how much the reader forgives. A section end met before the head or inside the record gives
// false, while a stream that stops after the head still gives true and keeps what was read up to
// there.
TEST(OfflineCalcData, ShortAndDamagedBlocks)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool result;
        // The type expected after the read, -1 when no head was found or its type field is not a
        // whole 32-bit number.
        int32_t type;
        std::function<void(const COfflineCalcData&)> check;
    };
    auto nothing = [](const COfflineCalcData&) {};
    // For blocks after which no list may hold anything. Since the loop below puts old entries in
    // first, this also proves that they were dropped, even when the read returns false.
    auto no_lists = [](const COfflineCalcData& r) {
        EXPECT_TRUE(r.m_channels.empty() && r.m_parameters.empty() && r.m_text_parameters.empty() &&
                    r.m_sweep_selection.empty() && r.m_group_selection.empty());
    };
    auto words = [](const COfflineCalcData& r, size_t k) {
        uint64_t word = 0;
        // Rebuilds mask word k from its 32 flags, lowest bit first. Each flag is widened before
        // the shift, so that bit 31 does not run into the sign of an int.
        for (size_t j = 0; j < 32; ++j)
            word |= uint64_t{r.m_column_mask[32 * k + j]} << j;
        return word;
    };
    const std::string texts_begin = "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n";
    const std::string texts_end = "END_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n";
    // The type field is read more strictly than the words around it: "2x", "2 " and "4.0" all give
    // -1, whereas the mask word "7abc" gives 7. Leading blanks and a plus sign are accepted, so
    // "\t +12" is 12.
    const std::vector<Case> cases = {
        // Head lines.
        {"a head line that stops after the type",
         "BEGIN_OFFLINE_CALCULATION_DATA: 7: 0: 2: \nEND_OFFLINE_CALCULATION_DATA \n", true, 2,
         [](const COfflineCalcData& r) {
             // 7 sets bits 0 to 2. The count of 3 also proves that the seven absent words read as
             // 0 and do not keep the default of all bits set.
             EXPECT_EQ(r.m_column_mask.count(), 3u);
             EXPECT_TRUE(r.m_column_mask[0] && r.m_column_mask[1] && r.m_column_mask[2]);
         }},
        {"a head line that stops after mask word 0", "BEGIN_OFFLINE_CALCULATION_DATA: 7\n" + END, true, -1,
         [&](const COfflineCalcData& r) {
             EXPECT_EQ(words(r, 0), 7u);
             EXPECT_EQ(r.m_column_mask.count(), 3u);
             EXPECT_EQ(r.m_reserved, 0u);
         }},
        {"a head line with its keyword only", "  BEGIN_OFFLINE_CALCULATION_DATA:\n" + END, true, -1,
         [](const COfflineCalcData& r) { EXPECT_TRUE(r.m_column_mask.none()); }},
        {"words that are no numbers or carry trailing characters",
         "BEGIN_OFFLINE_CALCULATION_DATA: 7abc: 12x: 3: word: 5 5: : 4294967296: \t9: 1e3: 8\n" + END, true, 3,
         [&](const COfflineCalcData& r) {
             // A word counts as far as its leading digits go: "7abc" is 7 and "12x" is 12. The 3
             // after them is the type, so the fourth field is mask word 1.
             EXPECT_EQ(words(r, 0), 7u);
             EXPECT_EQ(r.m_reserved, 12u);
             EXPECT_EQ(words(r, 1), 0u) << "a word that is no number";
             EXPECT_EQ(words(r, 2), 5u);
             EXPECT_EQ(words(r, 3), 0u) << "an empty field between two colons";
             // 4294967296 is 2 to the power 32, whose low 32 bits are all 0.
             EXPECT_EQ(words(r, 4), 0u) << "only the low 32 bits of a word";
             EXPECT_EQ(words(r, 5), 9u);
             // "1e3" stops at the e and gives 1; words know no exponents, unlike the entries of
             // the number list.
             EXPECT_EQ(words(r, 6), 1u);
             EXPECT_EQ(words(r, 7), 8u);
         }},
        {"a type that is no number", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: x: \n" + END, true, -1, nothing},
        {"a type with trailing characters", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: 2x: \n" + END, true, -1, nothing},
        {"a type with a trailing blank", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: 2 : \n" + END, true, -1, nothing},
        {"a type that is no whole number", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: 4.0: \n" + END, true, -1, nothing},
        {"a type beyond 32 bits", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: 4294967298: \n" + END, true, -1, nothing},
        {"a type with a sign and leading blanks", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: \t +12: \n" + END, true, 12,
         nothing},
        {"an empty type field", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: : \n" + END, true, -1, nothing},
        // Where the head line is, or is not.
        {"the section's end first", "END_OFFLINE_ANALYSIS_SETTINGS \n" + ALL_WORDS_HEAD_OF_TYPE_5, false, -1,
         [](const COfflineCalcData& r) { EXPECT_TRUE(r.m_column_mask.all()); }},
        {"the section's end before the head", "noise\nEND_OFFLINE_ANALYSIS_SETTINGS\n" + ALL_WORDS_HEAD_OF_TYPE_5,
         false, -1, nothing},
        {"lines before the head", "noise\n\n" + ALL_WORDS_HEAD_OF_TYPE_5 + END, true, 5, nothing},
        {"no head at all", "noise\nmore noise\n", false, -1, nothing},
        {"an empty stream", "", false, -1, no_lists},
        {"the keyword without its colon is no head", "BEGIN_OFFLINE_CALCULATION_DATA 5\n" + END, false, -1, no_lists},
        {"the keyword without its colon as the last line", "noise\nBEGIN_OFFLINE_CALCULATION_DATA 5", true, -1,
         [](const COfflineCalcData& r) { EXPECT_TRUE(r.m_column_mask.none()); }},
        // Where the record ends.
        {"the section ends inside the record",
         ALL_WORDS_HEAD_OF_TYPE_5 + "OFFLINE_CALCULATION_CH_VCTR, 1, \nEND_OFFLINE_ANALYSIS_SETTINGS \n", false, 5,
         nothing},
        {"the stream ends after the head line", ALL_WORDS_HEAD_OF_TYPE_5, true, 5, no_lists},
        {"the stream ends inside the head line", ALL_WORDS_HEAD_OF_TYPE_5.substr(0, 60), true, 5,
         [&](const COfflineCalcData& r) { EXPECT_EQ(words(r, 1), 429496u) << "the word cut after its first digits"; }},
        {"no end line", ALL_WORDS_HEAD_OF_TYPE_5 + "OFFLINE_CALCULATION_CH_VCTR, 4, x, 2.5, -8, \n", true, 5,
         [](const COfflineCalcData& r) {
             // x and 2.5 are left out and the list closes up around them. The end of the stream
             // ends the record as well as an end line would.
             EXPECT_EQ(r.m_channels, (std::vector<int32_t>{4, -8}));
         }},
        {"lines of line feeds and carriage returns",
         "    BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: 6: \r\nOFFLINE_CALCULATION_CH_VCTR, 2, \r" + texts_begin + "x\r\n" +
             texts_end + "END_OFFLINE_CALCULATION_DATA \r\nnext",
         true, 6,
         [](const COfflineCalcData& r) {
             // The channel line ends in a lone carriage return, its neighbours in "\r\n" or "\n";
             // each form ends one line and leaves no stray character in the values.
             EXPECT_EQ(r.m_channels, (std::vector<int32_t>{2}));
             EXPECT_EQ(Texts(r), (std::vector<std::string>{"x"}));
         }},
        // Number lists.
        {"channels that are no whole numbers",
         ALL_WORDS_HEAD_OF_TYPE_5 + "OFFLINE_CALCULATION_CH_VCTR, 4, x, 2.5, , 3y, +3, 99999999999, -8, \n" + END, true,
         5,
         [](const COfflineCalcData& r) {
             // Dropped are x, 2.5, the empty field, 3y and 99999999999, which exceeds 32 bits;
             // "+3" counts as 3. Later entries move up, so an entry's position in the line is not
             // kept.
             EXPECT_EQ(r.m_channels, (std::vector<int32_t>{4, 3, -8}));
         }},
        {"words where numbers belong",
         ALL_WORDS_HEAD_OF_TYPE_5 +
             "OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, a, 1.5, 1,5, 2e3, -.25, 1.5x, , \n"
             "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, many, 7, \n"
             "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 99999999999, 1, \n" +
             END,
         true, 5,
         [](const COfflineCalcData& r) {
             // Unlike channels, these entries may have a fraction or an exponent: 2e3 is 2000.
             // "a", "1.5x" and the empty field are dropped whole.
             EXPECT_EQ(r.m_parameters, (std::vector<double>{1.5, 1, 5, 2000, -0.25})) << "\"1,5\" is two fields";
             // Without a readable count the selection stays empty, although a word follows it.
             EXPECT_TRUE(r.m_sweep_selection.empty());
             // One word can carry 32 flags, so the count of 99999999999 shrinks to 32, and the
             // word 1 sets flag 0.
             std::vector<bool> groups(32, false);
             groups[0] = true;
             EXPECT_EQ(r.m_group_selection, groups) << "a damaged count is bounded by its words";
         }},
        // Texts.
        {"^ in a text is a line end", ALL_WORDS_HEAD_OF_TYPE_5 + texts_begin + "a^b^\n^\n" + texts_end + END, true, 5,
         [](const COfflineCalcData& r) {
             // Each ^ becomes a line feed, one at the end of a text included, so the line "^" is a
             // text of a single line feed.
             EXPECT_EQ(Texts(r), (std::vector<std::string>{"a\nb\n", "\n"}));
         }},
        {"a text line holding the list's end keyword ends the list",
         ALL_WORDS_HEAD_OF_TYPE_5 + texts_begin + "one\nxx END_OFFLINE_CALCULATION_PARAM_STRING_VCTR yy\ntwo\n" +
             texts_end + "OFFLINE_CALCULATION_CH_VCTR, 6, \n" + END,
         true, 5,
         [](const COfflineCalcData& r) {
             // The keyword is searched for within the line, so the characters around it do not
             // matter and the line itself is no text. "two" and the second end line then pass as
             // unknown body lines.
             EXPECT_EQ(Texts(r), (std::vector<std::string>{"one"}));
             EXPECT_EQ(r.m_channels, (std::vector<int32_t>{6})) << "the lines after it are read as the body";
         }},
        {"texts are whole lines, keywords of the record included",
         ALL_WORDS_HEAD_OF_TYPE_5 + texts_begin + "  blank, lead: \nEND_OFFLINE_CALCULATION_DATA\n" +
             "OFFLINE_CALCULATION_CH_VCTR, 1, \nEND_OFFLINE_ANALYSIS_SETTINGS\n" + texts_end + END,
         true, 5,
         [](const COfflineCalcData& r) {
             // Inside the list only the list's own end keyword has a meaning. The record's end,
             // the section's end and a channel line are all taken as texts, with their blanks.
             EXPECT_EQ(Texts(r),
                       (std::vector<std::string>{"  blank, lead: ", "END_OFFLINE_CALCULATION_DATA",
                                                 "OFFLINE_CALCULATION_CH_VCTR, 1, ", "END_OFFLINE_ANALYSIS_SETTINGS"}));
             EXPECT_TRUE(r.m_channels.empty());
         }},
        {"a text list without its end line", ALL_WORDS_HEAD_OF_TYPE_5 + texts_begin + "first\nlast", true, 5,
         [](const COfflineCalcData& r) {
             // A last line without a line feed is still a text.
             EXPECT_EQ(Texts(r), (std::vector<std::string>{"first", "last"}));
         }},
        {"a text list ending with the stream after a line end",
         ALL_WORDS_HEAD_OF_TYPE_5 + texts_begin + "first\n\nlast\n", true, 5,
         [](const COfflineCalcData& r) {
             // The empty line between the two is a text, but the final line feed does not add
             // another empty one.
             EXPECT_EQ(Texts(r), (std::vector<std::string>{"first", "", "last"}));
         }},
        {"UTF-8 texts",
         ALL_WORDS_HEAD_OF_TYPE_5 + texts_begin +
             "\xC3\x9C"
             "ber \xC2\xB5V\n" +
             texts_end + END,
         true, 5,
         [](const COfflineCalcData& r) {
             // The literal is split after \x9C because a hex escape takes in each hex digit that
             // follows, and the b and e of "ber" are such digits.
             EXPECT_EQ(Texts(r), (std::vector<std::string>{"\xC3\x9C"
                                                           "ber \xC2\xB5V"}));
         }},
        // Selections: counts beyond their words are cut to them.
        {"a count beyond its one word",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 100, 7, \n" + END, true, 5,
         [](const COfflineCalcData& r) {
             // Count 100 with one word is cut to 32 flags, and 7 sets the first three. A count of
             // -1 with one word ends at 32 flags too.
             std::vector<bool> sweeps(32, false);
             sweeps[0] = sweeps[1] = sweeps[2] = true;
             EXPECT_EQ(r.m_sweep_selection, sweeps);
         }},
        {"a huge count with two words",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 4000000000, 1, 2147483648, \n" +
             END,
         true, 5,
         [](const COfflineCalcData& r) {
             // Two words allow 64 flags, and 2147483648 is bit 31 of the second word, flag 63. The
             // size is asserted first because the checks below index up to 63.
             ASSERT_EQ(r.m_group_selection.size(), 64u);
             EXPECT_TRUE(r.m_group_selection[0]);
             EXPECT_TRUE(r.m_group_selection[63]);
             EXPECT_EQ(std::count(r.m_group_selection.begin(), r.m_group_selection.end(), true), 2);
         }},
        {"a count without words",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 5, \n" + END, true, 5,
         [](const COfflineCalcData& r) { EXPECT_TRUE(r.m_sweep_selection.empty()); }},
        {"a negative count",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, -1, 4294967295, \n" + END, true, 5,
         [](const COfflineCalcData& r) { EXPECT_EQ(r.m_sweep_selection, std::vector<bool>(32, true)); }},
        {"a count of 40 with one word left",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 40, 4294967295, \n" + END, true, 5,
         [](const COfflineCalcData& r) { EXPECT_EQ(r.m_sweep_selection, std::vector<bool>(32, true)); }},
        {"words beyond the count change nothing, a word that is no number is 0",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 35, x, 4294967295, 255, \n" + END,
         true, 5,
         [](const COfflineCalcData& r) {
             // An unreadable word keeps its place as 0, where a channel list would close the gap.
             // So 4294967295 stays word 1 and fills flags 32 to 34, and the 255 lies beyond the
             // count.
             std::vector<bool> sweeps(35, false);
             sweeps[32] = sweeps[33] = sweeps[34] = true;
             EXPECT_EQ(r.m_sweep_selection, sweeps);
         }},
        {"a selection line without its count",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR\n" + END, true, 5,
         [](const COfflineCalcData& r) { EXPECT_TRUE(r.m_group_selection.empty()); }},
    };
    zvotest::InEachNumericLocale([&](const char* locale) {
        SCOPED_TRACE(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            COfflineCalcData record;
            // Old entries from before the read; a reader that only appended would leave them in
            // the lists.
            record.m_channels = {77};
            record.m_text_parameters.Add("old");
            wxString line;
            // EXPECT lets the type and the lists be checked after a false result too, as several
            // cases need.
            EXPECT_EQ(Read(c.text, record, line), c.result);
            EXPECT_EQ(record.m_analysis_type, c.type);
            c.check(record);
        }
    });
}

// Reads a whole section the way a caller would, with one stream and one line passed from record to
// record. The section's opening line is skipped like other lines before a head.
TEST(OfflineCalcData, RecordsReadInTurnShareTheLine)
{
    COfflineCalcData first;
    first.m_analysis_type = 3;
    first.m_channels = {1};
    COfflineCalcData second;
    second.m_analysis_type = 4;
    const std::string text = "BEGIN_OFFLINE_ANALYSIS_SETTINGS \n" + WrittenText(first) + WrittenText(second) +
                             "END_OFFLINE_ANALYSIS_SETTINGS \nNEXT\n";
    zvotest::TextInput in(text);
    wxString line;
    std::vector<int32_t> types;
    // One record object takes each read in turn. The third call meets the section's end instead of
    // a head and returns false, which ends the loop before a type is added.
    for (COfflineCalcData record; record.ReadHeader(in.stream, line);)
        types.push_back(record.m_analysis_type);
    EXPECT_EQ(types, (std::vector<int32_t>{3, 4}));
    // The line that stopped the loop stays in line for the caller, and NEXT has not been taken.
    EXPECT_EQ(line, "END_OFFLINE_ANALYSIS_SETTINGS ");
}

} // namespace
