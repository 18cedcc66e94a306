// The drivers built into the program, installed with the device factory at start-up and
// registered on its first use. This folder is linked whole into every program (see
// base/CMakeLists.txt), so that the installation cannot be left out of a static link.
#include "CDeviceFactory.h"

#include "CDLKDevice.h"
#include "CPO2Device.h"
#include "CPavonStimDevice.h"
#include "CZvo376Device.h"
#include "CZvo472Device.h"
#include "CZvo560Device.h"
#include "CZvo560ZDevice.h"
#include "CZvo570ZDevice.h"
#include "CZvoKFL560Device.h"
#include "CZvo648Device.h"
#include "CZvo704Device.h"
#include "CZvo8xxDevice.h"
#include "CZvoFileDevice.h"
#include "CZvoKondelDevice.h"
#include "CzvoEEGDevice.h"
#include "CzvoK7VDevice.h"
#include "CzvoNesbraDevice.h"
#include "CzvoTamrelDevice.h"
#include "SimAfeUnit.h"
#include "SimDLKUnit.h"
#include "SimKondelUnit.h"
#include "SimPO2Unit.h"
#include "SimPavonStimUnit.h"
#include "SimZvo376Unit.h"
#include "SimZvo472Unit.h"
#include "SimZvo560Unit.h"
#include "SimZvo560ZUnit.h"
#include "SimZvo570ZUnit.h"
#include "SimZvoKFL560Unit.h"
#include "SimZvo648Unit.h"
#include "SimZvo704Unit.h"
#include "SimZvo8xxUnit.h"

// The hosts of wireless modules.
#include "CZvo640Device.h"
#include "CZvo641Device.h"
#include "CZvoGQ560Device.h"
#include "CZvoGQ570Device.h"
#include "SimModuleHostUnit.h"

#include <memory>

namespace {

// The simulated units stand on the simulated bus (PLURIMOND_USB_HOST=sim...) from start-up
// on, before the first transport asks for its host.
bool RegisterSimulatedUnits()
{
    SimZvo560Unit::RegisterSimulatedModel();
    SimZvo704Unit::RegisterSimulatedModels();
    SimZvo8xxUnit::RegisterSimulatedModels();
    SimZvo472Unit::RegisterSimulatedModels();
    SimZvo376Unit::RegisterSimulatedModels();
    SimZvo648Unit::RegisterSimulatedModel();
    SimZvo560ZUnit::RegisterSimulatedModel();
    SimZvo570ZUnit::RegisterSimulatedModel();
    SimZvoKFL560Unit::RegisterSimulatedModel();
    SimDLKUnit::RegisterSimulatedModels();
    SimPO2Unit::RegisterSimulatedModel();
    SimPavonStimUnit::RegisterSimulatedModel();
    SimAfeUnit::RegisterSimulatedModels();
    SimKondelUnit::RegisterSimulatedModel();
    SimModuleHostUnit::RegisterSimulatedModels();
    SimWiredUnit::RegisterSimulatedBus();
    return true;
}

const bool simulated_units_registered = RegisterSimulatedUnits();

void RegisterBuiltInDrivers();

const bool built_in_drivers_installed = (CDeviceFactory::InstallBuiltInDrivers(&RegisterBuiltInDrivers), true);

template <class Driver> void RegisterDriver(int model)
{
    CDeviceFactory::Register(
        model, [](int index) { return std::make_unique<Driver>(index); },
        [](int index, int emulated) { return std::make_unique<Driver>(index, emulated); });
}

void RegisterBuiltInDrivers()
{
    (void)simulated_units_registered;
    (void)built_in_drivers_installed;
    RegisterDriver<CZvo560Device>(CZvo560Device::MODEL);
    for (int model : {7, 8, 9, 202, 203, 204, 206})
        RegisterDriver<CZvo704Device>(model);
    for (int model : {12, 13, 14, 15, 48, 49})
        RegisterDriver<CZvo8xxDevice>(model);
    for (int model : {3, 5})
        RegisterDriver<CZvo472Device>(model);
    for (int model : {4, 200})
        RegisterDriver<CZvo376Device>(model);
    RegisterDriver<CZvo648Device>(CZvo648Device::MODEL);
    RegisterDriver<CZvo560ZDevice>(CZvo560ZDevice::MODEL);
    RegisterDriver<CZvo570ZDevice>(CZvo570ZDevice::MODEL);
    RegisterDriver<CZvoKFL560Device>(CZvoKFL560Device::MODEL);
    for (int model : {10, 11, 201})
        RegisterDriver<CDLKDevice>(model);
    RegisterDriver<CPO2Device>(CPO2Device::MODEL);
    RegisterDriver<CPavonStimDevice>(CPavonStimDevice::MODEL);
    RegisterDriver<CZvoFileDevice>(CZvoFileDevice::MODEL);

    // The analog-front-end recorders.
    RegisterDriver<CzvoNesbraDevice>(CzvoNesbraDevice::MODEL);
    RegisterDriver<CzvoTamrelDevice>(CzvoTamrelDevice::MODEL);
    RegisterDriver<CzvoEEGDevice>(CzvoEEGDevice::MODEL);
    for (int model : {24, 25, 26, 27, 34, 36})
        RegisterDriver<CzvoK7VDevice>(model);
    RegisterDriver<CZvoKondelDevice>(CZvoKondelDevice::MODEL);

    // The hosts of wireless modules.
    RegisterDriver<CZvo640Device>(CZvo640Device::MODEL);
    for (int model : {28, 205})
        RegisterDriver<CZvo641Device>(model);
    RegisterDriver<CZvoGQ560Device>(CZvoGQ560Device::MODEL);
    RegisterDriver<CZvoGQ570Device>(CZvoGQ570Device::MODEL);
}

} // namespace
