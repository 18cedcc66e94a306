// ECG settings records for the engine tests: what a fresh ECG analysis starts from.
#pragma once

#include "CAutoMarkCalculation.h"

#include <vector>

namespace zvotest {

// The 42 values the ECG analysis's setup panel shows when it is created.
inline std::vector<double> InitialEcgSettings()
{
    std::vector<double> s(CAutoMarkCalculation::ECG_NUM_SETTINGS, 0.0);
    s[1] = 10;                // threshold sensitivity
    s[2] = 5;                 // average 5 cycles
    s[3] = 10, s[4] = 1000;   // rate limits
    s[5] = 35;                // QRS width
    s[6] = 20;                // pre-P baseline
    s[7] = 100;               // maximum P-R
    s[8] = 200;               // maximum R-T
    s[9] = 50;                // ST point
    s[12] = 10000;            // R amplitude upper limit
    s[14] = s[16] = 1000000;  // activity and noise upper limits
    s[32] = 1000000;          // "Minimum" upper limit
    s[36] = 1000;             // cycle duration
    s[38] = s[40] = -1000000; // P and T amplitude limits
    s[39] = s[41] = 1000000;
    return s;
}

// The "Human" preset over the initial values.
inline std::vector<double> HumanEcgSettings()
{
    std::vector<double> s = InitialEcgSettings();
    s[3] = 10, s[4] = 200;
    s[5] = 80, s[6] = 120, s[7] = 240, s[8] = 400;
    s[37] = 40, s[9] = 50, s[36] = 1000;
    s[23] = 2, s[25] = 2;
    return s;
}

} // namespace zvotest
