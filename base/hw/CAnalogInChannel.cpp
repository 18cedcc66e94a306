/*
 * Gives an analog input its copy operations and leaves all sampling and calibration to the base
 * class.
 */
#include "CAnalogInChannel.h"

CAnalogInChannel::CAnalogInChannel() = default;

CAnalogInChannel::CAnalogInChannel(const CAnalogInChannel& other) = default;

CAnalogInChannel& CAnalogInChannel::operator=(const CAnalogInChannel& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CAnalogInChannel::assign(const CAnalogInChannel& other)
{
    // No fields are added here, so the base copy is complete.
    CHardwareChannel::assign(other);
}

CAnalogInChannel::~CAnalogInChannel() = default;
