// Which USB host the transports use.
#pragma once

#include "IUsbHost.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class SimUsbHost;

// The host of every transport made without one of its own. On first use the choice is read
// once from the environment variable PLURIMOND_USB_HOST: "sim" or "sim:N" selects the
// simulated bus with N model-17 units ("sim" asks for one); "sim:" followed by a comma list
// of items "m<model>" or "m<model>x<count>" (for example "sim:m7x2,m16") selects it with
// those units in list order, 64 units at most; anything else selects the libusb host. A
// list with a malformed item, or with a model that has no simulated unit, selects the
// libusb host too, and says so in one log line. The simulated bus is filled by the builder
// that the simulated units register; without one it stays empty. Tests set the host
// directly.
class CUsbHostProvider
{
public:
    // The units of one item of the list: count units of a model.
    struct SimulatedUnits
    {
        int model = 0;
        int count = 0;

        bool operator==(const SimulatedUnits& other) const { return model == other.model && count == other.count; }
    };
    // Fills the bus with the units asked for; false, with the bus left empty and the model in
    // `missing`, when a model has no simulated unit.
    using SimulatedBusBuilder =
        std::function<bool(SimUsbHost& bus, const std::vector<SimulatedUnits>& units, int& missing)>;

    // The model of the simulated units of "sim" and "sim:N".
    static constexpr int DEFAULT_SIMULATED_MODEL = 17;
    static constexpr int MAX_SIMULATED_UNITS = 64;

    static std::shared_ptr<IUsbHost> Get();
    static void Set(std::shared_ptr<IUsbHost> host);
    // Returns the builder it replaces.
    static SimulatedBusBuilder SetSimulatedBusBuilder(SimulatedBusBuilder builder);

    // The units a value of the variable asks for; false when it selects the libusb host
    // (bad_item then names a malformed item of a list, or the whole value when a list asks
    // for more than 64 units, and is empty for a value that is no list).
    static bool ParseUnits(const wxString& value, std::vector<SimulatedUnits>& units, wxString& bad_item);
    // The number of simulated units a value of the variable asks for, or -1 when it selects
    // the libusb host.
    static int ParseChoice(const wxString& value);
    // The host a value of the variable selects.
    static std::shared_ptr<IUsbHost> MakeHost(const wxString& value);
};
