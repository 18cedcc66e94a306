/*
 * Checks the text block in which a CDisplaySettings record is stored: what WriteFile puts out,
 * what ReadFile makes of it, and which fields a copy carries over. Most tests go through two
 * helpers, Written, which returns the block as bytes, and ReadInto, which feeds bytes to a record
 * and returns what the reader left in the stream. ReadFile resets part of the record before it
 * takes up the lines, so a key that is absent gives either the default or the earlier value,
 * depending on the field. The leftover bytes matter because other data may follow the block in the
 * same stream.
 */
#include "CDisplaySettings.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/mstream.h>

#include <functional>
#include <string>

namespace {

// The record is taken by non-const reference because writing can change it: a journal column count
// below one is set to ten on the way out.
std::string Written(CDisplaySettings& settings)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(settings.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

std::string GoldenText(const char* name)
{
    // Binary mode keeps the line ends as they are on disk, so the comparison covers them too.
    wxFFile file(wxString(ZVO_TEST_SOURCE_DIR) + "/base/display/golden/" + name, "rb");
    wxString text;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
    return std::string(text.ToUTF8().data());
}

// Reads a block from the bytes into the record and returns what the stream still holds.
std::string ReadInto(CDisplaySettings& settings, const std::string& bytes)
{
    // The stream reads straight from the caller's bytes without copying them, so they must stay
    // alive until the loop below has finished.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_EQ(settings.ReadFile(in), 0);
    std::string rest;
    char c = 0;
    // LastRead is 0 once nothing is left, which ends the loop; an empty remainder returns an empty
    // string.
    while (in.Read(&c, 1).LastRead() == 1)
        rest += c;
    return rest;
}

void ExpectSameValues(const CDisplaySettings& a, const CDisplaySettings& b)
{
    // Two records hold the same values when they write the same block.
    CDisplaySettings left(a);
    // Writing works on copies, so neither argument is altered. The background selection is not
    // compared, since copies do not carry it.
    CDisplaySettings right(b);
    EXPECT_EQ(Written(left), Written(right));
    // Compared on the originals, because the writer would hide a difference here: 0 and 10 are
    // both written as 10.
    EXPECT_EQ(a.m_num_journal_sheet_columns, b.m_num_journal_sheet_columns);
}

} // namespace

TEST(DisplaySettings, NewRecordWritesTheGoldenBlock)
{
    CDisplaySettings settings;
    EXPECT_EQ(Written(settings), GoldenText("new_display_settings.txt"));
}

TEST(DisplaySettings, NewRecordWritesTheGoldenBlockUnderADecimalCommaLocale)
{
    // A decimal comma or digit grouping from the locale must not reach the block; the golden text
    // is the same one as in the test above.
    zvotest::ScopedNumericLocale locale("de_DE.UTF-8");
    if (!locale.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    CDisplaySettings settings;
    EXPECT_EQ(Written(settings), GoldenText("new_display_settings.txt"));
    CDisplaySettings back;
    // A new record has language 1, so the comparison fails if reading leaves this 7 in place.
    back.m_language = 7;
    ReadInto(back, Written(settings));
    ExpectSameValues(back, settings);
}

TEST(DisplaySettings, ChangedRecordRoundTrips)
{
    CDisplaySettings settings;
    settings.m_raw_ch_bar_color.Set(1, 2, 3);
    settings.m_comp_ch_bar_color.Set(4, 5, 6);
    settings.m_dac_ch_bar_color.Set(7, 8, 9);
    settings.m_din_ch_bar_color.Set(10, 11, 12);
    settings.m_graph_background_color.Set(13, 14, 15);
    settings.m_graph_disabled_background_color.Set(16, 17, 18);
    settings.m_grid_color.Set(19, 20, 21);
    // The major counts are stored less one and the reader adds it back, so this 5 travels as 4.
    // The minor counts are stored unchanged.
    settings.m_num_divisions = 5;
    settings.m_num_time_divisions = 12;
    settings.m_num_minor_divisions = 4;
    settings.m_num_minor_time_divisions = 3;
    settings.m_display_scaling = 150;
    settings.m_cursor_color.Set(22, 23, 24);
    settings.m_cursor_width = 2;
    settings.m_cursor_click_width = 9;
    settings.m_block_separator_color.Set(25, 26, 27);
    settings.m_block_separator_width = 4;
    settings.m_mark_line_color.Set(28, 29, 30);
    settings.m_mark_line_width = 3;
    // Two different fonts, so that swapping them between writer and reader would show.
    settings.m_voltmeter_font1.SetNativeFontInfo("Serif Italic 10");
    settings.m_voltmeter_font2.SetNativeFontInfo("Monospace 20");
    settings.m_voltmeter_setting = 4;
    settings.m_num_journal_sheet_columns = 40;
    settings.m_data_precision = 5;
    settings.SetTeachingMode(0);
    settings.m_data_separator = 3;
    // Must lie in 1 to 10, or it would come back as 1.
    settings.m_graph_line_width = 7;
    // Any value but 100000 will do here; the reader turns that one into 300000.
    settings.m_max_display_length = 123456;
    settings.m_max_online_display_length = 654321;
    settings.m_language = 88;
    // The three start-up flags share one number in the block. This mix, with just the last one
    // set, is stored as 4.
    settings.m_show_tips_at_startup = false;
    settings.m_startup_option1 = false;
    settings.m_startup_option2 = true;
    settings.m_startup_tip_index = 17;
    settings.SetLastUsedHardware("Recorder 16/35 (serial 1234)");
    settings.m_analysis_button_index = 8;
    settings.m_metabolic_analysis_type = 1;
    settings.m_socket_server_port = 3000;

    CDisplaySettings back;
    EXPECT_EQ(ReadInto(back, Written(settings)), "");
    ExpectSameValues(back, settings);
    EXPECT_EQ(back.m_voltmeter_font1, settings.m_voltmeter_font1);
    EXPECT_EQ(back.m_voltmeter_font2, settings.m_voltmeter_font2);
    EXPECT_EQ(back.m_last_used_hardware, "Recorder 16/35 (serial 1234)");
    // The set that teaching mode 0 selects. In the block it is the bit text
    // 0011101000001110111011111, highest bit first.
    EXPECT_EQ(back.m_visible_functions.to_ulong(), 0x741DDFul);
}

TEST(DisplaySettings, TeachingSetsAreWrittenAsBitTexts)
{
    struct Case
    {
        int mode;
        const char* line;
    };
    const Case cases[] = {
        {0, "VISIBLE_FUNCTIONS: 25: 0011101000001110111011111\n"},
        {-1, "VISIBLE_FUNCTIONS: 25: 0000000000000000010001111\n"},
        {2, "VISIBLE_FUNCTIONS: 25: 1111111111111111111111111\n"},
    };
    for (const Case& c : cases) {
        CDisplaySettings settings;
        // A new record has every function visible, so the set is emptied first to show that
        // SetTeachingMode fills it.
        settings.m_visible_functions.reset();
        settings.SetTeachingMode(c.mode);
        EXPECT_NE(Written(settings).find(c.line), std::string::npos) << "mode " << c.mode;
    }
}

TEST(DisplaySettings, JournalColumnsBelowOneAreWrittenAsTenAndKept)
{
    CDisplaySettings settings;
    settings.m_num_journal_sheet_columns = 0;
    EXPECT_NE(Written(settings).find("NUM_COLUMN_IN_JOURNAL_SHEET: 10\n"), std::string::npos);
    // The correction stays in the record after writing, not just in the text.
    EXPECT_EQ(settings.m_num_journal_sheet_columns, 10);
}

TEST(DisplaySettings, WideFieldsAreWrittenThroughTheirLow32Bits)
{
    CDisplaySettings settings;
    // 0x100000005 is 2 to the power 32 plus 5, so its low 32 bits are 5 and the upper part is
    // lost.
    settings.m_startup_tip_index = 0x100000005L;
    settings.m_socket_server_port = -2;
    const std::string text = Written(settings);
    EXPECT_NE(text.find("STARTUP_TIP_INDEX: 5\n"), std::string::npos);
    // The low 32 bits are taken as a signed number; unsigned, they would read 4294967294.
    EXPECT_NE(text.find("SOCKET_SERVER_PORT: -2\n"), std::string::npos);
}

TEST(DisplaySettings, ReadingRules)
{
    using Check = std::function<void(const CDisplaySettings&)>;
    struct Case
    {
        const char* name;
        const char* lines;
        Check check;
    };
    // Each row gives the lines between the begin and end keywords and checks the record they
    // leave. Among the rows without room for a note, colour components keep their low 8 bits, so
    // 300 becomes 44 and -1 becomes 255. Bit texts are aligned to the right, so 101 is 5, and
    // characters past the 25th are dropped. One character other than 0 or 1 rejects the whole bit
    // text, and the set stays full.
    const Case cases[] = {
        {"old display length", "MAX_DISPLAY_LENGTH: 100000\nMAX_ONLINE_DISPLAY_LENGTH: 100000\n",
         [](const CDisplaySettings& s) {
             // Exactly 100000 is replaced under this key, while the online length keeps the same
             // number.
             EXPECT_EQ(s.m_max_display_length, 300000);
             EXPECT_EQ(s.m_max_online_display_length, 100000);
         }},
        {"line width 0", "GRAPH_BACKGROUND: 1: 2: 3: 0:\n",
         [](const CDisplaySettings& s) {
             EXPECT_EQ(s.m_graph_line_width, 1);
             EXPECT_EQ(s.m_graph_background_color, CZvoColour(1, 2, 3));
         }},
        {"line width 11", "GRAPH_BACKGROUND: 1: 2: 3: 11:\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_graph_line_width, 1); }},
        {"line width 10", "GRAPH_BACKGROUND: 1: 2: 3: 10:\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_graph_line_width, 10); }},
        {"line width absent", "GRAPH_BACKGROUND: 1: 2: 3:\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_graph_line_width, 1); }},
        {"grid without minor counts", "GRID: 210: 210: 210: 7: 7:\n",
         [](const CDisplaySettings& s) {
             // 7 in the line means 8 divisions. Minor counts that are absent end as 2 and 0.
             EXPECT_EQ(s.m_num_divisions, 8);
             EXPECT_EQ(s.m_num_time_divisions, 8);
             EXPECT_EQ(s.m_num_minor_divisions, 2);
             EXPECT_EQ(s.m_num_minor_time_divisions, 0);
         }},
        {"grid in full", "GRID: 1: 2: 3: 4: 9: 5: 6:\n",
         [](const CDisplaySettings& s) {
             // Only the two major counts gain one, 4 to 5 and 9 to 10; the minor counts 5 and 6
             // are taken as they stand.
             EXPECT_EQ(s.m_num_divisions, 5);
             EXPECT_EQ(s.m_num_time_divisions, 10);
             EXPECT_EQ(s.m_num_minor_divisions, 5);
             EXPECT_EQ(s.m_num_minor_time_divisions, 6);
         }},
        {"grid counts at the top of int's range keep theirs (found by fuzzing)",
         "GRID: 1: 2: 3: 99999999999: 2147483647:\n",
         [](const CDisplaySettings& s) {
             // The first number is limited to 2147483647 while being parsed. Adding one to that
             // would overflow an int, so both counts keep their 8.
             EXPECT_EQ(s.m_num_divisions, 8);
             EXPECT_EQ(s.m_num_time_divisions, 8);
         }},
        {"grid counts just below the top", "GRID: 1: 2: 3: 2147483646: -1:\n",
         [](const CDisplaySettings& s) {
             // The largest count that can still take the added one. At the other end -1 is
             // accepted and gives 0.
             EXPECT_EQ(s.m_num_divisions, 2147483647);
             EXPECT_EQ(s.m_num_time_divisions, 0);
         }},
        {"cursor without click width", "MAIN_CURSOR: 1: 2: 3: 4:\n",
         [](const CDisplaySettings& s) {
             EXPECT_EQ(s.m_cursor_width, 4);
             EXPECT_EQ(s.m_cursor_click_width, 5);
         }},
        {"colour components wrap to 8 bits", "RAW_CH_BAR: 300: 256: -1:\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_raw_ch_bar_color, CZvoColour(44, 0, 255)); }},
        {"missing and non-numeric components keep theirs", "COMP_CH_BAR: x: 7\nDIN_CH_BAR: 1:\n",
         [](const CDisplaySettings& s) {
             // Components are handled one by one: x leaves the first at 200, 7 replaces the
             // second, and the missing third stays at 200.
             EXPECT_EQ(s.m_comp_ch_bar_color, CZvoColour(200, 7, 200));
             EXPECT_EQ(s.m_din_ch_bar_color, CZvoColour(1, 120, 255));
         }},
        {"non-numeric numbers keep the field", "DATA_PRECISION: three\nLANGUAGE: x4\nSOCKET_SERVER_PORT:\n",
         [](const CDisplaySettings& s) {
             // Text that does not start with a number leaves the default, even when a digit
             // follows, as in x4. An empty value does the same.
             EXPECT_EQ(s.m_data_precision, 3);
             EXPECT_EQ(s.m_language, 1);
             EXPECT_EQ(s.m_socket_server_port, 0);
         }},
        {"a number's trailing text is ignored", "LANGUAGE: 4x\nDATA_PRECISION: 99999999999\n",
         [](const CDisplaySettings& s) {
             EXPECT_EQ(s.m_language, 4);
             // A number too large for an int is limited to the largest one, not wrapped.
             EXPECT_EQ(s.m_data_precision, 2147483647);
         }},
        {"blanks and signs", "DATA_PRECISION:   +6  \nDISPLAY_SCALING: -125\n",
         [](const CDisplaySettings& s) {
             EXPECT_EQ(s.m_data_precision, 6);
             EXPECT_EQ(s.m_display_scaling, -125);
         }},
        {"journal columns 0", "NUM_COLUMN_IN_JOURNAL_SHEET: 0\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_num_journal_sheet_columns, 10); }},
        {"journal columns absent", "", [](const CDisplaySettings& s) { EXPECT_EQ(s.m_num_journal_sheet_columns, 10); }},
        {"short bit text", "VISIBLE_FUNCTIONS: 25: 101\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_visible_functions.to_ulong(), 5ul); }},
        {"long bit text takes its first 25", "VISIBLE_FUNCTIONS: 25: 00000000000000000000000011111\n",
         [](const CDisplaySettings& s) { EXPECT_EQ(s.m_visible_functions.to_ulong(), 1ul); }},
        {"bit text of other characters", "VISIBLE_FUNCTIONS: 25: 10x1\n",
         [](const CDisplaySettings& s) { EXPECT_TRUE(s.m_visible_functions.all()); }},
        {"start-up options", "STARTUP_DISPLAY_OPTIONS: 4\n",
         [](const CDisplaySettings& s) {
             // The flags are separate bits, so 4 sets the second option and clears the other two.
             EXPECT_FALSE(s.m_show_tips_at_startup);
             EXPECT_FALSE(s.m_startup_option1);
             EXPECT_TRUE(s.m_startup_option2);
         }},
        {"meter fonts", "VOLTMETER: 3:   Serif 9: Sans Bold 14:\n",
         [](const CDisplaySettings& s) {
             EXPECT_EQ(s.m_voltmeter_setting, 3);
             // The line holds the second font before the first, and blanks before a font
             // description are dropped.
             EXPECT_EQ(s.m_voltmeter_font2.GetNativeFontInfoDesc(), "Serif 9");
             EXPECT_EQ(s.m_voltmeter_font1.GetNativeFontInfoDesc(), "Sans Bold 14");
         }},
        {"keys out of order, unknown lines skipped", "HELLO: 1\nLANGUAGE: 9\n\nRAW_CH_BAR: 1: 1: 1:\n",
         [](const CDisplaySettings& s) {
             EXPECT_EQ(s.m_language, 9);
             EXPECT_EQ(s.m_raw_ch_bar_color, CZvoColour(1, 1, 1));
         }},
        {"hardware name holding a key", "LAST_USED_HARDWARE: GRID unit: rev 2\n",
         [](const CDisplaySettings& s) {
             // A key counts only at the start of a line. Were GRID matched inside the name, the
             // grid colour and counts checked below could change.
             EXPECT_EQ(s.m_last_used_hardware, "GRID unit: rev 2");
             EXPECT_EQ(s.m_grid_color, CZvoColour(210, 210, 210));
             EXPECT_EQ(s.m_num_divisions, 8);
         }},
        {"hardware name holding the end keyword", "LAST_USED_HARDWARE: END_DISPLAY_SETTINGS\nLANGUAGE: 5\n",
         [](const CDisplaySettings& s) {
             // The end keyword too counts only at the start of a line; otherwise reading would
             // stop here and the language would stay 1.
             EXPECT_EQ(s.m_last_used_hardware, "END_DISPLAY_SETTINGS");
             EXPECT_EQ(s.m_language, 5);
         }},
        {"carriage-return line ends", "LANGUAGE: 5\r\nDATA_SEPARATOR: 2\rDATA_PRECISION: 1\r\n",
         [](const CDisplaySettings& s) {
             // CR LF, a lone CR and a lone LF each end a line.
             EXPECT_EQ(s.m_language, 5);
             EXPECT_EQ(s.m_data_separator, 2);
             EXPECT_EQ(s.m_data_precision, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that fields its lines do not mention hold the defaults.
        CDisplaySettings settings;
        const std::string block = std::string("BEGIN_DISPLAY_SETTINGS\n") + c.lines + "END_DISPLAY_SETTINGS\n";
        EXPECT_EQ(ReadInto(settings, block), "");
        c.check(settings);
    }
}

// Reading into a record already in use is not a full replacement: the division counts, separator,
// line width, visible functions and hardware name survive unless the block names them. Code that
// needs a clean result has to start from a new record.
TEST(DisplaySettings, ReadingResetsWhatResetCoversAndKeepsTheRest)
{
    CDisplaySettings settings;
    settings.m_cursor_width = 9;
    settings.m_data_precision = 7;
    settings.m_voltmeter_font1.SetNativeFontInfo("Serif 8");
    settings.m_num_journal_sheet_columns = 33;
    settings.m_language = 44;
    settings.m_num_divisions = 3;
    settings.m_data_separator = 4;
    settings.m_graph_line_width = 6;
    settings.m_visible_functions.reset();
    settings.SetLastUsedHardware("Unit");
    settings.SetCurrentBackGroundColor(false);

    // Even a stream with no begin line resets the record, and ReadFile still returns 0, as
    // ReadInto expects.
    EXPECT_EQ(ReadInto(settings, ""), "");
    EXPECT_EQ(settings.m_cursor_width, 1);
    EXPECT_EQ(settings.m_data_precision, 3);
    EXPECT_TRUE(settings.m_voltmeter_font1.IsDefault());
    EXPECT_EQ(settings.m_num_journal_sheet_columns, 10);
    EXPECT_EQ(settings.m_language, 1);
    EXPECT_TRUE(settings.IsNormalBackgroundCurrent());
    // Reset leaves these alone, and so does an empty block.
    EXPECT_EQ(settings.m_num_divisions, 3);
    EXPECT_EQ(settings.m_data_separator, 4);
    EXPECT_EQ(settings.m_graph_line_width, 6);
    EXPECT_TRUE(settings.m_visible_functions.none());
    EXPECT_EQ(settings.m_last_used_hardware, "Unit");
}

TEST(DisplaySettings, LinesAfterTheEndStayForTheNextReader)
{
    CDisplaySettings settings;
    std::string bytes = Written(settings);
    // These lines stand for data of the next reader, which must find them whole, from the first
    // character.
    bytes += "C:/Users/lab\nsecond path\n";
    CDisplaySettings back;
    EXPECT_EQ(ReadInto(back, bytes), "C:/Users/lab\nsecond path\n");

    // The same with CR LF line ends, where the reader looks one character ahead.
    std::string crlf = "BEGIN_DISPLAY_SETTINGS\r\nLANGUAGE: 3\r\nEND_DISPLAY_SETTINGS\r\nnext\r\n";
    // The LF after the end line's CR belongs to that line and must be consumed, or the rest would
    // start with a stray line break.
    EXPECT_EQ(ReadInto(back, crlf), "next\r\n");
    EXPECT_EQ(back.m_language, 3);
}

TEST(DisplaySettings, AStreamEndingBeforeTheEndLineKeepsWhatWasRead)
{
    CDisplaySettings settings;
    // The last line has neither a line end nor an end keyword after it, yet its value is taken and
    // the call succeeds.
    EXPECT_EQ(ReadInto(settings, "BEGIN_DISPLAY_SETTINGS\nLANGUAGE: 12\nDATA_PRECISION: 2"), "");
    EXPECT_EQ(settings.m_language, 12);
    EXPECT_EQ(settings.m_data_precision, 2);
}

TEST(DisplaySettings, CopiesLeaveTheBackgroundSelectionOut)
{
    CDisplaySettings source;
    source.SetCurrentBackGroundColor(false);
    source.m_data_precision = 6;
    // With the selection off, the current background is the disabled one, 240 in each component.
    EXPECT_EQ(source.GetCurrentBackGroundColor(), CZvoColour(240, 240, 240));

    const CDisplaySettings copy(source);
    // A copy made by construction starts with the normal background selected, whatever the source
    // had selected.
    EXPECT_TRUE(copy.IsNormalBackgroundCurrent());
    EXPECT_EQ(copy.m_data_precision, 6);

    CDisplaySettings target;
    target = source;
    EXPECT_TRUE(target.IsNormalBackgroundCurrent());
    target.SetCurrentBackGroundColor(false);
    CDisplaySettings plain;
    target = plain;
    // Assignment leaves the target's own selection alone: plain has the normal background
    // selected, but target keeps the other one while its precision goes back to 3.
    EXPECT_FALSE(target.IsNormalBackgroundCurrent());
    EXPECT_EQ(target.m_data_precision, 3);

    const CDisplaySettings& same = target;
    target = same; // self-assignment changes nothing
    EXPECT_FALSE(target.IsNormalBackgroundCurrent());
}

TEST(DisplaySettings, AHardwareNameStaysOnItsLine)
{
    CDisplaySettings settings;
    // Written as it is, the second half would be read back as a key line and set the precision to
    // 9. The line break turns into a blank instead, so the text stays part of the name.
    settings.SetLastUsedHardware("Unit\nDATA_PRECISION: 9");
    CDisplaySettings back;
    ReadInto(back, Written(settings));
    EXPECT_EQ(back.m_data_precision, 3);
    EXPECT_EQ(back.m_last_used_hardware, "Unit DATA_PRECISION: 9");
}
