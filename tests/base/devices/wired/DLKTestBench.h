// The drivers of the 800-family recorder and of the pulse oximeter against their simulated
// unit on the simulated bus.
#pragma once

#include "CDLKDevice.h"
#include "CPO2Device.h"
#include "DlkRequests.h"
#include "SimDLKUnit.h"
#include "SimPO2Unit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// One unit of the model at bus position 0 (invented ids), streaming as fast as it is read;
// driver pauses skipped.
class DLKTest : public WiredTest
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        CDeviceSleep::SetScale(0);
    }

    // A bus of its own with one simulated unit of the model (6: the oximeter).
    void NewBus(int model)
    {
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        if (model == CPO2Device::MODEL)
            m_sim = std::make_shared<SimPO2Unit>(usbtest::VENDOR, usbtest::ProductOf(model));
        else
            m_sim = std::make_shared<SimDLKUnit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        m_sim->SetPaced(false);
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    void ClearLog() { m_sim->GetUsbUnit()->ClearLog(); }
    int CountOf(int request) const
    {
        int n = 0;
        for (const Req& r : Requests())
            n += r.request == request ? 1 : 0;
        return n;
    }

    // The first inputs of the unit and its digital word as asked, at speed.
    int Prepare(CDevice& device, int inputs, bool digital, double speed, int frames = 4096)
    {
        return PrepareAlone(device, FirstChannels(inputs, 0, digital), speed, frames);
    }

    // Waits until the transport holds at least bytes.
    static bool WaitForBytes(CDevice& device, int bytes) { return TransportHolds(device, bytes, 5000); }

    std::shared_ptr<SimDLKUnit> m_sim;
};

} // namespace wiredtest
