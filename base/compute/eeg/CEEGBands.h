// The frequency bands of the EEG function's subtypes.
#pragma once

// The upper and lower band edge in Hz of each EEG band signal and band power; the index
// (subtype 16) and unknown subtypes have none. The lower edge of Delta and, offline, of
// Delta Power is the single-precision 0.1; online Delta Power starts at 1 Hz.
struct CEEGBands
{
    struct Band
    {
        int subtype;
        double upper, lower;
    };

    static constexpr int DELTA_POWER = 10;
    static constexpr int GAMMA_POWER = 15;

    // The band of a subtype online or offline, null when it has none.
    static const Band* Find(int subtype, bool online)
    {
        static constexpr Band BANDS[] = {
            {0, 12, 8},                        // alpha
            {1, 40, 12},                       // beta
            {2, 7, 4},                         // theta
            {3, 3, static_cast<double>(0.1f)}, // delta
            {4, 15, 12},                       // beta low
            {5, 18, 15},                       // beta mid
            {6, 40, 18},                       // beta high
            {7, 12, 8},                        // alpha power
            {8, 40, 12},                       // beta power
            {9, 7, 4},                         // theta power
            {10, 3, 1},                        // delta power online
            {11, 15, 12},                      // beta low power
            {12, 18, 15},                      // beta mid power
            {13, 40, 18},                      // beta high power
            {14, 100, 30},                     // gamma
            {15, 100, 30},                     // gamma power
        };
        static constexpr Band DELTA_POWER_OFFLINE = {DELTA_POWER, 3, static_cast<double>(0.1f)};
        if (subtype == DELTA_POWER && !online)
            return &DELTA_POWER_OFFLINE;
        for (const Band& band : BANDS) {
            if (band.subtype == subtype)
                return &band;
        }
        return nullptr;
    }

    // Band powers: 7 to 13 and 15.
    static bool IsBandPower(int subtype) { return (subtype >= 7 && subtype <= 13) || subtype == GAMMA_POWER; }
};
