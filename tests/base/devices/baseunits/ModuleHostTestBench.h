// The hosts of wireless modules against a simulated host unit on the simulated bus.
#pragma once

#include "../tevra/ModuleTestDoubles.h"
#include "../wired/WiredTestBench.h"
#include "CDeviceFactory.h"
#include "CDeviceSleep.h"
#include "CModuleHostDevice.h"
#include "CTevraDev.h"
#include "CTevraHelper.h"
#include "ModuleHostRequests.h"
#include "SimModuleHostUnit.h"

#include <memory>
#include <vector>

namespace hosttest {

// One simulated host unit of a model at bus position 0; pauses observed, not made.
class ModuleHostTest : public wiredtest::WiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        CDeviceSleep::SetScale(0);
        CDeviceSleep::SetObserver([this](int ms) { m_pauses.push_back(ms); });
        m_log = std::make_shared<moduletest::Log>();
    }
    void TearDown() override
    {
        m_made.reset();
        CDeviceSleep::SetObserver(nullptr);
        wiredtest::WiredTest::TearDown();
    }

    // The unit's ports hold the letters given: none unless a test asks for modules.
    std::shared_ptr<SimModuleHostUnit> AddHost(int model, std::vector<uint8_t> letters = {})
    {
        m_sim = std::make_shared<SimModuleHostUnit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        m_sim->SetPortLetters(std::move(letters));
        m_bus->AddUnit(m_sim->GetUsbUnit());
        return m_sim;
    }

    // A bus of its own with one simulated host of the model at position 0.
    std::shared_ptr<SimModuleHostUnit> NewBusWithHost(int model, std::vector<uint8_t> letters = {})
    {
        m_made.reset();
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        return AddHost(model, std::move(letters));
    }

    // The host of a model on a bus of its own, found and identified, kept in m_made.
    CModuleHostDevice& HostOnNewBus(int model, std::vector<uint8_t> letters = {})
    {
        NewBusWithHost(model, std::move(letters));
        m_made = CDeviceFactory::CreateDevice(model, 0);
        return dynamic_cast<CModuleHostDevice&>(*m_made);
    }

    std::vector<wiredtest::Req> Requests() const { return wiredtest::RequestsOf(*m_sim->GetUsbUnit()); }
    void ClearLog()
    {
        m_sim->GetUsbUnit()->ClearLog();
        m_log->clear();
        m_pauses.clear();
    }

    moduletest::LoggingModule* Double(const std::string& name, int port, int channels, bool gas = false)
    {
        return new moduletest::LoggingModule(m_log, name, port, channels, gas);
    }

    // The modules put into the host after its discovery, configured by its channel set-up.
    void Attach(CModuleHostDevice& host, std::vector<CTevraDev*> modules, int model)
    {
        CTevraHelper::DeleteModules(host.m_tevra_devices);
        host.m_tevra_devices = std::move(modules);
        host.CommonInitialization(model);
    }

    // Publishes the host alone with the given inputs recorded at speed.
    int Prepare(CModuleHostDevice& host, std::vector<int> recorded, double speed)
    {
        wiredtest::Channels channels;
        for (int k : recorded)
            channels.analog.set(static_cast<size_t>(k));
        return PrepareAlone(host, channels, speed);
    }

    std::shared_ptr<SimModuleHostUnit> m_sim;
    std::unique_ptr<CDevice> m_made;
    std::shared_ptr<moduletest::Log> m_log;
    std::vector<int> m_pauses;
};

} // namespace hosttest
