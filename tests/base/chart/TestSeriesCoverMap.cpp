// The picture of series numbers that the XY chart draws many thin series through: each
// line's and dot's pixels against the pixels the test works out from the geometry (a pixel
// whose centre lies within the pen's reach), and against the toolkit's own stroke.
#include "BaseChartPixels.h"

#include "CSeriesCoverMap.h"
#include "CoverMapTestSupport.h"
#include "CurveRewrite.h"
#include "SeriesCoverGeometry.h"

#include <gtest/gtest.h>

#include <wx/graphics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace charttest;
using covertest::PixelsApart;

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
    // Segments wider than a pixel between narrower ones, a break next to a wide one, a wide
    // level one: each column round a vertex is reached by both segments and the disc.
    CoverCase mixed{"wide and narrow segments", {}, false, false};
    double at = 1.7;
    for (int j = 0; j < 90; ++j) {
        mixed.pixels.emplace_back(at, j == 41 ? std::nan("") : 50.3 + 30.0 * std::sin(j * 0.7) * (j % 3 ? 1.0 : 0.2));
        at += j % 4 == 0 ? 3.7 : (j % 4 == 1 ? 0.31 : (j % 4 == 2 ? 1.02 : 0.0));
    }
    mixed.pixels.emplace_back(at + 5.2, 61.4);
    mixed.pixels.emplace_back(at + 12.9, 61.4);
    cases.push_back(mixed);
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

namespace {

// Bundles of many series over each other, as the spike and segment graphs draw them: most
// segments and dots of the earlier series lie under the later ones.
std::vector<Points> Bundle(const std::string& kind)
{
    std::mt19937 random(1731);
    std::normal_distribution<double> noise(0.0, kind == "steep noisy curves" ? 9.0 : 1.5);
    std::uniform_real_distribution<double> anywhere(0.0, 1.0);
    std::vector<Points> bundle;
    for (int k = 0; k < 240; ++k) {
        Points pixels;
        if (kind == "dots") {
            for (int j = 0; j < 40; ++j)
                pixels.emplace_back(20.0 + 120.0 * anywhere(random) + noise(random), 50.0 + 12.0 * noise(random));
        } else if (kind == "loops") {
            for (int j = 0; j < 50; ++j)
                pixels.emplace_back(80.0 + 50.0 * std::cos(j * 0.13) + noise(random),
                                    50.0 + 35.0 * std::sin(j * 0.13 + k * 0.01) + noise(random));
        } else {
            // Wide segments (2.7 px), many points per column, or long runs of them (as an
            // average of many sweeps draws).
            const int points = kind == "wide segments" ? 60 : (kind == "dense curves" ? 6000 : 500);
            for (int j = 0; j < points; ++j) {
                const double x = -2.0 + j * 164.0 / points;
                pixels.emplace_back(x, 70.0 - 50.0 * std::exp(-0.002 * (x - 80) * (x - 80)) * (1 + k % 3) / 3 +
                                           noise(random));
            }
            if (k % 50 == 7)
                pixels[pixels.size() / 2].m_y = std::nan("");
        }
        bundle.push_back(FromPixels(pixels));
    }
    return bundle;
}

} // namespace

// Many series laid in at once show at every pixel the same series as when they are laid in one
// after the other, each over the map the ones before left, whatever the threads: the series
// laid together are taken from the last one back, and what lies under later ones is passed
// over.
TEST(SeriesCoverMap, ManySeriesTogetherShowWhatTheyShowLaidInOneByOne)
{
    for (const std::string kind :
         {"wide segments", "many points per column", "dense curves", "steep noisy curves", "dots", "loops"}) {
        SCOPED_TRACE(kind);
        const std::vector<Points> bundle = Bundle(kind);
        const bool dots = kind == "dots";
        for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
            CSeriesCoverMap one_by_one;
            one_by_one.Reset(MAP_W, MAP_H);
            std::vector<CSeriesCoverMap::Series> series;
            for (size_t k = 0; k < bundle.size(); ++k) {
                const auto number = static_cast<uint32_t>(k + 1);
                if (dots)
                    one_by_one.AddDots(bundle[k], number, MAP_W, MAP_H);
                else
                    one_by_one.AddLine(bundle[k], number, MAP_W, MAP_H, centre);
                series.push_back({&bundle[k], number, dots});
            }
            for (const CSeriesCoverMap::Units units : CSeriesCoverMap::UnitsOfThisProcessor()) {
                for (const int workers : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << workers << " threads, centres at " << centre << ", units "
                                                    << static_cast<int>(units));
                    CSeriesCoverMap together;
                    together.UseUnits(units);
                    together.Reset(MAP_W, MAP_H);
                    together.Lay(series, MAP_W, MAP_H, centre, workers);
                    int shown = 0;
                    for (int x = 0; x < MAP_W; ++x)
                        for (int y = 0; y < MAP_H; ++y)
                            shown += one_by_one.At(x, y) != 0 ? 1 : 0;
                    EXPECT_EQ(PixelsApart(together, one_by_one), 0);
                    EXPECT_GT(shown, MAP_W * MAP_H / 10);
                }
            }
        }
    }
}

// Dots whose circles pass through pixel centres or within a rounding of them (centres on
// quarter and tenth pixels, at the map's edges and beyond them, one dot a series and all of
// them in one series) set the same pixels on either units, one column at a time or four.
TEST(SeriesCoverMap, DotsOnTheEdgesOfPixelCentresSetTheSamePixelsOnEitherUnits)
{
    std::vector<Points> each;
    Points all;
    for (const double step : {0.25, 0.1}) {
        for (int i = 0; i * step <= 14.5; ++i) {
            for (int j = 0; j * step <= 11.5; ++j) {
                const wxPoint2DDouble dot((i * step - 2.5) / 12.0, 1.0 - (j * step - 2.5) / 9.0);
                each.push_back({dot});
                all.push_back(dot);
            }
        }
    }
    std::vector<CSeriesCoverMap::Series> series;
    for (size_t k = 0; k < each.size(); ++k)
        series.push_back({&each[k], static_cast<uint32_t>(k + 1), true});
    const std::vector<CSeriesCoverMap::Units> units = CSeriesCoverMap::UnitsOfThisProcessor();
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "one series" : "a series a dot");
        std::vector<CSeriesCoverMap> maps;
        for (const CSeriesCoverMap::Units one : units) {
            CSeriesCoverMap& map = maps.emplace_back();
            map.UseUnits(one);
            map.Reset(12, 9);
            if (together)
                map.AddDots(all, 1, 12.0, 9.0);
            else
                map.Lay(series, 12.0, 9.0, CSeriesCoverMap::CENTRE);
        }
        for (size_t u = 1; u < maps.size(); ++u)
            EXPECT_EQ(PixelsApart(maps[u], maps[0]), 0);
    }
}

