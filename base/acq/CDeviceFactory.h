// Which driver class builds the units of each internal model number.
#pragma once

#include <functional>
#include <memory>

class CDevice;

// The factory of the acquisition module: a registry keyed by internal model number, which
// knows no driver. The device families fill it (their catalogs in base/devices, installed at
// start-up): a row for every model number the program knows, with its driver class's name and
// what a unit of that model does to the multi-master warning of discovery, and the two
// constructors of each model that has a driver here. A row whose driver is not registered
// counts as a model without a driver, like a number without a row.
//
// Used on the GUI thread only (discovery, emulation, start-up).
class CDeviceFactory
{
public:
    // What a unit found on USB does to the multi-master warning flag of discovery.
    enum class Warning
    {
        Off,
        On,
        Unchanged,
    };

    // Model numbers that other parts of the program single out.
    enum Model
    {
        MODEL_472 = 3,  // the fine-resolution recorder
        MODEL_640 = 22, // the hosts of wireless modules
        MODEL_GQ560 = 32,
        MODEL_GQ570 = 33,
    };

    struct Row
    {
        int model;
        const char* driver_class;
        Warning warning;
    };

    // The real unit at a hardware index, opened and identified.
    using RealConstructor = std::function<std::unique_ptr<CDevice>(int device_index)>;
    // With a negative index an emulated unit of the model (channel tables only, no USB);
    // otherwise the same as the real-unit constructor.
    using EmulatedConstructor = std::function<std::unique_ptr<CDevice>(int device_index, int model)>;

    struct Driver
    {
        RealConstructor real;
        EmulatedConstructor emulated;
        bool IsSet() const { return real && emulated; }
    };

    // The row of a model number, null for a number without one.
    static const Row* FindRow(int model);
    // A model the program knows, without a driver yet; false, and nothing changes, when the
    // model has a row already.
    static bool AddModel(const Row& row);
    // A family's model with its driver: the row (unless the model has one) and the driver.
    // false, and nothing changes, when a constructor is missing.
    static bool Register(const Row& row, RealConstructor real, EmulatedConstructor emulated);
    // Installs the driver of a model; false, and nothing changes, when the model has no row
    // or a constructor is missing. A driver registered before is replaced.
    static bool Register(int model, RealConstructor real, EmulatedConstructor emulated);
    static void Unregister(int model);
    // The driver of a model (empty when none is registered), so that it can be put back.
    static Driver GetDriver(int model);
    static void SetDriver(int model, const Driver& driver);
    static bool HasDriver(int model);

    // Null when the model has no driver. Memory running out passes on as std::bad_alloc.
    static std::unique_ptr<CDevice> CreateDevice(int model, int device_index);
    static std::unique_ptr<CDevice> CreateEmulatedDevice(int model, int device_index);

    // What registers the models and drivers built into the program. The drivers stand above
    // the acquisition module: their table installs this at start-up (base/devices/startup),
    // and the registry runs it once, before its first use after the installation.
    using BuiltInDrivers = void (*)();
    static void InstallBuiltInDrivers(BuiltInDrivers install);

private:
    static void EnsureBuiltInDrivers();
};
