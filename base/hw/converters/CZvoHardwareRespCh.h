// Respiration converters: the difference of three-sample sums three samples apart.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// With v(n) the linear value of sample n and all history starting at 0:
// s(n) = (v(n-1) + v(n-2)) + v(n) and the result s(n) - s(n-3), in 32-bit floats.
struct RespDifference
{
    float Next(float v);

    float m_values[2] = {0.0f, 0.0f};     // v(n-1), v(n-2)
    float m_sums[3] = {0.0f, 0.0f, 0.0f}; // s(n-1), s(n-2), s(n-3)
};

// Mode types 107 and 108.
class CZvoHardwareRespCh : public CZvoHardwareChUnitsConverter
{
public:
    // The internal rate is accepted for the drivers' sake; the difference does not use it.
    CZvoHardwareRespCh(float slope, float offset, float rate);

    float Eval(const float& raw) override;

private:
    RespDifference m_difference;
};
