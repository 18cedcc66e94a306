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
class Zvo560Test : public SimUnitTest<SimZvo560Unit, CZvo560Device>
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

    // The vendor requests a unit has seen since its log was last cleared.
    std::vector<Req> Requests(const SimZvo560Unit& sim) const { return RequestsOf(*sim.GetUsbUnit()); }
    std::vector<Req> Requests() const { return SimUnitTest::Requests(); }
    // Every block the unit took.
    std::vector<std::vector<uint8_t>> Blocks() const { return m_sim->GetUsbUnit()->GetOutCapture(); }

    // Publishes the device alone and applies settings for the channels of use at speed.
    int Prepare(CZvo560Device& device, Use use, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog.set(0, use.analog);
        channels.outputs.set(0, use.output);
        channels.digital = use.digital;
        return PrepareAlone(device, channels, speed, frames);
    }
};

} // namespace wiredtest
