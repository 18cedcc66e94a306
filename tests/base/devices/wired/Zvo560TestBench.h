// The model-17 driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo560Device.h"
#include "SimZvo560Unit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

constexpr int MODEL = 17;

// Which channels of the unit a recording uses.
struct Use
{
    bool analog = true;
    bool output = false;
    bool digital = false;
};

// One simulated model-17 unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo560Test : public WiredTest
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        m_sim = AddSimUnit();
    }

    std::shared_ptr<SimZvo560Unit> AddSimUnit()
    {
        auto sim = std::make_shared<SimZvo560Unit>(usbtest::VENDOR, usbtest::ProductOf(MODEL));
        m_bus->AddUnit(sim->GetUsbUnit());
        return sim;
    }

    // The vendor requests the unit has seen since its log was last cleared.
    std::vector<Req> Requests(const SimZvo560Unit& sim) const { return RequestsOf(*sim.GetUsbUnit()); }
    std::vector<Req> Requests() const { return Requests(*m_sim); }
    std::vector<std::vector<uint8_t>> Blocks() const { return m_sim->GetUsbUnit()->GetOutCapture(); }
    void ClearLog() { m_sim->GetUsbUnit()->ClearLog(); }

    // The driver of the unit at position 0, identified; the log starts empty afterwards.
    std::unique_ptr<CZvo560Device> Identified()
    {
        auto device = std::make_unique<CZvo560Device>(0);
        ClearLog();
        return device;
    }

    // Publishes the device alone and applies settings for the channels of use at speed.
    int Prepare(CZvo560Device& device, Use use, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog.set(0, use.analog);
        channels.outputs.set(0, use.output);
        channels.digital = use.digital;
        return PrepareAlone(device, channels, speed, frames);
    }

    std::shared_ptr<SimZvo560Unit> m_sim;
};

} // namespace wiredtest
