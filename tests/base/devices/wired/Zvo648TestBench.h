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
class Zvo648Test : public WiredTest
{
protected:
    static constexpr int MODEL_648 = 16;

    // A bus of its own with one unit that identifies itself with the text.
    void NewBus(const char* identification = SimWiredUnit::DEFAULT_IDENTIFICATION)
    {
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        m_sim = std::make_shared<SimZvo648Unit>(usbtest::VENDOR, usbtest::ProductOf(MODEL_648));
        m_sim->SetIdentification(identification);
        m_sim->SetPaced(false);
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    // The driver of a new unit on a bus of its own, identified; the unit's log starts empty
    // afterwards.
    std::unique_ptr<CZvo648Device> Identified(const char* identification = SimWiredUnit::DEFAULT_IDENTIFICATION)
    {
        NewBus(identification);
        auto device = std::make_unique<CZvo648Device>(0);
        ClearLog();
        return device;
    }

    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    // The blocks the unit took since its log was last cleared.
    std::vector<std::vector<uint8_t>> Blocks() const { return BlocksAfter(*m_sim->GetUsbUnit(), m_blocks_before); }
    void ClearLog()
    {
        m_sim->GetUsbUnit()->ClearLog();
        m_blocks_before = m_sim->GetUsbUnit()->GetOutCapture().size();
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

    std::shared_ptr<SimZvo648Unit> m_sim;
    size_t m_blocks_before = 0;
};

} // namespace wiredtest
