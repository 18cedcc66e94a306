/*
 * Converts fonts between the toolkit's wxFont and the plain CZvoFont value and checks that nothing
 * is lost. The meter fonts also travel through the text block that the display settings write and
 * read, where an empty description must come back as the default font.
 */
#include <gtest/gtest.h>
#include "CDisplaySettings.h"
#include "ZvoFontConversion.h"

#include <wx/mstream.h>

#include <string>

namespace {

// The stream reads the string's buffer in place, so bytes must stay alive until ReadFile returns.
void ReadBlock(CDisplaySettings& settings, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    settings.ReadFile(in);
}

} // namespace

TEST(ZvoFontConversion, TheDefaultValueIsTheProgramsDefaultFont)
{
    const wxFont font = ToWxFont(CZvoFont());
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());
    EXPECT_EQ(font, ZvoDefaultFont());
}

// A meter font chosen in the toolkit goes through the VOLTMETER line and back unchanged.
TEST(ZvoFontConversion, AMeterFontSurvivesTheDisplaySettingsBlock)
{
    const wxFont chosen(9, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, true);
    const wxFont other(20, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    CDisplaySettings settings;
    settings.m_voltmeter_font1 = ToZvoFont(chosen);
    settings.m_voltmeter_font2 = ToZvoFont(other);
    // Colons separate the fields of the VOLTMETER line, so one inside a description would cut it
    // short on reading.
    EXPECT_EQ(settings.m_voltmeter_font1.GetNativeFontInfoDesc().Find(':'), wxNOT_FOUND);

    wxMemoryOutputStream out;
    settings.WriteFile(out);
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    out.CopyTo(&bytes[0], size);

    CDisplaySettings back;
    ReadBlock(back, bytes);
    EXPECT_EQ(ToWxFont(back.m_voltmeter_font1), chosen);
    EXPECT_EQ(ToWxFont(back.m_voltmeter_font2), other);
}

TEST(ZvoFontConversion, AnEmptyDescriptionOnTheMeterLineGivesTheDefaultFont)
{
    CDisplaySettings settings;
    // A font other than the default goes in first, so the default expected below has to come from
    // the empty field.
    settings.m_voltmeter_font1 = ToZvoFont(wxFont(8, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    ReadBlock(settings, "BEGIN_DISPLAY_SETTINGS\nVOLTMETER: 1: : :\nEND_DISPLAY_SETTINGS\n");
    EXPECT_EQ(ToWxFont(settings.m_voltmeter_font1), ZvoDefaultFont());
    EXPECT_EQ(ToWxFont(settings.m_voltmeter_font2), ZvoDefaultFont());
}
