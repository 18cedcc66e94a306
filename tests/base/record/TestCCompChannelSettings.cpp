/*
 * Checks the stored definition of a computed channel: its text form, the test for whether it must
 * be calculated again, and the lookup of its calculation data. Records go through WrittenText and
 * back through ReadHeader, with damaged text supplied from a table. One record may be read into
 * repeatedly, so the tests fix which fields a read clears and which it carries over. NeedsUpdate
 * compares two definitions together with a set of changed channels, and GetOnlineCalcData picks an
 * entry from a list the record only points to.
 */
#include "CCompChannelSettings.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoRecordText.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using zvotest::TextInput;
using zvotest::WrittenText;

// FUNCTION holds type, subtype, title and expression. Extra parameters and mark text have no line
// here because both are empty, so the reader can't count on meeting those lines.
const char* const DEFAULT_COMP_TEXT = "    FUNCTION: 0: 0: Raw: A:\n"
                                      "    RAW_DATA_CH: -1: -1: -1: -1:\n"
                                      "    PARAMETERS: 100.0000000000000000: 0.0000000000000000: 0.0000000000000000: "
                                      "0.0000000000000000: 0.0000000000000000:\n"
                                      "  END_COMP_CHANNEL_SETTING\n";

// Covers the fields that are stored as text; m_online_calc_list is a pointer set at run time and
// is left out.
void ExpectSameStored(const CCompChannelSettings& a, const CCompChannelSettings& b)
{
    for (int i = 0; i < CCompChannelSettings::NUM_SOURCES; ++i)
        EXPECT_EQ(a.m_source_channels[i], b.m_source_channels[i]) << "source " << i;
    for (int i = 0; i < CCompChannelSettings::NUM_PARAMETERS; ++i)
        EXPECT_EQ(a.m_parameters[i], b.m_parameters[i]) << "parameter " << i;
    EXPECT_EQ(a.m_function_type, b.m_function_type);
    EXPECT_EQ(a.m_subtype, b.m_subtype);
    EXPECT_EQ(a.m_extra_parameters, b.m_extra_parameters);
    EXPECT_EQ(a.m_expression, b.m_expression);
    EXPECT_EQ(a.m_title, b.m_title);
    EXPECT_EQ(a.m_mark_string, b.m_mark_string);
}

TEST(CompChannelSettings, DefaultRecordWritesGoldenTextAndReadsBack)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CCompChannelSettings def;
        EXPECT_EQ(WrittenText(def), DEFAULT_COMP_TEXT) << locale;
        TextInput in(DEFAULT_COMP_TEXT);
        CCompChannelSettings read;
        EXPECT_TRUE(read.ReadHeader(in.stream));
        ExpectSameStored(read, def);
    });
}

TEST(CompChannelSettings, PopulatedRecordRoundTrips)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CCompChannelSettings def;
        def.m_function_type = 100;
        def.m_subtype = 3;
        // 0 and 255 are the ends of the accepted source range, so both must come back unchanged.
        const int sources[] = {0, 65, 128, 255};
        for (int i = 0; i < 4; ++i)
            def.m_source_channels[i] = sources[i];
        const double parameters[] = {1000.0, -2.5, 0.125, 1e6, 7.0};
        for (int i = 0; i < 5; ++i)
            def.m_parameters[i] = parameters[i];
        def.m_extra_parameters = {0.25, -1234.5};
        def.m_title = wxT("Rate(ECG: lead II)");
        def.m_expression = wxT("(A+B)/2");
        // The mark text is written right after the keyword's colon and runs to the end of the
        // line. Its leading blanks, colons and even a keyword therefore survive, unlike a colon in
        // the title.
        def.m_mark_string = wxT("  stim: on: FUNCTION");

        const std::string text = WrittenText(def);
        EXPECT_NE(text.find("    EXTRA_PARAM: 0.2500000000000000: -1234.5000000000000000:\n"), std::string::npos);
        EXPECT_NE(text.find("    MARK_STRING:  stim: on: FUNCTION\n"), std::string::npos);
        TextInput in(text);
        CCompChannelSettings read;
        EXPECT_TRUE(read.ReadHeader(in.stream)) << locale;
        def.m_title = wxT("Rate(ECG  lead II)"); // the colon is written as a blank
        ExpectSameStored(read, def);
    });
}

