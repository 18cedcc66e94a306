/*
 * Fills in heart rate, stroke work, PVA, potential energy and efficiency for each full-size row.
 * Run locates where the two pressure relations come closest with CrossingVolume, integrates both
 * curves from there with Trapezoid, and writes NO_VALUE where a result cannot be given.
 */
#include "CPVLoopArea.h"

#include "CAutoMarkCalculation.h"
#include "FunctionParser.h"
#include "ZvoSaturatingCast.h"

#include <cmath>

namespace {

using Row = CAutoMarkCalculation::PVLoopRow;

double At(FunctionParser& f, double v)
{
    return f.Eval(&v);
}

} // namespace

double CPVLoopArea::CrossingVolume(FunctionParser& espvr, FunctionParser& edpvr, double esp, double esv)
{
    double crossing = 0.0;
    double best = esp;
    // Tries 999 volumes below ESV; an ESV of 50 gives 0.05 to 49.95. A gap must be smaller than
    // ESP to count, otherwise the crossing stays 0.
    for (int g = 1; g < 1000; ++g) {
        const double v = esv * g / 1000.0;
        const double d = std::fabs(At(espvr, v) - At(edpvr, v));
        if (d < best) {
            crossing = v;
            best = d;
        }
    }
    return crossing;
}

double CPVLoopArea::Trapezoid(FunctionParser& f, double from, double to)
{
    double area = 0.0;
    if (!(to > from))
        return area;
    const double h = (to - from) / 100.0;
    double y0 = At(f, from);
    double v = from;
    do {
        v += h;
        const double y = At(f, v);
        // A panel counts only if the pressure at its right end is positive.
        if (y > 0.0)
            area += (y0 + y) * 0.5 * h;
        y0 = y;
    } while (v < to);
    return area;
}

void CPVLoopArea::Run(std::vector<std::vector<double>>& rows, FunctionParser& espvr, FunctionParser& edpvr, float rate,
                      bool have_relations)
{
    int64_t previous = -1;
    for (std::vector<double>& row : rows) {
        if (row.size() < Row::PV_ROW_SIZE)
            continue;
        const int64_t peak = SaturatingCast<int64_t>(row[Row::PV_ROW_PEAK]);
        // The first row has no earlier peak and keeps its rate. Peaks 500 samples apart at 1000
        // samples per second give 120.
        if (previous > 0 && peak != previous)
            row[Row::PV_ROW_HEART_RATE] = double(rate) * 60.0 / double(peak - previous);
        previous = peak;
        const double stroke_work = row[Row::PV_ROW_LOOP_AREA];
        row[Row::PV_ROW_STROKE_WORK] = stroke_work * ENERGY_FACTOR;
        if (!have_relations) {
            row[Row::PV_ROW_PVA] = NO_VALUE;
            row[Row::PV_ROW_POTENTIAL_ENERGY] = NO_VALUE;
            row[Row::PV_ROW_EFFICIENCY] = NO_VALUE;
            continue;
        }
        const double esp = row[Row::PV_ROW_ESP];
        const double esv = row[Row::PV_ROW_ESV];
        const double edv = row[Row::PV_ROW_EDV];
        const double crossing = CrossingVolume(espvr, edpvr, esp, esv);
        // With areas of 900, 5000 and 400 the PVA is 5500; a loop area of 4400 then gives an
        // efficiency of 80.
        const double pva =
            Trapezoid(espvr, crossing, esv) + row[Row::PV_ROW_EJECTION_AREA] - Trapezoid(edpvr, crossing, edv);
        const bool finite = std::isfinite(pva);
        row[Row::PV_ROW_PVA] = finite ? pva * ENERGY_FACTOR : NO_VALUE;
        row[Row::PV_ROW_POTENTIAL_ENERGY] = finite ? (pva - stroke_work) * ENERGY_FACTOR : NO_VALUE;
        row[Row::PV_ROW_EFFICIENCY] = finite && pva > 0.0 ? stroke_work * 100.0 / pva : NO_VALUE;
    }
}