// Series laid in over a map that holds higher numbers (a kept picture of other series) still lie
// over what it holds.
TEST(SeriesCoverMap, SeriesLaidOverAMapWithHigherNumbersLieOverThem)
{
    const std::vector<Points> bundle = Bundle("wide segments");
    CSeriesCoverMap expected;
    expected.Reset(MAP_W, MAP_H);
    CSeriesCoverMap map;
    map.Reset(MAP_W, MAP_H);
    for (CSeriesCoverMap* laid : {&expected, &map})
        laid->AddLine(bundle[0], 1000, MAP_W, MAP_H, CSeriesCoverMap::CENTRE);
    std::vector<CSeriesCoverMap::Series> series;
    for (size_t k = 1; k < 40; ++k) {
        expected.AddLine(bundle[k], static_cast<uint32_t>(k), MAP_W, MAP_H, CSeriesCoverMap::CENTRE);
        series.push_back({&bundle[k], static_cast<uint32_t>(k), false});
    }
    map.Lay(series, MAP_W, MAP_H, CSeriesCoverMap::CENTRE, 2);
    int wrong = 0;
    int under = 0;
    for (int x = 0; x < MAP_W; ++x) {
        for (int y = 0; y < MAP_H; ++y) {
            wrong += map.At(x, y) != expected.At(x, y) ? 1 : 0;
            under += expected.At(x, y) == 1000 ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(under, 0);
}

namespace {

// Lines given in pixels of a wide × tall plot, as the chart's fractions of it.
std::vector<Points> LinesOfPlot(const std::vector<Points>& pixels, int wide, int tall)
{
    std::vector<Points> lines;
    for (const Points& line : pixels) {
        Points out;
        for (const wxPoint2DDouble& p : line)
            out.emplace_back(p.m_x / wide, 1.0 - p.m_y / tall);
        lines.push_back(out);
    }
    return lines;
}

// The lines laid in together, on 1 and 3 threads and for both places of the pixel centres,
// handed their outlines or not, and with each of the processor's units the map may test
// segments with, show at every pixel what they show laid in one by one; the map laid together
// is laid in again after each reset, as the chart's map is. Returns the map laid one by one,
// centres at .5.
CSeriesCoverMap ExpectLaidAsOneByOne(const std::vector<Points>& lines, int wide, int tall)
{
    CSeriesCoverMap laid;
    CSeriesCoverMap together;
    std::vector<CLineOutline> outlines(lines.size());
    for (size_t k = 0; k < lines.size(); ++k)
        outlines[k].Read(lines[k]);
    for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
        CSeriesCoverMap one_by_one;
        one_by_one.Reset(wide, tall);
        std::vector<CSeriesCoverMap::Series> series;
        for (size_t k = 0; k < lines.size(); ++k) {
            one_by_one.AddLine(lines[k], static_cast<uint32_t>(k + 1), wide, tall, centre);
            series.push_back({&lines[k], static_cast<uint32_t>(k + 1), false});
        }
        if (centre == CSeriesCoverMap::CENTRE)
            laid = one_by_one;
        for (const bool outlined : {false, true}) {
            for (size_t k = 0; k < lines.size(); ++k)
                series[k].outline = outlined ? &outlines[k] : nullptr;
            for (const CSeriesCoverMap::Units units : CSeriesCoverMap::UnitsOfThisProcessor()) {
                for (const int workers : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << workers << " threads, centres at " << centre
                                                    << (outlined ? ", outlines handed" : "") << ", units "
                                                    << static_cast<int>(units));
                    together.UseUnits(units);
                    together.Reset(wide, tall);
                    together.Lay(series, wide, tall, centre, workers);
                    EXPECT_EQ(PixelsApart(together, one_by_one), 0);
                }
            }
        }
    }
    return laid;
}

// The pixels of a map that hold series number in rows from ... to.
int PixelsOf(const CSeriesCoverMap& map, uint32_t number, int from = 0, int to = -1)
{
    int pixels = 0;
    for (int x = 0; x < map.Width(); ++x)
        for (int y = from; y < (to < 0 ? map.Height() : to); ++y)
            pixels += map.At(x, y) == number ? 1 : 0;
    return pixels;
}

} // namespace

// In a tall plot, where later series cover the columns far above and far below a gap of many
// rows, an earlier line that reaches into the gap (an upright segment, a steep curve of many
// points) still shows there, whatever the threads.
TEST(SeriesCoverMap, AnEarlierLineShowsInAGapBetweenLaterOnesFarApart)
{
    constexpr int WIDE = 40;
    constexpr int TALL = 300;
    Points steep;
    for (int j = 0; j < 400; ++j)
        steep.emplace_back(10.3 + j * 0.05, 3.0 + j * 0.735);
    for (const Points& earlier : {Points{{20.5, 3.0}, {20.5, 297.0}}, steep}) {
        std::vector<Points> pixels = {earlier};
        for (int x = 5; x <= 35; ++x)
            pixels.push_back(
                {{x + 0.5, 0.2}, {x + 0.5, 66.3}, {x + 0.5, std::nan("")}, {x + 0.5, 200.2}, {x + 0.5, 299.7}});
        EXPECT_GT(PixelsOf(ExpectLaidAsOneByOne(LinesOfPlot(pixels, WIDE, TALL), WIDE, TALL), 1, 80, 190), 100);
    }
}

namespace {

// A steep bump, as a spike's flanks are, moved by (dx, dy) pixels.
Points SteepBump(double dx, double dy)
{
    Points pixels;
    for (int j = 0; j < 60; ++j) {
        const double x = -2.0 + j * 164.0 / 60;
        pixels.emplace_back(x + dx, 90.0 - 80.0 * std::exp(-0.004 * (x - 80) * (x - 80)) + dy);
    }
    return pixels;
}

} // namespace

// Where later lines lie along the steep flanks of an earlier one, moved from it by a hair or
// by a fraction of a pixel, the earlier one shows at the few pixels they leave it (if any) and
// nowhere else; one the same as a later one shows nowhere.
TEST(SeriesCoverMap, AnEarlierLineAlongALaterOneShowsWhereTheLaterOneLeavesIt)
{
    struct Shift
    {
        double dx;
        double dy;
    };
    int shown = 0;
    for (const Shift shift : {Shift{0.0, 0.0}, Shift{0.003, 0.0}, Shift{0.0, -0.004}, Shift{0.06, 0.0}, Shift{0.0, 0.3},
                              Shift{-0.45, 0.2}}) {
        SCOPED_TRACE(testing::Message() << "moved by " << shift.dx << ", " << shift.dy);
        std::vector<Points> pixels = {SteepBump(shift.dx, shift.dy)};
        for (int k = 0; k < 4; ++k)
            pixels.push_back(SteepBump(0.0, 0.0));
        const int shows = PixelsOf(ExpectLaidAsOneByOne(LinesOfPlot(pixels, MAP_W, MAP_H), MAP_W, MAP_H), 1);
        if (shift.dx == 0 && shift.dy == 0)
            EXPECT_EQ(shows, 0);
        shown += shows;
    }
    EXPECT_GT(shown, 0);
}

// A line that steps into a band of the lay-in's columns from far above, or leaves it so, shows
// in that band above the later lines that cover the rows of its points inside the band, at
// every band's edge.
TEST(SeriesCoverMap, ALineCrossingIntoABandFromFarAboveShowsThere)
{
    constexpr int WIDE = 256;
    constexpr int TALL = 200;
    std::vector<Points> pixels;
    // The bands' edges on 1 thread (4 bands) and on 3 (12).
    for (const double edge : {64.0, 128.0, 192.0, 22.0, 44.0, 66.0, 88.0, 110.0, 132.0, 154.0, 176.0, 198.0}) {
        pixels.push_back({{edge - 3.3, 20.0}, {edge + 0.7, 100.0}, {edge + 30.0, 100.0}});
        pixels.push_back({{edge - 30.0, 100.0}, {edge - 0.6, 100.0}, {edge + 3.4, 20.0}});
    }
    for (double y = 98.0; y <= 102.0; y += 1.0)
        pixels.push_back({{-1.0, y}, {WIDE + 1.0, y}});
    EXPECT_GT(PixelsOf(ExpectLaidAsOneByOne(LinesOfPlot(pixels, WIDE, TALL), WIDE, TALL), 1), 0);
}