using DamagedCompCase = zvotest::ReaderCase<CCompChannelSettings>;

// As with the units record, only the list end gives false. Bad numbers fall back to a default or
// are dropped, and the rest of the line is still used.
TEST(CompChannelSettings, DamagedOrOddInputTable)
{
    const std::vector<DamagedCompCase> cases = {
        {"list end first", "COMP_CH_SETTINGS_END \n    FUNCTION: 5: 5: X: Y:\n", false,
         [](const CCompChannelSettings& r) { EXPECT_EQ(r.m_function_type, 9); }},
        {"short parameter line", "    PARAMETERS: 200.0: 1.5: 2.5:\n  END_COMP_CHANNEL_SETTING\n", true,
         [](const CCompChannelSettings& r) {
             // The text has no line for extra parameters or mark text, so the values planted
             // before the read must have been cleared by the read itself.
             EXPECT_TRUE(r.m_extra_parameters.empty());
             EXPECT_EQ(r.m_mark_string, wxT(""));
             // Three values are given, and the two that are missing read as 0.0.
             const double expected[] = {200.0, 1.5, 2.5, 0.0, 0.0};
             for (int i = 0; i < 5; ++i)
                 EXPECT_EQ(r.m_parameters[i], expected[i]) << i;
         }},
        {"sources outside the mapped range", "    RAW_DATA_CH: 300: -7: 255: 12abc:\n", true,
         [](const CCompChannelSettings& r) {
             // Sources outside 0 to 255 become -1, the mark for an unused source: both 300 and -7
             // end up there, while 255 is still accepted.
             EXPECT_EQ(r.m_source_channels[0], -1);
             EXPECT_EQ(r.m_source_channels[1], -1);
             EXPECT_EQ(r.m_source_channels[2], 255);
             // Digits at the start are enough for an integer field, so "12abc" gives 12.
             EXPECT_EQ(r.m_source_channels[3], 12);
         }},
        {"integer fields without digits take defaults", "    FUNCTION: x: : T: B:\n    RAW_DATA_CH: : none:\n", true,
         [](const CCompChannelSettings& r) {
             EXPECT_EQ(r.m_function_type, 0);
             EXPECT_EQ(r.m_subtype, 0);
             // The empty subtype field still takes up its place, so the title is found in the
             // third field.
             EXPECT_EQ(r.m_title, wxT("T"));
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(r.m_source_channels[i], -1);
         }},
        {"keywords inside title, expression and mark text",
         "    FUNCTION: 3: 1: END_COMP_CHANNEL_SETTING PARAMETERS: COMP_CH_SETTINGS_END:\n"
         "    MARK_STRING: FUNCTION: 7: RAW_DATA_CH\n"
         "    RAW_DATA_CH: 1: 2: 3: 4:\n  END_COMP_CHANNEL_SETTING\n",
         true,
         [](const CCompChannelSettings& r) {
             EXPECT_EQ(r.m_function_type, 3);
             EXPECT_EQ(r.m_title, wxT("END_COMP_CHANNEL_SETTING PARAMETERS"));
             EXPECT_EQ(r.m_expression, wxT("COMP_CH_SETTINGS_END"));
             // Everything after the keyword's colon belongs to the mark text, including the blank.
             // The RAW_DATA_CH inside it sets no source; the real line below it does.
             EXPECT_EQ(r.m_mark_string, wxT(" FUNCTION: 7: RAW_DATA_CH"));
             EXPECT_EQ(r.m_source_channels[3], 4);
         }},
        {"extra parameters keep only plain numbers", "    EXTRA_PARAM: 1.5: abc: 2e3 : 1,5: \t:-.5:\n", true,
         [](const CCompChannelSettings& r) {
             // Blanks around a number are accepted, so "2e3 " gives 2000. "abc", "1,5" and the
             // field with only white space are dropped whole, and the later values move up.
             EXPECT_EQ(r.m_extra_parameters, (std::vector<double>{1.5, 2000.0, -0.5}));
         }},
        {"stream ends before the end line", "    FUNCTION: 4: 2: Smooth: A:", true,
         [](const CCompChannelSettings& r) {
             // The last line has no line break and no end line follows, yet its fields are taken
             // and the read succeeds.
             EXPECT_EQ(r.m_function_type, 4);
             EXPECT_EQ(r.m_expression, wxT("A"));
         }},
    };
    zvotest::RunReaderCases<CCompChannelSettings>(cases, [](CCompChannelSettings& record) {
        // The type stays 9 when the list end comes first, so a read doesn't reset it. The extra
        // parameters and the mark text are cleared with each read.
        record.m_function_type = 9;
        record.m_subtype = 9;
        record.m_extra_parameters = {1.0};
        record.m_mark_string = wxT("old");
    });
}

