// A long line kept by runs of its points: after every kind of change its pixels are the ones
// the whole line laid in at once covers, and only the runs that changed are laid in again.
#include "CLineRunCover.h"
#include "CoverMapTestSupport.h"
#include "LineRunReach.h"
#include "ZvoAvailableCores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using covertest::PixelsApart;
using Points = std::vector<wxPoint2DDouble>;

// Loops of 150 points as fractions of the plot, each a little moved and noisy, the way
// pressure against volume goes round beat after beat.
Points Loops(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 0.004);
    Points points;
    for (size_t l = 0; l < count; ++l) {
        const double cx = 0.5 + 0.1 * std::sin(0.3 * double(l));
        const double cy = 0.5 + 0.08 * std::cos(0.2 * double(l));
        for (int i = 0; i < 150; ++i) {
            const double t = 2 * M_PI * i / 150.0;
            points.emplace_back(cx + 0.35 * std::cos(t) + noise(random), cy + 0.3 * std::sin(3 * t) + noise(random));
        }
    }
    return points;
}

// The map of the whole line laid in at once.
CSeriesCoverMap Whole(const Points& points, int columns, int rows, double w, double h, double centre)
{
    CSeriesCoverMap map;
    map.Reset(columns, rows);
    map.Lay({{&points, 1, false}}, w, h, centre);
    return map;
}

CSeriesCoverMap FromRuns(const CLineRunCover& runs, int columns, int rows)
{
    CSeriesCoverMap map;
    map.Reset(columns, rows);
    runs.LayInto(map, 1);
    return map;
}

} // namespace

TEST(LineRunCover, AfterEveryChangeTheRunsCoverWhatTheWholeLineCovers)
{
    struct Plot
    {
        int columns;
        int rows;
        double w;
        double h;
        double centre;
    };
    Points points = Loops(60, 1);
    Plot plot{240, 180, 240, 180, CSeriesCoverMap::CENTRE};
    struct Step
    {
        const char* name;
        std::function<void()> take;
        // The most runs the step may lay in again (all of them: SIZE_MAX).
        size_t most_laid;
    };
    const size_t all = std::numeric_limits<size_t>::max();
    const Step steps[] = {
        {"nothing changed", [] {}, 0},
        {"loops appended",
         [&] {
             const Points more = Loops(8, 2);
             points.insert(points.end(), more.begin(), more.end());
         },
         3},
        {"a point in the middle moved",
         [&] { points[points.size() / 2].m_y += 0.2; }, 2},
        {"the first point of a run moved",
         [&] { points[2 * CLineRunCover::MIN_RUN_POINTS].m_x -= 0.3; }, 2},
        {"a break where two runs meet",
         [&] { points[3 * CLineRunCover::MIN_RUN_POINTS].m_y = std::numeric_limits<double>::quiet_NaN(); }, 2},
        {"a break just before",
         [&] { points[4 * CLineRunCover::MIN_RUN_POINTS - 1].m_x = std::numeric_limits<double>::quiet_NaN(); },
         2},
        {"loops removed from the end", [&] { points.resize(points.size() - 20 * 150); }, 1},
        {"loops removed from the start", [&] { points.erase(points.begin(), points.begin() + 300); }, all},
        {"a larger chart", [&] { plot = {300, 220, 300, 220, CSeriesCoverMap::CENTRE}; }, all},
        {"a new scale", [&] { plot.w = 270.5; plot.h = 250.25; }, all},
        {"the lines' centres on whole pixels", [&] { plot.centre = CSeriesCoverMap::OFFSET_CENTRE; }, all},
        {"the whole list written anew", [&] { points = Loops(50, 3); }, all},
    };
    CLineRunCover runs;
    runs.Update(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre, 1);
    ASSERT_EQ(PixelsApart(FromRuns(runs, plot.columns, plot.rows),
                          Whole(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre)),
              0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.take();
        runs.Update(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre, 3);
        const CSeriesCoverMap whole = Whole(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre);
        EXPECT_EQ(PixelsApart(FromRuns(runs, plot.columns, plot.rows), whole), 0);
        if (step.most_laid != all)
            EXPECT_LE(runs.RunsLaid(), step.most_laid);
    }
}

