// The drivers built into the program, registered with the device factory on its first use.
#include "CDeviceFactory.h"

void CDeviceFactory::RegisterBuiltInDrivers()
{
    // Each driver adds the registration of its models here, e.g.
    //   Register(model, [](int index) { return std::make_unique<Driver>(index); },
    //            [](int index, int m) { return std::make_unique<Driver>(index, m); });
}
