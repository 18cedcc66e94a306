#include "CZvoHardware64xDoutCh.h"

CZvoHardware64xDoutCh::CZvoHardware64xDoutCh(float slope, float offset) : CZvoHardwareChUnitsConverter(slope, offset) {}

float CZvoHardware64xDoutCh::Eval(const float& raw)
{
    const unsigned low = static_cast<unsigned>(RawWord(raw) & 0xFF);
    return static_cast<float>(((low & 0x0F) << 4) | (low >> 4));
}
