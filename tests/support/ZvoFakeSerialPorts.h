// Serial ports in memory: what arrives is fed by the test, what is sent is kept.
#pragma once

#include "ISerialPortService.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace zvotest {

// A port service whose ports hold the bytes a test feeds them until the program reads them.
// Reads hand out at most the bytes waiting; writes are kept, or refused while a port
// refuses them.
class FakeSerialPorts : public ISerialPortService
{
public:
    // Ports start closed and empty. They exist from construction, but the service side accepts no
    // index until comEnumerate has run.
    explicit FakeSerialPorts(int count = 2) : m_ports(static_cast<size_t>(count)) {}

    // ---- The test's side.
    void Feed(int index, const std::string& bytes)
    {
        // Both sides lock m_lock in every call, so a test may feed or inspect a port while another
        // thread reads and writes it.
        std::lock_guard<std::mutex> guard(m_lock);
        Port& port = m_ports.at(static_cast<size_t>(index));
        // Whether the port is open is not checked: bytes fed to a closed port wait in its queue
        // and can be read once it is opened. An index out of range throws from at().
        port.incoming.insert(port.incoming.end(), bytes.begin(), bytes.end());
    }
    std::string Sent(int index)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ports.at(static_cast<size_t>(index)).sent;
    }
    void RefuseWrites(int index, bool refuse)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_ports.at(static_cast<size_t>(index)).refuse_writes = refuse;
    }
    bool IsOpen(int index)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ports.at(static_cast<size_t>(index)).open;
    }
    int OpenedBaud(int index)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ports.at(static_cast<size_t>(index)).baud;
    }
    int Clears(int index)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ports.at(static_cast<size_t>(index)).clears;
    }

    // ---- The service.
    int comEnumerate() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Opens the gate in Valid: before this, comOpen returns 0 and comGetPortName null for
        // every index.
        m_enumerated = true;
        return static_cast<int>(m_ports.size());
    }
    const char* comGetPortName(int index) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        static const char* const NAMES[] = {"fake0", "fake1", "fake2", "fake3"};
        // There are names for four ports only; a fifth port can be opened but its name is null.
        return Valid(index) && index < 4 ? NAMES[index] : nullptr;
    }
    int comOpen(int index, int baud) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!Valid(index))
            return 0;
        // Opening keeps what already waits in the queue and what was sent before. Opening an open
        // port succeeds too and just replaces its baud rate.
        m_ports[static_cast<size_t>(index)].open = true;
        m_ports[static_cast<size_t>(index)].baud = baud;
        return 1;
    }
    void comClose(int index) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (Valid(index))
            m_ports[static_cast<size_t>(index)].open = false;
    }
    int comWrite(int index, const void* data, size_t length) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A write is taken whole or not at all: a closed or refusing port returns 0 and adds
        // nothing to sent.
        if (!OpenAt(index) || m_ports[static_cast<size_t>(index)].refuse_writes)
            return 0;
        m_ports[static_cast<size_t>(index)].sent.append(static_cast<const char*>(data), length);
        return static_cast<int>(length);
    }
    int comRead(int index, void* buffer, size_t max) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!OpenAt(index))
            return 0;
        std::deque<uint8_t>& incoming = m_ports[static_cast<size_t>(index)].incoming;
        // With 10 bytes waiting and a max of 4, this read returns 4 and leaves 6 for the next. An
        // empty queue gives 0, the same answer as a closed port.
        const size_t n = std::min(max, incoming.size());
        std::copy_n(incoming.begin(), n, static_cast<uint8_t*>(buffer));
        incoming.erase(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(n));
        return static_cast<int>(n);
    }
    int comGetSpaceUsedInRxBuffer(int index) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return OpenAt(index) ? static_cast<int>(m_ports[static_cast<size_t>(index)].incoming.size()) : 0;
    }
    void comClearRxBuffer(int index) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!Valid(index))
            return;
        m_ports[static_cast<size_t>(index)].incoming.clear();
        // Counts the calls, also those that found the queue empty or the port closed.
        ++m_ports[static_cast<size_t>(index)].clears;
    }

private:
    struct Port
    {
        std::deque<uint8_t> incoming;
        std::string sent;
        bool open = false;
        bool refuse_writes = false;
        int baud = 0;
        int clears = 0;
    };

    // Valid and OpenAt read shared state without locking, so the caller must hold m_lock already;
    // locking here again would deadlock, as the mutex is not recursive.
    bool Valid(int index) const { return m_enumerated && index >= 0 && static_cast<size_t>(index) < m_ports.size(); }
    bool OpenAt(int index) const { return Valid(index) && m_ports[static_cast<size_t>(index)].open; }

    std::mutex m_lock;
    bool m_enumerated = false;
    std::vector<Port> m_ports;
};

} // namespace zvotest
