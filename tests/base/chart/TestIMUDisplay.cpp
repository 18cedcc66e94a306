// The IMU view: the rotations and the projection, the points of a unit, the drawn axes,
// trail and cursor vectors, units without channels, the recording state, the set-up
// dialog hook, and the channels fetched afresh after the data module rebuilt them.
#include "SideDisplayTestSupport.h"

#include "CTraceLog.h"
#include "CzvoIMUDisplayGC.h"
#include "Graph3dfunctions.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using charttest::PixelAt;
using sidedisplaytest::RenderPicture;
using sidedisplaytest::SetChannels;
using sidedisplaytest::SideDisplayTest;

// The view's rotations convert degrees with 3.14159.
const double IMU_COS30 = 0.8660256249168368;
// Sine and cosine of 30 * 3.14159 / 180, not of a true 30 degrees: an exact sine would be 0.5,
// about 4e-7 more than this value.
const double IMU_SIN30 = 0.4999996169872557;

// Each row gives one point and where a single rotation must take it, so a wrong sign or a swapped
// pair of axes shows up by name. For X by 30 degrees, y' = y cos - z sin and z' = y sin + z cos,
// which sends (0, 0, 1) to (0, -0.5, 0.866).
TEST(IMUGraph3d, RotationsTurnTheirCoordinatePairs)
{
    struct Case
    {
        const char* name;
        void (*rotate)(double, std::vector<pt3d>&);
        double angle;
        pt3d in;
        pt3d out;
    };
    const float c = static_cast<float>(IMU_COS30), s = static_cast<float>(IMU_SIN30);
    const Case cases[] = {
        {"X turns y towards z", &Graph3dfunctions::RotateX3D, 30, {0, 1, 0}, {0, c, s}},
        {"X turns z towards -y", &Graph3dfunctions::RotateX3D, 30, {0, 0, 1}, {0, -s, c}},
        {"X leaves x", &Graph3dfunctions::RotateX3D, 30, {2, 0, 0}, {2, 0, 0}},
        {"Y turns x towards z", &Graph3dfunctions::RotateY3D, 30, {1, 0, 0}, {c, 0, s}},
        {"Y leaves y", &Graph3dfunctions::RotateY3D, 30, {0, 3, 0}, {0, 3, 0}},
        {"Z turns x towards y", &Graph3dfunctions::RotateZ3D, 30, {1, 0, 0}, {c, s, 0}},
        {"Z by -90", &Graph3dfunctions::RotateZ3D, -90, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The rotation works in place on a whole vector. Two copies of the point must both end at
        // the same result, so one that turned just the first element, or carried a changed value
        // over to the next, would fail.
        std::vector<pt3d> points{t.in, t.in};
        t.rotate(t.angle, points);
        for (const pt3d& p : points) {
            // The tolerance has to allow for the shortened pi. In "Z by -90" the angle falls about
            // 1.3e-6 short of a quarter turn, which leaves about 1.3e-6 in y where the table says
            // 0; a limit of 1e-6 would fail.
            EXPECT_NEAR(p.x, t.out.x, 2e-6);
            EXPECT_NEAR(p.y, t.out.y, 2e-6);
            EXPECT_NEAR(p.z, t.out.z, 2e-6);
        }
    }
    std::vector<pt3d> points{{1, 2, 3}};
    // Scaling comes before the shift: x is 1 * 2 + 10 = 12 and y is 2 * 3 + 20 = 26. Shifting
    // first would give 22 and 66. The depth z is left as it was.
    Graph3dfunctions::ScaleAndTranslate(points, wxPoint2DDouble(10, 20), 2, 3);
    EXPECT_EQ(points[0].x, 12.0f);
    EXPECT_EQ(points[0].y, 26.0f);
    EXPECT_EQ(points[0].z, 3.0f);
}

TEST(IMUGraph3d, ProjectionOfAxesAndSamplesIn400By400)
{
    std::vector<pt3d> axes{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The order of the two turns matters. Y then X takes (1, 0, 0) to (0.866, 0, 0.5) and then to
    // (0.866, -0.25, 0.433); X first would leave the axis end with y = 0 and draw it level.
    Graph3dfunctions::RotateY3D(30, axes);
    Graph3dfunctions::RotateX3D(30, axes);
    // In a 400 by 400 view the centre is (200, 200), one unit is 100 pixels and screen y grows
    // downward. The X end (0.866, -0.25) therefore lands at (200 + 86.6, 200 + 25) = (286.6, 225).
    const std::array<wxPoint2DDouble, 3> ends = IMUViewAxisEnds(axes, 400, 400);
    // Axis ends map as data points do: a pure Y acceleration points along "Y".
    const wxPoint2DDouble expected_ends[] = {{286.60, 225.00}, {200.00, 113.40}, {150.00, 243.30}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(ends[i].m_x, expected_ends[i].m_x, 0.01) << i;
        EXPECT_NEAR(ends[i].m_y, expected_ends[i].m_y, 0.01) << i;
    }
    // Samples (0, 2, 0), (2, 0, 0) and (0, 0, 0) at a maximum of 2 g.
    std::vector<pt3d> samples{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    // Takes samples already divided by the maximum but not yet rotated, and overwrites x and y
    // with screen positions. The results must equal the ends of the Y and X axes above, or data
    // and axes would be drawn in different frames.
    IMUViewToScreen(samples, 400, 400);
    const wxPoint2DDouble expected[] = {{200.00, 113.40}, {286.60, 225.00}, {200.00, 200.00}};
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].x, expected[i].m_x, 0.01) << i;
        EXPECT_NEAR(samples[i].y, expected[i].m_y, 0.01) << i;
    }
}

