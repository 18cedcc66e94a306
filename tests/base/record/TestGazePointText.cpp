// The eye-tracker record's text form written and read back, both sample layouts, both start
// time forms, damaged lines, texts with the separator in them, the progress of long
// readings, and the shared settings over several blocks.
#include "CGazePointData.h"
#include "CProgressSink.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Holds helpers without state, so a test makes as many records as it needs and passes them through
// text in memory.
class GazeText : public ::testing::Test
{
protected:
    // Takes the record by plain reference because WriteFile changes it: a record read in the first
    // layout is in the second one afterwards.
    static std::string Written(CGazePointData& record)
    {
        wxMemoryOutputStream out;
        EXPECT_EQ(record.WriteFile(out), 0);
        std::string bytes(out.GetSize(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }
    static void Read(CGazePointData& record, const std::string& text, CProgressSink* progress = nullptr)
    {
        // The stream reads straight from the text's memory, so the text must outlive it. A result
        // of 0 is expected for damaged and empty texts as well; what was lost shows in the fields.
        wxMemoryInputStream in(text.data(), text.size());
        EXPECT_EQ(record.ReadFile(in, progress), 0);
    }
    // Fills just the fields that the second layout writes. The points are halves and quarters,
    // which a float holds exactly, and the time must be above 0 or the reader drops the line.
    static CEyeTrackingData Sample(float time, const char* user)
    {
        CEyeTrackingData d;
        d.m_time = time;
        d.m_fpog_x = 0.5f;
        d.m_fpog_y = 0.25f;
        d.m_fpog_start = 12.0f;
        d.m_fpog_duration = 0.5f;
        d.m_fpog_id = 7;
        d.m_fpog_valid = 1;
        d.m_bpog_x = 0.5f;
        d.m_bpog_y = 0.25f;
        d.m_bpog_valid = 1;
        d.m_user_data = wxString::FromUTF8(user);
        d.m_left_pupil = 3.2f;
        d.m_right_pupil = 3.4f;
        return d;
    }
};

// A piece counts as a line when a line feed ends it: "a\nb\n" gives two lines with no empty third,
// and a rest without a line feed is left out.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST_F(GazeText, ARecordIsWrittenLineByLineAndReadBackFieldByField)
{
    CGazePointData record;
    record.m_start_time = wxDateTime(1, wxDateTime::Apr, 2019, 13, 5, 7, 42);
    // The sizes are cut to whole numbers and not rounded: 1920.9 is written as 1920 and comes back
    // as 1920. The height stands before the width in the line.
    record.m_screen_width = 1920.9f;
    record.m_screen_height = 1080.2f;
    record.m_eyetracker_name = "GP3";
    record.m_eyetracker_api = "2.0";
    record.m_gaze_data = {Sample(12.5f, "IMAGE:10:20:/pics/a.jpg"), Sample(13.0f, "")};
    // This is the second of the four areas, so it is found in the second AOI line, index 15. The
    // values are the kind and then the two corners.
    record.UserSettings().m_aoi[1] = {2, 10, 20, 30, 40};
    record.UserSettings().m_show_fixations = false;
    const std::string text = Written(record);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[1], "STARTTIME^2019-04-01^13:05:07^042");
    EXPECT_EQ(lines[2], "SCREENSIZE^0^0^1080^1920^");
    EXPECT_EQ(lines[8], "USEREYETRACKERSETTING_GAZE_DURATION^3.0000000000000000^");
    // With the fixations off and the areas and the heat map on, the flags are written as the one
    // number 5.
    EXPECT_EQ(lines[13], "USEREYETRACKERSETTING_BOOL_VARIABLES^5^");
    EXPECT_EQ(lines[15], "USEREYETRACKERSETTING_AOI^2^10.0000000000000000^20.0000000000000000^30.0000000000000000^"
                         "40.0000000000000000^");
    EXPECT_EQ(lines[18], "END_GAZEPOINT_SETTINGS ");
    EXPECT_EQ(lines[19], "BEGIN_GAZEPOINTv2_DATA ");
    // The fixation point has five decimals, the other point four, and the times and pupils three.
    // The live log formats its lines in another way, so the two forms can't be compared as text.
    EXPECT_EQ(lines[20],
              "12.500^0.50000^0.25000^12.000^0.500^7^1^0.5000^0.2500^1^IMAGE:10:20:/pics/a.jpg^3.200^3.400^");
    EXPECT_EQ(lines[22], "END_GAZEPOINT_DATA ");

    CGazePointData back;
    Read(back, text);
    EXPECT_EQ(back.m_start_time, record.m_start_time);
    EXPECT_EQ(back.m_screen_width, 1920.0f);
    EXPECT_EQ(back.m_screen_height, 1080.0f);
    EXPECT_EQ(back.m_eyetracker_name, "GP3");
    EXPECT_EQ(back.m_eyetracker_api, "2.0");
    ASSERT_EQ(back.m_gaze_data.size(), 2u);
    const CEyeTrackingData& d = back.m_gaze_data[0];
    EXPECT_FLOAT_EQ(d.m_time, 12.5f);
    EXPECT_FLOAT_EQ(d.m_fpog_y, 0.25f);
    EXPECT_FLOAT_EQ(d.m_fpog_id, 7.0f);
    EXPECT_FLOAT_EQ(d.m_bpog_x, 0.5f);
    EXPECT_EQ(d.m_user_data, "IMAGE:10:20:/pics/a.jpg");
    EXPECT_FLOAT_EQ(d.m_right_pupil, 3.4f);
    // The empty user field still takes its place between two separators, so the pupils behind it
    // are not shifted.
    EXPECT_TRUE(back.m_gaze_data[1].m_user_data.empty());
    EXPECT_EQ(back.UserSettings().m_aoi[1].m_kind, 2);
    EXPECT_FLOAT_EQ(back.UserSettings().m_aoi[1].m_y2, 40.0f);
    EXPECT_FALSE(back.UserSettings().m_show_fixations);
    EXPECT_TRUE(back.UserSettings().m_show_heatmap);
}

TEST_F(GazeText, TextsWithTheSeparatorLineEndsOrBackslashesComeBackWhole)
{
    // The fourth text is backslash, caret, backslash, n, which looks like escaped text already; it
    // comes back right only if the backslash itself is escaped too.
    const char* texts[] = {"a^b", "line\nbreak\r", "back\\slash^", "\\^\\n", "IMAGE:1:2:C:\\pics\\x^y.jpg"};
    CGazePointData record;
    record.m_eyetracker_company = "A^B";
    for (const char* t : texts)
        record.m_gaze_data.push_back(Sample(1.0f, t));
    CGazePointData back;
    Read(back, Written(record));
    EXPECT_EQ(back.m_eyetracker_company, "A^B");
    // A raw line feed would break one sample over two lines and change this count, which the loop
    // below relies on.
    ASSERT_EQ(back.m_gaze_data.size(), std::size(texts));
    for (size_t k = 0; k < std::size(texts); ++k) {
        EXPECT_EQ(back.m_gaze_data[k].m_user_data, wxString::FromUTF8(texts[k])) << k;
        // The pupil stands behind the user text in the line, so a raw separator in the text would
        // push another piece into its place.
        EXPECT_FLOAT_EQ(back.m_gaze_data[k].m_left_pupil, 3.2f) << k;
    }
}

TEST_F(GazeText, TheFirstLayoutCarriesBothEyesAndTheBlinks)
{
    // The data line without "v2" selects the first layout. Its lines have 22 fields where the
    // second has 13: both eyes' points, three fields each, and three about blinks come on top.
    std::string text = "BEGIN_GAZEPOINT_SETTINGS\nEND_GAZEPOINT_SETTINGS \nBEGIN_GAZEPOINT_DATA \n";
    text += "2.5^0.1^0.2^2.0^0.3^4^1^0.11^0.21^1^0.12^0.22^0^0.13^0.23^1^9^0.2^14^USER TEXT^4.5^4.6^\n";
    text += "END_GAZEPOINT_DATA \n";
    CGazePointData record;
    Read(record, text);
    EXPECT_EQ(record.m_data_version, 1);
    ASSERT_EQ(record.m_gaze_data.size(), 1u);
    const CEyeTrackingData& d = record.m_gaze_data[0];
    EXPECT_FLOAT_EQ(d.m_lpog_x, 0.11f);
    // This is the thirteenth field, the one 0 among the valid flags, so an eye's group read one
    // place off would show here.
    EXPECT_FLOAT_EQ(d.m_rpog_valid, 0.0f);
    EXPECT_FLOAT_EQ(d.m_bpog_y, 0.23f);
    EXPECT_FLOAT_EQ(d.m_blink_id, 9.0f);
    EXPECT_FLOAT_EQ(d.m_blinks_per_minute, 14.0f);
    EXPECT_EQ(d.m_user_data, "USER TEXT");
    EXPECT_FLOAT_EQ(d.m_right_pupil, 4.6f);
    // Writing puts the record in the second layout.
    Written(record);
    // The second layout has no place for the eyes' own points and the blinks, so a text written
    // from here no longer carries them.
    EXPECT_EQ(record.m_data_version, 2);
}

TEST_F(GazeText, DamagedAndMissingLinesReadAsTheRecordCan)
{
    // Without the settings' end the reader stays in the settings, so the data line and its sample
    // are passed over, though the screen size is kept. Samples need the data's begin line but not
    // its end: "6^" counts even without a line feed. A time must be a number above 0, so of 0, -1,
    // nothing, x and 7 one sample remains. A screen line with too few fields changes nothing.
    const struct
    {
        const char* name;
        std::string text;
        size_t samples;
        float screen_width;
    } cases[] = {
        {"no settings end", "BEGIN_GAZEPOINT_SETTINGS\nSCREENSIZE^0^0^1080^1920^\nBEGIN_GAZEPOINTv2_DATA \n5^\n", 0,
         1920},
        {"no data begin", "SCREENSIZE^0^0^10^20^\nEND_GAZEPOINT_SETTINGS \n5^0.1^\n", 0, 20},
        {"no data end", "END_GAZEPOINT_SETTINGS \nBEGIN_GAZEPOINTv2_DATA \n5^0.1^\n6^", 2, 0},
        {"bad times", "END_GAZEPOINT_SETTINGS \nBEGIN_GAZEPOINTv2_DATA \n0^\n-1^\n^\nx^\n7^\nEND_GAZEPOINT_DATA \n", 1,
         0},
        {"short screen line", "SCREENSIZE^1^2^\nEND_GAZEPOINT_SETTINGS \n", 0, 0},
        {"empty input", "", 0, 0},
    };
    for (const auto& c : cases) {
        CGazePointData record;
        Read(record, c.text);
        EXPECT_EQ(record.m_gaze_data.size(), c.samples) << c.name;
        EXPECT_EQ(record.m_screen_width, c.screen_width) << c.name;
        EXPECT_EQ(record.m_data_version, 2) << c.name;
    }
}

TEST_F(GazeText, BothStartTimeFormsGiveTheSameTimeAndOnlyFourAreasCount)
{
    const wxDateTime want(1, wxDateTime::Apr, 2019, 13, 5, 7, 42);
    // The second form has two blanks between date and time and one before the milliseconds, where
    // the first has separators; the 42 milliseconds must survive in both.
    for (const char* line : {"STARTTIME^2019-04-01^13:05:07^042\n", "STARTTIME^2019-04-01  13:05:07 042^\n"}) {
        CGazePointData record;
        Read(record, std::string(line) + "END_GAZEPOINT_SETTINGS \n");
        EXPECT_EQ(record.m_start_time, want) << line;
    }
    std::string text;
    // Five area lines are read with k as their x1. The fourth area has to keep 4, so the fifth
    // line is dropped and does not land on it.
    for (int k = 1; k <= 5; ++k)
        text += "USEREYETRACKERSETTING_AOI^1^" + std::to_string(k) + "^0^0^0^\n";
    text += "USEREYETRACKERSETTING_BOOL_VARIABLES^5^\nEND_GAZEPOINT_SETTINGS \n";
    CGazePointData record;
    Read(record, text);
    EXPECT_FLOAT_EQ(record.UserSettings().m_aoi[3].m_x1, 4.0f);
    EXPECT_TRUE(record.UserSettings().m_show_aoi);
    EXPECT_FALSE(record.UserSettings().m_show_fixations);
    EXPECT_TRUE(record.UserSettings().m_show_heatmap);
    // A record without a start time writes none, and reading that keeps the time there was.
    CGazePointData timeless;
    const std::string written = Written(timeless);
    EXPECT_EQ(written.find("STARTTIME"), std::string::npos);
    CGazePointData kept;
    kept.m_start_time = want;
    Read(kept, written);
    EXPECT_EQ(kept.m_start_time, want);
}

// Keeps what the reader reports, in order, and does not ask it to stop, so a reading runs to its
// end.
class RecordingSink : public CProgressSink
{
public:
    void Start(const wxString&, int maximum) override { maxima.push_back(maximum); }
    void Step(int done) override { steps.push_back(done); }
    void Message(const wxString& text) override { messages.push_back(text); }
    bool Cancelled() const override { return false; }

