/*
 * Keeps a table of listed ports, addressed by index, in which an open port holds a shared handle
 * to its descriptor. comEnumerate must fill the table before an index means anything, and a later
 * enumeration may renumber the ports. Reads, writes and queries take a copy of the handle under
 * the lock through OpenPortAt and then do their I/O without the lock, so a slow write on one port
 * does not hold up the others.
 */
#include "CPosixSerialPortService.h"

#include "CNonBlockingIo.h"
#include "CTermiosRates.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Raw line: 8 data bits, no parity, one stop bit, no flow control, no echo or line editing,
// no translation of CR or LF, reads that return at once.
bool SetRaw(int fd, speed_t speed)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                          IXANY | INPCK);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    // CSIZE is the mask of the character-size bits: they are cleared here so that CS8 alone sets
    // the size.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem status lines, so a device without carrier detect still works; CREAD
    // turns the receiver on.
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

// An open descriptor; it is drained and closed when the last user lets go of it.
class CPosixSerialPortService::Port
{
public:
    explicit Port(int fd) : m_fd(fd) {}
    ~Port()
    {
        // Waits until the queued output has been sent, since closing first could lose it; letting
        // go of the last handle can therefore block.
        tcdrain(m_fd);
        close(m_fd);
    }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

CPosixSerialPortService::CPosixSerialPortService(Lister lister) : m_lister(std::move(lister)) {}

CPosixSerialPortService::~CPosixSerialPortService() = default;

bool CPosixSerialPortService::IsStandardBaudRate(int baud)
{
    speed_t speed;
    return CTermiosRates::SpeedOf(baud, speed);
}

int CPosixSerialPortService::comEnumerate()
{
    // The lister runs before the lock is taken, so a slow listing does not hold up reads and
    // writes.
    std::vector<SerialPortEntry> listed = m_lister ? m_lister() : std::vector<SerialPortEntry>();
    if (listed.size() > static_cast<size_t>(MAX_PORTS))
        listed.resize(MAX_PORTS);
    std::vector<Entry> entries;
    entries.reserve(listed.size());
    std::lock_guard<std::mutex> guard(m_lock);
    for (SerialPortEntry& port : listed) {
        Entry entry;
        // A port that stays listed keeps its open handle even if its index or name changed,
        // because the path identifies it.
        auto kept = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& old) { return old.open && old.port.path == port.path; });
        if (kept != m_entries.end())
            entry.open = std::move(kept->open);
        // Has to come before the next line, which moves the name out of port.
        m_names.insert(port.name);
        entry.port = std::move(port);
        entries.push_back(std::move(entry));
    }
    // Ports no longer listed are closed here.
    m_entries = std::move(entries);
    m_enumerated = true;
    return static_cast<int>(m_entries.size());
}

const char* CPosixSerialPortService::comGetPortName(int index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
        return nullptr;
    // The pointer leads into the set's own copy of the name, which later insertions do not move.
    return m_names.find(m_entries[static_cast<size_t>(index)].port.name)->c_str();
}

int CPosixSerialPortService::comOpen(int index, int baud)
{
    speed_t speed;
    if (!CTermiosRates::SpeedOf(baud, speed))
        return 0;
    std::lock_guard<std::mutex> guard(m_lock);
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
        return 0;
    Entry& entry = m_entries[static_cast<size_t>(index)];
    // Lets go of an earlier opening first, so a failure below leaves the entry closed.
    entry.open.reset();
    const int fd = open(entry.port.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    if (!SetRaw(fd, speed)) {
        close(fd);
        return 0;
    }
    entry.open = std::make_shared<Port>(fd);
    return 1;
}

void CPosixSerialPortService::comClose(int index)
{
    // Declared before the guard, so it is destroyed after the unlock and the drain in ~Port does
    // not run under the lock.
    std::shared_ptr<Port> port;
    std::lock_guard<std::mutex> guard(m_lock);
    if (index >= 0 && static_cast<size_t>(index) < m_entries.size())
        port = std::move(m_entries[static_cast<size_t>(index)].open);
}

std::shared_ptr<CPosixSerialPortService::Port> CPosixSerialPortService::OpenPortAt(int index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].open;
}

int CPosixSerialPortService::comWrite(int index, const void* data, size_t length)
{
    const std::shared_ptr<Port> port = OpenPortAt(index);
    if (!port)
        return 0;
    return CNonBlockingIo::WriteAll(port->Fd(), data, length, WRITE_WAIT_MS);
}

int CPosixSerialPortService::comRead(int index, void* buffer, size_t max)
{
    const std::shared_ptr<Port> port = OpenPortAt(index);
    if (!port)
        return 0;
    return CNonBlockingIo::ReadAvailable(port->Fd(), buffer, max);
}

int CPosixSerialPortService::comGetSpaceUsedInRxBuffer(int index)
{
    const std::shared_ptr<Port> port = OpenPortAt(index);
    int waiting = 0;
    if (!port || ioctl(port->Fd(), FIONREAD, &waiting) != 0)
        return 0;
    return std::max(waiting, 0);
}

void CPosixSerialPortService::comClearRxBuffer(int index)
{
    const std::shared_ptr<Port> port = OpenPortAt(index);
    if (port)
        tcflush(port->Fd(), TCIOFLUSH);
}