// A long level line covered by later ones along it but for a gap of about a column shows in
// the gap, wherever the gap lies in a band of the lay-in's columns (a band 70 columns wide on
// 1 thread), the line starting before the band or inside it.
TEST(SeriesCoverMap, ALongLineShowsInAOneColumnGapOfLaterOnesAlongIt)
{
    constexpr int WIDE = 280;
    constexpr int TALL = 40;
    constexpr double Y = 20.3;
    for (const double start : {-1.0, 75.3}) {
        for (int gap = static_cast<int>(start) + 3; gap <= 150; ++gap) {
            SCOPED_TRACE(testing::Message() << "line from " << start << ", gap at column " << gap);
            const double centre = gap + 0.5;
            const std::vector<Points> pixels = {{{start, Y}, {WIDE + 1.0, Y}},
                                                {{start, Y}, {centre - 1.3, Y}},
                                                {{centre + 1.3, Y}, {WIDE + 1.0, Y}},
                                                {{-1.0, 5.0}, {WIDE + 1.0, 5.0}},
                                                {{-1.0, 35.0}, {WIDE + 1.0, 35.0}}};
            EXPECT_GT(PixelsOf(ExpectLaidAsOneByOne(LinesOfPlot(pixels, WIDE, TALL), WIDE, TALL), 1), 0);
        }
    }
}

// A steep line that comes into the plot from thousands of rows beyond its top or bottom edge
// and goes back there (a column of it reaching from far outside to rows inside), or crosses
// the plot from one edge to the other, under later lines that hold rows next to it, shows in
// the plot where it reaches it, its segments tested for hidden a few at a time.
TEST(SeriesCoverMap, ASteepLineFromFarBeyondAnEdgeShowsInThePlot)
{
    constexpr int WIDE = 400;
    constexpr int TALL = 100;
    struct Steep
    {
        double far_y;
        double in_y;
        double across;
    };
    // Slopes from about 20 to about 1,000 rows a column, either way.
    const Steep cases[] = {
        {-4000.0, 60.0, 4.1},        {-1000.0, 30.0, 40.3},      {TALL + 4000.0, 40.0, 4.7},
        {TALL + 2000.0, 70.0, 17.2}, {-3000.0, TALL + 3000.0, 6.3}, {TALL + 900.0, 50.0, 1.2},
    };
    std::vector<Points> pixels;
    double x = 6.2;
    for (const Steep& steep : cases) {
        Points zigzag;
        for (int k = 0; k < 5; ++k)
            zigzag.emplace_back(x + k * steep.across, k % 2 == 0 ? steep.far_y : steep.in_y);
        pixels.push_back(zigzag);
        x += 4 * steep.across + 12.0;
    }
    // Later lines along the plot's edges and across its middle, beside the steep ones.
    for (const double y : {0.2, 1.4, 98.6, 99.7, 50.0})
        pixels.push_back({{-1.0, y}, {WIDE + 1.0, y}});
    const CSeriesCoverMap map = ExpectLaidAsOneByOne(LinesOfPlot(pixels, WIDE, TALL), WIDE, TALL);
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_GT(PixelsOf(map, static_cast<uint32_t>(k + 1), 3, TALL - 3), 0) << "line " << k + 1;
}

// A line that stands still right on the lowest x from which a band of the lay-in's columns
// can be reached (upright steps there, for both places of the pixel centres), or steps onto
// it and off again, shows there as it does where no band begins.
TEST(SeriesCoverMap, ALineStandingRightOnABandsFirstReachShowsThere)
{
    constexpr int WIDE = 256;
    constexpr int TALL = 100;
    std::vector<Points> pixels;
    // The bands' edges on 1 thread (4 bands) and on 3 (12), and the x from which they are
    // reached: half a pixel before the edge's centre.
    for (const double edge : {64.0, 128.0, 192.0, 22.0, 44.0, 66.0, 88.0, 110.0, 132.0, 154.0, 176.0, 198.0}) {
        for (const double x : {edge, edge - 0.5}) {
            pixels.push_back({{x - 5.3, 40.2}, {x, 20.1}, {x, 80.3}, {x, 50.6}, {x + 4.6, 60.4}});
            pixels.push_back({{x - 2.1, 10.4}, {x, 12.2}, {x + 3.2, 14.7}});
        }
    }
    const CSeriesCoverMap map = ExpectLaidAsOneByOne(LinesOfPlot(pixels, WIDE, TALL), WIDE, TALL);
    for (size_t k = 0; k < pixels.size(); ++k)
        EXPECT_GT(PixelsOf(map, static_cast<uint32_t>(k + 1)), 0) << "line " << k + 1;
}

// A line that goes on beyond where later ones along it end, or before where they begin,
// shows there, whether that lies inside a band of the lay-in's columns or at its edge.
TEST(SeriesCoverMap, AnEarlierLineShowsBeyondTheEndsOfLaterOnesAlongIt)
{
    constexpr int WIDE = 256;
    constexpr int TALL = 100;
    const Points earlier = {{2.2, 50.3}, {120.4, 50.3}, {250.7, 50.3}};
    for (const double end : {30.3, 63.6, 64.4, 100.6, 131.9, 200.2}) {
        for (const bool later_end_there : {true, false}) {
            SCOPED_TRACE(testing::Message() << "later lines " << (later_end_there ? "ending" : "beginning") << " at "
                                            << end);
            std::vector<Points> pixels = {earlier};
            for (int k = 0; k < 4; ++k)
                pixels.push_back(later_end_there ? Points{{2.2, 50.3}, {end, 50.3}} : Points{{end, 50.3}, {250.7, 50.3}});
            const CSeriesCoverMap map = ExpectLaidAsOneByOne(LinesOfPlot(pixels, WIDE, TALL), WIDE, TALL);
            // Where the later lines do not reach, the earlier one shows in every column.
            const int from = later_end_there ? static_cast<int>(end) + 2 : 3;
            const int to = later_end_there ? WIDE - 8 : static_cast<int>(end) - 2;
            int columns = 0;
            for (int x = from; x < to; ++x)
                for (int y = 0; y < TALL; ++y)
                    if (map.At(x, y) == 1) {
                        ++columns;
                        break;
                    }
            EXPECT_EQ(columns, to - from);
        }
    }
}

namespace {

// Whether two values are the same number, or both not numbers.
bool SameValue(double a, double b)
{
    return a == b || (a != a && b != b);
}

// Lines as an owner hands them: noisy curves of many points a column and few (x only growing,
// on one time base, some stretches flat in x), one with a gap of a point that is not a number,
// one whose x goes back inside a block, one whose x goes back only past its last whole block,
// one shorter than a block.
std::vector<Points> OwnersLines()
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.05);
    std::vector<Points> lines;
    for (const size_t count : {1100u, 300u, 97u, 64u}) {
        Points line;
        for (size_t i = 0; i < count; ++i)
            line.emplace_back(static_cast<double>(i) / (count - 1), 0.5 + 0.3 * std::sin(i * 0.05) + noise(random));
        lines.push_back(line);
    }
    Points flat_runs;
    for (size_t i = 0; i < 500; ++i)
        flat_runs.emplace_back(static_cast<double>(i / 7) * 7 / 499.0, 0.4 + noise(random));
    lines.push_back(flat_runs);
    Points gap = lines[0];
    gap[517].m_y = std::nan("");
    lines.push_back(gap);
    Points back = lines[1];
    std::swap(back[40], back[41]);
    lines.push_back(back);
    Points back_at_end = lines[2];
    std::swap(back_at_end[95], back_at_end[96]);
    lines.push_back(back_at_end);
    lines.push_back(Points(lines[1].begin() + 100, lines[1].begin() + 120));
    return lines;
}

} // namespace

