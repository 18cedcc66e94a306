#include "CZvoHardwareChUnitsConverter.h"

#include <cmath>

CZvoHardwareChUnitsConverter::CZvoHardwareChUnitsConverter(float slope, float offset) : m_slope(slope), m_offset(offset)
{
}

CZvoHardwareChUnitsConverter::~CZvoHardwareChUnitsConverter() = default;

float CZvoHardwareChUnitsConverter::Eval(const float& raw)
{
    return Linear(raw);
}

int64_t CZvoHardwareChUnitsConverter::RawWord(float raw)
{
    // 2^62 is exact in a float and far beyond every count a unit delivers.
    constexpr float limit = 4611686018427387904.0f;
    if (!(std::fabs(raw) < limit))
        return 0;
    return static_cast<int64_t>(raw);
}