TEST(LineRunCover, WithTheChangedPointsToldOnlyTheRunsReachingThemAreReadAndTheCoverStaysWhole)
{
    constexpr int columns = 240;
    constexpr int rows = 180;
    constexpr size_t run = CLineRunCover::MIN_RUN_POINTS;
    Points points = Loops(60, 5);
    using Changed = CLineRunCover::Changed;
    struct Step
    {
        const char* name;
        // Changes the points and tells the points that may have changed.
        std::function<Changed()> take;
        size_t most_read;
        size_t most_laid;
    };
    const Step steps[] = {
        {"nothing changed, nothing told", [] { return Changed{}; }, 0, 0},
        {"a point moved, it told",
         [&] {
             points[run + 100].m_y += 0.25;
             return Changed{run + 100, run + 101};
         },
         1, 1},
        {"the point two runs share moved, it told",
         [&] {
             points[2 * run].m_x -= 0.3;
             return Changed{2 * run, 2 * run + 1};
         },
         2, 2},
        {"the last point of the told points is the one before a run",
         [&] {
             points[4 * run - 1].m_y = std::numeric_limits<double>::quiet_NaN();
             return Changed{4 * run - 1, 4 * run};
         },
         1, 1},
        {"a point moved, a wider stretch told",
         [&] {
             points[3 * run + 500].m_y -= 0.2;
             return Changed{run / 2, 5 * run + 3};
         },
         6, 1},
        {"loops appended, the new points told",
         [&] {
             const size_t before = points.size();
             const Points more = Loops(6, 6);
             points.insert(points.end(), more.begin(), more.end());
             return Changed{before, points.size()};
         },
         2, 2},
        {"loops appended, nothing told",
         [&] {
             const Points more = Loops(7, 7);
             points.insert(points.end(), more.begin(), more.end());
             return Changed{};
         },
         3, 3},
        {"loops removed from the end, nothing told",
         [&] {
             points.resize(points.size() - 9 * 150);
             return Changed{};
         },
         1, 1},
        {"points in two runs moved, the stretch between told",
         [&] {
             points[run + 7].m_x += 0.1;
             points[6 * run + 9].m_x -= 0.1;
             return Changed{run + 7, 6 * run + 10};
         },
         6, 2},
    };
    CLineRunCover runs;
    runs.Update(points, columns, rows, columns, rows, CSeriesCoverMap::CENTRE, 2);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Changed changed = step.take();
        runs.Update(points, columns, rows, columns, rows, CSeriesCoverMap::CENTRE, 3, &changed);
        EXPECT_EQ(PixelsApart(FromRuns(runs, columns, rows),
                              Whole(points, columns, rows, columns, rows, CSeriesCoverMap::CENTRE)),
                  0);
        EXPECT_LE(runs.RunsRead(), step.most_read);
        EXPECT_LE(runs.RunsLaid(), step.most_laid);
    }
}

