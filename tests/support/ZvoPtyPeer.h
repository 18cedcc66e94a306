// A serial line for a test: the program opens one end as a serial port, the test plays the
// instrument at the other.
#pragma once

#include "CPosixSerialPortService.h"
#include "CPseudoTerminal.h"
#include "CSerialPortProvider.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace zvotest {

// The instrument's end of a pseudo-terminal pair. The program's end is Path(). Reads wait
// for what the program sends, up to a limit far beyond any loaded machine's delay; nothing
// is timed.
class PtyPeer
{
public:
    PtyPeer() { EXPECT_TRUE(m_line.IsOk()) << "no pseudo-terminal pair"; }

    const std::string& Path() const { return m_line.GetSlavePath(); }
    CPseudoTerminal& Line() { return m_line; }

    int Write(const std::string& bytes, int wait_ms = 10000)
    {
        return m_line.Write(bytes.data(), bytes.size(), wait_ms);
    }
    int Write(const std::vector<uint8_t>& bytes, int wait_ms = 10000)
    {
        return m_line.Write(bytes.data(), bytes.size(), wait_ms);
    }

    // n bytes from the program, or what came before the limit.
    std::string Read(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        std::string bytes;
        const auto end = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        while (bytes.size() < n && std::chrono::steady_clock::now() < end) {
            if (!m_line.WaitReadable(50))
                continue;
            const int got = m_line.Read(buffer, std::min(sizeof buffer, n - bytes.size()));
            bytes.append(buffer, static_cast<size_t>(got));
        }
        return bytes;
    }

    CPseudoTerminal::LineSettings Settings() const
    {
        CPseudoTerminal::LineSettings settings;
        EXPECT_TRUE(m_line.GetLineSettings(settings));
        return settings;
    }

    void HangUp() { m_line.HangUp(); }

private:
    CPseudoTerminal m_line;
};

// Waits until a condition holds, up to a limit far beyond any loaded machine's delay; the
// condition's last answer.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Puts a port service in place of the provider's choice while it lives.
class ScopedSerialService
{
public:
    explicit ScopedSerialService(std::shared_ptr<ISerialPortService> service) : m_service(std::move(service))
    {
        CSerialPortProvider::Set(m_service);
    }
    // The termios service over these ports, listed in order as "pty0", "pty1", ...
    explicit ScopedSerialService(std::initializer_list<const PtyPeer*> peers)
        : ScopedSerialService(std::make_shared<CPosixSerialPortService>(Lister(peers)))
    {
    }
    ~ScopedSerialService() { CSerialPortProvider::Set(nullptr); }
    ScopedSerialService(const ScopedSerialService&) = delete;
    ScopedSerialService& operator=(const ScopedSerialService&) = delete;

    ISerialPortService& Service() { return *m_service; }

    static CPosixSerialPortService::Lister Lister(std::initializer_list<const PtyPeer*> peers)
    {
        std::vector<SerialPortEntry> ports;
        for (const PtyPeer* peer : peers)
            ports.push_back({"pty" + std::to_string(ports.size()), peer->Path()});
        return [ports] { return ports; };
    }

private:
    std::shared_ptr<ISerialPortService> m_service;
};

} // namespace zvotest