// The owner's lines and lines of the same points with a point that is not a number (y or x)
// or whose x goes back at the line's first points, inside a register, between the registers
// of a block, across blocks and past the last whole block; with infinite y; zeros of either
// sign; shorter than a block.
std::vector<Points> LinesOfEveryKind()
{
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double FAR = std::numeric_limits<double>::infinity();
    std::vector<Points> lines = OwnersLines();
    const Points base = lines[2];
    const auto with = [&base](size_t at, double x, double y) {
        Points line = base;
        line[at] = {x, y};
        return line;
    };
    for (const size_t at : {0u, 1u, 2u, 3u, 5u, 31u, 32u, 34u, 63u, 66u, 95u})
        lines.push_back(with(at, base[at].m_x, NOT_A_NUMBER));
    for (const size_t at : {0u, 1u, 3u, 32u, 33u, 96u})
        lines.push_back(with(at, NOT_A_NUMBER, base[at].m_y));
    for (const size_t at : {1u, 2u, 3u, 4u, 31u, 32u, 61u, 64u, 96u})
        lines.push_back(with(at, base[at - 1].m_x - 1e-9, base[at].m_y));
    lines.push_back(with(0, base[0].m_x, FAR));
    lines.push_back(with(40, base[40].m_x, -FAR));
    // Zeros of either sign taking turns along each lane, in one order and then the other; among
    // ones.
    Points zeros;
    for (size_t i = 0; i < 70; ++i)
        zeros.emplace_back(static_cast<double>(i) / 69, ((i / 4) % 2 == 0) == (i < 32) ? -0.0 : 0.0);
    lines.push_back(zeros);
    for (size_t i = 0; i < zeros.size(); i += 3)
        zeros[i].m_y = 1.0;
    lines.push_back(zeros);
    for (auto& y : {0.0, -0.0})
        lines.push_back(Points(64, wxPoint2DDouble(0.5, y)));
    lines.push_back(Points(96, wxPoint2DDouble(NOT_A_NUMBER, 0.5)));
    lines.push_back(Points(1, wxPoint2DDouble(0.5, 0.5)));
    lines.push_back({});
    return lines;
}

// The bounds of bands of columns of a plot wide pixels, cut into bands.
void BandBounds(int wide, int bands, std::vector<double>& lows, std::vector<double>& highs)
{
    lows.clear();
    highs.clear();
    const int band = (wide + bands - 1) / bands;
    for (int b = 0; b < bands && b * band < wide; ++b) {
        lows.push_back(b * band - CSeriesCoverMap::LINE_REACH + CSeriesCoverMap::CENTRE);
        highs.push_back(std::min((b + 1) * band, wide) - 1 + CSeriesCoverMap::LINE_REACH + CSeriesCoverMap::CENTRE);
    }
}

// The blocks' boxes read with the processor's AVX2 units are those of the baseline set bit for
// bit (the bounds of lanes that start on a y that is not a number, zeros of either sign), and
// so is whether x never goes back.
TEST(SeriesCoverMap, BlocksReadFourPointsAtATimeAreTheBaselines)
{
    if (!CLineOutline::HasWideUnits())
        GTEST_SKIP() << "the processor has no AVX2";
    const std::vector<Points> lines = LinesOfEveryKind();
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "line " << k);
        const Points& line = lines[k];
        std::vector<CLineOutline::Box> baseline(line.size() / CLineOutline::BLOCK);
        std::vector<CLineOutline::Box> wide(baseline.size());
        const bool up = CLineOutline::ReadBlocks(line.data(), line.size(), baseline.data(), false);
        EXPECT_EQ(CLineOutline::ReadBlocks(line.data(), line.size(), wide.data(), true), up);
        for (size_t b = 0; b < baseline.size(); ++b)
            EXPECT_EQ(std::memcmp(&wide[b], &baseline[b], sizeof(CLineOutline::Box)), 0) << "block " << b;
    }
}

// What each band reads of a line read two points at a time is what the baseline set reads:
// the same first segment, the same rows (not a number alike) and the same x at its ends, for
// every layout of bands, from a band of the whole plot to bands of a few pixels.
TEST(SeriesCoverMap, BandsReachesReadTwoPointsAtATimeAreTheBaselines)
{
    if (!CLineOutline::HasWideUnits())
        GTEST_SKIP() << "the processor has no AVX2";
    constexpr int WIDE = 731;
    std::vector<Points> lines = LinesOfEveryKind();
    std::vector<CSeriesCoverMap::Series> series;
    for (size_t k = 0; k < lines.size(); ++k)
        series.push_back({&lines[k], static_cast<uint32_t>(k + 1), false});
    for (const int bands : {1, 4, 12, 22, 45, 183}) {
        SCOPED_TRACE(testing::Message() << bands << " bands");
        std::vector<double> lows;
        std::vector<double> highs;
        BandBounds(WIDE, bands, lows, highs);
        seriescover::LineOutlines baseline;
        seriescover::LineOutlines wide;
        baseline.UseWideUnits(false);
        wide.UseWideUnits(true);
        baseline.Read(series, 2, WIDE, lows, highs);
        wide.Read(series, 2, WIDE, lows, highs);
        for (size_t s = 0; s < lines.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "line " << s);
            ASSERT_EQ(wide.Increasing(s), baseline.Increasing(s));
            if (!baseline.Increasing(s))
                continue;
            for (size_t b = 0; b < lows.size(); ++b) {
                const seriescover::LineOutlines::BandReach& a = wide.Reach(s, b);
                const seriescover::LineOutlines::BandReach& e = baseline.Reach(s, b);
                EXPECT_EQ(a.start, e.start) << "band " << b;
                if (e.start == lines[s].size())
                    continue;
                EXPECT_TRUE(SameValue(a.low, e.low) && a.high == e.high && a.left == e.left && a.right == e.right)
                    << "band " << b;
            }
        }
    }
}