// A chart made a pixel wider and narrower in turn, its line changed, shortened and lengthened
// between: the runs laid in again at each size, over the lists they kept from the size
// before, cover what the whole line covers at that size, on one thread and on several.
TEST(LineRunCover, SizesInTurnWithChangesBetweenCoverWhatTheWholeLineCovers)
{
    const Points start = Loops(60, 21);
    using Changed = CLineRunCover::Changed;
    struct Step
    {
        const char* name;
        std::function<void(Points&)> take;
    };
    const Step steps[] = {
        {"nothing changed", [](Points&) {}},
        {"a run's points moved far",
         [](Points& p) {
             for (size_t i = 2 * CLineRunCover::MIN_RUN_POINTS; i < 3 * CLineRunCover::MIN_RUN_POINTS; ++i)
                 p[i].m_y = 0.1 + 0.2 * p[i].m_y;
         }},
        {"the line shortened by runs", [](Points& p) { p.resize(p.size() - 3 * CLineRunCover::MIN_RUN_POINTS - 17); }},
        {"the line lengthened",
         [](Points& p) {
             const Points more = Loops(25, 22);
             p.insert(p.end(), more.begin(), more.end());
         }},
        {"a point missing", [](Points& p) { p[p.size() / 3].m_x = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const int workers : {1, 3}) {
        Points points = start;
        CLineRunCover runs;
        int width = 240;
        for (const Step& step : steps) {
            step.take(points);
            for (int size = 0; size < 3; ++size) {
                width = width == 240 ? 241 : 240;
                SCOPED_TRACE(testing::Message() << step.name << ", width " << width << ", " << workers << " threads");
                const Changed nothing{};
                // The change told only at the first size after it; the sizes after it tell none.
                runs.Update(points, width, 180, width, 180, CSeriesCoverMap::CENTRE, workers,
                            size == 0 ? nullptr : &nothing);
                EXPECT_EQ(PixelsApart(FromRuns(runs, width, 180),
                                      Whole(points, width, 180, width, 180, CSeriesCoverMap::CENTRE)),
                          0);
            }
        }
    }
}

TEST(LineRunCover, ALineLaidOverOthersKeepsTheirPixelsOnlyWhereItDoesNotReach)
{
    const Points loops = Loops(40, 4);
    const Points line = {{0.0, 0.1}, {1.0, 0.9}};
    CSeriesCoverMap expected;
    expected.Reset(200, 150);
    expected.Lay({{&line, 1, false}, {&loops, 2, false}}, 200, 150, CSeriesCoverMap::CENTRE);
    CSeriesCoverMap map;
    map.Reset(200, 150);
    map.Lay({{&line, 1, false}}, 200, 150, CSeriesCoverMap::CENTRE);
    CLineRunCover runs;
    runs.Update(loops, 200, 150, 200, 150, CSeriesCoverMap::CENTRE, 2);
    runs.LayInto(map, 2);
    EXPECT_EQ(PixelsApart(map, expected), 0);
}

namespace {

constexpr double MISSING_VALUE = std::numeric_limits<double>::quiet_NaN();

// Lines that turn in x in every way a run may be cut at: pressure-volume loops, zigzags wide
// and narrow, x going back and forth by a point or standing still, points missing (x, y, both,
// several in a row, at turns), far beyond the plot.
std::vector<std::pair<const char*, Points>> TurningLines()
{
    std::vector<std::pair<const char*, Points>> lines;
    lines.emplace_back("loops", Loops(40, 11));
    std::mt19937 random(12);
    std::uniform_real_distribution<double> anywhere(-0.1, 1.1);
    Points zigzag;
    for (int i = 0; i < 5000; ++i)
        zigzag.emplace_back(0.5 + 0.45 * std::sin(i * 0.07) + 0.01 * anywhere(random), anywhere(random));
    lines.emplace_back("wide zigzags", zigzag);
    Points every;
    for (int i = 0; i < 4000; ++i)
        every.emplace_back(0.3 + (i % 2 ? 0.02 : 0.0) + i * 1e-4, 0.5 + 0.3 * std::sin(i * 0.01));
    lines.emplace_back("x going back at every point", every);
    Points back_and_forth;
    for (int i = 0; i < 6000; ++i) {
        const int phase = i % 9;
        const double x = 0.1 + 0.0001 * i + (phase < 4 ? 0.01 * phase : (phase == 4 ? 0.03 : 0.04 - 0.01 * (phase - 5)));
        back_and_forth.emplace_back(x, 0.2 + 0.6 * ((i / 9) % 7) / 7.0 + 0.003 * phase);
    }
    lines.emplace_back("x back and forth by a few points", back_and_forth);
    Points still;
    for (int i = 0; i < 4000; ++i) {
        const double x = 0.5 + 0.4 * std::sin((i / 3) * 0.05);
        still.emplace_back(x, 0.5 + 0.4 * std::cos(i * 0.013) + 0.01 * (i % 3));
    }
    lines.emplace_back("x standing still, turning there", still);
    Points missing = Loops(30, 13);
    for (size_t i = 7; i < missing.size(); i += 311)
        missing[i].m_y = MISSING_VALUE;
    for (size_t i = 50; i < missing.size(); i += 457)
        missing[i].m_x = MISSING_VALUE;
    for (size_t i = 100; i + 3 < missing.size(); i += 997)
        missing[i] = missing[i + 1] = missing[i + 2] = {MISSING_VALUE, MISSING_VALUE};
    // At the turns of the first loops (x highest at its first point, lowest half way round),
    // and lone points between gaps.
    for (size_t l = 0; l < 6; ++l) {
        missing[l * 150 + 75] = {MISSING_VALUE, 0.5};
        missing[l * 150 + 300 + 40] = {0.5, MISSING_VALUE};
        missing[l * 150 + 300 + 42] = {0.5, MISSING_VALUE};
    }
    lines.emplace_back("points missing", missing);
    // Missing as an invalid operation leaves a value (0 × ∞): its sign set, so that a test
    // that let it through would find its terms below zero. Alone, in pairs, and round lone
    // points (which show nothing).
    Points invalid = Loops(20, 23);
    const double no_number = -std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(no_number) && std::signbit(no_number));
    for (size_t i = 5; i + 2 < invalid.size(); i += 83) {
        switch (i % 4) {
        case 0: invalid[i].m_x = no_number; break;
        case 1: invalid[i].m_y = no_number; break;
        case 2: invalid[i] = invalid[i + 1] = {no_number, no_number}; break;
        default: invalid[i].m_y = invalid[i + 2].m_x = no_number; break;
        }
    }
    lines.emplace_back("points missing, their values' signs set", invalid);
    Points far = Loops(20, 14);
    for (size_t i = 30; i < far.size(); i += 170)
        far[i] = {i % 3 ? 40.0 : -35.0, i % 2 ? 60.0 : -50.0};
    far[400].m_x = std::numeric_limits<double>::infinity();
    far[900].m_y = -std::numeric_limits<double>::infinity();
    lines.emplace_back("points far beyond the plot", far);
    // Points millions of pixels off (beyond where the pixels' range is held, and short of
    // it): strokes from them into the plot, level and upright ones that cross it, segments
    // between two of them on one side and across.
    Points farther = Loops(12, 18);
    const double off[] = {1e4, -2e4, 3e4, 1e5, -4e5};
    for (size_t i = 20, s = 0; i + 2 < farther.size(); i += 61, ++s) {
        const double a = off[s % 5];
        const double b = off[(s + 2) % 5];
        switch (s % 6) {
        case 0: farther[i].m_x = a; break;
        case 1: farther[i].m_y = a; break;
        case 2: farther[i] = {a, b}; break;
        case 3: farther[i] = {a, 0.4}; farther[i + 1] = {b, 0.4}; break;
        case 4: farther[i] = {0.6, a}; farther[i + 1] = {0.6, a * 1.5}; break;
        default: farther[i] = {a, a}; farther[i + 1] = {a * 2, a * 2}; break;
        }
    }
    lines.emplace_back("points millions of pixels off", farther);
    // Points missing at and round every 256th and 64th point, and alone or in pairs between.
    Points steady = Loops(30, 19);
    for (size_t i = 64; i + 2 < steady.size(); i += 64) {
        const size_t at = i + (i / 64) % 3 - 1;
        if ((i / 64) % 4 == 0)
            steady[at] = {MISSING_VALUE, MISSING_VALUE};
        else if ((i / 64) % 4 == 1)
            steady[at].m_y = MISSING_VALUE;
        else
            steady[at].m_x = steady[at + 1].m_x = MISSING_VALUE;
    }
    lines.emplace_back("points missing at steps of a power of two", steady);
    // Steps of less than a pixel, round and round the same few pixels: most segments lie on
    // pixels the ones before them set.
    Points small;
    std::uniform_real_distribution<double> step(-0.0025, 0.0025);
    double x = 0.5;
    double y = 0.5;
    for (int i = 0; i < 20000; ++i) {
        x = std::clamp(x + step(random) + 0.0012 * std::cos(i * 0.002), 0.05, 0.95);
        y = std::clamp(y + step(random) + 0.0012 * std::sin(i * 0.002), 0.05, 0.95);
        small.emplace_back(x, y);
    }
    lines.emplace_back("steps of less than a pixel", small);
    // Zigzags of a few rows up and down, up to 0.6 of a pixel across, round and round a small
    // patch: boxes of every height up to eight rows, most of whose pixels the zigzags before
    // set, the open ones in any row, the lowest and highest too (round the zigzags' turns).
    Points steep;
    std::uniform_real_distribution<double> across(-0.6 / 317, 0.6 / 317);
    std::uniform_real_distribution<double> rows_down(1.2 / 211, 6.5 / 211);
    std::uniform_real_distribution<double> drift(-0.8 / 211, 0.8 / 211);
    x = 0.5;
    double level = 0.5;
    for (int i = 0; i < 20000; ++i) {
        x = std::clamp(x + across(random), 0.42, 0.58);
        level = std::clamp(level + drift(random), 0.4, 0.6);
        y = level + (i % 2 ? rows_down(random) : -rows_down(random)) / 2;
        steep.emplace_back(x, y);
    }
    lines.emplace_back("zigzags of a few rows round a small patch", steep);
    // Long level, upright and steep strokes across the plot and past its edges, between
    // loops' short steps.
    Points strokes = Loops(10, 15);
    for (size_t i = 60; i + 1 < strokes.size(); i += 97) {
        strokes[i] = {i % 2 ? -0.2 : 0.1 + 0.001 * double(i % 7), 0.3 + 0.0001 * double(i % 11)};
        strokes[i + 1] = {i % 3 ? 1.2 : strokes[i].m_x + 0.002, i % 5 ? strokes[i].m_y : 1.3};
    }
    lines.emplace_back("long strokes", strokes);
    // Round the plot's edges lap after lap, a pixel or so within them and beyond them, in steps
    // of a fraction of a pixel to a few: boxes of one and two columns and rows cut short by
    // every edge, most on pixels the laps before set.
    Points edges;
    std::uniform_real_distribution<double> aside(-0.0015, 0.0015);
    std::uniform_real_distribution<double> along(0.0, 0.002);
    double beside = 0.0;
    for (int lap = 0; lap < 6; ++lap) {
        for (double t = 0.0; t < 4.0; t += along(random)) {
            beside = std::clamp(beside + aside(random), -0.006, 0.006);
            const double u = t - std::floor(t);
            const wxPoint2DDouble sides[] = {
                {u, beside}, {1.0 + beside, u}, {1.0 - u, 1.0 + beside}, {beside, 1.0 - u}};
            edges.push_back(sides[static_cast<int>(t)]);
        }
    }
    lines.emplace_back("round the edges", edges);
    return lines;
}

} // namespace

// However the line turns, the runs cover bit for bit what the whole line laid in at once
// (segment by segment) covers, for either place of the pixel centres, on one thread and on
// several.
TEST(LineRunCover, LinesThatTurnCoverWhatTheWholeLineCovers)
{
    constexpr int columns = 317;
    constexpr int rows = 211;
    for (const auto& line : TurningLines()) {
        for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
            const CSeriesCoverMap whole = Whole(line.second, columns, rows, columns - 0.5, rows + 0.25, centre);
            ASSERT_GT(PixelsApart(whole, Whole({}, columns, rows, columns, rows, centre)), 1000) << line.first;
            for (const int workers : {1, 3}) {
                SCOPED_TRACE(testing::Message() << line.first << ", centre " << centre << ", " << workers
                                                << " threads");
                CLineRunCover runs;
                runs.Update(line.second, columns, rows, columns - 0.5, rows + 0.25, centre, workers);
                EXPECT_EQ(PixelsApart(FromRuns(runs, columns, rows), whole), 0);
            }
        }
    }
}

