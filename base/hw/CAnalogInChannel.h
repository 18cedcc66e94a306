// One analog input of a recording unit.
#pragma once

#include "CHardwareChannel.h"

// A hardware channel with nothing added: its modes, calibration, converter, low-pass
// and running mean.
class CAnalogInChannel : public CHardwareChannel
{
public:
    CAnalogInChannel();
    CAnalogInChannel(const CAnalogInChannel& other);
    CAnalogInChannel& operator=(const CAnalogInChannel& other);
    void assign(const CAnalogInChannel& other);
    ~CAnalogInChannel() override;
};
