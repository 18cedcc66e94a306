#include "CDeviceFactory.h"

#include "CDevice.h"

#include <iterator>
#include <map>

namespace {

using Warning = CDeviceFactory::Warning;

// Every model number with a driver class. The USB layer never reports 47 (the playback
// device), 200, 201 or 206: those are built by emulation only.
const CDeviceFactory::Row ROWS[] = {
    {3, "CZvo472Device", Warning::Off},        {5, "CZvo472Device", Warning::Off},
    {4, "CZvo376Device", Warning::Off},        {200, "CZvo376Device", Warning::Off},
    {6, "CPO2Device", Warning::Off},           {7, "CZvo704Device", Warning::On},
    {8, "CZvo704Device", Warning::On},         {9, "CZvo704Device", Warning::On},
    {202, "CZvo704Device", Warning::On},       {203, "CZvo704Device", Warning::On},
    {204, "CZvo704Device", Warning::On},       {206, "CZvo704Device", Warning::On},
    {10, "CDLKDevice", Warning::Off},          {11, "CDLKDevice", Warning::Off},
    {201, "CDLKDevice", Warning::Off},         {12, "CZvo8xxDevice", Warning::Off},
    {13, "CZvo8xxDevice", Warning::Off},       {14, "CZvo8xxDevice", Warning::Off},
    {15, "CZvo8xxDevice", Warning::Off},       {48, "CZvo8xxDevice", Warning::Unchanged},
    {49, "CZvo8xxDevice", Warning::Unchanged}, {16, "CZvo648Device", Warning::On},
    {17, "CZvo560Device", Warning::On},        {18, "CzvoECG12Device", Warning::On},
    {19, "CzvoECG12Device", Warning::On},      {20, "CzvoECG12Device", Warning::On},
    {22, "CZvo640Device", Warning::On},        {23, "CZvoKFL560Device", Warning::Off},
    {24, "CzvoK7VDevice", Warning::On},        {25, "CzvoK7VDevice", Warning::On},
    {26, "CzvoK7VDevice", Warning::On},        {27, "CzvoK7VDevice", Warning::On},
    {34, "CzvoK7VDevice", Warning::On},        {36, "CzvoK7VDevice", Warning::On},
    {28, "CZvo641Device", Warning::On},        {205, "CZvo641Device", Warning::On},
    {29, "CzvoEEGDevice", Warning::On},        {30, "CZvo560ZDevice", Warning::Off},
    {31, "CZvo570ZDevice", Warning::Off},      {32, "CZvoGQ560Device", Warning::Off},
    {33, "CZvoGQ570Device", Warning::Off},     {35, "CzvoNesbraDevice", Warning::Off},
    {37, "CzvoDrevoECGDevice", Warning::Off},  {38, "CzvoDrevoECGDevice", Warning::Off},
    {39, "CzvoDrevoECGDevice", Warning::Off},  {40, "CzvoDrevoECGDevice", Warning::Off},
    {41, "CzvoDrevoECGDevice", Warning::Off},  {42, "CzvoDrevoECGDevice", Warning::Off},
    {43, "CPavonAcqDevice", Warning::On},      {44, "CPavonStimDevice", Warning::On},
    {46, "CZvoKondelDevice", Warning::Off},    {47, "CZvoFileDevice", Warning::Off},
    {500, "CzvoTamrelDevice", Warning::Off},
};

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
    for (const Row& row : ROWS) {
        if (row.model == model)
            return &row;
    }
    return nullptr;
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
    const Driver driver = GetDriver(model);
    return driver.IsSet() ? driver.real(device_index) : nullptr;
}

std::unique_ptr<CDevice> CDeviceFactory::CreateEmulatedDevice(int model, int device_index)
{
    const Driver driver = GetDriver(model);
    return driver.IsSet() ? driver.emulated(device_index, model) : nullptr;
}