// Points on the half-pixel grid: ends on pixel edges and centres, pixel centres exactly the
// reach away from segments and from ends, steps of half a pixel and of none, x back and
// forth; the runs cover what the whole line covers, bit for bit.
TEST(LineRunCover, LinesOnThePixelGridCoverWhatTheWholeLineCovers)
{
    // Fractions of a plot 256 × 128 that are whole halves of a pixel, as the lay-in turns them.
    constexpr int columns = 256;
    constexpr int rows = 128;
    const auto on_grid = [](double x_halves, double y_halves) {
        return wxPoint2DDouble(x_halves / (2.0 * columns), 1.0 - y_halves / (2.0 * rows));
    };
    std::mt19937 random(16);
    std::uniform_int_distribution<int> step(-2, 2);
    Points walk;
    int x = 200;
    int y = 120;
    for (int i = 0; i < 30000; ++i) {
        x = std::clamp(x + step(random), -4, 2 * columns + 4);
        y = std::clamp(y + step(random), -4, 2 * rows + 4);
        walk.push_back(on_grid(x, y));
    }
    Points level;
    for (int i = 0; i < 400; ++i) {
        // Level and upright segments half a pixel and a whole one from the rows' and columns'
        // centres, and segments of one point.
        const double at = 20 + (i % 37);
        level.push_back(on_grid(10 + i % 300, at));
        level.push_back(on_grid(10 + (i * 7) % 300, at));
        level.push_back(on_grid(at * 3, 5 + i % 200));
        level.push_back(on_grid(at * 3, 5 + i % 200));
    }
    Points loops;
    for (const wxPoint2DDouble& p : Loops(30, 17))
        loops.push_back(on_grid(std::round(p.m_x * 4 * columns) / 2, std::round((1.0 - p.m_y) * 4 * rows) / 2));
    for (const auto& line : {std::make_pair("a walk on the grid", walk), std::make_pair("level and upright", level),
                             std::make_pair("loops on the grid", loops)}) {
        for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
            const CSeriesCoverMap whole = Whole(line.second, columns, rows, columns, rows, centre);
            ASSERT_GT(PixelsApart(whole, Whole({}, columns, rows, columns, rows, centre)), 500) << line.first;
            for (const int workers : {1, 3}) {
                SCOPED_TRACE(testing::Message() << line.first << ", centre " << centre << ", " << workers
                                                << " threads");
                CLineRunCover runs;
                runs.Update(line.second, columns, rows, columns, rows, centre, workers);
                EXPECT_EQ(PixelsApart(FromRuns(runs, columns, rows), whole), 0);
            }
        }
    }
}