    std::vector<int> maxima;
    std::vector<int> steps;
    std::vector<wxString> messages;
};

TEST_F(GazeText, LongReadingsReportEveryTenThousandLines)
{
    std::string text = "END_GAZEPOINT_SETTINGS \nBEGIN_GAZEPOINTv2_DATA \n";
    // The times start at 1.5 because a time of 0 would be dropped, and each line has the 13 fields
    // of the second layout, the user text being empty.
    for (int i = 1; i <= 25000; ++i)
        text += std::to_string(i) + ".5^0^0^0^0^0^1^0^0^1^^0^0^\n";
    RecordingSink sink;
    CGazePointData record;
    Read(record, text, &sink);
    EXPECT_EQ(record.m_gaze_data.size(), 25000u);
    // The step is the count of full ten thousands: 25000 lines give 1 and 2, and the last 5000
    // report nothing.
    EXPECT_EQ(sink.steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0], ": Count 10000");
    EXPECT_EQ(sink.messages[1], ": Count 20000");
}

TEST_F(GazeText, AChangeOfTheSharedSettingsReachesEveryBlock)
{
    const auto document = std::make_shared<UserEyeTrackingSettings>();
    CGazePointData first;
    CGazePointData second;
    first.ShareUserSettings(document);
    second.ShareUserSettings(document);
    // Asking uses the news up: a record answers true once for a change and false until the next.
    // What has been heard is kept per record, so first asking does not take the answer from
    // second.
    EXPECT_FALSE(first.HaveGazePointSettingsChanged());
    EXPECT_FALSE(second.HaveGazePointSettingsChanged());
    document->m_settings_changed = true;
    EXPECT_TRUE(first.HaveGazePointSettingsChanged());
    EXPECT_TRUE(second.HaveGazePointSettingsChanged());
    EXPECT_FALSE(first.HaveGazePointSettingsChanged());
    EXPECT_FALSE(second.HaveGazePointSettingsChanged());

    // Settings read for the document stay when a new block is made from another.
    Read(first, "USEREYETRACKERSETTING_TIME_OFFSET^2.5^\nEND_GAZEPOINT_SETTINGS \n");
    // Reading settings through first counts as a change for the others that share them. Asking
    // second here also means that it has heard of it before it is copied below.
    EXPECT_TRUE(second.HaveGazePointSettingsChanged());
    const CGazePointData third(second);
    CGazePointData fourth;
    // Assigning must share the settings just as the copy constructor does.
    fourth = second;
    // The cast gives both pointers one type, without which the braced list could not be deduced.
    for (const CGazePointData* made : {&third, static_cast<const CGazePointData*>(&fourth)})
        EXPECT_FLOAT_EQ(made->UserSettings().m_time_offset, 2.5f);
    CGazePointData copy(third);
    // A copy takes over what its source has already heard, so it has no news at its start.
    EXPECT_FALSE(copy.HaveGazePointSettingsChanged());
    // A new document brings the defaults back, and every record hears of it.
    first.ResetUserSettings();
    // The reset writes the defaults into the shared object and does not put a new one in its
    // place; otherwise document would still hold 2.5 and the other records would hear nothing.
    EXPECT_FLOAT_EQ(document->m_time_offset, 0.0f);
    EXPECT_TRUE(copy.HaveGazePointSettingsChanged());
    EXPECT_TRUE(fourth.HaveGazePointSettingsChanged());
}

