/*
 * Checks that a channel mode survives the trip through its one-line, colon-separated text record,
 * and that damaged or older lines are read predictably. Most tests write a mode to text, strip the
 * line end, read the line into a mode holding other values and compare the two field by field.
 * Starting from other values exposes fields the reader left untouched. The last test covers
 * construction from a driver record, the conversion of filter values and assignment.
 */
#include "CChannelMode.h"
#include "ChannelModeExpect.h"
#include "ZvoRecordText.h"

#include <wx/mstream.h>

#include <string>

namespace {

using zvotest::ExpectSameMode;

// The two filter values follow the mode number, and -1 is what a mode holds when no filter was
// given. The mode type comes last, after the name, with no blank before it.
const char* const DEFAULT_LINE = "    CHANNEL_MODE_SETTING_v2: 5.0000000000000000: -5.0000000000000000: "
                                 "5.0000000000000000: 65535.0000000000000000: -5.0000000000000000: "
                                 "0.0000000000000000: 1: -1: -1: 0: 0: Volts: Record:0:\n";

CChannelMode DefaultMode()
{
    return CChannelMode(5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxT("Volts"), wxT("Record"), 0u);
}

// Serves as the state before a read: a leftover such as "BNC" or mode type 9 shows that the reader
// did not reach that field.
CChannelMode OtherMode()
{
    CChannelMode mode(10.0f, -10.0f, 10.0f, 65535.0f, -10.0f, 0.0f, 7, wxT("mV"), wxT("BNC"), 3u);
    mode.SetFilterAndOptions(300.0f, 20.0f, 9u);
    mode.m_mode_type = 9;
    return mode;
}

// The line without its line end, as a record reader hands it over.
wxString LineOf(const CChannelMode& mode)
{
    std::string text = zvotest::WrittenText(mode);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return wxString::FromUTF8(text.c_str());
}

TEST(ChannelMode, DefaultLineIsGoldenAndReadsBack)
{
    // The text must be the same under whichever numeric locale is active, since a decimal comma
    // would change the record.
    zvotest::InEachNumericLocale([](const char* locale) {
        const CChannelMode def = DefaultMode();
        EXPECT_EQ(zvotest::WrittenText(def), DEFAULT_LINE) << locale;
        CChannelMode read = OtherMode();
        EXPECT_TRUE(read.ReadHeader(LineOf(def)));
        ExpectSameMode(read, def);
    });
}

TEST(ChannelMode, ExtremeValuesRoundTrip)
{
    zvotest::InEachNumericLocale([](const char*) {
        CChannelMode mode(-0.001f, 4.343f, 1e-6f, -32768.0f, 2.5f, 1e7f, -12, wxT("cmH2O"), wxT("  Spirometer"),
                          4294967295u);
        mode.SetFilterAndOptions(-1.0f, 1500.9f, 4294967295u);
        mode.m_mode_type = 42;
        const std::string text = zvotest::WrittenText(mode);
        // Sixteen decimals show the float nearest to -0.001 rather than -0.001 itself. That is
        // enough digits for the reader to get back the identical float, even for 1e-6.
        EXPECT_NE(text.find("-0.0010000000474975: 4.3429999351501465"), std::string::npos);
        EXPECT_NE(text.find(": 4294967295: 4294967295: cmH2O:   Spirometer:42:"), std::string::npos);
        CChannelMode read;
        ASSERT_TRUE(read.ReadHeader(LineOf(mode)));
        mode.m_name = wxT("Spirometer"); // leading blanks are not kept
        ExpectSameMode(read, mode);
    });
}

TEST(ChannelMode, ShortAndOlderLines)
{
    const CChannelMode def = DefaultMode();
    wxString line = LineOf(def);

    // The older tag is accepted too, but its mode type is not taken, so the 9 from before the read
    // survives. It is then set to 0 to let the full comparison cover the remaining fields.
    CChannelMode older = OtherMode();
    wxString old_line(line);
    old_line.Replace(wxT("CHANNEL_MODE_SETTING_v2"), wxT("CHANNEL_MODE_SETTING"));
    EXPECT_TRUE(older.ReadHeader(old_line));
    EXPECT_EQ(older.m_mode_type, 9); // the older line has no mode type
    older.m_mode_type = 0;
    ExpectSameMode(older, def);

    // The line is cut just before the name. Reading fails, but fields ahead of the cut are already
    // stored: the unit is "Volts" while name and mode type keep their old values.
    CChannelMode cut = OtherMode();
    EXPECT_FALSE(cut.ReadHeader(line.Left(line.Find(wxT(" Record")))));
    EXPECT_EQ(cut.m_unit, wxT("Volts"));
    EXPECT_EQ(cut.m_name, wxT("BNC"));
    EXPECT_EQ(cut.m_mode_type, 9);

    CChannelMode empty = OtherMode();
    EXPECT_FALSE(empty.ReadHeader(wxString()));
    ExpectSameMode(empty, OtherMode());

    // Numbers are read leniently: text without a leading number gives 0, "-3x" gives -3, "+4"
    // gives 4 and "1.5e2" gives 150. None of this makes the read fail.
    CChannelMode odd = OtherMode();
    EXPECT_TRUE(odd.ReadHeader(wxT("CHANNEL_MODE_SETTING_v2: x: : 1.5e2: 7: 8: 9: abc: -3x: +4: 5: 6: u: n:-8")));
    EXPECT_EQ(odd.m_range_max, 0.0f);
    EXPECT_EQ(odd.m_unit_value1, 150.0f);
    EXPECT_EQ(odd.m_mode_number, 0);
    EXPECT_EQ(odd.m_hp_filter, -3);
    EXPECT_EQ(odd.m_lp_filter, 4);
    EXPECT_EQ(odd.m_mode_type, -8);
}

// A colon or a line break in the unit or the name would move every later field.
TEST(ChannelMode, ColonsAndLineBreaksInTextsAreWrittenAsBlanks)
{
    CChannelMode mode = DefaultMode();
    mode.m_unit = wxT("m:s");
    mode.m_name = wxT("Gain\n10:1");
    mode.m_mode_type = 4;
    const std::string text = zvotest::WrittenText(mode);
    EXPECT_NE(text.find(": m s: Gain 10 1:4:\n"), std::string::npos);
    // The only line break is the one ending the record, so the break inside the name did not split
    // it.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    CChannelMode read;
    ASSERT_TRUE(read.ReadHeader(LineOf(mode)));
    EXPECT_EQ(read.m_unit, wxT("m s"));
    EXPECT_EQ(read.m_name, wxT("Gain 10 1"));
    EXPECT_EQ(read.m_mode_type, 4);
}

TEST(ChannelMode, ConstructionFromDriverRecordAndFilterSettings)
{
    // The driver record carries no filters, options or mode type, so these take their defaults of
    // -1, -1, 0 and 0.
    const Channel_Mode plain = {2.0f, -2.0f, 2.0f, 4095.0f, -2.0f, 0.0f, 3, wxT("V"), wxT("Low"), 17u};
    CChannelMode mode(plain);
    EXPECT_EQ(mode.m_raw_value1, 4095.0f);
    EXPECT_EQ(mode.m_name, wxT("Low"));
    EXPECT_EQ(mode.m_usb_code, 17u);
    EXPECT_EQ(mode.m_hp_filter, -1);
    EXPECT_EQ(mode.m_lp_filter, -1);
    EXPECT_EQ(mode.m_options, 0u);
    EXPECT_EQ(mode.m_mode_type, 0);
    // Fractions are cut toward zero: 1500.9 becomes 1500 and -2.7 becomes -2, not -3.
    mode.SetFilterAndOptions(1500.9f, -2.7f, 5u);
    EXPECT_EQ(mode.m_hp_filter, 1500);
    EXPECT_EQ(mode.m_lp_filter, -2);
    EXPECT_EQ(mode.m_options, 5u);
    // Values beyond the int range stop at its ends. A plain cast of 1e20 to int would be undefined
    // behaviour.
    mode.SetFilterAndOptions(1e20f, -1e20f, 0u);
    EXPECT_EQ(mode.m_hp_filter, 2147483647);
    EXPECT_EQ(mode.m_lp_filter, -2147483647 - 1);
    CChannelMode copy = OtherMode();
    copy.assign(copy);
    ExpectSameMode(copy, OtherMode());
    copy = mode;
    ExpectSameMode(copy, mode);
}

} // namespace
