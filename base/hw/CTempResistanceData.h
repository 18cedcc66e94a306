// Thermistor probe tables: resistance against temperature.
#pragma once

// Each table holds a thermistor's resistance in ohms at 0, 1, ..., 50 degrees Celsius
// (index i stands for i degrees, falling with temperature, the 25-degree value at index
// 25), closed by a negative end mark that is never a table point.
class CTempResistanceData
{
public:
    CTempResistanceData() = delete;

    static constexpr int NUM_POINTS = 51;
    static constexpr int TABLE_SIZE = NUM_POINTS + 1;

    static const double TM_10k_resistance[TABLE_SIZE];
    static const double TM_5000_resistance[TABLE_SIZE];
    static const double TM_3000_resistance[TABLE_SIZE];
    static const double TM_2252_resistance[TABLE_SIZE];
};
