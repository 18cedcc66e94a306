// The 700-series driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo704Device.h"
#include "SimZvo704Unit.h"
#include "WiredTestBench.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace wiredtest {

// A simulated 700-series unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo704Test : public SimUnitTest<SimZvo704Unit, CZvo704Device>
{
protected:
    // A simulated unit of the model at the next bus position.
    std::shared_ptr<SimZvo704Unit> AddSim704(int model)
    {
        auto sim = std::make_shared<SimZvo704Unit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        m_bus->AddUnit(sim->GetUsbUnit());
        return sim;
    }

    // A bus of its own with one unit of the model at position 0.
    void NewBus(int model)
    {
        SimUnitTest::NewBus(std::make_shared<SimZvo704Unit>(model, usbtest::VENDOR, usbtest::ProductOf(model)));
    }

    // The driver of a new unit of the model on a bus of its own, identified; the unit's log
    // and capture of blocks hold only what comes afterwards.
    std::unique_ptr<CZvo704Device> Identified(int model = 7)
    {
        NewBus(model);
        return SimUnitTest::Identified();
    }

    // The first inputs and outputs of the unit, at speed.
    int Prepare(CZvo704Device& device, int inputs, int outputs, double speed, int frames = 4096)
    {
        return PrepareAlone(device, FirstChannels(inputs, outputs, false), speed, frames);
    }
};

} // namespace wiredtest