namespace {

// Loops the way the loop view draws an hour of them: 900 points a loop, each loop a little off
// the one before (within a pixel or two), steps from a tenth of a pixel to several pixels, on
// a plot of the view's size; most segments lie on pixels the loops before set, many with a
// pixel centre just within or just beyond their reach.
Points RetracedLoops(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 0.0004);
    Points points;
    for (size_t l = 0; l < count; ++l) {
        const double drift = 0.002 * std::sin(0.05 * double(l));
        for (int i = 0; i < 900; ++i) {
            const double t = 2 * M_PI * i / 900.0;
            // Fast on one side of the loop, slow on the other.
            const double u = t + 0.6 * std::sin(t);
            points.emplace_back(0.5 + drift + 0.3 * std::cos(u) + noise(random),
                                0.5 + 0.35 * std::sin(u) * (1.0 + 0.2 * std::cos(2 * u)) + noise(random));
        }
    }
    return points;
}

// Sets which units the runs' hidden test runs on for the scope, and back after it.
class WideUnits
{
public:
    explicit WideUnits(bool wide) : m_was(linerun::UsesWideUnits()) { linerun::UseWideUnits(wide); }
    ~WideUnits() { linerun::UseWideUnits(m_was); }
    WideUnits(const WideUnits&) = delete;
    WideUnits& operator=(const WideUnits&) = delete;

private:
    bool m_was;
};

} // namespace

// On the processor's wide units and on the baseline set alike, the runs cover bit for bit
// what the whole line laid in at once covers: lines that turn in every way, and loops laid
// over each other as the loop view lays them, for either place of the pixel centres.
TEST(LineRunCover, OnEitherUnitsTheRunsCoverWhatTheWholeLineCovers)
{
    std::vector<std::pair<const char*, Points>> lines = TurningLines();
    lines.emplace_back("retraced loops", RetracedLoops(40, 21));
    struct Plot
    {
        int columns;
        int rows;
        double w;
        double h;
    };
    const Plot plots[] = {{317, 211, 316.5, 211.25}, {900, 700, 900, 700}};
    for (const bool wide : {false, true}) {
        if (wide && !linerun::HasWideUnits())
            continue;
        const WideUnits units(wide);
        for (const auto& line : lines) {
            for (const Plot& plot : plots) {
                for (const double centre : {CSeriesCoverMap::CENTRE, CSeriesCoverMap::OFFSET_CENTRE}) {
                    SCOPED_TRACE(testing::Message() << line.first << (wide ? ", wide units" : ", baseline set")
                                                    << ", plot " << plot.columns << ", centre " << centre);
                    const CSeriesCoverMap whole = Whole(line.second, plot.columns, plot.rows, plot.w, plot.h, centre);
                    CLineRunCover runs;
                    runs.Update(line.second, plot.columns, plot.rows, plot.w, plot.h, centre, 2);
                    EXPECT_EQ(PixelsApart(FromRuns(runs, plot.columns, plot.rows), whole), 0);
                }
            }
        }
    }
}

// A run's fingerprint read as it is laid in on the wide units is the one the baseline set
// reads (and the other way round): a run laid in on one and read on the other is kept.
TEST(LineRunCover, TheRunsLaidOnEitherUnitsAreKeptOnTheOther)
{
    if (!linerun::HasWideUnits())
        GTEST_SKIP() << "no wide units";
    Points points = RetracedLoops(12, 22);
    for (const bool first_wide : {true, false}) {
        SCOPED_TRACE(first_wide ? "laid on the wide units" : "laid on the baseline set");
        CLineRunCover runs;
        {
            const WideUnits units(first_wide);
            runs.Update(points, 300, 200, 300, 200, CSeriesCoverMap::CENTRE, 2);
        }
        const WideUnits units(!first_wide);
        points[5 * CLineRunCover::MIN_RUN_POINTS + 333].m_x += 0.01;
        runs.Update(points, 300, 200, 300, 200, CSeriesCoverMap::CENTRE, 2);
        EXPECT_EQ(runs.RunsLaid(), 1u);
        EXPECT_EQ(PixelsApart(FromRuns(runs, 300, 200), Whole(points, 300, 200, 300, 200, CSeriesCoverMap::CENTRE)), 0);
    }
}

