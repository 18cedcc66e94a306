// The pressure-volume area, potential energy, efficiency and stroke work of every loop.
#pragma once

#include <vector>

class FunctionParser;

// Over every loop's result row, checked or not: the heart rate from the spacing of the
// pressure maxima (from the second loop on), the crossing volume V* below ESV where the ESPVR
// and the EDPVR come closest, the areas under both relations from V* by a 100-strip trapezoid
// rule, and from them PVA = ESPVR area + ejection-limb area - EDPVR area. Energies are areas x
// 1.33e-4. Without relations of the current run the PVA, PE and efficiency are no value (-1),
// and the efficiency is a value only for a PVA above 0.
class CPVLoopArea
{
public:
    static constexpr double ENERGY_FACTOR = 0.000133;
    static constexpr double NO_VALUE = -1.0;

    // rate: display points per second. The parsers evaluate the relations in V.
    static void Run(std::vector<std::vector<double>>& rows, FunctionParser& espvr, FunctionParser& edpvr, float rate,
                    bool have_relations);

    // The volume below ESV where the relations come closest, when closer than ESP; else 0.
    static double CrossingVolume(FunctionParser& espvr, FunctionParser& edpvr, double esp, double esv);
    // The area under the curve from `from` to `to` by the strips of a hundredth of the span,
    // counting a strip only when its new end is above 0 (the rounding of the steps may add a
    // 101st strip past `to`); 0 when `to` is not above `from`.
    static double Trapezoid(FunctionParser& f, double from, double to);
};
