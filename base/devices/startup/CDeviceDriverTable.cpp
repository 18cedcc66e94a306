// The models and drivers built into the program, installed with the device factory at
// start-up and registered on its first use from each family's catalog. This folder is linked whole into every program
// (see base/CMakeLists.txt), so that the installation cannot be left out of a static link.
#include "CDeviceFactory.h"

#include "CModuleHostCatalog.h"
#include "CPlaybackCatalog.h"
#include "CWiredCatalog.h"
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

#include "SimModuleHostUnit.h"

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

// Each family's catalog, one line a family.
void RegisterBuiltInDrivers()
{
    (void)simulated_units_registered;
    (void)built_in_drivers_installed;
    CWiredCatalog::Register();
    CModuleHostCatalog::Register();
    CPlaybackCatalog::Register();
}

} // namespace
