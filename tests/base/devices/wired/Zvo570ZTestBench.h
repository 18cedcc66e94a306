// The model-31 driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo570ZDevice.h"
#include "SimZvo570ZUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// One simulated model-31 unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo570ZTest : public SimUnitTest<SimZvo570ZUnit, CZvo570ZDevice>
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        Plug(std::make_shared<SimZvo570ZUnit>(usbtest::VENDOR, usbtest::ProductOf(CZvo570ZDevice::MODEL)));
    }

    // Publishes the device alone for its analog input (or none) at speed.
    int Prepare(CZvo570ZDevice& device, bool analog, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog.set(0, analog);
        return PrepareAlone(device, channels, speed, frames);
    }
};

} // namespace wiredtest
