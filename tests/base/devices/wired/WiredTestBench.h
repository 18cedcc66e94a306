// What the tests of every wired recorder driver share: the vendor requests a simulated unit
// logged, a fixture with the simulated bus and shortened driver sleeps, and the set-up of a
// device alone for a recording of chosen channels.
#pragma once

#include "../../usb/UsbTestBus.h"
#include "CAcquisitionSettings.h"
#include "CDacChannelSettings.h"
#include "CDevice.h"
#include "CDeviceSleep.h"
#include "CUSB.h"
#include "CUsbHostProvider.h"
#include "CZvoQuestionHook.h"
#include "SimWiredUnit.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace wiredtest {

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

// The vendor requests a unit has seen since its log was last cleared.
inline std::vector<Req> RequestsOf(const SimUsbUnit& usb)
{
    std::vector<Req> requests;
    for (const SimUsbUnit::Transaction& t : usb.GetLog()) {
        if (t.op == SimUsbUnit::Op::Control)
            requests.push_back({t.setup.request, t.setup.value, t.setup.index, t.setup.length});
    }
    return requests;
}

// The blocks a unit took on its bulk OUT pipe after the first `before` ones.
inline std::vector<std::vector<uint8_t>> BlocksAfter(const SimUsbUnit& usb, size_t before)
{
    std::vector<std::vector<uint8_t>> blocks = usb.GetOutCapture();
    blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(std::min(before, blocks.size())));
    return blocks;
}

// A protocol of the type as the stimulator tests start from: times entered (the frequency
// follows them), time resolution 0, ten pulses in one train, 1 ms on, the off time given,
// 1 V.
inline CDacChannelSettings TestProtocol(int type, float off_time)
{
    CDacChannelSettings p;
    p.m_protocol = type;
    p.m_time_flags.reset();
    p.m_time_resolution = 0;
    p.m_num_pulses = 10;
    p.m_num_trains = 1;
    p.m_on_time = 0.001f;
    p.m_off_time = off_time;
    p.m_amplitude = 1.0f;
    return p;
}

// Counts the hardware-error events that reach a transport's next handler.
class HardwareErrors : public wxEvtHandler
{
public:
    HardwareErrors()
    {
        Bind(wxEVT_ZVO_ON_HARDWARE_ERROR, [this](wxThreadEvent&) { ++count; });
    }
    int count = 0;
};

// A little-endian field of a block.
inline uint32_t BlockField(const std::vector<uint8_t>& block, size_t at, size_t bytes)
{
    uint32_t value = 0;
    for (size_t k = 0; k < bytes; ++k)
        value |= static_cast<uint32_t>(block.at(at + k)) << (8 * k);
    return value;
}

// The channels of a device a recording uses.
struct Channels
{
    std::bitset<64> analog;
    std::bitset<32> outputs;
    bool digital = false;
};

// The simulated bus (invented ids) as the host, driver sleeps shortened.
class WiredTest : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        CUsbHostProvider::Set(m_bus);
        CDeviceSleep::SetScale(0.02);
    }
    void TearDown() override
    {
        CDeviceSleep::SetScale(1.0);
        CZvoQuestionHook::Set(nullptr);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    // Publishes the device alone and applies settings for the channels used at speed; every
    // output keeps the protocol it has.
    int PrepareAlone(CDevice& device, const Channels& use, double speed, int frames = 4096)
    {
        device.SetFirstDevice(true);
        device.SetLastDevice(true);
        m_settings = CAcquisitionSettings();
        device.GetDeviceAcquisitionSettings(m_settings);
        m_settings.m_ain_used.reset();
        m_settings.m_dac_used.reset();
        m_settings.m_din_used.reset();
        for (size_t k = 0; k < device.m_analog_channels.size(); ++k) {
            if (k < use.analog.size() && use.analog.test(k)) {
                m_settings.m_ain_used.set(k);
                m_settings.m_ain_calibration.at(k).m_mode_index = device.m_analog_channels[k].GetCurrentChannelMode();
            }
        }
        for (size_t k = 0; k < device.m_dac_channels.size(); ++k) {
            m_settings.m_dac_settings.at(k) = *device.m_dac_channels[k].GetDacParameters();
            if (k < use.outputs.size() && use.outputs.test(k)) {
                m_settings.m_dac_used.set(k);
                m_settings.m_dac_calibration.at(k).m_mode_index = 0;
            }
        }
        if (use.digital)
            m_settings.m_din_used.set(0);
        m_settings.m_speed = speed;
        return device.DeviceSetup(m_settings, frames, 1);
    }

    void FailBlockWrites(SimUsbUnit& usb, bool fail)
    {
        SimUsbUnit::Faults faults = usb.GetFaults();
        faults.bulk_out_fails = fail;
        usb.SetFaults(faults);
    }

    CAcquisitionSettings m_settings;
};

} // namespace wiredtest
