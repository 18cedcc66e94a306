// The XY window's row over 300,000 points against a plain loop doing the same sums.
#include "CDataModule.h"
#include "CDisplayChannel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Both benchmarks work on this many points, and both take their samples from one shared fixture,
// so their times can be compared directly.
constexpr long XY_ROW_POINTS = 300000;

struct XYRowFixture
{
    XYRowFixture()
    {
        x.ReserveDataSize(static_cast<int>(XY_ROW_POINTS), 1);
        y.ReserveDataSize(static_cast<int>(XY_ROW_POINTS), 1);
        // The angle reaches about 300 radians, so x sweeps back and forth some 48 times and many
        // steps have a negative dx. Each float goes both to the plain vectors and to the channels.
        for (long i = 0; i < XY_ROW_POINTS; ++i) {
            const double t = static_cast<double>(i) * 0.001;
            xs.push_back(static_cast<float>(std::sin(t)));
            ys.push_back(static_cast<float>(std::cos(1.5 * t)));
            x.AddData(xs.back());
            y.AddData(ys.back());
        }
        CDisplayWindow& shown = module.GetDisplayWindow();
        shown.m_num_cursors = 2;
        shown.m_cursor1_point_index = 0;
        shown.m_cursor2_point_index = XY_ROW_POINTS - 2;
        // The upper bounds are exclusive: the three loops register 15, 5 and 4 ids, 24 in all.
        for (int id = 20805; id < 20820; ++id)
            module.AddReplaceXYwinFn(id, -1);
        for (int id = 20906; id < 20911; ++id)
            module.AddReplaceXYwinFn(id, -1);
        for (int id = 21006; id < 21010; ++id)
            module.AddReplaceXYwinFn(id, -1);
    }
    // Must stay declared before x and y, whose initialisers take its display window; members are
    // built in declaration order.
    CDataModule module;
    // The pair the XY window shows, on the module's display window.
    CDisplayChannel x{module.GetDisplayWindow()};
    CDisplayChannel y{module.GetDisplayWindow()};
    std::vector<float> xs;
    std::vector<float> ys;
};

XYRowFixture& XYRowData()
{
    // Built on the first call, which both benchmarks make before their timed loop, so filling the
    // points is not measured.
    static XYRowFixture fixture;
    return fixture;
}

void BM_XYRow(benchmark::State& state)
{
    XYRowFixture& f = XYRowData();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.module.GetXYwinValueVector(&f.x, &f.y).size());
}
BENCHMARK(BM_XYRow)->Unit(benchmark::kMillisecond);

// The same walk over plain arrays: areas, length, slopes, extremes and sums.
void BM_XYPlainLoop(benchmark::State& state)
{
    XYRowFixture& f = XYRowData();
    // Exclusive bound equal to the second cursor's index: the last point visited is 299,997.
    const long end = XY_ROW_POINTS - 2;
    for (auto _ : state) {
        double area = 0, loop = 0, length = 0, max_s = 0, min_s = 0, sum_s = 0, sx = 0, sy = 0;
        double min_x = f.xs[0], max_x = f.xs[0], min_y = f.ys[0], max_y = f.ys[0];
        double px = f.xs[0], py = f.ys[0], lx = px, ly = py;
        long count = 0;
        for (long p = 0; p < end; ++p) {
            const double xp = f.xs[static_cast<size_t>(p)], yp = f.ys[static_cast<size_t>(p)];
            // The first segment summed runs from point 1 to point 2, as px and py are updated on
            // every pass.
            if (p >= 2) {
                const double dx = xp - px;
                // With a mean y of 2 and dx of -0.5, area gains 1 while loop loses 1.
                area += 0.5 * (py + yp) * std::fabs(dx);
                loop += 0.5 * (py + yp) * dx;
                length += std::sqrt(dx * dx + (yp - py) * (yp - py));
            }
            // Avoids a division by zero. Points (1,2), (1,5), (2,6) give one slope, (6-2)/(2-1) =
            // 4, because lx and ly stay at the first point of equal x.
            if (xp != lx) {
                const double s = (yp - ly) / (xp - lx);
                // The first slope seeds both extremes; starting from 0 would report a maximum of 0
                // when all slopes are negative.
                max_s = count == 0 ? s : std::max(max_s, s);
                min_s = count == 0 ? s : std::min(min_s, s);
                sum_s += s;
                ++count;
                lx = xp;
                ly = yp;
            }
            min_x = std::min(min_x, xp);
            max_x = std::max(max_x, xp);
            min_y = std::min(min_y, yp);
            max_y = std::max(max_y, yp);
            sx += xp;
            sy += yp;
            px = xp;
            py = yp;
        }
        benchmark::DoNotOptimize(area + loop + length + max_s + min_s + sum_s + sx + sy + min_x + max_x + min_y +
                                 max_y);
    }
}
BENCHMARK(BM_XYPlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
