// The model-44 stimulator driver against a simulated unit on the simulated bus.
#pragma once

#include "CPavonStimDevice.h"
#include "CPavonStimEncoder.h"
#include "PavonStimRequests.h"
#include "SimPavonStimUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// One vendor request with its direction and the data stage the unit took.
struct PavonRequest
{
    int type;
    Req req;
    std::vector<uint8_t> data;
};

// One simulated model-44 unit at bus position 0 (invented ids), driver sleeps shortened.
class PavonStimTest : public WiredTest
{
protected:
    void SetUp() override
    {
        WiredTest::SetUp();
        m_sim = std::make_shared<SimPavonStimUnit>(usbtest::VENDOR, usbtest::ProductOf(CPavonStimDevice::MODEL));
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    // The requests with their OUT data stages.
    std::vector<PavonRequest> Detailed() const
    {
        std::vector<PavonRequest> requests;
        for (const SimUsbUnit::Transaction& t : m_sim->GetUsbUnit()->GetLog()) {
            if (t.op == SimUsbUnit::Op::Control)
                requests.push_back(
                    {t.setup.request_type, {t.setup.request, t.setup.value, t.setup.index, t.setup.length}, t.data});
        }
        return requests;
    }
    // The bRequest numbers, in order.
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const Req& r : Requests())
            numbers.push_back(r.request);
        return numbers;
    }
    void ClearLog() { m_sim->GetUsbUnit()->ClearLog(); }

    std::unique_ptr<CPavonStimDevice> Identified()
    {
        auto device = std::make_unique<CPavonStimDevice>(0);
        ClearLog();
        return device;
    }

    // Published alone with the monitor inputs of the mask (bit i: O(i+1)) and the outputs of
    // the output mask recorded, at speed.
    int Prepare(CPavonStimDevice& device, unsigned inputs, double speed, unsigned outputs = 0, int frames = 4096)
    {
        Channels channels;
        channels.analog = std::bitset<64>(inputs);
        channels.outputs = std::bitset<32>(outputs);
        return PrepareAlone(device, channels, speed, frames);
    }

    // A checked "Train" (protocol 2) or "HV Train mA" (8) of the output: pulses with on and off
    // times in seconds, amplitude, trains and the inter-train interval.
    static void SetTrain(CPavonStimDevice& device, int output, int protocol, int pulses, float on, float off,
                         float amplitude, int trains = 1, float intertrain = 0, bool bipolar = false)
    {
        CDacChannelSettings p = *device.m_dac_channels.at(static_cast<size_t>(output)).GetDacParameters();
        p.m_protocol = protocol;
        p.m_time_flags.reset();
        p.m_time_resolution = 0;
        p.m_num_pulses = pulses;
        p.m_on_time = on;
        p.m_off_time = off;
        p.m_amplitude = amplitude;
        p.m_num_trains = trains;
        p.m_intertrain_duration = intertrain;
        p.m_bipolar = bipolar;
        p.m_delay = 0;
        device.m_dac_channels.at(static_cast<size_t>(output)).SetDacParameters(&p);
    }

    // The 32-bit words of a data stage.
    static std::vector<uint32_t> Words(const std::vector<uint8_t>& data)
    {
        std::vector<uint32_t> words;
        for (size_t k = 0; k + 4 <= data.size(); k += 4)
            words.push_back(CPavonStimEncoder::ReadWord(&data[k]));
        return words;
    }

    std::shared_ptr<SimPavonStimUnit> m_sim;
};

} // namespace wiredtest
