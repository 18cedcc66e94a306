// Monitor of a unit's digital output word.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Mode type 109: the raw word's low byte with its two 4-bit halves exchanged (0x12 gives
// 0x21); slope and offset are not used.
class CZvoHardware64xDoutCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardware64xDoutCh(float slope, float offset);

    float Eval(const float& raw) override;
};
