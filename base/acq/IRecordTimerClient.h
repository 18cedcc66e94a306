// What a device offers that the main frame's record timer polls instead of streaming.
#pragma once

class IRecordTimerClient
{
public:
    virtual ~IRecordTimerClient() = default;

    // The timer's period: how many ticks make one sample period of the device.
    virtual int InformDeviceOfRecordTimerPeriod(int period_ms) = 0;
    // One tick.
    virtual int SampleData() = 0;
};