class IMUDisplayTest : public SideDisplayTest
{
protected:
    void TearDown() override
    {
        // The hook is static and so outlives the test that installed it. The set-up test's hook
        // captures that test's locals by reference, so it must be gone before another test opens
        // the dialog.
        CzvoIMUDisplayGC::InstallSetupDialogHook({});
        SideDisplayTest::TearDown();
    }
    CDataModule& Module() { return m_side.m_data_module; }
    CzvoIMUDisplayGC* View(const wxSize& size = wxSize(400, 400))
    {
        auto* view = new CzvoIMUDisplayGC(m_host, 11195, wxPoint(0, 0), size);
        view->SetSize(size);
        // The constructor leaves m_width at -1 until a size event is handled. Sending one directly
        // gives the view its size at once, without waiting for the event loop.
        wxSizeEvent sized(size);
        view->GetEventHandler()->ProcessEvent(sized);
        return view;
    }
    // Units of three acceleration channels each; "None" where an index is -1.
    void Units(const std::vector<std::vector<int>>& units, int max_acceleration)
    {
        // Writes the data module's settings, not the view's. A view works on the copy it takes in
        // Setup, so tests call this before Setup, and call Setup again after a change.
        CIMUSettings& settings = Module().GetIMUSettings();
        settings.m_imu_vector.clear();
        for (const std::vector<int>& channels : units) {
            IMU_Setup imu;
            for (size_t i = 0; i < channels.size(); ++i)
                imu.m_channel_index[i] = channels[i];
            settings.m_imu_vector.push_back(imu);
        }
        settings.m_max_acceleration = max_acceleration;
    }
    // Display points of analog inputs 0 to 5: x, y, z of unit 1 and of unit 2.
    void Samples(const std::vector<std::vector<pt3d>>& units)
    {
        int points = 0;
        // The longest unit sets the number of points; shorter units and units not listed are
        // filled with 0 by the lambda below.
        for (const auto& unit : units)
            points = std::max(points, static_cast<int>(unit.size()));
        sidedisplaytest::FillDisplayBuffers(Module(), points, [&](const CDisplayChannel& channel, int i) {
            // Channels run x, y, z unit after unit: mapped index 4 gives unit 4 / 3 = 1 and axis 4
            // % 3 = 1, the y of the second unit.
            const size_t unit = static_cast<size_t>(channel.m_mapped_index / 3);
            if (unit >= units.size() || static_cast<size_t>(i) >= units[unit].size())
                return 0.0f;
            const pt3d& p = units[unit][static_cast<size_t>(i)];
            const int axis = channel.m_mapped_index % 3;
            return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        });
    }
    // The ink of a pen near a point: within 2 pixels, a pixel of that hue.
    template <typename P> static bool InkNear(const wxImage& image, double x, double y, P is_ink)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
                // Pixels outside the picture are skipped, so a point near the edge can be asked
                // for without reading beyond the image.
                if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() &&
                    is_ink(PixelAt(image, px, py)))
                    return true;
            }
        return false;
    }
    // An exact match, so trail pixels blended with the background by smoothing are not counted.
    // The limits used with this count leave room for that.
    static bool IsTrail(const wxColour& c) { return c == wxColour(192, 192, 192); }
    // Compares channels with each other rather than with a fixed colour: a blue blended half with
    // white, (127, 127, 255), still counts, while greys never do because their channels are equal.
    static bool IsBlue(const wxColour& c) { return c.Blue() > c.Red() + 60 && c.Blue() > c.Green() + 60; }
    static bool IsRed(const wxColour& c) { return c.Red() > c.Blue() + 60 && c.Red() > c.Green() + 60; }
    static bool IsBlack(const wxColour& c) { return c.Red() < 120 && c.Green() < 120 && c.Blue() < 120; }
    static int Count(const wxImage& image, bool (*is_ink)(const wxColour&))
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += is_ink(PixelAt(image, x, y)) ? 1 : 0;
        return count;
    }
};