// What the map reads of lines handed with their outlines (whether x only grows, the blocks'
// boxes, each band's first segment and the rows its points span there) holds what it reads
// of them itself, for every layout of bands, where x only grows and where it does not; the
// lines handed so lie in the map as they do without.
TEST(SeriesCoverMap, LinesHandedTheirOutlinesAreReadAsTheMapReadsThem)
{
    constexpr int WIDE = 731;
    constexpr int TALL = 453;
    const std::vector<Points> lines = OwnersLines();
    std::vector<CLineOutline> outlines(lines.size());
    std::vector<CSeriesCoverMap::Series> own;
    std::vector<CSeriesCoverMap::Series> handed;
    for (size_t k = 0; k < lines.size(); ++k) {
        outlines[k].Read(lines[k]);
        own.push_back({&lines[k], static_cast<uint32_t>(k + 1), false});
        handed.push_back({&lines[k], static_cast<uint32_t>(k + 1), false, &outlines[k]});
    }
    for (const int bands : {1, 4, 12, 22, 45}) {
        SCOPED_TRACE(testing::Message() << bands << " bands");
        std::vector<double> lows;
        std::vector<double> highs;
        BandBounds(WIDE, bands, lows, highs);
        seriescover::LineOutlines read;
        seriescover::LineOutlines given;
        read.Read(own, 2, WIDE, lows, highs);
        given.Read(handed, 2, WIDE, lows, highs);
        for (size_t s = 0; s < lines.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "line " << s);
            ASSERT_EQ(given.Increasing(s), read.Increasing(s));
            if (!read.Increasing(s))
                continue;
            for (size_t b = 0; b < lines[s].size() / CLineOutline::BLOCK; ++b) {
                const CLineOutline::Box& a = given.Boxes(s)[b];
                const CLineOutline::Box& e = read.Boxes(s)[b];
                EXPECT_TRUE(SameValue(a.left, e.left) && SameValue(a.right, e.right) && SameValue(a.low, e.low) &&
                            (a.low != a.low || a.high == e.high))
                    << "block " << b;
            }
            // Handed the outline, a band starts at most a block early (never late, and past
            // the end only where it is) and spans at least the rows of its points.
            for (size_t b = 0; b < lows.size(); ++b) {
                SCOPED_TRACE(testing::Message() << "band " << b);
                const seriescover::LineOutlines::BandReach& a = given.Reach(s, b);
                const seriescover::LineOutlines::BandReach& e = read.Reach(s, b);
                EXPECT_LE(a.start, e.start);
                EXPECT_LT(e.start, a.start + CLineOutline::BLOCK);
                EXPECT_EQ(a.start == lines[s].size(), e.start == lines[s].size());
                if (e.start == lines[s].size())
                    continue;
                // Not a number where a point that is not lies among them or in a block they share.
                if (e.low != e.low)
                    EXPECT_TRUE(a.low != a.low);
                if (a.low != a.low)
                    continue;
                EXPECT_LE(a.low, e.low);
                EXPECT_GE(a.high, e.high);
            }
        }
    }
    EXPECT_TRUE(outlines[0].Increasing());
    EXPECT_FALSE(outlines[6].Increasing());
    EXPECT_FALSE(outlines[7].Increasing());
    std::vector<Points> many;
    for (int k = 0; k < 6; ++k)
        for (const Points& line : lines)
            many.push_back(line);
    ExpectLaidAsOneByOne(many, WIDE, TALL);
}

namespace {

// The samples of a stimulus view's segments (a bump and a wave, each segment its own), count
// of them: a few segments have samples that are not numbers (one, a run across blocks, the
// first, the last, a whole block).
std::vector<float> SegmentSamples(size_t segment, size_t count)
{
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double bump = (4 + segment % 5) * std::exp(-std::pow((double(i) - 300 - 7.0 * segment) / 30.0, 2));
        samples[i] = float(bump + 0.5 * std::sin(0.037 * double(i) + double(segment)));
    }
    const float gap = std::numeric_limits<float>::quiet_NaN();
    const auto gap_at = [&](size_t from, size_t to) {
        for (size_t i = from; i < std::min(to, count); ++i)
            samples[i] = gap;
    };
    switch (segment % 6) {
    case 1:
        gap_at(5, 6);
        break;
    case 2:
        gap_at(50, 110);
        break;
    case 3:
        gap_at(0, 1);
        break;
    case 4:
        gap_at(count - 1, count);
        break;
    case 5:
        gap_at(64, 96);
        break;
    default:
        break;
    }
    return samples;
}

} // namespace

// Lines handed as the samples they are made of lie in the map pixel for pixel as the points
// those samples make, handed with the outline read from the points, over successive zooms of
// both axes (down as well as up, far beyond the plot, and x going back, where the map reads
// the points the outline writes), segments growing and shrinking (counts short of a block,
// whole blocks, odd counts), samples that are not numbers, with either of the processor's
// units, on 1 and 3 threads, for both places of the pixel centres. The outline read from the
// samples is the same with either units, and the points it writes are the ones the rewrite
// makes; a line the map reads from its samples has none of its points written.
TEST(SeriesCoverMap, LinesHandedAsTheirSamplesLieAsTheirPointsDo)
{
    constexpr int WIDE = 421;
    constexpr int TALL = 297;
    const std::vector<size_t> counts = {1100, 1101, 31, 32, 33, 1, 2, 64, 95, 1057, 700, 1100};
    constexpr size_t LINES = 48;
    struct Zoom
    {
        const char* name;
        double y_low;
        double y_high;
        double x_first;
        // The x span of a line of count samples: the plot's width in samples.
        double x_span;
        // The samples added to each line's count (fewer where negative).
        int grown;
    };
    const std::vector<Zoom> zooms = {
        {"the whole window", -1.0, 10.0, 0.0, 1099.0, 0},
        {"the y axis zoomed out", -1.0, 12.0, 0.0, 1099.0, 0},
        {"the y axis zoomed in far", 1.5, 3.0, 0.0, 1099.0, 0},
        {"segments grown, the window moved on", -2.0, 9.0, 37.0, 1200.0, 13},
        {"segments shrunk, the x axis zoomed in", -1.0, 10.0, 0.0, 400.0, -9},
        {"the y axis upside down", 10.0, -1.0, 0.0, 1099.0, 0},
        {"x going back", -1.0, 10.0, -1099.0, -1099.0, 0},
        {"the y axis zoomed again", -1.0, 11.0, 0.0, 1099.0, 0},
    };
    std::vector<std::vector<float>> samples(LINES);
    std::vector<Points> points(LINES);
    std::vector<Points> lazy(LINES);
    std::vector<CLineOutline> outlines(LINES);
    std::vector<CLineOutline> sampled(LINES);
    std::vector<CLineOutline> sampled_baseline(LINES);
    Points room;
    CSeriesCoverMap expected;
    CSeriesCoverMap map;
    const float gap = std::numeric_limits<float>::quiet_NaN();
    for (const Zoom& zoom : zooms) {
        SCOPED_TRACE(zoom.name);
        const double y_scale = 1.0 / (zoom.y_high - zoom.y_low);
        std::vector<CSeriesCoverMap::Series> old_path;
        std::vector<CSeriesCoverMap::Series> new_path;
        for (size_t k = 0; k < LINES; ++k) {
            const size_t count = size_t(std::max<int>(int(counts[k % counts.size()]) + zoom.grown, 1));
            samples[k] = SegmentSamples(k, count);
            const CLineOutline::Samples form{samples[k].data(), zoom.x_first, 1.0 / zoom.x_span,
                                             zoom.y_low + 0.01 * double(k % 3), y_scale};
            // The old path: the points rewritten, their outline read from them.
            curverewrite::RewriteSamples(points[k], samples[k].data(), count, form.x_first, form.x_scale,
                                         form.y_offset, form.y_scale);
            outlines[k].Read(points[k]);
            // The new one: points kept as many, holding what is no point of the line.
            lazy[k].assign(count, wxPoint2DDouble(gap, gap));
            sampled[k].ReadSamples(form, count, room);
            sampled_baseline[k].ReadSamples(form, count, room, false);
            ASSERT_EQ(sampled[k].Increasing(), outlines[k].Increasing()) << "line " << k;
            ASSERT_EQ(sampled[k].BoxCount(), outlines[k].BoxCount());
            for (size_t b = 0; b < sampled[k].BoxCount(); ++b) {
                const CLineOutline::Box& a = sampled[k].Boxes()[b];
                const CLineOutline::Box& e = outlines[k].Boxes()[b];
                EXPECT_EQ(std::memcmp(&a, &sampled_baseline[k].Boxes()[b], sizeof(a)), 0) << "line " << k;
                EXPECT_TRUE(SameValue(a.left, e.left) && SameValue(a.right, e.right) && SameValue(a.low, e.low) &&
                            (a.low != a.low || a.high == e.high))
                    << "line " << k << " block " << b;
            }
            // As the chart hands them: a line the map does not read from its samples is read
            // as its points, written first.
            if (!sampled[k].ReadsFromSamples(count))
                sampled[k].WritePoints(lazy[k]);
            old_path.push_back({&points[k], uint32_t(k + 1), false, &outlines[k]});
            new_path.push_back({&lazy[k], uint32_t(k + 1), false, &sampled[k]});
        }
        const bool backwards = zoom.x_span < 0;
        EXPECT_EQ(sampled[0].ReadsFromSamples(lazy[0].size()), !backwards);
        for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
            expected.Reset(WIDE, TALL);
            expected.Lay(old_path, WIDE, TALL, centre, 1);
            for (const CSeriesCoverMap::Units units : CSeriesCoverMap::UnitsOfThisProcessor()) {
                for (const int workers : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << workers << " threads, centres at " << centre << ", units "
                                                    << static_cast<int>(units));
                    map.UseUnits(units);
                    map.Reset(WIDE, TALL);
                    map.Lay(new_path, WIDE, TALL, centre, workers);
                    EXPECT_EQ(PixelsApart(map, expected), 0);
                }
            }
        }
        for (size_t k = 0; k < LINES; ++k) {
            SCOPED_TRACE(testing::Message() << "line " << k);
            ASSERT_EQ(lazy[k].size(), points[k].size());
            if (!sampled[k].ReadsFromSamples(lazy[k].size())) {
                // Written as the rewrite writes them, bit for bit.
                EXPECT_EQ(std::memcmp(lazy[k].data(), points[k].data(), points[k].size() * sizeof(wxPoint2DDouble)), 0);
                continue;
            }
            EXPECT_TRUE(std::all_of(lazy[k].begin(), lazy[k].end(), [](const wxPoint2DDouble& p) {
                return p.m_x != p.m_x && p.m_y != p.m_y;
            }));
            sampled[k].WritePoints(lazy[k]);
            EXPECT_EQ(std::memcmp(lazy[k].data(), points[k].data(), points[k].size() * sizeof(wxPoint2DDouble)), 0);
        }
        int covered = 0;
        for (int x = 0; x < WIDE; ++x)
            for (int y = 0; y < TALL; ++y)
                covered += expected.At(x, y) != 0 ? 1 : 0;
        EXPECT_GT(covered, WIDE);
    }
}

