// Temperature probe tables: resistance or voltage against temperature.
#pragma once

// Each table holds a probe's value at 0, 1, ..., 50 degrees Celsius (index i stands for i
// degrees, the 25-degree value at index 25), closed by an end mark that is never a table
// point. The thermistor tables hold ohms, falling with temperature, and end with a
// negative mark; the two voltage tables hold the output of the linearised voltage probes
// in volts, rising with temperature, and end with 0.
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
    static const double TM_560_voltage[TABLE_SIZE];
    static const double TM_570_voltage[TABLE_SIZE];
};
