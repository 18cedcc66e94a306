/*
 * Turns each raw sample into a resistance and looks it up in a table whose index is the
 * temperature in degrees and whose resistances fall as the index rises. The converter owns the
 * search state, so each instance must see one channel's samples only.
 */
#include "CZvoHardwareTemperatureCh.h"
#include "CTempResistanceData.h"

#include <cmath>

float ThermistorSearch::Temperature(double resistance)
{
    const double* t = m_table;
    constexpr int last = CTempResistanceData::TABLE_SIZE - 1; // the end mark
    int upper;                                                // index of the segment's upper (colder) entry
    if (resistance > t[m_index]) {
        int i = m_index;
        while (i > 0 && t[i] < resistance)
            --i;
        // Unless it is already at 0, the walk takes at least one step, so upper + 1 stays inside
        // the table even when the search starts on the end mark.
        upper = i;
        m_index = i;
    } else if (resistance < t[m_index]) {
        int k = m_index;
        while (k < last && t[k] > resistance)
            ++k;
        m_index = k;
        upper = k - 1;
    } else {
        // Equal to the entry, or not a number: the segment that ends at the entry.
        upper = m_index > 0 ? m_index - 1 : 0;
    }
    // With upper 24 and a resistance 0.256 of the way to entry 25, 25.6 is cut to 25 and the
    // result is 24.25.
    const double fraction = 100.0 * (t[upper] - resistance) / (t[upper] - t[upper + 1]);
    return static_cast<float>(upper + std::trunc(fraction) / 100.0);
}

const double* CZvoHardwareTemperatureCh::TableForChoice(int table_choice)
{
    switch (table_choice) {
    case 2:
        return CTempResistanceData::TM_5000_resistance;
    case 3:
        return CTempResistanceData::TM_3000_resistance;
    case 4:
        return CTempResistanceData::TM_2252_resistance;
    default:
        return CTempResistanceData::TM_10k_resistance;
    }
}

CZvoHardwareTemperatureCh::CZvoHardwareTemperatureCh(float slope, float offset, int table_choice)
    : CZvoHardwareChUnitsConverter(slope, offset), m_search(TableForChoice(table_choice))
{
}

float CZvoHardwareTemperatureCh::Eval(const float& raw)
{
    return m_search.Temperature(static_cast<double>(Linear(raw)));
}
