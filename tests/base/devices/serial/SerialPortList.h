// The port listing the serial devices' tests take before a device opens its port by index.
#pragma once

#include "CSerial.h"

#include <vector>

namespace zvotest {

// Lists the ports of the serial-port service in use anew, as a device's port index refers to
// them; the indexes found.
inline std::vector<int> ListSerialPorts()
{
    CSerial lister;
    std::vector<int> found;
    lister.DetectComPorts(found);
    return found;
}

} // namespace zvotest
