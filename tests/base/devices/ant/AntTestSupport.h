// A simulated ANT host for the length of a test, and callbacks that keep what they get.
#pragma once

#include "CAntSetupHook.h"
#include "CAntStickProvider.h"
#include "CSimAntStickHost.h"
#include "ZvoAntSdk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace zvotest {

// The simulated sticks of the given numbers, stepped by the test (no free-running
// broadcasts unless asked). Afterwards the stick is closed, every registration removed,
// the reset flag cleared and the choice by the environment put back.
class ScopedAntHost
{
public:
    explicit ScopedAntHost(std::set<int> sticks, bool running = false)
        : host(std::make_shared<CSimAntStickHost>(std::move(sticks), running))
    {
        CAntStickProvider::Set(host);
    }
    ~ScopedAntHost()
    {
        ANT_Close();
        ANT_AssignResponseFunction(AntCallback(), nullptr);
        for (uint8_t channel = 0; channel < ANT_MAX_CHANNELS; ++channel)
            ANT_AssignChannelEventFunction(channel, AntCallback(), nullptr);
        ANT_SYSTEM_RESET = false;
        CAntStickProvider::Set(nullptr);
    }
    ScopedAntHost(const ScopedAntHost&) = delete;
    ScopedAntHost& operator=(const ScopedAntHost&) = delete;

    std::shared_ptr<CSimAntStickHost> host;
};

// What a registered function was called with, and the buffer's first nine bytes then.
struct AntCall
{
    uint8_t channel;
    uint8_t code;
    std::array<uint8_t, 9> bytes;

    bool operator==(const AntCall& other) const
    {
        return channel == other.channel && code == other.code && bytes == other.bytes;
    }
};

// A registered function's records; any thread.
class AntCallRecord
{
public:
    // A function that keeps each call with the contents of buffer.
    AntCallback Function()
    {
        return [this](uint8_t channel, uint8_t code) {
            AntCall call{channel, code, {}};
            std::copy(buffer.begin(), buffer.begin() + 9, call.bytes.begin());
            std::lock_guard<std::mutex> guard(m_lock);
            m_calls.push_back(call);
            return true;
        };
    }
    std::vector<AntCall> Calls() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_calls;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.clear();
    }

    std::array<uint8_t, ANT_MESSAGE_BUFFER_BYTES> buffer{};

private:
    mutable std::mutex m_lock;
    std::vector<AntCall> m_calls;
};

// Installs as the set-up an answer that chooses port 3 and the enable flag, confirmed or
// not, keeping the name it was asked with in asked.
inline void InstallSetUpAnswer(wxString& asked, bool confirm)
{
    CAntSetupHook::Install([&asked, confirm](const wxString& name, int& port, bool& enable) {
        asked = name;
        port = 3;
        enable = true;
        return confirm;
    });
}

// Assigns channel as a receive channel for device_type and opens it.
inline bool OpenReceiveChannel(uint8_t channel, uint8_t device_type)
{
    return ANT_AssignChannel(channel, 0, 0) && ANT_SetChannelId(channel, 0, device_type, 0) && ANT_OpenChannel(channel);
}

} // namespace zvotest
