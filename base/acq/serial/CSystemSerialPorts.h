// The serial ports that the system's device tree shows.
#pragma once

#include "CPosixSerialPortService.h"

#include <string>
#include <vector>

// Every tty class device backed by a device of its own (/sys/class/tty/<name>/device), as
// its path under /dev; of the legacy ttyS ports only those with a UART behind them. Sorted
// by path, numbers in a name compared by value (ttyS2 before ttyS10), at most
// ISerialPortService::MAX_PORTS. The name shown is the path.
class CSystemSerialPorts
{
public:
    CSystemSerialPorts() = delete;

    static std::vector<SerialPortEntry> List();
    // The same over other folders, for tests.
    static std::vector<SerialPortEntry> List(const std::string& class_folder, const std::string& dev_folder);
    // Path order: equal text, then digit runs by their value.
    static bool PathBefore(const std::string& a, const std::string& b);
};