// The list reader reuses one record: a record without a FUNCTION line keeps the one before.
TEST(CompChannelSettings, ReusedRecordKeepsLinesItDoesNotMeet)
{
    const std::string text = "    FUNCTION: 6: 1: Integral: A:\n    MARK_STRING:go\n  END_COMP_CHANNEL_SETTING\n"
                             "    RAW_DATA_CH: 2: -1: -1: -1:\n  END_COMP_CHANNEL_SETTING\n"
                             "COMP_CH_SETTINGS_END \n";
    TextInput in(text);
    CCompChannelSettings record;
    ASSERT_TRUE(record.ReadHeader(in.stream));
    EXPECT_EQ(record.m_mark_string, wxT("go"));
    ASSERT_TRUE(record.ReadHeader(in.stream));
    EXPECT_EQ(record.m_function_type, 6);
    EXPECT_EQ(record.m_source_channels[0], 2);
    // An empty mark text is not written, so its absence has to mean empty. Without clearing, "go"
    // from the first record would pass to the second.
    EXPECT_TRUE(record.m_mark_string.empty());
    // False at the list end is what lets a caller's loop stop.
    EXPECT_FALSE(record.ReadHeader(in.stream));
}

// One comparison: how the current definition differs from the stored one, which channels have new
// data, and the expected answer.
struct UpdateCase
{
    const char* what;
    std::function<void(CCompChannelSettings&)> change;
    // Channel numbers, used as bit positions in the changed set.
    std::vector<int> changed;
    bool needs_update;
    bool change_stored_too; // the change applies to both definitions
};

// Title and parameter 0 may differ without a new calculation; a difference in any other field
// tried here calls for one. With equal definitions, a change in a channel used as source does so
// too.
TEST(CompChannelSettings, NeedsUpdateTable)
{
    // NaN is unequal even to itself, so a definition holding it asks for an update although both
    // sides are the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const UpdateCase cases[] = {
        {"identical", [](CCompChannelSettings&) {}, {}, false, false},
        {"title only", [](CCompChannelSettings& d) { d.m_title = wxT("other"); }, {}, false, false},
        {"parameter 0 only", [](CCompChannelSettings& d) { d.m_parameters[0] = 2000.0; }, {}, false, false},
        {"parameter 1", [](CCompChannelSettings& d) { d.m_parameters[1] = 1.0; }, {}, true, false},
        {"parameter not a number on both sides",
         [nan](CCompChannelSettings& d) { d.m_parameters[4] = nan; },
         {},
         true,
         true},
        {"source", [](CCompChannelSettings& d) { d.m_source_channels[2] = 7; }, {}, true, false},
        {"function type", [](CCompChannelSettings& d) { d.m_function_type = 2; }, {}, true, false},
        {"subtype", [](CCompChannelSettings& d) { d.m_subtype = 1; }, {}, true, false},
        {"expression", [](CCompChannelSettings& d) { d.m_expression = wxT("B"); }, {}, true, false},
        {"extra count", [](CCompChannelSettings& d) { d.m_extra_parameters.push_back(1.0); }, {}, true, false},
        {"mark text", [](CCompChannelSettings& d) { d.m_mark_string = wxT("m"); }, {}, true, false},
        {"source 5 changed", [](CCompChannelSettings&) {}, {5}, true, false},
        {"other channels changed", [](CCompChannelSettings&) {}, {4, 6, 128}, false, false},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCompChannelSettings stored;
        // Source 5 is the only one in use, so the changed set {5} matters and {4, 6, 128} does
        // not.
        stored.m_source_channels[0] = 5;
        CCompChannelSettings current(stored);
        c.change(current);
        // Needed for the NaN case: with NaN on one side only, the definitions would simply differ
        // and the case would prove nothing about equal ones.
        if (c.change_stored_too)
            c.change(stored);
        std::bitset<256> changed;
        for (int i : c.changed)
            changed.set(static_cast<size_t>(i));
        EXPECT_EQ(stored.NeedsUpdate(current, changed), c.needs_update);
    }
    CCompChannelSettings unused; // every source -1: no bit of the changed set matters
    // A source of -1 has to be skipped before the lookup, since it is no valid bit position.
    EXPECT_FALSE(unused.NeedsUpdate(unused, std::bitset<256>().set()));
    CCompChannelSettings extra;
    extra.m_extra_parameters = {1.0, 2.0};
    CCompChannelSettings extra_changed(extra);
    extra_changed.m_extra_parameters[1] = 3.0;
    // Both lists have two entries, so this passes only if the values are compared as well as the
    // count.
    EXPECT_TRUE(extra.NeedsUpdate(extra_changed, {}));
}