TEST_F(IMUDisplayTest, UnitPointsAreTheCursorsThenEveryDisplayedPoint)
{
    SetChannels(Module(), 3, {});
    Samples({{{2, 0, 0}, {0, 2, 0}, {0, 0, 4}}});
    CDisplayChannel* x = Module().FindDsplChannelByMappedIndex(0);
    CDisplayChannel* y = Module().FindDsplChannelByMappedIndex(1);
    CDisplayChannel* z = Module().FindDsplChannelByMappedIndex(2);
    // The arguments after the channels are the maximum, the two cursors' indexes and the number of
    // displayed points. Cursor 1 at index 2 reads (0, 0, 4) / 2 = (0, 0, 2), which shows that
    // values above the maximum are not clamped; cursor 2 at -1 gives the origin. The three
    // displayed points follow.
    const std::vector<pt3d> points = IMUViewUnitPoints(x, y, z, 2.0f, 2, -1, 3);
    ASSERT_EQ(points.size(), 5u);
    const pt3d expected[] = {{0, 0, 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
        EXPECT_EQ(points[i].z, expected[i].z) << i;
    }
    // Outside the display buffer reads as 0; a missing channel gives no points.
    EXPECT_EQ(IMUViewUnitPoints(x, y, z, 2.0f, 99, 3, 0).size(), 2u);
    EXPECT_EQ(IMUViewUnitPoints(x, y, z, 2.0f, 99, 3, 0)[0].x, 0.0f);
    EXPECT_TRUE(IMUViewUnitPoints(x, nullptr, z, 2.0f, 0, 1, 3).empty());
}

TEST_F(IMUDisplayTest, DrawsAxesTrailAndCursorVectors)
{
    SetChannels(Module(), 3, {});
    Units({{0, 1, 2}}, 2);
    // Points (2, 0, 0), (0, 2, 0), (0, 0, 0) and (2, 1, 0): three trail segments; cursor 1
    // on the last point (off the axes), cursor 2 on the second.
    Samples({{{2, 0, 0}, {0, 2, 0}, {0, 0, 0}, {2, 1, 0}}});
    // Divided by the maximum of 2, point 3 becomes (1, 0.5, 0). It shares the X axis end's column,
    // 286.6, and lies 0.5 * 86.6 = 43.3 pixels above it, at 181.7.
    Module().GetDisplayWindow().m_cursor1_point_index = 3;
    Module().GetDisplayWindow().m_cursor2_point_index = 1;
    CzvoIMUDisplayGC* view = View();
    EXPECT_TRUE(view->Setup(true, false));
    const wxImage picture = RenderPicture(*view);
    sidedisplaytest::KeepPicture(picture, "imu_view");
    // Axis lines in black from the centre, the labels at their ends.
    EXPECT_TRUE(InkNear(picture, 243.3, 212.5, IsBlack)); // half way along "X"
    EXPECT_TRUE(InkNear(picture, 200.0, 156.7, IsRed));   // along "Y", under cursor 2's vector
    EXPECT_TRUE(InkNear(picture, 175.0, 221.6, IsBlack)); // along "Z"
    // The label boxes begin just right of and below the projected axis ends: (286.6, 225) for "X"
    // and (150, 243.3) for "Z".
    EXPECT_FALSE(charttest::InkBox(picture, wxRect(287, 226, 14, 16), *wxWHITE).IsEmpty()); // "X"
    EXPECT_FALSE(charttest::InkBox(picture, wxRect(151, 244, 14, 16), *wxWHITE).IsEmpty()); // "Z"
    // Trail from (286.6, 225) through (200, 113.4) to the centre and on.
    EXPECT_TRUE(InkNear(picture, 243.3, 169.2, IsTrail));
    // Cursor 1 (blue) to (286.6, 181.7), cursor 2 (red) to (200, 113.4), over the axes.
    EXPECT_TRUE(InkNear(picture, 264.95, 186.3, IsBlue));
    EXPECT_TRUE(InkNear(picture, 200.0, 135.0, IsRed));
    // Half way along, cursor 1's vector is at (243.3, 190.9), well clear of the X axis at y 212.5.
    // Blue here would mean the point's y was lost.
    EXPECT_FALSE(InkNear(picture, 243.3, 212.5, IsBlue));
    // Two cursor points and the four displayed ones.
    EXPECT_EQ(view->m_points.size(), 6u);
}

TEST_F(IMUDisplayTest, TrailFollowsTheDisplayedPoints)
{
    SetChannels(Module(), 3, {});
    Units({{0, 1, 2}}, 1);
    Module().GetDisplayWindow().m_cursor1_point_index = -1;
    Module().GetDisplayWindow().m_cursor2_point_index = -1;
    CzvoIMUDisplayGC* view = View();
    // Setup runs once for all the cases; the samples change afterwards, so each picture has to
    // read the channels' current values.
    view->Setup(true, false);
    struct Case
    {
        const char* name;
        std::vector<pt3d> samples;
        int trail_pixels_at_least;
        int trail_pixels_at_most;
    };
    const Case cases[] = {
        // (A few pixels of the labels' smoothed edges may share the trail's grey.)
        {"no displayed point, no trail", {}, 0, 8},
        {"one displayed point: nothing visible", {{0.5f, 0, 0}}, 0, 8},
        {"three points, two segments", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 150, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Samples({c.samples});
        const wxImage picture = RenderPicture(*view);
        const int trail = Count(picture, IsTrail);
        // At a maximum of 1 the two segments run (286.6, 225) to (200, 113.4) to (150, 243.3),
        // about 141 and 139 pixels long. The lower limit of 150 needs more than one of them while
        // allowing for smoothed pixels that miss the exact grey.
        EXPECT_GE(trail, c.trail_pixels_at_least);
        EXPECT_LE(trail, c.trail_pixels_at_most);
        EXPECT_EQ(view->m_points.size(), c.samples.size() + 2);
        // Both cursors outside the buffer: their vectors collapse to the centre.
        EXPECT_LE(Count(picture, IsBlue), 4);
    }
}

TEST_F(IMUDisplayTest, OnlyFullyAssignedUnitsAreDrawn)
{
    SetChannels(Module(), 6, {});
    // Unit 1 lacks its Z channel; unit 2 has all three.
    Units({{0, 1, -1}, {3, 4, 5}}, 1);
    Module().GetDisplayWindow().m_cursor1_point_index = 0;
    Module().GetDisplayWindow().m_cursor2_point_index = 0;
    // Unit 1 gets real samples too, so its missing vector can be put down to the unassigned
    // channel and not to values of 0.
    Samples({{{0, 1, 0}}, {{1, 0, 0}}});
    CzvoIMUDisplayGC* view = View();
    view->Setup(true, false);
    const wxImage picture = RenderPicture(*view);
    // Unit 2's vector, (1, 0, 0): towards (286.6, 225); unit 1's, (0, 1, 0), absent.
    EXPECT_TRUE(InkNear(picture, 265.0, 218.75, IsBlue) || InkNear(picture, 265.0, 218.75, IsRed));
    EXPECT_FALSE(InkNear(picture, 200.0, 135.0, IsBlue));
    EXPECT_FALSE(InkNear(picture, 200.0, 135.0, IsRed));
}

TEST_F(IMUDisplayTest, AxesOnlyWhileRecordingOrWithoutAScale)
{
    SetChannels(Module(), 3, {});
    Module().GetDisplayWindow().m_cursor1_point_index = 0;
    Module().GetDisplayWindow().m_cursor2_point_index = 1;
    Samples({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
    struct Case
    {
        const char* name;
        bool recording;
        int max_acceleration;
    };
    const Case cases[] = {{"recording", true, 1}, {"maximum 0", false, 0}, {"maximum below 0", false, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The maximum is the divisor that scales samples to the axes, so 0 or less gives no usable
        // scale. It has to be set before Setup copies it.
        Units({{0, 1, 2}}, c.max_acceleration);
        CzvoIMUDisplayGC* view = View();
        view->Setup(true, c.recording);
        const wxImage picture = RenderPicture(*view);
        EXPECT_LE(Count(picture, IsTrail), 8);
        EXPECT_EQ(Count(picture, IsBlue), 0);
        EXPECT_EQ(Count(picture, IsRed), 0);
        EXPECT_TRUE(InkNear(picture, 243.3, 212.5, IsBlack));
        // The next update without recording brings the data back (with a scale).
        view->UpdateDataIfNeeded(false, false);
        EXPECT_FALSE(view->m_recording);
        // Each case makes its own view at the same place in the host, so the old one goes before
        // the next is made.
        view->Destroy();
    }
}

TEST_F(IMUDisplayTest, ChannelsAreFetchedAfterTheDataModuleRebuiltThem)
{
    SetChannels(Module(), 3, {});
    Units({{0, 1, 2}}, 1);
    Module().GetDisplayWindow().m_cursor1_point_index = 0;
    Module().GetDisplayWindow().m_cursor2_point_index = 0;
    Samples({{{1, 0, 0}}});
    CzvoIMUDisplayGC* view = View();
    view->Setup(true, false);
    const std::vector<CDisplayChannel*> before = view->m_display_vectors.at(0);
    const wxImage first = RenderPicture(*view);
    EXPECT_TRUE(InkNear(first, 265.0, 218.75, IsBlue) || InkNear(first, 265.0, 218.75, IsRed));

    // New display channels, now holding a pure Y acceleration.
    SetChannels(Module(), 3, {});
    Samples({{{0, 1, 0}}});
    // Without this, a null pointer on both sides would satisfy the comparison of channels below.
    ASSERT_NE(Module().FindDsplChannelByMappedIndex(0), nullptr);
    // Setup is not called again after the channels were replaced, so rendering itself must fetch
    // them. A view still holding the old pointers would read channels that are no longer the
    // module's.
    const wxImage second = RenderPicture(*view);
    sidedisplaytest::KeepPicture(second, "imu_view_rebuilt");
    EXPECT_EQ(view->m_display_vectors.at(0)[0], Module().FindDsplChannelByMappedIndex(0));
    EXPECT_TRUE(InkNear(second, 200.0, 135.0, IsBlue) || InkNear(second, 200.0, 135.0, IsRed));
    EXPECT_FALSE(InkNear(second, 265.0, 218.75, IsBlue) || InkNear(second, 265.0, 218.75, IsRed));
    (void)before;
}

TEST_F(IMUDisplayTest, SetupOpensTheDialogThenCopiesTheSettings)
{
    SetChannels(Module(), 3, {});
    Units({{0, 1, 2}}, 4);
    CzvoIMUDisplayGC* view = View();
    wxWindow* parent = nullptr;
    // The hook stands in for the dialog: it notes the window it is given and changes the module's
    // settings before returning, so the checks below can tell whether the view copies them before
    // or after it. A copy taken too early would still hold 4 and one unit.
    CzvoIMUDisplayGC::InstallSetupDialogHook([&](wxWindow* window) {
        parent = window;
        // The dialog's OK writes the data module's settings.
        Units({{0, 1, 2}, {2, 1, 0}}, 7);
        return true;
    });
    // The first argument says whether to skip the dialog, the second is the recording state that
    // the view keeps.
    EXPECT_TRUE(view->Setup(false, true));
    EXPECT_EQ(parent, view);
    EXPECT_EQ(view->m_imu_settings.m_imu_vector.size(), 2u);
    EXPECT_EQ(view->m_imu_settings.m_max_acceleration, 7);
    EXPECT_EQ(view->m_display_vectors.size(), 2u);
    EXPECT_TRUE(view->m_recording);
    // Skipping the dialog copies what the data module holds now.
    parent = nullptr;
    Units({{0, 1, 2}}, 3);
    view->Setup(true, false);
    // Still null, so the installed hook was not called.
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(view->m_imu_settings.m_max_acceleration, 3);
    EXPECT_EQ(view->m_display_vectors.size(), 1u);

    // Without a dialog: as after Cancel, with a trace line.
    CzvoIMUDisplayGC::InstallSetupDialogHook({});
    zvotest::TempDir folder;
    // The trace file's name is a global. It is pointed at a file in a new folder so that the whole
    // content can be compared with one line, and put back once that file is read, so later traces
    // do not go there.
    const wxString saved = log_filename;
    log_filename = folder.File("zarvo.log");
    Units({{0, 1, 2}}, 9);
    view->Setup(false, false);
    const std::string trace = zvotest::FileBytes(log_filename);
    log_filename = saved;
    EXPECT_EQ(trace, "CzvoIMUDisplayGC::Setup: no set-up dialog is installed\n");
    // The settings are still copied when no dialog could be shown.
    EXPECT_EQ(view->m_imu_settings.m_max_acceleration, 9);
}

TEST_F(IMUDisplayTest, SizeKeepsTheLastPositiveSize)
{
    // Made directly and not through View, which would send a size event and hide the -1 that
    // stands for no size yet.
    CzvoIMUDisplayGC* view = new CzvoIMUDisplayGC(m_host, 11195, wxPoint(0, 0), wxSize(300, 200));
    EXPECT_EQ(view->m_width, -1.0);
    // The origin and the ends of the three axes, ready from construction, before any size is
    // known.
    EXPECT_EQ(view->m_axes.size(), 4u);
    view->SetSize(wxSize(300, 200));
    wxSizeEvent sized(wxSize(300, 200));
    view->GetEventHandler()->ProcessEvent(sized);
    EXPECT_EQ(view->m_width, 300.0);
    EXPECT_EQ(view->m_height, 200.0);
    // A width of 0, as a collapsed window may report, must not replace the 300 kept from before,
    // since the projection takes its scale and centre from the size.
    view->SetSize(wxSize(0, 200));
    wxSizeEvent zero(wxSize(0, 200));
    view->GetEventHandler()->ProcessEvent(zero);
    EXPECT_EQ(view->m_width, 300.0);
    EXPECT_EQ(view->m_height, 200.0);
    // The ink checks in the drawing tests compare against white, so they depend on this
    // background.
    EXPECT_EQ(view->GetBackgroundColour(), *wxWHITE);
}

} // namespace