namespace {

// A plot other than 300 × 200 with the lines' centres on pixel centres.
struct RunCoverPlot
{
    const char* name;
    int columns;
    int rows;
    double w;
    double h;
    double centre;
};

const RunCoverPlot kRunCoverPlots[] = {
    {"a pixel wider", 301, 200, 301, 200, CSeriesCoverMap::CENTRE},
    {"a new scale", 300, 200, 287.5, 211.25, CSeriesCoverMap::CENTRE},
    {"the lines' centres on whole pixels", 300, 200, 300, 200, CSeriesCoverMap::OFFSET_CENTRE},
};

} // namespace

// A new plot with the points told unchanged lays every run in again without reading one
// fingerprint, and keeps the fingerprints the runs had: a point changed after it (not told)
// lays in exactly its run again, on either units.
TEST(LineRunCover, ANewPlotWithNothingChangedToldKeepsEveryRunsFingerprint)
{
    for (const bool wide : {false, true}) {
        if (wide && !linerun::HasWideUnits())
            continue;
        const WideUnits units(wide);
        for (const RunCoverPlot& plot : kRunCoverPlots) {
            SCOPED_TRACE(testing::Message() << plot.name << (wide ? ", wide units" : ", baseline set"));
            Points points = RetracedLoops(12, 24);
            CLineRunCover runs;
            runs.Update(points, 300, 200, 300, 200, CSeriesCoverMap::CENTRE, 2);
            const size_t all = runs.RunsLaid();
            ASSERT_GT(all, 3u);
            const CLineRunCover::Changed nothing{};
            runs.Update(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre, 2, &nothing);
            EXPECT_EQ(runs.RunsRead(), 0u);
            EXPECT_EQ(runs.RunsLaid(), all);
            EXPECT_EQ(PixelsApart(FromRuns(runs, plot.columns, plot.rows),
                                  Whole(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre)),
                      0);
            points[7 * CLineRunCover::MIN_RUN_POINTS + 101].m_y -= 0.02;
            runs.Update(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre, 2);
            EXPECT_EQ(runs.RunsRead(), all);
            EXPECT_EQ(runs.RunsLaid(), 1u);
            EXPECT_EQ(PixelsApart(FromRuns(runs, plot.columns, plot.rows),
                                  Whole(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre)),
                      0);
        }
    }
}

// A new plot where the change is not told, or told where it is, finds the run whose points
// changed since the last update and reads its fingerprint afresh: the picture is the whole
// line's, and an update after it with nothing changed lays nothing in.
TEST(LineRunCover, ANewPlotFindsTheRunWhosePointsChangedMeanwhile)
{
    using Changed = CLineRunCover::Changed;
    constexpr size_t moved = 4 * CLineRunCover::MIN_RUN_POINTS + 555;
    const Changed told{moved, moved + 1};
    for (const bool wide : {false, true}) {
        if (wide && !linerun::HasWideUnits())
            continue;
        const WideUnits units(wide);
        for (const RunCoverPlot& plot : kRunCoverPlots) {
            for (const Changed* changed : {static_cast<const Changed*>(nullptr), &told}) {
                SCOPED_TRACE(testing::Message() << plot.name << (wide ? ", wide units" : ", baseline set")
                                                << (changed ? ", the change told" : ", nothing told"));
                Points points = RetracedLoops(12, 25);
                CLineRunCover runs;
                runs.Update(points, 300, 200, 300, 200, CSeriesCoverMap::CENTRE, 2);
                const size_t all = runs.RunsLaid();
                points[moved].m_x += 0.05;
                runs.Update(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre, 2, changed);
                EXPECT_EQ(runs.RunsLaid(), all);
                EXPECT_EQ(runs.RunsRead(), changed ? 1u : all);
                EXPECT_EQ(PixelsApart(FromRuns(runs, plot.columns, plot.rows),
                                      Whole(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre)),
                          0);
                runs.Update(points, plot.columns, plot.rows, plot.w, plot.h, plot.centre, 2);
                EXPECT_EQ(runs.RunsLaid(), 0u);
            }
        }
    }
}