// The colours written from a map are those of its covered pixels' series and nothing else:
// pixels no series covers, and those of a series beyond the colour table, keep what they
// held, in every band of rows (the last one short) and in a picture smaller than the map.
TEST(SeriesCoverMap, TheColourWriteSetsTheCoveredPixelsInTheirSeriesColours)
{
    constexpr int WIDE = 45;
    constexpr int TALL = 70;
    constexpr uint32_t HELD = 0x12345678u;
    const std::vector<Points> lines = LinesOfPlot(
        {{{-2.0, 3.2}, {20.3, 68.9}, {46.0, 40.1}}, {{0.0, 16.0}, {44.9, 16.0}}, {{10.2, 69.6}, {30.4, 69.6}}}, WIDE, TALL);
    CSeriesCoverMap map;
    map.Reset(WIDE, TALL);
    for (size_t k = 0; k < lines.size(); ++k)
        map.AddLine(lines[k], static_cast<uint32_t>(k + 1), WIDE, TALL, CSeriesCoverMap::CENTRE);
    map.AddDots({{0.5, 0.5}}, 1, WIDE, TALL);
    // Series 3 lies beyond the table.
    const std::vector<uint32_t> colours = {0u, 0x00aa11u, 0x3300ccu};
    for (const auto& [width, height] : {std::pair{WIDE, TALL}, std::pair{40, 47}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const size_t stride = static_cast<size_t>(width + 3) * sizeof(uint32_t);
        std::vector<uint32_t> picture(stride / sizeof(uint32_t) * static_cast<size_t>(height), HELD);
        const TracePixels pixels{reinterpret_cast<unsigned char*>(picture.data()), width, height, stride};
        map.WriteOnto(pixels, colours);
        int written[3] = {};
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t n = map.At(x, y);
                const uint32_t expected = n != 0 && n < colours.size() ? 0xff000000u | colours[n] : HELD;
                wrong += pixels.Row(y)[x] != expected ? 1 : 0;
                written[std::min<uint32_t>(n, 2)] += n != 0 && n < colours.size() ? 1 : 0;
            }
            // Beyond the picture's width, in the row's padding, nothing is written.
            for (int x = width; x < width + 3; ++x)
                wrong += pixels.Row(y)[x] != HELD ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(written[1], 0);
        EXPECT_GT(written[2], 0);
    }
    EXPECT_GT(PixelsOf(map, 3), 0);
}

namespace {

// The series number each pixel of a wide × tall map shows by the geometry, lines given in
// pixels laid in their order (0 where none reaches it), and where it shows that of no line
// clearly: some line's reach runs within a hair of the pixel's centre.
struct GeometryPicture
{
    std::vector<uint32_t> top;
    std::vector<char> unclear;
};

GeometryPicture PictureOfGeometry(const std::vector<Points>& pixels, int wide, int tall, double centre)
{
    const size_t count = static_cast<size_t>(wide) * static_cast<size_t>(tall);
    GeometryPicture picture{std::vector<uint32_t>(count, 0), std::vector<char>(count, 0)};
    constexpr double r = CSeriesCoverMap::LINE_REACH;
    std::vector<double> nearest(count, std::numeric_limits<double>::infinity());
    std::vector<size_t> near;
    for (size_t k = 0; k < pixels.size(); ++k) {
        const Points& line = pixels[k];
        // Only the pixels round each segment's box can lie within its reach.
        for (size_t i = 1; i < line.size(); ++i) {
            const wxPoint2DDouble& a = line[i - 1];
            const wxPoint2DDouble& b = line[i];
            const int from = std::max(static_cast<int>(std::floor(std::min(a.m_x, b.m_x) - centre - r)), 0);
            const int to = std::min(static_cast<int>(std::ceil(std::max(a.m_x, b.m_x) - centre + r)), wide - 1);
            const int top = std::max(static_cast<int>(std::floor(std::min(a.m_y, b.m_y) - centre - r)), 0);
            const int bottom = std::min(static_cast<int>(std::ceil(std::max(a.m_y, b.m_y) - centre + r)), tall - 1);
            for (int x = from; x <= to; ++x) {
                for (int y = top; y <= bottom; ++y) {
                    const size_t at = static_cast<size_t>(x) * static_cast<size_t>(tall) + static_cast<size_t>(y);
                    const double margin = std::sqrt(SegmentDistance2(x + centre, y + centre, a, b)) - r;
                    if (nearest[at] == std::numeric_limits<double>::infinity())
                        near.push_back(at);
                    nearest[at] = std::min(nearest[at], margin);
                }
            }
        }
        for (const size_t at : near) {
            if (std::abs(nearest[at]) < 1e-9)
                picture.unclear[at] = 1;
            else if (nearest[at] < 0)
                picture.top[at] = static_cast<uint32_t>(k + 1);
            nearest[at] = std::numeric_limits<double>::infinity();
        }
        near.clear();
    }
    return picture;
}

// Bundles of steep lines of fewer points than columns (each segment less than a pixel across,
// tens of rows up or down), later ones over earlier ones, as the segment graph draws the
// flanks of a response: bumps moved by a wave, zigzags, and zigzags in the lower or the upper
// of two bands of level lines (the longer one first), or reaching out of such bands to the
// plot's first and last rows; in pixels of a 160 × 120 plot.
std::vector<Points> SteepSparseBundle(const std::string& kind)
{
    std::mt19937 random(17301);
    std::uniform_real_distribution<double> step(0.3, 0.95);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Points> lines;
    const auto zigzag = [&](double low, double high) {
        Points line;
        for (double x = -1.5 + unit(random); x < 162.0; x += step(random))
            line.emplace_back(x, low + (high - low) * unit(random));
        return line;
    };
    if (kind == "bumps") {
        for (int k = 0; k < 160; ++k) {
            Points line;
            const double width = 5.0 + 10.0 * (k % 3);
            for (int j = 0; j < 240; ++j) {
                const double x = -2.0 + j * 0.685;
                line.emplace_back(x, 108.0 - 95.0 * std::exp(-std::pow((x - 80.0) / width, 2)) +
                                         5.0 * std::sin(0.9 * j + k) + 0.3 * unit(random));
            }
            lines.push_back(line);
        }
    } else if (kind == "zigzags") {
        for (int k = 0; k < 120; ++k)
            lines.push_back(zigzag(10.0 + 0.1 * k, 100.0 - 0.1 * k));
    } else {
        // Earlier zigzags in the bands, then the level lines that make them.
        const bool edges = kind == "bands at the edges";
        const double bands[2][2] = {{edges ? 1.8 : 20.0, edges ? 30.0 : 38.0},
                                    {edges ? 104.0 : 55.0, edges ? 117.9 : 95.0}};
        // At the edges the zigzags reach out of the bands to the plot's first and last rows.
        const double inside = 1.5;
        const double beyond = edges ? -3.5 : inside;
        for (int k = 0; k < 40; ++k) {
            const double* band = bands[k % 2];
            lines.push_back(zigzag(band[0] + (k % 2 ? inside : beyond) + 0.5 * unit(random),
                                   band[1] - (k % 2 ? beyond : inside) - 0.5 * unit(random)));
        }
        for (const auto& band : bands)
            for (double y = band[0]; y <= band[1]; y += 0.9)
                lines.push_back({{-1.0, y}, {161.0, y + 0.2}});
    }
    return lines;
}

} // namespace

