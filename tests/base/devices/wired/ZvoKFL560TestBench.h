// The model-23 driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvoKFL560Device.h"
#include "SimZvoKFL560Unit.h"
#include "WiredTestBench.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace wiredtest {

// One simulated model-23 unit at bus position 0 (invented ids), driver sleeps shortened.
class ZvoKFL560Test : public SimUnitTest<SimZvoKFL560Unit, CZvoKFL560Device>
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        Plug(std::make_shared<SimZvoKFL560Unit>(usbtest::VENDOR, usbtest::ProductOf(CZvoKFL560Device::MODEL)));
    }

    // The segment tables written since the log was last cleared.
    std::vector<std::vector<uint8_t>> Tables() const { return Blocks(); }

    // Publishes the device alone for the first `inputs` analog inputs, the recorded output
    // and the digital input as asked, at speed.
    int Prepare(CZvoKFL560Device& device, int inputs, bool output, bool digital, double speed, int frames = 4096)
    {
        return PrepareAlone(device, FirstChannels(inputs, output ? 1 : 0, digital), speed, frames);
    }

    // The output's own protocol, as the stimulator panel would leave it.
    CDacChannelSettings& Protocol(CZvoKFL560Device& device) { return *device.m_dac_channels[0].GetDacParameters(); }
};

} // namespace wiredtest
