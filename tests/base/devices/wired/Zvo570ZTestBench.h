// The model-31 driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo570ZDevice.h"
#include "SimZvo570ZUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// One simulated model-31 unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo570ZTest : public WiredTest
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        m_sim = std::make_shared<SimZvo570ZUnit>(usbtest::VENDOR, usbtest::ProductOf(CZvo570ZDevice::MODEL));
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    void ClearLog() { m_sim->GetUsbUnit()->ClearLog(); }

    std::unique_ptr<CZvo570ZDevice> Identified()
    {
        auto device = std::make_unique<CZvo570ZDevice>(0);
        ClearLog();
        return device;
    }

    // Publishes the device alone for its analog input (or none) at speed.
    int Prepare(CZvo570ZDevice& device, bool analog, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog.set(0, analog);
        return PrepareAlone(device, channels, speed, frames);
    }

    std::shared_ptr<SimZvo570ZUnit> m_sim;
};

} // namespace wiredtest
