// The bio-amplifier recorder's driver against a simulated unit on the simulated bus.
#pragma once

#include "CZvo648Device.h"
#include "SimZvo648Unit.h"
#include "WiredTestBench.h"

#include <bitset>
#include <cstddef>
#include <memory>
#include <vector>

namespace wiredtest {

// Which channels of the unit a recording uses.
struct Use648
{
    std::bitset<64> inputs = 0x3;
    bool output1 = false;
    bool output2 = false;
    bool digital = false;
};

// A simulated model-16 unit at bus position 0 (invented ids), streaming as fast as it is read,
// driver sleeps shortened.
class Zvo648Test : public SimUnitTest<SimZvo648Unit, CZvo648Device>
{
protected:
    static constexpr int MODEL_648 = 16;

    // A bus of its own with one unit that identifies itself with the text.
    void NewBus(const char* identification = SimWiredUnit::DEFAULT_IDENTIFICATION)
    {
        auto sim = std::make_shared<SimZvo648Unit>(usbtest::VENDOR, usbtest::ProductOf(MODEL_648));
        sim->SetIdentification(identification);
        sim->SetPaced(false);
        SimUnitTest::NewBus(sim);
    }

    // The driver of a new unit on a bus of its own, identified; the unit's log starts empty
    // afterwards.
    std::unique_ptr<CZvo648Device> Identified(const char* identification = SimWiredUnit::DEFAULT_IDENTIFICATION)
    {
        NewBus(identification);
        return SimUnitTest::Identified();
    }

    int Prepare(CZvo648Device& device, const Use648& use, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog = use.inputs;
        channels.outputs.set(0, use.output1);
        channels.outputs.set(1, use.output2);
        channels.digital = use.digital;
        return PrepareAlone(device, channels, speed, frames);
    }

    // The output's protocol, checked against its limits.
    void SetProtocol(CZvo648Device& device, int output, CDacChannelSettings protocol)
    {
        device.m_dac_channels.at(static_cast<size_t>(output)).SetDacParameters(&protocol);
    }
};

} // namespace wiredtest