namespace {

// The lines (in pixels of a wide × tall plot) laid in together show at every pixel what the
// geometry sets, with each of the processor's units, on 1 and 3 threads and for both places of
// the pixel centres, and some of the earlier half of them show somewhere.
void ExpectTheGeometrysPixels(const std::vector<Points>& pixels, int wide, int tall, const std::string& kind)
{
    const std::vector<Points> lines = LinesOfPlot(pixels, wide, tall);
    std::vector<CSeriesCoverMap::Series> series;
    for (size_t k = 0; k < lines.size(); ++k)
        series.push_back({&lines[k], static_cast<uint32_t>(k + 1), false});
    for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
        const GeometryPicture expected = PictureOfGeometry(pixels, wide, tall, centre);
        for (const CSeriesCoverMap::Units units : CSeriesCoverMap::UnitsOfThisProcessor()) {
            for (const int workers : {1, 3}) {
                SCOPED_TRACE(testing::Message() << kind << ", " << workers << " threads, centres at " << centre
                                                << ", units " << static_cast<int>(units));
                CSeriesCoverMap map;
                map.UseUnits(units);
                map.Reset(wide, tall);
                map.Lay(series, wide, tall, centre, workers);
                int wrong = 0;
                std::vector<char> shows(series.size() + 1, 0);
                for (int x = 0; x < wide; ++x) {
                    for (int y = 0; y < tall; ++y) {
                        const size_t at = static_cast<size_t>(x) * static_cast<size_t>(tall) + static_cast<size_t>(y);
                        if (expected.unclear[at])
                            continue;
                        wrong += map.At(x, y) != expected.top[at] ? 1 : 0;
                        shows[expected.top[at]] = 1;
                    }
                }
                EXPECT_EQ(wrong, 0);
                int earlier = 0;
                for (size_t k = 1; k <= series.size() / 2; ++k)
                    earlier += shows[k];
                EXPECT_GT(earlier, 0);
            }
        }
    }
}

} // namespace

// Steep lines of fewer points than columns laid in together show at every pixel what the
// geometry sets, with each of the processor's units, on 1 and 3 threads and for both places of
// the pixel centres: most of their segments lie under later ones, in columns whose claimed
// rows may lie in one run or in two; some of the earlier lines show between the later ones.
TEST(SeriesCoverMap, SteepSparseLinesLaidTogetherShowWhatTheGeometrySets)
{
    for (const std::string kind : {"bumps", "zigzags", "bands", "bands at the edges"})
        ExpectTheGeometrysPixels(SteepSparseBundle(kind), 160, 120, kind);
}

