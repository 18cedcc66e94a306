/*
 * Converts each frame's SpO2 to PaO2 by table lookup, giving 0 without a source.
 */
#include "CZvoOnlinePulseOximetryData.h"

#include "CPulseOximeterData.h"

CZvoOnlinePulseOximetryData::~CZvoOnlinePulseOximetryData() = default;

float CZvoOnlinePulseOximetryData::Eval(const float* frame)
{
    float x = 0;
    return ReadFirstSource(frame, x) ? CPulseOximeterData::PaO2(x) : 0.0f;
}
