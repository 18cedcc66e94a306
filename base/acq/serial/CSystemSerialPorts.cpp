/*
 * Lists the real serial ports by walking the tty class folder, dropping entries without a device
 * and ttyS nodes without a UART, then sorting and capping the rest. PathBefore supplies the sort
 * order. A class folder that cannot be opened gives an empty list.
 */
#include "CSystemSerialPorts.h"

#include "ISerialPortService.h"

#include <algorithm>
#include <cctype>

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The legacy 8250 driver makes a ttyS node for every possible port; only those whose UART
// answers are real ports.
bool HasUart(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the program's controlling terminal. A port that cannot be opened, for lack of
    // permission for instance, counts as having no UART.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    const bool found = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    close(fd);
    return found;
}

} // namespace

bool CSystemSerialPorts::PathBefore(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            // Leading zeros do not count; then the longer run is the larger number.
            const size_t za = a.find_first_not_of('0', i);
            const size_t zb = b.find_first_not_of('0', j);
            // The cap at the run's end makes a run of zeros empty, so 0 and 00 compare equal here.
            // For ttyS2 against ttyS10 the lengths left are 1 and 2, so ttyS2 comes first.
            const size_t sa = std::min(za, ei);
            const size_t sb = std::min(zb, ej);
            if (ei - sa != ej - sb)
                return ei - sa < ej - sb;
            const int order = a.compare(sa, ei - sa, b, sb, ej - sb);
            if (order != 0)
                return order < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Reached when the paths differ at most in leading zeros; plain text order then puts ttyS01
    // before ttyS1, so only identical paths tie.
    return a < b;
}

std::vector<SerialPortEntry> CSystemSerialPorts::List()
{
    return List("/sys/class/tty", "/dev");
}

std::vector<SerialPortEntry> CSystemSerialPorts::List(const std::string& class_folder, const std::string& dev_folder)
{
    std::vector<SerialPortEntry> ports;
    DIR* folder = opendir(class_folder.c_str());
    if (!folder)
        return ports;
    while (const dirent* item = readdir(folder)) {
        const std::string name = item->d_name;
        if (name == "." || name == ".." || !Exists(class_folder + "/" + name + "/device"))
            continue;
        const std::string path = dev_folder + "/" + name;
        if (name.compare(0, 4, "ttyS") == 0 && !HasUart(path))
            continue;
        ports.push_back({path, path});
    }
    closedir(folder);
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortEntry& a, const SerialPortEntry& b) { return PathBefore(a.path, b.path); });
    // Cut after the sort, so the ports kept are the first in path order, not in folder order.
    if (ports.size() > static_cast<size_t>(ISerialPortService::MAX_PORTS))
        ports.resize(ISerialPortService::MAX_PORTS);
    return ports;
}
