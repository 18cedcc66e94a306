// The analog-front-end drivers against a simulated unit on the simulated bus.
#pragma once

#include "CzvoAfeDevice.h"
#include "CzvoEEGDevice.h"
#include "CzvoNesbraDevice.h"
#include "CzvoTamrelDevice.h"
#include "SimAfeUnit.h"
#include "WiredTestBench.h"

#include <memory>
#include <vector>

namespace wiredtest {

// The models of the family.
namespace afemodels {
constexpr int NESBRA = CzvoNesbraDevice::MODEL;
constexpr int TAMREL = CzvoTamrelDevice::MODEL;
constexpr int EEG = CzvoEEGDevice::MODEL;
} // namespace afemodels

// The driver class of an analog-front-end model, built for a hardware index (and a model
// for an emulated unit).
inline std::unique_ptr<CzvoAfeDevice> MakeAfeDriver(int model, int index, int emulated = CWiredDevice::REPORTED_MODEL)
{
    switch (model) {
    case CzvoTamrelDevice::MODEL:
        return std::make_unique<CzvoTamrelDevice>(index, emulated);
    case CzvoEEGDevice::MODEL:
        return std::make_unique<CzvoEEGDevice>(index, emulated);
    default:
        return std::make_unique<CzvoNesbraDevice>(index, emulated);
    }
}

// One simulated unit of the model at bus position 0 (invented ids), driver sleeps shortened.
class AfeTest : public WiredTest
{
protected:
    // A unit of the model at position 0, in place of the one there before.
    void Plug(int model)
    {
        const bool replacing = m_sim != nullptr;
        m_sim = std::make_shared<SimAfeUnit>(model, usbtest::VENDOR, usbtest::ProductOf(model));
        if (replacing)
            m_bus->Swap(0, m_sim->GetUsbUnit());
        else
            m_bus->AddUnit(m_sim->GetUsbUnit());
    }

    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    void ClearLog() { m_sim->GetUsbUnit()->ClearLog(); }

    // The driver of the unit at position 0, identified; the log starts empty afterwards.
    std::unique_ptr<CzvoAfeDevice> Identified(int model)
    {
        auto device = MakeAfeDriver(model, 0);
        ClearLog();
        return device;
    }

    // Publishes the device alone for the inputs at speed, each on its current mode.
    int Prepare(CDevice& device, unsigned long long inputs, double speed, int frames = 4096)
    {
        Channels channels;
        channels.analog = std::bitset<64>(inputs);
        return PrepareAlone(device, channels, speed, frames);
    }

    std::shared_ptr<SimAfeUnit> m_sim;
};

} // namespace wiredtest
