// The model-17 driver against a simulated unit on the simulated bus.
#pragma once

#include "../../usb/UsbTestBus.h"
#include "CAcquisitionSettings.h"
#include "CDeviceSleep.h"
#include "CUsbHostProvider.h"
#include "CZvo560Device.h"
#include "CZvoQuestionHook.h"
#include "SimZvo560Unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace wiredtest {

constexpr int MODEL = 17;

// One vendor request as the unit saw it.
struct Req
{
    int request;
    int value;
    int index;
    int length;

    bool operator==(const Req& other) const
    {
        return request == other.request && value == other.value && index == other.index && length == other.length;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Req& r)
{
    return out << "(" << r.request << ", 0x" << std::hex << r.value << ", 0x" << r.index << std::dec << ", " << r.length
               << ")";
}

// Which channels of the unit a recording uses.
struct Use
{
    bool analog = true;
    bool output = false;
    bool digital = false;
};

// One simulated model-17 unit at bus position 0 (invented ids), driver sleeps shortened.
class Zvo560Test : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        CUsbHostProvider::Set(m_bus);
        CDeviceSleep::SetScale(0.02);
        m_sim = AddSimUnit();
    }
    void TearDown() override
    {
        CDeviceSleep::SetScale(1.0);
        CZvoQuestionHook::Set(nullptr);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    std::shared_ptr<SimZvo560Unit> AddSimUnit()
    {
        auto sim = std::make_shared<SimZvo560Unit>(usbtest::VENDOR, usbtest::ProductOf(MODEL));
        m_bus->AddUnit(sim->GetUsbUnit());
        return sim;
    }

    // The vendor requests the unit has seen since its log was last cleared.
    std::vector<Req> Requests(const SimZvo560Unit& sim) const
    {
        std::vector<Req> requests;
        for (const SimUsbUnit::Transaction& t : sim.GetUsbUnit()->GetLog()) {
            if (t.op == SimUsbUnit::Op::Control)
                requests.push_back({t.setup.request, t.setup.value, t.setup.index, t.setup.length});
        }
        return requests;
    }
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
        device.SetFirstDevice(true);
        device.SetLastDevice(true);
        m_settings = CAcquisitionSettings();
        device.GetDeviceAcquisitionSettings(m_settings);
        m_settings.m_ain_used.reset();
        m_settings.m_dac_used.reset();
        m_settings.m_din_used.reset();
        if (use.analog) {
            m_settings.m_ain_used.set(0);
            m_settings.m_ain_calibration.at(0).m_mode_index = device.m_analog_channels[0].GetCurrentChannelMode();
        }
        // The set-up hands the settings' protocol to the output: it keeps the one it has.
        m_settings.m_dac_settings.at(0) = *device.m_dac_channels[0].GetDacParameters();
        if (use.output) {
            m_settings.m_dac_used.set(0);
            m_settings.m_dac_calibration.at(0).m_mode_index = 0;
        }
        if (use.digital)
            m_settings.m_din_used.set(0);
        m_settings.m_speed = speed;
        return device.DeviceSetup(m_settings, frames, 1);
    }

    CAcquisitionSettings m_settings;
    std::shared_ptr<SimZvo560Unit> m_sim;
};

} // namespace wiredtest
