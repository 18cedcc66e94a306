// The oxygen-dissociation table of the pulse-oximeter channel.
#pragma once

#include <cmath>

// PaO2 in mmHg for SpO2 80 % to 99 % in steps of 1 %.
struct CPulseOximeterData
{
    static constexpr int NUM_POINTS = 20;
    static constexpr int SpO2_PaO2Data[NUM_POINTS] = {44, 45, 46, 47, 49, 50, 52, 53, 55,  57,
                                                      60, 62, 65, 69, 73, 79, 86, 96, 112, 145};

    // PaO2 for an SpO2 in percent, interpolated linearly in single precision between the
    // table's points. The segment from 80 % runs on below it down to 79 % (x is truncated
    // toward zero); lower values give the first point, 99 % and above the last; a value
    // that is not a number gives not a number.
    static float PaO2(float spo2)
    {
        const float x = spo2 - 80.0f;
        if (std::isnan(x))
            return x;
        if (x <= -1.0f)
            return static_cast<float>(SpO2_PaO2Data[0]);
        if (x >= NUM_POINTS - 1.0f)
            return static_cast<float>(SpO2_PaO2Data[NUM_POINTS - 1]);
        const int k = static_cast<int>(x);
        const float low = static_cast<float>(SpO2_PaO2Data[k]);
        const float high = static_cast<float>(SpO2_PaO2Data[k + 1]);
        return low + (x - static_cast<float>(k)) * (high - low);
    }
};
