// The model-30 driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo560ZDevice.h"
#include "SimZvo560ZUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// One simulated model-30 unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo560ZTest : public WiredTest
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        m_sim = std::make_shared<SimZvo560ZUnit>(usbtest::VENDOR, usbtest::ProductOf(CZvo560ZDevice::MODEL));
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    void ClearLog() { m_sim->GetUsbUnit()->ClearLog(); }

    // The driver of the unit at position 0, identified; the log starts empty afterwards.
    std::unique_ptr<CZvo560ZDevice> Identified()
    {
        auto device = std::make_unique<CZvo560ZDevice>(0);
        ClearLog();
        return device;
    }

    // Publishes the device alone for its analog input (and digital input) at speed.
    int Prepare(CZvo560ZDevice& device, bool digital, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog.set(0);
        channels.digital = digital;
        return PrepareAlone(device, channels, speed, frames);
    }

    std::shared_ptr<SimZvo560ZUnit> m_sim;
};

} // namespace wiredtest
