// The drivers of the older USB recorders (models 3 and 5, and the eight-input model 4)
// against their simulated units on the simulated bus.
#pragma once

#include "CDeviceSleep.h"
#include "CZvo376Device.h"
#include "CZvo472Device.h"
#include "SimZvo376Unit.h"
#include "SimZvo472Unit.h"
#include "WiredTestBench.h"
#include "Zvo472Requests.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

namespace wiredtest {

// One vendor request with its direction, as the unit saw it: 'i' from the device (8-byte
// reply), 'o' to the device (no data).
struct DirReq
{
    char dir;
    int request;
    int value;
    int index;
    int length;

    bool operator==(const DirReq& other) const
    {
        return dir == other.dir && request == other.request && value == other.value && index == other.index &&
               length == other.length;
    }
};

inline std::ostream& operator<<(std::ostream& out, const DirReq& r)
{
    return out << r.dir << "(0x" << std::hex << r.request << ", 0x" << r.value << ", 0x" << r.index << std::dec << ", "
               << r.length << ")";
}

inline DirReq In(int request, int value, int index)
{
    return {'i', request, value, index, zvo472::REPLY_LENGTH};
}

inline DirReq Out(int request, int value, int index)
{
    return {'o', request, value, index, 0};
}

inline std::vector<DirReq> DirRequestsOf(const SimUsbUnit& usb)
{
    std::vector<DirReq> requests;
    for (const SimUsbUnit::Transaction& t : usb.GetLog()) {
        if (t.op == SimUsbUnit::Op::Control)
            requests.push_back(
                {t.setup.IsDeviceToHost() ? 'i' : 'o', t.setup.request, t.setup.value, t.setup.index, t.setup.length});
    }
    return requests;
}

// The requests that park a unit of models 3 and 5 and set its output to 0 V.
inline std::vector<DirReq> Park472()
{
    return {In(zvo472::REQ_SCAN_INTERVAL, 100, 1), Out(zvo472::REQ_LEVEL, 0x800, 0)};
}

// A simulated unit of the older families alone on a bus of its own, driver sleeps shortened.
class OlderWiredTest : public WiredTest
{
protected:
    std::shared_ptr<SimZvo472Unit> NewBus472(int model = 3)
    {
        auto sim = std::make_shared<SimZvo472Unit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        OwnBus(sim);
        m_sim472 = sim;
        return sim;
    }
    std::shared_ptr<SimZvo376Unit> NewBus376()
    {
        auto sim = std::make_shared<SimZvo376Unit>(4, usbtest::VENDOR, usbtest::ProductOf(4));
        OwnBus(sim);
        m_sim376 = sim;
        return sim;
    }
    // The driver of a new unit of model 3 or 5 on a bus of its own, identified; the unit's
    // log and capture hold only what comes afterwards.
    std::unique_ptr<CZvo472Device> Identified472(int model = 3)
    {
        NewBus472(model);
        auto device = std::make_unique<CZvo472Device>(0);
        ClearLog();
        return device;
    }
    std::unique_ptr<CZvo376Device> Identified376()
    {
        NewBus376();
        auto device = std::make_unique<CZvo376Device>(0);
        ClearLog();
        return device;
    }

    std::vector<DirReq> Requests() const { return DirRequestsOf(*m_unit); }
    std::vector<std::vector<uint8_t>> Blocks() const
    {
        std::vector<std::vector<uint8_t>> blocks = m_unit->GetOutCapture();
        blocks.erase(blocks.begin(),
                     blocks.begin() + static_cast<std::ptrdiff_t>(std::min(m_blocks_before, blocks.size())));
        return blocks;
    }
    void ClearLog()
    {
        m_unit->ClearLog();
        m_blocks_before = m_unit->GetOutCapture().size();
    }

    // The device alone with these inputs (bit i: input i + 1), outputs and digital input, at
    // speed; the outputs keep the protocols they have.
    int Prepare(CDevice& device, unsigned inputs, unsigned outputs, bool digital, double speed, int frames = 4096)
    {
        Channels use;
        use.analog = inputs;
        use.outputs = outputs;
        use.digital = digital;
        return PrepareAlone(device, use, speed, frames);
    }

    // The start of a model 3 or 5 waits for its first data in 10 ms steps while the
    // transport's reader brings it in at its own pace: that wait runs in real time (it ends
    // as soon as the data is there), the other pauses stay short.
    static int StartWithData(CDevice& device, int fire)
    {
        const double scale = CDeviceSleep::GetScale();
        CDeviceSleep::SetScale(1.0);
        const int code = device.StartAcquisition(fire);
        CDeviceSleep::SetScale(scale);
        return code;
    }

    // A protocol checked by the output, as the stimulator strip hands it over.
    static void SetProtocol(CDevice& device, size_t output, const CDacChannelSettings& protocol)
    {
        CDacChannelSettings copy = protocol;
        device.m_dac_channels.at(output).SetDacParameters(&copy);
    }

    std::shared_ptr<SimZvo472Unit> m_sim472;
    std::shared_ptr<SimZvo376Unit> m_sim376;
    std::shared_ptr<SimUsbUnit> m_unit;
    size_t m_blocks_before = 0;

private:
    void OwnBus(const std::shared_ptr<SimWiredScanUnit>& sim)
    {
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        m_bus->AddUnit(sim->GetUsbUnit());
        m_unit = sim->GetUsbUnit();
        m_blocks_before = 0;
    }
};

} // namespace wiredtest
