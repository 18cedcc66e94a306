// The eye-tracking display: the pure steps of a replay (sample period, target time,
// current sample, stimulus text, picture position and file, circles, gaze window, heat
// colouring) as tables, then the display's update and picture: outline, heat colours and
// alpha, circles, picture and areas of interest, "COLOR:" and its reset, the unmoved
// window, the recording state and the records it cannot show.
#include "SideDisplayTestSupport.h"

#include "../datamodule/DataModuleTestPeer.h"
#include "CzvoEyeTrackingDisplay.h"
#include "EyeTrackingReplay.h"
#include "ZvoHeatmap.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using charttest::PixelAt;
using sidedisplaytest::RenderPicture;
using sidedisplaytest::SideDisplayTest;

// Positions are fractions of the screen, times and durations are seconds. The fpog values drive
// the fixation circles and the bpog values the heat points, so a test can steer the two layers
// apart.
CEyeTrackingData GazeSample(float time, float fpog_x, float fpog_y, float duration, float id, float bpog_x,
                            float bpog_y, const char* user = "")
{
    CEyeTrackingData sample;
    sample.m_time = time;
    sample.m_fpog_x = fpog_x;
    sample.m_fpog_y = fpog_y;
    sample.m_fpog_duration = duration;
    sample.m_fpog_id = id;
    sample.m_bpog_x = bpog_x;
    sample.m_bpog_y = bpog_y;
    sample.m_user_data = wxString::FromUTF8(user);
    return sample;
}

// A smoothed line's pixels keep their pen's hue: a pixel within 2 of the point.
bool EyeInkNear(const wxImage& image, int x, int y, bool (*is_ink)(const wxColour&))
{
    // The bounds test comes before PixelAt in the condition, so points near the image's border
    // only search the part of the 5 by 5 square that exists.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < image.GetWidth() && y + dy < image.GetHeight() &&
                is_ink(PixelAt(image, x + dx, y + dy)))
                return true;
    return false;
}

// The margin of 80 over both other channels rejects white, grey and black, yet accepts a red line
// blended with its surroundings: half red on white is about (255, 128, 128), a lead of 127.
bool EyeReddish(const wxColour& c)
{
    return c.Red() > c.Green() + 80 && c.Red() > c.Blue() + 80;
}

// Mirror of EyeReddish for the outlines of the areas of interest. The picture colour (10, 200, 10)
// used below fails it, because green leads there.
bool EyeBluish(const wxColour& c)
{
    return c.Blue() > c.Red() + 80 && c.Blue() > c.Green() + 80;
}

// GetBottom and GetRight are the last row and column inside the rectangle, hence the "<=". Nothing
// is clipped here, so the area has to lie within the image.
int EyeDarkPixels(const wxImage& image, const wxRect& area)
{
    int count = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            count += charttest::IsDark(PixelAt(image, x, y)) ? 1 : 0;
    return count;
}

// For the steps that look at sample times only; all other values stay 0 and the user text stays
// empty.
std::vector<CEyeTrackingData> GazeTimes(std::initializer_list<float> times)
{
    std::vector<CEyeTrackingData> samples;
    for (float t : times)
        samples.push_back(GazeSample(t, 0, 0, 0, 0, 0, 0));
    return samples;
}

