#include "CPseudoTerminal.h"

#include "CNonBlockingIo.h"
#include "CTermiosRates.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

CPseudoTerminal::CPseudoTerminal()
{
    char name[PATH_MAX] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = -1;
        m_slave = -1;
        return;
    }
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slave_path = name;
}

CPseudoTerminal::~CPseudoTerminal()
{
    CloseFd(m_slave);
    CloseFd(m_master);
}

int CPseudoTerminal::Write(const void* data, size_t length, int wait_ms)
{
    return CNonBlockingIo::WriteAll(m_master, data, length, wait_ms);
}

int CPseudoTerminal::Read(void* buffer, size_t max)
{
    return CNonBlockingIo::ReadAvailable(m_master, buffer, max);
}

bool CPseudoTerminal::WaitReadable(int timeout_ms)
{
    if (m_master < 0)
        return false;
    pollfd ready{m_master, POLLIN, 0};
    int n;
    do {
        n = poll(&ready, 1, timeout_ms);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (ready.revents & POLLIN);
}

bool CPseudoTerminal::GetLineSettings(LineSettings& settings) const
{
    termios tio{};
    if (m_master < 0 || tcgetattr(m_master, &tio) != 0)
        return false;
    settings.baud = CTermiosRates::BaudOf(cfgetospeed(&tio));
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        settings.data_bits = 5;
        break;
    case CS6:
        settings.data_bits = 6;
        break;
    case CS7:
        settings.data_bits = 7;
        break;
    default:
        settings.data_bits = 8;
        break;
    }
    settings.parity = (tio.c_cflag & PARENB) != 0;
    settings.two_stop_bits = (tio.c_cflag & CSTOPB) != 0;
    settings.hardware_flow = (tio.c_cflag & CRTSCTS) != 0;
    settings.software_flow = (tio.c_iflag & (IXON | IXOFF)) != 0;
    settings.echo = (tio.c_lflag & (ECHO | ECHONL)) != 0;
    settings.canonical = (tio.c_lflag & ICANON) != 0;
    settings.signals = (tio.c_lflag & ISIG) != 0;
    settings.translates_input_cr_lf = (tio.c_iflag & (INLCR | IGNCR | ICRNL)) != 0;
    settings.processes_output = (tio.c_oflag & OPOST) != 0;
    settings.min_bytes = tio.c_cc[VMIN];
    settings.timeout = tio.c_cc[VTIME];
    return true;
}

int CPseudoTerminal::GetBaudRate() const
{
    LineSettings settings;
    return GetLineSettings(settings) ? settings.baud : 0;
}

void CPseudoTerminal::HangUp()
{
    CloseFd(m_master);
}

void CPseudoTerminal::CloseSlave()
{
    CloseFd(m_slave);
}
