// The drivers built into the program, registered with the device factory on its first use.
#include "CDeviceFactory.h"

#include "CZvo560Device.h"
#include "SimZvo560Unit.h"

#include <memory>

namespace {

// The simulated units stand on the simulated bus (PLURIMOND_USB_HOST=sim) from start-up on,
// before the first transport asks for its host.
const bool simulated_units_registered = (SimZvo560Unit::RegisterSimulatedBus(), true);

} // namespace

void CDeviceFactory::RegisterBuiltInDrivers()
{
    (void)simulated_units_registered;
    Register(
        CZvo560Device::MODEL, [](int index) { return std::make_unique<CZvo560Device>(index); },
        [](int index, int model) { return std::make_unique<CZvo560Device>(index, model); });
}
