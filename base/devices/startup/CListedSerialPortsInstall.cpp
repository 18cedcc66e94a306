// The serial connections list the ports that PLURIMOND_SERIAL_PORTS names, the simulated
// instruments among them, through CListedSerialPorts: installed with the serial-port provider
// at start-up.
#include "CListedSerialPorts.h"
#include "CSerialPortProvider.h"

#include <memory>

namespace {

CPosixSerialPortService::Lister ListedPorts(const wxString& value)
{
    auto listed = std::make_shared<CListedSerialPorts>(value);
    return [listed] { return listed->List(); };
}

const bool listed_ports_installed = (CSerialPortProvider::SetListedPorts(&ListedPorts), true);

} // namespace
