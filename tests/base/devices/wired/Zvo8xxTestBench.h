// The 800- and 900-series driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo8xxDevice.h"
#include "SimZvo8xxUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// A simulated unit of the family at bus position 0 (invented ids), driver sleeps shortened.
class Zvo8xxTest : public SimUnitTest<SimZvo8xxUnit, CZvo8xxDevice>
{
protected:
    // A bus of its own with one unit of the model at position 0.
    void NewBus(int model)
    {
        SimUnitTest::NewBus(std::make_shared<SimZvo8xxUnit>(model, usbtest::VENDOR, usbtest::ProductOf(model)));
    }

    // The driver of a new unit of the model on a bus of its own, identified; the unit's log
    // starts empty afterwards.
    std::unique_ptr<CZvo8xxDevice> Identified(int model = 12)
    {
        NewBus(model);
        return SimUnitTest::Identified();
    }

    // Every block the unit took.
    std::vector<std::vector<uint8_t>> Blocks() const { return m_sim->GetUsbUnit()->GetOutCapture(); }

    // The first inputs of the unit, its output and its digital input as asked, at speed.
    int Prepare(CZvo8xxDevice& device, int inputs, bool output, bool digital, double speed, int frames = 4096)
    {
        return PrepareAlone(device, FirstChannels(inputs, output ? 1 : 0, digital), speed, frames);
    }
};

} // namespace wiredtest
