// What a unit with a self-test offers. The test writes its report into the device
// (CDevice::AppendTestReport), which the application takes when told.
#pragma once

class ISelfTest
{
public:
    virtual ~ISelfTest() = default;

    // Runs on the recording worker.
    virtual int TestDevice() = 0;
};
