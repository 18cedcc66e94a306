// A long line kept by runs of its points: after every kind of change its pixels are the ones
// the whole line laid in at once covers, and only the runs that changed are laid in again.
#include "CLineRunCover.h"
#include "CoverMapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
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
