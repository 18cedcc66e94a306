// The model-30 driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo560ZDevice.h"
#include "SimZvo560ZUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// One simulated model-30 unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo560ZTest : public SimUnitTest<SimZvo560ZUnit, CZvo560ZDevice>
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        Plug(std::make_shared<SimZvo560ZUnit>(usbtest::VENDOR, usbtest::ProductOf(CZvo560ZDevice::MODEL)));
    }

    // Publishes the device alone for its analog input (and digital input) at speed.
    int Prepare(CZvo560ZDevice& device, bool digital, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog.set(0);
        channels.digital = digital;
        return PrepareAlone(device, channels, speed, frames);
    }
};

} // namespace wiredtest
