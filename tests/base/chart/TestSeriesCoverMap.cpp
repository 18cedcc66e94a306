// The picture of series numbers that the XY chart draws many thin series through: each
// line's and dot's pixels against the pixels the test works out from the geometry (a pixel
// whose centre lies within the pen's reach), and against the toolkit's own stroke.
#include "BaseChartPixels.h"

#include "CSeriesCoverMap.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace charttest;

namespace {

constexpr int MAP_W = 160;
constexpr int MAP_H = 100;

using Points = std::vector<wxPoint2DDouble>;

// A curve given in pixels, as the chart's fractions of a MAP_W x MAP_H plot.
Points FromPixels(const Points& pixels)
{
    Points fractions;
    for (const wxPoint2DDouble& p : pixels)
        fractions.emplace_back(p.m_x / MAP_W, 1.0 - p.m_y / MAP_H);
    return fractions;
}

// The squared distance of (u, v) from the segment a-b.
double SegmentDistance2(double u, double v, const wxPoint2DDouble& a, const wxPoint2DDouble& b)
{
    const double dx = b.m_x - a.m_x;
    const double dy = b.m_y - a.m_y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((u - a.m_x) * dx + (v - a.m_y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = a.m_x + t * dx - u;
    const double py = a.m_y + t * dy - v;
    return px * px + py * py;
}

// How far from the pen's reach the pixel's centre lies (negative inside), for a line through
// the pixels' points (a point that is not a number breaks it) or for dots.
double Margin(const Points& pixels, bool dots, int x, int y, double centre)
{
    const double u = x + centre;
    const double v = y + centre;
    double best = std::numeric_limits<double>::infinity();
    if (dots) {
        for (const wxPoint2DDouble& p : pixels)
            best = std::min(best, std::hypot(u - p.m_x, v - p.m_y));
        return best - CSeriesCoverMap::DOT_REACH;
    }
    for (size_t i = 1; i < pixels.size(); ++i) {
        const wxPoint2DDouble& a = pixels[i - 1];
        const wxPoint2DDouble& b = pixels[i];
        if (std::isnan(a.m_x) || std::isnan(a.m_y) || std::isnan(b.m_x) || std::isnan(b.m_y))
            continue;
        best = std::min(best, std::sqrt(SegmentDistance2(u, v, a, b)));
    }
    return best - CSeriesCoverMap::LINE_REACH;
}

struct CoverCase
{
    std::string name;
    Points pixels;
    bool dots = false;
    // Whether the toolkit strokes it as well (it has no word on points that are not numbers).
    bool stroked = true;
};

std::vector<CoverCase> CoverCases()
{
    std::mt19937 random(173);
    std::uniform_real_distribution<double> across(-10.0, MAP_W + 10.0);
    std::uniform_real_distribution<double> down(-10.0, MAP_H + 10.0);
    std::vector<CoverCase> cases = {
        {"level", {{5.2, 10.3}, {150.7, 10.3}}},
        {"upright", {{20.25, 3.3}, {20.25, 80.6}}},
        {"diagonal", {{10.1, 10.2}, {90.1, 90.2}}},
        {"shallow", {{0.3, 40.1}, {159.6, 47.9}}},
        {"steep", {{70.3, -20.0}, {74.6, 130.0}}},
        {"a point twice", {{30.4, 60.2}, {30.4, 60.2}, {50.7, 62.9}}},
        {"far outside either side", {{-3.0e9, 50.2}, {3.0e9, 52.2}}, false, false},
        {"a break", {{5.3, 5.4}, {40.2, 5.4}, {std::nan(""), std::nan("")}, {60.1, 20.3}, {100.7, 24.4}}, false, false},
    };
    // A spike-like curve: 60 points across, x ever growing.
    CoverCase spike{"spike", {}};
    for (int j = 0; j < 60; ++j)
        spike.pixels.emplace_back(2.1 + j * 2.6, 70.3 - 55.0 * std::exp(-0.02 * (j - 30) * (j - 30)) + 0.37 * (j % 3));
    cases.push_back(spike);
    // Lines whose x never goes back, laid in column by column: many points in each pixel
    // column going up and down (a noisy segment curve), upright steps where x stands still,
    // and a break made by a y that is not a number, whose two pieces meet in one column and
    // must not be joined there. The
    // steps' many upright ends are where the toolkit's polygon caps differ from round ones:
    // only the geometry holds them.
    std::mt19937 noise(1730);
    std::normal_distribution<double> jitter(0.0, 6.0);
    CoverCase noisy{"noisy, many points per column", {}};
    for (int j = 0; j < 700; ++j)
        noisy.pixels.emplace_back(-3.3 + j * 0.241, 50.2 + 20.0 * std::sin(j * 0.05) + jitter(noise));
    cases.push_back(noisy);
    CoverCase steps{"steps", {}, false, false};
    for (int j = 0; j < 30; ++j) {
        steps.pixels.emplace_back(4.3 + j * 5.1, 20.4 + 9.3 * (j % 5));
        steps.pixels.emplace_back(4.3 + j * 5.1, 25.7 + 11.1 * ((j + 2) % 4));
    }
    cases.push_back(steps);
    cases.push_back({"a break in y",
                     {{5.3, 30.4}, {40.1, 80.4}, {40.4, std::nan("")}, {40.7, 20.3}, {100.7, 24.4}, {110.2, 90.1}},
                     false,
                     false});
    // A loop going back and forth, in and out of the picture.
    CoverCase loop{"loop", {}};
    for (int j = 0; j < 80; ++j)
        loop.pixels.emplace_back(across(random), down(random));
    cases.push_back(loop);
    CoverCase dots{"dots", {}, true};
    for (int j = 0; j < 120; ++j)
        dots.pixels.emplace_back(across(random), down(random));
    cases.push_back(dots);
    return cases;
}

// The map of one series laid in alone.
CSeriesCoverMap LaidAlone(const CoverCase& test, double centre)
{
    CSeriesCoverMap map;
    map.Reset(MAP_W, MAP_H);
    const Points fractions = FromPixels(test.pixels);
    map.Lay({{&fractions, 1, test.dots}}, MAP_W, MAP_H, centre);
    return map;
}

} // namespace

// Every pixel whose centre lies within half a pixel of a line (2 pixels of a dot) is
// covered and no other, for both places of the pixel centres; pixels within a hair of the
// reach may go either way.
TEST(SeriesCoverMap, CoversThePixelsWithinThePensReach)
{
    for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
        for (const CoverCase& test : CoverCases()) {
            SCOPED_TRACE(test.name + (centre == CSeriesCoverMap::CENTRE ? ", centres at .5" : ", centres at .0"));
            const double at = test.dots ? CSeriesCoverMap::CENTRE : centre;
            const CSeriesCoverMap map = LaidAlone(test, centre);
            int covered = 0;
            for (int x = 0; x < MAP_W; ++x) {
                for (int y = 0; y < MAP_H; ++y) {
                    const double margin = Margin(test.pixels, test.dots, x, y, at);
                    if (std::abs(margin) < 1e-9)
                        continue;
                    EXPECT_EQ(map.At(x, y), margin < 0 ? 1u : 0u) << "pixel " << x << ", " << y;
                    covered += margin < 0 ? 1 : 0;
                }
            }
            EXPECT_GT(covered, 0);
        }
    }
}

// Laid in together, each pixel holds the last series that covers it, whatever the number of
// threads laying them in.
TEST(SeriesCoverMap, ALaterSeriesLiesOverTheOnesBefore)
{
    const std::vector<CoverCase> cases = CoverCases();
    std::vector<Points> fractions;
    for (const CoverCase& test : cases)
        fractions.push_back(FromPixels(test.pixels));
    std::vector<CSeriesCoverMap::Series> series;
    for (size_t k = 0; k < cases.size(); ++k)
        series.push_back({&fractions[k], static_cast<uint32_t>(k + 1), cases[k].dots});
    for (const int workers : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        CSeriesCoverMap map;
        map.Reset(MAP_W, MAP_H);
        map.Lay(series, MAP_W, MAP_H, CSeriesCoverMap::CENTRE, workers);
        int checked = 0;
        for (int x = 0; x < MAP_W; ++x) {
            for (int y = 0; y < MAP_H; ++y) {
                uint32_t top = 0;
                bool clear = true;
                for (size_t k = 0; k < cases.size(); ++k) {
                    const double margin = Margin(cases[k].pixels, cases[k].dots, x, y, CSeriesCoverMap::CENTRE);
                    clear = clear && std::abs(margin) >= 1e-9;
                    if (margin < 0)
                        top = static_cast<uint32_t>(k + 1);
                }
                if (!clear)
                    continue;
                EXPECT_EQ(map.At(x, y), top) << "pixel " << x << ", " << y;
                checked += top > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(checked, MAP_W * MAP_H / 10);
    }
}

// The toolkit's stroke without smoothing sets the same pixels, but for a few whose centre
// lies close to the pen's reach: its segments stroked one by one with the 1-pixel pen (within
// a tenth of a pixel: its round ends are polygons), and its dots (a circle of radius 1 with the
// 2-pixel pen, within a quarter: the circle is a polygon with pointed corners). A line stroked
// as one path covers every pixel laid in, and adds the spikes its pointed joins make at
// sharp turns, which the lay-in leaves out.
TEST(SeriesCoverMap, TheToolkitsStrokeSetsTheSamePixels)
{
    const wxColour ink(0, 0, 0);
    const wxPen thin = *wxThePenList->FindOrCreatePen(ink, 1, wxPENSTYLE_SOLID);
    for (const CoverCase& test : CoverCases()) {
        if (!test.stroked)
            continue;
        SCOPED_TRACE(test.name);
        double centre = CSeriesCoverMap::CENTRE;
        const wxImage stroked = PaintOnWhite(MAP_W, MAP_H, [&](wxGraphicsContext* gc) {
            if (test.dots) {
                wxGraphicsPath path = gc->CreatePath();
                for (const wxPoint2DDouble& p : test.pixels)
                    path.AddCircle(p.m_x, p.m_y, 1.0);
                gc->SetPen(*wxThePenList->FindOrCreatePen(ink, 2, wxPENSTYLE_SOLID));
                gc->StrokePath(path);
                return;
            }
            centre = gc->OffsetEnabled() ? CSeriesCoverMap::OFFSET_CENTRE : CSeriesCoverMap::CENTRE;
            gc->SetPen(thin);
            for (size_t i = 1; i < test.pixels.size(); ++i) {
                wxGraphicsPath path = gc->CreatePath();
                path.MoveToPoint(test.pixels[i - 1]);
                path.AddLineToPoint(test.pixels[i]);
                gc->StrokePath(path);
            }
        });
        const wxImage joined = PaintOnWhite(MAP_W, MAP_H, [&](wxGraphicsContext* gc) {
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(test.pixels[0]);
            for (size_t i = 1; i < test.pixels.size(); ++i)
                path.AddLineToPoint(test.pixels[i]);
            gc->SetPen(thin);
            gc->StrokePath(path);
        });
        const CSeriesCoverMap map = LaidAlone(test, centre);
        const double at = test.dots ? CSeriesCoverMap::CENTRE : centre;
        const double near = test.dots ? 0.25 : 0.1;
        int covered = 0;
        int differ = 0;
        for (int x = 0; x < MAP_W; ++x) {
            for (int y = 0; y < MAP_H; ++y) {
                const bool inked = SameColour(PixelAt(stroked, x, y), ink);
                const bool laid = map.At(x, y) != 0;
                const double margin = Margin(test.pixels, test.dots, x, y, at);
                covered += laid ? 1 : 0;
                if (!test.dots && laid && margin < -near)
                    EXPECT_TRUE(SameColour(PixelAt(joined, x, y), ink)) << "pixel " << x << ", " << y;
                if (inked == laid)
                    continue;
                ++differ;
                EXPECT_LT(std::abs(margin), near)
                    << "pixel " << x << ", " << y << (inked ? " stroked only" : " laid in only");
            }
        }
        EXPECT_LE(differ, std::max(2, covered / (test.dots ? 15 : 50)));
    }
}