namespace {

// The middle of line k's bundle at x: bumps of heights heights (k's the k % heights th), or
// waves along the plot's first row (k odd) or last row (k even).
double BundleMiddle(const std::string& kind, double x, int k, int heights)
{
    return kind == "bumps" ? 100.0 - 80.0 * std::exp(-std::pow((x - 80.0) / 22.0, 2)) * (1 + k % heights) / heights
                           : (k % 2 ? 1.0 : 118.5) + 8.0 * std::sin(x / 23.0);
}

// Bundles of lines of short segments (about 4 pixels across) with noise of a few rows either
// side, as the spike graph draws recorded spikes: the bundles' cores are claimed in long runs
// of rows after a few of their lines, their edges only here and there. Bumps of a few heights
// (the heights' bundles apart at the top of the bumps, running together on their flanks), and
// bundles along the plot's first and last rows, reaching beyond them and beyond its first and
// last columns; in pixels of a 160 × 120 plot.
std::vector<Points> ShortNoisyBundle(const std::string& kind)
{
    std::mt19937 random(4173);
    std::uniform_real_distribution<double> noise(-3.5, 3.5);
    std::vector<Points> lines;
    for (int k = 0; k < 420; ++k) {
        Points line;
        for (int j = 0; j < 42; ++j) {
            const double x = -3.0 + j * 166.0 / 41;
            line.emplace_back(x, BundleMiddle(kind, x, k, 4) + noise(random));
        }
        if (k % 97 == 5)
            line[line.size() / 3].m_y = std::nan("");
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// Lines of short noisy segments laid in together show at every pixel what the geometry sets,
// with each of the processor's units, on 1 and 3 threads and for both places of the pixel
// centres: nearly all of their segments lie under later ones, most of them in the runs of
// claimed rows of a bundle's core, the rest at its edges, where only some of the pixels round
// them are claimed; some of the earlier lines still show a pixel or two at the bundles' edges.
TEST(SeriesCoverMap, ShortNoisySegmentsLaidTogetherShowWhatTheGeometrySets)
{
    for (const std::string kind : {"bumps", "at the edges"})
        ExpectTheGeometrysPixels(ShortNoisyBundle(kind), 160, 120, kind);
}

namespace {

// Bundles of noisy lines of short segments as ShortNoisyBundle's, sampled at a few sets of x
// taken in turn: most lines at the same x, others at those x moved by a pixel or two (a few
// rows apart from the others) or by the least step of a double, with one point moved, with
// their first or last points left off, or at twice as many x; in pixels of a 160 × 120 plot,
// bundles across the plot or along its first and last rows.
std::vector<Points> SharedSamplesBundle(const std::string& kind)
{
    std::mt19937 random(90211);
    std::uniform_real_distribution<double> noise(-3.0, 3.0);
    std::vector<Points> lines;
    for (int k = 0; k < 360; ++k) {
        const int sampling = k % 7;
        const int count = sampling == 5 ? 83 : 42;
        const double step = 166.0 / (count - 1);
        Points line;
        for (int j = 0; j < count; ++j) {
            double x = -3.0 + j * step;
            if (sampling == 1)
                x += 1.7;
            else if (sampling == 2)
                x = std::nextafter(x, 1e9);
            else if (sampling == 3 && j == 17)
                x += 1.3;
            // The lines at x moved by a pixel or two lie apart from the others, their own
            // bundle's edges showing.
            line.emplace_back(x, BundleMiddle(kind, x, k, 3) + noise(random) + (sampling == 1 ? 9.0 : 0.0));
        }
        if (sampling == 4)
            line.erase(line.begin(), line.begin() + 1 + k % 5);
        else if (sampling == 6)
            line.resize(line.size() - 1 - k % 9);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// Lines that share their x with the lines laid before them (and lines whose x are those moved
// by a little, or in part) laid in together show at every pixel what the geometry sets, with
// each of the processor's units, on 1 and 3 threads and for both places of the pixel centres.
TEST(SeriesCoverMap, LinesSharingTheirSamplesLaidTogetherShowWhatTheGeometrySets)
{
    for (const std::string kind : {"bumps", "at the edges"})
        ExpectTheGeometrysPixels(SharedSamplesBundle(kind), 160, 120, kind);
}

// One map laid again and again, on another number of threads each time (its threads kept from
// one lay-in to the next) and with fewer series in between, lays what a new map laid on one
// thread does, and hands each series to the read once a lay-in; so does a copy of it.
TEST(SeriesCoverMap, AMapLaidAgainOnOtherThreadsLaysWhatANewMapDoes)
{
    const std::vector<Points> lines = LinesOfPlot(ShortNoisyBundle("bumps"), 160, 120);
    std::vector<CSeriesCoverMap::Series> all;
    for (size_t k = 0; k < lines.size(); ++k)
        all.push_back({&lines[k], static_cast<uint32_t>(k + 1), false});
    const std::vector<CSeriesCoverMap::Series> some(all.begin(), all.begin() + 150);
    const auto laid_new = [](const std::vector<CSeriesCoverMap::Series>& series) {
        CSeriesCoverMap map;
        map.Reset(160, 120);
        map.Lay(series, 160, 120, CSeriesCoverMap::OFFSET_CENTRE, 1);
        return map;
    };
    const CSeriesCoverMap expected_all = laid_new(all);
    const CSeriesCoverMap expected_some = laid_new(some);
    CSeriesCoverMap map;
    const auto expect_laid_again = [](CSeriesCoverMap& into, const std::vector<CSeriesCoverMap::Series>& series,
                                      int workers, const CSeriesCoverMap& expected) {
        SCOPED_TRACE(testing::Message() << series.size() << " series on " << workers << " threads");
        std::vector<std::atomic<int>> reads(series.size());
        into.Reset(160, 120);
        into.Lay(series, 160, 120, CSeriesCoverMap::OFFSET_CENTRE, workers, [&reads](size_t s) { ++reads[s]; });
        EXPECT_EQ(PixelsApart(into, expected), 0);
        size_t once = 0;
        for (const std::atomic<int>& read : reads)
            once += read == 1 ? 1 : 0;
        EXPECT_EQ(once, series.size());
    };
    for (const int workers : {3, 1, 2, 3, 2})
        expect_laid_again(map, all, workers, expected_all);
    expect_laid_again(map, some, 3, expected_some);
    expect_laid_again(map, all, 3, expected_all);
    CSeriesCoverMap copy = map;
    expect_laid_again(copy, all, 3, expected_all);
    expect_laid_again(map, all, 2, expected_all);
}

// Lines handed kept (the points of the map's last lay-in at their places, unchanged) lay, on a
// plot of another width, what a new map reading them lays, with each of the processor's units,
// on 1 and 3 threads and for both places of the pixel centres; and so do lines handed kept
// whose places were swapped, or one of whose points were changed in length, since.
TEST(SeriesCoverMap, LinesHandedKeptLayWhatANewMapReadingThemDoes)
{
    std::vector<Points> lines = LinesOfPlot(SharedSamplesBundle("at the edges"), 160, 120);
    const auto series_of = [&lines](bool kept) {
        std::vector<CSeriesCoverMap::Series> series;
        for (size_t k = 0; k < lines.size(); ++k)
            series.push_back({&lines[k], static_cast<uint32_t>(k + 1), false, nullptr, kept});
        return series;
    };
    const auto expect_as_new = [](CSeriesCoverMap& map, const std::vector<CSeriesCoverMap::Series>& series,
                                  int width, double centre, int workers, CSeriesCoverMap::Units units) {
        CSeriesCoverMap fresh;
        fresh.UseUnits(units);
        fresh.Reset(width, 120);
        std::vector<CSeriesCoverMap::Series> read_anew = series;
        for (CSeriesCoverMap::Series& one : read_anew)
            one.kept = false;
        fresh.Lay(read_anew, width, 120, centre, 1);
        map.Reset(width, 120);
        map.Lay(series, width, 120, centre, workers);
        EXPECT_EQ(PixelsApart(map, fresh), 0);
    };
    for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
        for (const CSeriesCoverMap::Units units : CSeriesCoverMap::UnitsOfThisProcessor()) {
            for (const int workers : {1, 3}) {
                SCOPED_TRACE(testing::Message() << workers << " threads, centres at " << centre << ", units "
                                                << static_cast<int>(units));
                CSeriesCoverMap map;
                map.UseUnits(units);
                map.Reset(160, 120);
                map.Lay(series_of(false), 160, 120, centre, workers);
                for (const int width : {150, 171, 160})
                    expect_as_new(map, series_of(true), width, centre, workers, units);
                // Lines of as many points (each line's boxes where they were) along the other
                // edge, and lines of other counts.
                std::vector<CSeriesCoverMap::Series> swapped = series_of(true);
                std::swap(swapped[10].points, swapped[17].points);
                std::swap(swapped[352].points, swapped[359].points);
                expect_as_new(map, swapped, 160, centre, workers, units);
                swapped = series_of(true);
                std::swap(swapped[11].points, swapped[12].points);
                expect_as_new(map, swapped, 160, centre, workers, units);
                // A line along the top and one along the bottom under a thick cover, at
                // each other's places: each shows where it lies.
                std::vector<Points> edges;
                for (const double dy : {-90.0, 0.0, -2.0, -1.5, -1.0, -0.5, 0.5, 1.0, 1.5, 2.0}) {
                    Points line;
                    for (int j = 0; j < 70; ++j)
                        line.emplace_back(-3.0 + j * 166.0 / 69, 100.0 + dy + 0.1 * std::sin(j / 3.0));
                    edges.push_back(line);
                }
                const std::vector<Points> edge_lines = LinesOfPlot(edges, 160, 120);
                std::vector<CSeriesCoverMap::Series> edge_series;
                for (size_t k = 0; k < edge_lines.size(); ++k)
                    edge_series.push_back({&edge_lines[k], static_cast<uint32_t>(k + 1), false, nullptr, true});
                CSeriesCoverMap edge_map;
                edge_map.UseUnits(units);
                expect_as_new(edge_map, edge_series, 160, centre, workers, units);
                std::swap(edge_series[0].points, edge_series[1].points);
                expect_as_new(edge_map, edge_series, 160, centre, workers, units);
                const Points held = lines[20];
                lines[20].resize(lines[20].size() - 12);
                expect_as_new(map, series_of(true), 165, centre, workers, units);
                lines[20] = held;
            }
        }
    }
}
