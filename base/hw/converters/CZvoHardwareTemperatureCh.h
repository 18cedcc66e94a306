// Thermistor converters: the linear value is a resistance in ohms, the result a
// temperature in degrees Celsius.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Search of one resistance table (CTempResistanceData) that starts where the previous
// sample ended, so a slowly changing temperature costs one or two comparisons. It never
// leaves the table's 52 entries: a resistance above the 0-degree entry is extrapolated
// from the 0-1 degree segment, one below the 50-degree entry uses the segment from the
// 50-degree entry to the end mark (50 degrees or a few hundredths more).
struct ThermistorSearch
{
    explicit ThermistorSearch(const double* table) : m_table(table) {}

    // The temperature in whole hundredths of a degree, truncated toward zero.
    float Temperature(double resistance);

    const double* m_table;
    int m_index = 25;
};

// Mode type 100 with a table choice: 2 the 5000 Ohm table, 3 the 3000 Ohm table, 4 the
// 2252 Ohm table, any other choice the 10 kOhm table.
class CZvoHardwareTemperatureCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareTemperatureCh(float slope, float offset, int table_choice);

    float Eval(const float& raw) override;

    static const double* TableForChoice(int table_choice);
    const double* GetTable() const { return m_search.m_table; }

private:
    ThermistorSearch m_search;
};