// The records of two documents answer each to their own document's settings: reading one
// document's gaze entry, or a change there, leaves the other's as they were.
TEST_F(GazeText, TwoDocumentsKeepTheirOwnSettings)
{
    const auto first_document = std::make_shared<UserEyeTrackingSettings>();
    const auto second_document = std::make_shared<UserEyeTrackingSettings>();
    CGazePointData first;
    CGazePointData second;
    first.ShareUserSettings(first_document);
    second.ShareUserSettings(second_document);
    // The settings lines go into the object that first was given, so they must be shared before
    // the reading.
    Read(first, "USEREYETRACKERSETTING_TIME_OFFSET^2.5^\nUSEREYETRACKERSETTING_AOI^2^1^2^3^4^\n"
                "END_GAZEPOINT_SETTINGS \n");
    EXPECT_FLOAT_EQ(first_document->m_time_offset, 2.5f);
    EXPECT_EQ(first_document->m_aoi[0].m_kind, 2);
    EXPECT_FLOAT_EQ(second_document->m_time_offset, 0.0f);
    EXPECT_EQ(second_document->m_aoi[0].m_kind, 0);
    EXPECT_TRUE(first.HaveGazePointSettingsChanged());
    EXPECT_FALSE(second.HaveGazePointSettingsChanged());
    // Each writes its own document's settings.
    EXPECT_NE(Written(first).find("USEREYETRACKERSETTING_TIME_OFFSET^2.5000000000000000^"), std::string::npos);
    EXPECT_NE(Written(second).find("USEREYETRACKERSETTING_TIME_OFFSET^0.0000000000000000^"), std::string::npos);
    // Setting the flag by hand reaches only the records of this document; first has used up its
    // news above and stays silent.
    second_document->m_settings_changed = true;
    EXPECT_FALSE(first.HaveGazePointSettingsChanged());
    EXPECT_TRUE(second.HaveGazePointSettingsChanged());
}

} // namespace
