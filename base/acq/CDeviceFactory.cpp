/*
 * Keeps the registry that maps model numbers to rows and to pairs of constructors, and builds
 * devices from it. Lookups and changes first go through EnsureBuiltInDrivers, which runs the
 * installed table once. A driver is stored only for a model that has a row, so rows have to be
 * added first.
 */
#include "CDeviceFactory.h"

#include "CDevice.h"

#include <map>

namespace {

// A static inside the function is built on first use, so registration works even during the
// start-up of other static objects.
std::map<int, CDeviceFactory::Row>& Rows()
{
    static std::map<int, CDeviceFactory::Row> rows;
    return rows;
}

std::map<int, CDeviceFactory::Driver>& Drivers()
{
    static std::map<int, CDeviceFactory::Driver> drivers;
    return drivers;
}

bool& BuiltInsRegistered()
{
    static bool registered = false;
    return registered;
}

CDeviceFactory::BuiltInDrivers& TheBuiltInDrivers()
{
    static CDeviceFactory::BuiltInDrivers install = nullptr;
    return install;
}

} // namespace

const CDeviceFactory::Row* CDeviceFactory::FindRow(int model)
{
    EnsureBuiltInDrivers();
    const auto found = Rows().find(model);
    // Map elements do not move when others are added and rows are never erased, so the pointer
    // stays valid.
    return found == Rows().end() ? nullptr : &found->second;
}

bool CDeviceFactory::AddModel(const Row& row)
{
    EnsureBuiltInDrivers();
    return Rows().emplace(row.model, row).second;
}

bool CDeviceFactory::Register(const Row& row, RealConstructor real, EmulatedConstructor emulated)
{
    // Checked before AddModel, so a missing constructor leaves no row behind.
    if (!real || !emulated)
        return false;
    AddModel(row);
    return Register(row.model, std::move(real), std::move(emulated));
}

void CDeviceFactory::EnsureBuiltInDrivers()
{
    // Marked first: the built-in drivers register through Register themselves.
    if (BuiltInsRegistered() || !TheBuiltInDrivers())
        return;
    BuiltInsRegistered() = true;
    TheBuiltInDrivers()();
}

void CDeviceFactory::InstallBuiltInDrivers(BuiltInDrivers install)
{
    TheBuiltInDrivers() = install;
    // Makes the next use of the registry run the new table; entries already present stay until it
    // replaces them.
    BuiltInsRegistered() = false;
}

bool CDeviceFactory::Register(int model, RealConstructor real, EmulatedConstructor emulated)
{
    Driver driver{std::move(real), std::move(emulated)};
    if (!FindRow(model) || !driver.IsSet())
        return false;
    SetDriver(model, driver);
    return true;
}

void CDeviceFactory::Unregister(int model)
{
    SetDriver(model, Driver());
}

CDeviceFactory::Driver CDeviceFactory::GetDriver(int model)
{
    EnsureBuiltInDrivers();
    const auto found = Drivers().find(model);
    return found == Drivers().end() ? Driver() : found->second;
}

void CDeviceFactory::SetDriver(int model, const Driver& driver)
{
    // The built-in drivers go in first, so that a driver set now is not replaced later.
    EnsureBuiltInDrivers();
    // An empty driver erases the entry, which is how Unregister works.
    if (driver.IsSet() && FindRow(model))
        Drivers()[model] = driver;
    else
        Drivers().erase(model);
}

bool CDeviceFactory::HasDriver(int model)
{
    return GetDriver(model).IsSet();
}

std::unique_ptr<CDevice> CDeviceFactory::CreateDevice(int model, int device_index)
{
    // A copy, so the constructor survives even if the registry changes while it runs.
    const Driver driver = GetDriver(model);
    return driver.IsSet() ? driver.real(device_index) : nullptr;
}

std::unique_ptr<CDevice> CDeviceFactory::CreateEmulatedDevice(int model, int device_index)
{
    const Driver driver = GetDriver(model);
    // The constructor takes the index first and the model second, the reverse of this method.
    return driver.IsSet() ? driver.emulated(device_index, model) : nullptr;
}
