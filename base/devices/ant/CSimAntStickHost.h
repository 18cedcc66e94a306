// Simulated ANT sticks with scripted ANT+ sensors, for use without a radio.
#pragma once

#include "IAntStick.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The sticks of the listed USB device numbers answer. An open stick acts on the layer's
// commands and answers each with a response (code 0, or 0x15 when the channel is not in a
// state for it). On each open channel it broadcasts, once per period (about 4 Hz while it
// runs by itself, or when a test steps it), the scripted sensor of the channel's device
// type (SensorPage): 120 heart rate, 11 bike power (page 16, with a page 17 now and then),
// 31 muscle oxygen (page 1, with a common page now and then); every eighth period of a
// channel also brings a missed-message event first. Closing an open channel brings the
// channel-closed event.
//
// The host keeps every SDK call as text, in order (Log; the data pages sent stand there). Tests stop the free-running
// broadcasts (SetRunning), step them, inject messages, pull sticks out and wait until the
// message thread has handled everything queued (WaitIdle).
class CSimAntStickHost : public IAntStickHost
{
public:
    static constexpr int BROADCAST_PERIOD_MS = 250;
    // Response codes.
    static constexpr uint8_t RESPONSE_NO_ERROR = 0x00;
    static constexpr uint8_t CHANNEL_IN_WRONG_STATE = 0x15;

    explicit CSimAntStickHost(std::set<int> sticks, bool running = true);
    ~CSimAntStickHost() override;

    std::unique_ptr<IAntStick> Open(int usb_device_number, unsigned baud) override;
    void OnCall(const std::string& call) override;

    // The data page a sensor of this device type broadcasts in its period-th period
    // (counted from 1 on each channel); false for a type without a script.
    static bool SensorPage(uint8_t device_type, uint32_t period, std::array<uint8_t, 8>& page);

    std::vector<std::string> Log() const;
    void ClearLog();
    // Off: the open stick broadcasts only when stepped.
    void SetRunning(bool running);
    // That many periods on every open channel of the open stick, queued now; false without
    // an open stick.
    bool Step(int periods = 1);
    // A message queued on the open stick as if it had come in; false without one.
    bool Inject(const AntMessage& message);
    // Waits until the open stick has handed out everything queued and the message thread
    // has finished with the last of it; false without an open stick, once it has stopped
    // handing out (closed or pulled out), or after 30 s.
    bool WaitIdle();
    // A stick pulled out: it no longer answers Open, and when it is the open one its
    // commands fail and its message thread ends. Plug puts a stick (back) in.
    void Unplug(int usb_device_number);
    void Plug(int usb_device_number);
    // The number of the open stick, -1 when none is open.
    int OpenStick() const;

    struct StickState;

private:
    std::shared_ptr<StickState> OpenState() const;
    // Adds to the open stick's queue under its lock and wakes its wait; false without one.
    bool Queue(const std::function<void(StickState&)>& add);

    mutable std::mutex m_lock;
    std::set<int> m_sticks;
    std::vector<std::string> m_log;
    std::weak_ptr<StickState> m_open;
    bool m_running;
};