// A cover first laid in without the runs' fingerprints (its owner tells the changes after it):
// a change told keeps every run it does not reach; a change not told lays every run in
// again, as none can be told unchanged, reading their fingerprints then, so that the next
// change not told lays in only the run it touches. After each step the picture is the whole
// line's.
TEST(LineRunCover, RunsFirstLaidWithoutFingerprintsAreLaidAgainWhereAChangeIsNotTold)
{
    using Changed = CLineRunCover::Changed;
    constexpr size_t moved = 4 * CLineRunCover::MIN_RUN_POINTS + 555;
    constexpr size_t shared = 6 * CLineRunCover::MIN_RUN_POINTS;
    struct Step
    {
        const char* name;
        // The point moved (none where 0), and whether the change is told.
        size_t point;
        bool told;
        // Runs laid in: laid, or all but laid.
        size_t laid;
        bool all_but;
        // Whether the plot is a pixel wider first.
        bool wider = false;
    };
    const std::vector<std::vector<Step>> orders = {
        {{"a point moved, not told", moved, false, 0, true},
         {"nothing changed, not told", 0, false, 0, false},
         {"a point moved again, not told", moved, false, 1, false},
         {"a point two runs share moved, not told", shared, false, 2, false}},
        {{"a point moved, told", moved, true, 1, false},
         {"a point two runs share moved, told", shared, true, 2, false},
         {"nothing changed, not told", 0, false, 3, true},
         {"a point moved again, not told", moved, false, 1, false}},
        {{"a pixel wider, nothing changed, told", 0, true, 0, true, true},
         {"a point moved, told", moved, true, 1, false},
         {"a point two runs share moved, not told", shared, false, 1, true},
         {"a pixel wider, nothing changed, not told", 0, false, 0, true, true}},
    };
    for (const bool wide : {false, true}) {
        if (wide && !linerun::HasWideUnits())
            continue;
        const WideUnits units(wide);
        for (const RunCoverPlot& plot : kRunCoverPlots) {
            for (const std::vector<Step>& steps : orders) {
                Points points = RetracedLoops(12, 27);
                int columns = plot.columns;
                double w = plot.w;
                CLineRunCover runs;
                runs.Update(points, columns, plot.rows, w, plot.h, plot.centre, 2, nullptr, false);
                const size_t all = runs.RunsLaid();
                ASSERT_GT(all, 6u);
                EXPECT_EQ(PixelsApart(FromRuns(runs, columns, plot.rows),
                                      Whole(points, columns, plot.rows, w, plot.h, plot.centre)),
                          0);
                for (const Step& step : steps) {
                    SCOPED_TRACE(testing::Message() << plot.name << (wide ? ", wide units" : ", baseline set") << ", "
                                                    << step.name);
                    const bool changes = step.point != 0;
                    if (changes)
                        points[step.point].m_y += 0.03;
                    if (step.wider) {
                        ++columns;
                        w += 1.0;
                    }
                    const Changed told{step.point, step.point + (changes ? 1 : 0)};
                    runs.Update(points, columns, plot.rows, w, plot.h, plot.centre, 2, step.told ? &told : nullptr);
                    EXPECT_EQ(runs.RunsLaid(), step.all_but ? all - step.laid : step.laid);
                    EXPECT_EQ(PixelsApart(FromRuns(runs, columns, plot.rows),
                                          Whole(points, columns, plot.rows, w, plot.h, plot.centre)),
                              0);
                }
            }
        }
    }
}

namespace {

// Flips bit `bit` of the double at value.
void FlipBit(double& value, int bit)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits ^= uint64_t{1} << bit;
    std::memcpy(&value, &bits, sizeof bits);
}

// A change of the points made after they were laid in, and how many runs hold the points it
// touches (a run's last point is the next run's first).
struct PointChange
{
    std::string name;
    std::function<void(Points&)> change;
    size_t runs;
};

std::vector<PointChange> SmallPointChanges(size_t run_first)
{
    // Places in a run: in each lane of the first fours, at the ends of the blocks the runs are
    // read by, in the middle, its last point of its own and the one it shares.
    const size_t places[] = {1, 2, 3, 4, 7, 255, 256, 257, 600, 1022, 1023, 1024};
    // Sign, exponent, high and low mantissa, each half's ends.
    const int bits[] = {63, 62, 58, 52, 51, 45, 33, 32, 31, 17, 1, 0};
    std::vector<PointChange> changes;
    for (const size_t place : places) {
        const size_t i = run_first + place;
        const size_t runs = place == CLineRunCover::MIN_RUN_POINTS ? 2 : 1;
        for (const int bit : bits) {
            changes.push_back({"bit " + std::to_string(bit) + " of x at " + std::to_string(place),
                               [i, bit](Points& p) { FlipBit(p[i].m_x, bit); }, runs});
            changes.push_back({"bit " + std::to_string(bit) + " of y at " + std::to_string(place),
                               [i, bit](Points& p) { FlipBit(p[i].m_y, bit); }, runs});
        }
        if (place + 1 < CLineRunCover::MIN_RUN_POINTS) {
            changes.push_back({"swapped with the next at " + std::to_string(place),
                               [i](Points& p) { std::swap(p[i], p[i + 1]); }, 1});
            changes.push_back({"copied onto the next at " + std::to_string(place),
                               [i](Points& p) { p[i + 1] = p[i]; }, 1});
            changes.push_back({"moved on one place at " + std::to_string(place), [i](Points& p) {
                                   p[i + 1] = p[i];
                                   p[i] = p[i - 1];
                               },
                               1});
        }
        if (place + 4 < CLineRunCover::MIN_RUN_POINTS)
            changes.push_back({"swapped with the fourth on at " + std::to_string(place),
                               [i](Points& p) { std::swap(p[i], p[i + 4]); }, 1});
        changes.push_back({"x and y swapped at " + std::to_string(place),
                           [i](Points& p) { std::swap(p[i].m_x, p[i].m_y); }, runs});
    }
    return changes;
}

} // namespace

