// The serial ports of a POSIX system, through termios.
#pragma once

#include "ISerialPortService.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// One port that an enumeration lists: its name for the user and its device path.
struct SerialPortEntry
{
    std::string name;
    std::string path;

    bool operator==(const SerialPortEntry& other) const { return name == other.name && path == other.path; }
};

// Opens the device paths that a lister gives, non-blocking and without making them the
// controlling terminal, and sets them raw. The list of the last enumeration and the open
// ports are kept under one lock; an open port is shared with the operation using it, so a
// close on one thread never pulls the descriptor from under a read or write on another.
class CPosixSerialPortService : public ISerialPortService
{
public:
    using Lister = std::function<std::vector<SerialPortEntry>()>;

    explicit CPosixSerialPortService(Lister lister);
    // Closes every open port.
    ~CPosixSerialPortService() override;
    CPosixSerialPortService(const CPosixSerialPortService&) = delete;
    CPosixSerialPortService& operator=(const CPosixSerialPortService&) = delete;

    int comEnumerate() override;
    const char* comGetPortName(int index) override;
    int comOpen(int index, int baud) override;
    void comClose(int index) override;
    int comWrite(int index, const void* data, size_t length) override;
    int comRead(int index, void* buffer, size_t max) override;
    int comGetSpaceUsedInRxBuffer(int index) override;
    void comClearRxBuffer(int index) override;

    // The standard rates from 50 to 230400 baud.
    static bool IsStandardBaudRate(int baud);
    // How long a write waits for a full port to take its next byte before it gives up.
    static constexpr int WRITE_WAIT_MS = 1000;

private:
    class Port;
    struct Entry
    {
        SerialPortEntry port;
        std::shared_ptr<Port> open;
    };

    std::shared_ptr<Port> OpenPortAt(int index);

    Lister m_lister;
    std::mutex m_lock;
    bool m_enumerated = false;
    std::vector<Entry> m_entries;
    // Every name ever listed: a name handed out stays valid while the service lives.
    std::set<std::string> m_names;
};