TEST(EyeTrackingReplay, SamplePeriodAndTargetTime)
{
    // The period is the gap between the first two samples in milliseconds. In the next case 5.0 to
    // 5.004 gives 4 ms, and the long gap before the third sample has no influence.
    EXPECT_NEAR(EyeTrackingSamplePeriod(GazeTimes({10.0f, 10.0f + 1.0f / 60})), 16.6667f, 1e-3f);
    EXPECT_NEAR(EyeTrackingSamplePeriod(GazeTimes({5.0f, 5.004f, 9.0f})), 4.0f, 1e-3f);
    // One sample has no gap to measure, so the period of 60 Hz is taken.
    EXPECT_FLOAT_EQ(EyeTrackingSamplePeriod(GazeTimes({5.0f})), 16.6667f);

    const wxDateTime block(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
    const wxDateTime tracker = block + wxTimeSpan::Milliseconds(2000);
    const std::vector<CEyeTrackingData> samples = GazeTimes({100.0f, 101.0f});
    struct Case
    {
        const char* name;
        float offset;
        wxDateTime tracker;
        wxDateTime block;
        double in_block;
        double target;
    };
    // The expected target is the first sample's time, minus the tracker's delay against the block,
    // minus the offset, plus the time in the block. First case: 100 - 2 - 0.5 + 5 = 102.5. A
    // tracker that started 2 s early has a delay of -2, which gives 100 + 2 = 102.
    const Case cases[] = {
        {"tracker started 2 s after the block", 0.5f, tracker, block, 5.0, 100.0 - 2.5 + 5.0},
        {"same start", 0.0f, block, block, 1.25, 101.25},
        {"tracker before the block", 0.0f, block, tracker, 0.0, 102.0},
        {"an unknown start counts as equal", 0.5f, wxDateTime(), block, 5.0, 104.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EyeTrackingTargetTime(samples, c.offset, c.tracker, c.block, c.in_block), c.target, 1e-9) << c.name;
}

TEST(EyeTrackingReplay, CurrentSampleIsTheFirstWhoseSuccessorIsNotEarlier)
{
    const std::vector<CEyeTrackingData> samples = GazeTimes({0.0f, 1.0f, 2.0f, 3.0f});
    // A successor at exactly the target time counts as not earlier: for 1.0, sample 1 already ends
    // the search and sample 0 is current, while 1.5 moves on to sample 1. Targets before the first
    // sample give 0 and targets past the end give the last index, 3.
    const struct
    {
        double target;
        size_t sample;
    } cases[] = {{-1.0, 0}, {0.5, 0}, {1.0, 0}, {1.5, 1}, {2.0, 1}, {3.0, 2}, {10.0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(EyeTrackingCurrentSample(samples, c.target), c.sample) << c.target;
    EXPECT_EQ(EyeTrackingCurrentSample(GazeTimes({7.0f}), 99.0), 0u);
    // An empty record gives 0 as well, which is no valid index there. A caller has to check for
    // samples before it uses the result.
    EXPECT_EQ(EyeTrackingCurrentSample({}, 1.0), 0u);
}

TEST(EyeTrackingReplay, StimulusTexts)
{
    // The limits that numbers too large for 32 bits are held to, in the text parser and in the
    // picture position alike.
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    struct Case
    {
        const char* text;
        CEyeStimulusText::Kind kind;
        int32_t x;
        int32_t y;
        const char* file;
        const char* colour;
    };
    // Numbers are read leniently: an empty or non-numeric field is 0, "12px" is 12, a leading
    // blank is skipped, and an oversized value stops at the limit instead of wrapping. A missing
    // file name leaves an empty string but keeps the kind IMAGE. A colour is only trimmed, not
    // interpreted, so "rgb(1, 2, 3)" keeps its commas.
    const Case cases[] = {
        {"IMAGE:100:200:scene.png", CEyeStimulusText::IMAGE, 100, 200, "scene.png", ""},
        {"IMAGE::abc:x.png", CEyeStimulusText::IMAGE, 0, 0, "x.png", ""},
        {"IMAGE:12px: 7", CEyeStimulusText::IMAGE, 12, 7, "", ""},
        {"IMAGE:99999999999:-99999999999:a.png", CEyeStimulusText::IMAGE, big, small, "a.png", ""},
        {"COLOR: red", CEyeStimulusText::COLOUR, 0, 0, "", "red"},
        {"COLOR:rgb(1, 2, 3)", CEyeStimulusText::COLOUR, 0, 0, "", "rgb(1, 2, 3)"},
        {"", CEyeStimulusText::NONE, 0, 0, "", ""},
        {"NOTE:hello", CEyeStimulusText::NONE, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CEyeStimulusText s = ParseEyeStimulusText(wxString::FromUTF8(c.text));
        EXPECT_EQ(s.m_kind, c.kind);
        EXPECT_EQ(s.m_x, c.x);
        EXPECT_EQ(s.m_y, c.y);
        EXPECT_EQ(s.m_file, wxString::FromUTF8(c.file));
        EXPECT_EQ(s.m_colour, wxString::FromUTF8(c.colour));
    }
    // The pixel is position * scale / 100 - origin, cut towards zero: 100 at 25 % with origin 10.5
    // is 14.5, so 14, and -3 at 25 % is -0.75, so 0 and not -1. Results beyond 32 bits are held at
    // the limits: the largest position at 400 % stays the largest.
    const struct
    {
        int32_t position;
        int32_t scale;
        float origin;
        int32_t pixels;
    } positions[] = {{100, 25, 0.0f, 25},     {200, 25, 0.0f, 50},       {100, 25, 10.5f, 14}, {-3, 25, 0.0f, 0},
                     {big, 400, -1e10f, big}, {small, 400, 0.0f, small}, {100, 25, -10.5f, 35}};
    for (const auto& p : positions)
        EXPECT_EQ(EyeTrackingPicturePosition(p.position, p.scale, p.origin), p.pixels) << p.position;
}

TEST(EyeTrackingReplay, PictureFilesAlongTheSearchPaths)
{
    zvotest::TempDir temp;
    const wxString first = temp.File("first"), second = temp.File("second");
    ASSERT_TRUE(wxFileName::Mkdir(first) && wxFileName::Mkdir(second));
    const wxString in_second = second + wxFILE_SEP_PATH + "scene.png";
    // A file of another name in the first folder, so a match there cannot come from the folder
    // merely holding something.
    const wxString elsewhere = first + wxFILE_SEP_PATH + "other.png";
    ASSERT_TRUE(wxFile().Create(in_second) && wxFile().Create(elsewhere));
    wxPathList folders;
    folders.Add(wxEmptyString);
    folders.Add(first);
    folders.Add(second);
    // A bare name is searched through the folders and comes back as the full path. The next two
    // checks cover full paths: an existing one is returned as it is, a missing one gives an empty
    // string, although its folder is in the list.
    EXPECT_EQ(EyeTrackingResolvePicture(folders, wxT("scene.png")), in_second);
    EXPECT_EQ(EyeTrackingResolvePicture(folders, in_second), in_second);
    EXPECT_EQ(EyeTrackingResolvePicture(folders, second + wxFILE_SEP_PATH + "missing.png"), wxString());
    EXPECT_EQ(EyeTrackingResolvePicture(folders, wxT("missing.png")), wxString());
    // An empty name must not resolve to one of the folders themselves.
    EXPECT_EQ(EyeTrackingResolvePicture(folders, wxEmptyString), wxString());
    EXPECT_EQ(EyeTrackingResolvePicture(wxPathList(), wxT("scene.png")), wxString());
}

TEST(EyeTrackingReplay, CirclesAndTheGazeWindow)
{
    // A fixation of 0.5 s with circle size 30: radius 15.
    const Cfixationcircle circle = EyeTrackingCircle(GazeSample(0, 0.5f, 0.25f, 0.5f, 7.9f, 0, 0), 1920, 1080, 25, 30);
    // 0.5 * 1920 at 25 % is 240; 0.25 * 1080 at 25 % is 67.5 and loses its fraction, as does the
    // id 7.9.
    EXPECT_EQ(circle.x, 240);
    EXPECT_EQ(circle.y, 67);
    EXPECT_EQ(circle.radius, 15);
    EXPECT_EQ(circle.number, 7);

    // Fixations 1, 1, 1, 2, 2, 2, 3, 3, 3 and the current sample in fixation 4, at 60 Hz;
    // fixation 2 lasted 0.15 s only.
    std::vector<CEyeTrackingData> samples;
    // The duration grows within a fixation, so a circle's radius tells which of its samples was
    // used. Fixation 3, for instance, has 0.2, 0.3 and 0.4 s.
    const float ids[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
    const float durations[] = {0.3f, 0.4f, 0.5f, 0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.1f};
    // Both x values rise with the index, so a result's x names its sample: the circles' x is 100 *
    // i and the heat points' x is 50 * i on a screen of 1000 at 100 %.
    for (int i = 0; i < 10; ++i)
        samples.push_back(GazeSample(i / 60.0f, 0.1f * i, 0.5f, durations[i], ids[i], 0.05f * i, 0.1f));
    UserEyeTrackingSettings settings;
    // Compared with the duration at a fixation's latest sample: 0.15 s for fixation 2 falls below
    // it, 0.4 s and 0.5 s for fixations 3 and 1 do not.
    settings.m_outlier_filter = 0.2f;
    CEyeGazeWindow window = EyeTrackingWalkWindow(samples, 9, settings, 1000, 1000, 100);
    // Each earlier fixation once, from its latest sample; fixation 2 is too short.
    ASSERT_EQ(window.m_circles.size(), 2u);
    // The walk runs backwards, so the newest fixation comes first. Its circle is from sample 8: x
    // 800, radius 0.4 * 30 = 12. Fixation 1 is from sample 2, x 200. Fixation 4 is missing because
    // the walk leaves out the current sample.
    EXPECT_EQ(window.m_circles[0].number, 3);
    EXPECT_EQ(window.m_circles[0].x, 800);
    EXPECT_EQ(window.m_circles[0].radius, 12);
    EXPECT_EQ(window.m_circles[1].number, 1);
    EXPECT_EQ(window.m_circles[1].x, 200);
    // Its gaze points still add heat: samples 8 down to 1, not 9 nor 0.
    ASSERT_EQ(window.m_heat_points.size(), 8u);
    EXPECT_EQ(window.m_heat_points.front(), std::make_pair(int64_t(400), int64_t(100)));
    EXPECT_EQ(window.m_heat_points.back(), std::make_pair(int64_t(50), int64_t(100)));

    // The window's length bounds the walk.
    settings.m_gaze_duration = 0.04f;
    // Samples 8 and 7 lie 16.7 and 33.3 ms before the current one; sample 6, at 50 ms, is outside
    // the 40 ms.
    EXPECT_EQ(EyeTrackingWalkWindow(samples, 9, settings, 1000, 1000, 100).m_heat_points.size(), 2u);
    // Nothing is walked for a current sample below 2.
    EXPECT_TRUE(EyeTrackingWalkWindow(samples, 1, settings, 1000, 1000, 100).m_heat_points.empty());
    EXPECT_TRUE(EyeTrackingWalkWindow(samples, 0, settings, 1000, 1000, 100).m_circles.empty());
}

TEST(EyeTrackingReplay, HeatColouring)
{
    // The number of sample periods that fit in the given milliseconds: 100 / 16.6667 = 6 stamps on
    // one spot reach full colour. A time of 0 gives 1, not 0, so the value remains usable as a
    // divisor.
    EXPECT_NEAR(EyeTrackingHeatSaturation(100, 16.6667f), 6.0f, 1e-4f);
    EXPECT_EQ(EyeTrackingHeatSaturation(0, 16.6667f), 1.0f);
    struct Case
    {
        const char* name;
        float saturation;
        std::vector<float> values;
        std::vector<int> entries;
        std::vector<int> alphas;
    };
    // A value is divided by the saturation and held at 1, then picks one of the entries 0 to 1024.
    // For 1 of 6 that is 1024 / 6 = 170.7, rounded to 171, while the alpha 255 / 6 = 42.5 becomes
    // 42. The value 12 is past saturation and ends on the last entry like 6.
    const Case cases[] = {
        {"six stamps saturate, one is a sixth",
         6.0f,
         {6.0f, 1.0f, 0.0f, 12.0f},
         {1024, 171, 0, 1024},
         {255, 42, 0, 255}},
        {"a saturation below 0 shows nothing", -6.0f, {6.0f, 1.0f}, {0, 0}, {0, 0}},
        {"not a number shows nothing", std::nanf(""), {6.0f}, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the map needs writable memory and the case is const.
        std::vector<float> values = c.values;
        heatmap_t map{values.data(), static_cast<unsigned>(values.size()), 1};
        // Filled with 99, a value no case expects as alpha, so a pixel the colouring skips is
        // noticed even where the expected alpha is 0.
        std::vector<unsigned char> rgb(3 * values.size(), 99), alpha(values.size(), 99);
        EyeTrackingColourHeat(map, c.saturation, *heatmap_cs_default, rgb.data(), alpha.data());
        for (size_t i = 0; i < values.size(); ++i) {
            // An entry takes four bytes in the scheme. Its first three are the colour; the alpha
            // is checked against the case's own table.
            const unsigned char* entry = heatmap_cs_default->colors + 4 * c.entries[i];
            EXPECT_EQ(rgb[3 * i], entry[0]) << i;
            EXPECT_EQ(rgb[3 * i + 1], entry[1]) << i;
            EXPECT_EQ(rgb[3 * i + 2], entry[2]) << i;
            EXPECT_EQ(alpha[i], c.alphas[i]) << i;
        }
    }
}

// A record of a 1920 by 1080 screen at 60 Hz; the display's window is 600 by 400.
class EyeTrackingTest : public SideDisplayTest
{
protected:
    void SetUp() override
    {
        SideDisplayTest::SetUp();
        m_record.m_screen_width = 1920;
        m_record.m_screen_height = 1080;
        m_record.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
        m_side.m_block_start = m_record.m_start_time;
        m_side.m_time_in_block = 100.0; // beyond the last sample: the current one is the last
        // The side display holds only a pointer to the fixture's record. A test that points it
        // elsewhere has to set it back before its own record goes away.
        m_side.m_gaze_record = &m_record;
        CDataModuleTestPeer::m_last_display_time(m_side.m_data_module) = 10.0;
    }
    void TearDown() override
    {
        // A test may have switched the data module to recording. The state is cleared before the
        // base class takes its turn.
        CDataModuleTestPeer::m_record(m_side.m_data_module) = 0;
        SideDisplayTest::TearDown();
    }
    CzvoEyeTrackingDisplay* Display()
    {
        // The host window is the parent and deletes the display with itself, so tests keep a plain
        // pointer.
        auto* display =
            new CzvoEyeTrackingDisplay(&m_side, m_host, 11197, wxNullBitmap, wxPoint(0, 0), wxSize(600, 400));
        display->SetBackgroundColour(*wxWHITE);
        // The display notes its default colour when constructed, before the line above changes the
        // background. It is set again here so that a colour reset leads back to white.
        display->m_default_colour = *wxWHITE;
        return display;
    }
    // Sample 0 adds no heat; samples 1 to 6 look at (0.25, 0.5), sample 7 at (0.75, 0.5),
    // sample 8 off the screen; the current sample 9 looks at the middle. Fixation 1 for
    // samples 0 to 6, 2 for 7 and 8, 3 for the current one.
    void HeatRecord(const char* current_user = "")
    {
        // The record is refilled in place, so a test can call this again with another text while
        // the display and the side display keep their pointers. The times do not change, so an
        // update has to be forced to notice the new content.
        std::vector<CEyeTrackingData>& s = m_record.m_gaze_data;
        s.clear();
        for (int i = 0; i <= 6; ++i)
            s.push_back(GazeSample(i / 60.0f, 0.1f, 0.9f, 0.1f + 0.05f * i, 1, i == 0 ? 0.5f : 0.25f, 0.5f));
        s.push_back(GazeSample(7 / 60.0f, 0.9f, 0.1f, 0.4f, 2, 0.75f, 0.5f));
        s.push_back(GazeSample(8 / 60.0f, 0.9f, 0.1f, 0.5f, 2, -0.5f, 0.5f));
        s.push_back(GazeSample(9 / 60.0f, 0.5f, 0.8f, 0.5f, 3, 0.5f, 0.5f, current_user));
    }
    static wxColour HeatPixel(const wxImage& image, int x, int y) { return PixelAt(image, x, y); }

    // Has to stay alive while a display points at its settings.
    CGazePointData m_record;
};

TEST_F(EyeTrackingTest, HeatMapCirclesAndOutline)
{
    HeatRecord();
    CzvoEyeTrackingDisplay* display = Display();
    display->UpdateDataIfNeeded(true);
    // Asked for the moment half the display time after the display start.
    EXPECT_EQ(m_side.m_gaze_offset, 5.0f);
    EXPECT_EQ(display->m_gaze_record, &m_record);
    EXPECT_EQ(display->m_eye_settings, &m_record.UserSettings());
    // 25 % of 1920 by 1080 is 480 by 270, which fits the window of 600 by 400, though 31 % would
    // fit too.
    EXPECT_EQ(display->m_scale, 25);
    EXPECT_EQ(display->m_screen_rect.width, 480.0f);
    EXPECT_EQ(display->m_screen_rect.height, 270.0f);
    const wxImage& heat = display->m_heat_image;
    ASSERT_TRUE(heat.IsOk());
    ASSERT_TRUE(heat.HasAlpha());
    EXPECT_EQ(heat.GetSize(), wxSize(480, 270));
    // Six samples under (120, 135): the last colour, opaque; one under (360, 135): a sixth.
    EXPECT_EQ(HeatPixel(heat, 120, 135), wxColour(158, 1, 66));
    EXPECT_EQ(heat.GetAlpha(120, 135), 255);
    // One stamp against a saturation of six: entry 171, as in the HeatColouring table.
    const unsigned char* sixth = heatmap_cs_default->colors + 4 * 171;
    EXPECT_EQ(HeatPixel(heat, 360, 135), wxColour(sixth[0], sixth[1], sixth[2]));
    EXPECT_EQ(heat.GetAlpha(360, 135), 42);
    // No heat from the current sample, sample 0 or the point off the screen.
    EXPECT_EQ(heat.GetAlpha(240, 135), 0);
    // Sample 8 looks at x = -0.5. Were it moved to the nearest edge instead of dropped, heat would
    // show up here.
    EXPECT_EQ(heat.GetAlpha(2, 135), 0);
    EXPECT_EQ(HeatPixel(heat, 240, 135), wxColour(0, 0, 0));

    // The current fixation and, from their latest samples, fixations 2 and 1.
    ASSERT_EQ(display->m_fixations.size(), 3u);
    // The current sample's own circle is put before those of the walk: 0.5 * 480 = 240, 0.8 * 270
    // = 216, and 0.5 s at circle size 30 gives radius 15.
    EXPECT_EQ(display->m_fixations[0].number, 3);
    EXPECT_EQ(display->m_fixations[0].x, 240);
    EXPECT_EQ(display->m_fixations[0].y, 216);
    EXPECT_EQ(display->m_fixations[0].radius, 15);
    EXPECT_EQ(display->m_fixations[1].number, 2);
    EXPECT_EQ(display->m_fixations[1].radius, 15);
    EXPECT_EQ(display->m_fixations[2].number, 1);
    // Fixation 1 lasted 0.1 + 0.05 * 6 = 0.4 s at its latest sample, so 0.4 * 30 = 12.
    EXPECT_EQ(display->m_fixations[2].radius, 12);

    const wxImage picture = RenderPicture(*display);
    sidedisplaytest::KeepPicture(picture, "eye_tracking_heat");
    EXPECT_EQ(PixelAt(picture, 120, 135), wxColour(158, 1, 66));
    // A sixth of the heat is mostly see-through.
    const wxColour faint = PixelAt(picture, 360, 135);
    EXPECT_NE(faint, *wxWHITE);
    // Even black at alpha 42 over white would leave about 213 in each channel, 639 together, so
    // the bound of 600 holds for whichever colour the scheme gives.
    EXPECT_GT(faint.Red() + faint.Green() + faint.Blue(), 600);
    // The green outline of the scaled screen (0, 0, 480, 270), the window beyond it bare.
    EXPECT_EQ(PixelAt(picture, 479, 100), wxColour(0, 255, 0));
    // Row 269 is the last one inside a height of 270: the outline lies within the scaled screen,
    // not around it.
    EXPECT_EQ(PixelAt(picture, 300, 269), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(picture, 0, 200), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(picture, 520, 100), *wxWHITE);
    EXPECT_EQ(PixelAt(picture, 300, 300), *wxWHITE);
    // The current fixation's red circle around (240, 216), radius 15, its number from the
    // circle's left edge 5 pixels above the centre.
    EXPECT_TRUE(EyeInkNear(picture, 225, 216, EyeReddish));
    EXPECT_TRUE(EyeInkNear(picture, 255, 216, EyeReddish));
    EXPECT_TRUE(EyeInkNear(picture, 240, 201, EyeReddish));
    // The circle is an outline only; its middle stays free of red.
    EXPECT_FALSE(EyeInkNear(picture, 240, 216, EyeReddish));
    EXPECT_GT(EyeDarkPixels(picture, wxRect(224, 209, 12, 16)), 0);
    // The same sized area above the circle holds no dark pixel, so those found before belong to
    // the number.
    EXPECT_EQ(EyeDarkPixels(picture, wxRect(224, 185, 12, 16)), 0);
}

TEST_F(EyeTrackingTest, SwitchedOffLayersAreNotDrawn)
{
    HeatRecord();
    CzvoEyeTrackingDisplay* display = Display();
    // Set after construction but before the update, since the settings are read through the record
    // when the display updates.
    m_record.UserSettings().m_show_heatmap = false;
    m_record.UserSettings().m_show_fixations = false;
    display->UpdateDataIfNeeded(true);
    // The image is made but not coloured, and neither layer is painted.
    ASSERT_TRUE(display->m_heat_image.IsOk());
    // This is where six samples would otherwise give full heat.
    EXPECT_EQ(display->m_heat_image.GetAlpha(120, 135), 0);
    const wxImage picture = RenderPicture(*display);
    EXPECT_EQ(PixelAt(picture, 120, 135), *wxWHITE);
    EXPECT_FALSE(EyeInkNear(picture, 255, 216, EyeReddish));
    EXPECT_EQ(PixelAt(picture, 479, 100), wxColour(0, 255, 0));
}

TEST_F(EyeTrackingTest, PictureAndAreasOfInterest)
{
    zvotest::TempDir folder;
    wxImage scene(400, 200);
    scene.SetRGB(wxRect(0, 0, 400, 200), 10, 200, 10);
    // Saving needs the PNG handler. It is looked up first, as another test in the same process may
    // have registered the handlers already.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // PNG is lossless, so the exact colour can be expected again after loading and scaling a plain
    // area.
    ASSERT_TRUE(scene.SaveFile(folder.File("scene.png"), wxBITMAP_TYPE_PNG));
    // The stimulus text carries a bare file name, which is found only through this search path.
    m_side.m_data_module.AddMediaSearchPath(folder.Path());
    HeatRecord("IMAGE:100:200:scene.png");
    UserEyeTrackingSettings& settings = m_record.UserSettings();
    // Without heat and circles the probed pixels can hold nothing but background, picture and the
    // outlines.
    settings.m_show_heatmap = false;
    settings.m_show_fixations = false;
    // The first number is the kind, 2 for a rectangle and 1 for a circle. Positions are in
    // unscaled pixels of the picture: the circle at (200, 100) with radius 40 lands at 25 + 50 =
    // 75 and 50 + 25 = 75, with radius 10.
    settings.m_aoi[0] = {2, 0, 0, 400, 200};
    settings.m_aoi[1] = {1, 200, 100, 40, 0};
    settings.m_aoi[2] = {7, 10, 10, 50, 50}; // no such kind
    CzvoEyeTrackingDisplay* display = Display();
    display->UpdateDataIfNeeded(true);
    EXPECT_EQ(display->m_picture_pos, wxPoint(25, 50));
    ASSERT_TRUE(display->m_stimulus.IsOk());
    EXPECT_EQ(display->m_stimulus.GetSize(), wxSize(100, 50));
    const wxImage picture = RenderPicture(*display);
    sidedisplaytest::KeepPicture(picture, "eye_tracking_picture");
    const wxColour scene_colour(10, 200, 10), blue(0, 0, 255);
    EXPECT_EQ(PixelAt(picture, 40, 60), scene_colour);
    // The picture's last pixel is (124, 99). Three pixels further in, the probe keeps clear of the
    // blue outline.
    EXPECT_EQ(PixelAt(picture, 124 - 3, 99 - 3), scene_colour);
    EXPECT_EQ(PixelAt(picture, 24, 60), *wxWHITE);
    EXPECT_EQ(PixelAt(picture, 130, 60), *wxWHITE);
    // The rectangle (0, 0, 400, 200) over the picture: (25, 50), 100 by 50.
    EXPECT_EQ(PixelAt(picture, 25, 70), blue);
    EXPECT_EQ(PixelAt(picture, 124, 70), blue);
    EXPECT_EQ(PixelAt(picture, 60, 50), blue);
    EXPECT_EQ(PixelAt(picture, 60, 99), blue);
    // The circle: centre (75, 75), radius 10.
    EXPECT_EQ(PixelAt(picture, 75, 75), scene_colour);
    EXPECT_TRUE(EyeInkNear(picture, 65, 75, EyeBluish));
    EXPECT_TRUE(EyeInkNear(picture, 75, 65, EyeBluish));
    EXPECT_TRUE(EyeInkNear(picture, 85, 75, EyeBluish));
    EXPECT_FALSE(EyeInkNear(picture, 75, 75, EyeBluish));

    // Without the picture file there is neither picture nor areas of interest.
    HeatRecord("IMAGE:100:200:missing.png");
    display->UpdateDataIfNeeded(true);
    // The picture of the previous update must be dropped, not kept until another one loads.
    EXPECT_FALSE(display->m_stimulus.IsOk());
    const wxImage bare = RenderPicture(*display);
    EXPECT_EQ(PixelAt(bare, 25, 70), *wxWHITE);
    EXPECT_EQ(PixelAt(bare, 40, 60), *wxWHITE);
}

TEST_F(EyeTrackingTest, ColourTextAndItsReset)
{
    HeatRecord("COLOR: red");
    CzvoEyeTrackingDisplay* display = Display();
    display->UpdateDataIfNeeded(true);
    EXPECT_EQ(display->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(display->m_background_colour, wxColour(255, 0, 0));
    // A point outside the scaled screen of 480 by 270: the colour fills the whole window, not just
    // the screen's area.
    EXPECT_EQ(PixelAt(RenderPicture(*display), 590, 390), wxColour(255, 0, 0));
    HeatRecord("COLOR:rgb(1, 2, 3)");
    display->UpdateDataIfNeeded(true);
    EXPECT_EQ(display->GetBackgroundColour(), wxColour(1, 2, 3));
    // A later sample without a stimulus text brings back the colour of construction.
    HeatRecord("");
    display->UpdateDataIfNeeded(true);
    EXPECT_EQ(display->GetBackgroundColour(), *wxWHITE);
    // The reset changes the window's background only. The member keeps the last colour from a
    // text, so it does not tell what is currently shown.
    EXPECT_EQ(display->m_background_colour, wxColour(1, 2, 3));
}

TEST_F(EyeTrackingTest, AnUnmovedWindowUpdatesNothing)
{
    HeatRecord();
    CzvoEyeTrackingDisplay* display = Display();
    // A new display starts out due for an update, and the first idle event carries it out. The
    // lookup counter in the side display shows whether an update went as far as asking for the
    // record.
    EXPECT_TRUE(display->m_needs_update);
    wxIdleEvent idle;
    display->GetEventHandler()->ProcessEvent(idle);
    EXPECT_FALSE(display->m_needs_update);
    EXPECT_EQ(m_side.m_gaze_lookups, 1);
    display->UpdateDataIfNeeded(false);
    display->GetEventHandler()->ProcessEvent(idle);
    EXPECT_EQ(m_side.m_gaze_lookups, 1);
    // A skipped update leaves the earlier results in place.
    EXPECT_EQ(display->m_fixations.size(), 3u);
    // A forced update, a moved start or a new display time look again.
    display->UpdateDataIfNeeded(true);
    EXPECT_EQ(m_side.m_gaze_lookups, 2);
    // Start and display time are changed one at a time, so each is shown to be enough to cause a
    // lookup.
    m_side.m_display_start = 4.0;
    display->UpdateDataIfNeeded(false);
    EXPECT_EQ(m_side.m_gaze_lookups, 3);
    EXPECT_EQ(display->m_last_display_start, 4.0);
    CDataModuleTestPeer::m_last_display_time(m_side.m_data_module) = 20.0;
    display->UpdateDataIfNeeded(false);
    EXPECT_EQ(m_side.m_gaze_lookups, 4);
    // Half of the new display time of 20. The start of 4.0 is not added to it.
    EXPECT_EQ(m_side.m_gaze_offset, 10.0f);
    display->UpdateDataIfNeeded(false);
    EXPECT_EQ(m_side.m_gaze_lookups, 4);
}

TEST_F(EyeTrackingTest, WhileRecordingTheLastSampleAlone)
{
    HeatRecord();
    // The current sample would be the first without a recording.
    m_side.m_time_in_block = -5.0;
    CDataModuleTestPeer::m_record(m_side.m_data_module) = CDataModule::RECORD_LIVE;
    CzvoEyeTrackingDisplay* display = Display();
    display->UpdateDataIfNeeded(false);
    display->UpdateDataIfNeeded(false);
    // Every update recomputes, and nothing of the window is kept.
    EXPECT_EQ(m_side.m_gaze_lookups, 2);
    // The stored display time stays at -1, which the actual 10 does not match, so the next
    // unforced update computes again.
    EXPECT_EQ(display->m_last_display_time, -1.0);
    ASSERT_EQ(display->m_fixations.size(), 1u);
    EXPECT_EQ(display->m_fixations[0].number, 3);
    ASSERT_TRUE(display->m_heat_image.IsOk());
    // The image has its usual size but is left transparent, as no window is walked while
    // recording.
    EXPECT_EQ(display->m_heat_image.GetAlpha(120, 135), 0);
}

TEST_F(EyeTrackingTest, FewSamples)
{
    struct Case
    {
        const char* name;
        std::vector<CEyeTrackingData> samples;
        size_t circles;
    };
    // In both cases the current index, 0 or 1, is below the 2 that the window walk needs, so only
    // the current sample's circle remains.
    const Case cases[] = {
        {"one sample: one circle, no heat", {GazeSample(0, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f)}, 1},
        {"current sample at index 1: no window",
         {GazeSample(0, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f), GazeSample(0.1f, 0.5f, 0.5f, 0.5f, 2, 0.5f, 0.5f)},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_record.m_gaze_data = c.samples;
        CzvoEyeTrackingDisplay* display = Display();
        display->UpdateDataIfNeeded(true);
        EXPECT_EQ(display->m_fixations.size(), c.circles);
        ASSERT_TRUE(display->m_heat_image.IsOk());
        // The middle of the scaled screen, exactly where these samples look.
        EXPECT_EQ(display->m_heat_image.GetAlpha(240, 135), 0);
        // Removed before the next case, which puts a new display on the same host.
        display->Destroy();
    }
}

TEST_F(EyeTrackingTest, RecordsThatCannotBeShown)
{
    HeatRecord();
    CzvoEyeTrackingDisplay* display = Display();
    // A good record is shown first, so that there are circles, settings and heat for the refused
    // records to clear.
    display->UpdateDataIfNeeded(true);
    ASSERT_EQ(display->m_screen_rect.width, 480.0f);
    struct Case
    {
        const char* name;
        bool record;
        float width;
        float height;
        bool samples;
    };
    const Case cases[] = {
        {"no record", false, 1920, 1080, true},
        {"a screen width of 1", true, 1.0f, 1080, true},
        {"no samples", true, 1920, 1080, false},
        {"a screen height of 0", true, 1920, 0.0f, true},
        {"a screen height below 0", true, 1920, -1080.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop only, while the side display points at it.
        CGazePointData other;
        other.m_screen_width = c.width;
        other.m_screen_height = c.height;
        if (c.samples)
            other.m_gaze_data = m_record.m_gaze_data;
        m_side.m_gaze_record = c.record ? &other : nullptr;
        display->UpdateDataIfNeeded(true);
        // The settings belong to a record, so the pointer is dropped along with it rather than
        // left on the previous one.
        EXPECT_EQ(display->m_eye_settings, nullptr);
        EXPECT_TRUE(display->m_fixations.empty());
        EXPECT_FALSE(display->m_stimulus.IsOk());
        // The outline of the last usable screen stays; nothing else is painted.
        EXPECT_EQ(display->m_screen_rect.width, 480.0f);
        const wxImage picture = RenderPicture(*display);
        EXPECT_EQ(PixelAt(picture, 479, 100), wxColour(0, 255, 0));
        EXPECT_EQ(PixelAt(picture, 120, 135), *wxWHITE);
        EXPECT_FALSE(EyeInkNear(picture, 255, 216, EyeReddish));
    }
    // The last case left the pointer on a record that no longer exists.
    m_side.m_gaze_record = &m_record;
}

TEST_F(EyeTrackingTest, ScaledScreenWithoutPixelsHasNoHeatImage)
{
    HeatRecord();
    m_record.m_screen_height = 2.0f; // half a pixel at 25 %
    CzvoEyeTrackingDisplay* display = Display();
    display->UpdateDataIfNeeded(true);
    EXPECT_FALSE(display->m_heat_image.IsOk());
    // The circles do not depend on the heat image and are still worked out.
    EXPECT_EQ(display->m_fixations.size(), 3u);
    // No pixel is checked: painting just has to get through without a heat image.
    RenderPicture(*display);
}

} // namespace