// The runs laid in on the threads kept from update to update while the calling thread makes
// the map ready and lays the other series into it, the one under the line and the one over
// it: that work runs once, on the calling thread, with any number of threads and where no run
// is laid in again; the map is then the one of the three series laid in at once, size after
// size, after a point moved and told, and for a copy of the cover (on threads of its own),
// whether the runs go into the map during the update or after it.
TEST(LineRunCover, WorkAlongsideTheRunsRunsOnceOnTheCallingThreadAndTheMapIsWhole)
{
    const Points loops = Loops(40, 5);
    Points moved = loops;
    const size_t at = moved.size() / 2;
    moved[at].m_y += 0.2;
    const Points under = {{0.0, 0.1}, {1.0, 0.9}};
    const Points over = {{0.0, 0.6}, {1.0, 0.4}};
    struct Size
    {
        int columns;
        int rows;
    };
    // The third size is the second again: no run is laid in again.
    const Size sizes[] = {{200, 150}, {201, 150}, {201, 150}, {160, 170}};
    const double centre = CSeriesCoverMap::CENTRE;
    const CLineRunCover::Changed nothing{};
    const CLineRunCover::Changed moved_point{at, at + 1};
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool into : {false, true}) {
        for (const int workers : {1, 2, 3}) {
            CLineRunCover runs;
            const auto check = [&](CLineRunCover& cover, const Points& points, const Size& size,
                                   const CLineRunCover::Changed* changed) {
                CSeriesCoverMap expected;
                expected.Reset(size.columns, size.rows);
                expected.Lay({{&under, 1, false}, {&points, 2, false}, {&over, 3, false}}, size.columns, size.rows,
                             centre);
                CSeriesCoverMap map;
                int calls = 0;
                bool on_caller = false;
                cover.Update(
                    points, size.columns, size.rows, size.columns, size.rows, centre, workers, changed, true,
                    [&] {
                        ++calls;
                        on_caller = std::this_thread::get_id() == caller;
                        map.Reset(size.columns, size.rows);
                        map.Lay({{&under, 1, false}, {&over, 3, false}}, size.columns, size.rows, centre);
                    },
                    into ? &map : nullptr, 2);
                EXPECT_EQ(calls, 1);
                EXPECT_TRUE(on_caller);
                if (!into)
                    cover.LayInto(map, 2);
                EXPECT_EQ(PixelsApart(map, expected), 0);
            };
            for (size_t s = 0; s < std::size(sizes); ++s) {
                SCOPED_TRACE(testing::Message() << into << " into, " << workers << " workers, size " << s);
                check(runs, loops, sizes[s], s == 0 ? nullptr : &nothing);
                EXPECT_EQ(runs.RunsLaid() == 0, s == 2);
            }
            SCOPED_TRACE(testing::Message() << into << " into, " << workers << " workers, a point moved");
            CLineRunCover copy = runs;
            check(runs, moved, sizes[3], &moved_point);
            EXPECT_EQ(runs.RunsLaid(), 1u);
            SCOPED_TRACE("a copy");
            check(copy, moved, sizes[3], nullptr);
            EXPECT_GT(copy.RunsLaid(), 0u);
        }
    }
}

// The smallest changes of a run's points after it was laid in, on either units (its
// fingerprint read as it is laid, then read again from its points): one bit of x or of y at
// any place of it and any bit position, two points swapped, a value copied or moved onto its
// neighbour; each lays in again exactly the runs that hold the points touched.
TEST(LineRunCover, EveryOneBitChangeSwapOrMoveOfAPointLaysItsRunInAgain)
{
    const Points points = RetracedLoops(6, 26);
    constexpr size_t run_first = 2 * CLineRunCover::MIN_RUN_POINTS;
    ASSERT_GT(points.size(), run_first + 2 * CLineRunCover::MIN_RUN_POINTS);
    const std::vector<PointChange> changes = SmallPointChanges(run_first);
    for (const bool wide : {false, true}) {
        if (wide && !linerun::HasWideUnits())
            continue;
        const WideUnits units(wide);
        CLineRunCover laid;
        laid.Update(points, 300, 200, 300, 200, CSeriesCoverMap::CENTRE, 2);
        for (const PointChange& change : changes) {
            SCOPED_TRACE(testing::Message() << change.name << (wide ? ", wide units" : ", baseline set"));
            Points changed = points;
            change.change(changed);
            CLineRunCover runs = laid;
            runs.Update(changed, 300, 200, 300, 200, CSeriesCoverMap::CENTRE, 2);
            EXPECT_EQ(runs.RunsLaid(), change.runs);
        }
    }
}

// A line long enough that one thread and several cut it into runs of different lengths: at
// each cut the runs cover what the whole line covers, a new number of threads lays every run
// in again for its cut, and the same number again lays none.
TEST(LineRunCover, ALongLineCutForItsThreadsCoversWhatTheWholeLineCovers)
{
    const Points points = Loops(300, 7);
    ASSERT_GT(points.size(), CLineRunCover::RUNS_PER_THREAD * CLineRunCover::MIN_RUN_POINTS);
    const CSeriesCoverMap whole = Whole(points, 240, 180, 240, 180, CSeriesCoverMap::CENTRE);
    CLineRunCover runs;
    bool first = true;
    for (const int workers : {1, 4, 1}) {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        runs.Update(points, 240, 180, 240, 180, CSeriesCoverMap::CENTRE, workers);
        // On one processor one thread and four cut the line alike.
        if (first || ZvoAvailableCores() > 1)
            EXPECT_GT(runs.RunsLaid(), 0u);
        first = false;
        EXPECT_EQ(PixelsApart(FromRuns(runs, 240, 180), whole), 0);
        runs.Update(points, 240, 180, 240, 180, CSeriesCoverMap::CENTRE, workers);
        EXPECT_EQ(runs.RunsLaid(), 0u);
        EXPECT_EQ(PixelsApart(FromRuns(runs, 240, 180), whole), 0);
    }
}