TEST(CompChannelSettings, GetOnlineCalcDataCopiesEntryWithSamplingRate)
{
    // Sized once and not grown later, because the list below holds pointers to its elements.
    std::vector<CZvoOnlineCalcData> records(11);
    std::vector<CZvoOnlineCalcData*> list;
    for (size_t i = 0; i < records.size(); ++i) {
        // The rates run from 10 to 20, so each entry can be told apart and entry 11 has 20.
        records[i].m_sampling_rate = 10.0 + static_cast<double>(i);
        list.push_back(&records[i]);
    }
    CCompChannelSettings def;
    EXPECT_THROW(def.GetOnlineCalcData(1), std::out_of_range); // no list set
    // The record only points to the list, so the change to list[0] further down is seen by the
    // next call.
    def.m_online_calc_list = &list;
    def.m_parameters[0] = 400.0;
    records[10].m_params = {1, 90, 70};
    records[10].m_values = {4, 5, 6}; // a recording's results, which the copy leaves behind
    // Numbers start at 1: 11 picks records[10]. The sampling rate of the copy comes from parameter
    // 0 of the definition, 400, and not from the entry's 20.
    const CZvoOnlineCalcData copy = def.GetOnlineCalcData(11);
    EXPECT_EQ(copy.m_sampling_rate, 400.0);
    EXPECT_EQ(copy.m_params, records[10].m_params);
    EXPECT_TRUE(copy.m_values.empty());
    EXPECT_EQ(records[10].m_sampling_rate, 20.0); // the list entry itself is untouched
    // 0 and 12 lie just outside the valid numbers 1 to 11, and both must throw instead of reading
    // beyond the list.
    EXPECT_THROW(def.GetOnlineCalcData(0), std::out_of_range);
    EXPECT_THROW(def.GetOnlineCalcData(12), std::out_of_range);
    list[0] = nullptr;
    // An entry within range but null is refused with the same exception, so a caller has one
    // failure to handle.
    EXPECT_THROW(def.GetOnlineCalcData(1), std::out_of_range);
}

TEST(CompChannelSettings, ErgCleanChannelAndReadableDescription)
{
    CCompChannelSettings def;
    def.m_extra_parameters = {1.0};
    def.m_mark_string = wxT("kept");
    ASSERT_TRUE(def.CreateERGCleanChannel());
    EXPECT_EQ(def.m_function_type, 7);
    EXPECT_EQ(def.m_subtype, 2);
    EXPECT_EQ(def.m_title, wxT("Clean(Raw ERG)"));
    // The preset clears the extra parameters because they belong to the calculation it replaces,
    // but it leaves the mark text alone.
    EXPECT_TRUE(def.m_extra_parameters.empty());
    EXPECT_EQ(def.m_mark_string, wxT("kept"));

    def.m_extra_parameters = {1.5, 2.0};
    wxString text;
    ASSERT_TRUE(def.WriteSetting(text));
    // The readable form differs from the stored one: it omits type, subtype and end line,
    // separates values by commas, writes 2.0 as 2 and lists four of the five parameters.
    // ReadHeader is not tried on it.
    EXPECT_EQ(text, wxT("    FUNCTION: Clean(Raw ERG): A:\n"
                        "    Data From Channels: 0, 0, 0, 0 \n"
                        "    PARAMETERS: 60, 1, 0, 0 \n"
                        "    EXTRA_PARAM: 1.5, 2,\n"));
}

} // namespace
