// Which USB host the transports use.
#pragma once

#include "IUsbHost.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class SimUsbHost;

// The host of every transport made without one of its own. On first use the choice is read
// once from the environment variable PLURIMOND_USB_HOST: "sim" or "sim:N" selects the
// simulated bus (N units asked for; "sim" asks for one), anything else the libusb host.
// The simulated bus is filled by the builder that the simulated units register; without
// one it stays empty. Tests set the host directly.
class CUsbHostProvider
{
public:
    using SimulatedBusBuilder = std::function<void(SimUsbHost& bus, int units)>;

    static std::shared_ptr<IUsbHost> Get();
    static void Set(std::shared_ptr<IUsbHost> host);
    static void SetSimulatedBusBuilder(SimulatedBusBuilder builder);

    // The number of simulated units a value of the variable asks for, or -1 when it selects
    // the libusb host.
    static int ParseChoice(const wxString& value);
    // The host a value of the variable selects.
    static std::shared_ptr<IUsbHost> MakeHost(const wxString& value);
};
