// What a device with digital output lines offers.
#pragma once

class IDigitalOutputs
{
public:
    virtual ~IDigitalOutputs() = default;

    // Bit i drives line i.
    virtual int SetDOutput(unsigned value) = 0;
};
