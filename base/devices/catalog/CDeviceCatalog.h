// How a device family puts its models into the acquisition module's device factory.
#pragma once

#include "CDeviceFactory.h"

#include <initializer_list>
#include <memory>

class CDevice;

// Each family has a catalog (its Register, called from base/devices/startup) that names its
// models with their driver class and multi-master warning and gives the driver's two
// constructors: Driver(index), the unit at a hardware index, and Driver(index, model), with a
// negative index an emulated unit of the model.
class CDeviceCatalog
{
public:
    using Warning = CDeviceFactory::Warning;

    template <class Driver>
    static void Add(std::initializer_list<int> models, const char* driver_class, Warning warning)
    {
        for (int model : models)
            CDeviceFactory::Register(
                {model, driver_class, warning},
                [](int index) -> std::unique_ptr<CDevice> { return std::make_unique<Driver>(index); },
                [](int index, int emulated) -> std::unique_ptr<CDevice> {
                    return std::make_unique<Driver>(index, emulated);
                });
    }

    // Models the program knows but has no driver for: discovery stops at such a unit.
    static void AddWithoutDriver(std::initializer_list<int> models, const char* driver_class, Warning warning)
    {
        for (int model : models)
            CDeviceFactory::AddModel({model, driver_class, warning});
    }
};
